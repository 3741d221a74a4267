/*
 * Maps a status-bar pane id to its action: two panes generate a page into the central frame, and
 * one logs the user off through the session.
 */
#include "panelesestado.h"

#include "shell/navigation/navigationhub.h"
#include "shell/session/clsmain.h"
#include "shell/session/sessionoperations.h"

#include "vb/error.h"

#include <QString>

namespace shell {

namespace {

constexpr int32_t kPanelActualizacion = 5000;
constexpr int32_t kPanelUsuario = 5003;
constexpr int32_t kPanelCerrarSesion = 5004;

// Shared by the two page panes; the page goes into the central frame with no extra text.
void generarEnCentro(NavigationHub &hub, const QString &pagina)
{
    bool navegar = true;
    hub.GenerarCodeScript(pagina, clsMain::FrameCentro(), navegar, true, QString());
}

} // namespace

void StatusBar_PaneClick(int32_t idPanel, NavigationHub &hub, SessionOperations &session)
{
    // Only vb::Error is swallowed; any other exception still reaches the caller.
    try {
        switch (idPanel) {
        case kPanelActualizacion:
            generarEnCentro(hub, QStringLiteral("frame_actualizar"));
            break;
        case kPanelUsuario:
            generarEnCentro(hub, QStringLiteral("Edit_UserLog"));
            break;
        case kPanelCerrarSesion:
            session.LogOFFUsuario();
            break;
        default:
            break;
        }
    } catch (const vb::Error &) {
        // A click that fails leaves the window as it was.
    }
}

} // namespace shell
