#pragma once

#include "shellcontext.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace shell {

class DeferredTimers;
class NavigationHub;
class PopupMenus;
class SessionOperations;
class ShellWindow;

// The internal schemes, in the order they are tested.
enum class Esquema { VymGo, VymNav, VymApp, VymObj, VymMnu, VymSrc, VymErr, VymVbd, VymCod };

struct EsquemaReconocido {
    Esquema esquema;
    QString payload; // the text after the scheme, trimmed, in the URL's own letter case
};

// Which internal scheme a navigation carries. Only a real internal link acts: the scheme must
// begin the address (letters in any case), or be the last path segment of a local file address
// (a relative link resolved against a generated page). A scheme inside another site's address,
// a query string or a fragment is the browser's business and starts nothing.
std::optional<EsquemaReconocido> ReconocerEsquema(const QString &url);

// The internal schemes' names without the colon ("vymgo", …), as the browser pane must register
// them before the application object exists.
QStringList EsquemasInternos();

// Whether `programa` lies inside the installation's "Aplicaciones" folder under `rootPath`, the
// only programs a "vymapp:" link may start: links come from pages stored in the database.
bool ProgramaInstalado(const QString &rootPath, const QString &programa);

// Navegar: the URL handler that sees every navigation of the browser pane before the browser
// does. It cancels internal-scheme requests, fills the session placeholders and hands each to the
// routine that carries it out; any other address is left to the browser.
class Navegador {
public:
    Navegador(ShellContext context, NavigationHub &hub, SessionOperations &session,
              DeferredTimers &timers, PopupMenus &popups, ShellWindow &window);

    void Navegar(QString &url, const QString &targetFrame, bool &cancel);
    // A navigation the browser pane reports, with the address of the page that asked for it. Only
    // the shell's own pages (files under the temporary or installation folder, the blank page)
    // may use the internal schemes; from any other page such a request is cancelled unheard.
    void NavegarDesdePagina(QString &url, const QString &targetFrame, const QString &sourceUrl,
                            bool &cancel);
    bool OrigenPropio(const QString &sourceUrl) const;
    void MostrarPaginaError(const QString &text);

    // The six session placeholders of a payload, letters compared without regard to case.
    QString RellenarMarcadores(const QString &payload) const;

private:
    void actuar(Esquema esquema, const QString &payload, QString &url, const QString &targetFrame,
                bool &cancel);
    void menuPopUp(const QString &payload);
    void codigo(const QString &payload, const QString &targetFrame);

    ShellContext m_context;
    NavigationHub &m_hub;
    SessionOperations &m_session;
    DeferredTimers &m_timers;
    PopupMenus &m_popups;
    ShellWindow &m_window;
};

} // namespace shell
