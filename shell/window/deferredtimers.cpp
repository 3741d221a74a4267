/*
 * Keeps the main window's four one-shot timers as plain state. Arming stores a tag and enables the
 * timer, and every change is reported through `changed`. Fire, which the window calls when the
 * interval passes, disables the timer and then dispatches on it to TimerActions. The wait timer's
 * tag is a WaitState number, and its start-up state re-arms the timer to fetch quotations next.
 * Once setCerrando has been called, Fire only disables.
 */
#include "deferredtimers.h"

#include "vb/conversion.h"

namespace shell {

DeferredTimers::DeferredTimers()
{
    // Only the navigation timer starts enabled, and its tag is empty, so its first firing does
    // nothing. BackNext waits 10 ms and the others 100 ms.
    m_states[index(Timer::Navigate)] = {true, 100, {}};
    m_states[index(Timer::PopUp)] = {false, 100, {}};
    m_states[index(Timer::BackNext)] = {false, 10, {}};
    m_states[index(Timer::Wait)] = {false, 100, {}};
}

void DeferredTimers::Arm(Timer timer, const QString &tag)
{
    State &state = m_states[index(timer)];
    state.tag = tag;
    state.enabled = true;
    notify(timer);
}

void DeferredTimers::Arm(Timer timer, const QString &tag, int interval)
{
    // The interval is stored before arming so that the `changed` call already carries it.
    m_states[index(timer)].interval = interval;
    Arm(timer, tag);
}

void DeferredTimers::Disable(Timer timer)
{
    m_states[index(timer)].enabled = false;
    notify(timer);
}

void DeferredTimers::NavegarURL(const QString &url, int16_t target, const QString &frame)
{
    // Example: url "a.htm", target 2 and frame "top" give "a.htm@#@-2@#@-top".
    Arm(Timer::Navigate, url + kSeparator + QString::number(target) + kSeparator + frame);
}

int DeferredTimers::EstadoEspera(const QString &tag)
{
    const double value = vb::Val(tag);
    // Val reads the leading number. A value outside int range gives -1, which matches no WaitState
    // and so fires nothing.
    return value >= INT32_MIN && value <= INT32_MAX ? static_cast<int>(value) : -1;
}

void DeferredTimers::notify(Timer timer)
{
    if (changed)
        changed(timer);
}

void DeferredTimers::Fire(Timer timer, TimerActions &actions)
{
    // Disabling comes first, even while closing, so the mirrored timer stops and an arming runs at
    // most once.
    Disable(timer);
    if (m_cerrando)
        return;
    const QString tag = m_states[index(timer)].tag;
    switch (timer) {
    case Timer::Navigate:
        fireNavigate(actions);
        break;
    case Timer::PopUp:
        // The tag "-1" shows the shell's own popup menu; any other non-blank tag is passed on as a
        // menu action.
        if (tag.trimmed().isEmpty())
            return;
        try {
            if (tag.trimmed() == QLatin1String("-1"))
                actions.MostrarMenuPopUp();
            else
                actions.AccionPopUpMenu(tag);
        } catch (...) {
            // A failed popup ends silently; the timer is already off.
        }
        break;
    case Timer::BackNext:
        // Unlike the popup and wait cases, an exception from moving the history reaches the
        // caller.
        actions.MoverHistorial(tag);
        break;
    case Timer::Wait:
        try {
            fireWait(actions);
        } catch (...) {
            // As for the popup: a failed state ends silently.
        }
        break;
    }
}

void DeferredTimers::fireNavigate(TimerActions &actions)
{
    const QString tag = m_states[index(Timer::Navigate)].tag;
    if (tag.trimmed().isEmpty())
        return;
    // The tag is kept after firing: the document handshake reads the last navigation from it.
    const QStringList parts = tag.split(kSeparator);
    try {
        // Part 0 is the address and part 2 the frame; the target number in part 1 is not read
        // here.
        actions.Navegar(parts.first(), parts.size() > 2 ? parts.at(2) : QString());
    } catch (...) {
        // A navigation that cannot start still lets the browser settle.
    }
    // The browser wait runs whether or not Navegar threw.
    actions.EsperarNavegador();
}

void DeferredTimers::fireWait(TimerActions &actions)
{
    switch (EstadoEspera(m_states[index(Timer::Wait)].tag)) {
    case static_cast<int>(WaitState::TareasInicio):
        // The 2000 ms interval survives the two-argument Arm below, so quotations follow the
        // start-up tasks two seconds later. The Cotizaciones state then sets the interval back to
        // 10 ms.
        m_states[index(Timer::Wait)].interval = 2000;
        actions.EjecutarTareasAgendadas();
        Arm(Timer::Wait, QString::number(static_cast<int>(WaitState::Cotizaciones)));
        break;
    case static_cast<int>(WaitState::CambioEmpresa):
        actions.ReiniciarInicio();
        break;
    case static_cast<int>(WaitState::LogOff):
        actions.LogOFFUsuario();
        break;
    case static_cast<int>(WaitState::Cierre):
        actions.DescargarVentana();
        break;
    case static_cast<int>(WaitState::Cotizaciones):
        // This only shortens the next arming of the wait timer; nothing re-arms it here.
        m_states[index(Timer::Wait)].interval = 10;
        actions.DescargarCotizacionesInicio();
        break;
    case static_cast<int>(WaitState::TabQuery):
        actions.SeleccionarTabQuery();
        break;
    default:
        break;
    }
}

} // namespace shell
