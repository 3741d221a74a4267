/*
 * Checks PopupMenus and PopupActions. PopupMenus turns stored menu rows, or a calendar around a
 * date, into popup items and arms the PopUp timer. PopupActions carries out a chosen action string
 * through the hub, history and launcher fakes. The Menus fixture feeds rows and today's date
 * through lambdas read at each call, while Actions wires a history whose display callback logs
 * entries. clsUserPrms::AlertasOff is checked last.
 */
#include "fakes.h"

#include "shell/navigation/historynav.h"
#include "shell/navigation/popupactions.h"
#include "shell/navigation/popupmenus.h"

#include <gtest/gtest.h>

using namespace shell;
using namespace shelltest;

namespace {

MenuRow row(const char *caption, vb::Variant action = vb::Variant::null(),
            vb::Variant show = vb::Variant::null())
{
    return {vb::Variant(caption), action, show};
}

struct Menus : Session {
    std::vector<MenuRow> rows;
    QDate today{2026, 12, 14};
    // The row source ignores its argument and returns whatever rows holds at call time.
    PopupMenus popups{context(), timers, [this](int32_t) { return rows; },
                      [this] { return today; }};

    // Appends '|' to items that begin a group, so one list shows both the captions and the
    // grouping.
    QStringList captions() const
    {
        QStringList result;
        for (const PopupItem &item : popups.items())
            result << item.caption + (item.beginGroup ? QStringLiteral("|") : QString());
        return result;
    }
};

// The "-" rows produce no items but mark A as beginning a group. Captions and actions are trimmed,
// and [IPANEL] becomes the panel number. A row whose show value is 1 appears only for company
// class 1, while 0 always shows. Loading arms the PopUp timer with tag "-1".
TEST(PopupMenus, StoredMenuSeparatorsClassAndPanel)
{
    Menus m;
    m.rows = {row(" A ", vb::Variant(" vymnav:PanelLoad[IPANEL] ")),
              row("-"),
              row("-"),
              row("B"),
              row("Solo clase 1", vb::Variant(), vb::Variant(int16_t(1))),
              row("Siempre", vb::Variant(), vb::Variant(int16_t(0)))};
    m.empresa.Clase = 2;
    m.popups.AccionCargarMenuPopUp(QStringLiteral("12"), 3);
    EXPECT_EQ(m.captions(), (QStringList{"A|", "B", "Siempre"}));
    EXPECT_EQ(m.popups.items()[0].action, QStringLiteral("vymnav:PanelLoad3"));
    EXPECT_EQ(m.timers.state(Timer::PopUp).tag, QStringLiteral("-1"));
    EXPECT_TRUE(m.timers.state(Timer::PopUp).enabled);

    m.empresa.Clase = 1;
    m.popups.AccionCargarMenuPopUp(QStringLiteral("12"), 0);
    EXPECT_EQ(m.captions(), (QStringList{"A|", "B", "Solo clase 1", "Siempre"}));
}

// A separator as the first row, and a date that cannot be read, each end in a message naming the
// method and error number; the PopUp timer stays off.
TEST(PopupMenus, ErrorsShowAMessageAndNoPopup)
{
    Menus m;
    m.rows = {row("-"), row("A")};
    m.popups.AccionCargarMenuPopUp(QStringLiteral("12"), 0);
    m.popups.AccionCargarMenuCalendario(QStringLiteral("no es fecha"));
    ASSERT_EQ(m.log.size(), 2);
    EXPECT_TRUE(m.log[0].startsWith(QStringLiteral("MsgError(Error AccionCargarMenuPopUp: 9 - ")));
    EXPECT_TRUE(
        m.log[1].startsWith(QStringLiteral("MsgError(Error AccionCargarMenuCalendario: 13 - ")));
    EXPECT_FALSE(m.timers.state(Timer::PopUp).enabled);
}

// When the date is today, the menu lists twelve months, from the one before to ten after. Any
// other date adds a thirteenth item for today, first when the date is later and last when it is
// earlier.
TEST(PopupMenus, CalendarMonthsAroundTheDate)
{
    Menus m;
    m.popups.AccionCargarMenuCalendario(QStringLiteral("14/12/2026"));
    ASSERT_EQ(m.popups.items().size(), 12u);
    EXPECT_EQ(m.popups.items().front().caption, QStringLiteral("Noviembre 2026"));
    EXPECT_EQ(m.popups.items().back().caption, QStringLiteral("Octubre 2027"));

    m.popups.AccionCargarMenuCalendario(QStringLiteral("14/05/2027"));
    ASSERT_EQ(m.popups.items().size(), 13u);
    EXPECT_EQ(m.popups.items().front().action,
              QStringLiteral("vymcod:Calendario<prm>[prmValue]:=20261214</prm>"));
    EXPECT_TRUE(m.popups.items().front().beginGroup);

    m.popups.AccionCargarMenuCalendario(QStringLiteral("14/12/2024"));
    ASSERT_EQ(m.popups.items().size(), 13u);
    // Here the group mark sits on the last month, just before today's entry.
    EXPECT_TRUE(m.popups.items()[11].beginGroup);
    EXPECT_EQ(m.popups.items().back().caption, QStringLiteral("Diciembre 2026"));

    // Day 31 is clamped to each month's length: December 31, January 31, February 29 in 2028,
    // March 31, with today's entry first.
    m.popups.AccionCargarMenuCalendario(QStringLiteral("31/01/2028"));
    QStringList days;
    for (const PopupItem &item : m.popups.items())
        days << item.action.mid(item.action.indexOf(QLatin1String(":=")) + 2, 8);
    EXPECT_EQ(days.mid(0, 5),
              (QStringList{"20261214", "20271231", "20280131", "20280229", "20280331"}));
}

struct Actions : Session {
    Log shown;
    // Only the display callback matters here; it logs each entry the history shows.
    clsHistoryNav history{[this](const QString &a, const QString &) { shown << a; },
                          [](bool, bool) {}};
    PopupActions actions{context(), hub, session, history, launchers};
};

// Each case starts with two history entries; object payloads go to vymobj_MainCreateObject, and
// cases that reload a panel leave one entry. The "}" form reloads panel 0 only when company 12 has
// alerts off. A page between <i> and <f> runs after the object, but the reversed order passes
// everything as the object. A returned company is switched to, and MAIN_ and vymcod: actions go to
// the menu and to Navegar.
TEST(AccionPopUpMenu, ObjectPayloadsAndWhatFollowsThem)
{
    struct Case {
        const char *action;
        bool alertsOff;
        const char *company;
        Log calls;
        int entriesAfter;
    } cases[] = {
        {"vymnav#:ç2WX<prm>M:=A1</prm>",
         false,
         "",
         {"vymobj_MainCreateObject(WX<prm>M:=A1</prm>)", "MainNavigate(PanelLoad2||0)"},
         1},
        {"vymnav#:}WX<prm>M:=A1</prm>",
         false,
         "",
         {"vymobj_MainCreateObject(WX<prm>M:=A1</prm>)"},
         2},
        {"vymnav#:}WX<prm>M:=A1</prm>",
         true,
         "",
         {"vymobj_MainCreateObject(WX<prm>M:=A1</prm>)", "MainNavigate(PanelLoad0||0)"},
         1},
        {"vymnav#:pre<i>vymcod:pagina<f>WX",
         false,
         "",
         {"vymobj_MainCreateObject(WX)", "Navegar(vymcod:pagina|)"},
         2},
        {"vymnav#:<f>x<i>WX", false, "", {"vymobj_MainCreateObject(<f>x<i>WX)"}, 2},
        {"vymnav#:çWEmpresas<prm>Manage:=EM0</prm>",
         false,
         "Empresa_7",
         {"vymobj_MainCreateObject(WEmpresas<prm>Manage:=EM0</prm>)", "CambiarEmpresa(Empresa_7)"},
         2},
        {"  MAIN_opcionestareaspendientes  ",
         false,
         "",
         {"EjecutarAccionMenu(opcionestareaspendientes|)"},
         2},
        {"vymcod:Calendario", false, "", {"Navegar(vymcod:Calendario|)"}, 2},
    };
    for (const Case &c : cases) {
        Actions a;
        a.history.AddItem(QStringLiteral("A"), {});
        a.history.AddItem(QStringLiteral("B"), {});
        a.userPrms.EmpresasAlertasOff = c.alertsOff ? QStringLiteral("3,12") : QStringLiteral("3");
        a.launchers.companyToReturn = QString::fromUtf8(c.company);
        a.actions.AccionPopUpMenu(QString::fromUtf8(c.action));
        EXPECT_EQ(a.log, c.calls) << c.action;
        EXPECT_EQ(a.history.QElementos(), c.entriesAfter) << c.action;
    }
}

TEST(UserPrms, AlertsOffList)
{
    clsUserPrms prefs;
    for (const char *list : {"", "0", "3,120", "x"})
        EXPECT_FALSE((prefs.EmpresasAlertasOff = QString::fromUtf8(list), prefs.AlertasOff(12)))
            << list;
    // A space after the comma is tolerated.
    prefs.EmpresasAlertasOff = QStringLiteral("3, 12");
    EXPECT_TRUE(prefs.AlertasOff(12));
}

} // namespace
