// Imports a 10,000-line spreadsheet into a fresh demo database: read, split, look-up and post.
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
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLineas = 10'000;

QString escribirPlanilla(const QString &ruta)
{
    const QByteArray nombre = ruta.toUtf8();
    lxw_workbook *libro = workbook_new(nombre.constData());
    lxw_worksheet *hoja = workbook_add_worksheet(libro, nullptr);
    const char *titulos[] = {"Fecha", "Cuenta", "Concepto", "DebeHaber", "Monto1", "Monto2"};
    for (int c = 0; c < 6; ++c)
        worksheet_write_string(hoja, 0, c, titulos[c], nullptr);
    for (int r = 1; r <= kLineas; ++r) {
        const bool debe = r % 2 == 1;
        worksheet_write_number(hoja, r, 0, 20260101 + ((r + 1) / 2) % 28, nullptr);
        worksheet_write_string(hoja, r, 1, debe ? "1.1" : "4.1", nullptr);
        worksheet_write_string(hoja, r, 2, "Venta", nullptr);
        worksheet_write_string(hoja, r, 3, debe ? "D" : "H", nullptr);
        worksheet_write_number(hoja, r, 4, 100 + (r + 1) / 2, nullptr);
        worksheet_write_number(hoja, r, 5, 0, nullptr);
    }
    workbook_close(libro);
    return ruta;
}

void ImportarPlanilla(benchmark::State &state)
{
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    QTemporaryDir dir;
    const QString planilla = escribirPlanilla(dir.filePath(QStringLiteral("asientos.xlsx")));
    int corrida = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString base = dir.filePath(QStringLiteral("demo%1.db").arg(++corrida));
        dbsetup::createDatabase(base, true);
        db::Connection cnn(dbsetup::connectString(base));
        state.ResumeTiming();

        const QStringList lineas = bulkimport::LeerArchivo(planilla).lineas();
        const bulkimport::Propuesta p = bulkimport::ProponerFormato(lineas.back());
        const std::vector<QStringList> campos = bulkimport::SepararColumnas(
            lineas, bulkimport::Delimitador(p.delimitador), p.cualificador);
        const bulkimport::Reconocimiento r = bulkimport::ReconocerFormatoEstandar(
            campos.front(), std::vector<QStringList>(campos.begin() + 1, campos.end()),
            QStringLiteral("01/2026"));
        bulkimport::ParametrosImportacion parametros;
        parametros.roles = r.roles;
        parametros.roles.asignar(bulkimport::Fecha, 1);
        parametros.formato.setFormato(QStringLiteral("YYYYMMDD"));
        parametros.valorDebe = r.valorDebe;
        parametros.empresa = 1;
        parametros.usuario = 1;
        parametros.libro = 1;
        parametros.monedaContable = 1;
        parametros.anioActual = 2026;
        std::vector<bulkimport::FilaImportada> filas;
        filas.reserve(campos.size());
        for (const QStringList &c : campos)
            filas.push_back({QStringList{QString()} + c});
        bulkimport::BuscarCuentas(cnn, 1, filas, 1, parametros.roles.columna(bulkimport::Cuenta));
        bulkimport::TransaccionesConexion transacciones(cnn);
        bulkimport::Contabilizador contabilizador(
            filas, parametros, [&cnn] { return std::make_unique<clsAsientos>(cnn); },
            transacciones);
        bulkimport::ResumenImportacion resumen;
        contabilizador.EjecutarImportacion(1, resumen);
        if (resumen.exito != kLineas / 2)
            state.SkipWithError("not every entry was posted");
    }
}
BENCHMARK(ImportarPlanilla)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
