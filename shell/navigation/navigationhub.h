#pragma once

#include <QString>

#include <cstdint>

namespace shell {

// The navigation routines as they call one another: page generation, shell commands, documents,
// the deferred navigation and the history move. ShellNavigation serves them; each routine's
// tests put a recording fake in its place.
class NavigationHub {
public:
    virtual ~NavigationHub() = default;

    // Generates a page; see PageGenerator.
    virtual QString GenerarCodeScript(const QString &request, const QString &targetFrame,
                                      bool &navigate, bool writeFile, const QString &fileName = {})
        = 0;
    // A shell command or a plain address; see ShellCommands.
    virtual void MainNavigate(const QString &address, const QString &frame, bool addToHistory) = 0;
    // A document by route and report id, or (empty route, id 0) a whole route request in `text`.
    virtual void AbrirDocumentoVBD(const QString &routeName, int16_t reportId, const QString &text)
        = 0;
    // Arms the navigation timer: the pane (empty frame) or a named frame goes to `url`.
    virtual void NavegarURL(const QString &url, const QString &frame) = 0;
    // The URL handler (see Navegador).
    virtual void Navegar(QString &url, const QString &targetFrame, bool &cancel) = 0;
    // Records an address in the navigation history, with the frame it is shown in (empty: the
    // whole pane).
    virtual void AgregarHistorial(const QString &address, const QString &frame) = 0;
    // Arms the history timer with a move ("-1", "1", "0" or a page name).
    virtual void DiferirHistorial(const QString &request) = 0;
};

} // namespace shell
