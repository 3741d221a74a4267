#pragma once

#include "shellcontext.h"

#include <QString>

namespace shell {

class Auxiliares;
class clsHistoryNav;
class DeferredTimers;
class NavigationHub;
class RibbonLaunchers;
class SessionOperations;

// The help topic number of a "navhelp" topic: the named pages, else the number written.
int32_t ContextoAyuda(const QString &topic);

// MainNavigate: the shell's command interpreter for "vymnav:" and the end point of every
// navigation the shell starts. Commands run (or arm a timer); plain addresses are recorded in
// the history and handed to the deferred navigation.
class ShellCommands {
public:
    ShellCommands(ShellContext context, NavigationHub &hub, SessionOperations &session,
                  DeferredTimers &timers, clsHistoryNav &history, Auxiliares &auxiliares,
                  RibbonLaunchers &launchers);

    void MainNavigate(const QString &address, const QString &frame, bool addToHistory);
    // Runs a company object command and changes to the company it names; failures are the
    // launcher's to report.
    void AccionObjetoEmpresa(const QString &comando);

private:
    // False when the command leaves nothing to navigate.
    bool ejecutar(const QString &page, const QString &parameters, const QString &frame);
    void ayuda(const QString &parameters);
    void logIn(const QString &parameters);
    void cambiarClave(const QString &parameters);
    void configurarCotizaciones(bool tableros, const QString &frame);
    void grabarYRecargar(const QString &frame);
    void panelLoad(const QString &page, const QString &parameters, const QString &frame);
    void panelConfig(const QString &page, const QString &frame);
    void mostrar(const QString &request, const QString &frame);

    ShellContext m_context;
    NavigationHub &m_hub;
    SessionOperations &m_session;
    DeferredTimers &m_timers;
    clsHistoryNav &m_history;
    Auxiliares &m_auxiliares;
    RibbonLaunchers &m_launchers;
};

} // namespace shell
