/*
 * Checks DeferredTimers, which keeps an enabled flag, tag and interval for each Timer and, on
 * firing, turns the tag into calls on a TimerActions. TimerDriver fires armed timers from the Qt
 * event loop. EsperaNavegador repeats event passes while a pane stays busy. RecordingActions logs
 * each call so the tests can compare order.
 */
#include "fakes.h"

#include "shell/window/deferredtimers.h"
#include "shell/window/esperanavegador.h"
#include "shell/window/timerdriver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "vb/error.h"

#include <gtest/gtest.h>

using namespace shell;
using namespace shelltest;

namespace {

class RecordingActions : public TimerActions {
public:
    Log log;
    // Makes MostrarMenuPopUp throw, to show that Fire contains the error.
    bool failPopup = false;
    void Navegar(const QString &url, const QString &frame) override
    {
        log << QStringLiteral("Navegar(%1|%2)").arg(url, frame);
    }
    void EsperarNavegador() override { log << QStringLiteral("EsperarNavegador"); }
    void MostrarMenuPopUp() override
    {
        if (failPopup)
            throw vb::Error(5);
        log << QStringLiteral("MostrarMenuPopUp");
    }
    void AccionPopUpMenu(const QString &accion) override
    {
        log << QStringLiteral("AccionPopUpMenu(%1)").arg(accion);
    }
    void MoverHistorial(const QString &request) override
    {
        log << QStringLiteral("MoverHistorial(%1)").arg(request);
    }
    void EjecutarTareasAgendadas() override { log << QStringLiteral("EjecutarTareasAgendadas"); }
    void ReiniciarInicio() override { log << QStringLiteral("ReiniciarInicio"); }
    void LogOFFUsuario() override { log << QStringLiteral("LogOFFUsuario"); }
    void DescargarVentana() override { log << QStringLiteral("DescargarVentana"); }
    void DescargarCotizacionesInicio() override
    {
        log << QStringLiteral("DescargarCotizacionesInicio");
    }
    void SeleccionarTabQuery() override { log << QStringLiteral("SeleccionarTabQuery"); }
};

// The Navigate timer starts armed with an empty tag. NavegarURL packs the URL, the 0 argument and
// the frame into the tag with "@#@-" between them. A later call replaces an earlier one, and a
// plain Arm tag is a URL with no frame.
TEST(DeferredTimers, NavigationTagAndOneShotFiring)
{
    DeferredTimers timers;
    RecordingActions actions;
    EXPECT_TRUE(timers.state(Timer::Navigate).enabled) << "armed at load";
    timers.Fire(Timer::Navigate, actions);
    EXPECT_TRUE(actions.log.isEmpty()) << "an empty tag only disables the timer";
    EXPECT_FALSE(timers.state(Timer::Navigate).enabled);

    timers.NavegarURL(QStringLiteral("/tmp/a.htm"), 0);
    EXPECT_EQ(timers.state(Timer::Navigate).tag, QStringLiteral("/tmp/a.htm@#@-0@#@-"));
    timers.NavegarURL(QStringLiteral("/tmp/b.htm"), 0, QStringLiteral("centro"));
    EXPECT_EQ(timers.state(Timer::Navigate).tag, QStringLiteral("/tmp/b.htm@#@-0@#@-centro"));
    timers.Fire(Timer::Navigate, actions);
    EXPECT_EQ(actions.log, (Log{"Navegar(/tmp/b.htm|centro)", "EsperarNavegador"}))
        << "only the last request runs";
    EXPECT_EQ(timers.state(Timer::Navigate).tag, QStringLiteral("/tmp/b.htm@#@-0@#@-centro"))
        << "the tag is kept";

    actions.log.clear();
    timers.Arm(Timer::Navigate, QStringLiteral("/tmp/c.htm"));
    timers.Fire(Timer::Navigate, actions);
    EXPECT_EQ(actions.log, (Log{"Navegar(/tmp/c.htm|)", "EsperarNavegador"}));
}

// The PopUp tag "-1" is read after trimming and shows the menu, while any other tag goes untrimmed
// to AccionPopUpMenu. A BackNext tag moves the history. An exception from the action is swallowed
// and leaves PopUp disabled.
TEST(DeferredTimers, PopupAndHistoryTags)
{
    DeferredTimers timers;
    RecordingActions actions;
    timers.Arm(Timer::PopUp, QStringLiteral(" -1 "));
    timers.Fire(Timer::PopUp, actions);
    timers.Arm(Timer::PopUp, QStringLiteral(" vymnav#:x "));
    timers.Fire(Timer::PopUp, actions);
    timers.Arm(Timer::BackNext, QStringLiteral("-1"));
    timers.Fire(Timer::BackNext, actions);
    EXPECT_EQ(actions.log,
              (Log{"MostrarMenuPopUp", "AccionPopUpMenu( vymnav#:x )", "MoverHistorial(-1)"}));

    actions.failPopup = true;
    timers.Arm(Timer::PopUp, QStringLiteral("-1"));
    EXPECT_NO_THROW(timers.Fire(Timer::PopUp, actions));
    EXPECT_FALSE(timers.state(Timer::PopUp).enabled);
}

// Wait tags 1, 2, 4 and 6 each map to one action and are read from their leading digits, as "6abc"
// shows. Tags 3, 7 and -1 do nothing, and every tag disables the timer.
TEST(DeferredTimers, WaitStateMachine)
{
    struct Case {
        const char *tag;
        Log calls;
    } cases[] = {
        {"1", {"ReiniciarInicio"}},
        {"2", {"LogOFFUsuario"}},
        {"4", {"DescargarVentana"}},
        {"6", {"SeleccionarTabQuery"}},
        {"3", {}},
        {"7", {}},
        {"-1", {}},
        {"6abc", {"SeleccionarTabQuery"}},
    };
    for (const Case &c : cases) {
        DeferredTimers timers;
        RecordingActions actions;
        timers.Arm(Timer::Wait, QString::fromUtf8(c.tag), 100);
        timers.Fire(Timer::Wait, actions);
        EXPECT_EQ(actions.log, c.calls) << c.tag;
        EXPECT_FALSE(timers.state(Timer::Wait).enabled) << c.tag;
    }

    DeferredTimers timers;
    RecordingActions actions;
    // Tag 0 is a two-step chain. It runs scheduled tasks and rearms itself with tag 5 at 2000 ms,
    // whatever interval it had. Tag 5 then downloads quotes, disables the timer and leaves 10 ms.
    timers.Arm(Timer::Wait, QStringLiteral("0"), 1000);
    timers.Fire(Timer::Wait, actions);
    EXPECT_EQ(actions.log, Log{"EjecutarTareasAgendadas"});
    EXPECT_TRUE(timers.state(Timer::Wait).enabled);
    EXPECT_EQ(timers.state(Timer::Wait).tag, QStringLiteral("5"));
    EXPECT_EQ(timers.state(Timer::Wait).interval, 2000);
    timers.Fire(Timer::Wait, actions);
    EXPECT_EQ(actions.log.last(), QStringLiteral("DescargarCotizacionesInicio"));
    EXPECT_FALSE(timers.state(Timer::Wait).enabled);
    EXPECT_EQ(timers.state(Timer::Wait).interval, 10) << "a later company change runs after 10 ms";
}

// After setCerrando, firing any armed timer only disables it.
TEST(DeferredTimers, NothingRunsOnceTheWindowCloses)
{
    DeferredTimers timers;
    RecordingActions actions;
    timers.NavegarURL(QStringLiteral("x"), 0);
    timers.Arm(Timer::PopUp, QStringLiteral("-1"));
    timers.Arm(Timer::BackNext, QStringLiteral("1"));
    timers.Arm(Timer::Wait, QStringLiteral("1"));
    timers.setCerrando();
    for (Timer t : {Timer::Navigate, Timer::PopUp, Timer::BackNext, Timer::Wait}) {
        timers.Fire(t, actions);
        EXPECT_FALSE(timers.state(t).enabled);
    }
    EXPECT_TRUE(actions.log.isEmpty());
}

// The event loop needs a QCoreApplication; firings arrive as BackNext, then Navigate, then the 300
// ms Wait.
TEST(TimerDriver, ArmedTimersFireOnTheEventLoopInTheirOrder)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    DeferredTimers timers;
    RecordingActions actions;
    TimerDriver driver(timers, actions);
    timers.Fire(Timer::Navigate, actions); // the load-time firing, with nothing to do
    timers.Arm(Timer::Wait, QStringLiteral("1"), 300);
    timers.Arm(Timer::BackNext, QStringLiteral("-1"));
    timers.NavegarURL(QStringLiteral("/tmp/a.htm"), 0, QStringLiteral("centro"));
    QElapsedTimer clock;
    clock.start();
    // Pumps events until four calls are logged or five seconds pass, so a stalled driver fails
    // instead of hanging.
    while (actions.log.size() < 4 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(actions.log, (Log{"MoverHistorial(-1)", "Navegar(/tmp/a.htm|centro)",
                                "EsperarNavegador", "ReiniciarInicio"}));
    for (Timer t : {Timer::Navigate, Timer::PopUp, Timer::BackNext, Timer::Wait})
        EXPECT_FALSE(timers.state(t).enabled);
}

// Three busy answers and then a settled one give four passes and success. While closing, a single
// pass ends the wait with success. A pane still busy at the 50 ms limit ends it with false.
TEST(EsperarNavegador, EndsWhenSettledClosingOrAtItsLimit)
{
    int passes = 0;
    int busyFor = 3;
    bool closing = false;
    EsperaNavegador wait{[&] { return busyFor-- > 0; }, [&] { ++passes; }, [&] { return closing; },
                         std::chrono::milliseconds(50)};
    EXPECT_TRUE(wait());
    EXPECT_EQ(passes, 4);

    passes = 0;
    busyFor = 1000000000;
    closing = true;
    EXPECT_TRUE(wait());
    EXPECT_EQ(passes, 1) << "one pass of events while closing";

    closing = false;
    EXPECT_FALSE(wait()) << "a pane that stays busy ends the wait at the limit";
}

} // namespace
