/*
 * Checks how a page request becomes a generated page. PageRequest::parse splits the text into a
 * page name, a history flag and the pairs of its <prm> block. PageGenerator::GenerarCodeScript
 * gives a script runner the session parameters, those pairs and a file name, then returns the
 * runner's text, returns a file path, or navigates to the file. FakeRunner writes every call into
 * one RunnerScript shared by all runners the factory makes, and fails Execute for the pages listed
 * there. Failures lead to the main_Error page, then to a message, or to clearing the pages.
 */
#include "fakes.h"

#include "shell/navigation/pagegenerator.h"
#include "shell/navigation/pagerequest.h"

#include "vb/conversion.h"
#include "vb/error.h"

#include <gtest/gtest.h>

using namespace shell;
using namespace shelltest;

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

// A leading '-' turns recording off and is dropped from the name. The tag matches in any case, and
// "<\prm>" also closes it; without a closing tag the block runs to the end. Pieces split on ";;"
// and each splits on its first ":=", so "x:=y" stays a value. Text after the block joins the last
// value, and neither keys nor the page name are trimmed.
TEST(PageRequest, ReadsNameAndBlock)
{
    struct Case {
        const char *request;
        bool record;
        const char *page;
        Pairs pairs;
    } cases[] = {
        {"Calendario<prm>[prmValue]:=20261214</prm>",
         true,
         "Calendario",
         {{"[prmValue]", "20261214"}}},
        {"-inicio", false, "inicio", {}},
        {"p<PRM>[a]:=1;;[b]:=<\\prm>", true, "p", {{"[a]", "1"}, {"[b]", ""}}},
        {"p<prm>[a]:=1;;[b]:=2", true, "p", {{"[a]", "1"}, {"[b]", "2"}}},
        {"p<prm>[a]:=x:=y</prm>", true, "p", {{"[a]", "x:=y"}}},
        {"p<prm>[a]:=1</prm>tail", true, "p", {{"[a]", "1tail"}}},
        {"p<prm>[a] :=1</prm>", true, "p", {{"[a] ", "1"}}},
        {"p<prm></prm>", true, "p", {}},
        {" pág ", true, " pág ", {}},
    };
    // Each expectation streams the request text so a failure names its case.
    for (const Case &c : cases) {
        const PageRequest request = PageRequest::parse(QString::fromUtf8(c.request));
        EXPECT_EQ(request.recordInHistory, c.record) << c.request;
        EXPECT_EQ(request.pageName, QString::fromUtf8(c.page)) << c.request;
        EXPECT_EQ(request.pairs, c.pairs) << c.request;
    }
}

// A piece with no ":=" throws: the empty piece after a trailing ";;", the empty one between two
// ";;", and a bare key.
TEST(PageRequest, PiecesWithoutAssignmentFail)
{
    for (const char *request :
         {"p<prm>[a]:=1;;</prm>", "p<prm>[a]:=1;;;;[b]:=2</prm>", "p<prm>[a]</prm>"}) {
        try {
            PageRequest::parse(QString::fromUtf8(request));
            // Reached only when parse returned instead of throwing.
            ADD_FAILURE() << request;
        } catch (const vb::Error &error) {
            EXPECT_EQ(error.number(), vb::err::InvalidProcedureCall) << request;
        }
    }
}

// A runner that records what it was given and answers as told.
struct RunnerScript {
    // Every call any runner receives, in order; runners made later for the error page append to
    // this same log.
    Log calls;
    // Returned by LastError only after a failed Execute.
    QString lastError;
    // Returned by prm_OutResult after a successful Execute; the text-returning test expects it
    // back unchanged.
    QString output = QStringLiteral("<html/>");
    // Pages whose expansion fails.
    QStringList failing;
};

// Implements PageScriptRunner against a RunnerScript, keeping the file path, file name and failure
// state per instance.
class FakeRunner : public PageScriptRunner {
public:
    explicit FakeRunner(RunnerScript &script) : m_script(script) {}
    void setIDAppContenedor(const QString &key) override
    {
        m_script.calls << QStringLiteral("IDAppContenedor=") + key;
    }
    void AddParameter(const QString &name, const QString &value) override
    {
        m_script.calls << name + QStringLiteral("=") + value;
    }
    void setPrm_InAction(int action) override
    {
        m_script.calls << QStringLiteral("action=%1").arg(action);
    }
    void setPrm_InFilePath(const QString &path) override { m_path = path; }
    // Reads back whatever was set with a trailing '/' added.
    QString prm_InFilePath() const override { return m_path + QLatin1Char('/'); }
    void setPrm_InFileName(const QString &name) override { m_name = name; }
    QString prm_InFileName() const override { return m_name; }
    // Logs the page together with the file name set at that moment, so tests see the name chosen
    // before execution.
    bool Execute(const vb::Variant &page) override
    {
        const QString name = vb::CStr(page);
        m_script.calls << QStringLiteral("Execute(%1) file=%2").arg(name, m_name);
        // Reset on every Execute, so LastError and prm_OutResult describe only the latest run.
        m_failed = m_script.failing.contains(name);
        return !m_failed;
    }
    QString LastError() const override { return m_failed ? m_script.lastError : QString(); }
    QString prm_OutResult() const override { return m_failed ? QString() : m_script.output; }

private:
    // Held by reference, so the RunnerScript must outlive the runner; Generator owns it for that
    // reason.
    RunnerScript &m_script;
    QString m_path;
    QString m_name;
    bool m_failed = false;
};

// The Session fake plus a PageGenerator whose runners and clock are fakes.
struct Generator : Session {
    RunnerScript runner;
    // Each runner the generator asks for is a fresh FakeRunner on the shared script. The fixed
    // clock gives the 261214090507 stamp in [psKeyInit] and the _090507 suffix of every file name.
    PageGenerator pages{context(),
                        hub,
                        window,
                        session,
                        [this] { return std::make_unique<FakeRunner>(runner); },
                        [] { return QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)); }};

    // The usual call, with navigate and the last flag both true; the tests below show this
    // navigates and returns an empty string.
    QString show(const QString &request, const QString &frame = QStringLiteral("centro"))
    {
        bool navigate = true;
        return pages.GenerarCodeScript(request, frame, navigate, true);
    }
};

// With the last flag false, the runner's output comes back as text. The runner first gets the
// session parameters, then the frame and paths, then the container key, the block's pairs, action
// 0, and Execute with the generated file name.
TEST(GenerarCodeScript, HandsTheRunnerTheSessionThenTheBlock)
{
    Generator g;
    g.empresa.Icono = 4;
    g.empresa.Giro = QStringLiteral("Comercio");
    g.empresa.MonedaContabilidad = QStringLiteral("1");
    g.empresa.Clase = 1;
    g.userPrms.TPDiasFuturos = 2;
    g.userPrms.TPAltoVentana = 320;
    // A zero here yields "1" for [psMFrecAjenos] below; MultiUsuario changes that.
    g.userPrms.TPMovFrecAjenos = 0;
    g.userPrms.CFGGraficoCot = QStringLiteral("cotizacion=2");
    g.userPrms.CFGMiCotizacion = QStringLiteral("1_2");
    g.main.BDDateFormat = QStringLiteral("yyyy-mm-dd");
    g.main.BDDateCharSQLs = QStringLiteral("'");
    bool navigate = false;
    EXPECT_EQ(g.pages.GenerarCodeScript(QStringLiteral("inicio<prm>[prmA]:=1</prm>"),
                                        QStringLiteral("centro"), navigate, false),
              QStringLiteral("<html/>"));
    // Values not set above, such as company 12, user 3 and key 4711, come from the Session fake.
    const Log expected{
        QStringLiteral("[psRootPath]=file:///opt/pelmo"),
        QStringLiteral("[psIDEmpresa]=12"),
        QStringLiteral("[psNombreEmpresa]=Demo SA"),
        QStringLiteral("[psIconoEmpresa]=4"),
        QStringLiteral("[psGiroEmpresa]=Comercio"),
        QStringLiteral("[psMonedaContabilidad]=1"),
        QStringLiteral("[psClaseEmpresa]=1"),
        QStringLiteral("[psIDUsuario]=3"),
        QStringLiteral("[psNombreUsuario]=Ana"),
        QStringLiteral("[psWebSite]=") + g.main.SitioWeb(),
        QStringLiteral("[psdiastp]=2"),
        QStringLiteral("[psaltovtp]=320"),
        QStringLiteral("[psMFrecAjenos]=1"),
        QStringLiteral("[psBDDateFormat]=yyyy-mm-dd"),
        QStringLiteral("[psBDDateCharSQLs]='"),
        QStringLiteral("[psUserCFGGraficoCot]=cotizacion=2"),
        QStringLiteral("[psUserCFGMiCotizacion]=1_2"),
        QStringLiteral("[TargetFrameName]=centro"),
        QStringLiteral("[psCKey]=vym01"),
        QStringLiteral("[psSharedDir]=/opt/pelmo"),
        QStringLiteral("[psIniTempFile]=csctmp_4711_"),
        QStringLiteral("[psTempDir]=/tmp/pelmo/Interface"),
        QStringLiteral("[psKeyInit]=4711_261214090507"),
        QStringLiteral("[psResolucion]=1920 x 1080"),
        QStringLiteral("IDAppContenedor=4711"),
        QStringLiteral("[prmA]=1"),
        QStringLiteral("action=0"),
        QStringLiteral("Execute(inicio) file=csctmp_4711_inicio_090507.htm"),
    };
    EXPECT_EQ(g.runner.calls, expected);
    // g.log records the calls made on the fake window and hub.
    EXPECT_TRUE(g.log.isEmpty()) << "nothing is navigated when the text is handed back";

    g.main.MultiUsuario = true;
    // Index 12 is the [psMFrecAjenos] pair; with MultiUsuario set, the same zero preference now
    // reads "0".
    EXPECT_EQ(g.pages.ParametrosSesion({})[12].second, QStringLiteral("0"));
}

// Navigation first blanks the frame, then loads the temp file. The last MainNavigate argument is
// the history flag, set only for a plain page name.
TEST(GenerarCodeScript, ShowsThePageThroughMainNavigateAndRecordsItByName)
{
    struct Case {
        const char *request;
        bool recorded;
    } cases[] = {
        {"inicio", true},
        {"-inicio", false},
        {"MAIN_ERROR<prm>[prmErrDesc]:=x</prm>", false},
        {"inf_AccesoDenegado", false},
    };
    for (const Case &c : cases) {
        Generator g;
        // Parsed only to learn the page name the file is built from, e.g. "MAIN_ERROR" for the
        // third case.
        const PageRequest request = PageRequest::parse(QString::fromUtf8(c.request));
        EXPECT_EQ(g.show(QString::fromUtf8(c.request)), QString()) << c.request;
        const QString file = QStringLiteral("/tmp/pelmo/Interface/csctmp_4711_") + request.pageName
                             + QStringLiteral("_090507.htm");
        EXPECT_EQ(g.log,
                  (Log{QStringLiteral("NavegarURL(about:blank|centro)"),
                       QStringLiteral("MainNavigate(%1|centro|%2)").arg(file, flag(c.recorded))}))
            << c.request;
    }
}

// A fifth argument names the file; the full temp path comes back and nothing is navigated.
TEST(GenerarCodeScript, MakesAFileUnderItsOwnNameWithoutNavigating)
{
    Generator g;
    bool navigate = false;
    EXPECT_EQ(g.pages.GenerarCodeScript(QStringLiteral("conf_ventanas"), {}, navigate, true,
                                        QStringLiteral("ventanas.htm")),
              QStringLiteral("/tmp/pelmo/Interface/ventanas.htm"));
    EXPECT_TRUE(g.log.isEmpty());
}

// The error page runs in the failed page's frame and is not recorded. It receives the runner's
// error text, after a space, as [prmErrDesc].
TEST(GenerarCodeScript, RunnerFailureShowsTheErrorPageInTheSameFrame)
{
    Generator g;
    g.runner.failing = QStringList{QStringLiteral("roto")};
    g.runner.lastError = QStringLiteral("Fuente inexistente");
    g.show(QStringLiteral("roto"));
    EXPECT_TRUE(g.runner.calls.contains(QStringLiteral("[prmErrDesc]= Fuente inexistente")));
    EXPECT_EQ(g.log.last(),
              QStringLiteral(
                  "MainNavigate(/tmp/pelmo/Interface/csctmp_4711_main_Error_090507.htm|centro|0)"));
}

// When main_Error fails as well, one message box carries the runner's last error and nothing is
// navigated.
TEST(GenerarCodeScript, FailingErrorPageEndsInAMessage)
{
    Generator g;
    g.runner.failing = QStringList{QStringLiteral("roto"), QStringLiteral("main_Error")};
    g.runner.lastError = QStringLiteral("sin fuente");
    g.show(QStringLiteral("roto"));
    EXPECT_EQ(g.log,
              Log{QStringLiteral(
                  "MsgError((1) Error en el código de la página solicitada.|Pelmo Zodavide 2009|"
                  "Pelmo Zodavide 2009|sin fuente)")});
}

// For a malformed block with frames, the error page receives the error number and text exactly
// once. Without frames the pages are cleared. When text is wanted, a message naming
// GenerarCodeScript is shown instead.
TEST(GenerarCodeScript, BadBlockShowsItsErrorPageOrClearsThePages)
{
    Generator g;
    g.show(QStringLiteral("p<prm>[a]:=1;;</prm>"));
    ASSERT_FALSE(g.runner.calls.isEmpty());
    EXPECT_TRUE(g.runner.calls.filter(QStringLiteral("[prmErrDesc]=5 - ")).size() == 1)
        << g.runner.calls.join('\n').toStdString();
    EXPECT_EQ(g.runner.calls.last(),
              QStringLiteral("Execute(main_Error) file=csctmp_4711_main_Error_090507.htm"));

    Generator noFrames;
    noFrames.window.hasFrames = false;
    noFrames.show(QStringLiteral("p<prm>[a]</prm>"));
    EXPECT_EQ(noFrames.log, Log{QStringLiteral("LimpiarPaginas")});

    Generator silent;
    bool navigate = false;
    silent.pages.GenerarCodeScript(QStringLiteral("p<prm>[a]</prm>"), {}, navigate, false);
    ASSERT_EQ(silent.log.size(), 1);
    EXPECT_TRUE(silent.log[0].startsWith(QStringLiteral("MsgError(Error GenerarCodeScript: 5 - ")));
}

// The name depends only on the page and the time, so two calls within the fixed second give the
// same name.
TEST(GenerarCodeScript, SameSecondSameFileName)
{
    Generator g;
    EXPECT_EQ(g.pages.NombreArchivoPagina(QStringLiteral("menu")),
              g.pages.NombreArchivoPagina(QStringLiteral("menu")));
    EXPECT_EQ(g.pages.NombreArchivoPagina(QStringLiteral("menu")),
              QStringLiteral("csctmp_4711_menu_090507.htm"));
}

} // namespace
