#pragma once

#include "auxiliares.h"
#include "documenthandshake.h"
#include "documents.h"
#include "historynav.h"
#include "navegador.h"
#include "navigationhub.h"
#include "pagegenerator.h"
#include "popupactions.h"
#include "popupmenus.h"
#include "shell/window/deferredtimers.h"
#include "shellcommands.h"

namespace shell {

class RibbonLaunchers;
class SessionOperations;
class ShellWindow;

// The shell's navigation core, wired: the URL handler, page generation, shell commands,
// documents, history, popup menus and actions, and the deferred-action timers. The main window
// owns one, serves ShellWindow and TimerActions, and hands it every navigation of its pane.
class ShellNavigation : public NavigationHub {
public:
    ShellNavigation(ShellContext context, ShellWindow &window, SessionOperations &session,
                    RibbonLaunchers &launchers, PageScriptRunnerFactory runners,
                    MenuRowSource menus, Clock clock);

    QString GenerarCodeScript(const QString &request, const QString &targetFrame, bool &navigate,
                              bool writeFile, const QString &fileName = {}) override;
    void MainNavigate(const QString &address, const QString &frame, bool addToHistory) override;
    void AbrirDocumentoVBD(const QString &routeName, int16_t reportId,
                           const QString &text) override;
    void NavegarURL(const QString &url, const QString &frame) override;
    void Navegar(QString &url, const QString &targetFrame, bool &cancel) override;
    void AgregarHistorial(const QString &address, const QString &frame) override;
    void DiferirHistorial(const QString &request) override;

    // What the browser pane reports: see Navegador::NavegarDesdePagina.
    void NavegarDesdePagina(QString &url, const QString &targetFrame, const QString &sourceUrl,
                            bool &cancel)
    {
        m_navegador.NavegarDesdePagina(url, targetFrame, sourceUrl, cancel);
    }
    void MoverHistorial(const QString &request);
    // The wait timer's company-change state: the history emptied, the home page shown with the
    // ribbon refreshed.
    void ReiniciarInicio();
    void AccionPopUpMenu(const QString &accion) { m_popupActions.AccionPopUpMenu(accion); }
    // The pane's document-complete event, for the pane and each of its frames.
    void InicializarDocumentoVBD(const QString &url) { m_handshake.InicializarDocumentoVBD(url); }
    void AccionObjetoEmpresa(const QString &comando) { m_commands.AccionObjetoEmpresa(comando); }

    DeferredTimers &timers() { return m_timers; }
    clsHistoryNav &history() { return m_history; }
    PopupMenus &popups() { return m_popups; }
    Navegador &navegador() { return m_navegador; }
    Auxiliares &auxiliares() { return m_auxiliares; }
    PageGenerator &pages() { return m_pages; }

private:
    ShellContext m_context;
    SessionOperations &m_session;
    DeferredTimers m_timers;
    clsHistoryNav m_history;
    PopupMenus m_popups;
    PageGenerator m_pages;
    DocumentOpener m_documents;
    DocumentHandshake m_handshake;
    Auxiliares m_auxiliares;
    ShellCommands m_commands;
    PopupActions m_popupActions;
    Navegador m_navegador;
};

} // namespace shell
