// Relating an invoice and a delivery note of 500 lines each, then removing the relation.

#include "docmaster/common/parametros.h"
#include "docmaster/relations/clsfunciones.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "vb/regional.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The number of article lines given to each of the two documents.
constexpr int kLineas = 500;

void RelacionarYEliminar(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString archivo = QDir(dir.path()).filePath(QStringLiteral("bench.db"));
    dbsetup::createDatabase(archivo, true);
    auto conexion = std::make_shared<db::Connection>(dbsetup::connectString(archivo));
    // Both documents are inserted directly, 900 with type 1 and 901 with type 6, in company 1 and
    // branch 1.
    conexion->execute(QStringLiteral(
        "INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComMoneda, "
        "ComEstado) VALUES (900, 1, 1, 1, 1, 1), (901, 1, 1, 6, 1, 1)"));
    // All 1000 article rows go in one transaction. The line number doubles as the article code (%2
    // is used twice), with quantity 5, both pending quantities 5 and net amount 10.
    conexion->beginTrans();
    for (int doc : {900, 901})
        for (int i = 1; i <= kLineas; ++i)
            conexion->execute(
                QStringLiteral(
                    "INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, "
                    "CArVariedad, "
                    "CArEstado, CArCantidad, CArFalta1, CArFalta2, CArImporteNeto, CArDescuento) "
                    "VALUES (%1, %2, %2, 0, 0, 5, 5, 5, 10, 0)")
                    .arg(doc)
                    .arg(i));
    conexion->commitTrans();
    docmaster::clsFunciones funciones;
    funciones.setConexionRDO(conexion);
    // Each round relates the two documents and then removes the relation, so every iteration
    // starts from unrelated documents. A result other than 1 from either call skips the benchmark
    // with the component's error text.
    for (auto _ : state) {
        if (funciones.RelacionarDocumentos(900, 901) != 1
            || funciones.EliminarRelacion(900, 901) != 1) {
            state.SkipWithError(funciones.Error().toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(RelacionarYEliminar)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
