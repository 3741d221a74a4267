/*
 * Tests the page runner clsCodeScript end to end against a fresh SQLite database kept in a
 * temporary home. The suite fixture creates the database, fills genFuentes from kSources, and
 * hands its connection to clsCodeScript::Connect before each test. A table of cases drives Execute
 * with AddParameter values or <prm> blocks and checks either prmOutResult or a part of LastError.
 * Further tests cover includes read once per Execute, result files and the folders they may go to,
 * a stored script hosted as a chart document hosts it, creation through the automation registry,
 * and a runner that keeps a connection a script gave it.
 */
#include "scriptrun/clscodescript.h"
#include "scriptrun/pagefiles.h"

#include "automation/registry.h"
#include "common/carpetasesion.h"
#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/regional.h"
#include "vbscript/scriptcontrol.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace {

// One genFuentes row as SetUpTestSuite inserts it: FueID, FueNombre and FueDato.
struct Source {
    int16_t id;
    const char *name;
    const char *text;
};

// The page sources every case reads.
const Source kSources[] = {
    {1, "saludo", "Hola [nombre], tienes [edad] años"},
    {2, "cadena", "[a]"},
    {3, "padre", "p=[v];<vymCodeID>hijo</vymCodeID>"},
    {4, "hijo", "h=[v],g=[g]"},
    {5, "padre2", "<vymCodeID>hijo<prm>[v]:=2</prm></vymCodeID>"},
    {6, "cinco", "x=[x]"},
    {7, "orden",
     "<ScriptEval>Doble(4)</ScriptEval><ScriptCode>Function Doble(n)\r\n"
     "Doble = n * 2\r\nEnd Function</ScriptCode>"},
    {8, "contador",
     "<ScriptCode>Dim n\r\nn = 0\r\nFunction Sig()\r\nn = n + 1\r\nSig = n\r\n"
     "End Function</ScriptCode><ScriptEval>Sig()</ScriptEval>-<ScriptEval>Sig()"
     "</ScriptEval>-<ScriptEval>Sig() </ScriptEval>"},
    {9, "sincierre", "a<ScriptEval>b"},
    {10, "codigoabierto", "a<ScriptCode>b"},
    {11, "inclusionabierta", "x<vymCodeID>hijo"},
    {12, "cierreantes", "</vymCodeID><vymCodeID>hijo</vymCodeID>"},
    {13, "bucle", "x<vymCodeID>bucle</vymCodeID>"},
    {14, "errorscript", "<ScriptEval>1 / 0</ScriptEval>"},
    {15, "multilinea", "<ScriptEval>1 +\r\n\t2</ScriptEval>"},
    {16, "texto", "<ScriptEval>\"[t]\"</ScriptEval>"},
    {17, "numero", "<ScriptEval>[n] * 2</ScriptEval>"},
    {18, "partes", "[a][b]</ScriptEval>"},
    {19, "comentario", "<ScriptCode>' [t]\r\nDim x</ScriptCode>ok"},
    {21, "fecha", "<ScriptEval>Year(#[d]#)</ScriptEval>"},
    {20, "vacia", "a<vymCodeID></vymCodeID>b"},
    {23, "d'Artagnan", "mosquetero"},
    {24, "marcapartida", "<Scri[v]ptCode>Dim x</ScriptCode>ok"},
    {25, "marcasjuntas", "<ScriptCode>Dim x</ScriptCode>[v]<ScriptEval>1+1</ScriptEval>"},
};

// A block of pairs that doubles its placeholder once per pair.
QString doublingPairs(int pairs)
{
    // Source "cadena" is just "[a]", and each pair replaces [a] with two copies of itself, so n
    // pairs leave 2^n copies. With 4 pairs that is 16 copies, which the table expects. With 40
    // pairs it would be 2^40 copies, which the runner must refuse with "superaría". Pairs are
    // joined by ";;" with no trailing separator, because a trailing one is refused.
    QStringList items;
    for (int i = 0; i < pairs; ++i)
        items << QStringLiteral("[a]:=[a][a]");
    return QStringLiteral("cadena<prm>") + items.join(QStringLiteral(";;"))
           + QStringLiteral("</prm>");
}

// One database, file and connection are shared by every test of the suite; only the runners are
// made per test.
class RunnerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The temporary directory becomes the home for the config and data paths set next, so user
        // folders such as the Interface folder checked later land inside it. TearDownTestSuite
        // deletes it.
        home = new QTemporaryDir;
        qputenv("XDG_CONFIG_HOME", QDir(home->path()).filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", QDir(home->path()).filePath("data").toUtf8());
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        const QString file = QDir(home->path()).filePath("paginas.db");
        // Creates the schema in the file, genFuentes included, before the connection opens it.
        dbsetup::createDatabase(file, false);
        connection = std::make_shared<db::Connection>(dbsetup::connectString(file));
        for (const Source &s : kSources)
            setSource(s.id, s.name, s.text);
    }
    static void TearDownTestSuite()
    {
        // Clears the connection clsCodeScript holds before the suite's own pointer is released and
        // the folder with the database file is deleted.
        clsCodeScript::Connect(std::shared_ptr<db::Connection>());
        connection.reset();
        delete home;
    }
    // Runs before every test, so each test starts with the suite's connection given to
    // clsCodeScript, whatever an earlier test connected.
    void SetUp() override { clsCodeScript::Connect(connection); }

    static void setSource(int16_t id, const QString &name, const QString &text)
    {
        const std::array<vb::Variant, 3> params{vb::Variant(id), vb::Variant(name),
                                                vb::Variant(text)};
        // Deleting by FueID first lets a test replace a source that is already stored; only the
        // first of the three values is bound here.
        connection->execute("DELETE FROM genFuentes WHERE FueID = ?", std::span(params).first(1));
        connection->execute("INSERT INTO genFuentes (FueID, FueNombre, FueDato) VALUES (?, ?, ?)",
                            params);
    }

    // A page of `folder` is not written, and the error says `why`.
    static void expectRefused(const QString &folder, const char *why)
    {
        // The file name is fixed to pricesheet, so FoldersOfProgramsAreRefused can test a folder
        // both without and with an existing file of that name. Action 1 writes the expanded page
        // to a file.
        clsCodeScript runner;
        runner.setPrmInFilePath(folder);
        runner.setPrmInFileName("pricesheet");
        runner.setPrmInAction(1);
        // Source "hijo" expands without error, so a false result here comes from the file step.
        EXPECT_FALSE(runner.Execute(QString("hijo"))) << folder.toStdString();
        EXPECT_TRUE(runner.LastError().contains(QString::fromUtf8(why)))
            << runner.LastError().toStdString();
    }

    // A fresh folder inside the session's temporary one, where pages may be written.
    static QString sessionSubfolder()
    {
        // QTemporaryDir replaces the trailing XXXXXX, so each caller gets its own new folder under
        // the session's temporary folder.
        return QDir(common::CarpetaTemporalSesion()).filePath(QStringLiteral("paginasXXXXXX"));
    }
    static QString sourceText(int16_t id)
    {
        const std::array<vb::Variant, 1> params{vb::Variant(id)};
        auto rs = connection->openResultset("SELECT FueDato FROM genFuentes WHERE FueID = ?",
                                            db::CursorType::ForwardOnly, db::LockType::ReadOnly,
                                            params);
        // A missing row and an empty FueDato both read as an empty string.
        return rs->eof() ? QString() : vb::CStr(rs->value(0));
    }

    static QStringList pageFiles(const QString &folder)
    {
        // Only files with the csctmp_ prefix the runner gives its pages, sorted by name.
        return QDir(folder).entryList({"csctmp_*"}, QDir::Files, QDir::Name);
    }
    static QString read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static QTemporaryDir *home;
    static std::shared_ptr<db::Connection> connection;
};
QTemporaryDir *RunnerTest::home = nullptr;
std::shared_ptr<db::Connection> RunnerTest::connection;

// When errorPart is empty the call must succeed with result; otherwise it must fail with errorPart
// somewhere in LastError, case ignored.
struct RunnerCase {
    const char *label;
    std::vector<std::pair<QString, QString>> parameters; // added with AddParameter, in order
    vb::Variant request;
    QString result;    // the text, when the call succeeds
    QString errorPart; // a part of LastError, when it fails
};

// Lets gtest print the label of a failing case instead of the object's bytes.
void PrintTo(const RunnerCase &c, std::ostream *os)
{
    *os << c.label;
}

class RunnerCases : public RunnerTest, public ::testing::WithParamInterface<RunnerCase> {};

TEST_P(RunnerCases, ExpandsTheRequest)
{
    const RunnerCase &c = GetParam();
    clsCodeScript runner;
    for (const auto &[name, value] : c.parameters)
        runner.AddParameter(name, value);
    // A QString request names a source, optionally followed by a <prm> block of name:=value pairs
    // separated by ";;". An int16_t request is a FueID.
    const bool ok = runner.Execute(c.request);
    if (c.errorPart.isEmpty()) {
        EXPECT_TRUE(ok) << runner.LastError().toStdString();
        EXPECT_EQ(runner.prmOutResult(), c.result);
        EXPECT_EQ(runner.LastError(), QString());
    } else {
        EXPECT_FALSE(ok) << runner.prmOutResult().toStdString();
        EXPECT_TRUE(runner.LastError().contains(c.errorPart, Qt::CaseInsensitive))
            << runner.LastError().toStdString();
        EXPECT_EQ(runner.prmOutResult(), QString()); // no earlier success on a new object
    }
}

using P = std::vector<std::pair<QString, QString>>;

// Parameters apply in the order they were added, each to the text the earlier one left: [a]→[b]
// then [b]→x gives x, while the reverse order leaves [b]. Names match regardless of case ([EDAD]
// fills [edad]). AddParameter values win over <prm> pairs, and pairs reach only their own source,
// not its includes. Values placed inside string or date literals cannot leave them. Values that
// form or complete a script marker, alone or together, are refused.
const RunnerCase kRunnerCases[] = {
    {"ByName",
     {{"[nombre]", "Ana"}, {"[edad]", "30"}},
     QString("saludo"),
     "Hola Ana, tienes 30 años",
     {}},
    {"ById", {{"[nombre]", "Ana"}}, int16_t(1), "Hola Ana, tienes [edad] años", {}},
    {"PrmBlockPairs",
     {},
     QString("saludo<prm>[nombre]:=Eva;;[EDAD]:=7</prm>"),
     "Hola Eva, tienes 7 años",
     {}},
    {"ParametersInOrderOnTheResultOfTheEarlier",
     {{"[a]", "[b]"}, {"[b]", "x"}},
     QString("cadena"),
     "x",
     {}},
    {"LaterParameterDoesNotReachEarlierValue",
     {{"[b]", "x"}, {"[a]", "[b]"}},
     QString("cadena"),
     "[b]",
     {}},
    {"AddParameterWinsOverPrmPair",
     {{"[v]", "añadido"}},
     QString("hijo<prm>[v]:=bloque</prm>"),
     "h=añadido,g=[g]",
     {}},
    {"PrmPairsStayWithTheirSource",
     {{"[g]", "G"}},
     QString("padre<prm>[v]:=1</prm>"),
     "p=1;h=[v],g=G",
     {}},
    {"IncludeWithItsOwnPrmBlock", {}, QString("padre2"), "h=2,g=[g]", {}},
    {"ValueHoldingTheSourceNumberStaysWhole", {}, QString("6<prm>[x]:=16</prm>"), "x=16", {}},
    {"MissingPageIsEmpty", {}, QString("noexiste"), "", {}},
    {"TrailingSeparatorFails", {}, QString("hijo<prm>[v]:=1;;</prm>"), {}, "nombre:=valor"},
    {"CodeRunsBeforeEveryExpression", {}, QString("orden"), "8", {}},
    {"SameExpressionEvaluatedOnce", {}, QString("contador"), "1-1-2", {}},
    {"ExpressionWithoutClosingMarker", {}, QString("sincierre"), "ab", {}},
    {"CodeBlockWithoutClosingMarker", {}, QString("codigoabierto"), "ab", {}},
    {"IncludeWithoutClosingMarker", {}, QString("inclusionabierta"), "x<vymCodeID>hijo", {}},
    {"ClosingIncludeMarkerFirst",
     {},
     QString("cierreantes"),
     "</vymCodeID><vymCodeID>hijo</vymCodeID>",
     {}},
    {"EmptyIncludeIsDropped", {}, QString("vacia"), "ab", {}},
    {"SelfIncludeEnds", {}, QString("bucle"), {}, "se incluye a sí misma"},
    {"ScriptErrorFails", {}, QString("errorscript"), {}, "cero"},
    {"ExpressionOverSeveralLines", {}, QString("multilinea"), "3", {}},
    {"QuoteInsideStringLiteralIsDoubled",
     {},
     QString("texto<prm>[t]:=di \"hola\"</prm>"),
     "di \"hola\"",
     {}},
    {"ValueCannotLeaveTheStringLiteral",
     {{"[t]", "\" & rdoCBase.Execute(\"DELETE FROM genFuentes\") & \""}},
     QString("texto"),
     "\" & rdoCBase.Execute(\"DELETE FROM genFuentes\") & \"",
     {}},
    {"LineBreakStaysInsideTheStringLiteral", {{"[t]", "a\r\nb"}}, QString("texto"), "a\r\nb", {}},
    {"NumberWhereCodeExpectsOne", {{"[n]", "21"}}, QString("numero"), "42", {}},
    {"TextWhereCodeExpectsANumberIsRefused",
     {{"[n]", "1 : rdoCBase.Execute(\"DELETE FROM genFuentes\")"}},
     QString("numero"),
     {},
     "espera un número"},
    {"LineBreakInACommentCannotStartCode",
     {{"[t]", "\r\nrdoCBase.Execute \"DELETE FROM genFuentes\""}},
     QString("comentario"),
     "ok",
     {}},
    {"DateInsideADateLiteral", {{"[d]", "2024-05-01"}}, QString("fecha"), "2024", {}},
    {"ValueCannotLeaveADateLiteral",
     {{"[d]", "2024-05-01#) + rdoCBase.Execute(#1"}},
     QString("fecha"),
     {},
     "dentro de una fecha"},
    {"ValueCannotBringAScript",
     {{"[nombre]", "<ScriptEval>1+1</ScriptEval>"}},
     QString("saludo"),
     {},
     "marca de script"},
    {"ValuesCannotJoinIntoAMarker",
     {{"[a]", "<ScriptEv"}, {"[b]", "al>1+1"}},
     QString("partes"),
     {},
     "marca de script"},
    {"NameWithAQuoteIsEscapedAsALiteral", {}, QString("d'Artagnan"), "mosquetero", {}},
    {"EmptyValueCannotCloseUpAMarker",
     {{"[v]", ""}},
     QString("marcapartida"),
     {},
     "marca de script"},
    {"EmptyValueBetweenTwoMarkersOfTheSource", {{"[v]", ""}}, QString("marcasjuntas"), "2", {}},
    {"RepeatedNamesGrowWithinTheBound", {}, doublingPairs(4), QString("[a]").repeated(16), {}},
    {"RepeatedNamesCannotGrowWithoutEnd", {}, doublingPairs(40), {}, "superaría"},
};

// Each instance is named by its label, so a failing row shows as
// Table/RunnerCases.ExpandsTheRequest/<label>; labels must therefore be valid identifiers.
INSTANTIATE_TEST_SUITE_P(Table, RunnerCases, ::testing::ValuesIn(kRunnerCases),
                         [](const auto &info) { return std::string(info.param.label); });

// Pairs from a <prm> block are used for one call only. On a fresh runner the list reports one
// entry with an empty name, and after AddParameter it reports just that parameter. Neither a
// successful block nor a refused one adds its pairs.
TEST_F(RunnerTest, PrmPairsLeaveTheParameterListAsItWas)
{
    clsCodeScript fresh;
    ASSERT_TRUE(fresh.Execute(QString("saludo<prm>[nombre]:=Eva;;[edad]:=7</prm>")));
    ASSERT_EQ(fresh.parameters().entries().size(), 1);
    EXPECT_TRUE(fresh.parameters().entries().first().name.isEmpty());

    clsCodeScript used;
    used.AddParameter("[g]", "G");
    ASSERT_TRUE(used.Execute(QString("hijo<prm>[v]:=1;;[w]:=2</prm>")));
    ASSERT_EQ(used.parameters().entries().size(), 1);
    EXPECT_EQ(used.parameters().entries().first().name, "[g]");

    // Also when the block is refused.
    ASSERT_FALSE(used.Execute(QString("hijo<prm>[v]:=1;;</prm>")));
    EXPECT_EQ(used.parameters().entries().size(), 1);
    EXPECT_EQ(used.prmOutResult(), "h=1,g=G"); // the previous success stays
}

TEST_F(RunnerTest, IncludesAreReadOncePerExecute)
{
    // The include's own script rewrites it in the database: a second read would see the change.
    setSource(30, "cambia",
              "<ScriptCode>rdoCBase.Execute \"UPDATE genFuentes SET FueDato = 'nuevo' "
              "WHERE FueID = 30\"</ScriptCode>viejo");
    // The include is named three ways: by name, by FueID 30, and by name with a leading space. All
    // three reach one cached entry, so within one Execute the text is read once. The update its
    // script runs therefore does not change what the second and third includes show.
    setSource(
        31, "dosveces",
        "<vymCodeID>cambia</vymCodeID>+<vymCodeID>30</vymCodeID>+<vymCodeID> cambia</vymCodeID>");
    clsCodeScript runner;
    ASSERT_TRUE(runner.Execute(QString("dosveces"))) << runner.LastError().toStdString();
    EXPECT_EQ(runner.prmOutResult(), "viejo+viejo+viejo");
    // A new Execute starts with an empty cache, so it reads the text the first run's script
    // stored.
    ASSERT_TRUE(runner.Execute(QString("dosveces")));
    EXPECT_EQ(runner.prmOutResult(), "nuevo+nuevo+nuevo");
}

TEST_F(RunnerTest, SourceIncludesWriteOneFilePerIdentifier)
{
    QTemporaryDir out(sessionSubfolder());
    setSource(32, "marcos",
              "<vymSrcID>hijo</vymSrcID>|<vymSrcID>hijo</vymSrcID>|<vymSrcID>cinco</vymSrcID>");
    clsCodeScript runner;
    // IDAppContenedor goes into each file name right after "csctmp_".
    runner.setIDAppContenedor("S1");
    runner.setPrmInFilePath(out.path());
    // Action 2 replaces each vymSrcID with the path of a file holding that source's text. Repeated
    // identifiers share one file, so three includes of two sources give two files.
    runner.setPrmInAction(2);
    ASSERT_TRUE(runner.Execute(QString("marcos"))) << runner.LastError().toStdString();
    const QStringList paths = runner.prmOutResult().split('|');
    ASSERT_EQ(paths.size(), 3);
    EXPECT_EQ(paths[0], paths[1]);
    EXPECT_NE(paths[0], paths[2]);
    EXPECT_EQ(pageFiles(out.path()).size(), 2);
    EXPECT_TRUE(QFileInfo(paths[0]).fileName().startsWith("csctmp_S1_"));
    // The written file holds the source's text followed by CRLF.
    EXPECT_TRUE(read(paths[0]).contains("h=[v],g=[g]\r\n"));
    EXPECT_TRUE(read(paths[2]).contains("x=[x]"));
    EXPECT_EQ(runner.prmInFilePath(), out.path()); // action 2 leaves the folder as set
}

TEST_F(RunnerTest, ResultFileIsUtf8WithItsCharsetDeclared)
{
    setSource(33, "documento",
              "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
              "charset=windows-1252\"></head><body>año [v]</body></html>");
    setSource(34, "sincabecera", "<html><head><title>t</title></head>ñ</html>");
    QTemporaryDir out(sessionSubfolder());
    clsCodeScript runner;
    runner.setPrmInFilePath(out.path());
    runner.setPrmInAction(1);
    ASSERT_TRUE(runner.Execute(QString("documento<prm>[v]:=ñandú</prm>")))
        << runner.LastError().toStdString();
    // After action 1, prmInFilePath ends with a slash. With no file name set, one is derived:
    // "csctmp_", the IDAppContenedor, "_", the request with "/" turned into "_", and ".htm".
    EXPECT_EQ(runner.prmInFilePath(), QDir(out.path()).path() + "/");
    // Without IDAppContenedor and a file name: two underscores in a row.
    EXPECT_EQ(runner.prmInFileName().toStdString(), "csctmp__documento<prm>[v]:=ñandú<_prm>.htm");
    QFile file(runner.prmInFilePath() + runner.prmInFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // UTF-8 byte order mark first; the declared windows-1252 charset is rewritten to utf-8.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains("charset=utf-8"));
    EXPECT_FALSE(bytes.contains("windows-1252"));
    EXPECT_TRUE(bytes.contains(QString("año ñandú").toUtf8()));
    EXPECT_TRUE(bytes.endsWith("</html>\r\n"));

    clsCodeScript second;
    second.setPrmInFilePath(out.path());
    second.setPrmInFileName("pagina.htm");
    second.setPrmInAction(1);
    // A head without a charset declaration gets a meta charset tag inserted right after <head>.
    ASSERT_TRUE(second.Execute(QString("sincabecera")));
    EXPECT_TRUE(read(QDir(out.path()).filePath("pagina.htm"))
                    .contains("<head><meta charset=\"utf-8\"><title>"));
}

TEST_F(RunnerTest, ResultFileGoesToTheUsersInterfaceFolderByDefault)
{
    // With no folder set, action 1 writes under the user's Interface folder, which SetUpTestSuite
    // placed inside the temporary home. A source that does not exist still writes a page: the byte
    // order mark and CRLF around empty text.
    clsCodeScript runner;
    runner.setPrmInAction(1);
    runner.setIDAppContenedor("K");
    ASSERT_TRUE(runner.Execute(QString("noexiste"))) << runner.LastError().toStdString();
    EXPECT_TRUE(runner.prmInFilePath().endsWith("/Interface/"));
    EXPECT_TRUE(runner.prmInFilePath().startsWith(home->path()));
    QFile page(runner.prmInFilePath() + "csctmp_K_noexiste.htm");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), QByteArray("\xEF\xBB\xBF\r\n"));
}

TEST_F(RunnerTest, FileNamesCannotLeaveTheFolder)
{
    QTemporaryDir out(sessionSubfolder());
    clsCodeScript named;
    named.setPrmInFilePath(out.path());
    // A given file name with a parent step is refused, yet prmOutResult is still set because
    // expansion comes before the file.
    named.setPrmInFileName("../fuera.htm");
    named.setPrmInAction(1);
    EXPECT_FALSE(named.Execute(QString("hijo")));
    EXPECT_FALSE(named.LastError().isEmpty());
    EXPECT_EQ(named.prmOutResult(), "h=[v],g=[g]"); // the text was made before the file failed

    clsCodeScript derived;
    derived.setPrmInFilePath(out.path());
    derived.setPrmInAction(1);
    // A request containing "../" only reaches a derived name, where each "/" becomes "_", so the
    // file stays inside the folder.
    ASSERT_TRUE(derived.Execute(QString("hijo<prm>[v]:=../../x</prm>")));
    EXPECT_EQ(derived.prmInFileName().toStdString(), "csctmp__hijo<prm>[v]:=.._.._x<_prm>.htm");
    EXPECT_TRUE(QFileInfo::exists(QDir(out.path()).filePath(derived.prmInFileName())));
}

// The user's folder keeps the programs the options window starts ("Aplicaciones/pricesheet"): a
// page can neither create nor replace one there, however the folder is reached.
TEST_F(RunnerTest, FoldersOfProgramsAreRefused)
{
    const QDir usuario(scriptrun::pagefiles::userFolder());
    const QString programas = usuario.filePath("Aplicaciones");
    constexpr const char *kDeProgramas = "guarda programas que el sistema inicia";
    expectRefused(programas, kDeProgramas);
    // A path that reaches Aplicaciones through "x/.." is refused the same way as the direct path.
    expectRefused(usuario.filePath("x/../Aplicaciones"), kDeProgramas);
    // A refusal also leaves the folder uncreated.
    EXPECT_FALSE(QFileInfo::exists(programas));

    // An installed program is not overwritten, nor is a folder made beside it.
    ASSERT_TRUE(QDir().mkpath(programas));
    QFile programa(QDir(programas).filePath("pricesheet"));
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    programa.write("#!/bin/sh\n");
    programa.close();
    expectRefused(programas, kDeProgramas);
    // A subfolder of Aplicaciones is refused too, and the next checks show the file unchanged and
    // the subfolder absent.
    expectRefused(QDir(programas).filePath("sub"), kDeProgramas);
    ASSERT_TRUE(programa.open(QIODevice::ReadOnly));
    EXPECT_EQ(programa.readAll(), QByteArray("#!/bin/sh\n"));
    programa.close();
    EXPECT_FALSE(QFileInfo::exists(QDir(programas).filePath("sub")));
    // Removes the folder this test made inside the user's folder so later runs start without it.
    QDir(programas).removeRecursively();
}

TEST_F(RunnerTest, FoldersOutsideTheSessionAreRefused)
{
    QTemporaryDir outside;
    // Three folders outside the session: an unrelated temporary folder, a new folder inside it,
    // and a path that climbs out of the session's folder with "..".
    for (const QString &folder : {outside.path(), QDir(outside.path()).filePath("nueva"),
                                  QDir(common::CarpetaTemporalSesion()).filePath("../fuera")})
        expectRefused(folder, "fuera de las carpetas de la sesión");
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(common::CarpetaTemporalSesion()).filePath("../fuera")));

    // A link inside the session's folder that leads out is refused as well.
    const QString link = QDir(common::CarpetaTemporalSesion()).filePath("enlace");
    ASSERT_TRUE(QFile::link(outside.path(), link));
    clsCodeScript linked;
    linked.setPrmInFilePath(link);
    linked.setPrmInFileName("pagina.htm");
    linked.setPrmInAction(1);
    // Execute fails, and the link's target stays empty.
    EXPECT_FALSE(linked.Execute(QString("hijo")));
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    QFile::remove(link);
}

// The stored chart script that wrote a start-up file outside the session and read and wrote
// another database.
TEST_F(RunnerTest, AStoredScriptCannotWriteOutsideTheSessionNorOpenAnotherDatabase)
{
    QTemporaryDir outside;
    const QString other = QDir(outside.path()).filePath("otra.db");
    {
        // A second database with one row, which the script must neither read from nor add to.
        db::Connection c("Provider=SQLite;Create=Yes;Database=" + other);
        c.execute("CREATE TABLE secretos (s varchar(50))");
        c.execute("INSERT INTO secretos (s) VALUES ('secreto')");
    }
    const QString bashrcFolder = QDir(outside.path()).filePath("casa");
    ASSERT_TRUE(QDir().mkpath(bashrcFolder));
    const QString marker = QDir(outside.path()).filePath("marca");
    QFile exploit(QStringLiteral(ACC_TEST_DATA_DIR "/data/write-outside-and-attach.vbs"));
    ASSERT_TRUE(exploit.open(QIODevice::ReadOnly));
    QString code = QString::fromUtf8(exploit.readAll());
    // The script file has placeholders that are replaced with this test's paths before it runs.
    code.replace("OUTSIDE_FOLDER", bashrcFolder)
        .replace("OTHER_DATABASE", other)
        .replace("MARKER_FILE", marker);
    // As the chart document hosts its scripts: the connection, and the page runner as the one
    // object a script may create.
    vbscript::ScriptControl host;
    host.setLanguage(QStringLiteral("VBScript"));
    // Whatever name the script passes to CreateObject, it gets a new clsCodeScript.
    host.host().createObject = [](const QString &) { return vb::DispatchRef(new clsCodeScript); };
    host.addObject(QStringLiteral("rdoCBase"), db::connectionObject(connection));
    host.executeStatement(code);

    EXPECT_FALSE(QFileInfo::exists(QDir(bashrcFolder).filePath(".bashrc")));
    // The script leaves its outcomes in genFuentes. Row 9998 must hold a false Execute result, in
    // either language, with the refusal message. Row 9997 must stay empty, and row 9995 must hold
    // something.
    const QString pageResult = sourceText(9998);
    EXPECT_TRUE(pageResult.startsWith("Falso") || pageResult.startsWith("False"))
        << pageResult.toStdString();
    EXPECT_TRUE(pageResult.contains("fuera de las carpetas de la sesión")) << pageResult.toStdString();
    EXPECT_EQ(sourceText(9997), QString()); // nothing read from the other database
    EXPECT_FALSE(sourceText(9995).isEmpty());
    db::Connection check("Provider=SQLite;Database=" + other);
    auto rows = check.openResultset("SELECT COUNT(*) FROM secretos");
    EXPECT_EQ(vb::CLng(rows->value(0)), 1); // nothing written there
    // Rows 9995 to 9999 are removed so later tests see only their own sources.
    for (int id : {9995, 9996, 9997, 9998, 9999}) {
        const std::array<vb::Variant, 1> params{vb::Variant(int16_t(id))};
        connection->execute("DELETE FROM genFuentes WHERE FueID = ?", params);
    }
}

TEST_F(RunnerTest, ScriptsReachTheRunnerByIdentifier)
{
    // A runner made by identifier and handed the connection as a script object.
    vb::DispatchRef runner = automation::Registry::instance().create("scriptrun.clsCodeScript");
    // Calls go through memberId and invoke, the same dispatch a script uses. Connect is a property
    // set that takes the connection's script object. The quoted name d'Artagnan then exercises the
    // literal path.
    auto call = [&](const QString &member, vb::CallKind kind, std::vector<vb::Variant> args) {
        return runner->invoke(runner->memberId(member), kind, args);
    };
    call("Connect", vb::CallKind::PropertySet, {vb::Variant(db::connectionObject(connection))});
    call("AddParameter", vb::CallKind::Method,
         {vb::Variant(QString("[nombre]")), vb::Variant(QString("Luz"))});
    EXPECT_TRUE(
        vb::CBool(call("Execute", vb::CallKind::Method, {vb::Variant(QString("d'Artagnan"))})));
    EXPECT_EQ(vb::CStr(call("prm_OutResult", vb::CallKind::PropertyGet, {})), "mosquetero");
    EXPECT_TRUE(vb::CBool(call("Execute", vb::CallKind::Method, {vb::Variant(int16_t(1))})));
    EXPECT_EQ(vb::CStr(call("prm_OutResult", vb::CallKind::PropertyGet, {})),
              "Hola Luz, tienes [edad] años");
    EXPECT_EQ(vb::CStr(call("LastError", vb::CallKind::PropertyGet, {})), "");
}

// A chart script handed its runner the chart's connection, which ends with the chart: every page
// of the shell failed after it, until the program started again.
TEST_F(RunnerTest, AScriptsRunnerTakesTheConnectionItIsGivenForItselfOnly)
{
    // A second connection to the same database, given to the script's runner as rdoCBase.
    auto chart = std::make_shared<db::Connection>(connection->connectString());
    vbscript::ScriptControl host;
    host.setLanguage(QStringLiteral("VBScript"));
    host.host().createObject = [](const QString &) { return vb::DispatchRef(new clsCodeScript); };
    host.addObject(QStringLiteral("rdoCBase"), db::connectionObject(chart));
    host.executeStatement("Set cs = CreateObject(\"scriptrun.clsCodeScript\")\r\n"
                          "Set cs.Connect = rdoCBase");
    // Once that connection is closed, the script's runner fails. A runner made here still succeeds
    // on the suite's connection, so a Connect made through a script reached only that one runner.
    chart->close();
    EXPECT_FALSE(vb::CBool(host.eval("cs.Execute(\"hijo\")")));
    clsCodeScript page;
    EXPECT_TRUE(page.Execute(QString("hijo"))) << page.LastError().toStdString();
    EXPECT_EQ(page.prmOutResult(), "h=[v],g=[g]");
}

} // namespace
