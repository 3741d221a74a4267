/*
 * Exercises clsHistoryNav, the back and forward list, through two callbacks. One records each
 * address and frame the list asks to show. The other keeps the last enabled state reported for the
 * back and forward buttons. The tests cover forward entries dropped on a new visit, removal of the
 * newest entry, overflow at kMaxEntries, and MoverHistorial. MoverHistorial turns a request string
 * into a history step, a start-page display or a code-script request.
 */
#include "fakes.h"

#include "shell/navigation/historynav.h"
#include "shell/navigation/popupactions.h"

#include "vb/error.h"

#include <gtest/gtest.h>

using namespace shell;
using namespace shelltest;

namespace {

struct History {
    Log shown;
    // Both start true, so the first assertions prove that constructing the list already reports
    // both directions off.
    bool back = true;
    bool forward = true;
    clsHistoryNav nav{[this](const QString &address, const QString &frame) {
                          shown << address + QLatin1Char('|') + frame;
                      },
                      [this](bool b, bool f) {
                          back = b;
                          forward = f;
                      }};

    // Records addresses shown in the central frame.
    void record(std::initializer_list<const char *> addresses)
    {
        for (const char *address : addresses)
            nav.AddItem(QString::fromUtf8(address), QStringLiteral("centro"));
    }
};

TEST(HistoryNav, MovesBackAndForwardWithoutRecording)
{
    History h;
    EXPECT_FALSE(h.back);
    EXPECT_FALSE(h.forward);
    // On an empty history, both moves show nothing.
    h.nav.GoBack();
    h.nav.GoForward();
    EXPECT_TRUE(h.shown.isEmpty());

    // Each entry comes back in the frame it was shown in: the frame set in the whole pane, its
    // pages in the central frame.
    h.nav.AddItem(QStringLiteral("A"), QString());
    h.record({"B", "C"});
    EXPECT_EQ(h.nav.position(), 2);
    EXPECT_TRUE(h.back);
    EXPECT_FALSE(h.forward);
    h.nav.GoBack();
    h.nav.GoBack();
    // Starting at position 2, the first two steps show B and then A; the third step, already at 0,
    // shows nothing.
    h.nav.GoBack();
    EXPECT_EQ(h.shown, (Log{"B|centro", "A|"}));
    EXPECT_EQ(h.nav.position(), 0);
    EXPECT_FALSE(h.back);
    EXPECT_TRUE(h.forward);
    h.nav.GoForward();
    EXPECT_EQ(h.shown.last(), QStringLiteral("B|centro"));
    EXPECT_EQ(h.nav.entries().size(), 3);

    h.nav.GoBack();
    // Adding at position 0 drops every entry after it, B and C, so the list becomes A, D.
    h.record({"D"});
    EXPECT_EQ(h.nav.entries(), (QStringList{"A", "D"}));
    EXPECT_EQ(h.nav.frames(), (QStringList{"", "centro"}));
    EXPECT_EQ(h.nav.position(), 1);
    EXPECT_FALSE(h.forward);
}

TEST(HistoryNav, RemovingTheLastEntryLetsTheNextTakeItsPlace)
{
    History h;
    h.nav.EliminarUltimoValor();
    EXPECT_EQ(h.nav.QElementos(), 0);
    h.record({"A", "B", "C"});
    // The position stays at 2 after C is removed, so the next add takes C's slot.
    h.nav.EliminarUltimoValor();
    EXPECT_EQ(h.nav.position(), 2);
    h.record({"D"});
    EXPECT_EQ(h.nav.entries(), (QStringList{"A", "B", "D"}));
    EXPECT_EQ(h.nav.position(), 2);

    // Two removals in a row (a panel reload whose page failed, then another) leave the position
    // past the list: a step back that finds no entry fails instead of reading past the end.
    h.nav.EliminarUltimoValor();
    h.nav.EliminarUltimoValor();
    h.shown.clear();
    // Entries are now only A, with the position at 2. The position drops to 1 before the missing
    // entry is found, so the next GoBack reaches entry 0.
    EXPECT_THROW(h.nav.GoBack(), vb::Error);
    EXPECT_EQ(h.nav.position(), 1);
    h.nav.GoBack();
    EXPECT_EQ(h.shown, Log{"A|centro"});

    h.nav.Inicializar();
    EXPECT_EQ(h.nav.QElementos(), 0);
    EXPECT_FALSE(h.back);
    EXPECT_FALSE(h.forward);
}

TEST(HistoryNav, FullHistoryOverflowsBeforeAdding)
{
    History h;
    for (int i = 0; i < clsHistoryNav::kMaxEntries; ++i)
        h.nav.AddItem(QStringLiteral("p"), QString());
    try {
        h.nav.AddItem(QStringLiteral("q"), QString());
        ADD_FAILURE();
    } catch (const vb::Error &error) {
        EXPECT_EQ(error.number(), vb::err::Overflow);
    }
    EXPECT_EQ(h.nav.entries().size(), clsHistoryNav::kMaxEntries);
    // The rejected add changes neither the entries nor the position.
    EXPECT_EQ(h.nav.position(), 32767);
}

TEST(MoverHistorial, RequestsBySign)
{
    // Each case starts from A, B, C. A negative number steps back once and shows B. An empty
    // request in multi-user mode shows the start page without a menu refresh. "0" with no user or
    // no company clears the history and shows the start page with a refresh. Other text becomes a
    // code-script request.
    struct Case {
        const char *request;
        bool multi;
        int16_t user;
        int32_t company;
        Log calls;
        Log shown;
        int entries;
    } cases[] = {
        {"-3", false, 3, 12, {}, {"B|centro"}, 3},
        {"", true, 3, 12, {"MostrarPaginaInicio(0)"}, {}, 3},
        {"0", true, 0, 12, {"MostrarPaginaInicio(1)"}, {}, 0},
        {"0", false, 3, 0, {"MostrarPaginaInicio(1)"}, {}, 0},
        {"Calendario", false, 3, 12, {"GenerarCodeScript(Calendario||nav=1|file=1|)"}, {}, 3},
    };
    for (const Case &c : cases) {
        Session s;
        s.main.MultiUsuario = c.multi;
        s.main.IDUsuario = c.user;
        s.empresa.ID = c.company;
        History h;
        h.record({"A", "B", "C"});
        MoverHistorial(QString::fromUtf8(c.request), s.context(), s.hub, h.nav, s.session);
        EXPECT_EQ(s.log, c.calls) << c.request;
        EXPECT_EQ(h.shown, c.shown) << c.request;
        EXPECT_EQ(h.nav.QElementos(), c.entries) << c.request;
    }
    Session s;
    History h;
    h.record({"A", "B", "C"});
    // The position is now 0, and the request "2" moves it only to 1.
    h.nav.GoBack();
    h.nav.GoBack();
    MoverHistorial(QStringLiteral("2"), s.context(), s.hub, h.nav, s.session);
    EXPECT_EQ(h.nav.position(), 1) << "one step forward, whatever the number";
}

} // namespace
