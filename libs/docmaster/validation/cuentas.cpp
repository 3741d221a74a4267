/*
 * Checks the account lines of a document before a save and returns 1 passed, 0 refused or 9
 * failed, with the message in `error`. ValidarCamposCuentas looks at each line, then at each
 * side's sum against the document total within the rounding pattern, then at repeated lines.
 * ValidarTasasCambio checks that lines sharing a foreign currency carry one rate, and that the
 * accounting currency's rate is the inverse of the document's exchange rate. ValidarCuentas runs
 * both, fills in missing accounting-currency amounts, checks the entry in that currency and ends
 * with the closed-account rules. Amounts are summed as doubles and compared either as Currency or
 * as formatted text.
 */
#include "cuentas.h"

#include "cuentascerradas.h"
#include "mensajes.h"

#include "docmaster/common/rutinas.h"
#include "docmaster/records/lineas.h"

#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/format.h"

#include <QList>

#include <cmath>

namespace docmaster {

namespace {

const QString kSalto = QStringLiteral("\r\n");

vb::Currency moneda(double valor)
{
    return vb::CCur(vb::Variant(valor));
}

// Subtracts the scaled values directly, so no rounding happens between two amounts that are
// already Currency.
vb::Currency menos(vb::Currency a, vb::Currency b)
{
    return vb::Currency{a.scaled - b.scaled};
}

QString conPatron(const vb::Variant &valor, const QString &patron)
{
    return vb::Format(valor, patron);
}

// A rate of document-currency units per unit of the line's own currency.
double tasa(const clsDCuenta &linea)
{
    // Gives zero when the line has no amount in its own currency, so such a line never divides by
    // zero; 200 document units over 100 own units gives 2.
    return linea.ImporteCta != 0 ? linea.ImporteComp / linea.ImporteCta : 0;
}

// 106 or 107 when the reference the account asks for is missing or does not fit the line.
int32_t rechazoReferencia(const clsDCuenta &linea)
{
    const clsDReferencia &ref = linea.referencia();
    if (ref.ID == clsDReferencia::kSinReferencia)
        return 106;
    // With deferred due dates the reference date may not fall after its due date.
    if (linea.VtosDiferidos && ref.Fecha.serial > ref.Vencimiento.serial)
        return 106;
    const vb::Currency importeRef = moneda(ref.Importe);
    const vb::Currency importeLinea = moneda(linea.ImporteCta);
    // A reference smaller than the line cannot cover it. A larger one is accepted only when it
    // carries a number, so a reference of 150 against a line of 100 with a blank number gives 107.
    if (importeRef.scaled < importeLinea.scaled)
        return 106;
    if (importeRef.scaled != importeLinea.scaled && ref.Numero.trimmed().isEmpty())
        return 107;
    return 0;
}

// Two lines are the same entry when account, project, department and reference number all match;
// amounts and sides do not count.
bool mismaClave(const clsDCuenta &a, const clsDCuenta &b)
{
    return a.Cuenta == b.Cuenta && a.Proyecto == b.Proyecto && a.Departamento == b.Departamento
           && a.referencia().Numero == b.referencia().Numero;
}

} // namespace

uint8_t ValidarCamposCuentas(vb::Currency importeTotal, const QString &redondeo,
                             const std::vector<clsDCuenta *> &cuentas, QString &error)
{
    try {
        double debe = 0;
        double haber = 0;
        for (const clsDCuenta *linea : cuentas) {
            (linea->VaAlDebe ? debe : haber) += linea->ImporteComp;
            int32_t codigo = 0;
            // Code 105 is a line with an amount in its own currency but none in the document's.
            // The reference checks run only when the line's TipoReferencia is above 0, and the
            // first refused line ends the check.
            if (linea->ImporteComp == 0 && linea->ImporteCta != 0)
                codigo = 105;
            else if (linea->TipoReferencia > 0)
                codigo = rechazoReferencia(*linea);
            if (codigo != 0) {
                error = MensajeValidacion(codigo, linea->NombreCuenta.trimmed());
                return 0;
            }
        }
        const vb::Currency debeRedondeado = moneda(debe);
        const vb::Currency haberRedondeado = moneda(haber);
        // A side differs when its distance from the total, written with the rounding pattern and
        // read back, is not zero. With a two-decimal pattern a gap of 0.004 prints as 0.00 and
        // passes, while a gap of 0.01 is refused.
        const auto difiere = [&](vb::Currency suma) {
            const QString texto = conPatron(vb::Variant(menos(suma, importeTotal)), redondeo);
            return vb::CCur(vb::Variant(texto)).scaled != 0;
        };
        if (difiere(debeRedondeado) || difiere(haberRedondeado)) {
            // The message reports total minus debit whenever the debit sum is not exactly the
            // total, and total minus credit otherwise.
            const vb::Currency diferencia = debeRedondeado.scaled != importeTotal.scaled
                                                ? menos(importeTotal, debeRedondeado)
                                                : menos(importeTotal, haberRedondeado);
            error = MensajeValidacion(108, vb::CStr(vb::Variant(diferencia)));
            return 0;
        }
        for (const clsDCuenta *linea : cuentas) {
            // Each line is counted against every line including itself, so the second hit means
            // another line shares its key; the message names that second line.
            int veces = 0;
            for (const clsDCuenta *otra : cuentas) {
                if (mismaClave(*linea, *otra) && ++veces == 2) {
                    error = MensajeValidacion(109, otra->NombreCuenta);
                    return 0;
                }
            }
        }
        return 1;
    } catch (const vb::Error &e) {
        error = QStringLiteral("Error - ValidarCamposCuentas") + kSalto + TextoError(e);
        return 9;
    }
}

uint8_t ValidarTasasCambio(int16_t monedaContabilidad, double tipoCambio,
                           const std::vector<clsDCuenta *> &cuentas, int16_t moneda, QString &error)
{
    error.clear();
    try {
        const QString nueve = QStringLiteral("0.000000000");
        const QString ocho = QStringLiteral("0.00000000");
        // Holds the foreign currencies already checked. A line with no currency of its own (0), or
        // in the document's currency, is skipped.
        QList<int16_t> vistas;
        for (const clsDCuenta *linea : cuentas) {
            const int16_t suya = linea->MonedaCta;
            if (suya == 0 || suya == moneda || vistas.contains(suya))
                continue;
            vistas << suya;
            // The first line of each currency sets the rate, compared at nine decimals: 100
            // against 50 and 30 against 15 both give 2.000000000 and pass.
            const QString referencia = conPatron(vb::Variant(tasa(*linea)), nueve);
            for (const clsDCuenta *otra : cuentas) {
                if (otra->MonedaCta == suya
                    && conPatron(vb::Variant(tasa(*otra)), nueve) != referencia) {
                    error = MensajeValidacion(110, linea->NombreCuenta);
                    return 0;
                }
            }
            // For the accounting currency the rate must also equal the inverse of the document's
            // exchange rate at eight decimals. A zero exchange rate raises instead of dividing,
            // and that ends in 9.
            if (suya == monedaContabilidad) {
                if (tipoCambio == 0)
                    vb::raise(vb::err::DivisionByZero, QStringLiteral("ValidarTasasCambio"));
                if (conPatron(vb::Variant(tasa(*linea)), ocho)
                    != conPatron(vb::Variant(1 / tipoCambio), ocho)) {
                    error = MensajeValidacion(111, linea->NombreCuenta);
                    return 0;
                }
            }
        }
        return 1;
    } catch (const vb::Error &e) {
        error = QStringLiteral("Error - ValidarTasasCambio") + kSalto + TextoError(e);
        return 9;
    }
}

uint8_t ValidarCuentas(db::Connection &conexion, const QString &keyApp, int16_t monedaContabilidad,
                       int32_t id, vb::Date fecha, int16_t tipo, int16_t moneda,
                       vb::Currency importeTotal, double tipoCambio,
                       const std::vector<clsDCuenta *> &cuentas, const QString &redondeo,
                       QString &error)
{
    if (ValidarCamposCuentas(importeTotal, redondeo, cuentas, error) != 1)
        return 0;
    if (ValidarTasasCambio(monedaContabilidad, tipoCambio, cuentas, moneda, error) != 1)
        return 0;
    try {
        // These amounts are written into the caller's lines before the entry is checked. They stay
        // even when the save is refused, and ValidarCuentasCerradas compares the stored amounts
        // against them.
        for (clsDCuenta *linea : cuentas)
            if (linea->MonedaCta == 0)
                linea->ImporteCta = linea->ImporteComp * tipoCambio;
        const double total = vb::CDbl(vb::Variant(importeTotal)) * tipoCambio;
        double debe = 0;
        double haber = 0;
        int lineasDebe = 0;
        int lineasHaber = 0;
        for (const clsDCuenta *linea : cuentas) {
            if (linea->VaAlDebe) {
                debe += linea->ImporteComp * tipoCambio;
                ++lineasDebe;
            } else {
                haber += linea->ImporteComp * tipoCambio;
                ++lineasHaber;
            }
        }
        // Exact equality passes at once. Otherwise each side is compared with the total as text
        // under the rounding pattern, and the first side that still differs is reported with the
        // absolute gap.
        if (debe != total || haber != total) {
            const QString totalTexto = conPatron(vb::Variant(total), redondeo);
            for (double suma : {debe, haber}) {
                if (conPatron(vb::Variant(suma), redondeo) != totalTexto) {
                    error = MensajeValidacion(104) + vb::CStr(vb::Variant(std::abs(total - suma)));
                    return 0;
                }
            }
        }
        // An entry needs at least one debit line and one credit line.
        if (lineasDebe == 0 || lineasHaber == 0) {
            error = MensajeValidacion(136);
            return 0;
        }
    } catch (const vb::Error &e) {
        error = QStringLiteral("Error - ValidarCuentas") + kSalto + TextoError(e);
        return 9;
    }
    return ValidarCuentasCerradas(conexion, keyApp, id, fecha, tipo, importeTotal, cuentas, error)
                   == 1
               ? 1
               : 0;
}

} // namespace docmaster
