// The main window's own launchers without the browser pane: the about window and its text, the
// help style, the backup rights through the users component, the options dialog's missing
// library and the search box's chosen action.
#include "shell/ribbon/dispatcher.h"
#include "shell/ribbon/optionslauncher.h"
#include "shell/ribbon/ribbonbuilder.h"
#include "shell/ribbon/searchboxcontroller.h"
#include "shell/ribbon/tests/fakes.h"
#include "shell/startup/posicionventana.h"
#include "shell/startup/tipoayuda.h"
#include "shell/tests/fakes.h"
#include "shell/window/datossistema.h"
#include "shell/window/frmabout.h"
#include "shell/window/lanzadoresventana.h"

#include "common/entorno.h"
#include "db/connection.h"
#include "db/dbsetup.h"
#include "suite/clsregistrykeys.h"
#include "suite/clsseguridad.h"
#include "ui/commandbarcontrol.h"
#include "ui/commandbars.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymhiperlink.h"
#include "vb/regional.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace shell;
using namespace shelltest;

namespace {

// Environment component whose answers the tests control. Every connection opens and the database
// names are fixed, so the system-information text can be compared word for word. The engine name
// comes from `motor`. The application key is accepted only when `acepta` holds and the key equals
// kAppKey.
class FakeEntorno : public common::Entorno {
public:
    // Cleared by a test to make EstablecerAplicacion refuse, which CargarDatosSistema turns into
    // an empty text.
    bool acepta = true;
    // The engine name the code under test reads. With this value the server and the data files are
    // listed; with another engine both are skipped. The backup test expects a cleared MotorBD in
    // clsMain to be filled from here.
    QString motor = QStringLiteral("SQL Server");

    uint8_t ConexionAbrir(const QString &, db::Connection &) override { return kOpen; }
    void ConexionLiberar(const QString &) override {}
    void ConexionCerrar(db::Connection &) override {}
    bool ConexionDisponible(const QString &) override { return true; }
    QString MotorBD() override { return motor; }
    uint8_t TipoMotorBD() override { return 2; }
    // Both conditions must hold: a different key, or `acepta` set to false, gives false.
    bool EstablecerAplicacion(const QString &appKey) override
    {
        return acepta && appKey == kAppKey;
    }
    void Contexto(const QString &) override {}
    QString VersionComponentes() override { return {}; }
    // These two names appear after "BD: " and "BD Gral:" in the expected texts.
    QString NombreBD() override { return QStringLiteral("Conta"); }
    QString NombreBDGeneral() override { return QStringLiteral("General"); }
    QString CarpetaUsuario() override { return {}; }
    bool CambiarBaseDatos(const QString &) override { return false; }
    void PublicarBaseDatos(const QString &) override {}
    void PaginaWebAbierta(const QString &) override {}
    QString Complemento(const QString &) override { return {}; }
};

// Starts every program it is given and records it.
class Programas : public FakeUtilidades {
public:
    using FakeUtilidades::FakeUtilidades;
    QStringList iniciados;
    // Records the path and the arguments joined by one space, so a program started with no
    // arguments is recorded with a trailing space. Every start reports success.
    bool EjecutarPrograma(const QString &ruta, const QString &argumentos, bool) override
    {
        iniciados << ruta + QLatin1Char(' ') + argumentos;
        return true;
    }
};

// Text lookup handed to the code under test. The listed ids return their caption; any other id
// returns "T" followed by the number, e.g. 821 gives "T821". That is how the expected dialog log
// lines name their messages.
QString texto(int32_t id)
{
    static const QHash<int32_t, QString> textos{{11, QStringLiteral("Acerca de ")},
                                                {601, QStringLiteral("Versión base de datos: ")},
                                                {602, QStringLiteral("Versión componentes:  ")},
                                                {603, QStringLiteral("BD: ")},
                                                {604, QStringLiteral("BD Gral:")},
                                                {605, QStringLiteral("Agradecimientos")},
                                                {606, QStringLiteral("Información del sistema")},
                                                {607, QStringLiteral("&Aceptar")}};
    return textos.value(id, QStringLiteral("T%1").arg(id));
}

// ServidorDeConexion takes the Address item whatever its case or the spaces around the key, and
// keeps only the text before the first comma, e.g. "srv01,1433" gives "srv01". There is no server
// for a Server item, a key that only starts with Address, a key without "=", or an empty string.
TEST(DatosSistema, ServerOfTheAddressItem)
{
    const struct {
        const char *cadena;
        std::optional<QString> servidor;
    } casos[] = {
        {"Address=srv01,1433;Database=conta", QStringLiteral("srv01")},
        {"Driver={FreeTDS};Database=conta; ADDRESS =srv01,1433;UID=x", QStringLiteral("srv01")},
        {"Driver={FreeTDS};Database=conta;Address=srv01", QStringLiteral("srv01")},
        {"Driver={FreeTDS};Server=srv01;Database=conta", std::nullopt},
        {"Addresses=srv01;Address", std::nullopt},
        {"", std::nullopt},
    };
    // The connect string is streamed with each failure so the failing case is named.
    for (const auto &caso : casos)
        EXPECT_EQ(ServidorDeConexion(QString::fromLatin1(caso.cadena)), caso.servidor)
            << caso.cadena;
}

// Runs CargarDatosSistema on a file database in a temporary folder. SetUp sets both versions; each
// test changes the engine, the versions or the connect string.
class DatosSistemaDB : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        archivo = QDir(dir.path()).filePath(QStringLiteral("datos.db"));
        // With the 3 that datos() passes, these show as "3.0031.0000" and "3.0031.0037": the
        // number and a dot are put in front of each version.
        main.VersionBD = QStringLiteral("0031.0000");
        main.VersionComponentes = QStringLiteral("0031.0037");
    }
    // A connection whose connect string carries `extra` before the database; the engine lists
    // its one file as the server's "sysfiles" would.
    void abrir(const QString &extra)
    {
        // Create=yes lets the first open make the file. `extra` goes before Database so that an
        // Address item, if any, can be read from the string.
        conexion = std::make_unique<db::Connection>(
            QStringLiteral("Provider=SQLite;%1Database=%2;Create=yes").arg(extra, archivo));
    }
    QString datos() { return CargarDatosSistema(entorno, conexion.get(), main, 3, texto); }

    QTemporaryDir dir;
    QString archivo;
    FakeEntorno entorno;
    clsMain main;
    std::unique_ptr<db::Connection> conexion;
};

// Expected layout: the database name plus " en " and the server without its port, the general
// name, both versions, a blank line, the files header, then one line per data file. Every line
// ends in CRLF.
TEST_F(DatosSistemaDB, SqlServerShowsTheServerWithoutPortAndTheDataFiles)
{
    abrir(QStringLiteral("Address=srv01,1433;"));
    EXPECT_EQ(datos(), QStringLiteral("BD: Conta en srv01\r\nBD Gral:General\r\n"
                                      "Versión base de datos: 3.0031.0000\r\n"
                                      "Versión componentes:  3.0031.0037\r\n\r\n"
                                      "Ubicación física archivos de datos:\r\n")
                           + QFileInfo(archivo).absoluteFilePath() + QStringLiteral("\r\n"));
}

TEST_F(DatosSistemaDB, WithoutAddressOrServerOnlyTheNamesAndVersions)
{
    entorno.motor = QStringLiteral("SQLite");
    abrir(QString());
    // An empty database version is shown as zeros, so both version lines read "3.0000.0000".
    main.VersionBD.clear();
    main.VersionComponentes = QStringLiteral("0000.0000");
    const QString versiones
        = QStringLiteral("BD Gral:General\r\nVersión base de datos: 3.0000.0000\r\n"
                         "Versión componentes:  3.0000.0000\r\n\r\n");
    // Without the server engine there is no " en " part and no file list.
    EXPECT_EQ(datos(), QStringLiteral("BD: Conta\r\n") + versiones);

    // Another engine never reads the server or the files, whatever the connect string says.
    conexion = std::make_unique<db::Connection>(
        QStringLiteral("Provider=SQLite;Address=srv01,1433;Database=%1").arg(archivo));
    EXPECT_EQ(datos(), QStringLiteral("BD: Conta\r\n") + versiones);

    // A refused application key gives an empty text, not part of one.
    entorno.acepta = false;
    EXPECT_EQ(datos(), QString());
}

TEST_F(DatosSistemaDB, AnErrorEndsTheTextSilently)
{
    abrir(QStringLiteral("Address=srv01;"));
    // Dropping the view the files are listed from makes that query fail. The whole text then comes
    // back empty, not just the file list.
    conexion->execute(QStringLiteral("DROP VIEW sysfiles"));
    EXPECT_EQ(datos(), QString());
}

// Builds the about window with recording callbacks. Pages the links ask for go into `paginas`, and
// calls of the system-information callback are counted in `informacion`.
class AcercaDe : public ::testing::Test {
protected:
    frmAbout::Servicios servicios()
    {
        return {texto, QStringLiteral("BD: Conta\r\nBD Gral:General"),
                QStringLiteral("www.pelmozodavide.example"),
                [this](int32_t pagina) { paginas << pagina; }, [this] { ++informacion; }};
    }
    QList<int32_t> paginas;
    int informacion = 0;
};

TEST_F(AcercaDe, LoadsCaptionSizeColoursAndTexts)
{
    frmAbout about(servicios());
    // The caption is text 11 followed by the product name.
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Acerca de Pelmo Zodavide 2009"));
    // 5250 twips at 15 twips per pixel gives 350 pixels.
    EXPECT_EQ(about.height(), 350) << "5250 twips";
    EXPECT_EQ(about.palette().color(QPalette::Window), QColor(206, 207, 222));
    EXPECT_EQ(about.tbDatos()->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(about.tbDatos()->isReadOnly());
    // The CRLF separators of the supplied text show as single line breaks in the box.
    EXPECT_EQ(about.tbDatos()->toPlainText(), QStringLiteral("BD: Conta\nBD Gral:General"));
    EXPECT_EQ(about.hlInfo()->Caption(), QStringLiteral("Información del sistema"));
    EXPECT_EQ(about.hlThank()->Caption(), QStringLiteral("Agradecimientos"));
    EXPECT_EQ(about.hlWeb()->Caption(), QStringLiteral("www.pelmozodavide.example"));
    EXPECT_EQ(about.bfOK()->Caption(), QStringLiteral("&Aceptar"));
    for (const ui::vymHiperLink *link : {about.hlInfo(), about.hlThank(), about.hlWeb()})
        EXPECT_EQ(link->BackColor(), ui::rgb(206, 207, 222));
    EXPECT_EQ(about.bfOK()->BackColor(), ui::rgb(206, 207, 222));
    // The window gets a ribbon, but no system button on it.
    ASSERT_NE(about.cmdBars().Ribbon(), nullptr);
    EXPECT_EQ(about.cmdBars().Ribbon()->SystemButton(), nullptr);
}

TEST_F(AcercaDe, LinksOpenTheirPagesAndTheButtonCloses)
{
    frmAbout about(servicios());
    about.show();
    for (QWidget *link :
         {static_cast<QWidget *>(about.hlThank()), static_cast<QWidget *>(about.hlWeb()),
          static_cast<QWidget *>(about.hlInfo())})
        QTest::mouseClick(link, Qt::LeftButton);
    // The thank-you and web links ask for pages 160 and 114 in click order. The info link asks for
    // no page; it calls the system-information callback once.
    EXPECT_EQ(paginas, (QList<int32_t>{160, 114}));
    EXPECT_EQ(informacion, 1);
    // OK hides the dialog and accepts it.
    QTest::mouseClick(about.bfOK(), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST_F(AcercaDe, TheTopBandFollowsTheBarsUnlessMinimised)
{
    frmAbout about(servicios());
    about.show();
    const QRect cliente = about.cmdBars().ClientRect();
    // The band sits one pixel below the top of the bars' client area and is as wide as that area's
    // right edge plus one.
    EXPECT_EQ(about.picTop()->geometry().topLeft(), QPoint(cliente.left(), cliente.top() + 1));
    EXPECT_EQ(about.picTop()->width(), cliente.right() + 1);

    const QRect antes = about.picTop()->geometry();
    about.setWindowState(Qt::WindowMinimized);
    // Moving the band by hand shows that the resize while minimised left it alone, rather than
    // placing it where it already was.
    about.picTop()->move(0, 0);
    about.cmdBars().raiseResize();
    EXPECT_EQ(about.picTop()->pos(), QPoint(0, 0));
    about.setWindowState(Qt::WindowNoState);
    // After restoring, the next resize puts the band back exactly where it was.
    about.cmdBars().raiseResize();
    EXPECT_EQ(about.picTop()->geometry(), antes);
}

// The launchers on a database of the system, with the shell's settings in a folder of their own.
class Lanzadores : public ::testing::Test {
protected:
    // Points the settings and data folders into the temporary home, so stored settings such as the
    // help style stay out of the user's own.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toUtf8());
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        const QString file = QDir(home.path()).filePath(QStringLiteral("datos.db"));
        dbsetup::createDatabase(file, false);
        conexion = std::make_unique<db::Connection>(dbsetup::connectString(file));
        // The suite's folder, with the backup program installed.
        main.RootPath = QDir(home.path()).filePath(QStringLiteral("pelmo"));
        // The backup program only has to exist as a file under Aplicaciones; the server-backup
        // test expects it to be started from that path.
        ASSERT_TRUE(QDir(main.RootPath).mkpath(QStringLiteral("Aplicaciones")));
        QFile respaldo(QDir(main.RootPath).filePath(QStringLiteral("Aplicaciones/safekeep")));
        ASSERT_TRUE(respaldo.open(QIODevice::WriteOnly));
        main.MotorBD = QStringLiteral("SQLite");
        // The ribbon is built here, before any launcher exists; the help-style test already finds
        // the classic entry checked at this point.
        ribbon = ribbon::ConfigurarRibbon(bars, texto, 0, dialogs);
    }
    // The log-in is the process's: no test leaves it to the next.
    void TearDown() override { seguridad.CerrarSesion(*conexion, kAppKey); }
    // Creates the launchers on first use, after a test has set clsMain, the company and the
    // preferences. The window callbacks write "SolicitarCierre", "Navegar2Web(page)" and
    // "Ejecutar(id|parameters)" to the same log that the dialogs and the programs use, so one list
    // shows the order of all of them.
    LanzadoresVentana &lanzadores()
    {
        if (!m_lanzadores) {
            const ShellContext context{main,  empresa,    prefs,    utilidades,    dialogs,
                                       texto, &seguridad, &entorno, conexion.get()};
            m_lanzadores = std::make_unique<LanzadoresVentana>(
                context, LanzadoresVentana::Ventana{
                             &form, bars, [this] { log << QStringLiteral("SolicitarCierre"); },
                             [this](int32_t p) { log << QStringLiteral("Navegar2Web(%1)").arg(p); },
                             [this](int32_t id, const QString &p) {
                                 log << QStringLiteral("Ejecutar(%1|%2)").arg(id).arg(p);
                             }});
        }
        return *m_lanzadores;
    }
    // Dereferences the control found, so the id must exist in the bars.
    bool marcado(int32_t id) { return bars.FindControl(id)->Checked(); }
    // Multi-user mode is switched on in both places the code may read it from: the genParametros
    // row and the flag in clsMain.
    void multiusuario()
    {
        conexion->execute(QStringLiteral(
            "UPDATE genParametros SET ParValor = 1 WHERE ParNombre = 'sis_MultiUsuario'"));
        main.MultiUsuario = true;
    }

    // Declared first, so it is destroyed last, after the connection on the file inside it.
    QTemporaryDir home;
    Log log;
    FakeDialogs dialogs{log};
    Programas utilidades{log};
    FakeEntorno entorno;
    clsSeguridad seguridad;
    clsMain main;
    clsEmpresa empresa;
    clsUserPrms prefs;
    std::unique_ptr<db::Connection> conexion;
    QWidget form;
    ui::CommandBars bars{&form};
    ribbon::RibbonConstruido ribbon;
    // Declared last, so it is destroyed first, before the form, the bars and the connection its
    // context refers to.
    std::unique_ptr<LanzadoresVentana> m_lanzadores;
};

TEST_F(Lanzadores, HelpStyleIsStoredKeptAndChecked)
{
    // Creates the shell's settings key before any help style is stored.
    clsRegistryKeys registro;
    QString clave;
    ASSERT_TRUE(registro.CrearClave(clsRegistryKeys::HKEY_CURRENT_USER,
                                    startup::PosicionVentana::ClaveShell(), clave));
    EXPECT_TRUE(marcado(LanzadoresVentana::kAyudaClasica));

    // Choosing 1 stores 1, checks the HTML entry and unchecks the classic one.
    lanzadores().CambiarTipoAyuda(1);
    EXPECT_EQ(main.TipoAyuda, 1);
    EXPECT_EQ(startup::GetHelpType(), 1);
    EXPECT_TRUE(marcado(LanzadoresVentana::kAyudaHtml));
    EXPECT_FALSE(marcado(LanzadoresVentana::kAyudaClasica));

    // Classic help is kept as chosen, while the store records the browser-based value.
    lanzadores().CambiarTipoAyuda(0);
    EXPECT_EQ(main.TipoAyuda, 0);
    EXPECT_EQ(startup::GetHelpType(), 2);
    EXPECT_FALSE(marcado(LanzadoresVentana::kAyudaHtml));
    EXPECT_TRUE(marcado(LanzadoresVentana::kAyudaClasica));
}

TEST_F(Lanzadores, BackupRightsComeFromTheUsersComponentInEveryMode)
{
    // Log lines for the refusal (text 821) and the restore question (text 817), as the dialogs
    // record them.
    const QString refusal = QStringLiteral("MsgInfo(T821|48|Pelmo Zodavide 2009)");
    const QString restoreQuestion = QStringLiteral("MsgInfo(T817|36|Pelmo Zodavide 2009)");

    // Single-user: nobody logs in and the operator may do everything (FakeDialogs answers OK,
    // not Yes, so the confirmation ends it without starting the program).
    lanzadores().RespaldarRestaurar(2);
    EXPECT_EQ(log, QStringList{restoreQuestion});

    // Multi-user: the user's own letters decide; nobody logged in holds none.
    multiusuario();
    // ana gets only the letter "q" on BackupRestore. Before she logs in, mode 1 is refused.
    const int32_t ana = clsSeguridad::CrearUsuario(*conexion, "ana", "a", false);
    clsSeguridad::OtorgarPermisos(*conexion, ana, "BackupRestore", 0, "q");
    log.clear();
    lanzadores().RespaldarRestaurar(1);
    EXPECT_EQ(log, QStringList{refusal});
    ASSERT_EQ(seguridad.IniciarSesion(*conexion, kAppKey, "ana", "a"), 1);
    log.clear();
    // Once logged in, ana is refused mode 2 but gets the question for mode 3 (text 819), so her
    // one letter covers mode 3 only.
    lanzadores().RespaldarRestaurar(2);
    lanzadores().RespaldarRestaurar(3);
    EXPECT_EQ(log, (QStringList{refusal, QStringLiteral("MsgInfo(T819|36|Pelmo Zodavide 2009)")}));

    // The administrator that the demo database is created with holds both letters.
    clsSeguridad::CrearUsuario(*conexion, "admin", "x", true);
    ASSERT_EQ(seguridad.IniciarSesion(*conexion, kAppKey, "admin", "x"), 1);
    log.clear();
    lanzadores().RespaldarRestaurar(2);
    EXPECT_EQ(log, QStringList{restoreQuestion});
    // No request here reached the start of the backup program, since each question was answered OK
    // rather than Yes.
    EXPECT_TRUE(utilidades.iniciados.isEmpty());
}

TEST_F(Lanzadores, ABackupOnAServerStartsTheProgramAndKeepsTheShellOpen)
{
    main.MotorBD.clear(); // read again from the environment component: SQL Server
    main.IDUsuario = 7;
    // On the server engine, mode 1 starts the program at once, with no question, and its arguments
    // carry the user id 7. The empty log shows the shell was not asked to close.
    lanzadores().RespaldarRestaurar(1);
    EXPECT_EQ(main.MotorBD, QStringLiteral("SQL Server"));
    EXPECT_EQ(utilidades.iniciados,
              QStringList{main.RootPath + "/Aplicaciones/safekeep "
                                          "app=Pelmo Zodavide|id=4|prm=vym01|uid=7|exeName="});
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

TEST_F(Lanzadores, TheOptionsDialogGivesItsBranchBackToTheSession)
{
    class SinAlertas : public ribbon::PreferenciasShell {
    public:
        int recargas = 0;
        ribbon::PreferenciasAlertas Preferencias() override { return {}; }
        bool AlertasOff(int32_t) override { return false; }
        void RecargarPreferencias() override { ++recargas; }
        bool ExisteOtraInstancia() override { return false; }
        void CloseAlert() override {}
        void IniciarAlertas() override {}
    } preferencias;
    // Registers the recording options dialog for this test; `valoresCerrar` are the values it
    // reports when it closes.
    auto opciones = ribbon::testing::FakeOpciones::registrar();
    opciones->valoresCerrar = {{QStringLiteral("idsucursal"), vb::Variant(int32_t(5))},
                               {QStringLiteral("empresasalertasoff"), vb::Variant(QString())}};
    empresa.ID = 1;
    empresa.IDSucursal = 2;
    lanzadores().setPreferencias(&preferencias);
    // The dialog is given the company's branch 2 and tab 7. The branch it reports on close (5) is
    // written back to the company, and the preferences are not reloaded.
    EXPECT_EQ(lanzadores().cls_OrganizarABM(QStringLiteral("Otros")), 0);
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
    EXPECT_TRUE(opciones->log.contains(QStringLiteral("Let IDSucursal=2")));
    EXPECT_TRUE(opciones->log.contains(QStringLiteral("Let ActivarTab=7")));
    EXPECT_EQ(empresa.IDSucursal, 5);
    EXPECT_EQ(preferencias.recargas, 0);
}

TEST_F(Lanzadores, TheSearchBoxRunsTheChosenEntryAsItsCommand)
{
    lanzadores().CrearBuscador(ribbon);
    ribbon::ControladorBuscador &buscador = *lanzadores().buscador();
    // Notifications 3 and 5 from the search box come before the search; then the first result is
    // selected.
    bars.raiseNotify(ribbon.buscador, 3);
    ribbon.buscador->setText(QStringLiteral("mayor"));
    bars.raiseNotify(ribbon.buscador, 5);
    buscador.Buscar();
    ASSERT_FALSE(ribbon.resultados->Items().empty());
    ribbon.resultados->setSelectedItem(0);

    // The dispatcher hands the box's request back here, which runs the entry's command.
    class Shell : public ribbon::testing::FakeShell {
    public:
        LanzadoresVentana *lanzadores = nullptr;
        void EjecutarAccionBuscador() override { lanzadores->EjecutarAccionBuscador(); }
    } shell;
    shell.lanzadores = &lanzadores();
    ribbon::Dispatcher dispatcher(shell, dialogs);
    // Command 3001 with the flag true runs the selected entry: its command 1057 reaches the
    // Ejecutar callback with no parameters, and the entry heads the recent list.
    dispatcher.cmdBars_Execute(3001, QString(), true);
    EXPECT_EQ(log, QStringList{"Ejecutar(1057|)"}) << log.join('\n').toStdString();
    EXPECT_EQ(buscador.ultimas().entradas()[0].Nombre, QStringLiteral("Mayor de Cuentas"));

    // Without a selected entry the box runs nothing.
    log.clear();
    dispatcher.cmdBars_Execute(3001, QString(), false);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(Lanzadores, SystemInformationStartsTheDesktopsProgramOrSaysThereIsNone)
{
    const QByteArray path = qgetenv("PATH");
    // PATH is narrowed to the temporary home, where no system-information program exists, so an
    // error is shown.
    qputenv("PATH", home.path().toUtf8());
    lanzadores().InformacionSistema();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(
        log[0].startsWith(QStringLiteral("MsgError(No se encontró un programa de información")));

    QFile programa(QDir(home.path()).filePath(QStringLiteral("hardinfo")));
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    programa.close();
    // An owner-executable file of that name on PATH is enough. It is started with no arguments,
    // hence the trailing space.
    programa.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    lanzadores().InformacionSistema();
    // PATH is restored before the result is checked.
    qputenv("PATH", path);
    EXPECT_EQ(utilidades.iniciados, QStringList{programa.fileName() + QLatin1Char(' ')});
}

} // namespace

int main(int argc, char **argv)
{
    // The application object must exist before any widget the tests create.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
