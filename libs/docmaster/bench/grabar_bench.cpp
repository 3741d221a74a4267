// Saving a stored document of 500 article lines whose lines changed: validation, the old stock
// undone, the lines rewritten with their memos and serial numbers, the new stock applied.

#include "docmaster/common/parametros.h"
#include "docmaster/records/clsdcomprobante.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/regional.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Both the document total and each account line's amount come from this count, so the debit and
// the credit balance at 500.
constexpr int kLineas = 500;

// The line is created inside a DispatchRef and cast to reach its fields, then added to Cuentas as
// a Variant.
void cuenta(docmaster::clsDComprobante &d, int32_t id, double importe, bool debe)
{
    vb::DispatchRef linea(new docmaster::clsDCuenta);
    auto &c = static_cast<docmaster::clsDCuenta &>(*linea);
    c.Cuenta = id;
    c.ImporteComp = importe;
    c.VaAlDebe = debe;
    d.Cuentas().add(vb::Variant(linea));
}

void GrabarDocumentoCambiado(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString archivo = QDir(dir.path()).filePath(QStringLiteral("bench.db"));
    dbsetup::createDatabase(archivo, true);
    auto conexion = std::make_shared<db::Connection>(dbsetup::connectString(archivo));

    vb::DispatchRef ref(new docmaster::clsDComprobante);
    auto &d = static_cast<docmaster::clsDComprobante &>(*ref);
    d.setConexionRDO(conexion);
    d.Empresa = 1;
    d.Sucursal = 1;
    d.Tipo = 1;
    d.Moneda = 1;
    d.Estado = 1;
    d.Numero = QStringLiteral("A-1");
    d.Fecha = vb::DateSerial(2026, 3, 10);
    d.ImporteTotal = vb::CCur(vb::Variant(double(kLineas)));
    // Account 2 on the debit side and account 11 on the credit side, each carrying the full total.
    cuenta(d, 2, kLineas, true);
    cuenta(d, 11, kLineas, false);
    // Keeping raw pointers lets each round change the stored lines in place without walking the
    // collection.
    std::vector<docmaster::clsDArticulo *> articulos;
    for (int i = 1; i <= kLineas; ++i) {
        vb::DispatchRef linea(new docmaster::clsDArticulo);
        auto &a = static_cast<docmaster::clsDArticulo &>(*linea);
        a.IDKey = static_cast<int16_t>(i);
        a.Articulo = 1 + i % 3;
        a.Cantidad = vb::CCur(vb::Variant(1));
        a.ImporteNeto = 1;
        a.Memo = QStringLiteral("Línea %1").arg(i);
        a.NSeries = QStringLiteral("S%1").arg(i);
        d.Articulos().add(vb::Variant(linea));
        articulos.push_back(&a);
    }
    // The first save stores the document, so the timed loop measures saving one that already
    // exists. A failure marks the benchmark skipped with the document's error text.
    if (d.Grabar(true, 1) != 1)
        state.SkipWithError(d.Error().toStdString().c_str());
    // Copies the modification stamp the last save left in the database into Modificado before the
    // next save.
    const auto leerSello = [&] {
        auto fila = conexion->openResultset(
            QStringLiteral("SELECT ComFechaModificacion FROM cceComprobantes WHERE ComID = %1")
                .arg(d.ID));
        d.Modificado = vb::CDate(fila->value(0));
    };
    int vuelta = 0;
    for (auto _ : state) {
        // Reading the stamp and changing the lines happen with timing paused, so only Grabar is
        // measured. Estado alternates 1, 0, 1 and so on, so each round's lines differ from those
        // stored.
        state.PauseTiming();
        leerSello();
        ++vuelta;
        for (docmaster::clsDArticulo *a : articulos)
            a->Estado = static_cast<int16_t>(vuelta % 2);
        state.ResumeTiming();
        if (d.Grabar(true, 1) != 1) {
            state.SkipWithError(d.Error().toStdString().c_str());
            // SkipWithError does not leave the loop by itself, hence the break.
            break;
        }
    }
}
BENCHMARK(GrabarDocumentoCambiado)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Regional settings are fixed before any benchmark runs, so every conversion inside them uses
    // the same ones.
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
