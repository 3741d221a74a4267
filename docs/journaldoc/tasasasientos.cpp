/*
 * Makes every foreign currency of the current entry use a single rate. The entry's lines are
 * gathered from the rows after its heading row until the id changes. For each currency, the lines'
 * accounting amounts divided by their foreign amounts give the rate. Each line's amount, rate and
 * foreign amount cells are then rewritten from that rate.
 */
#include "tasasasientos.h"

#include "modeloasientos.h"
#include "monedasasientos.h"

#include "grid/gridengine.h"
#include "vb/conversion.h"
#include "vb/format.h"

#include <algorithm>
#include <vector>

namespace journaldoc {

namespace {

// A line row of the entry that takes part: its currency, amount column and foreign amount.
struct LineaMoneda {
    int fila = 0;
    int16_t moneda = 0;
    int columna = 0;
    double importeME = 0;
};

std::vector<LineaMoneda> lineasAsiento(ModeloAsientos &g)
{
    const AsientoActual &a = g.Actual();
    std::vector<LineaMoneda> lineas;
    // r >= 1 stops the loop when filaCabezal is below 0; the scan ends at the first row of another
    // entry.
    for (int r = a.filaCabezal + 1; r >= 1 && r < g.Rows(); ++r) {
        if (NumeroDato(g.Dato(r, kColCuenta)) != a.id)
            break;
        // Rows marked as empty lines take no part.
        if (TextoDato(g.Dato(r, kColHaberCuenta)) == kClaveRenglonVacio)
            continue;
        ClaveRenglon c;
        g.LeerClaveLinea(r, c);
        // A line with text in kColCuenta takes its amount from the debit column, otherwise from
        // the credit column.
        const bool debe = !g.Texto(r, kColCuenta).isEmpty();
        lineas.push_back({r, c.moneda, debe ? kColDebe : kColHaber,
                          NumeroDato(g.Dato(r, kColImporteME))});
    }
    return lineas;
}

} // namespace

void UnificarTasasAsiento(ModeloAsientos &grilla, const MonedasAsientos &monedas,
                          int16_t monedaContable)
{
    grid::GridEngine &engine = grilla.Engine();
    const std::vector<LineaMoneda> lineas = lineasAsiento(grilla);
    const QString formatoContable = monedas.Formatos(monedaContable).importe;
    std::vector<int16_t> hechas;
    for (const LineaMoneda &l : lineas) {
        // Each foreign currency is handled once; the accounting currency and lines without a
        // currency are skipped.
        if (l.moneda <= 0 || l.moneda == monedaContable
            || std::find(hechas.begin(), hechas.end(), l.moneda) != hechas.end())
            continue;
        hechas.push_back(l.moneda);
        double totalME = 0, totalContable = 0;
        for (const LineaMoneda &o : lineas) {
            if (o.moneda == l.moneda && o.importeME != 0) {
                totalME += o.importeME;
                totalContable += engine.value(o.fila, o.columna);
            }
        }
        // With no positive foreign total no rate is computed, so those lines stay as they were.
        if (totalME <= 0)
            continue;
        // E.g. foreign amounts 200 and 100 with accounting amounts 410 and 190 give a rate of 2,
        // and the lines become 400 and 200.
        const double tasa = totalContable / totalME;
        const QString formatoTasa = monedas.Formatos(l.moneda).tasa;
        for (const LineaMoneda &o : lineas) {
            if (o.moneda != l.moneda || o.importeME == 0)
                continue;
            const QString importe = vb::Format(vb::Variant(o.importeME * tasa), formatoContable);
            engine.setText(o.fila, o.columna, importe);
            engine.setText(o.fila, kColTasa, vb::Format(vb::Variant(tasa), formatoTasa));
            // The foreign amount is derived back from the formatted amount, so any rounding by the
            // format shows up in it rather than in the amount.
            grilla.setDato(o.fila, kColImporteME,
                           vb::Variant(engine.value(o.fila, o.columna) / tasa));
        }
    }
}

} // namespace journaldoc
