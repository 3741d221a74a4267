/*
 * Drives a real BrowserPane through WebEngine over local pages written to a temporary directory.
 * SetUp records every beforeNavigate, newWindow and documentComplete report in vectors: Host
 * requests pass unchanged, other requests go to the test's `decide` or are cancelled, and new
 * windows are always cancelled. It then loads the frameset home page and waits for its completion,
 * so each test starts with the menu and centro frames loaded. Tests act through scripts run in the
 * top document or the menu frame, and wait by running a real event loop. main registers the
 * internal schemes before the QApplication exists.
 */
#include "web/browserpane.h"
#include "web/editmenu.h"
#include "web/tests/eventwait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <ostream>

#include <functional>
#include <memory>
#include <vector>

// Readable failure messages.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using web::BrowserPane;
using web::NavigationKind;
using web::NavigationRequest;

using webtest::kWaitMs;
using webtest::pump;
using webtest::waitUntil;

// The generated pages of a small shell: a frameset with a menu frame beside the central one.
class Pages {
public:
    // The menu page gathers every way of leaving a page the tests exercise; the internal link's
    // href keeps leading and trailing spaces, a malformed escape and brackets, so the tests can
    // check that the text reaches the host unchanged.
    Pages()
    {
        write(u"new_home.htm"_qs,
              uR"(<html><head><meta charset="utf-8"><title>new_home</title></head>
<frameset cols="200,*" frameborder="0" border="0">
<frame name="menu" src="menu.htm"><frame name="centro" src="centro.htm">
</frameset></html>)"_qs);
        write(u"menu.htm"_qs, uR"(<html><head><meta charset="utf-8"><title>menu</title></head><body>
<a id="internal" href=" vymnav:Página uno?x=%zz&y=[psIDEmpresa] " target="centro">interno</a>
<a id="plain" href="centro2.htm" target="centro">plano</a>
<a id="elsewhere" href="vymnav:fuera" target="nuevo">fuera</a>
<a id="own" href="vymcod:*recargar">propio</a>
<form id="search" action="vymmnu:12_100_50?viejo=1" target="centro">
<input name="q" value="a b&amp;c"><input name="n" value="ñ">
<button id="send" name="boton" value="ir">Ir</button></form>
<form id="save" method="post" action="vymnav:guardar" target="centro">
<input name="nota" value="x y"></form>
</body></html>)"_qs);
        // A frame set that fills its empty central frame from its own script.
        write(u"vacio.htm"_qs, uR"(<html><head><meta charset="utf-8"><title>vacio</title></head>
<frameset cols="200,*" onload="frames.centro.location.href = 'vymcod:frame_InfoInicial'">
<frame name="menu" src="menu.htm"><frame name="centro"></frameset></html>)"_qs);
        // Each page carries its own name as its title, so centroTitle tells which one the centro
        // frame shows.
        write(u"centro.htm"_qs, page(u"centro"_qs));
        write(u"centro2.htm"_qs, page(u"centro2"_qs));
    }
    // path is the filesystem form handed to navigate and seen in Host requests; url is the file:
    // URL form that documentComplete and location report.
    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    QString url(const QString &name) const { return QUrl::fromLocalFile(path(name)).toString(); }

private:
    static QString page(const QString &title)
    {
        return u"<html><head><meta charset=\"utf-8\"><title>"_qs + title
               + u"</title></head><body><h1>"_qs + title + u"</h1></body></html>"_qs;
    }
    void write(const QString &name, const QString &text)
    {
        QFile file(path(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }
    // The directory and its files are removed when the Pages object is destroyed, so each test
    // writes its own set.
    QTemporaryDir m_dir;
};

// One documentComplete report; an empty frame name stands for the top document.
struct Completed {
    QString frame;
    QString url;
};

class BrowserPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pane = std::make_unique<BrowserPane>();
        pane->resize(800, 600);
        pane->show();
        // Requests of kind Host are recorded but left with cancel unset, so the pane loads them as
        // asked.
        QObject::connect(pane.get(), &BrowserPane::beforeNavigate, [this](NavigationRequest &r) {
            // The home page itself loads; everything else is the test's to decide.
            if (r.kind == NavigationKind::Host) {
                hostRequests.push_back(r);
                return;
            }
            requests.push_back(r);
            // decide may rewrite r.url or leave the request alone; without one, every request is
            // refused and the frames keep their pages.
            if (decide)
                decide(r);
            else
                r.cancel = true;
        });
        // Every new window is refused, so a test finds such requests only in `windows`.
        QObject::connect(pane.get(), &BrowserPane::newWindow, [this](NavigationRequest &r) {
            windows.push_back(r);
            r.cancel = true;
        });
        QObject::connect(pane.get(), &BrowserPane::documentComplete,
                         [this](const QString &frame, const QString &url) {
                             completed.push_back({frame, url});
                         });
        loadHome();
    }

    void loadHome()
    {
        // Cleared first so that a report from an earlier load cannot satisfy the wait.
        completed.clear();
        pane->navigate(pages.path(u"new_home.htm"_qs));
        ASSERT_TRUE(waitForComplete(QString(), pages.url(u"new_home.htm"_qs))) << seen();
    }
    std::string seen() const
    {
        // Joins the reports as "frame=url " pairs, for failure messages.
        QString text;
        for (const Completed &c : completed)
            text += c.frame + u'=' + c.url + u' ';
        return text.toStdString();
    }

    bool waitForComplete(const QString &frame, const QString &url)
    {
        return waitUntil([&] { return indexOf(frame, url) >= 0; });
    }
    // Gives the position of the first matching report, so tests can compare the order in which
    // frames completed.
    int indexOf(const QString &frame, const QString &url) const
    {
        for (std::size_t i = 0; i < completed.size(); ++i)
            if (completed[i].frame == frame && completed[i].url == url)
                return int(i);
        return -1;
    }

    // Runs script in the top document and waits for its value (never from inside a console
    // callback, where WebEngine would deadlock).
    QVariant js(const QString &code)
    {
        // The callback fills these locals; waitUntil keeps the event loop running until it has
        // run.
        QVariant result;
        bool done = false;
        pane->view()->page()->runJavaScript(code, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(waitUntil([&] { return done; })) << code.toStdString();
        return result;
    }
    QVariant inMenu(const QString &code)
    {
        // Runs code through the menu frame's eval, so `window.marker = 7` becomes
        // frames.menu.eval('window.marker = 7').
        return js(u"frames.menu.eval("_qs + quoted(code) + u')');
    }
    static QString quoted(QString text)
    {
        // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is
        // not doubled again: it's becomes 'it\'s'.
        return u'\'' + text.replace(u'\\', u"\\\\"_qs).replace(u'\'', u"\\'"_qs) + u'\'';
    }
    QString centroTitle() { return js(u"frames.centro.document.title"_qs).toString(); }

    // Declared before pane, so the pane is destroyed first and the files outlive it.
    Pages pages;
    std::unique_ptr<BrowserPane> pane;
    std::function<void(NavigationRequest &)> decide;
    std::vector<NavigationRequest> requests;
    std::vector<NavigationRequest> hostRequests;
    std::vector<NavigationRequest> windows;
    std::vector<Completed> completed;
};

TEST_F(BrowserPaneTest, EveryFrameReportsCompleteBeforeItsFrameset)
{
    // The child frames must report before the frameset that holds them, and only the home page
    // itself passed through as a Host request; the frames loaded from its src attributes did not.
    const int top = indexOf(QString(), pages.url(u"new_home.htm"_qs));
    const int menu = indexOf(u"menu"_qs, pages.url(u"menu.htm"_qs));
    const int centro = indexOf(u"centro"_qs, pages.url(u"centro.htm"_qs));
    ASSERT_GE(menu, 0);
    ASSERT_GE(centro, 0);
    EXPECT_LT(menu, top);
    EXPECT_LT(centro, top);
    EXPECT_TRUE(pane->hasFrames());
    EXPECT_EQ(pane->location(u"centro"_qs), pages.url(u"centro.htm"_qs));
    EXPECT_EQ(pane->location(), pages.url(u"new_home.htm"_qs));
    ASSERT_EQ(hostRequests.size(), 1u);
    EXPECT_EQ(hostRequests[0].url, pages.path(u"new_home.htm"_qs));
    EXPECT_TRUE(hostRequests[0].targetFrame.isEmpty());
}

TEST_F(BrowserPaneTest, InternalLinkInOneFrameReachesTheHostAsWrittenAndOnlyItsTargetChanges)
{
    // A value kept in the menu's window; reading it back later shows the menu frame was never
    // reloaded.
    inMenu(u"window.marker = 7"_qs);
    // A real mouse click on the link, where the menu frame shows it.
    const QVariantList box
        = inMenu(u"(r => [r.left + 2, r.top + r.height / 2])"
                 u"(document.getElementById('internal').getBoundingClientRect())"_qs)
              .toList();
    ASSERT_EQ(box.size(), 2);
    // The click goes to the widget that receives the view's input; the menu frame sits at the
    // pane's top-left corner, so its client coordinates serve as view coordinates.
    QWidget *surface = pane->view()->focusProxy();
    ASSERT_NE(surface, nullptr);
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(box[0].toInt(), box[1].toInt()));
    ASSERT_TRUE(waitUntil([&] { return !requests.empty(); }));
    EXPECT_EQ(requests[0].url, u" vymnav:Página uno?x=%zz&y=[psIDEmpresa] ");
    EXPECT_EQ(requests[0].targetFrame, u"centro");
    EXPECT_EQ(requests[0].kind, NavigationKind::Link);
    EXPECT_EQ(requests[0].sourceUrl, pages.url(u"menu.htm"_qs));
    // The default decision cancelled the link, so the target frame still shows its page.
    EXPECT_EQ(centroTitle(), u"centro");

    completed.clear();
    // navigate makes the pane busy until the target frame reports complete.
    EXPECT_FALSE(pane->isBusy());
    pane->navigate(pages.path(u"centro2.htm"_qs), u"centro"_qs);
    EXPECT_TRUE(pane->isBusy());
    ASSERT_TRUE(waitForComplete(u"centro"_qs, pages.url(u"centro2.htm"_qs)));
    EXPECT_FALSE(pane->isBusy());
    EXPECT_EQ(centroTitle(), u"centro2");
    EXPECT_EQ(inMenu(u"window.marker"_qs).toInt(), 7);
    // Only the frame changed: the top document keeps its address.
    EXPECT_EQ(js(u"location.href"_qs).toString(), pages.url(u"new_home.htm"_qs));
    // The pause gives any other frame time to report; none must.
    pump(100);
    ASSERT_EQ(completed.size(), 1u);
    // Without a history entry: the frame cannot go back to the page it replaced.
    EXPECT_EQ(js(u"history.length"_qs).toInt(), 1);
}

// One way of leaving the menu page and the request it must produce; newWindow selects whether it
// arrives through newWindow or beforeNavigate.
struct LeavingRow {
    const char *name;
    QString script; // run in the menu frame
    QString url;
    QString target;
    NavigationKind kind;
    QList<std::pair<QString, QString>> fields;
    bool newWindow = false;
    QString source = u"menu.htm"_qs; // the page named as the request's source
};

void PrintTo(const LeavingRow &row, std::ostream *out)
{
    *out << row.name;
}

class LeavingAPage : public BrowserPaneTest, public ::testing::WithParamInterface<LeavingRow> {};

TEST_P(LeavingAPage, ReachesTheHostWithTheTextAndTargetThePageGave)
{
    const LeavingRow &row = GetParam();
    inMenu(row.script);
    // The vector where this row's request is expected.
    auto &seen = row.newWindow ? windows : requests;
    ASSERT_TRUE(waitUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen[0].url, row.url);
    EXPECT_EQ(seen[0].targetFrame, row.target);
    EXPECT_EQ(seen[0].kind, row.kind);
    EXPECT_EQ(seen[0].formFields, row.fields);
    EXPECT_EQ(seen[0].sourceUrl, pages.url(row.source));
    pump(50);
    // Exactly one report in both vectors together: no request was reported twice or by both
    // routes.
    EXPECT_EQ(requests.size() + windows.size(), 1u);
    // Cancelled, so nothing was loaded into centro.
    EXPECT_EQ(centroTitle(), u"centro");
}

// Field values as the page holds them, with its &amp; entity already decoded.
const QList<std::pair<QString, QString>> kSearchFields{{u"q"_qs, u"a b&c"_qs}, {u"n"_qs, u"ñ"_qs}};
// Submitting through the button adds that button's name and value after the form's own fields.
const QList<std::pair<QString, QString>> kButtonFields{
    {u"q"_qs, u"a b&c"_qs}, {u"n"_qs, u"ñ"_qs}, {u"boton"_qs, u"ir"_qs}};

// The GET rows expect the action's own query to be replaced by the encoded fields, with a space as
// +, & as %26 and ñ as its UTF-8 bytes. A script that sets another frame's location names that
// frame's document as the source, not the menu. A target naming no frame, or a window.open without
// a name (reported as _blank), arrives as a new window.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingAPage,
    ::testing::Values(
        LeavingRow{"FormSentWithItsButton", u"document.getElementById('send').click()"_qs,
                   u"vymmnu:12_100_50?q=a+b%26c&n=%C3%B1&boton=ir"_qs, u"centro"_qs,
                   NavigationKind::FormSubmit, kButtonFields},
        LeavingRow{"FormSentByScript", u"document.getElementById('search').submit()"_qs,
                   u"vymmnu:12_100_50?q=a+b%26c&n=%C3%B1"_qs, u"centro"_qs,
                   NavigationKind::FormSubmit, kSearchFields},
        LeavingRow{"FormPostedToAnInternalScheme",
                   u"document.getElementById('save').requestSubmit()"_qs,
                   u"vymnav:guardar"_qs,
                   u"centro"_qs,
                   NavigationKind::FormSubmit,
                   {{u"nota"_qs, u"x y"_qs}}},
        LeavingRow{"LinkWithoutTargetAimsAtItsOwnFrame",
                   u"document.getElementById('own').click()"_qs,
                   u"vymcod:*recargar"_qs,
                   u"menu"_qs,
                   NavigationKind::Link,
                   {}},
        LeavingRow{"WindowOpenIntoAFrame",
                   u"window.open('vymobj:abrir 1', 'centro')"_qs,
                   u"vymobj:abrir 1"_qs,
                   u"centro"_qs,
                   NavigationKind::WindowOpen,
                   {}},
        LeavingRow{"ScriptSetsAnotherFramesLocation",
                   u"parent.centro.location.href = 'vymgo:-1'"_qs,
                   u"vymgo:-1"_qs,
                   u"centro"_qs,
                   NavigationKind::Script,
                   {},
                   false,
                   u"centro.htm"_qs},
        LeavingRow{"ScriptSetsItsOwnLocation",
                   u"location.replace('vymvbd:nada')"_qs,
                   u"vymvbd:nada"_qs,
                   u"menu"_qs,
                   NavigationKind::Script,
                   {}},
        LeavingRow{"RefreshTag",
                   u"document.head.insertAdjacentHTML('beforeend', "
                   u"'<meta http-equiv=\"refresh\" content=\"0;url=vymnav:recargar\">')"_qs,
                   u"vymnav:recargar"_qs,
                   u"menu"_qs,
                   NavigationKind::Script,
                   {}},
        LeavingRow{"LinkToAnUnknownTarget",
                   u"document.getElementById('elsewhere').click()"_qs,
                   u"vymnav:fuera"_qs,
                   u"nuevo"_qs,
                   NavigationKind::Link,
                   {},
                   true},
        LeavingRow{"WindowOpenWithoutName",
                   u"window.open('https://example.org/')"_qs,
                   u"https://example.org/"_qs,
                   u"_blank"_qs,
                   NavigationKind::WindowOpen,
                   {},
                   true}),
    [](const ::testing::TestParamInfo<LeavingRow> &info) { return std::string(info.param.name); });

TEST_F(BrowserPaneTest, FrameSetFillingAnEmptyFrameByScriptReachesTheHost)
{
    // The host answers the internal address with a loadable file, as a host serving generated
    // pages would.
    decide = [this](NavigationRequest &r) { r.url = pages.path(u"centro.htm"_qs); };
    completed.clear();
    pane->navigate(pages.path(u"vacio.htm"_qs));
    // The frameset's onload sets the empty centro frame's location; the request names vacio.htm,
    // the document holding that frame, as its source.
    ASSERT_TRUE(waitUntil([&] { return !requests.empty(); })) << seen();
    EXPECT_EQ(requests[0].url, u"vymcod:frame_InfoInicial");
    EXPECT_EQ(requests[0].targetFrame, u"centro");
    EXPECT_EQ(requests[0].kind, NavigationKind::Script);
    EXPECT_EQ(requests[0].sourceUrl, pages.url(u"vacio.htm"_qs));
    ASSERT_TRUE(waitForComplete(u"centro"_qs, pages.url(u"centro.htm"_qs))) << seen();
    EXPECT_EQ(centroTitle(), u"centro");
    // Loading the address the host left raised no further request.
    EXPECT_EQ(requests.size(), 1u);
}

TEST_F(BrowserPaneTest, WhatTheHostLetsThroughLoadsTheTargetFrameAtTheAddressTheHostLeft)
{
    // Leaving the request untouched lets it load at its own address.
    decide = [](NavigationRequest &) {};
    inMenu(u"document.getElementById('plain').click()"_qs);
    ASSERT_TRUE(waitForComplete(u"centro"_qs, pages.url(u"centro2.htm"_qs)));
    // The address is the href as written, not resolved against the menu page.
    EXPECT_EQ(requests.back().url, u"centro2.htm");

    // A request for a generated page: the host writes the file and hands its path back.
    decide = [this](NavigationRequest &r) { r.url = pages.path(u"centro.htm"_qs); };
    completed.clear();
    inMenu(u"document.getElementById('internal').click()"_qs);
    ASSERT_TRUE(waitForComplete(u"centro"_qs, pages.url(u"centro.htm"_qs)));
    EXPECT_EQ(centroTitle(), u"centro");

    // An internal address left as it is cannot be loaded: the frame keeps its page.
    decide = [](NavigationRequest &) {};
    completed.clear();
    inMenu(u"document.getElementById('internal').click()"_qs);
    // Waits long enough for a load to report if one had begun.
    pump(300);
    EXPECT_TRUE(completed.empty());
    EXPECT_FALSE(pane->isBusy());
    EXPECT_EQ(centroTitle(), u"centro");
}

TEST_F(BrowserPaneTest, NativeDocumentTakesThePlaceOfAFrameOrOfThePaneAndGivesItBack)
{
    QPointer<QLabel> shown;
    // Only addresses containing ".vbd?" get a native widget; for any other, the provider returns
    // null and the pane loads a page.
    pane->setDocumentProvider([&](const QString &address) -> QWidget * {
        if (!address.contains(u".vbd?"))
            return nullptr;
        shown = new QLabel(u"Informe"_qs);
        return shown;
    });
    inMenu(u"window.marker = 7"_qs);
    // No such file exists: the provider decides from the text of the address alone.
    const QString document = pages.path(u"System/vymQuery2008.vbd?psidqy=12|"_qs);

    pane->navigate(document, u"centro"_qs);
    EXPECT_TRUE(pane->isBusy());
    ASSERT_TRUE(waitForComplete(u"centro"_qs, document));
    EXPECT_FALSE(pane->isBusy());
    ASSERT_TRUE(shown);
    EXPECT_EQ(pane->document(u"centro"_qs), shown.data());
    EXPECT_EQ(pane->location(u"centro"_qs), document);
    EXPECT_TRUE(shown->isVisible());
    // The frameset gives the menu 200 pixels, so centro spans x 200 to 800 at the pane's full
    // height of 600; after a resize to 900x500 it becomes 700x500.
    EXPECT_EQ(shown->geometry(), QRect(200, 0, 600, 600));
    EXPECT_EQ(inMenu(u"window.marker"_qs).toInt(), 7);

    pane->resize(900, 500);
    EXPECT_TRUE(waitUntil([&] { return shown->geometry() == QRect(200, 0, 700, 500); }))
        << shown->geometry().width() << "x" << shown->geometry().height();

    completed.clear();
    pane->navigate(pages.path(u"centro2.htm"_qs), u"centro"_qs);
    ASSERT_TRUE(waitForComplete(u"centro"_qs, pages.url(u"centro2.htm"_qs)));
    // A page loaded into the frame removes the native document; the QPointer turns null once its
    // widget is deleted, which the test waits for.
    EXPECT_EQ(pane->document(u"centro"_qs), nullptr);
    EXPECT_TRUE(waitUntil([&] { return shown.isNull(); }));
    EXPECT_EQ(centroTitle(), u"centro2");

    // In place of the whole pane, and back to the pages.
    pane->navigate(document);
    ASSERT_TRUE(waitForComplete(QString(), document));
    ASSERT_TRUE(shown);
    EXPECT_EQ(pane->document(), shown.data());
    EXPECT_EQ(pane->location(), document);
    EXPECT_FALSE(pane->hasFrames());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(pane->view()->isVisible());
    // The frames went with the page it replaced.
    pane->navigate(pages.path(u"centro.htm"_qs), u"centro"_qs);
    EXPECT_FALSE(pane->isBusy());
    EXPECT_EQ(pane->document(), shown.data());
    // Loading the home page brings back the web view and removes the native widget.
    loadHome();
    EXPECT_EQ(pane->document(), nullptr);
    EXPECT_TRUE(pane->view()->isVisible());
    EXPECT_TRUE(waitUntil([&] { return shown.isNull(); }));
}

TEST_F(BrowserPaneTest, PropertyMailboxIsSharedByHostDocumentsAndPages)
{
    // A name never put reads back as an empty Variant.
    EXPECT_TRUE(pane->getProperty(u"ptyMenu"_qs).isEmpty());
    pane->putProperty(u"ptyMenu"_qs, vb::Variant(u"..."_qs));
    pane->putProperty(u"ptyAcciones"_qs, vb::Variant(u"..."_qs));
    EXPECT_TRUE(pane->getProperty(u"ptyMenu"_qs).sameAs(vb::Variant(u"..."_qs)));

    // A forged report (a page cannot know the pane's token) changes nothing; a published one
    // arrives, and reports keep their order, so the forged one would have come first.
    js(uR"(console.log('\x1epane:00000000 {"k":"put","name":"ptyMenu","value":"forjado"}');
           frames.centro.browserPane.putProperty('ptyAcciones', 'Ayuda:=0'))"_qs);
    ASSERT_TRUE(waitUntil(
        [&] { return pane->getProperty(u"ptyAcciones"_qs).sameAs(vb::Variant(u"Ayuda:=0"_qs)); },
        kWaitMs));
    // The forged report would have arrived before the published one, so ptyMenu still holding its
    // value shows it was ignored.
    EXPECT_TRUE(pane->getProperty(u"ptyMenu"_qs).sameAs(vb::Variant(u"..."_qs)));
}

// The pane offers no browser menu (back, reload, save, view source): only editing in a field and
// copying a selection, in Spanish, each entry enabled as the field allows.
TEST(PaneEditMenu, OffersEditingInAFieldAndCopyingASelectionOnly)
{
    using Flag = QWebEngineContextMenuRequest::EditFlag;
    // Marks disabled entries with " (off)", so a single list comparison checks both captions and
    // enabled states.
    const auto captions = [](const std::vector<web::EditMenuEntry> &entries) {
        QStringList list;
        for (const web::EditMenuEntry &e : entries)
            list << (e.enabled ? e.caption : e.caption + u" (off)"_qs);
        return list;
    };
    // Outside a field and with no selection there is no menu; a selection alone offers Copiar.
    EXPECT_TRUE(web::editMenuEntries(false, {}, false).empty()) << "no menu on a plain page";
    EXPECT_EQ(captions(web::editMenuEntries(false, {}, true)), QStringList{u"Copiar"_qs});
    const QWebEngineContextMenuRequest::EditFlags pasteOnly
        = QWebEngineContextMenuRequest::EditFlags(Flag::CanPaste) | Flag::CanSelectAll;
    // In a field every editing entry appears, each enabled only as its flag allows.
    EXPECT_EQ(captions(web::editMenuEntries(true, pasteOnly, false)),
              (QStringList{u"Deshacer (off)"_qs, u"Rehacer (off)"_qs, u"Cortar (off)"_qs,
                           u"Copiar (off)"_qs, u"Pegar"_qs, u"Seleccionar todo"_qs}));
    const std::vector<web::EditMenuEntry> all = web::editMenuEntries(true, {}, true);
    // Whatever is offered maps to one of the six editing actions.
    for (const web::EditMenuEntry &e : all)
        EXPECT_TRUE(e.action == QWebEnginePage::Undo || e.action == QWebEnginePage::Redo
                    || e.action == QWebEnginePage::Cut || e.action == QWebEnginePage::Copy
                    || e.action == QWebEnginePage::Paste || e.action == QWebEnginePage::SelectAll);
}

} // namespace

int main(int argc, char **argv)
{
    // The test loads only its own local pages. WebEngine's sandbox refuses root and needs kernel
    // features that build containers often lack; software rendering suits offscreen, and a
    // container's small /dev/shm must not starve the renderer.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Each variable is set only when absent, so the environment running the tests can override it.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage");
    // Qt requires this attribute to be set before the application object is created for WebEngine
    // to work.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Must run before the QApplication below, as WebEngine accepts scheme declarations only while
    // no application object exists.
    BrowserPane::registerInternalSchemes({u"vymgo"_qs, u"vymnav"_qs, u"vymapp"_qs, u"vymobj"_qs,
                                          u"vymmnu"_qs, u"vymsrc"_qs, u"vymerr"_qs, u"vymvbd"_qs,
                                          u"vymcod"_qs});
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
