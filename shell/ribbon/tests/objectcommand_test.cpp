/*
 * Tests how object commands are taken apart and how ObjectLauncher drives outside components. A
 * command has the form "Name<prm>params</prm>". Its parameters are read as method forms, '|' code
 * lists or ";;" key pairs. The launcher tests register a Falso under each component's identifier.
 * Falso writes every Let and method call into the process-wide Registro and answers from its reply
 * table. A Get with no reply hands back a child Falso named after the member. That is why nested
 * objects show up in the log as "Movimiento.Empresa=5".
 */
#include "fakes.h"

#include "ribbon/objectcommand.h"
#include "ribbon/objectlauncher.h"

#include "automation/registry.h"
#include "vb/datetime.h"
#include "vb/dispatch.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QTemporaryDir>
#include <QVector>

namespace ribbon {
namespace {

using testing::FakeDialogs;

// --- Parsing -------------------------------------------------------------------------------

TEST(ObjectCommand, SplitsNameAndParametersWithoutRegardToCase)
{
    // Leading space is trimmed and the tag matches in either case.
    auto cmd = ParseObjectCommand(" wempresas <PRM>ShowWizard:=EM0</PRM>");
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->objeto, "wempresas");
    EXPECT_EQ(cmd->parametros, "ShowWizard:=EM0");
    // Text after the closing tag is appended to the parameters: "ID:=4" plus "xyz".
    EXPECT_EQ(ParseObjectCommand("MantGenerico <prm>ID:=4</prm>xyz")->parametros, "ID:=4xyz");
    // Without a <prm> tag there is no command at all.
    EXPECT_FALSE(ParseObjectCommand("WEmpresas ShowWizard:=EM0"));

    // The name is trimmed and compared without regard to case. As the next check shows, only the
    // trimmed text between the first and the second ":=" becomes the values.
    const MethodForm form = SplitMethod(" Show := em3|id7 := x");
    EXPECT_TRUE(form.is("SHOW"));
    EXPECT_EQ(form.valores, "em3|id7");
    // A method with no ":=" has no values, and requireValores turns that into a vb::Error.
    EXPECT_FALSE(SplitMethod("ShowWizard").valores);
    EXPECT_THROW(SplitMethod("ShowWizard").requireValores(), vb::Error);
}

TEST(ObjectCommand, CodeListReadsTwoLetterCodes)
{
    // Items are split on '|'. The first two letters are the code, matched without regard to case,
    // and the rest is the value.
    const CodeList codigos("em3|id7|Ti3|EMx|PV Norte |MF2.5|AG3.5");
    // EM appears twice; the later "EMx" wins and its non-numeric value reads as 0.
    EXPECT_EQ(codigos.Long("EM"), 0) << "the later item wins, and EMx has no number";
    EXPECT_EQ(codigos.Long("ID"), 7);
    EXPECT_EQ(codigos.Byte("TI"), 3);
    EXPECT_EQ(codigos.Text("PV"), "Norte");
    // 2.5 rounds to 2 and 3.5 to 4, both to the even neighbour.
    EXPECT_EQ(codigos.Long("MF"), 2) << "rounded half to even";
    EXPECT_EQ(codigos.Long("AG"), 4);
    // A code that is absent returns the given default.
    EXPECT_EQ(codigos.Long("XX", 9), 9);
    try {
        (void)CodeList("TI300").Byte("TI");
        FAIL() << "a kind above 255 must overflow";
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.number(), vb::err::Overflow);
    }
}

TEST(ObjectCommand, KeyPairsLowerCaseTheirKeysButDoNotTrimThem)
{
    // Pairs are split on ";;" and each pair on ":=".
    KeyPairs pares = ParseKeyPairs("ide:=5;;idt:=2;;mprms:=abc");
    EXPECT_EQ(pares.ide, 5);
    EXPECT_EQ(pares.idt, 2);
    EXPECT_EQ(pares.mprms, "abc");
    EXPECT_EQ(ParseKeyPairs("IDE:=8;;idT:=1").ide, 8);
    // The key "ide " keeps its trailing space, so it is not "ide" and ide stays 0. The item
    // without ":=" is skipped.
    EXPECT_EQ(ParseKeyPairs("ide :=5;;sin pares").ide, 0);
    // A non-numeric number, or an idt above the byte range, raises.
    for (const char *malo : {"ide:=x", "idt:=300"})
        EXPECT_THROW(ParseKeyPairs(malo), vb::Error) << malo;
}

// --- Launcher ------------------------------------------------------------------------------

// A stand-in for every outside component: records each member it is asked for and answers from
// a table of replies ("clsEmpresasAsistente.IDEmpresa" -> 12).
class Registro {
public:
    // One instance for the whole process; LauncherTest::SetUp clears it before every test.
    static Registro &get()
    {
        static Registro r;
        return r;
    }
    QStringList llamadas;
    // Keyed "Class.Member"; the value is what a Get, a Let or a call of that member answers.
    QHash<QString, vb::Variant> respuestas;
};

class Falso : public vb::Dispatch {
public:
    explicit Falso(QString clase) : m_clase(std::move(clase)) {}
    // Names are matched with case, unlike FakeOpciones; each new spelling gets the next id.
    int memberId(const QString &name) const override
    {
        int i = m_nombres.indexOf(name);
        if (i < 0) {
            m_nombres << name;
            i = m_nombres.size() - 1;
        }
        return i;
    }
    vb::Variant invoke(int id, vb::CallKind kind, std::span<vb::Variant> args) override
    {
        const QString nombre = m_nombres.at(id);
        const QString clave = m_clase + QLatin1Char('.') + nombre;
        // Gets are never logged, so a test sees only writes and calls.
        if (kind == vb::CallKind::PropertyGet) {
            if (Registro::get().respuestas.contains(clave))
                return Registro::get().respuestas.value(clave);
            // No reply: a fresh Falso whose class name is the member's name, so later writes to it
            // log as "Member.Property".
            return vb::Variant(vb::DispatchRef(new Falso(nombre)));
        }
        QStringList texto;
        for (const vb::Variant &a : args)
            texto << (a.isObject() ? a.objectPointer()->className() : vb::CStr(a));
        // Methods log "Class.Member(a, b)". Lets and Sets log "Class.Member=value", with their
        // arguments joined without separator.
        Registro::get().llamadas << clave
                                        + (kind == vb::CallKind::Method
                                               ? "(" + texto.join(", ") + ")"
                                               : "=" + texto.join(""));
        // Answers the reply set for this member, or an empty variant.
        return Registro::get().respuestas.value(clave);
    }
    QString className() const override { return m_clase; }

private:
    QString m_clase;
    mutable QStringList m_nombres;
};

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each component class is registered under the identifier ObjectLauncher computes for it.
        // Doing it on every SetUp just registers the same factories again.
        for (const char *clase :
             {"clsListasContacto", "clsAsistenteConfiguracion", "clsFichaContacto",
              "clsVisorComprobantes", "clsEmpresasAsistente", "clsMovFrecuentes",
              "clsMonedasYCotizaciones", "clsTareasDiversas", "clsGeneradorAsientos"}) {
            const QString nombre = QString::fromLatin1(clase);
            automation::Registry::instance().registerClass(ObjectLauncher::Identificador(nombre),
                                                           [nombre] { return new Falso(nombre); });
        }
        Registro::get().llamadas.clear();
        Registro::get().respuestas.clear();
        // The connection is a Falso named "conn", so it can be told apart in the logged arguments.
        sesion.conexion = vb::DispatchRef(new Falso("conn"));
        sesion.idEmpresa = 5;
        sesion.idUsuario = 3;
    }
    QStringList llamadas() const { return Registro::get().llamadas; }

    SesionComponentes sesion;
    FakeDialogs dialogs;
    std::vector<int32_t> alertas;
    // Resource texts come back as "T<id>", e.g. 805 gives "T805". Each alert the launcher raises
    // is pushed onto alertas.
    ObjectLauncher launcher{sesion, dialogs,
                            [](int32_t id) { return QStringLiteral("T%1").arg(id); },
                            [this](int32_t r) { alertas.push_back(r); }};
};

TEST_F(LauncherTest, CompanyWizardAsksBeforeSwitchingToTheNewCompany)
{
    // The wizard reports success and the new company 12.
    Registro::get().respuestas["clsEmpresasAsistente.MostrarAsistente"] = vb::Variant(true);
    Registro::get().respuestas["clsEmpresasAsistente.IDEmpresa"] = vb::Variant(int32_t(12));
    EXPECT_EQ(launcher.vymobj_MainCreateObject("WEmpresas<prm>ShowWizard:=EM0</prm>"),
              "Empresa_12");
    // A company is open (5), so the launcher asks first: buttons 36, text resource 805.
    EXPECT_EQ(dialogs.mensajes, QStringList{"36:T805"});
    // The wizard's IDEmpresa is read with a Get, which is not logged, so only the method call
    // appears.
    EXPECT_EQ(llamadas(), QStringList{"clsEmpresasAsistente.MostrarAsistente(conn, 0)"});

    // With the other answer the launcher keeps the current company and returns "Empresa_left".
    dialogs.respuesta = 7;
    EXPECT_EQ(launcher.vymobj_MainCreateObject("WEmpresas<prm>ShowWizard:=EM0</prm>"),
              "Empresa_left");

    // With no company open there is nothing to leave, so no question is asked.
    sesion.idEmpresa = 0;
    dialogs.mensajes.clear();
    EXPECT_EQ(launcher.vymobj_MainCreateObject("wempresas <PRM>ShowWizard:=EM0</PRM>"),
              "Empresa_12");
    EXPECT_TRUE(dialogs.mensajes.isEmpty());
}

TEST_F(LauncherTest, ManagingCompaniesReloadsTheCurrentOne)
{
    // Manage passes the current company 5 to Administrar, returns "Empresa_5" and clears the
    // session's company to 0.
    EXPECT_EQ(launcher.vymobj_MainCreateObject("WEmpresas<prm>Manage:=EM0</prm>"), "Empresa_5");
    EXPECT_EQ(sesion.idEmpresa, 0);
    EXPECT_EQ(llamadas(), QStringList{"clsEmpresasAsistente.Administrar(conn, 5, )"});
    // With the company now 0, the same command returns "Empresa_left".
    EXPECT_EQ(launcher.vymobj_MainCreateObject("WEmpresas<prm>Manage:=EM0</prm>"), "Empresa_left");

    sesion.idEmpresa = 5;
    Registro::get().respuestas["clsEmpresasAsistente.IDEmpresa"] = vb::Variant(int32_t(9));
    // With the reply set, the company the component reports after Manage (9) is the one returned.
    EXPECT_EQ(launcher.vymobj_MainCreateObject("WEmpresas<prm>Manage:=EM5|OP1</prm>"), "Empresa_9");
}

TEST_F(LauncherTest, ComponentsReceiveTheValuesOfTheirCommand)
{
    struct Caso {
        const char *comando;
        QStringList esperado;
    };
    // Built through the same CStr as the launcher's own argument, so the expected text matches
    // whatever date format CStr uses.
    const QString fecha = vb::CStr(vb::Variant(vb::DateSerial(1901, 1, 1)));
    // Worked cases. An empty NewEnte value gives kind 1. " Ana " is trimmed to "Ana". In "7,0,6,8"
    // the 0 adds no step. An unknown object or an unknown method makes no call at all.
    const Caso casos[] = {
        {"Entes<prm>NewEnte:=2;;</prm>",
         {"clsFichaContacto.Conexion=conn", "clsFichaContacto.NuevoEnte(2, , )"}},
        {"Entes<prm>NewEnte:=</prm>",
         {"clsFichaContacto.Conexion=conn", "clsFichaContacto.NuevoEnte(1, , )"}},
        {"Entes<prm>NewEnte:=3;; Ana </prm>",
         {"clsFichaContacto.Conexion=conn", "clsFichaContacto.NuevoEnte(3, Ana, )"}},
        {"Comprobantes<prm>Show:=em3|id7</prm>", {"clsVisorComprobantes.Mostrar(conn, 3, 7)"}},
        {"WizardCFG<prm>AddWizard:=7,0,6,8</prm>",
         {"clsAsistenteConfiguracion.AgregarPaso(7)", "clsAsistenteConfiguracion.AgregarPaso(6)",
          "clsAsistenteConfiguracion.AgregarPaso(8)", "clsAsistenteConfiguracion.Empresa=5",
          "clsAsistenteConfiguracion.Usuario=3", "clsAsistenteConfiguracion.Mostrar(conn)"}},
        {"MantGenerico <prm>ID:=4</prm>xyz",
         {"clsListasContacto.Conexion=conn", "clsListasContacto.MostrarLista(4, 0, )"}},
        {"Monedas<prm>ShowMonedas</prm>",
         {"clsMonedasYCotizaciones.InfoWEB=&cou=0&lan=0", "clsMonedasYCotizaciones.PathApp=",
          "clsMonedasYCotizaciones.MostrarMonedas(conn, 0, 1, )"}},
        {"Monedas<prm>ShowCotizaciones:=MI2|TC1</prm>",
         {"clsMonedasYCotizaciones.InfoWEB=&cou=0&lan=0", "clsMonedasYCotizaciones.PathApp=",
          "clsMonedasYCotizaciones.MostrarCotizaciones(conn, 2, 1, 0, " + fecha + ")"}},
        {"TareasVarias<prm>ide:=5;;idt:=2;;mprms:=abc</prm>",
         {"clsTareasDiversas.Conexion=conn", "clsTareasDiversas.Ejecutar(5, 2, abc)"}},
        {"Desconocido<prm>Show:=EM1</prm>", {}},
        {"Comprobantes<prm>Borrar:=EM1</prm>", {}},
    };
    // Every command here returns an empty text and raises no error dialog.
    for (const Caso &caso : casos) {
        Registro::get().llamadas.clear();
        EXPECT_EQ(launcher.vymobj_MainCreateObject(QString::fromUtf8(caso.comando)), "")
            << caso.comando;
        EXPECT_EQ(llamadas(), caso.esperado) << caso.comando;
    }
    EXPECT_TRUE(dialogs.errores.isEmpty()) << dialogs.errores.join('\n').toStdString();
}

TEST_F(LauncherTest, FailuresAreReportedWithTheSystemsOwnErrorAndNothingCrashes)
{
    struct Caso {
        const char *comando;
        const char *prompt;
    };
    // Cases, in order: a class that is not registered fails in the registry; ShowWizard without
    // values fails in requireValores; an ID beyond the 32-bit range fails in CodeList; an idt
    // above 255 fails in ParseKeyPairs, reported under cls_GeneradorAR.
    const Caso casos[] = {
        // No component of that name is installed: the registry's error 429.
        {"WCuentas<prm>ShowWizard:=EM1</prm>", "Error vymobj_MainCreateObject: 429 - "},
        {"WCuentas<prm>ShowWizard</prm>", "Error vymobj_MainCreateObject: 9 - "},
        {"Comprobantes<prm>Show:=EM1|ID99999999999</prm>", "Error vymobj_MainCreateObject: 6 - "},
        {"generadorar<prm>ide:=1;;idt:=300</prm>", "Error cls_GeneradorAR: 6 - "},
    };
    // A machine without the suite's components: no library can be loaded by name.
    QTemporaryDir sinComponentes;
    // Points the registry at an empty folder so no library can be loaded by name. The old folder
    // is put back after the loop.
    const QString carpeta = automation::Registry::instance().libraryFolder();
    automation::Registry::instance().setLibraryFolder(sinComponentes.path());
    for (const Caso &caso : casos) {
        dialogs.errores.clear();
        launcher.vymobj_MainCreateObject(QString::fromUtf8(caso.comando));
        // Exactly one error dialog per failing command, starting with the operation's name and the
        // error number.
        EXPECT_EQ(dialogs.errores.size(), 1) << caso.comando;
        EXPECT_TRUE(!dialogs.errores.isEmpty() && dialogs.errores[0].startsWith(caso.prompt))
            << caso.comando;
    }
    automation::Registry::instance().setLibraryFolder(carpeta);
}

TEST_F(LauncherTest, FrequentMovementsWizardFillsTheNewMovementAndRaisesTheAlert)
{
    // MostrarAsistente answers 3; the launcher passes it on to the alert callback.
    Registro::get().respuestas["clsMovFrecuentes.MostrarAsistente"] = vb::Variant(int32_t(3));
    // MF0 asks for a new movement, Ti2 gives its type, and Ag1 asks for a schedule.
    launcher.vymobj_MainCreateObject("WMFrecuentes<prm>ShowWizard:=MF0|Ti2|Ag1</prm>");
    const QStringList l = llamadas();
    ASSERT_EQ(l.size(), 7) << l.join('\n').toStdString();
    EXPECT_EQ(l[0], "clsMovFrecuentes.Conexion=conn");
    EXPECT_EQ(l[1], "clsMovFrecuentes.Empresa=5");
    // Movimiento and Agenda are the child objects that unanswered Gets return, so their writes
    // appear under those names.
    EXPECT_EQ(l[2], "Movimiento.Empresa=5");
    EXPECT_EQ(l[3], "Movimiento.Tipo=2");
    // The start date depends on the day the test runs, so only the prefix is checked.
    EXPECT_TRUE(l[4].startsWith("Agenda.FechaDesde="));
    EXPECT_EQ(l[5], "Agenda.Activa=1");
    EXPECT_EQ(l[6], "clsMovFrecuentes.MostrarAsistente(3)");
    EXPECT_EQ(alertas, std::vector<int32_t>{3});

    // An existing movement is opened by id, with no schedule.
    Registro::get().llamadas.clear();
    // Called directly with the parameters; the reply 3 set above is still in place and is
    // returned.
    EXPECT_EQ(launcher.cls_WMFrecuentes("ShowWizard:=MF8|Ti1|Ag0"), 3);
    EXPECT_TRUE(llamadas().contains("Movimiento.IDMovimiento=8"));
    // Ag0 writes nothing to the schedule.
    EXPECT_FALSE(llamadas().join(' ').contains("Agenda"));
}

} // namespace
} // namespace ribbon
