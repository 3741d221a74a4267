// The session over a real database, users component and preference store, with the window and
// the page generator recorded.
#include "dbfixture.h"
#include "dialogosfalsos.h"

#include "shell/navigation/navigationhub.h"
#include "shell/session/clsempresa.h"
#include "shell/session/clsmain.h"
#include "shell/session/clsuserprms.h"
#include "shell/session/sesion.h"

#include "common/seguridad.h"
#include "common/utilidades.h"
#include "db/resultset.h"
#include "suite/clsentorno.h"
#include "suite/clspreferencias.h"
#include "suite/clsutilidades.h"
#include "suite/clsventanassistema.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QRegularExpression>
#include <QStringList>

using namespace shell;
using namespace sessiontest;

namespace {

// Generated pages are the files "f1", "f2"…; a shown page gives no file. A request that begins
// with `falla` raises an error instead.
class Paginas : public NavigationHub {
public:
    // Throws vb::Error 5 with a fixed text, before recording anything, when `falla` is set and the
    // request starts with it. Otherwise the request is recorded: a navigated page returns empty,
    // and any other page returns "f" plus the list's new size. So after a clear the first
    // generated page is "f1", and the next request can frame it.
    QString GenerarCodeScript(const QString &request, const QString &, bool &navigate, bool,
                              const QString &) override
    {
        if (!falla.isEmpty() && request.startsWith(falla))
            throw vb::Error(5, QStringLiteral("La página falló."));
        pedidos << request;
        return navigate ? QString() : QStringLiteral("f") + QString::number(pedidos.size());
    }
    void MainNavigate(const QString &, const QString &, bool) override {}
    void AbrirDocumentoVBD(const QString &, int16_t, const QString &) override {}
    // URLs go into the same list and so shift the file numbering: after "about:blank", "dat_login"
    // becomes "f2".
    void NavegarURL(const QString &url, const QString &) override { pedidos << url; }
    void Navegar(QString &, const QString &, bool &) override {}
    // The session never records history itself.
    void AgregarHistorial(const QString &, const QString &) override {}
    void DiferirHistorial(const QString &) override {}
    QStringList pedidos;
    QString falla;
};

// Records the window's calls, in order, as words in `acciones`, so the tests can check which steps
// a session change ran.
class Ventana : public VentanaSesion {
public:
    void PonerTitulo(const QString &titulo) override { this->titulo = titulo; }
    void IniciarAlertas() override { acciones << QStringLiteral("alertas"); }
    void CloseAlert() override { acciones << QStringLiteral("cerrar alertas"); }
    void HabilitarMenu() override {}
    void ConfigurarStatusBar() override {}
    void MostrarEmpresasRecientes(const QList<EmpresaReciente> &entradas) override
    {
        recientes = entradas;
    }
    bool LoadParameter() override { return true; }
    void IniciarTareasInicio() override { acciones << QStringLiteral("tareas"); }
    void ReiniciarInicio() override { acciones << QStringLiteral("reiniciar"); }
    void InicializarHistorial() override { acciones << QStringLiteral("historial"); }
    void SeleccionarTabInicio() override { acciones << QStringLiteral("tab inicio"); }
    // Set by the tests to behave as if another copy of the program were running.
    bool ExisteOtraInstancia() override { return otraInstancia; }
    bool ExisteVentana(const QString &) override { return false; }
    // Records the tab asked for. The tests treat 0 as no change and 1 as a change of the settings.
    uint8_t OrganizarOpciones(const QString &pagina) override
    {
        acciones << QStringLiteral("opciones ") + pagina;
        return resultadoOpciones;
    }
    QString titulo;
    QStringList acciones;
    QList<EmpresaReciente> recientes;
    bool otraInstancia = false;
    uint8_t resultadoOpciones = 0;
};

// Supplies message texts by id; in the expected messages, "[P]" and "[p]" come back filled with
// the program's caption. Id 10 is the text the company list uses for a missing business line, and
// any other id gives an empty string.
QString textoMain(int32_t id)
{
    switch (id) {
    case 10:
        return QStringLiteral("Hogareña");
    case 826:
        return QStringLiteral("No pueden haber dos sesiones de '[P]' con usuarios distintos.");
    case 820:
        return QStringLiteral("Existen otras instancias de «[p]» en ejecución.");
    case 835:
        return QStringLiteral("Usuario o clave incorrecta.");
    case 841:
        return QStringLiteral("El sistema perdió la conexión con la base de datos.");
    default:
        return QString();
    }
}

// Records the programs started, with what their environment gets.
class Programas : public clsUtilidades {
public:
    using clsUtilidades::clsUtilidades;
    // Records "path arguments" and reports success without starting anything.
    bool EjecutarPrograma(const QString &ruta, const QString &argumentos, bool) override
    {
        iniciados << ruta + QLatin1Char(' ') + argumentos;
        return true;
    }
    // The environment is appended in brackets and joined by ";", so a test can tell a program
    // started with one from a program started without.
    bool EjecutarProgramaConEntorno(const QString &ruta, const QString &argumentos,
                                    const QStringList &entorno) override
    {
        iniciados << ruta + QLatin1Char(' ') + argumentos + QStringLiteral(" [")
                         + entorno.join(u';') + u']';
        return true;
    }
    QStringList iniciados;
};

// The connection component's choice of another database, as its dialog would make it: `archivo`
// becomes the key's database; none chosen when empty.
class EntornoElegido : public clsEntorno {
public:
    // Returns false when nothing was chosen; otherwise it points the key at `archivo` and reports
    // the change as made.
    bool CambiarBaseDatos(const QString &appKey) override
    {
        if (archivo.isEmpty())
            return false;
        configureSqlite(appKey, archivo);
        return true;
    }
    QString archivo;
};

class SesionTest : public BaseDatos {
protected:
    void SetUp() override
    {
        // Runs first, because it creates the connection and the user the context needs.
        BaseDatos::SetUp();
        // Multi-user mode, so a session starts at the log-in.
        main.MultiUsuario = true;
        // The lambda gives the session a new preference store whenever it asks for one. No
        // connection component is passed here, so tests that need one build their own Sesion.
        sesion = std::make_unique<Sesion>(
            ShellContext{main, empresa, prefs, utilidades, dialogos, textoMain,
                         &seguridad, nullptr, conexion.get(), &ventanasSistema},
            ventana, [] { return std::make_unique<clsPreferencias>(); });
        sesion->setNavegacion(&paginas);
    }
    clsMain main;
    clsEmpresa empresa;
    clsUserPrms prefs;
    Dialogos dialogos;
    // Declared after dialogos, whose address it takes.
    Programas utilidades{&dialogos};
    clsVentanasSistema ventanasSistema;
    Paginas paginas;
    Ventana ventana;
    // Declared last, so it is destroyed first, while the window, pages and dialogs it refers to
    // still exist.
    std::unique_ptr<Sesion> sesion;
};

} // namespace

// The set-up assistant and the import tool run as the session's user: they get a one-use token
// in their environment, where no other user of the machine can read it, and never the password.
TEST_F(SesionTest, TheSystemsProgramsGetASessionTokenOffTheirCommandLine)
{
    // The environment variable's name followed by "=".
    const QString prefijo = QString::fromLatin1(common::kVariableTokenSesion) + u'=';
    // The log-in is held by the process, so the session's programs can be handed a token for ana.
    ASSERT_EQ(seguridad.IniciarSesion(*conexion, kAppKey, QStringLiteral("ana"), kClaveAna), 1);
    // Of the three programs started below, the recorded lines show that the first and third got an
    // environment and the second did not.
    EXPECT_TRUE(sesion->IniciarPrograma(QStringLiteral("/opt/pelmo/Aplicaciones/bulkimport11"),
                                        QStringLiteral("key=vym01|ide=1")));
    EXPECT_TRUE(sesion->IniciarPrograma(QStringLiteral("/opt/pelmo/Aplicaciones/diary"),
                                        QStringLiteral("key=vym01")));
    EXPECT_TRUE(sesion->IniciarPrograma(QStringLiteral("/opt/pelmo/Aplicaciones/TuneUp.exe"),
                                        QStringLiteral("EMP=1|KEY=vym01")));
    ASSERT_EQ(utilidades.iniciados.size(), 3);
    // Captures the path, the arguments and a token of at least 40 URL-safe characters; neither the
    // path nor the arguments may contain a blank.
    const QRegularExpression conToken(QStringLiteral("^(\\S+) (\\S+) \\[") + prefijo
                                      + QStringLiteral("([A-Za-z0-9_-]{40,})\\]$"));
    const QRegularExpressionMatch importador = conToken.match(utilidades.iniciados[0]);
    ASSERT_TRUE(importador.hasMatch()) << utilidades.iniciados[0].toStdString();
    EXPECT_EQ(importador.captured(2), QStringLiteral("key=vym01|ide=1"));
    EXPECT_EQ(utilidades.iniciados[1], QStringLiteral("/opt/pelmo/Aplicaciones/diary key=vym01"));
    const QRegularExpressionMatch asistente = conToken.match(utilidades.iniciados[2]);
    ASSERT_TRUE(asistente.hasMatch()) << utilidades.iniciados[2].toStdString();
    // Each start gets its own token.
    EXPECT_NE(asistente.captured(3), importador.captured(3));

    // The started program checks its token against the database and runs as the shell's user.
    clsSeguridad programa;
    // A separate clsSeguridad logs in with the token alone and gets ana as its user.
    ASSERT_EQ(programa.IniciarSesionConToken(*conexion, kAppKey, importador.captured(3)), 1);
    EXPECT_EQ(programa.UsuarioActual(*conexion, kAppKey).id, ana);

    // Without a user there is no token to hand: the program asks for itself.
    programa.CerrarSesion(*conexion, kAppKey);
    utilidades.iniciados.clear();
    // Closing from the second object ended the process's log-in, so this start gets no
    // environment.
    EXPECT_TRUE(sesion->IniciarPrograma(QStringLiteral("/opt/pelmo/Aplicaciones/tuneup"),
                                        QStringLiteral("EMP=1|KEY=vym01")));
    EXPECT_EQ(utilidades.iniciados,
              QStringList{QStringLiteral("/opt/pelmo/Aplicaciones/tuneup EMP=1|KEY=vym01")});
}

TEST_F(SesionTest, LogInTakesTheUserToTheCompanyList)
{
    permitir(1, QStringLiteral("Q"));
    // The name matches in any case, and main keeps the stored spelling "ana".
    sesion->UserLogIn(QStringLiteral("ANA"), kClaveAna);
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.mensajes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(main.IDUsuario, ana);
    EXPECT_EQ(main.NombreUsuario, QStringLiteral("ana"));
    // The company list is generated first as "f1", and the home page frames it.
    ASSERT_EQ(paginas.pedidos.size(), 2);
    EXPECT_EQ(paginas.pedidos[0],
              QStringLiteral("login_empresa<prm>[prmEmps]:=1·|_Empresa de demostración S.A."
                             "·|_Comercio·|_1</prm>"));
    EXPECT_EQ(paginas.pedidos[1], QStringLiteral("new_home<prm>[prmFCentro]:=f1</prm>"));
    // A log-in without a company opens the history, then the alerts, then the start-up tasks.
    EXPECT_EQ(ventana.acciones, (QStringList{QStringLiteral("historial"), QStringLiteral("alertas"),
                                             QStringLiteral("tareas")}));
}

// One answer whatever was wrong, and the password typed shows nowhere.
TEST_F(SesionTest, RefusedLogInChangesNothing)
{
    const QString typed = QStringLiteral("mala & clave ñ");
    // A wrong password for an existing user and an unknown user both give the same message; "|48"
    // is the button style that Dialogos records.
    for (const QString &usuario : {QStringLiteral("ana"), QStringLiteral("nadie")}) {
        dialogos.mensajes.clear();
        sesion->UserLogIn(usuario, typed);
        EXPECT_EQ(dialogos.mensajes, QStringList{QStringLiteral("Usuario o clave incorrecta.|48")});
    }
    // Neither attempt logged anyone in, generated a page or touched the window.
    EXPECT_EQ(main.IDUsuario, 0);
    EXPECT_TRUE(paginas.pedidos.isEmpty());
    EXPECT_TRUE(ventana.acciones.isEmpty());
}

// Another running copy proves nothing about who types: its user still needs the password, and
// another user is refused outright.
TEST_F(SesionTest, AnotherCopyNeverSkipsThePassword)
{
    // ana is already logged in for the process, and another copy is reported as running.
    ASSERT_NE(seguridad.IniciarSesion(*conexion, kAppKey, QStringLiteral("ana"), kClaveAna), 0);
    ventana.otraInstancia = true;
    // A different user is refused with message 826, its "[P]" filled with the caption.
    sesion->UserLogIn(QStringLiteral("admin"), QStringLiteral("cualquiera"));
    EXPECT_EQ(dialogos.mensajes,
              QStringList{QStringLiteral("No pueden haber dos sesiones de 'Pelmo Zodavide 2009' "
                                         "con usuarios distintos.|48")});

    dialogos.mensajes.clear();
    // The same user written in another case still needs the password.
    sesion->UserLogIn(QStringLiteral("Ana"), QStringLiteral("adivinada"));
    EXPECT_EQ(dialogos.mensajes, QStringList{QStringLiteral("Usuario o clave incorrecta.|48")});
    EXPECT_EQ(main.IDUsuario, 0);

    dialogos.mensajes.clear();
    // Only the right password lets ana in.
    sesion->UserLogIn(QStringLiteral("ana"), kClaveAna);
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
    EXPECT_EQ(main.IDUsuario, ana);
}

TEST_F(SesionTest, CompanyChangeIsRememberedAcrossLogOff)
{
    permitir(1, QStringLiteral("Q"));
    sesion->UserLogIn(QStringLiteral("ana"), kClaveAna);
    // Clears the record so that only what the company change does is checked below.
    paginas.pedidos.clear();
    ventana.acciones.clear();

    // The id follows "_", and the prefix matches in any case.
    sesion->CambiarEmpresa(QStringLiteral("EMPRESA_1"));
    EXPECT_EQ(empresa.ID, 1);
    // The alerts close before the history, alerts and start-up tasks restart, and the start tab is
    // chosen last.
    EXPECT_EQ(ventana.acciones,
              (QStringList{QStringLiteral("cerrar alertas"), QStringLiteral("historial"),
                           QStringLiteral("alertas"), QStringLiteral("tareas"),
                           QStringLiteral("tab inicio")}));
    // The caption is the program name, then " - ", then the company name.
    EXPECT_EQ(ventana.titulo, QStringLiteral("Pelmo Zodavide 2009 - Empresa de demostración S.A."));
    ASSERT_FALSE(paginas.pedidos.isEmpty());
    // The desktop panel (0) is generated first, with its link and the window arrangement in use.
    EXPECT_TRUE(paginas.pedidos[0].startsWith(
        QStringLiteral("frame_InfoInicial<prm>[prmPanel]:=0;;[prmLink]:=PanelCnfg0;;"
                       "[prmVentanas]:=columna1=1&columna2=10_14&columna3=;;")));
    // The visit is kept in the user's preferences as the bare id.
    EXPECT_EQ(prefs.EmpresasVisitadas, QStringLiteral("1"));
    // There is one recent entry: 0-based place, "1)" label and id as text.
    EXPECT_EQ(ventana.recientes,
              (QList<EmpresaReciente>{{0, QStringLiteral("1) Empresa de demostración S.A."),
                                       QStringLiteral("1")}}));

    // Logging off clears the user and the company, takes the caption back to the program name and
    // generates "dat_login" as the next-to-last page.
    sesion->LogOFFUsuario();
    EXPECT_EQ(main.IDUsuario, 0);
    EXPECT_EQ(empresa.ID, 0);
    EXPECT_EQ(ventana.titulo, QStringLiteral("Pelmo Zodavide 2009"));
    EXPECT_EQ(paginas.pedidos.mid(paginas.pedidos.size() - 2, 1),
              QStringList{QStringLiteral("dat_login")});

    // A fresh preference object, so what comes back below must be read from the database.
    prefs = clsUserPrms{};
    sesion->UserLogIn(QStringLiteral("ana"), kClaveAna);
    EXPECT_EQ(empresa.ID, 1) << "the last company comes back after the next log-in";
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.mensajes.join(QLatin1Char('\n')).toStdString();

    ventana.acciones.clear();
    // A non-numeric id only closes the alerts and leaves company 1 open.
    sesion->CambiarEmpresa(QStringLiteral("empresa_x"));
    EXPECT_EQ(ventana.acciones, QStringList{QStringLiteral("cerrar alertas")});
    EXPECT_EQ(empresa.ID, 1);
    // Id 0 closes the company and shows the home page.
    sesion->CambiarEmpresa(QStringLiteral("empresa_0"));
    EXPECT_EQ(empresa.ID, 0);
    EXPECT_TRUE(paginas.pedidos.last().startsWith(QStringLiteral("new_home")));
}

// Another workstation writing as a company is opened: the user is asked to try the visit's save
// again, and it is stored once the other is done; given up, the company is open all the same and
// no error follows the question.
TEST_F(SesionTest, AVisitMetByAnotherWorkstationsWriteIsSavedWhenTriedAgain)
{
    permitir(1, QStringLiteral("Q"));
    permitir(3, QStringLiteral("Q"));
    sesion->UserLogIn(QStringLiteral("ana"), kClaveAna);
    // Reads the 'ultimaempresa' value stored for ana, or an empty string when there is none.
    const auto guardadas = [&] {
        auto fila = conexion->openResultset(
            QStringLiteral("SELECT PreValor FROM sisPreferencias WHERE PreIDUsuario = %1 AND "
                           "PreClave = 'ultimaempresa'")
                .arg(ana));
        return fila->eof() ? QString() : vb::CStr(fila->value(0));
    };
    const QString antes = guardadas();
    // The question as Dialogos records it, with button style 53.
    const QString pregunta = QStringLiteral(
        "Otro puesto de trabajo está grabando en la base de datos y no se pudo guardar su "
        "configuración personal.\r\n\r\n¿Desea intentarlo de nuevo?|53");
    // A second connection to the same file. Its open transaction holding an UPDATE keeps SQLite's
    // write lock, so the session cannot save the visit.
    db::Connection otra(
        dbsetup::connectString(QDir(dir.path()).filePath(QStringLiteral("datos.db"))));
    otra.beginTrans();
    otra.execute(QStringLiteral("UPDATE genParametros SET ParValor = ParValor "
                                "WHERE ParNombre = 'sis_MultiUsuario'"));

    dialogos.mensajes.clear();
    dialogos.respuesta = 2; // Cancel
    // Giving up still opens company 3. The user is asked once, nothing further is reported and the
    // stored value does not change.
    sesion->CambiarEmpresa(QStringLiteral("EMPRESA_3"));
    EXPECT_EQ(empresa.ID, 3);
    EXPECT_EQ(dialogos.mensajes.join(QLatin1Char('\n')), pregunta);
    EXPECT_EQ(guardadas(), antes);

    dialogos.mensajes.clear();
    dialogos.respuesta = 4; // Retry
    // The other transaction commits while the question is shown, so the retried save goes through.
    dialogos.alMostrar = [&] { otra.commitTrans(); };
    sesion->CambiarEmpresa(QStringLiteral("EMPRESA_1"));
    EXPECT_EQ(empresa.ID, 1);
    EXPECT_EQ(dialogos.mensajes.join(QLatin1Char('\n')), pregunta);
    // What is stored equals the visited list, which now starts with company 1, the latest visit.
    EXPECT_EQ(guardadas(), prefs.EmpresasVisitadas);
    EXPECT_TRUE(guardadas().startsWith(QStringLiteral("1"))) << guardadas().toStdString();
}

// The pending-tasks options open on the tab "Otros"; only a change of those settings brings the
// desktop panel back, whatever the case and blanks the menu word came with.
TEST_F(SesionTest, PendingTasksOptionsRefreshTheDesktopPanelOnlyWhenChanged)
{
    permitir(1, QStringLiteral("Q"));
    sesion->UserLogIn(QStringLiteral("ana"), kClaveAna);
    sesion->CambiarEmpresa(QStringLiteral("empresa_1"));
    paginas.pedidos.clear();
    ventana.acciones.clear();

    // With result 0 the options open on "Otros" and no page is generated.
    sesion->EjecutarAccionMenu(QStringLiteral("OpcionesTareasPendientes"), QString());
    EXPECT_EQ(ventana.acciones, QStringList{QStringLiteral("opciones Otros")});
    EXPECT_TRUE(paginas.pedidos.isEmpty());

    ventana.resultadoOpciones = 1;
    // With the lower-case name and result 1, the desktop panel frame is generated again, once.
    sesion->EjecutarAccionMenu(QStringLiteral("opcionestareaspendientes"), QString());
    ASSERT_EQ(paginas.pedidos.size(), 1);
    EXPECT_TRUE(paginas.pedidos[0].startsWith(QStringLiteral("frame_InfoInicial<prm>[prmPanel]:=0;;")));
}

// An unreadable company is reported as a failed load, leaves no company open and the recent
// entries are rebuilt all the same.
TEST_F(SesionTest, UnreadableCompanyIsReportedAndLeavesNoneOpen)
{
    permitir(1, QStringLiteral("Q"));
    permitir(2, QStringLiteral("Q"));
    sesion->UserLogIn(QStringLiteral("ana"), kClaveAna);
    sesion->CambiarEmpresa(QStringLiteral("empresa_1"));
    conexion->execute(
        QStringLiteral("UPDATE cceEmpresas SET EmpAdvertencia = 300 WHERE EmpID = 2"));
    dialogos.mensajes.clear();
    ventana.recientes.clear();

    // An EmpAdvertencia of 300 makes company 2 unreadable. Its load reports error 6 under
    // InicializoEmpresa, no company is left open and the caption goes back to the program name.
    sesion->InicializarEmpresa(2);
    ASSERT_EQ(dialogos.mensajes.size(), 1);
    EXPECT_TRUE(dialogos.mensajes[0].startsWith(QStringLiteral("Error InicializoEmpresa: 6 - ")))
        << dialogos.mensajes[0].toStdString();
    EXPECT_EQ(empresa.ID, 0);
    EXPECT_EQ(ventana.titulo, QStringLiteral("Pelmo Zodavide 2009"));
    // Company 2 never joins the visited list, yet the recent entries are still shown again from
    // that list.
    EXPECT_EQ(prefs.EmpresasVisitadas, QStringLiteral("1"));
    EXPECT_EQ(ventana.recientes,
              (QList<EmpresaReciente>{
                  {0, QStringLiteral("1) Empresa de demostración S.A."), QStringLiteral("1")}}));
}

// The refresh of the company edited elsewhere and the company list report their own failures; a
// list that cannot be read still leaves the company page shown.
TEST_F(SesionTest, CompanyRefreshAndCompanyListReportTheirOwnFailures)
{
    permitir(1, QStringLiteral("Q"));
    sesion->UserLogIn(QStringLiteral("ana"), kClaveAna);
    sesion->CambiarEmpresa(QStringLiteral("empresa_1"));
    dialogos.mensajes.clear();

    // Company 1 is changed elsewhere. "EMPRESA_LEFT" then refreshes the open company, and that
    // refresh's "frame_IZQ" page is made to fail.
    conexion->execute(QStringLiteral("UPDATE cceEmpresas SET EmpIcono = 7 WHERE EmpID = 1"));
    paginas.falla = QStringLiteral("frame_IZQ");
    sesion->CambiarEmpresa(QStringLiteral("EMPRESA_LEFT"));
    // The failure is reported once under ActualizarEmpresaActual, with the page's own error number
    // and text.
    EXPECT_EQ(dialogos.mensajes,
              QStringList{QStringLiteral("Error ActualizarEmpresaActual: 5 - La página falló.")});
    paginas.falla.clear();

    // A company that can no longer be read is reported by its load and closed.
    conexion->execute(
        QStringLiteral("UPDATE cceEmpresas SET EmpAdvertencia = 300 WHERE EmpID = 1"));
    dialogos.mensajes.clear();
    // The refresh reloads the company, so the unreadable row now fails its load and closes the
    // company.
    sesion->CambiarEmpresa(QStringLiteral("empresa_left"));
    ASSERT_EQ(dialogos.mensajes.size(), 1);
    EXPECT_TRUE(dialogos.mensajes[0].startsWith(QStringLiteral("Error InicializoEmpresa: 6 - ")))
        << dialogos.mensajes[0].toStdString();
    EXPECT_EQ(empresa.ID, 0);
    EXPECT_EQ(ventana.titulo, QStringLiteral("Pelmo Zodavide 2009"));

    // Without this view the company list cannot be read.
    conexion->execute(QStringLiteral("DROP VIEW genRamos"));
    dialogos.mensajes.clear();
    paginas.pedidos.clear();
    // The list's error is reported under its own name. The company page is still generated,
    // without parameters, and framed in the home page as "f1".
    sesion->MostrarPaginaInicio(true);
    ASSERT_EQ(dialogos.mensajes.size(), 1);
    EXPECT_TRUE(dialogos.mensajes[0].startsWith(QStringLiteral("Error ListaEmpresasIngresadas: ")))
        << dialogos.mensajes[0].toStdString();
    EXPECT_EQ(paginas.pedidos, (QStringList{QStringLiteral("login_empresa"),
                                            QStringLiteral("new_home<prm>[prmFCentro]:=f1</prm>")}));
}

TEST_F(SesionTest, PublishingTheDatabaseSaysWhatIsNotInstalledAsTheBackupDoes)
{
    // A plain clsEntorno: publishing reports that the feature belongs to a component that is not
    // installed. The message has no "|" part, so it came through MsgError.
    clsEntorno entorno(&dialogos);
    Sesion conEntorno(ShellContext{main, empresa, prefs, utilidades, dialogos, textoMain,
                                   &seguridad, &entorno, conexion.get(), &ventanasSistema},
                      ventana, [] { return std::make_unique<clsPreferencias>(); });
    conEntorno.PublicarBase();
    EXPECT_EQ(dialogos.mensajes,
              QStringList{QStringLiteral("Esta función (la publicación de la base de datos en la "
                                         "red) pertenece a un componente de la suite que no se "
                                         "instala con este sistema.")});
}

TEST_F(SesionTest, DatabaseChangeRefusedWhileAnotherCopyRuns)
{
    permitir(1, QStringLiteral("Q"));
    sesion->UserLogIn(QStringLiteral("ana"), kClaveAna);
    // Another copy is reported as running once ana is logged in.
    ventana.otraInstancia = true;
    ventana.titulo.clear();
    // The change is refused with message 820 and button style 64, and even the caption is left
    // unwritten.
    sesion->CambiarBD();
    EXPECT_EQ(dialogos.mensajes,
              QStringList{QStringLiteral("Existen otras instancias de «Pelmo Zodavide 2009» en "
                                         "ejecución.|64")});
    EXPECT_EQ(main.IDUsuario, ana) << "the session goes on untouched";
    EXPECT_TRUE(ventana.titulo.isEmpty());
}

// A single-user installation asks nobody to log in: every first session, and a log-off, takes the
// operator to the last company with the alerts and the start-up tasks.
TEST_F(SesionTest, SingleUserFirstSessionGoesToTheLastCompany)
{
    // Single-user mode, set in both the database and main.
    conexion->execute(
        QStringLiteral("UPDATE genParametros SET ParValor = 0 WHERE ParNombre = 'sis_MultiUsuario'"));
    main.MultiUsuario = false;
    const QStringList alertasYTareas{QStringLiteral("alertas"), QStringLiteral("tareas")};

    // With no log-in, the user stays 0 and no company is open yet. The company list begins with
    // Alfa and the default business line, and no "historial" action runs.
    sesion->IniciarSesion();
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.mensajes.join(u'\n').toStdString();
    EXPECT_EQ(main.IDUsuario, 0);
    EXPECT_EQ(empresa.ID, 0) << "no company visited yet";
    ASSERT_EQ(paginas.pedidos.size(), 2);
    EXPECT_TRUE(paginas.pedidos[0].startsWith(
        QStringLiteral("login_empresa<prm>[prmEmps]:=2·|_Alfa·|_Hogareña·|_0#||#1·|_")))
        << paginas.pedidos[0].toStdString();
    EXPECT_EQ(paginas.pedidos[1], QStringLiteral("new_home<prm>[prmFCentro]:=f1</prm>"));
    EXPECT_EQ(ventana.acciones, alertasYTareas);
    // This visit is what the next start goes back to.
    sesion->CambiarEmpresa(QStringLiteral("empresa_3"));

    // The next start of the program.
    prefs = clsUserPrms{};
    // Fresh in-memory state stands for the next start of the program.
    empresa = clsEmpresa{};
    paginas.pedidos.clear();
    ventana.acciones.clear();
    ventana.titulo.clear();
    // The first session reopens company 3 from the database: the caption ends in "Zeta" and the
    // desktop panel is generated first.
    sesion->IniciarSesion();
    EXPECT_EQ(empresa.ID, 3);
    EXPECT_EQ(ventana.titulo, QStringLiteral("Pelmo Zodavide 2009 - Zeta"));
    ASSERT_EQ(paginas.pedidos.size(), 2);
    EXPECT_TRUE(paginas.pedidos[0].startsWith(QStringLiteral("frame_InfoInicial<prm>[prmPanel]:=0;;")));
    EXPECT_EQ(ventana.acciones, alertasYTareas);

    ventana.acciones.clear();
    // Logging off runs the first session again, after closing the alerts and resetting the
    // history.
    sesion->LogOFFUsuario();
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.mensajes.join(u'\n').toStdString();
    EXPECT_EQ(empresa.ID, 3) << "the log-off starts the first session again";
    EXPECT_EQ(ventana.acciones,
              (QStringList{QStringLiteral("cerrar alertas"), QStringLiteral("historial"),
                           QStringLiteral("alertas"), QStringLiteral("tareas")}));
}

// A completed change of database ends the user's session on the old one (their preferences saved
// there) and starts the first session on the new one; a database that cannot be reached leaves
// the pages cleared.
TEST_F(SesionTest, ChangingTheDatabaseStartsTheSessionAgainOnTheChosenOne)
{
    // A second database whose company 1 is renamed, so the assertions can tell which file the
    // connection reads.
    const QString otra = QDir(dir.path()).filePath(QStringLiteral("otra.db"));
    dbsetup::createDatabase(otra, true);
    db::Connection(dbsetup::connectString(otra))
        .execute(QStringLiteral("UPDATE cceEmpresas SET EmpNombre = 'Otra base' WHERE EmpID = 1"));
    EntornoElegido entorno;
    // Built here because the fixture's session has no connection component; it shares the
    // fixture's window, preferences and main.
    Sesion conEntorno(ShellContext{main, empresa, prefs, utilidades, dialogos, textoMain,
                                   &seguridad, &entorno, conexion.get(), &ventanasSistema},
                      ventana, [] { return std::make_unique<clsPreferencias>(); });
    conEntorno.setNavegacion(&paginas);
    permitir(1, QStringLiteral("Q"));
    // ana logs in and opens company 1 on the first database.
    conEntorno.UserLogIn(QStringLiteral("ana"), kClaveAna);
    conEntorno.CambiarEmpresa(QStringLiteral("empresa_1"));
    ASSERT_EQ(empresa.ID, 1);
    // Values that the change of database must reset.
    prefs.TPDiasFuturos = 9;
    main.MotorBD = QStringLiteral("SQL Server");
    main.TipoMotorBD = 2;
    paginas.pedidos.clear();
    ventana.acciones.clear();

    // Nothing chosen: nothing changes, not even the caption.
    ventana.titulo.clear();
    // Nothing chosen, so CambiarBaseDatos returns false.
    conEntorno.CambiarBD();
    EXPECT_TRUE(ventana.titulo.isEmpty());
    EXPECT_EQ(main.IDUsuario, ana);

    // Now the key points at the other file.
    entorno.archivo = otra;
    conEntorno.CambiarBD();
    EXPECT_TRUE(dialogos.mensajes.isEmpty()) << dialogos.mensajes.join(u'\n').toStdString();
    EXPECT_EQ(ventana.titulo, QStringLiteral("Pelmo Zodavide 2009"));
    EXPECT_EQ(ventana.acciones,
              (QStringList{QStringLiteral("cerrar alertas"), QStringLiteral("historial")}))
        << "nobody is logged in on the new database: no alerts, no start-up tasks";
    // main's user fields are cleared rather than kept from the old database.
    EXPECT_EQ(main.IDUsuario, 0);
    EXPECT_TRUE(main.NombreUsuario.isEmpty());
    // The process's log-in is ended too.
    EXPECT_EQ(seguridad.UsuarioActual(*conexion, kAppKey).id, 0);
    EXPECT_EQ(empresa.ID, 0);
    EXPECT_TRUE(prefs.EmpresasVisitadas.isEmpty());
    EXPECT_TRUE(ventana.recientes.isEmpty());
    // The preferences are back at 2 and 320, and the engine fields at SQLite and type 1.
    EXPECT_EQ(prefs.TPDiasFuturos, 2);
    EXPECT_EQ(prefs.TPAltoVentana, 320);
    EXPECT_EQ(main.MotorBD, QStringLiteral("SQLite"));
    EXPECT_EQ(main.TipoMotorBD, 1);
    // NavegarURL's "about:blank" is the first entry, so "dat_login" becomes "f2" and the home page
    // frames it.
    EXPECT_EQ(paginas.pedidos,
              (QStringList{QStringLiteral("about:blank"), QStringLiteral("dat_login"),
                           QStringLiteral("new_home<prm>[prmFCentro]:=f2</prm>")}));
    // The fixture's own connection now reads the other file.
    EXPECT_EQ(vb::CStr(conexion->openResultset(
                               QStringLiteral("SELECT EmpNombre FROM cceEmpresas WHERE EmpID = 1"))
                           ->value(0)),
              QStringLiteral("Otra base"));
    // The user's last company was kept on the database they left.
    clsPreferencias guardadas;
    // A separate connection to the old file shows the visit that was saved there on leaving.
    db::Connection anterior(dbsetup::connectString(QDir(dir.path()).filePath(QStringLiteral("datos.db"))));
    guardadas.setConexion(&anterior);
    guardadas.setUsuario(ana);
    EXPECT_EQ(guardadas.LeerValor(QStringLiteral("ultimaempresa")), QStringLiteral("1"));

    paginas.pedidos.clear();
    // For a file that is not there, the lost-connection message 841 follows and both frames are
    // blanked.
    entorno.archivo = QDir(dir.path()).filePath(QStringLiteral("no-existe.db"));
    conEntorno.CambiarBD();
    EXPECT_EQ(dialogos.mensajes, QStringList{QStringLiteral("El sistema perdió la conexión con la base de datos.|48")});
    EXPECT_EQ(paginas.pedidos.mid(0, 2),
              (QStringList{QStringLiteral("about:blank"), QStringLiteral("about:blank")}));
}

TEST(VersionBD, OnlyTheMainPartOfAKnownComponentVersionCounts)
{
    const struct {
        const char *componentes, *baseDatos;
        bool aviso;
    } casos[] = {{"0000.0000", "0031.0001", false}, {"0030.0040", "0031.0001", true},
                 {"0031.0001", "0031.0037", false}, {"0031", "0032", false},
                 {"0031.0001", "0031.0001", false}};
    // Only the part before the dot is compared: 0030 against 0031 warns, while 0031.0001 against
    // 0031.0037 does not. In these cases "0000.0000" and versions without a dot never warn.
    for (const auto &caso : casos)
        EXPECT_EQ(VersionesIncompatibles(QString::fromUtf8(caso.componentes),
                                         QString::fromUtf8(caso.baseDatos)),
                  caso.aviso)
            << caso.componentes << " " << caso.baseDatos;
}
