#pragma once

#include "shellcontext.h"

#include <QString>

#include <cstdint>

namespace shell {

class DeferredTimers;
class NavigationHub;
class SessionOperations;
class ShellWindow;

// The small routines that reach past the pane's normal navigation: the maker's web page, a
// document in the wildcard page, the close request, the upgrade and the configuration reload page.
class Auxiliares {
public:
    Auxiliares(ShellContext context, NavigationHub &hub, SessionOperations &session,
               DeferredTimers &timers, ShellWindow &window);

    // The maker's web page for a page number, in the desktop's browser; nothing without an address.
    void Navegar2Web(int16_t pagina, const QString &parametros);
    static QString DireccionWeb(const QString &sitio, int16_t pagina, uint8_t idioma, int16_t pais,
                                const QString &parametros);
    void AbrirVBDComodin(const QString &documento, bool hacerAsiento);
    void SolicitarCierre();
    void ActualizarVersion();
    static QString ArgumentoActualizacion(const QString &archivoZip, const QString &programa);
    void RecargarConfiguracion(const QString &destino);

private:
    ShellContext m_context;
    NavigationHub &m_hub;
    SessionOperations &m_session;
    DeferredTimers &m_timers;
    ShellWindow &m_window;
};

} // namespace shell
