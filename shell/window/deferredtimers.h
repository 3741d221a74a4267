#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace shell {

// The main window's one-shot timers.
// (The search box keeps its own timer.)
enum class Timer { Navigate, PopUp, BackNext, Wait };

// The states of the wait timer, written into its tag as numbers.
enum class WaitState {
    TareasInicio = 0,
    CambioEmpresa = 1,
    LogOff = 2,
    Cierre = 4,
    Cotizaciones = 5,
    TabQuery = 6
};

// What the timers do when they fire; the main window serves it.
class TimerActions {
public:
    virtual ~TimerActions() = default;

    // Navigates the pane (empty frame) or a named frame without a browser history entry.
    virtual void Navegar(const QString &url, const QString &frame) = 0;
    virtual void EsperarNavegador() = 0;
    // Shows the shell's popup menu at the position the last "vymmnu:" request gave.
    virtual void MostrarMenuPopUp() = 0;
    virtual void AccionPopUpMenu(const QString &accion) = 0;
    virtual void MoverHistorial(const QString &request) = 0;
    virtual void EjecutarTareasAgendadas() = 0;
    // Empties the history and shows the home page with the ribbon refreshed.
    virtual void ReiniciarInicio() = 0;
    virtual void LogOFFUsuario() = 0;
    virtual void DescargarVentana() = 0;
    virtual void DescargarCotizacionesInicio() = 0;
    virtual void SeleccionarTabQuery() = 0;
};

// The deferred work of the main window: each timer keeps its enabled flag, interval and tag; a
// caller arms one with a tag, and the window runs Fire when the timer's interval has passed.
// Every firing disables its timer first, so each arming runs at most once; arming again before
// it fires replaces the tag. `changed` lets the window mirror a timer's state into a QTimer.
class DeferredTimers {
public:
    struct State {
        bool enabled = false;
        int interval = 100;
        QString tag;
    };

    static inline const QString kSeparator = QStringLiteral("@#@-");

    DeferredTimers();

    const State &state(Timer timer) const { return m_states[index(timer)]; }
    void Arm(Timer timer, const QString &tag);
    void Arm(Timer timer, const QString &tag, int interval);
    void Disable(Timer timer);

    // NavegarURL: the navigation tag is url, target number and frame joined by "@#@-".
    void NavegarURL(const QString &url, int16_t target, const QString &frame = {});
    // The wait timer's state: the number its tag begins with, 0 for none.
    static int EstadoEspera(const QString &tag);

    // Set as the main window starts to unload; after it no handler acts.
    void setCerrando() { m_cerrando = true; }
    bool cerrando() const { return m_cerrando; }

    void Fire(Timer timer, TimerActions &actions);

    std::function<void(Timer)> changed;

private:
    static std::size_t index(Timer timer) { return static_cast<std::size_t>(timer); }
    void notify(Timer timer);
    void fireNavigate(TimerActions &actions);
    void fireWait(TimerActions &actions);

    std::array<State, 4> m_states;
    bool m_cerrando = false;
};

} // namespace shell
