// A report script fills the result grid with 100,000 rows read through "rdoCBase", then the
// visit's state files are saved and loaded.
#include "querydoc/archivosconsulta.h"
#include "querydoc/clsgrilla.h"
#include "querydoc/estadodocumento.h"
#include "querydoc/manejadorgrilla.h"
#include "querydoc/pinturagrilla.h"

#include "common/carpetasesion.h"
#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/rdobinding.h"
#include "grid/flexgrid.h"
#include "vb/regional.h"
#include "vbscript/scriptcontrol.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Data rows per test; every grid also has one fixed header row, so checks compare Rows() with
// kFilas + 1.
constexpr int kFilas = 100000;

struct Datos {
    QTemporaryDir dir;
    std::shared_ptr<db::Connection> conexion;

    Datos()
    {
        const QString archivo = dir.filePath(QStringLiteral("bench.db"));
        conexion = std::make_shared<db::Connection>(dbsetup::connectString(archivo, true));
        conexion->execute(QStringLiteral("CREATE TABLE Movs (ID int, Cuenta varchar(40), Importe float)"));
        // The recursive query counts i from 1 to 100000, which must match kFilas, giving Cuenta i
        // mod 500 and Importe i * 1.25, so row 7 holds 'Cuenta 7' and 8.75.
        conexion->execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO Movs SELECT i, 'Cuenta ' || (i % 500), i * 1.25 FROM n"));
    }
};

// A function-local static, built on first call; only the script benchmark calls it, inside its
// timed loop, so its first iteration also pays for filling the table.
Datos &datos()
{
    static Datos d;
    return d;
}

// With FixedRows 1 and Rows 1 the grid starts as the header alone, so each AddItem appends one row
// and a full run ends at 100,001 rows.
const QString kScript = QStringLiteral(
    "Sub fnc_CargarLista\r"
    " Dim rs\r"
    " vsData.Cols = 3: vsData.FixedRows = 1: vsData.FixedCols = 0: vsData.Rows = 1\r"
    " vsData.FormatString = \"ID|Cuenta|>Importe\"\r"
    " vsData.ColFormat(2) = \"#,##0.00\"\r"
    " Set rs = rdoCBase.OpenResultset(\"SELECT ID, Cuenta, Importe FROM Movs ORDER BY ID\")\r"
    " Do While Not rs.EOF\r"
    "  vsData.AddItem rs(\"ID\") & vbTab & rs(\"Cuenta\") & vbTab & rs(\"Importe\")\r"
    "  rs.MoveNext\r"
    " Loop\r"
    " rs.Close\r"
    "End Sub\r");

void BM_ScriptFillsTheGrid(benchmark::State &state)
{
    for (auto _ : state) {
        grid::FlexGrid grilla;
        // The handler asks the lambda for the grid on each call, here always the local one.
        querydoc::ManejadorGrilla manejador([&] { return &grilla; });
        vbscript::ScriptControl control;
        control.addObject(QStringLiteral("rdoCBase"), db::connectionObject(datos().conexion), true);
        control.addObject(QStringLiteral("vsData"), vb::DispatchRef(new querydoc::clsGrilla(&manejador)));
        control.addCode(kScript);
        // As the document runs a query: the grid draws again once it is full.
        grilla.setRedraw(false);
        control.run(QStringLiteral("fnc_CargarLista"));
        grilla.setRedraw(true);
        // SkipWithError marks the run as failed, so a short grid cannot pass as a fast one.
        if (grilla.Rows() != kFilas + 1)
            state.SkipWithError("the grid did not get every row");
    }
}
BENCHMARK(BM_ScriptFillsTheGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StateFilesSaveAndLoad(benchmark::State &state)
{
    // The grid is filled once outside the loop, so only saving and loading are timed.
    grid::FlexGrid grilla;
    grilla.setCols(3);
    grilla.setRows(kFilas + 1);
    for (int r = 1; r <= kFilas; ++r) {
        grilla.setTextMatrix(r, 0, QString::number(r));
        grilla.setTextMatrix(r, 1, QStringLiteral("Cuenta %1").arg(r % 500));
        grilla.setTextMatrix(r, 2, QString::number(r * 1.25));
    }
    // State files live only in the session's folder, under an instance key of the shell's form.
    const QTemporaryDir sesion(
        QDir(common::CarpetaTemporalSesion()).filePath(QStringLiteral("bench-XXXXXX")));
    const QString carpeta = sesion.path();
    const QString clave = QStringLiteral("1_1214101112");
    querydoc::EstadoDocumento estado;
    estado.tabs.push_back({QStringLiteral("Mayor"), QStringLiteral("Mayor")});
    estado.datosTabs << QStringLiteral("[Filter][/Filter]");
    for (auto _ : state) {
        // Each pass writes the state text and the grid of tab 0, then reads both back into a new
        // grid.
        querydoc::GrabarArchivoTexto(querydoc::ArchivoEstado(carpeta, clave),
                                     querydoc::TextoEstado(estado));
        grilla.SaveGrid(querydoc::ArchivoGrillaEstado(carpeta, clave, 0), 0);
        grid::FlexGrid leida;
        // The parsed state is dropped; only the cost of reading and parsing it is measured.
        querydoc::LeerEstado(querydoc::LeerArchivoTexto(querydoc::ArchivoEstado(carpeta, clave)));
        leida.LoadGrid(querydoc::ArchivoGrillaEstado(carpeta, clave, 0), 0);
        if (leida.Rows() != kFilas + 1)
            state.SkipWithError("the grid did not come back whole");
    }
}
BENCHMARK(BM_StateFilesSaveAndLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// Painting a selection of n cells (two columns of n / 2 rows): the time per cell stays the same
// as n grows.
void BM_PaintARange(benchmark::State &state)
{
    // state.range(0) is the cell count n; with two columns, 8000 cells make 4000 rows.
    const int filas = static_cast<int>(state.range(0)) / 2;
    grid::FlexGrid grilla;
    grilla.setCols(2);
    grilla.setRows(filas + 1);
    for (int r = 1; r <= filas; ++r) {
        grilla.setRowData(r, vb::Variant(int32_t(r)));
        grilla.setTextMatrix(r, 0, QString::number(r));
        grilla.setTextMatrix(r, 1, QString::number(r * 1.25));
    }
    for (auto _ : state) {
        querydoc::PinturaGrilla pintura;
        pintura.FijarModoPintura(1, false, &grilla, 0);
        // Selects from row 1, column 0 to row filas, column 1, which is every data cell.
        grilla.Select(1, 0, vb::Variant(int32_t(filas)), vb::Variant(int32_t(1)));
        pintura.PintarSeleccion(1, grilla, 0);
        pintura.FijarModoPintura(1, true, &grilla, 0);
    }
    // Counting cells as items gives a per-cell rate that can be compared between the 8000 and
    // 32000 runs.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PaintARange)->Unit(benchmark::kMillisecond)->Arg(8000)->Arg(32000);

} // namespace

// The application object exists before any grid is made, and the regional settings are set before
// any benchmark runs, so every conversion in each run uses them.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
