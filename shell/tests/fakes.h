/*
 * Test doubles for the shell's service interfaces. Each fake overrides the virtual calls of one
 * interface: dialogs, utilities, session operations, ribbon launchers, the hosted window or the
 * navigation hub. Instead of acting, most calls append one formatted line to a shared Log. What
 * the fakes return comes from public fields a test sets beforehand, such as programStarts,
 * companyToReturn, hasFrames or generated. A test therefore steers the routine under test through
 * those fields and then compares the whole log with an expected sequence. Session owns the log,
 * one instance of each fake and the session objects, and context() bundles them into the
 * ShellContext the routines need.
 */
#pragma once

#include "shell/launchers/ribbonlaunchers.h"
#include "shell/navigation/navigationhub.h"
#include "shell/navigation/pagescriptrunner.h"
#include "shell/navigation/shellcontext.h"
#include "shell/navigation/shellwindow.h"
#include "shell/session/clsempresa.h"
#include "shell/session/clsmain.h"
#include "shell/session/clsuserprms.h"
#include "shell/session/sessionoperations.h"
#include "shell/window/deferredtimers.h"

#include "common/dialogservice.h"
#include "common/utilidades.h"

#include <QStringList>

#include <chrono>
#include <map>
#include <ostream>
#include <tuple>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace shelltest {

// Every fake writes one line per call into a shared log, so a test reads the calls in order.
using Log = QStringList;

// Renders a bool as "1" or "0" so flags in logged lines compare as fixed text; for example,
// MostrarGrupo(2004, true) logs "MostrarGrupo(2004|1)".
inline QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Logs information and error messages only. MsgInfo answers 1 for every prompt, whatever buttons
// it is given. MsgInPut returns an empty string without logging, and the language setter is
// ignored.
class FakeDialogs : public common::DialogService {
public:
    explicit FakeDialogs(Log &log) : m_log(log) {}
    int MsgInfo(const QString &prompt, int buttons, const QString &title) override
    {
        m_log << QStringLiteral("MsgInfo(%1|%2|%3)").arg(prompt).arg(buttons).arg(title);
        return 1;
    }
    QString MsgInPut(const QString &, const QString &, QString *, int, int) override { return {}; }
    void MsgError(const QString &prompt, const QString &title, const QString &appForm,
                  const QString &details) override
    {
        // The four-argument arg() fills all placeholders in one pass, so a % sequence inside a
        // prompt or detail text is not treated as a further placeholder.
        m_log << QStringLiteral("MsgError(%1|%2|%3|%4)").arg(prompt, title, appForm, details);
    }
    void setMsgIdioma(uint8_t) override {}
    // Always 1, even after setMsgIdioma, because the setter stores nothing.
    uint8_t msgIdioma() const override { return 1; }

private:
    Log &m_log;
};

// Most queries answer neutral values: no database connection, empty configuration and text, a
// fixed base path, and identity results for search text and colours. Only program starts and help
// requests leave a trace.
class FakeUtilidades : public common::Utilidades {
public:
    explicit FakeUtilidades(Log &log) : m_log(log) {}
    // -1 for every table, whichever connection or name is passed.
    int32_t TableCounter(db::Connection &, const QString &) override { return -1; }
    vb::Date FechaServidor(db::Connection &) override { return {}; }
    QString RutaBase() override { return QStringLiteral("/opt/pelmo"); }
    bool ConectarBD(db::Connection &, const QString &, int32_t) override { return false; }
    vb::Variant LeerConfiguracion(const QString &) override { return {}; }
    vb::Variant LeerConfiguracionApp(const QString &, const QString &) override { return {}; }
    QString TextoBusqueda(const QString &typed) override { return typed; }
    QString TextoCampo(const vb::Variant &) override { return {}; }
    int32_t ColorRGB(int32_t color) override { return color; }
    int32_t ColorVariante(int32_t rgb, int32_t) override { return rgb; }
    QString FormatoPorNumero(int32_t) override { return {}; }
    // Records the programs asked for; none starts.
    bool EjecutarPrograma(const QString &path, const QString &, bool) override
    {
        // Requested paths go into pedidos rather than the shared log, so they never shift the
        // order of logged calls. The false return tells the caller that nothing started.
        pedidos << path;
        return false;
    }
    // The variant with an environment neither records the request nor starts anything.
    bool EjecutarProgramaConEntorno(const QString &, const QString &, const QStringList &) override
    {
        return false;
    }
    void MostrarAyuda(const QString &appKey, int32_t kind, int32_t topic) override
    {
        m_log << QStringLiteral("MostrarAyuda(%1|%2|%3)").arg(appKey).arg(kind).arg(topic);
    }
    // Paths passed to EjecutarPrograma, in call order, duplicates kept.
    QStringList pedidos;

private:
    Log &m_log;
};

// Logs every session operation with its arguments. Both program starters return programStarts, and
// the two configuration calls fill their out-parameters with fixed strings so callers have values
// to pass on.
class FakeSession : public shell::SessionOperations {
public:
    explicit FakeSession(Log &log) : m_log(log) {}
    bool EjecutarAplicacion(const QString &ruta, const QString &argumentos) override
    {
        m_log << QStringLiteral("EjecutarAplicacion(%1|%2)").arg(ruta, argumentos);
        return programStarts;
    }
    bool EjecutarAplicacionInstalada(const QString &ruta, const QString &argumentos) override
    {
        m_log << QStringLiteral("EjecutarAplicacionInstalada(%1|%2)").arg(ruta, argumentos);
        return programStarts;
    }
    bool programStarts = true; // false: the program could not be started (and that was said)
    void UserLogIn(const QString &usuario, const QString &clave) override
    {
        // The password is logged exactly as given, so a test comparing the log sees it in full.
        m_log << QStringLiteral("UserLogIn(%1|%2)").arg(usuario, clave);
    }
    void LogOFFUsuario() override { m_log << QStringLiteral("LogOFFUsuario"); }
    void EjecutarAccionMenu(const QString &accion, const QString &parametros) override
    {
        m_log << QStringLiteral("EjecutarAccionMenu(%1|%2)").arg(accion, parametros);
    }
    void CambiarEmpresa(const QString &pagina) override
    {
        m_log << QStringLiteral("CambiarEmpresa(%1)").arg(pagina);
    }
    void MostrarPaginaInicio(bool actualizarMenu) override
    {
        m_log << QStringLiteral("MostrarPaginaInicio(%1)").arg(flag(actualizarMenu));
    }
    QString ParametrosPaginaInicio(int panel) override
    {
        // Nothing is logged; the request is built from the panel number, so panel 2 yields
        // new_home<prm>[prmPanel]:=2</prm>.
        return QStringLiteral("new_home<prm>[prmPanel]:=%1</prm>").arg(panel);
    }
    void GrabarPreferencias() override { m_log << QStringLiteral("GrabarPreferencias"); }
    void ConfigurarMisCotizaciones(bool tableros, QString &disponibles,
                                   QString &seleccionados) override
    {
        m_log << QStringLiteral("ConfigurarMisCotizaciones(%1)").arg(flag(tableros));
        // Fixed lists on every call, so a test can check what the caller does with them.
        disponibles = QStringLiteral("1,2");
        seleccionados = QStringLiteral("2");
    }
    void ConfigurarPanel(const QString &configuracion, int panel, QString &disponibles, QString &c1,
                         QString &c2, QString &c3) override
    {
        m_log << QStringLiteral("ConfigurarPanel(%1|%2)").arg(configuracion).arg(panel);
        // Each out-parameter gets a distinct one-letter value so a test can tell which column
        // ended where.
        disponibles = QStringLiteral("d");
        c1 = QStringLiteral("a");
        c2 = QStringLiteral("b");
        c3 = QStringLiteral("c");
    }
    void LimpiarPaginas() override { m_log << QStringLiteral("LimpiarPaginas"); }
    void CambiarBD() override { m_log << QStringLiteral("CambiarBD"); }
    void PublicarBase() override { m_log << QStringLiteral("PublicarBase"); }
    void EjecutarTareasAgendadas() override { m_log << QStringLiteral("EjecutarTareasAgendadas"); }
    void DescargarCotizacionesInicio() override
    {
        m_log << QStringLiteral("DescargarCotizacionesInicio");
    }
    void DispararEventoAlerta(int32_t id) override
    {
        m_log << QStringLiteral("DispararEventoAlerta(%1)").arg(id);
    }

private:
    Log &m_log;
};

// Records ribbon changes. HabilitarControl writes to the enabled map instead of the log, so enable
// states are checked per control id while visibility, menu and tab changes show up in call order.
class FakeLaunchers : public shell::RibbonLaunchers {
public:
    explicit FakeLaunchers(Log &log) : m_log(log) {}
    QString vymobj_MainCreateObject(const QString &comando) override
    {
        m_log << QStringLiteral("vymobj_MainCreateObject(%1)").arg(comando);
        // Returns companyToReturn, which stays empty until a test sets it.
        return companyToReturn;
    }
    // A later call for the same id overwrites the earlier state. Ids never passed here are absent
    // from the map.
    void HabilitarControl(int32_t id, bool habilitado) override { enabled[id] = habilitado; }
    void MostrarGrupo(int32_t id, bool visible) override
    {
        m_log << QStringLiteral("MostrarGrupo(%1|%2)").arg(id).arg(flag(visible));
    }
    void MostrarControl(int32_t id, bool visible) override
    {
        m_log << QStringLiteral("MostrarControl(%1|%2)").arg(id).arg(flag(visible));
    }
    void ConfigurarMenuImpresion(bool activar) override
    {
        m_log << QStringLiteral("ConfigurarMenuImpresion(%1)").arg(flag(activar));
    }
    void VistaPreviaPropia(bool propia) override
    {
        m_log << QStringLiteral("VistaPreviaPropia(%1)").arg(flag(propia));
    }
    void VaciarGrupoDocumento() override { m_log << QStringLiteral("VaciarGrupoDocumento"); }
    void CrearRibbonDinamico(const QString &menu) override
    {
        m_log << QStringLiteral("CrearRibbonDinamico(%1)").arg(menu);
    }
    void AgregarBotonDocumento(int32_t id, const QString &caption, int estilo) override
    {
        m_log << QStringLiteral("AgregarBotonDocumento(%1|%2|%3)").arg(id).arg(caption).arg(estilo);
    }
    void NoMostrarCtrls(const QString &acciones) override
    {
        m_log << QStringLiteral("NoMostrarCtrls(%1)").arg(acciones);
    }
    void MostrarGrupoDocumento(bool visible) override
    {
        m_log << QStringLiteral("MostrarGrupoDocumento(%1)").arg(flag(visible));
    }
    void MostrarTabQuery(const QString &caption) override
    {
        m_log << QStringLiteral("MostrarTabQuery(%1)").arg(caption);
    }
    void OcultarTabQuery() override { m_log << QStringLiteral("OcultarTabQuery"); }

    QString companyToReturn;
    // Last enable state per control id, as set by HabilitarControl.
    std::map<int32_t, bool> enabled;

private:
    Log &m_log;
};

// Simulates the hosted document window with a fake clock. Properties form a name-to-value store.
// Each ProcesarEventos call advances now by 100 ms and applies any publication scheduled for
// exactly that instant. A test thus decides when the document appears to set a property while a
// routine polls for it.
class FakeWindow : public shell::ShellWindow {
public:
    explicit FakeWindow(Log &log) : m_log(log) {}
    bool DocumentoTieneFrames() override { return hasFrames; }
    void PutProperty(const QString &name, const QString &value) override
    {
        properties[name] = value;
    }
    // operator[] inserts an empty value for an unknown name, so reading a missing property returns
    // an empty string and leaves the key in the map.
    QString GetProperty(const QString &name) override { return properties[name]; }
    void InicializarDocumento(const QString &parametros) override
    {
        m_log << QStringLiteral("InicializarDocumento(%1)").arg(parametros);
    }
    // Each pass of events takes 100 ms and may publish a property the document set by then.
    void ProcesarEventos() override
    {
        // The clock moves before publications are checked, so the first pass is at 100 ms and
        // never at 0. Only a time equal to now fires, so times that are not multiples of 100 ms
        // are never applied. For example, {2000ms, "ptyMenu", ...} appears on the twentieth pass.
        now += std::chrono::milliseconds(100);
        // Publications are applied in vector order. If two share an instant and a name, the later
        // one in the vector wins.
        for (const auto &[at, name, value] : publications) {
            if (at == now)
                properties[name] = value;
        }
    }
    // A fixed 1920 by 1080 screen, whatever the test.
    QSize PantallaPixeles() override { return {1920, 1080}; }
    void PausaBreve() override { m_log << QStringLiteral("PausaBreve"); }
    void RestaurarPunteroYRepintar() override {}
    // Returns zipFile, which is empty unless a test sets it.
    QString SeleccionarArchivoZip() override { return zipFile; }
    bool AbrirNavegadorExterno(const QString &url) override
    {
        m_log << QStringLiteral("AbrirNavegadorExterno(%1)").arg(url);
        // Logs the address and answers browserOpens, which is true unless a test clears it.
        return browserOpens;
    }

    bool hasFrames = true;
    bool browserOpens = true;
    QString zipFile;
    std::map<QString, QString> properties;
    // Starts at zero and only ProcesarEventos moves it. Tests read it as the total time a routine
    // spent polling.
    std::chrono::milliseconds now{0};
    // Entries are (time, property name, value) and are never removed, so each one is applied at
    // most once only because the clock never returns to an earlier time.
    std::vector<std::tuple<std::chrono::milliseconds, QString, QString>> publications;

private:
    Log &m_log;
};

// The navigation routines as one recording fake, for the tests of a single routine.
class FakeHub : public shell::NavigationHub {
public:
    explicit FakeHub(Log &log) : m_log(log) {}
    // Logs the request, target frame, both flags as 1 or 0, and the file name, then returns
    // generated. The navigate flag is read for the log but never changed.
    QString GenerarCodeScript(const QString &request, const QString &targetFrame, bool &navigate,
                              bool writeFile, const QString &fileName) override
    {
        m_log << QStringLiteral("GenerarCodeScript(%1|%2|nav=%3|file=%4|%5)")
                     .arg(request, targetFrame, flag(navigate), flag(writeFile), fileName);
        return generated;
    }
    void MainNavigate(const QString &address, const QString &frame, bool addToHistory) override
    {
        m_log << QStringLiteral("MainNavigate(%1|%2|%3)").arg(address, frame, flag(addToHistory));
    }
    void AbrirDocumentoVBD(const QString &routeName, int16_t reportId, const QString &text) override
    {
        m_log
            << QStringLiteral("AbrirDocumentoVBD(%1|%2|%3)").arg(routeName).arg(reportId).arg(text);
    }
    void NavegarURL(const QString &url, const QString &frame) override
    {
        m_log << QStringLiteral("NavegarURL(%1|%2)").arg(url, frame);
    }
    // Logs the URL as received. It leaves both the URL and the cancel flag unchanged.
    void Navegar(QString &url, const QString &targetFrame, bool &) override
    {
        m_log << QStringLiteral("Navegar(%1|%2)").arg(url, targetFrame);
    }
    void AgregarHistorial(const QString &address, const QString &frame) override
    {
        m_log << QStringLiteral("AgregarHistorial(%1|%2)").arg(address, frame);
    }
    void DiferirHistorial(const QString &request) override
    {
        m_log << QStringLiteral("DiferirHistorial(%1)").arg(request);
    }

    // The page path GenerarCodeScript returns; it is empty by default, which the code under test
    // may treat as a failed generation.
    QString generated;

private:
    Log &m_log;
};

// The session objects and fakes every routine's context refers to.
struct Session {
    // Declared first, so it is constructed before and destroyed after every fake that keeps a
    // reference to it.
    Log log;
    shell::clsMain main;
    shell::clsEmpresa empresa;
    shell::clsUserPrms userPrms;
    FakeUtilidades utilidades{log};
    FakeDialogs dialogs{log};
    FakeSession session{log};
    FakeLaunchers launchers{log};
    FakeWindow window{log};
    FakeHub hub{log};
    // Owned here so tests can inspect the state of each deferred timer after a routine ran.
    shell::DeferredTimers timers;

    // Fixed session values that the tests' expected strings depend on. Company 12, user 3 and
    // branch 2 reappear in substituted addresses. Key 4711 matches the csctmp_4711 names of
    // generated pages.
    Session()
    {
        main.RootPath = QStringLiteral("/opt/pelmo");
        main.TempDir = QStringLiteral("/tmp/pelmo/Interface");
        main.ClaveSesion = QStringLiteral("4711");
        main.IDUsuario = 3;
        main.NombreUsuario = QStringLiteral("Ana");
        empresa.ID = 12;
        empresa.Nombre = QStringLiteral("Demo SA");
        empresa.IDSucursal = 2;
    }

    // Builds a fresh ShellContext from the members on each call. The last argument maps a text id
    // to "texto <id>", so id 580 yields "texto 580" in logged captions.
    shell::ShellContext context()
    {
        return {main,       empresa, userPrms,
                utilidades, dialogs, [](int32_t id) { return QStringLiteral("texto %1").arg(id); }};
    }
};

} // namespace shelltest
