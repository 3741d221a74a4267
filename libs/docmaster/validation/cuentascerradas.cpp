/*
 * Enforces the rules that keep accounting already recorded from being changed by a save.
 * ValidarCuentasCerradas compares a stored document's lines, date, total and type with the new
 * ones through validarGuardado, then checks the accounts the document adds. ValidarCuentasAR
 * requires the lines of a document already in a summary entry to match exactly, and
 * ValidarNumeracionAutomatica refuses a number lower than that of a later document in the same
 * series. Each reads the database with SQL built from numbers and quoted text, never writes, and
 * turns a vb::Error into a failure text. The edition named by keyApp only chooses which message
 * numbers are shown.
 */
#include "cuentascerradas.h"

#include "mensajes.h"

#include "docmaster/common/rutinas.h"
#include "docmaster/records/lineas.h"
#include "docmaster/save/numeracion.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <array>

namespace docmaster {

namespace {

const QString kSalto = QStringLiteral("\r\n");

// Case-insensitive, so "vym03" also selects the year-end messages.
bool esEdicionAnual(const QString &keyApp)
{
    return keyApp.toUpper() == QStringLiteral("VYM03");
}

QString nombreCuenta(const db::Resultset &fila)
{
    return ArmarCodigoNombre(ValorATexto(fila.value(QStringLiteral("CueCodigo"))),
                             ValorATexto(fila.value(QStringLiteral("CueNombre"))));
}

// A stored value equal to a value of the new line; a Null column never is.
bool igual(const vb::Variant &columna, double valor)
{
    // The column goes through CDbl and is then compared exactly with the double.
    return !columna.isNull() && vb::CDbl(columna) == valor;
}

bool igual(const vb::Variant &columna, int32_t valor)
{
    return !columna.isNull() && vb::CLng(columna) == valor;
}

// The refusals of a stored document: its lines on closed accounts and processed references,
// then its date, total and type inside a closed period. Leaves the stored accounts in `guardadas`.
uint8_t validarGuardado(db::Connection &conexion, bool anual, int32_t id, vb::Date fecha,
                        int16_t tipo, vb::Currency importeTotal,
                        const std::vector<clsDCuenta *> &cuentas, QStringList &guardadas,
                        QString &error)
{
    // Holds the latest close date among the stored accounts; the 1900 floor stands when none of
    // them is closed.
    vb::Date fechaCierre = vb::DateSerial(1900, 1, 1);
    vb::Date fechaGuardada{};
    vb::Currency totalGuardado{};
    int16_t tipoGuardado = 0;
    // The left joins keep the document row even without lines, references or account records, so
    // the first row carries the stored date, total and type.
    auto filas = conexion.openResultset(
        QStringLiteral(
            "Select cceComprobantes.*, cceComprobanteCuenta.*, CueFechaCerrada, CueNombre, "
            "CueCodigo, RefID, RefEstado")
        + QStringLiteral(" From ( ( ( cceComprobantes ")
        + QStringLiteral(" Left Outer Join cceComprobanteCuenta ON cceComprobantes.ComID = "
                         "cceComprobanteCuenta.CCuIDComprobante)")
        + QStringLiteral(" Left Outer Join cceReferencias ON cceReferencias.RefID = "
                         "cceComprobanteCuenta.CCuIDReferencia)")
        + QStringLiteral(
            " Left Outer Join cceCuentas On cceComprobanteCuenta.CCuIDCuenta = cceCuentas.CueID)")
        + QStringLiteral(" Where ComID = ") + QString::number(id));
    if (!filas->eof()) {
        fechaGuardada = vb::CDate(filas->value(QStringLiteral("ComFecha")));
        totalGuardado = vb::CCur(filas->value(QStringLiteral("ComTotal")));
        tipoGuardado = vb::CInt(filas->value(QStringLiteral("ComTipo")));
    }
    // For each stored line, the new lines on the same account give its new amount and tell whether
    // its reference survived. An account missing from the new lines leaves the amount at 0, and
    // the reference counts as lost when there was one.
    for (; !filas->eof(); filas->moveNext()) {
        const vb::Variant &cuentaGuardada = filas->value(QStringLiteral("CCuIDCuenta"));
        // A stored document without account lines comes back as one row without a line.
        if (cuentaGuardada.isNull())
            continue;
        const int32_t cuenta = vb::CLng(cuentaGuardada);
        guardadas << QString::number(cuenta);
        const double importeGuardado = vb::CDbl(filas->value(QStringLiteral("CCuImporteCuenta")));
        double importeNuevo = 0;
        const vb::Variant &refID = filas->value(QStringLiteral("RefID"));
        bool refIntacta = refID.isNull();
        for (const clsDCuenta *linea : cuentas) {
            if (linea->Cuenta != cuenta)
                continue;
            importeNuevo = linea->ImporteCta;
            // A stored line without a reference counts as intact. With a reference, the first new
            // line on that account whose reference differs stops the search as lost.
            if (!refID.isNull())
                refIntacta = linea->referencia().ID == vb::CLng(refID);
            if (!refIntacta)
                break;
        }
        const vb::Variant &refEstado = filas->value(QStringLiteral("RefEstado"));
        // A lost reference whose state is above 10 is refused with 112, whatever the account's
        // close.
        if (!refIntacta && !refEstado.isNull() && vb::CInt(refEstado) > 10) {
            error = MensajeValidacion(112, nombreCuenta(*filas));
            return 0;
        }
        const vb::Variant &cerrada = filas->value(QStringLiteral("CueFechaCerrada"));
        // On a closed account, a document dated on or before the close may not change that line's
        // amount. The gap is rounded as Currency, so a change below that precision passes.
        if (!cerrada.isNull()) {
            const vb::Date cierre = vb::CDate(cerrada);
            if (cierre.serial > fechaCierre.serial)
                fechaCierre = cierre;
            const vb::Date comFecha = vb::CDate(filas->value(QStringLiteral("ComFecha")));
            const vb::Currency diferencia = vb::CCur(vb::Variant(importeGuardado - importeNuevo));
            if (comFecha.serial <= cierre.serial && diferencia.scaled != 0) {
                // The [p] in these messages is replaced with the account's code and name.
                error = MensajeValidacion(anual ? 113 : 115) + kSalto + MensajeValidacion(118);
                error.replace(QStringLiteral("[p]"), nombreCuenta(*filas));
                return 0;
            }
        }
    }
    filas->close();

    const QString prefijo = MensajeValidacion(anual ? 113 : 117) + kSalto;
    // When the latest close reaches the stored date, the document lies in a closed period: its
    // date and total must stay, and a new type must post to the same side. Otherwise the new date
    // must fall after the latest close; for example, a close at serial 100, a stored date at 110
    // and a new date at 95 give 121.
    if (fechaCierre.serial >= fechaGuardada.serial) {
        if (fechaGuardada.serial != fecha.serial) {
            error = prefijo + MensajeValidacion(119);
            return 0;
        }
        if (importeTotal.scaled != totalGuardado.scaled) {
            error = prefijo + MensajeValidacion(120);
            return 0;
        }
        if (tipo != tipoGuardado) {
            // The query returns one row per type code, and the two CCoVaAlDebe values must both be
            // present and equal. When no row comes back, the change is allowed.
            auto lados = conexion.openResultset(
                QStringLiteral("Select CCoVaAlDebe From (cceTipoComprobante ")
                + QStringLiteral(
                    " Inner Join sisClasificacionComprobante On "
                    "cceTipoComprobante.TCoClasificacion = sisClasificacionComprobante.CCoCodigo)")
                + QStringLiteral(" Where TCoCodigo IN (") + QString::number(tipo) + QLatin1Char(',')
                + QString::number(tipoGuardado) + QLatin1Char(')'));
            if (!lados->eof()) {
                const vb::Variant primero = lados->value(0);
                lados->moveNext();
                const vb::Variant &segundo = lados->value(0);
                const bool mismoLado = !primero.isNull() && !segundo.isNull()
                                       && vb::CLng(primero) == vb::CLng(segundo);
                if (!mismoLado) {
                    error = prefijo + MensajeValidacion(122);
                    return 0;
                }
            }
        }
    } else if (fecha.serial <= fechaCierre.serial) {
        error = prefijo + MensajeValidacion(121);
        return 0;
    }
    return 1;
}

} // namespace

uint8_t ValidarCuentasCerradas(db::Connection &conexion, const QString &keyApp, int32_t id,
                               vb::Date fecha, int16_t tipo, vb::Currency importeTotal,
                               const std::vector<clsDCuenta *> &cuentas, QString &error)
{
    error.clear();
    const bool anual = esEdicionAnual(keyApp);
    try {
        QStringList guardadas;
        // A new document (id 0) has nothing stored to protect, so only its accounts are checked.
        if (id != 0
            && validarGuardado(conexion, anual, id, fecha, tipo, importeTotal, cuentas, guardadas,
                               error)
                   == 0)
            return 0;
        // Wrapping the list in commas makes the search match whole numbers only. Stored "5,12"
        // becomes ",5,12,", so account 1 is not found inside 12 and counts as new.
        const QString envueltas
            = QLatin1Char(',') + guardadas.join(QLatin1Char(',')) + QLatin1Char(',');
        QStringList nuevas;
        for (const clsDCuenta *linea : cuentas) {
            const QString cuenta = QString::number(linea->Cuenta);
            if (guardadas.isEmpty()
                || !envueltas.contains(QLatin1Char(',') + cuenta + QLatin1Char(',')))
                nuevas << cuenta;
        }
        // Accounts already on the stored document were handled above, so when none is new there is
        // nothing to look up.
        if (nuevas.isEmpty())
            return 1;
        auto filas = conexion.openResultset(
            QStringLiteral("Select CueFechaCerrada, CueNombre, CueCodigo, CueDeshabilitada ")
            + QStringLiteral(" From cceCuentas Where cceCuentas.CueID IN (")
            + nuevas.join(QLatin1Char(',')) + QLatin1Char(')'));
        for (; !filas->eof(); filas->moveNext()) {
            const vb::Variant &cerrada = filas->value(QStringLiteral("CueFechaCerrada"));
            // A new account is refused when it is closed on or after the new date (114 in the
            // year-end edition, else 115 with 123) or when it is disabled (116); the first such
            // row decides.
            if (!cerrada.isNull() && vb::CDate(cerrada).serial >= fecha.serial) {
                error = anual ? MensajeValidacion(114)
                              : MensajeValidacion(115) + kSalto + MensajeValidacion(123);
                error.replace(QStringLiteral("[p]"), nombreCuenta(*filas));
                return 0;
            }
            const vb::Variant &deshabilitada = filas->value(QStringLiteral("CueDeshabilitada"));
            // A bit column reads as True, which is not 1: any set value disables.
            if (!deshabilitada.isNull() && vb::CBool(deshabilitada)) {
                error = MensajeValidacion(116, nombreCuenta(*filas));
                return 0;
            }
        }
        return 1;
    } catch (const vb::Error &e) {
        error = QStringLiteral("Error - ValidarCuentasCerradas") + kSalto + TextoError(e);
        return 9;
    }
}

uint8_t ValidarCuentasAR(db::Connection &conexion, int32_t id,
                         const std::vector<clsDCuenta *> &cuentas, QString &error)
{
    try {
        // Only a document whose ComAsiento is above 0 returns rows. For any other document, or one
        // without lines, the count stays 0 and a non-empty list is refused by the count check.
        auto filas = conexion.openResultset(
            QStringLiteral("SELECT cceComprobanteCuenta.* ")
            + QStringLiteral(" FROM (cceComprobantes ")
            + QStringLiteral(" INNER JOIN cceComprobanteCuenta ON cceComprobantes.ComID = "
                             "cceComprobanteCuenta.CCuIDComprobante)")
            + QStringLiteral(" WHERE ComID = ") + QString::number(id)
            + QStringLiteral(" AND ComAsiento > 0"));
        int cantidad = 0;
        for (; !filas->eof(); filas->moveNext()) {
            ++cantidad;
            const auto col = [&](const char *nombre) -> const vb::Variant & {
                return filas->value(QString::fromLatin1(nombre));
            };
            // A stored row matches a new line when account, project, department, currency and
            // own-currency amount are equal and the document amount sits on the same side. A
            // credit line needs CCuDebe empty and CCuHaber equal. New lines are not used up by a
            // match.
            bool hallada = false;
            for (const clsDCuenta *linea : cuentas) {
                const bool mismaCuenta
                    = igual(col("CCuIDCuenta"), linea->Cuenta)
                      && igual(col("CCuIDProyecto"), int32_t(linea->Proyecto))
                      && igual(col("CCuIDDepartamento"), int32_t(linea->Departamento))
                      && igual(col("CCuMoneda"), int32_t(linea->MonedaCta))
                      && igual(col("CCuImporteCuenta"), linea->ImporteCta);
                const bool mismoLado
                    = linea->VaAlDebe
                          ? igual(col("CCuDebe"), linea->ImporteComp)
                          : col("CCuDebe").isNull() && igual(col("CCuHaber"), linea->ImporteComp);
                if (mismaCuenta && mismoLado) {
                    hallada = true;
                    break;
                }
            }
            // The first stored row without a match ends the scan with 152.
            if (!hallada) {
                error = MensajeValidacion(152);
                break;
            }
        }
        filas->close();
        // The counts must agree too, so a new line beyond the stored ones is refused even when
        // every stored row found a match.
        if (error.isEmpty() && cantidad != static_cast<int>(cuentas.size()))
            error = MensajeValidacion(152);
        return error.isEmpty() ? 1 : 0;
    } catch (const vb::Error &e) {
        error = QStringLiteral("Error - ValidarCuentasAR: ") + TextoError(e);
        return 9;
    }
}

bool ValidarNumeracionAutomatica(db::Connection &conexion, int16_t empresa, int32_t sucursal,
                                 int32_t, vb::Date fecha, int16_t tipo, const QString &numero,
                                 QString &error)
{
    try {
        QString serie;
        int32_t nro = 0;
        // An explicit number is split at its first hyphen into series and numeric part, so
        // "A-0015" gives series "A" and 15. A missing hyphen, or a part CLng cannot read, raises
        // and returns false with the text.
        if (!numero.isEmpty()) {
            const qsizetype guion = numero.indexOf(QLatin1Char('-'));
            if (guion < 0)
                vb::raise(vb::err::InvalidProcedureCall,
                          QStringLiteral("ValidarNumeracionAutomatica"));
            serie = numero.left(guion);
            nro = vb::CLng(vb::Variant(numero.mid(guion + 1)));
        } else {
            // Without a number, the branch's settings for the type give the next automatic number.
            // When there is no settings row, the series stays empty and the number stays 0.
            auto valores = conexion.openResultset(
                QStringLiteral("Select * FROM TipoComprobanteValores ")
                + QStringLiteral(" Where TCVTipoComprobante = ") + QString::number(tipo)
                + QStringLiteral(" And TCVSucursal = ") + QString::number(sucursal));
            if (!valores->eof()) {
                const std::optional<NumeroAutomatico> siguiente = NumeroSiguiente(*valores);
                // A series that cannot move on gives no number to check: the save says so.
                if (!siguiente)
                    return error.isEmpty();
                serie = siguiente->serie.trimmed().toUpper();
                nro = siguiente->numero;
            }
        }
        // The series is compared as a quoted literal, not as a LIKE pattern: a series with
        // wildcards or quotes matches only itself. Letter case does not count, as in LIKE.
        auto posterior = conexion.openResultset(
            QStringLiteral("SELECT TOP 1 ComID FROM cceComprobantes")
            + QStringLiteral(" WHERE ComIDEmpresa = ") + QString::number(empresa)
            + QStringLiteral(" AND ComSucursal = ") + QString::number(sucursal)
            + QStringLiteral(" AND ComFecha > '")
            + vb::toQDate(fecha).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'')
            + QStringLiteral(" AND ComTipo = ") + QString::number(tipo)
            + QStringLiteral(" AND UPPER(LEFT(ComNumero, %1)) = ").arg(serie.size() + 1)
            + db::quoted(serie.toUpper() + QLatin1Char('-'))
            + QStringLiteral(
                " AND CONVERT(float, CASE ISNUMERIC(SUBSTRING(ComNumero, CHARINDEX('-', "
                "ComNumero) + 1, LEN(ComNumero)))")
            + QStringLiteral(
                " WHEN 1 THEN SUBSTRING(ComNumero, CHARINDEX('-', ComNumero) + 1, LEN(ComNumero))")
            + QStringLiteral(" Else '0'") + QStringLiteral(" END) < ") + QString::number(nro));
        // A document of the same company, branch, type and series, dated after the day written as
        // yyyy-MM-dd and with a numeric part below nro, is refused with 154. A non-numeric part
        // counts as 0, so a later "A-X" blocks any positive number.
        if (!posterior->eof()) {
            // The date shown in the message drops any time of day.
            const vb::Date dia = vb::DateSerial(vb::Year(fecha), vb::Month(fecha), vb::Day(fecha));
            error = MensajeValidacion(154, vb::CStr(vb::Variant(dia)),
                                      serie + QLatin1Char('-') + QString::number(nro));
        }
        posterior->close();
        return error.isEmpty();
    } catch (const vb::Error &e) {
        error = QStringLiteral("Error - ValidarNumeracionAutomatica") + kSalto + TextoError(e);
        return false;
    }
}

} // namespace docmaster
