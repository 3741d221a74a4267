/*
 * Tests ShellCommands::MainNavigate and Auxiliares against the shared session fakes, each test
 * building its own Commands fixture so that logs and histories stay separate. The fixture wires a
 * FakeSeguridad and a FakeEntorno into the shell context. It also adds a history whose display
 * callback records what it shows, and builds the commands under test from these parts. Most checks
 * compare the ordered log of fake calls from one navigation with an expected list. They cover
 * command words, plain addresses and their history entries, password changes, form decoding,
 * hidden credentials and the upgrade and web helpers.
 */
#include "fakes.h"

#include "shell/navigation/auxiliares.h"
#include "shell/navigation/historynav.h"
#include "shell/navigation/shellcommands.h"

#include "common/entorno.h"
#include "common/testing/seguridadprueba.h"

#include <gtest/gtest.h>

using namespace shell;
using namespace shelltest;

namespace {

// Security fake whose password-change answer and error text are set per case; it records what it
// was given as appKey|userId|old|new so a test can see exactly what reached it.
class FakeSeguridad : public common::SeguridadPrueba {
public:
    uint8_t result = kClaveCambiada;
    QString received;
    uint8_t CambiarClave(db::Connection &, const QString &appKey, int32_t userId,
                         const QString &oldPassword, const QString &newPassword) override
    {
        received
            = QStringLiteral("%1|%2|%3|%4").arg(appKey).arg(userId).arg(oldPassword, newPassword);
        return result;
    }
    QString ErrorCambioClave() const override { return error; }
    QString error;
    uint8_t IniciarSesionConToken(db::Connection &, const QString &, const QString &) override
    {
        // Token log-in is not exercised by these tests, so it answers 0 and records nothing.
        return 0;
    }
};

// Records the one call the maker's web page makes; every other member is unused here.
class FakeEntorno : public common::Entorno {
public:
    Log opened;
    uint8_t ConexionAbrir(const QString &, db::Connection &) override { return 0; }
    void ConexionLiberar(const QString &) override {}
    void ConexionCerrar(db::Connection &) override {}
    bool ConexionDisponible(const QString &) override { return false; }
    QString MotorBD() override { return {}; }
    uint8_t TipoMotorBD() override { return 0; }
    bool EstablecerAplicacion(const QString &) override { return false; }
    void Contexto(const QString &) override {}
    QString VersionComponentes() override { return {}; }
    QString NombreBD() override { return {}; }
    QString NombreBDGeneral() override { return {}; }
    QString CarpetaUsuario() override { return {}; }
    bool CambiarBaseDatos(const QString &) override { return false; }
    void PublicarBaseDatos(const QString &) override {}
    void PaginaWebAbierta(const QString &appKey) override { opened << appKey; }
    QString Complemento(const QString &) override { return {}; }
};

struct Commands : Session {
    FakeSeguridad seguridad;
    FakeEntorno entorno;
    // Any non-null pointer serves here; it only has to be present in the context.
    db::Connection *connection
        = reinterpret_cast<db::Connection *>(this); // never dereferenced by the fakes
    Log shown;
    // Each page the history shows is recorded as address|frame in shown, so a test can count
    // history moves; the button-state callback is ignored.
    clsHistoryNav history{
        [this](const QString &a, const QString &f) { shown << a + QLatin1Char('|') + f; },
        [](bool, bool) {}};
    // Declared after seguridad, entorno and connection because members are initialised in
    // declaration order; auxiliares and commands take ctx, so they must come after it too.
    ShellContext ctx = [this] {
        ShellContext c = context();
        c.seguridad = &seguridad;
        c.entorno = &entorno;
        c.conexion = connection;
        return c;
    }();
    Auxiliares auxiliares{ctx, hub, session, timers, window};
    ShellCommands commands{ctx, hub, session, timers, history, auxiliares, launchers};

    // Clears the log first so the result holds only the calls from this one navigation, always
    // into frame centro.
    Log run(const QString &address, bool addToHistory = true)
    {
        log.clear();
        commands.MainNavigate(address, QStringLiteral("centro"), addToHistory);
        return log;
    }
};

TEST(MainNavigate, CommandWords)
{
    struct Case {
        const char *address;
        Log calls;
    } cases[] = {
        {"NAVVYMCOD?-1", {"DiferirHistorial(-1)"}},
        {"main_CambiarEmpresa?12", {"EjecutarAccionMenu(CambiarEmpresa|12)"}},
        {"do_Login", {"LogOFFUsuario"}},
        {"do_Login?t_login-Name=Jos%E9%20Mar%eda&t_login-PWD=a%20b", {"UserLogIn(José María|a b)"}},
        {"navhelp?context|Informes\\Ratios.htm", {"MostrarAyuda(vym01|15|620)"}},
        {"navhelp?main|77", {"MostrarAyuda(vym01|15|77)"}},
        {"navhelp?toc|", {"MostrarAyuda(vym01|1|0)"}},
        {"navhelp?other|", {}},
        {"cot_SaveConfiguracion?1_3",
         {"GrabarPreferencias",
          "GenerarCodeScript(new_home<prm>[prmPanel]:=0</prm>|centro|nav=1|file=1|)"}},
        {"PanelLoad2?columna1=1",
         {"GenerarCodeScript(new_home<prm>[prmPanel]:=2</prm>|centro|nav=1|file=1|)",
          "GrabarPreferencias"}},
        {"panelload2",
         {"GenerarCodeScript(new_home<prm>[prmPanel]:=2</prm>|centro|nav=1|file=1|)"}},
        {"panelcnfg2",
         {"ConfigurarPanel(old|2)",
          "GenerarCodeScript(tmp_ErrConfiguracion<prm>[prmSrcGo]:=vymNav:panelcnfg2||nav=0|"
          "file=1|cnf_reload.htm)",
          "GenerarCodeScript(frame_confPanel<prm>[prmPanel]:=2;;[prmDisponible]:=d;;[prmVt1]:=a;;"
          "[prmVt2]:=b;;[prmVt3]:=c</prm>|centro|nav=1|file=1|)"}},
        {"webacceso?110|x y",
         {"AbrirNavegadorExterno(https://www.pelmozodavide.example/"
          "app_cliente.asp?ref=110&lan=0&cou=0&prmref=x%20y)"}},
        {"frame_ConfigMisCotizaciones",
         {"ConfigurarMisCotizaciones(1)",
          "GenerarCodeScript(tmp_ErrConfiguracion<prm>[prmSrcGo]:=vymNav:frame_"
          "ConfigMisCotizaciones||nav=0|file=1|cnf_reload.htm)",
          "GenerarCodeScript(frame_ConfCotizacion<prm>[prmTipo]:=cot;;[prmDisponible]:=1,2;;["
          "prmSelect]:=2</prm>|centro|nav=1|file=1|)"}},
    };
    // Each case gets a fresh fixture with panel 2's stored configuration set to "old", which is
    // what the ConfigurarPanel(old|2) expectation for panelcnfg2 relies on.
    for (const Case &c : cases) {
        Commands t;
        t.userPrms.setConfigPanel(2, QStringLiteral("old"));
        EXPECT_EQ(t.run(QString::fromUtf8(c.address)), c.calls) << c.address;
    }
    Commands t;
    // PanelLoad2 with parameters stores its query text as panel 2's configuration, checked on the
    // next line.
    t.run(QStringLiteral("PanelLoad2?columna1=1"));
    EXPECT_EQ(t.userPrms.ConfigPanel(2), QStringLiteral("columna1=1"));
    // Logging off does not act at once: it arms the wait timer with tag 2 and interval 50.
    t.run(QStringLiteral("DO_LOGOFF"));
    EXPECT_EQ(t.timers.state(Timer::Wait).tag, QStringLiteral("2"));
    EXPECT_EQ(t.timers.state(Timer::Wait).interval, 50);
}

TEST(MainNavigate, CompanyCommandsNeedACompany)
{
    Commands t;
    // With company ID 0 the company commands log no calls at all.
    t.empresa.ID = 0;
    EXPECT_TRUE(t.run(QStringLiteral("frame_ConfigGraCotizaciones")).isEmpty());
    EXPECT_TRUE(t.run(QStringLiteral("panelcnfg1")).isEmpty());
}

TEST(MainNavigate, PlainAddressesAreRecordedAndNavigated)
{
    Commands t;
    // The query part is cut from the navigated address but kept whole in the history entry.
    EXPECT_EQ(t.run(QStringLiteral("/tmp/i/csctmp_1_a.htm?x=1")),
              Log{"NavegarURL(/tmp/i/csctmp_1_a.htm|centro)"});
    EXPECT_EQ(t.history.entries(), QStringList{"/tmp/i/csctmp_1_a.htm?x=1"});
    // With addToHistory false the address is still navigated, but the history keeps its single
    // entry.
    EXPECT_EQ(t.run(QStringLiteral("/tmp/i/csctmp_1_a.htm?x=1"), false),
              Log{"NavegarURL(/tmp/i/csctmp_1_a.htm|centro)"});
    // A .vbd document address keeps its whole parameter string when navigated.
    EXPECT_EQ(t.run(QStringLiteral("/opt/System/vymQuery2008.vbd?psidqy=1|a=b"), false),
              Log{"NavegarURL(/opt/System/vymQuery2008.vbd?psidqy=1|a=b|centro)"});
    EXPECT_EQ(t.run(QStringLiteral("About:Blank")), Log{"NavegarURL(About:Blank|centro)"});
    EXPECT_EQ(t.run(QStringLiteral("navhelp?toc")), Log{"NavegarURL(navhelp|centro)"})
        << "help without a bar is an address";
    // Both are navigated but not recorded: the history check below still holds only the two
    // earlier entries, so an address with a vymcod target or with log-in fields stays out of
    // history.
    t.run(QStringLiteral("x.htm?go=vymcod:abc"));
    t.run(QStringLiteral("x.htm?t_login-Name=a&t_login-PWD=secret"));
    EXPECT_EQ(t.history.entries(), (QStringList{"/tmp/i/csctmp_1_a.htm?x=1", "navhelp?toc"}));
    EXPECT_EQ(t.history.frames(), (QStringList{"centro", "centro"}));
}

TEST(MainNavigate, PasswordChange)
{
    struct Case {
        uint8_t result;
        QString error;
        Log calls;
    } cases[] = {
        {common::Seguridad::kClaveCambiada, {}, {}},
        {common::Seguridad::kUsuarioDesconocido, {}, {"MsgInfo(texto 803|48|Pelmo Zodavide 2009)"}},
        {common::Seguridad::kClaveIncorrecta, {}, {"MsgInfo(texto 804|48|Pelmo Zodavide 2009)"}},
        {common::Seguridad::kErrorClave, QStringLiteral("disco lleno"),
         {"MsgError(Error GrabarDatosUsuario: disco lleno|Pelmo Zodavide 2009|Pelmo Zodavide "
          "2009|disco lleno)"}},
        // A component that cannot say why still gets a message that says what failed.
        {common::Seguridad::kErrorClave, {},
         {"MsgError(Error GrabarDatosUsuario: El componente de usuarios no pudo grabar la clave "
          "nueva.|Pelmo Zodavide 2009|Pelmo Zodavide 2009|El componente de usuarios no pudo "
          "grabar la clave nueva.)"}},
        {7, {},
         {"MsgInfo(El componente de usuarios no aceptó el cambio de clave (respuesta 7).|48|"
          "Pelmo Zodavide 2009)"}},
    };
    // Two history entries let a successful change step back once, which appears as one entry in
    // shown; for any other result shown stays empty.
    for (const Case &c : cases) {
        Commands t;
        t.history.AddItem(QStringLiteral("A"), {});
        t.history.AddItem(QStringLiteral("B"), {});
        t.seguridad.result = c.result;
        t.seguridad.error = c.error;
        EXPECT_EQ(t.run(QStringLiteral("do_LogEditPWD?t_PWD-old=viejo&t_pwd-new=nuevo")), c.calls);
        // The component receives the arguments whatever it answers; vym01 and 3 are the fixture
        // session's application key and user.
        EXPECT_EQ(t.seguridad.received, QStringLiteral("vym01|3|viejo|nuevo"));
        EXPECT_EQ(t.shown.size(), c.result == 0 ? 1 : 0)
            << "a changed password moves one step back";
    }
}

TEST(MainNavigate, EmptyNewPasswordIsRefusedBeforeTheUsersComponent)
{
    // Both forms are refused with the same message: a new password that alone is empty, and both
    // fields empty.
    for (const QString &address : {QStringLiteral("do_LogEditPWD?t_pwd-old=viejo&t_pwd-new="),
                                   QStringLiteral("do_LogEditPWD?t_pwd-old=&t_pwd-new=")}) {
        Commands t;
        t.history.AddItem(QStringLiteral("A"), {});
        t.history.AddItem(QStringLiteral("B"), {});
        EXPECT_EQ(t.run(address),
                  Log{"MsgInfo(Escriba la clave nueva: no puede quedar vacía.|48|Pelmo Zodavide "
                      "2009)"});
        EXPECT_TRUE(t.seguridad.received.isEmpty()) << "nothing reaches the users component";
        EXPECT_TRUE(t.shown.empty()) << "the page stays";
    }
}

// The log-in and the password change read their form the same way: reserved and accented
// characters typed in either arrive as typed.
TEST(MainNavigate, FormValuesDecodedAlikeInLogInAndPasswordChange)
{
    Commands t;
    // %26, %3D, %2B and %25 decode to &, =, + and %, a literal + becomes a space, and UTF-8
    // escapes become accented letters.
    EXPECT_EQ(t.run(QStringLiteral("do_Login?t_login-Name=Jos%C3%A9&t_login-PWD=a%26b%3D%2B+%C3%B1%25")),
              (Log{"UserLogIn(José|a&b=+ ñ%)"}));
    t.seguridad.result = common::Seguridad::kClaveCambiada;
    t.run(QStringLiteral("do_LogEditPWD?t_pwd-old=a%26b%3D%2B+%C3%B1%25&t_pwd-new=%C3%91%26x"));
    EXPECT_EQ(t.seguridad.received, QStringLiteral("vym01|3|a&b=+ ñ%|Ñ&x"));
}

TEST(MainNavigate, ErrorsNeverShowCredentials)
{
    Commands t;
    // Fields separated by ';' instead of '&' make the command fail, driving the error path whose
    // text must not echo the password.
    const Log calls = t.run(QStringLiteral("do_Login?t_login-Name=ana;t_login-PWD=s3cret"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls[0].startsWith(QStringLiteral("MsgError(Error MainNavigate: 9 - ")));
    EXPECT_FALSE(calls[0].contains(QStringLiteral("s3cret")));
}

TEST(Auxiliares, WildcardDocumentCloseAndUpgrade)
{
    Commands t;
    // true adds pshacerasi=si to the Frame_Comodin page request, which goes to no named frame.
    t.auxiliares.AbrirVBDComodin(QStringLiteral("vymingasiento"), true);
    EXPECT_EQ(t.log.last(),
              QStringLiteral("GenerarCodeScript(Frame_Comodin<prm>[nombrevbd]:=vymingasiento;;["
                             "pshacerasi]:=si</prm>||nav=1|file=1|)"));

    t.log.clear();
    // With no zipFile set on the window fake, the file choice returns nothing.
    t.auxiliares.ActualizarVersion();
    EXPECT_TRUE(t.log.isEmpty()) << "a cancelled file choice starts nothing";
    EXPECT_FALSE(t.timers.state(Timer::Wait).enabled);

    // A path containing a space is passed as it stands in the patcher's id argument.
    t.window.zipFile = QStringLiteral("/home/ana/mis descargas/act.zip");
    t.auxiliares.ActualizarVersion();
    ASSERT_EQ(t.log.size(), 1);
    EXPECT_TRUE(t.log[0].startsWith(
        QStringLiteral("EjecutarAplicacion(/opt/pelmo/Aplicaciones/patcher|app=Pelmo "
                       "Zodavide|id=/home/ana/mis descargas/act.zip|exeName=")));
    // Once the patcher starts, the wait timer is armed with tag 4 and interval 100.
    EXPECT_EQ(t.timers.state(Timer::Wait).tag, QStringLiteral("4"));
    EXPECT_EQ(t.timers.state(Timer::Wait).interval, 100);
}

// An upgrade program that does not start leaves the shell open: the starter has said why.
TEST(Auxiliares, UpgradeThatDoesNotStartKeepsTheShellOpen)
{
    Commands t;
    t.window.zipFile = QStringLiteral("/home/ana/act.zip");
    // With programStarts false the launch fails, so only the attempt is logged and no timer is
    // armed.
    t.session.programStarts = false;
    t.auxiliares.ActualizarVersion();
    ASSERT_EQ(t.log.size(), 1);
    EXPECT_TRUE(t.log[0].startsWith(QStringLiteral("EjecutarAplicacion(/opt/pelmo/Aplicaciones/patcher|")));
    EXPECT_FALSE(t.timers.state(Timer::Wait).enabled);
}

// The environment component hears of the maker's page only when a browser opened it.
TEST(Auxiliares, MakersPageReportedOnlyWhenABrowserOpenedIt)
{
    Commands t;
    // The extra value is percent-encoded into prmref: a&b becomes a%26b.
    t.auxiliares.Navegar2Web(112, QStringLiteral("a&b"));
    EXPECT_EQ(t.log, Log{"AbrirNavegadorExterno(https://www.pelmozodavide.example/"
                         "app_cliente.asp?ref=112&lan=0&cou=0&prmref=a%26b)"});
    EXPECT_EQ(t.entorno.opened, Log{"vym01"});

    // With browserOpens false, the entorno log keeps only its earlier entry.
    t.window.browserOpens = false;
    t.auxiliares.Navegar2Web(112, QString());
    EXPECT_EQ(t.entorno.opened, Log{"vym01"});
}

} // namespace
