/*
 * Wires the navigation parts together and forwards each NavigationHub call to the part that does
 * that job. Every part that needs the hub receives this object, so their calls come back here and
 * on to their peers. Members are built in declaration order; the timers come before the history
 * and popups that take them by reference.
 */
#include "shellnavigation.h"

#include "shell/launchers/ribbonlaunchers.h"
#include "shell/session/sessionoperations.h"
#include "shellwindow.h"

namespace shell {

namespace {

// Ribbon control ids that follow the history's back and forward state.
constexpr int32_t kBotonAtras = 108;
constexpr int32_t kBotonAdelante = 107;

} // namespace

// The history replays entries through MainNavigate with addToHistory false, so a move is not
// recorded again. That callback reaches m_commands, which is built after m_history, so the history
// must not navigate during construction.
ShellNavigation::ShellNavigation(ShellContext context, ShellWindow &window,
                                 SessionOperations &session, RibbonLaunchers &launchers,
                                 PageScriptRunnerFactory runners, MenuRowSource menus, Clock clock)
    : m_context(context), m_session(session),
      m_history(
          [this, &window](const QString &address, const QString &frame) {
              // While a document or a page without frames fills the pane, a frame's page has
              // nowhere else to go than the whole pane.
              m_commands.MainNavigate(address, window.DocumentoTieneFrames() ? frame : QString(),
                                      false);
          },
                [&launchers](bool back, bool forward) {
                    // Called by the history with whether it can currently go back and forward.
                    launchers.HabilitarControl(kBotonAtras, back);
                    launchers.HabilitarControl(kBotonAdelante, forward);
                }),
      m_popups(context, m_timers, std::move(menus), [clock] { return clock().date(); }),
      m_pages(context, *this, window, session, std::move(runners), clock),
      m_documents(context, *this, window, clock), m_handshake(context, window, launchers, m_timers),
      m_auxiliares(context, *this, session, m_timers, window),
      m_commands(context, *this, session, m_timers, m_history, m_auxiliares, launchers),
      m_popupActions(context, *this, session, m_history, launchers),
      m_navegador(context, *this, session, m_timers, m_popups, window)
{
}

QString ShellNavigation::GenerarCodeScript(const QString &request, const QString &targetFrame,
                                           bool &navigate, bool writeFile, const QString &fileName)
{
    return m_pages.GenerarCodeScript(request, targetFrame, navigate, writeFile, fileName);
}

void ShellNavigation::MainNavigate(const QString &address, const QString &frame, bool addToHistory)
{
    m_commands.MainNavigate(address, frame, addToHistory);
}

void ShellNavigation::AbrirDocumentoVBD(const QString &routeName, int16_t reportId,
                                        const QString &text)
{
    m_documents.AbrirDocumentoVBD(routeName, reportId, text);
}

void ShellNavigation::NavegarURL(const QString &url, const QString &frame)
{
    // The URL is not navigated now; it is queued on the deferred timers.
    m_timers.NavegarURL(url, 0, frame);
}

void ShellNavigation::Navegar(QString &url, const QString &targetFrame, bool &cancel)
{
    m_navegador.Navegar(url, targetFrame, cancel);
}

void ShellNavigation::AgregarHistorial(const QString &address, const QString &frame)
{
    m_history.AddItem(address, frame);
}

void ShellNavigation::DiferirHistorial(const QString &request)
{
    // The move runs later, when the history timer fires and MoverHistorial receives this request.
    m_timers.Arm(Timer::BackNext, request);
}

void ShellNavigation::MoverHistorial(const QString &request)
{
    shell::MoverHistorial(request, m_context, *this, m_history, m_session);
}

void ShellNavigation::ReiniciarInicio()
{
    // The history is emptied before the home page is shown.
    m_history.Inicializar();
    m_session.MostrarPaginaInicio(true);
}

} // namespace shell
