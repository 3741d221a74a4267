#pragma once

#include "shellcontext.h"

#include <QString>

#include <chrono>
#include <functional>

namespace shell {

class DeferredTimers;
class RibbonLaunchers;
class ShellWindow;

// InicializarDocumentoVBD: when a hosted document has loaded, hands it its parameter string,
// waits (at most five seconds in all) for the menu and the supported actions it publishes in the
// pane's mailbox, and builds the Query tab from them; any other completed page hides the tab.
class DocumentHandshake {
public:
    using Monotonic = std::function<std::chrono::milliseconds()>;

    static constexpr std::chrono::milliseconds kLimite{5000};

    // `monotonic` measures the wait (a steady clock, so midnight does not matter); tests pin it.
    DocumentHandshake(ShellContext context, ShellWindow &window, RibbonLaunchers &ribbon,
                      DeferredTimers &timers, Monotonic monotonic = {});

    void InicializarDocumentoVBD(const QString &url);

private:
    void hospedar(const QString &url);
    QString esperar(const QString &property, std::chrono::milliseconds start);

    ShellContext m_context;
    ShellWindow &m_window;
    RibbonLaunchers &m_ribbon;
    DeferredTimers &m_timers;
    Monotonic m_monotonic;
};

} // namespace shell
