/*
 * Tests Navegador::Navegar, the router that looks at a URL's leading internal scheme. It either
 * handles the link and cancels the browser's navigation, or leaves the address to the browser. The
 * file also tests the text helpers the router uses. Router wires a Navegador and PopupMenus to
 * Session's fakes, with menu rows served from a map and a fixed date, so each test reads the
 * resulting calls from the shared log. A parameterised table maps one URL per scheme to the single
 * call it must produce. Further tests check which page a link comes from.
 */
#include "fakes.h"

#include "shell/navigation/navegador.h"
#include "shell/navigation/popupmenus.h"
#include "shell/navigation/urltext.h"

#include <gtest/gtest.h>

#include <utility>

using namespace shell;
using namespace shelltest;

namespace {

struct Router : Session {
    // Rows per menu id; operator[] returns an empty list for an id a test never filled.
    std::map<int32_t, std::vector<MenuRow>> menus;
    // The last lambda supplies the date PopupMenus uses. It is fixed so calendar actions can be
    // compared as text.
    PopupMenus popups{context(), timers, [this](int32_t id) { return menus[id]; },
                      [] { return QDate(2026, 12, 14); }};
    // Declared after popups, which it is given, so popups is constructed first.
    Navegador navegador{context(), hub, session, timers, popups, window};

    // The calls a URL leads to; `cancel` tells whether the browser was stopped.
    Log route(const QString &url, const QString &target, bool *cancel = nullptr,
              QString *urlOut = nullptr)
    {
        // Cleared on every call, so one Router can route several URLs within a test.
        log.clear();
        // Navegar may rewrite the URL in place, as source links do, so a copy is passed and handed
        // back through urlOut.
        QString text = url;
        bool cancelled = false;
        navegador.Navegar(text, target, cancelled);
        if (cancel)
            *cancel = cancelled;
        if (urlOut)
            *urlOut = text;
        return log;
    }
};

struct RouteCase {
    const char *name;
    const char *url;
    const char *call; // "" when nothing is called
};

// Prints the case name so a failing parameter is identifiable.
std::ostream &operator<<(std::ostream &os, const RouteCase &c)
{
    return os << c.name;
}

class RoutingTable : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RoutingTable, EachSchemeReachesItsRoutine)
{
    Router r;
    bool cancel = false;
    // Every routed scheme cancels the browser's own navigation, including vymvbd, which logs
    // nothing.
    const Log calls = r.route(QString::fromUtf8(GetParam().url), QStringLiteral("centro"), &cancel);
    EXPECT_TRUE(cancel);
    const QString expected = QString::fromUtf8(GetParam().call);
    if (expected.isEmpty())
        EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1Char('\n')).toStdString();
    else
        EXPECT_EQ(calls, Log{expected});
}

// Scheme names match in any letter case, and bracketed session placeholders are substituted in any
// letter case. A leading * in vymcod turns off both navigation and file writing. The route 43
// opens a document only when a <prm> block follows it, and the frame names IFRAME_QUERY and
// frame_GraficaQuery become 43 and 27. The last argument names each generated test after
// RouteCase::name.
INSTANTIATE_TEST_SUITE_P(
    Navegar, RoutingTable,
    ::testing::Values(
        RouteCase{"go", "VYMGO:-1", "DiferirHistorial(-1)"},
        RouteCase{"nav", "vymNav:do_LogOff", "MainNavigate(do_LogOff|centro|1)"},
        RouteCase{"navPlaceholders",
                  "vymnav:x?e=[PSIDEMPRESA]&u=[psIDUsuario]&n=[psNombreUsuario]&c=[psNombreEmpresa]"
                  "&s=[psIDSucursal]&r=[psRootPath]",
                  "MainNavigate(x?e=12&u=3&n=Ana&c=Demo SA&s=2&r=/opt/pelmo|centro|1)"},
        RouteCase{"app", "vymapp:[psRootPath]/Aplicaciones/diary",
                  "EjecutarAplicacionInstalada(/opt/pelmo/Aplicaciones/diary|)"},
        RouteCase{
            "codPage", "vymcod:Calendario<prm>[prmValue]:=20261214</prm>",
            "GenerarCodeScript(Calendario<prm>[prmValue]:=20261214</prm>|centro|nav=1|file=1|)"},
        RouteCase{"codSilent", "vymcod:*fnc_Grabar<prm>[prmX]:=1</prm>",
                  "GenerarCodeScript(fnc_Grabar<prm>[prmX]:=1</prm>|centro|nav=0|file=0|)"},
        RouteCase{"codQuery", "vymcod:43<prm>[prmidqy]:=12</prm>",
                  "AbrirDocumentoVBD(|0|43<prm>[prmidqy]:=12</prm>)"},
        RouteCase{"codQueryByFrame",
                  "vymcod:IFRAME_QUERY<prm>[prmidqy]:=12;;[prmprm]:=fecha=x</prm>",
                  "AbrirDocumentoVBD(|0|43<prm>[prmidqy]:=12;;[prmprm]:=fecha=x</prm>)"},
        RouteCase{"codChartByFrame", "vymcod:frame_GraficaQuery<prm>[prmidqy]:=7</prm>",
                  "AbrirDocumentoVBD(|0|27<prm>[prmidqy]:=7</prm>)"},
        RouteCase{"codByName", "vymcod:vymReprice", "AbrirDocumentoVBD(|0|vymReprice)"},
        RouteCase{"codRouteWithoutBlock", "vymcod:43",
                  "GenerarCodeScript(43|centro|nav=1|file=1|)"},
        RouteCase{"vbd", "vymvbd:anything", ""}, RouteCase{"emptyError", "vymerr:", "PausaBreve"}),
    [](const auto &info) { return std::string(info.param.name); });

// Addresses without a leading internal scheme log nothing and leave cancel false.
TEST(Navegar, OrdinaryAddressesAreLeftToTheBrowser)
{
    Router r;
    for (const char *url : {"about:blank", "https://example.com/page",
                            "file:///tmp/pelmo/Interface/csctmp_1_x.htm"}) {
        bool cancel = false;
        EXPECT_TRUE(r.route(QString::fromUtf8(url), {}, &cancel).isEmpty()) << url;
        EXPECT_FALSE(cancel) << url;
    }
}

// Only a real internal link acts: a scheme written into another site's address, its query or
// its fragment must not start a program, an object command or a shell command.
TEST(Navegar, SchemesInsideAnotherAddressDoNothing)
{
    Router r;
    // Each address carries a scheme somewhere other than at its start: in a query, a fragment, a
    // path, or joined to other letters in a file name. None of them acts, and none arms the popup
    // timer.
    for (const char *url : {"https://evil.example/?next=vymapp:/bin/sh",
                            "http://x.example/vymobj:WEmpresas<prm>Manage:=EM0</prm>",
                            "file:///tmp/page.htm?go=vymnav:do_LogOff",
                            "file:///tmp/page.htm#vymapp:/bin/sh", "file:///tmp/xvymnav:login"}) {
        bool cancel = false;
        EXPECT_TRUE(r.route(QString::fromUtf8(url), {}, &cancel).isEmpty()) << url;
        EXPECT_FALSE(cancel) << url;
        EXPECT_FALSE(r.timers.state(Timer::PopUp).enabled) << url;
    }
}

TEST(Navegar, RelativeLinkResolvedAgainstAGeneratedPageStillActs)
{
    Router r;
    bool cancel = false;
    // Under main.TempDir, a scheme forming the last path segment of a file URL still acts, and the
    // empty target becomes an empty frame.
    EXPECT_EQ(r.route(QStringLiteral("file:///tmp/pelmo/Interface/vymnav:login"), {}, &cancel),
              Log{QStringLiteral("MainNavigate(login||1)")});
    EXPECT_TRUE(cancel);
}

TEST(Navegar, TheLeadingSchemeWinsOverOnesInItsPayload)
{
    Router r;
    // Only the leading scheme is matched; the vymnav text inside the parameter is passed on
    // unchanged.
    EXPECT_EQ(
        r.route(QStringLiteral("vymcod:abc<prm>[prmX]:=vymnav:xyz</prm>"), {}),
        Log{QStringLiteral("GenerarCodeScript(abc<prm>[prmX]:=vymnav:xyz</prm>||nav=1|file=1|)")});
}

TEST(Navegar, ObjectLinksAreDeferredToThePopupTimer)
{
    Router r;
    // Surrounding blanks are trimmed and the object command is not run yet. The popup timer is
    // armed with the payload behind a vymnav#: prefix.
    EXPECT_TRUE(
        r.route(QStringLiteral("  vymObj:ç2WEmpresas<prm>Manage:=EM0</prm> "), {}).isEmpty());
    EXPECT_TRUE(r.timers.state(Timer::PopUp).enabled);
    EXPECT_EQ(r.timers.state(Timer::PopUp).tag,
              QStringLiteral("vymnav#:ç2WEmpresas<prm>Manage:=EM0</prm>"));
}

TEST(Navegar, SourceLinksHandTheGeneratedFileToTheBrowser)
{
    Router r;
    r.hub.generated = QStringLiteral("/tmp/pelmo/Interface/csctmp_4711_menu_101010.htm");
    bool cancel = true;
    QString url;
    EXPECT_EQ(r.route(QStringLiteral("vymsrc:menu"), QStringLiteral("menu"), &cancel, &url),
              Log{QStringLiteral("GenerarCodeScript(menu|menu|nav=0|file=1|)")});
    // A source link puts the generated file path into the URL and lets the browser continue. An
    // empty generation result cancels instead.
    EXPECT_FALSE(cancel);
    EXPECT_EQ(url, r.hub.generated);

    r.hub.generated.clear();
    r.route(QStringLiteral("vymsrc:broken"), {}, &cancel, &url);
    EXPECT_TRUE(cancel) << "a failed page never reaches the browser";
}

TEST(Navegar, PopupMenuRequests)
{
    Router r;
    // One row whose action holds an [iPanel] placeholder. It is replaced by the fourth
    // underscore-separated field of the payload, or by 0 when that field is absent.
    r.menus[12] = {{vb::Variant("Ver panel [IPANEL]"), vb::Variant("vymnav:PanelLoad[iPanel]"),
                    vb::Variant::null()}};
    struct Case {
        const char *payload;
        double x, y;
        const char *action;
    } cases[] = {
        {"12_100_50", 1500, 750, "vymnav:PanelLoad0"},
        {"12_100_50_3", 1500, 750, "vymnav:PanelLoad3"},
        {"12", -1, -1, "vymnav:PanelLoad0"},
    };
    // Fields are id, x, y and panel. Here x 100 and y 50 become 1500 and 750, and a payload with
    // only the id leaves both at -1.
    for (const Case &c : cases) {
        EXPECT_TRUE(r.route(QStringLiteral("vymmnu:") + QString::fromUtf8(c.payload), {}).isEmpty())
            << c.payload;
        EXPECT_EQ(r.popups.x(), c.x) << c.payload;
        EXPECT_EQ(r.popups.y(), c.y) << c.payload;
        ASSERT_EQ(r.popups.items().size(), 1u) << c.payload;
        EXPECT_EQ(r.popups.items()[0].action, QString::fromUtf8(c.action)) << c.payload;
        EXPECT_EQ(r.timers.state(Timer::PopUp).tag, QStringLiteral("-1"));
    }

    // Menu 0 followed by a date yields twelve items. The second opens Calendario with that date
    // written as 20261214.
    r.route(QStringLiteral("vymmnu:0_100_50_14/12/2026"), {});
    EXPECT_EQ(r.popups.items().size(), 12u) << "menu 0 with a date is the calendar";
    EXPECT_EQ(r.popups.items()[1].action,
              QStringLiteral("vymcod:Calendario<prm>[prmValue]:=20261214</prm>"));
}

TEST(Navegar, FailuresShowTheErrorWithoutReachingTheBrowser)
{
    Router r;
    bool cancel = false;
    // A malformed payload ends in a single MsgError that starts with the routine name, the payload
    // and a number; the browser is still cancelled.
    const Log calls = r.route(QStringLiteral("vymmnu:abc"), {}, &cancel);
    EXPECT_TRUE(cancel);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls[0].startsWith(QStringLiteral("MsgError(Error Navegar abc\r13 - ")))
        << calls[0].toStdString();
}

TEST(Navegar, ErrorMessagesAreDecoded)
{
    Router r;
    // + becomes a space, the accented-letter escapes become characters, %0D becomes a carriage
    // return, %0A is dropped and %3D stays literal. Title and form receive the same fixed caption.
    const Log calls = r.route(
        QStringLiteral("vymerr:MsgError?msg=Fecha+inv%E1lida%20en%0D%0Ala+l%EDnea+%f1%3D"), {});
    EXPECT_EQ(calls, Log{QStringLiteral("MsgError(Fecha inválida en\rla línea ñ%3D|Pelmo Zodavide "
                                        "2009|Pelmo Zodavide 2009|)")});
}

TEST(DecodificarURL, DecodesOnlyItsOwnEscapes)
{
    // Letter escapes decode in either case, but %0D only in upper case. Upper-case %0A is removed,
    // while %3D and lower-case %0d and %0a stay as written.
    EXPECT_EQ(DecodificarURL(QStringLiteral("%c1%C9%cd%D3%da%e1%E9%ED%F3%fa%F1%20%0D%0A%3D%0d%0a")),
              QStringLiteral("ÁÉÍÓÚáéíóúñ \r%3D%0d%0a"));
}

// What the program starter receives from a "vymapp:" link or a command.
TEST(RutaPrograma, BlanksAndFilePrefixes)
{
    const std::pair<const char *, const char *> casos[] = {
        {"file://\\Mis%20Programas\\agenda", "Mis Programas\\agenda"},
        {"FILE://\\C:\\x%20y.exe", "C:\\x y.exe"},
        {"file:///opt/pelmo/Aplicaciones/diary", "/opt/pelmo/Aplicaciones/diary"},
        {"/opt/pelmo/Aplicaciones/patcher", "/opt/pelmo/Aplicaciones/patcher"},
        {"", ""},
    };
    for (const auto &[ruta, esperada] : casos)
        EXPECT_EQ(RutaPrograma(QString::fromUtf8(ruta)), QString::fromUtf8(esperada)) << ruta;
}

TEST(OcultarCredenciales, HidesPasswordFields)
{
    // The values of the password fields shown here, t_login-PWD, t_pwd-old and t_pwd-new, become
    // ***, while other fields keep their values.
    EXPECT_EQ(OcultarCredenciales(QStringLiteral("do_Login?t_login-Name=ana&t_login-PWD=s3cret")),
              QStringLiteral("do_Login?t_login-Name=ana&t_login-PWD=***"));
    EXPECT_EQ(OcultarCredenciales(QStringLiteral("t_pwd-old=a&t_pwd-new=b")),
              QStringLiteral("t_pwd-old=***&t_pwd-new=***"));
}

TEST(Navegar, LoginFailuresNeverShowThePassword)
{
    Router r;
    // The malformed menu payload still produces an error in the log, but the password value
    // appears nowhere in it.
    r.route(QStringLiteral("vymmnu:do_Login?t_login-Name=ana&t_login-PWD=s3cret"), {});
    ASSERT_FALSE(r.log.isEmpty());
    EXPECT_FALSE(r.log.join(QString()).contains(QStringLiteral("s3cret")));
}

} // namespace

namespace {

TEST(Navegar, OnlyTheShellsOwnPagesUseInternalSchemes)
{
    // Source is the page a link comes from. An empty source, about:blank, a file under
    // main.TempDir or a file under the root path is heard. A path leaving the directory through ..
    // or a sibling directory with a longer name is not.
    struct Case {
        const char *source;
        bool heard;
    } cases[] = {
        {"", true},
        {"about:blank", true},
        {"file:///tmp/pelmo/Interface/csctmp_4711_menu_090507.htm", true},
        {"file:///opt/pelmo/System/ayuda.htm", true},
        {"file:///tmp/pelmo/Interface/../../../home/ana/x.htm", false},
        {"file:///tmp/pelmo/Interfaces/x.htm", false},
        {"https://example.com/", false},
    };
    for (const Case &c : cases) {
        Router r;
        QString url = QStringLiteral("vymapp:/opt/pelmo/Aplicaciones/diary");
        bool cancel = false;
        r.navegador.NavegarDesdePagina(url, {}, QString::fromUtf8(c.source), cancel);
        EXPECT_TRUE(cancel) << c.source;
        // cancel is true in every case: an internal link never reaches the browser, whether or not
        // it was acted on.
        EXPECT_EQ(r.log.size(), c.heard ? 1 : 0) << c.source;
    }
    Router r;
    QString url = QStringLiteral("https://example.com/next");
    bool cancel = false;
    // The source check applies only to internal schemes, so a foreign page's ordinary link still
    // reaches the browser.
    r.navegador.NavegarDesdePagina(url, {}, QStringLiteral("https://example.com/"), cancel);
    EXPECT_FALSE(cancel) << "ordinary links of a foreign page still work";
}

} // namespace
