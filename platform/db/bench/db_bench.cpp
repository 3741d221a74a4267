// Reading 100,000 rows of 10 columns through OpenResultset into Variants (all held, or one at a
// time) against the raw sqlite3 loop over the same statement, and the cost of a cached T-SQL
// translation.

#include "db/connection.h"
#include "db/resultset.h"
#include "db/tsql/translator.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Each benchmark reports iterations × kRows items, so the per-item rates compare across
// benchmarks.
constexpr int kRows = 100000;
const QString kSelect = QStringLiteral("SELECT * FROM Bench");

// Built once through database(). The temporary folder lives as long as the static and removes the
// file at exit.
struct BenchDatabase {
    QTemporaryDir dir;
    // Declared after dir, so dir is already made when the path is built from it.
    QString path = QDir(dir.path()).filePath(QStringLiteral("bench.db"));

    BenchDatabase()
    {
        // Only this connection passes Create=Yes; the benchmarks open the file it makes.
        db::Connection c(QStringLiteral("Provider=SQLite;Database=%1;Create=Yes").arg(path));
        c.execute(QStringLiteral("CREATE TABLE Bench (BenID int NOT NULL PRIMARY KEY, BenCodigo "
                                 "varchar(20) NOT NULL, BenNombre varchar(60) NULL, "
                                 "BenNota varchar(100) NULL, BenDebe money NULL, BenHaber money "
                                 "NULL, BenFecha datetime NULL, BenActivo bit NOT NULL, "
                                 "BenTasa float NULL, BenCuenta int NULL)"));
        // One transaction around all the inserts, so SQLite commits once instead of after every
        // row.
        c.beginTrans();
        for (int i = 1; i <= kRows; ++i) {
            // Values vary by row: every third Nota is null (i % 3 == 0), dates cycle through 365
            // days from 45000, Activo alternates, and Cuenta cycles 0 to 499. Row 3, for example,
            // has a null Nota, Activo false and Cuenta 3.
            const std::vector<vb::Variant> row{
                i,
                QStringLiteral("C%1").arg(i),
                QStringLiteral("Cuenta número %1").arg(i),
                i % 3 ? vb::Variant(QStringLiteral("Nota del movimiento")) : vb::Variant::null(),
                vb::Currency{int64_t(i) * 12345},
                vb::Currency{int64_t(i % 97) * 10000},
                vb::Date{45000.0 + i % 365},
                i % 2 == 0,
                1.0 + i / 1000.0,
                i % 500};
            c.execute(QStringLiteral("INSERT INTO Bench VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      row);
        }
        c.commitTrans();
    }
};

// The first benchmark to run builds the database here, before its timed loop.
BenchDatabase &database()
{
    static BenchDatabase d;
    return d;
}

void OpenResultsetIntoVariants(benchmark::State &state)
{
    db::Connection c(QStringLiteral("Provider=SQLite;Database=%1").arg(database().path));
    for (auto _ : state) {
        // Dynamic with Values locking, unlike the default set in ForwardOnlyReadOnce. The set is
        // opened inside the loop, so opening is timed as well.
        auto rs = c.openResultset(kSelect, db::CursorType::Dynamic, db::LockType::Values);
        int64_t cells = 0;
        for (; !rs->eof(); rs->moveNext())
            for (int col = 0; col < 10; ++col) {
                const vb::Variant &v = rs->value(col);
                // Counting non-null cells gives the reads a result that DoNotOptimize keeps.
                cells += !v.isNull();
            }
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(OpenResultsetIntoVariants)->Unit(benchmark::kMillisecond);

// The same read through a forward-only read-only set, which holds one row at a time.
void ForwardOnlyReadOnce(benchmark::State &state)
{
    db::Connection c(QStringLiteral("Provider=SQLite;Database=%1").arg(database().path));
    for (auto _ : state) {
        auto rs = c.openResultset(kSelect);
        int64_t cells = 0;
        for (; !rs->eof(); rs->moveNext())
            for (int col = 0; col < 10; ++col)
                cells += !rs->value(col).isNull();
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(ForwardOnlyReadOnce)->Unit(benchmark::kMillisecond);

// Sorting by a date column compares through the date collation, once per pair of rows looked at.
void OrderByDateColumn(benchmark::State &state)
{
    db::Connection c(QStringLiteral("Provider=SQLite;Database=%1").arg(database().path));
    for (auto _ : state) {
        auto rs = c.openResultset(QStringLiteral("SELECT BenID FROM Bench ORDER BY BenFecha"));
        // Only rowCount is read from the sorted set.
        benchmark::DoNotOptimize(rs->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(OrderByDateColumn)->Unit(benchmark::kMillisecond);

// The same rows with the sqlite3 API alone, reading each column in its stored type.
void RawSqliteLoop(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    // Opened read-only on the same file, outside the timed loop.
    sqlite3_open_v2(database().path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        // Prepared each iteration, as each Variant benchmark opens its set each iteration.
        sqlite3_prepare_v2(db, "SELECT * FROM Bench", -1, &stmt, nullptr);
        int64_t cells = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int col = 0; col < 10; ++col) {
                // Reads each column in its stored type with no Variant conversion. NULL and blob
                // columns fall to default, and zero numbers are not counted, so the totals differ
                // from the non-null counts above.
                switch (sqlite3_column_type(stmt, col)) {
                case SQLITE_INTEGER:
                    cells += sqlite3_column_int64(stmt, col) != 0;
                    break;
                case SQLITE_FLOAT:
                    cells += sqlite3_column_double(stmt, col) != 0;
                    break;
                case SQLITE_TEXT:
                    cells += sqlite3_column_text(stmt, col) != nullptr;
                    break;
                default:
                    break;
                }
            }
        // Finalized each iteration, so every prepare has a matching finalize.
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(cells);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(RawSqliteLoop)->Unit(benchmark::kMillisecond);

void CachedTranslation(benchmark::State &state)
{
    auto &translator = db::tsql::Translator::instance();
    const QString sql = QStringLiteral(
        "SELECT TOP 1 CMoFecha, CMoCompra, CMoVenta FROM genCotizacionesMoneda WHERE CMoFecha IN "
        "(SELECT MAX(CMoFecha) "
        "FROM genCotizacionesMoneda WHERE CMoFecha <= '20261201' AND CMoMoneda = 2 AND CMoCotizaEn "
        "= 1 AND "
        "CMoTipoCotizacion = 1) AND CMoMoneda = 2 AND CMoCotizaEn = 1 AND CMoTipoCotizacion = 1");
    // One call before the loop warms the translator, so the loop times repeat calls on a statement
    // it has already seen.
    translator.translate(sql);
    for (auto _ : state)
        benchmark::DoNotOptimize(translator.translate(sql));
}
BENCHMARK(CachedTranslation);

void UncachedTranslation(benchmark::State &state)
{
    const QString sql = QStringLiteral(
        "SELECT TOP 1 CMoFecha, CMoCompra, CMoVenta FROM genCotizacionesMoneda WHERE CMoFecha IN "
        "(SELECT MAX(CMoFecha) "
        "FROM genCotizacionesMoneda WHERE CMoFecha <= '20261201' AND CMoMoneda = 2 AND CMoCotizaEn "
        "= 1 AND "
        "CMoTipoCotizacion = 1) AND CMoMoneda = 2 AND CMoCotizaEn = 1 AND CMoTipoCotizacion = 1");
    // Calls translateStatement directly, not the Translator instance warmed in CachedTranslation;
    // the pair compares the two paths on the same statement.
    for (auto _ : state)
        benchmark::DoNotOptimize(db::tsql::translateStatement(sql));
}
BENCHMARK(UncachedTranslation);

} // namespace

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
