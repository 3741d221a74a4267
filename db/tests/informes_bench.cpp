// The account ledger (report 11) over 100,000 lines of one account: the statement and the
// script's loop that fills the grid, with a grid that only counts the rows it is given.
#include "objetodocumento.h"

#include "common/clsvbafuncs.h"
#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/rdobinding.h"
#include "vb/conversion.h"
#include "vb/regional.h"
#include "vbscript/scriptcontrol.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>

namespace {

using informes::ObjetoDocumento;

constexpr int kAsientos = 50000; // two lines each, both on the ledger's account

// Builds a fresh database holding kAsientos registered entries of company 1, all committed in one
// transaction so the inserts are not committed one by one.
std::shared_ptr<db::Connection> BaseConLineas(const QTemporaryDir &home)
{
    const QString file = QDir(home.path()).filePath("mayor.db");
    dbsetup::createDatabase(file, true);
    auto connection = std::make_shared<db::Connection>(dbsetup::connectString(file));
    connection->beginTrans();
    for (int i = 0; i < kAsientos; ++i) {
        const int32_t id = 100000 + i;
        // The entry id counts up from 100000, and the date is yyyymmdd in 2026. For example, i =
        // 13 gives month 1 + 13 % 12 = 2 and day 1 + 13 % 28 = 14, so "20260214". Days stop at 28,
        // so every date exists in every month.
        const std::array<vb::Variant, 2> cabezal{
            vb::Variant(id), vb::Variant(QStringLiteral("2026%1%2")
                                             .arg(1 + i % 12, 2, 10, QChar('0'))
                                             .arg(1 + i % 28, 2, 10, QChar('0')))};
        connection->execute(
            QStringLiteral("INSERT INTO cceAsientos (AsiID, AsiEmpresa, AsiFechaAsiento, "
                           "AsiEstado, AsiLeyenda) VALUES (?, 1, ?, 1, 'Movimiento')"),
            cabezal);
        for (int orden = 1; orden <= 2; ++orden) {
            // Both lines of an entry carry the same amount, 10 + i % 100 (from 10 to 109). The
            // entry therefore balances, and account 3's debits equal its credits.
            const vb::Variant importe(double(10 + i % 100));
            const std::array<vb::Variant, 4> linea{vb::Variant(id), vb::Variant(int16_t(orden)),
                                                   importe, importe};
            connection->execute(
                orden == 1 ? QStringLiteral(
                    "INSERT INTO cceAsientoCuenta (ACuIDAsiento, ACuOrden, ACuCuenta, "
                    "ACuDebe, ACuImporteMC) VALUES (?, ?, 3, ?, ?)")
                           : QStringLiteral(
                               "INSERT INTO cceAsientoCuenta (ACuIDAsiento, ACuOrden, ACuCuenta, "
                               "ACuHaber, ACuImporteMC) VALUES (?, ?, 3, ?, ?)"),
                linea);
        }
    }
    connection->commitTrans();
    return connection;
}

void BM_MayorDeCuentas(benchmark::State &state)
{
    QTemporaryDir home;
    // The configuration and data directories point into the temporary directory, so the run reads
    // and writes no settings outside it.
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toUtf8());
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    const auto connection = BaseConLineas(home);
    QString script;
    // Only report 11's script is kept; if no report has that id, the script stays empty.
    for (const dbsetup::ReportScript &r : dbsetup::reportScripts())
        if (r.id == 11)
            script = r.script;

    vbscript::ScriptControl control;
    control.setTimeout(vbscript::ScriptControl::kNoTimeout);
    control.addObject(QStringLiteral("rdoCBase"), db::connectionObject(connection), true);
    clsVBAFuncs::Host vba;
    vba.dateDelimiter = QStringLiteral("'");
    vba.dateFormat = QStringLiteral("yyyymmdd");
    control.addObject(QStringLiteral("VBA"),
                      vb::DispatchRef(new clsVBAFuncs(clsVBAFuncs::Scope::Document, vba)), true);
    // The counter is shared with the grid's handler below, so the loop can read how many rows the
    // script added.
    auto filas = std::make_shared<int64_t>(0);
    const auto nada
        = [](const QString &, vb::CallKind, std::span<vb::Variant>) { return vb::Variant(); };
    control.addObject(QStringLiteral("Query"),
                      vb::DispatchRef(new ObjetoDocumento("clsQuery", nada)));
    control.addObject(
        QStringLiteral("vsData"),
        vb::DispatchRef(new ObjetoDocumento(
            "clsGrilla", [filas](const QString &m, vb::CallKind, std::span<vb::Variant>) {
                if (m == "additem")
                    ++*filas;
                // Rows answers one more than the rows added, which counts the header row the
                // script expects.
                return m == "rows" ? vb::Variant(int32_t(*filas + 1)) : vb::Variant();
            })));
    control.addObject(
        QStringLiteral("odFecha"),
        vb::DispatchRef(new ObjetoDocumento(
            "clsArrayCtrl", [](const QString &m, vb::CallKind, std::span<vb::Variant> a) {
                // DateValue(0) is the start of the period and any other index its end, so the
                // ledger covers the whole of 2026.
                if (m != "datevalue")
                    return vb::Variant();
                return vb::Variant(vb::CDate(vb::CLng(a[0]) == 0 ? QStringLiteral("01/01/2026")
                                                                 : QStringLiteral("31/12/2026")));
            })));
    control.addObject(
        QStringLiteral("tCuenta"),
        vb::DispatchRef(new ObjetoDocumento(
            "clsGenerico", [](const QString &m, vb::CallKind, std::span<vb::Variant>) {
                // The account box answers account 3, the account every inserted line is on.
                return m == "cuenta" ? vb::Variant(int32_t(3)) : vb::Variant();
            })));
    // This declares the module values the report's code reads: company 1 and the money format.
    control.addCode(QStringLiteral(
        "Dim psIDEmpresa, psRedondeoMon\rpsIDEmpresa = 1: psRedondeoMon = \"#,##0.00\"\r"));
    control.addCode(script);
    for (auto _ : state) {
        *filas = 0;
        control.run(QStringLiteral("fnc_CargarLista"), {});
    }
    state.counters["filas"] = double(*filas);
}
// Three fixed iterations, timed in milliseconds, because each one fills the grid from 100,000
// lines.
BENCHMARK(BM_MayorDeCuentas)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
