/*
 * Tests how document requests become .vbd addresses and how those addresses are read back.
 * DocumentRoute::parse splits a route from its <prm> parameters, BuildDocumentUrl fills a template
 * from that route and a DocumentSession, and DocumentOpener records and navigates the result. The
 * kind and parameter helpers take an address apart again.
 */
#include "fakes.h"

#include "shell/navigation/documents.h"

#include "vb/error.h"

#include <gtest/gtest.h>

using namespace shell;
using namespace shelltest;

namespace {

// Application folder, company 12, user 3, session key 4711, temporary folder and a fixed clock;
// the clock's month, day and time give the 1214090507 suffix of psKeyInit.
DocumentSession session()
{
    return {QStringLiteral("/opt/pelmo"),
            12,
            3,
            QStringLiteral("4711"),
            QStringLiteral("/tmp/i"),
            QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7))};
}

TEST(DocumentUrl, ThreeTemplates)
{
    struct Case {
        const char *request;
        const char *url;
    } cases[] = {
        {"43<prm>[prmidqy]:=12;;[prmprm]:=fecha=x</prm>",
         "/opt/pelmo/System/"
         "vymQuery2008.vbd?psidqy=12|psidempresa=12|psidusuario=3|psckey=vym01|psKeyInit=4711_"
         "1214090507|fecha=x"},
        {"43<prm>[prmprm]:=a=1</prm>", "/opt/pelmo/System/"
                                       "vymQuery2008.vbd?psidqy=|psidempresa=12|psidusuario=3|"
                                       "psckey=vym01|psKeyInit=4711_1214090507|a=1"},
        {"27<prm>[prmidqy]:=7</prm>", "/opt/pelmo/System/"
                                      "vymQueryG2008.vbd?psidqy=7|psidempresa=12|psidusuario=3|"
                                      "psckey=vym01|psKeyInit=4711_1214090507"
                                      "|psIniTempFile=csctmp_4711_GRAPH_|"},
        {"vymCatalog", "/opt/pelmo/System/"
                       "vymCatalog.vbd?psidempresa=12|psidusuario=3|psckey=vym01|psKeyInit=4711_"
                       "1214090507|psTempDir=/tmp/i|"},
        // Extra parameters cannot fill the report id, but may ask for the temporary names.
        {"vymReprice<prm>[prmprm]:=q=[psidqy]|t=[psTempDir]</prm>",
         "/opt/pelmo/System/"
         "vymReprice.vbd?psidempresa=12|psidusuario=3|psckey=vym01|psKeyInit=4711_1214090507|"
         "psTempDir=/tmp/i"
         "|q=[psidqy]|t=/tmp/i"},
    };
    // Route 43 uses the query template and 27 the graph template, whose extra psIniTempFile is
    // built from the session key; the named routes shown use their own .vbd and add psTempDir.
    for (const Case &c : cases)
        EXPECT_EQ(BuildDocumentUrl(DocumentRoute::parse(QString::fromUtf8(c.request)), session()),
                  QString::fromUtf8(c.url))
            << c.request;
}

TEST(DocumentRoute, ValuesEndAtAFurtherAssignmentAndBadPiecesFail)
{
    // Keys match case-insensitively around spaces; the report id keeps only its leading digits
    // (12abc gives 12); a value ends at a further := (a=1:=2 gives a=1); and [otro] without a
    // value raises no error.
    const DocumentRoute route = DocumentRoute::parse(
        QStringLiteral("43<prm> [PRMIDQY] :=12abc;;[prmprm]:= a=1:=2 ;;[otro]</prm>"));
    EXPECT_EQ(route.route, QStringLiteral("43"));
    EXPECT_EQ(route.reportId, QStringLiteral("12"));
    EXPECT_EQ(route.extra, QStringLiteral("a=1"));
    // A known key without a value, an empty piece between ;; separators, and a trailing ;; each
    // raise SubscriptOutOfRange.
    for (const char *bad : {"43<prm>[prmidqy]</prm>", "43<prm>[prmidqy]:=1;;;;[prmprm]:=x</prm>",
                            "43<prm>[prmidqy]:=1;;</prm>"}) {
        try {
            DocumentRoute::parse(QString::fromUtf8(bad));
            ADD_FAILURE() << bad;
        } catch (const vb::Error &error) {
            EXPECT_EQ(error.number(), vb::err::SubscriptOutOfRange) << bad;
        }
    }
}

TEST(AbrirDocumentoVBD, ResetsTheMailboxRecordsAndNavigatesThePane)
{
    Session s;
    DocumentOpener opener(s.context(), s.hub, s.window,
                          [] { return QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)); });
    // Report 5 with no extra parameters still ends the address with a bare '|', and the empty
    // frame shows as the trailing '|)'.
    opener.AbrirDocumentoVBD(QStringLiteral("43"), 5, QString());
    const QString url = QStringLiteral("/opt/pelmo/System/"
                                       "vymQuery2008.vbd?psidqy=5|psidempresa=12|psidusuario=3|"
                                       "psckey=vym01|psKeyInit=4711_1214090507|");
    EXPECT_EQ(s.log, (Log{QStringLiteral("AgregarHistorial(") + url + QStringLiteral("|)"),
                          QStringLiteral("NavegarURL(") + url + QStringLiteral("|)")}));
    // Opening a document sets both menu properties to "...".
    EXPECT_EQ(s.window.properties[QStringLiteral("ptyMenu")], QStringLiteral("..."));
    EXPECT_EQ(s.window.properties[QStringLiteral("ptyAcciones")], QStringLiteral("..."));
}

TEST(DocumentParameters, KindStringAndReading)
{
    // Kind matching ignores case: the query document gives 1, the graph document 2 and vymReprice
    // 3.
    EXPECT_EQ(DocumentKind(QStringLiteral("/x/VYMQUERY2008.vbd?a")), 1);
    EXPECT_EQ(DocumentKind(QStringLiteral("/x/vymQueryG2008.vbd?a")), 2);
    EXPECT_EQ(DocumentKind(QStringLiteral("/x/vymReprice.vbd?a")), 3);

    // Only the first '?' splits the address, so a second one stays in the parameters.
    EXPECT_EQ(DocumentParameterString(QStringLiteral("/a.vbd?x=1?y"), {}), QStringLiteral("x=1?y"));
    // Given a second argument, the parameters are read from it instead: cut at its first @#@ and
    // trimmed.
    EXPECT_EQ(
        DocumentParameterString(QStringLiteral("/a.vbd"), QStringLiteral(" /a.vbd?x=2 @#@-0@#@-")),
        QStringLiteral("x=2"));

    const std::vector<std::pair<QString, QString>> expected{{"psidqy", "12"},
                                                            {"nota", "a|b \"c\" d%20e"}};
    // Names are lowercased; [prmprm] pieces, plain or encoded, are dropped; %7C and %22 decode,
    // while %20 stays encoded unless the second argument is true.
    EXPECT_EQ(
        ParseDocumentParameters(
            QStringLiteral("PSIDQY=12|[prmprm]|%5Bprmprm%5D|nota=a%7Cb %22c%22 d%20e"), false),
        expected);
    EXPECT_EQ(ParseDocumentParameters(QStringLiteral("n=a%20b"), true)[0].second,
              QStringLiteral("a b"));
}

} // namespace
