// The month view of 100,000 and of 1,000,000 lines (two-line entries), read by the view loader
// through the grid model's row writers into the grid engine, against the reference: the same
// statement, as the data layer hands it to SQLite, stepped through the SQLite C API alone on a
// connection opened as the data layer opens its own (same pragmas, page cache, threading mode and
// collations) and warmed by one read, as the view's connection is by the loads before (a fresh
// connection with SQLite's defaults, a 2 MB page cache and a mutex taken on every call, read the
// statement slower than the data layer reads it for the whole view). Each load of the view is
// followed by a reference read, so the two alternate and their ratio (veces_SQLite) holds even
// when the machine's speed drifts. The growth from 100,000 to 1,000,000 lines is measured apart,
// the two sizes taking turns (BM_Crecimiento).
// Run one size at a time (--benchmark_filter='BM_VistaMensual/1000000/') for its own peak: a size
// read after another reuses the memory the other left behind. The peak is taken at a size's
// first load, before the reference connection fills its own page cache.
#include "docs/journaldoc/hostasientos.h"
#include "docs/journaldoc/modeloasientos.h"
#include "docs/journaldoc/vistasasientos.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "db/sqlite/sqlitebackend.h"
#include "grid/gridengine.h"
#include "suite/asientos/clsasientos.h"
#include "vb/datetime.h"
#include "vb/regional.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QStringBuilder>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace journaldoc;

class SinDialogos : public common::DialogService {
public:
    int MsgInfo(const QString &, int, const QString &) override { return 6; }
    QString MsgInPut(const QString &, const QString &, QString *, int, int) override { return {}; }
    void MsgError(const QString &p, const QString &, const QString &, const QString &) override
    {
        qFatal("%s", qPrintable(p));
    }
    void setMsgIdioma(uint8_t) override {}
    uint8_t msgIdioma() const override { return 1; }
};

class HostBanco : public HostAsientos {
public:
    explicit HostBanco(db::Connection &c) : m_conexion(c)
    {
        cfg.empresa = 1;
        cfg.monedaContable = 1;
        cfg.delimitadorFechaSQL = QStringLiteral("'");
        cfg.formatoFechaSQL = QStringLiteral("yyyymmdd");
    }
    const ConfiguracionAsientos &Configuracion() const override { return cfg; }
    db::Connection &Conexion() override { return m_conexion; }
    common::DialogService &Dialogos() override { return m_dialogos; }
    QString Texto(int n) const override { return QString::number(n); }
    std::unique_ptr<common::Asientos> NuevoAsientos() override
    {
        return std::make_unique<clsAsientos>(m_conexion);
    }
    MovimientosFrecuentes &Frecuentes() override { std::abort(); }
    QString TextoCuenta(const QString &codigo, const QString &nombre, const QString &,
                        const QString &) override
    {
        return codigo % u" - " % nombre;
    }
    QString FormatoImporte(int16_t) override { return QStringLiteral("#,##0.00"); }
    QString Permisos(const QString &, int32_t) override { return QStringLiteral("QAME"); }
    void setPunteroEspera(bool) override {}
    void ProcesarMensajes() override {}
    void ArmarAccionDiferida(const QString &) override {}
    void MostrarAvisoApertura(bool) override {}
    void Navegar(const QString &, const QString &) override {}

    ConfiguracionAsientos cfg;

private:
    db::Connection &m_conexion;
    SinDialogos m_dialogos;
};

class SinBusqueda : public DialogoBusqueda {
public:
    bool Mostrar(const QString &) override { return false; }
    const CriteriosBusqueda &Criterios() const override { return m_criterios; }

private:
    CriteriosBusqueda m_criterios;
};

void llenar(db::Connection &c, int asientos)
{
    c.beginTrans();
    for (int i = 0; i < asientos; ++i) {
        const int32_t id = 1000 + i;
        const vb::Variant cab[]
            = {vb::Variant(id), vb::Variant(vb::DateSerial(2026, 6, 1 + i % 30)),
               vb::Variant(QStringLiteral("Asiento de prueba %1").arg(i))};
        c.execute(
            QStringLiteral("INSERT INTO cceAsientos (AsiID, AsiEmpresa, AsiFechaAsiento, AsiTipo, "
                           "AsiEstado, AsiLeyenda, AsiFechaModificado) VALUES (?, 1, ?, 1, 1, ?, "
                           "'20260601')"),
            cab);
        const double importe = 100 + i % 977;
        const vb::Variant debe[] = {vb::Variant(id), vb::Variant(int32_t(2 + i % 3)),
                                    vb::Variant(importe), vb::Variant(importe)};
        c.execute(QStringLiteral(
                      "INSERT INTO cceAsientoCuenta (ACuIDAsiento, ACuOrden, ACuCuenta, ACuDebe, "
                      "ACuImporteMC) VALUES (?, 1, ?, ?, ?)"),
                  debe);
        const vb::Variant haber[] = {vb::Variant(id), vb::Variant(importe), vb::Variant(importe)};
        c.execute(QStringLiteral(
                      "INSERT INTO cceAsientoCuenta (ACuIDAsiento, ACuOrden, ACuCuenta, ACuHaber, "
                      "ACuImporteMC) VALUES (?, 2, 11, ?, ?)"),
                  haber);
    }
    c.commitTrans();
}

// A bank of `lineas` lines in two-line entries, built once per size for every case.
struct Banco {
    QTemporaryDir dir;
    QString archivo;
    std::unique_ptr<db::Connection> conexion;
    QString sql; // the month view's statement
    // The reference's own connection, opened and warmed at its first read.
    std::unique_ptr<db::sqlite::SqliteBackend> lector;
};

Banco &banco(int lineas)
{
    static std::map<int, std::unique_ptr<Banco>> bancos;
    std::unique_ptr<Banco> &b = bancos[lineas];
    if (!b) {
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        b = std::make_unique<Banco>();
        b->archivo = QDir(b->dir.path()).filePath(QStringLiteral("banco.db"));
        dbsetup::createDatabase(b->archivo, true);
        b->conexion = std::make_unique<db::Connection>(dbsetup::connectString(b->archivo));
        llenar(*b->conexion, lineas / 2);
        b->sql = SentenciaVista(10, vb::Today(), vb::DateSerial(2026, 6, 1), 1, QStringLiteral("'"),
                                QStringLiteral("yyyymmdd"))
                 + ColaVistas(1);
    }
    return *b;
}

// The reference read: every row of the translated statement, every column in its stored type,
// through the SQLite C API. Kept out of line so that a profiler can take it alone.
[[gnu::noinline]] int leerConSQLite(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    int n = 0;
    int64_t leidas = 0;
    const int columnas = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columnas; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                leidas += sqlite3_column_int64(stmt, c) != 0;
                break;
            case SQLITE_FLOAT:
                leidas += sqlite3_column_double(stmt, c) != 0;
                break;
            case SQLITE_TEXT:
                leidas += sqlite3_column_text(stmt, c) != nullptr;
                break;
            default:
                break;
            }
        }
        ++n;
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(leidas);
    return n;
}

// The reference's connection for `b`, as the data layer opens its own, warm from a first read.
sqlite3 *lector(Banco &b)
{
    if (!b.lector) {
        b.lector = std::make_unique<db::sqlite::SqliteBackend>(b.archivo, false);
        leerConSQLite(b.lector->handle(), b.conexion->nativeSql(b.sql).toUtf8());
    }
    return b.lector->handle();
}

// The milliseconds `f` takes.
template <class F> double milisegundos(F &&f)
{
    const auto inicio = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
        .count();
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty()      ? 0
           : v.size() % 2 ? v[v.size() / 2]
                          : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
double memoria(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linea : f.readAll().split('\n')) {
        if (linea.startsWith(campo))
            return linea.mid(linea.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble()
                   * 1024;
    }
    return 0;
}

// Starts the process's peak RSS again from what it holds now.
void reiniciarPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// One load of the month view into a fresh grid, torn down again (as the next view's load clears
// the grid); the grid's size in cells. Kept out of line so that a profiler can take it alone.
[[gnu::noinline]] double cargarVista(Banco &b, int &filas)
{
    HostBanco host(*b.conexion);
    SinBusqueda busqueda;
    grid::GridEngine engine;
    AjustesGrilla ajustes;
    ajustes.monedaContable = 1;
    ajustes.anchoTexto = [](const QString &t) { return static_cast<int>(t.size()) * 60; };
    ModeloAsientos modelo(engine, ajustes);
    VistasAsientos vistas(host, modelo, busqueda);
    vistas.setVista(kVistaPersonalizada);
    vistas.CargarVista({b.sql, {}});
    filas = modelo.Rows();
    return double(engine.rows()) * engine.cols();
}

void BM_VistaMensual(benchmark::State &state)
{
    const int lineas = static_cast<int>(state.range(0));
    Banco &b = banco(lineas);
    // The peak from before the first load of this size to its end: a later load reuses the
    // memory the earlier ones left to the process, which its own growth would not show, and the
    // reference's connection holds a page cache of its own afterwards.
    static std::map<int, std::pair<double, double>> pico; // peak, bytes per cell
    const bool primera = !pico.count(lineas);
    const double antes = primera ? (reiniciarPico(), memoria("VmRSS")) : 0;
    double vista = 0;
    int filas = 0;
    for (auto _ : state) {
        double celdas = 0;
        vista = milisegundos([&] { celdas = cargarVista(b, filas); });
        if (primera) {
            const double alto = memoria("VmHWM");
            pico[lineas] = {alto, (alto - antes) / celdas};
        }
    }
    const QByteArray sql = b.conexion->nativeSql(b.sql).toUtf8();
    sqlite3 *db = lector(b);
    const double referencia = milisegundos([&] { leerConSQLite(db, sql); });
    state.counters["filas"] = filas;
    state.counters["SQLite_ms"] = referencia;
    state.counters["veces_SQLite"] = vista / referencia;
    state.counters["pico_MB"] = pico[lineas].first / 1e6;
    state.counters["bytes_por_celda"] = pico[lineas].second;
}
// Both sizes, five repetitions of one load or read each, reported by their median.
void tamanos(benchmark::internal::Benchmark *b)
{
    b->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
}
// Each load is followed by a reference read.
BENCHMARK(BM_VistaMensual)->Apply(tamanos);

// The same view's query read alone through the data layer, every column: the part of the month
// view the grid cannot make faster.
void BM_SoloConsulta(benchmark::State &state)
{
    Banco &b = banco(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto rs = b.conexion->openResultset(b.sql);
        int n = 0;
        for (; !rs->eof(); rs->moveNext()) {
            for (int c = 0; c < rs->columnCount(); ++c)
                benchmark::DoNotOptimize(rs->value(c));
            ++n;
        }
        state.counters["filas"] = n;
    }
}
BENCHMARK(BM_SoloConsulta)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The reference read alone, for its profile.
void BM_LecturaSQLite(benchmark::State &state)
{
    Banco &b = banco(static_cast<int>(state.range(0)));
    const QByteArray sql = b.conexion->nativeSql(b.sql).toUtf8();
    sqlite3 *db = lector(b);
    for (auto _ : state)
        state.counters["filas"] = leerConSQLite(db, sql);
}
BENCHMARK(BM_LecturaSQLite)->Apply(tamanos);

// The growth from 100,000 to 1,000,000 lines of the view and of the reference. Run one after
// the other, the sizes met the machine at different speeds (on a shared machine the reference
// alone grew 7x in one run and 20x in the next); here each round loads both views and reads both
// references, the larger size first in every other round, and the growth is the median of the
// rounds' ratios.
void BM_Crecimiento(benchmark::State &state)
{
    Banco &menor = banco(100'000);
    Banco &mayor = banco(1'000'000);
    const QByteArray sqlMenor = menor.conexion->nativeSql(menor.sql).toUtf8();
    const QByteArray sqlMayor = mayor.conexion->nativeSql(mayor.sql).toUtf8();
    sqlite3 *const lectorMenor = lector(menor);
    sqlite3 *const lectorMayor = lector(mayor);
    // Each size loaded once first: the rounds then compare loads that meet the memory a view
    // before them left, as every load after a session's first does.
    int filas = 0;
    cargarVista(menor, filas);
    cargarVista(mayor, filas);
    std::vector<double> vista, sqlite;
    bool mayorPrimero = false;
    for (auto _ : state) {
        double vistaMenor = 0, vistaMayor = 0, sqliteMenor = 0, sqliteMayor = 0;
        const auto medirMenor = [&] {
            vistaMenor = milisegundos([&] { cargarVista(menor, filas); });
            sqliteMenor = milisegundos([&] { leerConSQLite(lectorMenor, sqlMenor); });
        };
        const auto medirMayor = [&] {
            vistaMayor = milisegundos([&] { cargarVista(mayor, filas); });
            sqliteMayor = milisegundos([&] { leerConSQLite(lectorMayor, sqlMayor); });
        };
        if (mayorPrimero) {
            medirMayor();
            medirMenor();
        } else {
            medirMenor();
            medirMayor();
        }
        mayorPrimero = !mayorPrimero;
        vista.push_back(vistaMayor / vistaMenor);
        sqlite.push_back(sqliteMayor / sqliteMenor);
    }
    state.counters["vista_crece"] = mediana(vista);
    state.counters["SQLite_crece"] = mediana(sqlite);
}
BENCHMARK(BM_Crecimiento)->Unit(benchmark::kSecond)->Iterations(7);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
