#pragma once

#include "shellcontext.h"

#include <QString>

namespace shell {

class clsHistoryNav;
class NavigationHub;
class RibbonLaunchers;
class SessionOperations;

// An object payload of a popup action: the command, and what follows it.
struct AccionObjeto {
    QString comando;
    QString pagina;             // a page to show afterwards ("<i>page<f>command")
    bool recargarPanel = false; // "ç": always; "}": when the company's alerts are off
    bool segunAlertas = false;
    int panel = 0;

    static AccionObjeto parse(const QString &payload);
};

// AccionPopUpMenu: runs the action of a chosen popup item or of a "vymobj:" link, once the event
// that asked for it has returned.
class PopupActions {
public:
    PopupActions(ShellContext context, NavigationHub &hub, SessionOperations &session,
                 clsHistoryNav &history, RibbonLaunchers &launchers);

    void AccionPopUpMenu(const QString &accion);

private:
    void objeto(const QString &payload);

    ShellContext m_context;
    NavigationHub &m_hub;
    SessionOperations &m_session;
    clsHistoryNav &m_history;
    RibbonLaunchers &m_launchers;
};

// Shows desktop panel `panel` again in the centre. Its page takes the place of the last history
// entry, unless that is the only one.
void RecargarPanel(int panel, NavigationHub &hub, clsHistoryNav &history);

// MoverHistorial: a history request from the history timer: "-n" back, "n" forward, "0" or ""
// the home page, any other text a page to generate in the centre.
void MoverHistorial(const QString &request, const ShellContext &context, NavigationHub &hub,
                    clsHistoryNav &history, SessionOperations &session);

} // namespace shell
