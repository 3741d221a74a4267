// The month view of 100,000 lines (50,000 two-line entries), read by the view loader through the
// grid model's row writers into the grid engine.
#include "docs/journaldoc/hostasientos.h"
#include "docs/journaldoc/modeloasientos.h"
#include "docs/journaldoc/vistasasientos.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "grid/gridengine.h"
#include "suite/asientos/clsasientos.h"
#include "vb/datetime.h"
#include "vb/regional.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QStringBuilder>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace journaldoc;

constexpr int kAsientos = 50'000;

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

void llenar(db::Connection &c)
{
    c.beginTrans();
    for (int i = 0; i < kAsientos; ++i) {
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

void BM_VistaMensual(benchmark::State &state)
{
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    QTemporaryDir dir;
    const QString archivo = QDir(dir.path()).filePath(QStringLiteral("banco.db"));
    dbsetup::createDatabase(archivo, true);
    db::Connection conexion(dbsetup::connectString(archivo));
    llenar(conexion);
    HostBanco host(conexion);
    SinBusqueda busqueda;
    const QString sql = SentenciaVista(10, vb::Today(), vb::DateSerial(2026, 6, 1), 1,
                                       QStringLiteral("'"), QStringLiteral("yyyymmdd"))
                        + ColaVistas(1);
    for (auto _ : state) {
        grid::GridEngine engine;
        AjustesGrilla ajustes;
        ajustes.monedaContable = 1;
        ajustes.anchoTexto = [](const QString &t) { return static_cast<int>(t.size()) * 60; };
        ModeloAsientos modelo(engine, ajustes);
        VistasAsientos vistas(host, modelo, busqueda);
        vistas.setVista(kVistaPersonalizada);
        vistas.CargarVista({sql, {}});
        state.counters["filas"] = modelo.Rows();
    }
}
BENCHMARK(BM_VistaMensual)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same view's query read alone, every column: the part of the month view the grid cannot
// make faster.
void BM_SoloConsulta(benchmark::State &state)
{
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    QTemporaryDir dir;
    const QString archivo = QDir(dir.path()).filePath(QStringLiteral("banco.db"));
    dbsetup::createDatabase(archivo, true);
    db::Connection conexion(dbsetup::connectString(archivo));
    llenar(conexion);
    const QString sql = SentenciaVista(10, vb::Today(), vb::DateSerial(2026, 6, 1), 1,
                                       QStringLiteral("'"), QStringLiteral("yyyymmdd"))
                        + ColaVistas(1);
    for (auto _ : state) {
        auto rs = conexion.openResultset(sql);
        int n = 0;
        for (; !rs->eof(); rs->moveNext()) {
            for (int c = 0; c < rs->columnCount(); ++c)
                benchmark::DoNotOptimize(rs->value(c));
            ++n;
        }
        state.counters["filas"] = n;
    }
}
BENCHMARK(BM_SoloConsulta)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
