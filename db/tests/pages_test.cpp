// The seeded page sources as the shell gets them: stored in a fresh database and expanded by the
// real page runner with the session's placeholders.
#include "common/carpetasesion.h"
#include "common/noinstalado.h"
#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "scriptrun/clscodescript.h"
#include "vb/conversion.h"
#include "vb/regional.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

// The placeholders every page receives, in the order the shell adds them.
Pairs sessionParameters(const QString &user, const QString &company, const QString &companyName)
{
    // The user "0" gets an empty user name and any other user a name holding quotes and angle
    // brackets, so that the pages' escaping shows in their output. The company and its name are
    // passed through; every other value is the same in each session.
    return {{"[psRootPath]", "file:///opt/acct"},
            {"[psIDEmpresa]", company},
            {"[psNombreEmpresa]", companyName},
            {"[psIconoEmpresa]", "0"},
            {"[psGiroEmpresa]", "Comercio"},
            {"[psMonedaContabilidad]", "1"},
            {"[psClaseEmpresa]", "1"},
            {"[psIDUsuario]", user},
            {"[psNombreUsuario]", user == "0" ? "" : "Ana \"Admin\" <Pérez>"},
            {"[psWebSite]", ""},
            {"[psdiastp]", "7"},
            {"[psaltovtp]", "200"},
            {"[psMFrecAjenos]", "1"},
            {"[psBDDateFormat]", "yyyy-mm-dd"},
            {"[psBDDateCharSQLs]", "'"},
            {"[psUserCFGGraficoCot]", ""},
            {"[psUserCFGMiCotizacion]", ""},
            {"[TargetFrameName]", ""},
            {"[psCKey]", "vym01"},
            {"[psSharedDir]", "/opt/acct"},
            {"[psIniTempFile]", "csctmp_k1_"},
            {"[psTempDir]", "/tmp"},
            {"[psKeyInit]", "k1_261214090507"},
            {"[psResolucion]", "1280 x 800"}};
}

// The label goes into SCOPED_TRACE; the parameters are added to the runner in this order.
struct Session {
    const char *label;
    Pairs parameters;
};

// Built once, on the first call, and shared by every test. The order is relied on: index 0 has no
// user and no company name, and index 1 has user 3, company 1 and a name holding <, > and &.
const std::vector<Session> &sessions()
{
    static const std::vector<Session> all{
        {"sin usuario", sessionParameters("0", "0", "")},
        {"con empresa", sessionParameters("3", "1", "Comercial <Sur> & Cía.")}};
    return all;
}

// The request is what Execute receives: a page name, optionally followed by <prm>...</prm> with
// name:=value pairs separated by ";;". Each expected part must appear somewhere in the generated
// HTML.
struct PageCase {
    QString request;
    QStringList expected; // parts of the generated page
};

// Worked example: Calendario with 20240229 must show February 2024 with 29 marked as today, link
// back to 20240101 and forward to 20240301. With 20241340 (month 13) the page only has to link
// back to Calendario. Escaping is checked by feeding <, >, & and quotes and expecting their
// entities.
const std::vector<PageCase> &pageCases()
{
    static const std::vector<PageCase> all{
        {"dat_login",
         {"action=\"vymnav:do_Login\"", "name=\"t_login-Name\"", "name=\"t_login-PWD\""}},
        {"login_empresa<prm>[prmEmps]:=1·|_Comercial "
         "<Sur>·|_Comercio·|_0#||#7·|_Taller·|_Hogareña·|_2</prm>",
         {"href=\"vymnav:main_CambiarEmpresa?1\"", "Comercial &lt;Sur&gt;",
          "href=\"vymnav:main_CambiarEmpresa?7\"", "Hogareña"}},
        {"login_empresa<prm>[prmEmps]:=#SinPermisos#</prm>", {"No tiene permiso"}},
        {"login_empresa<prm>[prmEmps]:=#NoEmpIngresadas#</prm>", {"no hay empresas"}},
        {"new_home<prm>[prmFCentro]:=/tmp/centro.htm</prm>",
         {"name=\"menu\"", "name=\"centro\"", "src=\"/tmp/centro.htm\""}},
        {"frame_IZQ", {"class=\"menu\""}},
        {"frame_InfoInicial<prm>[prmPanel]:=1;;[prmLink]:=PanelCnfg1;;[prmVentanas]:=columna1=15"
         "&columna2=6_5&columna3=;;[prmVAdvertencia]:=1</prm>",
         {"href=\"vymnav:panelload0\"", "href=\"vymnav:panelload1\" class=\"activa\"",
          "href=\"vymnav:PanelCnfg1\"", "<h2>Resumen de la empresa</h2>",
          "<h2>Asientos en borrador</h2>", "todavía no está configurada",
          common::TextoNoInstalado("frame_InfoInicial")}},
        {"frame_InfoInicial<prm>[prmPanel]:=0;;[prmLink]:=PanelCnfg0;;[prmVentanas]:=columna1="
         "&columna2=1e20_0x1_-1_1 OR 1;;[prmVAdvertencia]:=0</prm>",
         {"href=\"vymnav:panelload0\" class=\"activa\"", "Este panel no tiene ventanas"}},
        {"main_Error<prm>[prmErrDesc]:= Falta la tabla <x> \"y\"</prm>",
         {"Falta la tabla &lt;x&gt; &quot;y&quot;"}},
        {"inf_AccesoDenegado", {"Acceso denegado"}},
        {"Frame_Comodin<prm>[nombrevbd]:=vymIngAsiento;;[pshacerasi]:=si</prm>",
         {"url=file:///opt/acct/System/vymIngAsiento.vbd?psidempresa=",
          "|psckey=vym01|pskeyinit=k1_261214090507|pstempdir=/tmp|pshacerasi=si|[prmprm]\""}},
        {"Calendario<prm>[prmValue]:=20240229</prm>",
         {"Febrero de 2024",
          "<td class=\"hoy\"><a href=\"vymcod:Calendario<prm>[prmValue]:=20240229</prm>\">29</a>",
          "[prmValue]:=20240101</prm>\">&larr; Mes anterior",
          "[prmValue]:=20240301</prm>\">Mes siguiente"}},
        {"Calendario<prm>[prmValue]:=20241340</prm>", {"Calendario<prm>[prmValue]:="}},
        {"frame_confPanel<prm>[prmPanel]:=2;;[prmDisponible]:=4§Bancos <B&C>¬9§Agenda;;[prmVt1]:="
         "15§Saldos"
         ";;[prmVt2]:=6§Tareas¬5§Alertas;;[prmVt3]:=</prm>",
         {"action=\"vymnav:panelload2\"", "name=\"columna1\" value=\"15\"",
          "name=\"columna2\" value=\"6_5\"", "name=\"columna3\" value=\"\"",
          "<li data-codigo=\"4\">Bancos &lt;B&amp;C&gt;</li><li data-codigo=\"9\">Agenda</li>",
          "<li data-codigo=\"6\">Tareas</li><li data-codigo=\"5\">Alertas</li>",
          "src=\"ventanas.htm\"", "src=\"conf_ventanas.htm\""}},
        {"frame_ConfCotizacion<prm>[prmTipo]:=cot;;[prmDisponible]:=2§Oficial \"B\"§§*3§Euro (€)"
         ";;[prmSelect]:=1§Mercado§logo.png*1§Dólar (US$)¬3§Euro (€)|2§Oficial§§*4§Real <R$></prm>",
         {"action=\"vymnav:cot_SaveConfiguracion\"", "name=\"cotizacion\" value=\"1-1_1-3*2-4\"",
          "<li data-codigo=\"2\" data-nombre=\"Oficial &quot;B&quot;\"><span data-id=\"3\">Euro "
          "(€)</span></li>",
          "<span data-id=\"4\">Real &lt;R$&gt;</span>"}},
        {"frame_ConfCotizacion<prm>[prmTipo]:=gra;;[prmDisponible]:=;;[prmSelect]:=</prm>",
         {"action=\"vymnav:gra_SaveCfgCotizacion\"", "value=\"\""}},
        {"Edit_UserLog",
         {"action=\"vymnav:do_LogEditPWD\"", "name=\"t_pwd-old\"", "name=\"t_pwd-new\""}},
        {"tmp_ErrConfiguracion<prm>[prmSrcGo]:=vymNav:panelcnfg1", {"href=\"vymNav:panelcnfg1\""}},
        // Parts of the suite not installed here say so in the words of the shared box.
        {"frame_Conciliaciones", {common::TextoNoInstalado("frame_Conciliaciones")}},
        {"dat_mk_PanelAyudas", {common::TextoNoInstalado("dat_mk_PanelAyudas")}},
        {"frame_AddOns", {common::TextoNoInstalado("frame_AddOns")}},
        {"iFrame_Query", {common::TextoNoInstalado("iFrame_Query")}},
    };
    return all;
}

// One database serves the whole suite, built under a temporary home. Each test hands the
// connection to clsCodeScript, and gets a pages folder of its own inside the session's temporary
// folder.
class SeededPages : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        home = new QTemporaryDir;
        // Set before the database is made, so that anything resolving these standard locations
        // stays inside the temporary home.
        qputenv("XDG_CONFIG_HOME", QDir(home->path()).filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", QDir(home->path()).filePath("data").toUtf8());
        // The regional settings are process-wide; they are set once, before any page runs.
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        const QString file = QDir(home->path()).filePath("paginas.db");
        dbsetup::createDatabase(file, false);
        // Shared by every test of the suite, so a row one test writes is seen by the next.
        connection = std::make_shared<db::Connection>(dbsetup::connectString(file));
    }
    static void TearDownTestSuite()
    {
        // The runner's reference is dropped first, then the suite's own, and only then is the
        // folder holding the database file deleted.
        clsCodeScript::Connect(std::shared_ptr<db::Connection>());
        connection.reset();
        delete home;
    }
    // Every test hands the suite's connection to clsCodeScript before it runs any page.
    void SetUp() override { clsCodeScript::Connect(connection); }

    // Pages are written only inside the session's folders, as the program's are.
    QTemporaryDir paginas{QDir(common::CarpetaTemporalSesion()).filePath(QStringLiteral("paginas-XXXXXX"))};

    static QTemporaryDir *home;
    static std::shared_ptr<db::Connection> connection;
};
QTemporaryDir *SeededPages::home = nullptr;
std::shared_ptr<db::Connection> SeededPages::connection;

TEST_F(SeededPages, AFreshDatabaseHoldsEveryPageSource)
{
    const QList<dbsetup::PageSource> pages = dbsetup::pageSources();
    ASSERT_FALSE(pages.isEmpty());
    std::set<QString> stored;
    // Each row is joined as "id|name|text", so a page counts as stored only when all three columns
    // match; for example id 5 named dat_login must be "5|dat_login|" followed by its whole text.
    auto rs = connection->openResultset("SELECT FueID, FueNombre, FueDato FROM genFuentes");
    for (; !rs->eof(); rs->moveNext())
        stored.insert(vb::CStr(rs->value(0)) + '|' + vb::CStr(rs->value(1)) + '|'
                      + vb::CStr(rs->value(2)));
    for (const dbsetup::PageSource &page : pages)
        EXPECT_TRUE(stored.count(QString::number(page.id) + '|' + page.name + '|' + page.text))
            << qPrintable(page.name);
    // The pages the shell asks for by name must be among the sources. Dropping one from the seed
    // fails here, even though the first loop still passes.
    for (const char *name :
         {"new_home", "frame_IZQ", "dat_login", "login_empresa", "frame_InfoInicial", "main_Error",
          "inf_AccesoDenegado", "Frame_Comodin", "Calendario", "frame_confPanel",
          "frame_ConfCotizacion", "Edit_UserLog", "tmp_ErrConfiguracion", "vent_Ventanas",
          "vent_configVentanas"})
        EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), [&](const dbsetup::PageSource &p) {
            return p.name == name;
        })) << name;
}

// Every stored page is a whole HTML document once expanded: no runner error, no script tag or
// placeholder left, the shared style sheet included.
TEST_F(SeededPages, EveryPageExpandsToAWholeDocumentInEverySession)
{
    // Matches [ps...] and [prm...] placeholders, opening or closing ScriptCode and ScriptEval
    // tags, and tags beginning with vym, whatever their case. Because </?vym needs the angle
    // bracket, vymnav: links inside attributes do not match.
    const QRegularExpression leftOver(
        QStringLiteral("\\[(ps|prm)[A-Za-z]+\\]|</?Script(Code|Eval)|</?vym"),
        QRegularExpression::CaseInsensitiveOption);
    // Every session with every page; the ASSERT below ends the whole test at the first page that
    // fails to run.
    for (const Session &session : sessions()) {
        for (const dbsetup::PageSource &page : dbsetup::pageSources()) {
            // The style sheet and the chart scripts' file template and shared functions are
            // sources others include or run, not pages.
            if (page.name == "est_Estilos" || page.name == "gr_Archivo"
                || page.name == "gr_FuncionesGrafica")
                continue;
            SCOPED_TRACE(std::string(session.label) + " / " + page.name.toStdString());
            clsCodeScript runner;
            // Whatever the page writes goes into this test's own pages folder.
            runner.setPrmInFilePath(paginas.path());
            runner.setIDAppContenedor("k1");
            for (const auto &[name, value] : session.parameters)
                runner.AddParameter(name, value);
            ASSERT_TRUE(runner.Execute(vb::Variant(page.name))) << qPrintable(runner.LastError());
            const QString html = runner.prmOutResult();
            EXPECT_TRUE(html.startsWith("<!DOCTYPE html>")) << qPrintable(html.left(80));
            EXPECT_TRUE(html.contains("--acento:"));
            EXPECT_TRUE(html.trimmed().endsWith("</html>"));
            // Unfilled page parameters stay (the shell always fills them); session ones never.
            for (const QRegularExpressionMatch &match : leftOver.globalMatch(html)) {
                const QString left = match.captured();
                const bool sessionPlaceholder = std::any_of(
                    session.parameters.begin(), session.parameters.end(), [&](const auto &pair) {
                        return left.compare(pair.first, Qt::CaseInsensitive) == 0;
                    });
                if (sessionPlaceholder || !left.startsWith('['))
                    ADD_FAILURE() << qPrintable(left);
            }
        }
    }
}

TEST_F(SeededPages, PagesCarryTheirLinksFormsAndEscapedTexts)
{
    // Every case runs in both sessions.
    for (const Session &session : sessions()) {
        for (const PageCase &page : pageCases()) {
            SCOPED_TRACE(std::string(session.label) + " / " + page.request.toStdString());
            clsCodeScript runner;
            runner.setPrmInFilePath(paginas.path());
            runner.setIDAppContenedor("k1");
            for (const auto &[name, value] : session.parameters)
                runner.AddParameter(name, value);
            ASSERT_TRUE(runner.Execute(vb::Variant(page.request)))
                << qPrintable(runner.LastError());
            const QString html = runner.prmOutResult();
            // On a miss the message shows the missing part and then the whole page.
            for (const QString &part : page.expected)
                EXPECT_TRUE(html.contains(part)) << qPrintable(part + "\n---\n" + html);
            // A ScriptEval tag left in the output means a script was not run.
            EXPECT_FALSE(html.contains("<ScriptEval>", Qt::CaseInsensitive));
        }
    }
}

// The operator of a single-user installation has no user name, and is greeted without one.
TEST_F(SeededPages, TheCompanyPageGreetsTheUserByName)
{
    // Indexed by session order: session 0 has an empty user name and is greeted without one, and
    // session 1 by its escaped name.
    const char *const greetings[] = {"<p>Bienvenido. Elija",
                                     "<p>Bienvenido, Ana &quot;Admin&quot; &lt;Pérez&gt;. Elija"};
    for (size_t i = 0; i < sessions().size(); ++i) {
        clsCodeScript runner;
        for (const auto &[name, value] : sessions()[i].parameters)
            runner.AddParameter(name, value);
        ASSERT_TRUE(runner.Execute(vb::Variant("login_empresa<prm>[prmEmps]:=#NoEmpIngresadas#</prm>")))
            << qPrintable(runner.LastError());
        EXPECT_TRUE(runner.prmOutResult().contains(QString::fromUtf8(greetings[i])))
            << sessions()[i].label;
    }
}

// The log-in is offered only where users log in: the operator of a single-user installation has
// no user, and still reaches the companies and the panels.
TEST_F(SeededPages, TheMenuFollowsTheSession)
{
    // Each case sets sis_MultiUsuario, runs frame_IZQ with its parameters, and lists the parts the
    // menu must and must not contain.
    const struct {
        const char *label;
        bool multiUsuario;
        Pairs parameters;
        QStringList present;
        QStringList absent;
    } cases[] = {
        {"sin usuario", true, sessionParameters("0", "0", ""), {"vymcod:dat_login"},
         {"main_CambiarEmpresa", "do_LogOff"}},
        {"un usuario sin empresa", false, sessionParameters("0", "0", ""),
         {"vymnav:main_CambiarEmpresa?0"}, {"dat_login", "do_LogOff"}},
        {"un usuario con empresa", false, sessionParameters("0", "1", "Comercial"),
         {"vymnav:panelload0", "vymcod:Calendario", "vymnav:main_CambiarEmpresa?0"},
         {"dat_login", "do_LogOff"}},
        {"con empresa", true, sessionParameters("3", "1", "Comercial <Sur> & Cía."),
         {"vymnav:panelload0", "vymcod:Calendario", "vymcod:Edit_UserLog", "vymnav:do_LogOff",
          "Comercial &lt;Sur&gt; &amp; Cía.", "Ana &quot;Admin&quot; &lt;Pérez&gt;"},
         {"dat_login"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Written to the shared database before the runner starts, so the menu is built under that
        // setting.
        connection->execute(
            QStringLiteral("UPDATE genParametros SET ParValor = %1 WHERE ParNombre = "
                           "'sis_MultiUsuario'")
                .arg(c.multiUsuario ? 1 : 0));
        clsCodeScript runner;
        for (const auto &[name, value] : c.parameters)
            runner.AddParameter(name, value);
        ASSERT_TRUE(runner.Execute(vb::Variant("frame_IZQ"))) << qPrintable(runner.LastError());
        for (const QString &part : c.present)
            EXPECT_TRUE(runner.prmOutResult().contains(part)) << qPrintable(part);
        for (const QString &part : c.absent)
            EXPECT_FALSE(runner.prmOutResult().contains(part)) << qPrintable(part);
    }
    // The database outlives this test, so the parameter goes back to 0 for the tests that follow.
    connection->execute(
        QStringLiteral("UPDATE genParametros SET ParValor = 0 WHERE ParNombre = 'sis_MultiUsuario'"));
}

} // namespace
