#pragma once

#include "grillafalsa.h"

#include "docs/journaldoc/hostasientos.h"
#include "docs/journaldoc/vistasasientos.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "suite/asientos/clsasientos.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/regional.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace journaldoc::testing {

// Boxes answered from a queue (Yes when it runs dry) and remembered.
class DialogosFalsos : public common::DialogService {
public:
    struct Caja {
        QString prompt;
        int buttons = 0;
        QString title;
    };
    int MsgInfo(const QString &prompt, int buttons, const QString &title) override
    {
        infos.push_back({prompt, buttons, title});
        if (alMostrar)
            alMostrar();
        if (respuestas.empty())
            return 6;
        const int r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    // Answers from `entradas` ("" when it runs dry) and remembers each default offered.
    QString MsgInPut(const QString &, const QString &, QString *defecto, int, int) override
    {
        defectos.push_back(defecto ? *defecto : QString());
        if (entradas.empty())
            return {};
        const QString r = entradas.front();
        entradas.pop_front();
        return r;
    }
    void MsgError(const QString &prompt, const QString &title, const QString &,
                  const QString &) override
    {
        errores.push_back({prompt, 0, title});
    }
    void setMsgIdioma(uint8_t) override {}
    uint8_t msgIdioma() const override { return 1; }

    std::deque<int> respuestas;
    std::deque<QString> entradas;
    std::vector<QString> defectos;
    std::vector<Caja> infos;
    std::vector<Caja> errores;
    // Runs while a box is open, as another workstation would meanwhile.
    std::function<void()> alMostrar;
};

class FrecuentesFalsos : public MovimientosFrecuentes {
public:
    int32_t Grabar(const MovimientoFrecuente &m, int16_t usuario) override
    {
        if (escritura)
            escritura();
        grabados.push_back(m);
        usuarioGrabo = usuario;
        return idNuevo;
    }
    QString Recientes(int16_t, int32_t) override { return recientes; }

    std::vector<MovimientoFrecuente> grabados;
    int16_t usuarioGrabo = 0;
    int32_t idNuevo = 7;
    QString recientes;
    // The store's own write in the database, when set; nothing is kept when it throws.
    std::function<void()> escritura;
};

// The rest of the document over a fresh demo database and the real journal-entry library,
// with the document's language texts read from the text library's data.
// Another workstation in the middle of a write on the same database: it holds the write lock
// until this one shows its busy-database box (Retry and Cancel), and checks that nothing of
// this one's is left open while the user is asked.
class PuestoOcupado {
public:
    PuestoOcupado(db::Connection &propia, DialogosFalsos &dialogos) : m_otra(propia.connectString())
    {
        m_otra.beginTrans();
        m_otra.execute(QStringLiteral("UPDATE genParametros SET ParValor = ParValor "
                                      "WHERE ParNombre = 'sis_MultiUsuario'"));
        dialogos.alMostrar = [this, &propia, &dialogos] {
            if (dialogos.infos.back().buttons != kReintentarCancelar)
                return;
            ++preguntas;
            EXPECT_EQ(propia.transactionDepth(), 0) << "the user is asked inside a transaction";
            if (m_otra.transactionDepth() > 0)
                m_otra.commitTrans();
        };
    }

    static constexpr int kReintentarCancelar = 53;
    int preguntas = 0;

private:
    db::Connection m_otra;
};

class HostPrueba : public HostAsientos {
public:
    explicit HostPrueba(std::shared_ptr<db::Connection> conexion) : m_conexion(std::move(conexion))
    {
        QFile archivo(QStringLiteral(ACC_SOURCE_DIR "/libs/lang/kxr/IngresoAsiento.json"));
        EXPECT_TRUE(archivo.open(QIODevice::ReadOnly));
        m_textos = QJsonDocument::fromJson(archivo.readAll()).object();
        cfg.empresa = 1;
        cfg.usuario = 1;
        cfg.appKey = QStringLiteral("VYM01");
        cfg.monedaContable = 1;
        cfg.claseEmpresa = 1;
        cfg.libros = {3, 2, 6, 5, 4};
        cfg.delimitadorFechaSQL = QStringLiteral("'");
        cfg.formatoFechaSQL = QStringLiteral("yyyymmdd");
        cfg.fechaApertura = vb::DateSerial(2026, 1, 1);
    }

    const ConfiguracionAsientos &Configuracion() const override { return cfg; }
    db::Connection &Conexion() override { return *m_conexion; }
    common::DialogService &Dialogos() override { return dialogos; }
    QString Texto(int n) const override
    {
        return TextoMensaje(m_textos.value(QString::number(n + 1000)).toString());
    }
    std::unique_ptr<common::Asientos> NuevoAsientos() override
    {
        return fabrica ? fabrica(*m_conexion) : std::make_unique<clsAsientos>(*m_conexion);
    }
    MovimientosFrecuentes &Frecuentes() override { return frecuentes; }
    QString TextoCuenta(const QString &codigo, const QString &nombre, const QString &,
                        const QString &) override
    {
        return codigo + QStringLiteral(" - ") + nombre;
    }
    QString FormatoImporte(int16_t) override { return QStringLiteral("#,##0.00"); }
    QString Permisos(const QString &objeto, int32_t) override
    {
        objetoPedido = objeto;
        return permisos;
    }
    void setPunteroEspera(bool espera) override { esperando = espera; }
    void ProcesarMensajes() override {}
    void ArmarAccionDiferida(const QString &accion) override { accionDiferida = accion; }
    void MostrarAvisoApertura(bool visible) override { avisoVisible = visible; }
    void Navegar(const QString &url, const QString &) override { navegado = url; }

    ConfiguracionAsientos cfg;
    // Another entry set in place of the library's, when set.
    std::function<std::unique_ptr<common::Asientos>(db::Connection &)> fabrica;
    DialogosFalsos dialogos;
    FrecuentesFalsos frecuentes;
    QString permisos = QStringLiteral("QAME");
    QString objetoPedido;
    bool esperando = false;
    QString accionDiferida;
    bool avisoVisible = false;
    QString navegado;

private:
    std::shared_ptr<db::Connection> m_conexion;
    QJsonObject m_textos;
};

// The find dialog with criteria set by the test.
class BusquedaFalsa : public DialogoBusqueda {
public:
    bool Mostrar(const QString &claveApp) override
    {
        ++mostrada;
        clave = claveApp;
        return acepta;
    }
    const CriteriosBusqueda &Criterios() const override { return criterios; }

    CriteriosBusqueda criterios;
    bool acepta = true;
    int mostrada = 0;
    QString clave;
};

// The custom view of the entries `ids` (joined by ","), by date.
inline Sentencia VistaDeAsientos(const QString &ids)
{
    return {QStringLiteral("Select * ") + ClausulaFromAsientos()
                + QStringLiteral(" Where AsiID IN (%1) Order By AsiFechaAsiento, AsiID").arg(ids),
            {}};
}

// A fresh demo database in a home of its own, the fake grid and the host.
class DocumentoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        const QString archivo = QDir(home.path()).filePath(QStringLiteral("demo.db"));
        dbsetup::createDatabase(archivo, true);
        conexion = std::make_shared<db::Connection>(dbsetup::connectString(archivo));
        host = std::make_unique<HostPrueba>(conexion);
        vistas = std::make_unique<VistasAsientos>(*host, grilla, busqueda);
    }

    vb::Variant valor(const QString &sql)
    {
        auto rs = conexion->openResultset(sql);
        return rs->eof() ? vb::Variant() : rs->value(0);
    }

    // Loads the entries `ids` (joined by ",") as the custom view.
    void cargar(const QString &ids)
    {
        vistas->setVista(kVistaPersonalizada);
        vistas->CargarVista(VistaDeAsientos(ids));
    }

    QTemporaryDir home;
    std::shared_ptr<db::Connection> conexion;
    std::unique_ptr<HostPrueba> host;
    GrillaFalsa grilla;
    BusquedaFalsa busqueda;
    std::unique_ptr<VistasAsientos> vistas;
};

} // namespace journaldoc::testing
