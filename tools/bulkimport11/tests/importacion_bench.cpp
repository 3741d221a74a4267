// The import's reading, split and posting: a 40,000-line spreadsheet and a 50 MB comma-separated
// file into a fresh demo database, with the peak memory of each (run each alone:
// --benchmark_filter=<name>, since the peak is the process's) and the disk syncs of the posting.
#include "contadorsincronizaciones.h"

#include "../contabilizacion.h"
#include "../lectura.h"
#include "../roles.h"
#include "../separacion.h"
#include "../sesionimportacion.h"

#include "asientos/clsasientos.h"
#include "db/connection.h"
#include "db/dbsetup.h"
#include "vb/regional.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// ImportarPlanilla fails the run unless exactly this many entries are posted, so the count must
// agree with the four-row loop below and with the 40,000 data rows written after the heading.
constexpr int kAsientos = 10'000; // four lines each: two debits, two credits

QString escribirPlanilla(const QString &ruta)
{
    const QByteArray nombre = ruta.toUtf8();
    lxw_workbook *libro = workbook_new(nombre.constData());
    lxw_worksheet *hoja = workbook_add_worksheet(libro, nullptr);
    const char *titulos[] = {"Fecha", "Cuenta", "Concepto", "DebeHaber", "Monto1", "Monto2"};
    for (int c = 0; c < 6; ++c)
        worksheet_write_string(hoja, 0, c, titulos[c], nullptr);
    for (int a = 0; a < kAsientos; ++a) {
        for (int l = 0; l < 4; ++l) {
            const int r = 1 + a * 4 + l;
            const bool debe = l < 2;
            // The day cycles through 01 to 28, which is valid in every month: entry 30 gets
            // 20260103. The date is a number cell, not text.
            worksheet_write_number(hoja, r, 0, 20260101 + a % 28, nullptr);
            worksheet_write_string(hoja, r, 1, debe ? (l == 0 ? "1.1" : "1.2") : "4.1", nullptr);
            worksheet_write_string(hoja, r, 2, "Venta", nullptr);
            worksheet_write_string(hoja, r, 3, debe ? "D" : "H", nullptr);
            // All four lines carry 100 + a, so the two debit lines add up to the two credit lines
            // and each entry balances. Monto2 stays zero.
            worksheet_write_number(hoja, r, 4, 100 + a, nullptr);
            worksheet_write_number(hoja, r, 5, 0, nullptr);
        }
    }
    workbook_close(libro);
    return ruta;
}

// About 50 MB in the standard layout with decimal commas, a balanced entry every two lines.
QString escribirCsv(const QString &ruta, qint64 bytes)
{
    // Appends two-line entries until the file reaches `bytes`, so it ends at most one pair of
    // lines past the target. An empty path comes back when the file cannot be opened.
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("Fecha;Cuenta;Concepto;DebeHaber;Monto1;Monto2\n");
    for (int a = 0; f.size() < bytes; ++a) {
        const QByteArray fecha = QByteArray::number(20260101 + a % 28);
        // a % 9000 keeps the amount between 1000,50 and 9999,50, written with a decimal comma for
        // the Spanish regional settings the benchmarks set. Entry 9005 gets 1005,50.
        const QByteArray importe = QByteArray::number(1000 + a % 9000) + ",50";
        f.write(fecha + ";1.1;Venta contado de mercaderia;D;" + importe + ";0\n" + fecha
                + ";4.1;Venta contado de mercaderia;H;" + importe + ";0\n");
    }
    return ruta;
}

double picoMB()
{
    // ru_maxrss is the peak over the whole process, in kilobytes as Linux reports it, so dividing
    // by 1024 gives megabytes. The figure includes everything done before the call.
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

// What the wizard does from the file to the rows ready to post: read, propose, split, heading,
// roles and the look-up of the accounts.
struct Preparado {
    std::vector<bulkimport::FilaImportada> filas;
    bulkimport::ParametrosImportacion parametros;
};

// The proposal's delimiter and qualifier split every line. The first split row serves as headings
// and rows 1 to 20 as samples for recognising the standard layout, so the file needs at least 21
// rows. The roles and the debit value found by recognition are kept, but the date is forced to
// column 1 in YYYYMMDD, the layout both generated files use. Every split row, the heading
// included, becomes a FilaImportada before the accounts are looked up from the Cuenta column.
Preparado preparar(db::Connection &cnn, const QString &ruta)
{
    const bulkimport::ArchivoLeido archivo = bulkimport::LeerArchivo(ruta);
    const bulkimport::Propuesta p = archivo.propuesta();
    const std::vector<QStringList> campos = bulkimport::SepararColumnas(
        archivo.lineas, bulkimport::Delimitador(p.delimitador), p.cualificador);
    const bulkimport::Reconocimiento r = bulkimport::ReconocerFormatoEstandar(
        campos.front(), std::vector<QStringList>(campos.begin() + 1, campos.begin() + 21),
        QStringLiteral("01/2026"));
    Preparado preparado;
    bulkimport::ParametrosImportacion &parametros = preparado.parametros;
    parametros.roles = r.roles;
    parametros.roles.asignar(bulkimport::Fecha, 1);
    parametros.formato.setFormato(QStringLiteral("YYYYMMDD"));
    parametros.valorDebe = r.valorDebe;
    parametros.empresa = 1;
    parametros.usuario = 1;
    parametros.libro = 1;
    parametros.monedaContable = 1;
    parametros.anioActual = 2026;
    preparado.filas.reserve(campos.size());
    for (const QStringList &c : campos)
        preparado.filas.push_back({c});
    bulkimport::BuscarCuentas(cnn, 1, preparado.filas, 1,
                              parametros.roles.columna(bulkimport::Cuenta));
    return preparado;
}

struct Posteo {
    int asientos = 0;
    std::uint64_t sincronizaciones = 0;
};

// The factory gives the Contabilizador a new clsAsientos on the same connection at each call, and
// the transactions go through that connection too. The sync count is read just around
// EjecutarImportacion, so the reading and look-ups done in preparar are left out.
Posteo postear(db::Connection &cnn, Preparado &p)
{
    bulkimport::TransaccionesConexion transacciones(cnn);
    bulkimport::Contabilizador contabilizador(
        p.filas, p.parametros, [&cnn] { return std::make_unique<clsAsientos>(cnn); },
        transacciones);
    bulkimport::ResumenImportacion resumen;
    const std::uint64_t antes = SincronizacionesContadas();
    contabilizador.EjecutarImportacion(1, resumen);
    return {resumen.exito, SincronizacionesContadas() - antes};
}

void informarSincronizaciones(benchmark::State &state, const Posteo &posteo)
{
    state.counters["sincronizaciones"] = double(posteo.sincronizaciones);
    // With no entry posted, the ratio is reported as 0 rather than dividing by zero.
    state.counters["sinc_por_asiento"]
        = posteo.asientos ? double(posteo.sincronizaciones) / posteo.asientos : 0.0;
}

// A 40,000-line spreadsheet (10,000 entries) read, split, looked up and posted on a fresh demo
// database.
void ImportarPlanilla(benchmark::State &state)
{
    InstalarContadorSincronizaciones();
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    QTemporaryDir dir;
    const QString planilla = escribirPlanilla(dir.filePath(QStringLiteral("asientos.xlsx")));
    int corrida = 0;
    for (auto _ : state) {
        // Creating the fresh database and its connection is left out of the timing. Each iteration
        // names its own file (demo1.db, demo2.db and so on), so none starts with posted entries.
        state.PauseTiming();
        const QString base = dir.filePath(QStringLiteral("demo%1.db").arg(++corrida));
        dbsetup::createDatabase(base, true);
        db::Connection cnn(dbsetup::connectString(base));
        state.ResumeTiming();
        Preparado p = preparar(cnn, planilla);
        const Posteo posteo = postear(cnn, p);
        if (posteo.asientos != kAsientos)
            state.SkipWithError("not every entry was posted");
        informarSincronizaciones(state, posteo);
    }
    // Read after the loop, so the peak also covers writing the spreadsheet and creating the
    // database.
    state.counters["pico_MB"] = picoMB();
}
BENCHMARK(ImportarPlanilla)->Unit(benchmark::kMillisecond)->Iterations(1);

// A 50 MB comma-separated file read, split and checked (the wait before the posting starts).
void LeerCsvGrande(benchmark::State &state)
{
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    QTemporaryDir dir;
    const QString ruta = escribirCsv(dir.filePath(QStringLiteral("grande.csv")), 50'000'000);
    const QString base = dir.filePath(QStringLiteral("demo.db"));
    // The database is built once, before the loop and outside the measured part. preparar needs it
    // only for the account look-up.
    dbsetup::createDatabase(base, true);
    db::Connection cnn(dbsetup::connectString(base));
    for (auto _ : state) {
        Preparado p = preparar(cnn, ruta);
        // The empty first name lines the names up with the 1-based column numbers the roles use,
        // Fecha being column 1.
        const QStringList titulos{"", "Fecha", "Cuenta", "Concepto", "DebeHaber", "Monto1", "Monto2"};
        if (!bulkimport::ValidarDatos(p.filas, 1, p.parametros, titulos).empty())
            state.SkipWithError("unreadable cells");
        state.counters["filas"] = double(p.filas.size());
    }
    state.counters["pico_MB"] = picoMB();
}
BENCHMARK(LeerCsvGrande)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same 50 MB file posted whole.
void PostearCsvGrande(benchmark::State &state)
{
    InstalarContadorSincronizaciones();
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    QTemporaryDir dir;
    const QString ruta = escribirCsv(dir.filePath(QStringLiteral("grande.csv")), 50'000'000);
    const QString base = dir.filePath(QStringLiteral("demo.db"));
    dbsetup::createDatabase(base, true);
    db::Connection cnn(dbsetup::connectString(base));
    for (auto _ : state) {
        // Reading, splitting and the look-up sit inside the timed loop here, so the reported time
        // covers them as well as the posting. The sync count covers the posting only.
        Preparado p = preparar(cnn, ruta);
        const Posteo posteo = postear(cnn, p);
        state.counters["asientos"] = posteo.asientos;
        informarSincronizaciones(state, posteo);
    }
    state.counters["pico_MB"] = picoMB();
}
BENCHMARK(PostearCsvGrande)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
