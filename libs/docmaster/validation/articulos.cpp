/*
 * Checks a document's article lines in two stages. ValidarArticulos first requires the account
 * lines to carry the articles' net amount. Then, for a stored document in a normal state,
 * validarCambio compares the stored ComprobanteArticulo rows with the current lines through
 * LineaGuardadaIgual and decides whether a change is allowed. An active relation found by
 * HayRelacionActiva blocks any change; otherwise the stock group and the stock moment decide which
 * pending column must still equal the quantity. Results are 1 for a pass, 0 for a refusal with the
 * message in error, and 9 for a raised vb::Error.
 */
#include "articulos.h"

#include "mensajes.h"

#include "docmaster/common/parametros.h"
#include "docmaster/common/rutinas.h"
#include "docmaster/records/lineas.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/format.h"

#include <cstdlib>

namespace docmaster {

namespace {

constexpr int64_t kUnCentavo = 100; // 0.01 in ten-thousandths
// The stock group for which validarCambio tests CArFalta2 and ignores the stock moment.
constexpr uint8_t kGrupoTraslado = 4;

// Rounds through text: the value is formatted with the rounding mask and read back as Currency.
// With "#,##0.00", 80.004 becomes 800000, Currency's scaled integer.
int64_t enMoneda(double valor, const QString &redondeo)
{
    return vb::CCur(vb::Variant(vb::Format(vb::Variant(valor), redondeo))).scaled;
}

// 124 unless the main account, else the debit lines, else one account line carries the net
// amount of the article lines.
bool cuadranImportes(const std::vector<clsDArticulo *> &articulos,
                     const std::vector<clsDCuenta *> &cuentas, int32_t cuentaPrincipal,
                     const QString &redondeo)
{
    double neto = 0;
    double descuentos = 0;
    for (const clsDArticulo *linea : articulos) {
        const double cantidad = vb::CDbl(vb::Variant(linea->Cantidad));
        neto += cantidad * linea->ImporteNeto;
        descuentos += cantidad * linea->Descuento;
    }
    // Quantity times net minus quantity times discount, summed over lines. Two units at 50 give
    // 1000000; at a net of 40 they give 800000, so accounts of 100 differ by 200000 and every test
    // below fails.
    const int64_t total = enMoneda(neto - descuentos, redondeo);
    const auto diferencia
        = [&](double importe) { return std::llabs(enMoneda(importe, redondeo) - total); };

    double principal = 0;
    for (const clsDCuenta *linea : cuentas) {
        if (linea->Cuenta == cuentaPrincipal) {
            principal = linea->ImporteComp;
            break;
        }
    }
    // Without the main account among the lines, principal stays 0, which passes only when the
    // articles total within a cent of zero.
    if (diferencia(principal) <= kUnCentavo)
        return true;
    double debe = 0;
    for (const clsDCuenta *linea : cuentas)
        if (linea->VaAlDebe)
            debe += linea->ImporteComp;
    if (diferencia(debe) <= kUnCentavo)
        return true;
    // The last test accepts any single line, debit or credit, but needs a difference strictly
    // below one cent, while the two tests above also accept exactly one cent.
    for (const clsDCuenta *linea : cuentas)
        if (diferencia(linea->ImporteComp) < kUnCentavo)
            return true;
    return false;
}

bool iguales(const vb::Variant &columna, const vb::Variant &valor)
{
    // A NULL column matches nothing, so a stored line with any compared column NULL counts as
    // changed.
    if (columna.isNull())
        return false;
    // Texts compare trimmed on both sides; anything else compares as doubles, so Currency 2
    // matches a stored 2.0.
    if (valor.isString())
        return vb::CStr(columna).trimmed() == valor.asString().trimmed();
    return vb::CDbl(columna) == vb::CDbl(valor);
}

} // namespace

bool LineaGuardadaIgual(const db::Resultset &fila, const clsDArticulo &linea)
{
    const auto col = [&](const char *nombre) -> const vb::Variant & {
        return fila.value(QString::fromLatin1(nombre));
    };
    // DescuentoContable and CArMemo are the aliases built by validarCambio's query, with ISNULL
    // giving 0 and an empty text, so the row must come from a query that selects them under those
    // names.
    return iguales(col("CArArticulo"), vb::Variant(linea.Articulo))
           && iguales(col("CArVariedad"), vb::Variant(linea.Variedad))
           && iguales(col("CArCantidad"), vb::Variant(linea.Cantidad))
           && iguales(col("CArEstado"), vb::Variant(linea.Estado))
           && iguales(col("CArImporteNeto"), vb::Variant(linea.ImporteNeto))
           && iguales(col("CArRecetaImpuesto"), vb::Variant(linea.RecetaImpuesto))
           && iguales(col("CArDescuento"), vb::Variant(linea.Descuento))
           && iguales(col("DescuentoContable"), vb::Variant(linea.DescuentoContable))
           && iguales(col("CArMemo"), vb::Variant(linea.Memo));
}

namespace {

bool hayLineaTocada(db::Connection &conexion, int32_t id, const char *columnaPendiente)
{
    // True when any stored line of the document has the given pending column different from its
    // quantity.
    auto filas = conexion.openResultset(
        QStringLiteral("Select * From ComprobanteArticulo ")
        + QStringLiteral(" Where CArComprobante= ") + QString::number(id)
        + QStringLiteral(" And %1 <> CArCantidad").arg(QLatin1String(columnaPendiente)));
    return !filas->eof();
}

// 1 when the stored lines may change or did not, else 0 with the refusal in `error`.
uint8_t validarCambio(db::Connection &conexion, int32_t id, uint8_t mueveStockMomento,
                      uint8_t grupoStock, const std::vector<clsDArticulo *> &articulos,
                      QString &error)
{
    // An active relation of type 1 is looked up first. Without one, and with stock group 0, the
    // stored lines are not read at all.
    const bool formal = HayRelacionActiva(conexion, id, 1);
    if (grupoStock == 0 && !formal)
        return 1;
    auto filas = conexion.openResultset(
        QStringLiteral(
            "SELECT ComprobanteArticulo.*, ISNULL(CArDescuentoContable, 0) as DescuentoContable, "
            "ISNULL(CAMMemo, '') CArMemo ")
        + QStringLiteral(" FROM ComprobanteArticulo ")
        + QStringLiteral("LEFT OUTER JOIN ComprobanteArticuloMemo ON CAMComprobante = "
                         "CArComprobante AND CAMID = CArID")
        + QStringLiteral(" WHERE CArComprobante = ") + QString::number(id));
    // A stored row adds one to sinCambio when some current line matches it. The lines count as
    // unchanged only when that count equals both the number of current lines and the number of
    // stored rows, so an added line, a deleted line or an unmatched stored row is a change.
    int guardadas = 0;
    int sinCambio = 0;
    for (; !filas->eof(); filas->moveNext()) {
        ++guardadas;
        for (const clsDArticulo *linea : articulos) {
            if (LineaGuardadaIgual(*filas, *linea)) {
                ++sinCambio;
                break;
            }
        }
    }
    filas->close();
    if (sinCambio == static_cast<int>(articulos.size()) && sinCambio == guardadas)
        return 1;
    // A related document refuses any change with 138, before the stock rules are looked at.
    if (formal) {
        error = MensajeValidacion(138);
        return 0;
    }
    // error is empty on entry because ValidarArticulos clears it, so the emptiness test tells
    // whether 139 was just set.
    if (grupoStock == kGrupoTraslado) {
        if (hayLineaTocada(conexion, id, "CArFalta2"))
            error = MensajeValidacion(139);
        return error.isEmpty() ? 1 : 0;
    }
    // A nonzero stock moment lets other groups change their lines freely; only without one is
    // CArFalta1 checked for 145.
    if (mueveStockMomento != 0)
        return 1;
    if (hayLineaTocada(conexion, id, "CArFalta1"))
        error = MensajeValidacion(145);
    return error.isEmpty() ? 1 : 0;
}

} // namespace

bool HayRelacionActiva(db::Connection &conexion, int32_t idComprobante, uint8_t relTipo)
{
    QString sql = QStringLiteral("Select Top 1 * from RelacionDocs ")
                  + QStringLiteral(" Where (RelDoc1 = ") + QString::number(idComprobante)
                  + QStringLiteral(" OR RelDoc2 = ") + QString::number(idComprobante)
                  + QStringLiteral(")") + QStringLiteral(" And RelEstado = 0");
    // relTipo 0 accepts a relation of any type, and the document may be either side of it.
    if (relTipo != 0)
        sql += QStringLiteral(" And RelTipo = ") + QString::number(relTipo);
    auto filas = conexion.openResultset(sql);
    const bool hay = !filas->eof();
    filas->close();
    return hay;
}

uint8_t ValidarArticulos(db::Connection &conexion, int32_t id, uint8_t mueveStockMomento,
                         uint8_t grupoStock, uint8_t estadoGuardado,
                         const std::vector<clsDArticulo *> &articulos,
                         const std::vector<clsDCuenta *> &cuentas, int32_t cuentaPrincipal,
                         const QString &redondeo, QString &error)
{
    error.clear();
    try {
        // The amount test runs only when there are account lines and comes before any database
        // read, so it applies to new documents too.
        if (!cuentas.empty() && !cuadranImportes(articulos, cuentas, cuentaPrincipal, redondeo)) {
            error = MensajeValidacion(124);
            return 0;
        }
        // New documents (id 0 or less) and those whose stored state is not normal skip the change
        // check.
        if (EsEstadoNormal(estadoGuardado) && id > 0)
            return validarCambio(conexion, id, mueveStockMomento, grupoStock, articulos, error);
        return 1;
    } catch (const vb::Error &e) {
        // A vb::Error raised by any query or conversion becomes 9, with this prefix before
        // TextoError's text.
        error = QStringLiteral("Error - ValidarArticulos\r\n") + TextoError(e);
        return 9;
    }
}

} // namespace docmaster
