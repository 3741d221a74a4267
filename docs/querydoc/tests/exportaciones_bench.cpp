// A report's grid taken out the ways the document does it: 100,000 rows to a spreadsheet, to
// comma-separated text and to PDF through the print preview, and a ledger of 17,000 lines to PDF.
#include "grid/flexgrid.h"
#include "ui/vymprintview.h"
#include "vb/regional.h"
#include "vb/variant.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFilas = 100000;
constexpr int kLineasMayor = 17000;
constexpr int kNegrita = 13; // the grid's cell setting for a bold font

// Writes a number of cents as units, a comma and two-digit cents: 123456 gives "1234,56" and 5
// gives "0,05". Callers pass non-negative values; the ledger adds its own minus sign.
QString Importe(int centimos)
{
    return QStringLiteral("%1,%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

// A listing: an id, a date, an account, a legend and two amounts, one column hidden.
void LlenarListado(grid::FlexGrid &g, int filas)
{
    g.setRedraw(false);
    g.setCols(6);
    g.setFixedCols(0);
    // The format string sets the six headings in row 0, which is why the grid has filas + 1 rows
    // and the loop fills rows 1 to filas.
    g.setFormatString(QStringLiteral("ID|<Fecha|<Cuenta|<Leyenda|>Debe|>Haber"));
    // Column 0 holds the id; APdf leaves hidden columns out of the width it computes.
    g.setColHidden(0, true);
    g.setRows(filas + 1);
    for (int r = 1; r <= filas; ++r) {
        g.setTextMatrix(r, 0, QString::number(r));
        // The day runs from 1 to 28, so every date exists in every month; r = 30 gives
        // "03/07/2026".
        g.setTextMatrix(r, 1, QStringLiteral("%1/%2/2026").arg(1 + r % 28, 2, 10, QLatin1Char('0'))
                                  .arg(1 + r % 12, 2, 10, QLatin1Char('0')));
        g.setTextMatrix(r, 2, QStringLiteral("Cuenta %1").arg(r % 500));
        g.setTextMatrix(r, 3, QStringLiteral("Movimiento número %1 del ejercicio").arg(r));
        // Odd rows carry a debit and even rows a credit, so each row fills exactly one amount
        // column; r = 3 gives 111 cents, "1,11".
        g.setTextMatrix(r, 4, r % 2 ? Importe(r * 37 % 1000000) : QString());
        g.setTextMatrix(r, 5, r % 2 ? QString() : Importe(r * 53 % 1000000));
    }
    g.setRedraw(true);
}

// Shaped as the account ledger prints: opening balance, the lines with a running balance and a
// bold closing row, the entry number hidden.
void LlenarMayor(grid::FlexGrid &g)
{
    g.setRedraw(false);
    g.setCols(6);
    g.setFixedCols(0);
    g.setFormatString(QStringLiteral("Asiento|<Fecha|<Leyenda|>Debe|>Haber|>Saldo"));
    g.setColHidden(0, true);
    // Column 0 keeps its default width since it is hidden; the visible widths add up to 1100 +
    // 4000 + 3 × 1500 = 9600, the width APdf passes for the ledger.
    g.setColWidth(1, 1100);
    g.setColWidth(2, 4000);
    for (int c = 3; c <= 5; ++c)
        g.setColWidth(c, 1500);
    // Row 0 holds headings, row 1 the opening balance, rows 2 to kLineasMayor + 1 the lines and
    // row kLineasMayor + 2 the closing row: kLineasMayor + 3 rows in all.
    g.setRows(kLineasMayor + 3);
    g.setTextMatrix(1, 2, QStringLiteral("Saldo anterior"));
    g.setTextMatrix(1, 5, Importe(0));
    int saldo = 0;
    for (int r = 2; r <= kLineasMayor + 1; ++r) {
        // The amount stays between 1000 and 100999 cents; for r = 2 it is 1074, and since 2 % 3 !=
        // 0 it is a debit.
        const int importe = 1000 + r * 37 % 100000;
        const bool debe = r % 3 != 0;
        saldo += debe ? importe : -importe;
        g.setTextMatrix(r, 0, QString::number(100000 + r));
        g.setTextMatrix(r, 1, QStringLiteral("%1/%2/2026").arg(1 + r % 28, 2, 10, QLatin1Char('0'))
                                  .arg(1 + r % 12, 2, 10, QLatin1Char('0')));
        g.setTextMatrix(r, 2, QStringLiteral("Cobro factura %1").arg(r));
        g.setTextMatrix(r, debe ? 3 : 4, Importe(importe));
        // Importe only gets the magnitude, so a balance of -250 cents is written as "-" plus
        // "2,50".
        g.setTextMatrix(r, 5, (saldo < 0 ? QStringLiteral("-") : QString()) + Importe(std::abs(saldo)));
    }
    const int ultima = kLineasMayor + 2;
    g.setTextMatrix(ultima, 2, QStringLiteral("Saldo final"));
    // Applies the bold setting to the closing row from column 0 through 5.
    g.setCell(kNegrita, vb::Variant(int32_t(ultima)), vb::Variant(int32_t(0)), vb::Variant(int32_t(ultima)),
              vb::Variant(int32_t(5)), vb::Variant(true));
    g.setRedraw(true);
}

// A function-local static, so the folder is created on first use, shared by every benchmark and
// removed with its files when the program ends.
QTemporaryDir &Carpeta()
{
    static QTemporaryDir carpeta;
    return carpeta;
}

void ComprobarArchivo(benchmark::State &state, const QString &ruta)
{
    // QFileInfo reports size 0 for a missing file too, so this flags both a missing and an empty
    // output.
    if (QFileInfo(ruta).size() == 0)
        state.SkipWithError("no file was written");
}

void BM_ListadoAXlsx(benchmark::State &state)
{
    grid::FlexGrid g;
    LlenarListado(g, kFilas);
    const QString ruta = Carpeta().filePath(QStringLiteral("listado.xlsx"));
    // The grid is filled before the loop, so only the save is timed; each pass overwrites the same
    // file.
    for (auto _ : state)
        g.SaveGrid(ruta, 6, vb::Variant(int32_t(5)));
    ComprobarArchivo(state, ruta);
}
BENCHMARK(BM_ListadoAXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListadoACsv(benchmark::State &state)
{
    grid::FlexGrid g;
    LlenarListado(g, kFilas);
    const QString ruta = Carpeta().filePath(QStringLiteral("listado.csv"));
    for (auto _ : state)
        g.SaveGrid(ruta, 3, vb::Variant(QStringLiteral("fv")));
    ComprobarArchivo(state, ruta);
}
BENCHMARK(BM_ListadoACsv)->Unit(benchmark::kMillisecond)->Iterations(3);

// As the document composes a tab and writes it: header, footer, the tab's line, the grid.
void APdf(benchmark::State &state, const grid::FlexGrid &g, const QString &nombre)
{
    ui::vymPrintView vista;
    vista.setMargenIzquierdo(720);
    vista.setMargenSuperior(700);
    vista.setMargenDerecho(750);
    vista.setMargenInferior(720);
    // Adds up the widths of the visible columns; the sum is scaled by Currency::scale before the
    // view receives it as a Currency.
    int ancho = 0;
    for (int c = 0; c < g.Cols(); ++c)
        ancho += g.ColHidden(c) ? 0 : g.ColWidth(c);
    const QString ruta = Carpeta().filePath(nombre);
    // Header, footer, tab line and grid are composed anew on every pass, so each timed pass builds
    // and saves the full document.
    for (auto _ : state) {
        vista.setAnchoAjuste(vb::Currency{int64_t(ancho) * vb::Currency::scale});
        vista.setEncabezado(QStringLiteral("Informe||Empresa Demo"));
        vista.setPie(QStringLiteral("Pelmo Zodavide"));
        vista.IniciarDocumento();
        vista.Fuente(11);
        vista.AgregarLinea(QStringLiteral("Hoja: Informe"));
        vista.Fuente(9);
        // The view is given the grid's address; the grid belongs to the caller and outlives the
        // view.
        vista.setHwndGrilla(&g);
        vista.TerminarDocumento();
        if (!vista.GuardarPDF(ruta))
            state.SkipWithError("the PDF was not written");
    }
    // Reads the page count after the last pass and reports it beside the timing.
    state.counters["paginas"] = vista.Paginas();
    ComprobarArchivo(state, ruta);
}

void BM_ListadoAPdf(benchmark::State &state)
{
    grid::FlexGrid g;
    LlenarListado(g, kFilas);
    APdf(state, g, QStringLiteral("listado.pdf"));
}
// The 100,000-row PDF runs a single pass; the other benchmarks run three.
BENCHMARK(BM_ListadoAPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MayorAPdf(benchmark::State &state)
{
    grid::FlexGrid g;
    LlenarMayor(g);
    APdf(state, g, QStringLiteral("mayor.pdf"));
}
BENCHMARK(BM_MayorAPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
