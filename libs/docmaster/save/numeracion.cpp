/*
 * Hands out automatic document numbers from a counter row per document type and branch, and checks
 * each against the stored documents. ObtenerNumeroAutomatico makes up to kIntentos attempts. Each
 * attempt calls TomarSiguienteNumero, which edits the counter row and writes back what
 * NumeroSiguiente computes. At the limit, SerieSiguiente moves the series on. NumeroOcupado then
 * looks for a stored document already carrying "serie-numero". Every query runs on the caller's
 * connection, and an attempt whose number turns out occupied has already advanced the counter.
 */
#include "numeracion.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "doctypecfg/numeracioncfg.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <array>

namespace docmaster {

namespace {

// Each attempt that finds an occupied number has already moved the counter, so one call can
// consume up to this many numbers.
constexpr int kIntentos = 10;

} // namespace

bool NumeroOcupado(db::Connection &conexion, int32_t tipo, int32_t sucursal, const QString &numero,
                   int32_t excepto)
{
    // Bound in the order of the four placeholders; `excepto` leaves out the document being saved,
    // so its own stored number does not count against it.
    const std::array<vb::Variant, 4> clave{vb::Variant(tipo), vb::Variant(sucursal),
                                           vb::Variant(numero), vb::Variant(excepto)};
    auto fila = conexion.openResultset(
        QStringLiteral("SELECT ComID FROM cceComprobantes WHERE ComTipo = ? AND ComSucursal = ? "
                       "AND ComNumero = ? AND ComID <> ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, clave);
    // Only the existence of a row matters; no column is read.
    return !fila->eof();
}

std::optional<QString> SerieSiguiente(const QString &serie)
{
    if (!doctypecfg::SerieValida(serie))
        return std::nullopt;
    // The result is trimmed and upper case even when no carry happens, so "ab" gives "AC".
    QString siguiente = serie.trimmed().toUpper();
    // Steps from the last character leftwards like a carry: for "AZ" the 'Z' at index 1 becomes
    // 'A', then the 'A' at index 0 becomes 'B', giving "BA".
    for (qsizetype i = siguiente.size() - 1; i >= 0; --i) {
        if (siguiente[i] != QLatin1Char('Z')) {
            siguiente[i] = QChar(siguiente[i].unicode() + 1);
            return siguiente;
        }
        siguiente[i] = QLatin1Char('A');
    }
    // Reached only when every character was 'Z' and is now 'A'. For "ZZ" the next series is "AAA"
    // unless the width is already kLargoSerie.
    if (siguiente.size() == doctypecfg::kLargoSerie)
        return std::nullopt;
    return QLatin1Char('A') + siguiente;
}

std::optional<NumeroAutomatico> NumeroSiguiente(const db::Resultset &fila)
{
    const QString serie = vb::CStr(fila.value(QStringLiteral("TCVSerie")));
    const int32_t ultimo = vb::CLng(fila.value(QStringLiteral("TCVNumero")));
    const vb::Variant &tope = fila.value(QStringLiteral("TCVNumeroTope"));
    // Only exact equality with the limit rolls the series. A null limit never rolls, and a last
    // number above the limit keeps counting: with limit 999, last 998 gives the same series and
    // 999, while last 999 gives the next series and 1.
    if (tope.isNull() || vb::CLng(tope) != ultimo)
        return NumeroAutomatico{serie, ultimo + 1};
    const std::optional<QString> nueva = SerieSiguiente(serie);
    if (!nueva)
        return std::nullopt;
    return NumeroAutomatico{*nueva, 1};
}

bool TomarSiguienteNumero(db::Connection &conexion, int32_t tipo, int16_t sucursal, QString &serie,
                          int32_t &numero)
{
    try {
        // A dynamic cursor with value locking, so update fails when the row's values changed after
        // they were read. The type and branch are concatenated as numbers.
        auto fila = conexion.openResultset(
            QStringLiteral("Select * from TipoComprobanteValores ")
                + QStringLiteral(" Where TCVTipoComprobante = ") + QString::number(tipo)
                + QStringLiteral(" And TCVSucursal = ") + QString::number(sucursal),
            db::CursorType::Dynamic, db::LockType::Values);
        // Without a counter there is no number to give: "-0" would pass for one.
        if (fila->eof())
            return false;
        // Editing starts before the values are read, so the update is compared against exactly
        // what NumeroSiguiente used.
        fila->edit();
        const std::optional<NumeroAutomatico> siguiente = NumeroSiguiente(*fila);
        if (!siguiente)
            return false;
        fila->setValue(QStringLiteral("TCVSerie"), vb::Variant(siguiente->serie));
        fila->setValue(QStringLiteral("TCVNumero"), vb::Variant(siguiente->numero));
        serie = siguiente->serie;
        numero = siguiente->numero;
        fila->update();
        fila->close();
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

bool ObtenerNumeroAutomatico(db::Connection &conexion, int32_t tipo, int16_t sucursal,
                             QString &serie, int32_t &numero)
{
    // Cleared first, so a call that fails before any attempt leaves an empty series and 0.
    serie.clear();
    numero = 0;
    // A number a stored document already carries (one typed by hand, or a counter set back) counts
    // as a failed attempt: the counter has moved past it, so the next attempt takes the next one.
    try {
        // An attempt that fails for lack of a counter row is retried too, so all ten fail the same
        // way. An error from NumeroOcupado ends the loop through the catch below.
        for (int intento = 0; intento < kIntentos; ++intento)
            if (TomarSiguienteNumero(conexion, tipo, sucursal, serie, numero)
                && !NumeroOcupado(conexion, tipo, sucursal,
                                  serie + QLatin1Char('-') + QString::number(numero)))
                return true;
    } catch (const vb::Error &) {
    }
    return false;
}

} // namespace docmaster
