#pragma once

#include "empresas.h"
#include "panelesusuario.h"

#include "shell/navigation/shellcontext.h"

#include <functional>
#include <memory>

namespace common {
class Entorno;
class Preferencias;
}
namespace vb {
class Error;
}

namespace shell {

class NavigationHub;

// What the session asks of the main window and its timers.
class VentanaSesion {
public:
    virtual ~VentanaSesion() = default;

    virtual void PonerTitulo(const QString &titulo) = 0;
    virtual void IniciarAlertas() = 0;
    virtual void CloseAlert() = 0;
    // Ribbon enabling by session and company state; the status-bar panes.
    virtual void HabilitarMenu() = 0;
    virtual void ConfigurarStatusBar() = 0;
    // Shows these recent-company entries of the application menu and hides the others.
    virtual void MostrarEmpresasRecientes(const QList<EmpresaReciente> &entradas) = 0;
    // Reads the system parameters again; false when they could not be read (already reported).
    virtual bool LoadParameter() = 0;
    // Arms the deferred-action timer for the start-up tasks ("0", 1000 ms) or for the history
    // reset and home page after a company change ("1").
    virtual void IniciarTareasInicio() = 0;
    virtual void ReiniciarInicio() = 0;
    virtual void InicializarHistorial() = 0;
    // Brings the ribbon's home tab to the front.
    virtual void SeleccionarTabInicio() = 0;
    // True when another copy of the shell runs for this user; when a program window with this
    // caption is open.
    virtual bool ExisteOtraInstancia() = 0;
    virtual bool ExisteVentana(const QString &titulo) = 0;
    // Opens the options dialog on this page; 1 when the user's preferences were read again
    // because a pending-tasks or alerts setting changed.
    virtual uint8_t OrganizarOpciones(const QString &pagina) = 0;
};

// A version ("0031.0037") that could not be read.
inline const QString kVersionDesconocida = QStringLiteral("0000.0000");

// True when the components and the database differ in the part before the first point, the
// components' version being known; versions without a point are never told apart.
bool VersionesIncompatibles(const QString &componentes, const QString &baseDatos);
// The trimmed database version of the system parameters, "" when there is none or on an error.
QString LeerVersionUpgrade(db::Connection &conexion);

// A new preference store, released after each load or save.
using CrearPreferencias = std::function<std::unique_ptr<common::Preferencias>()>;

// The user's session: log-in and log-off, the first session, the current company and its
// change, the home page of each state and the user's preferences. The window serves navigation
// with it (see SesionVentana).
class Sesion {
public:
    // Loading and saving preferences of a user.
    static constexpr uint8_t kCargar = 1;
    static constexpr uint8_t kGrabar = 2;

    // `context` (with its users component and connection), `ventana` and what `preferencias`
    // creates outlive the session.
    Sesion(ShellContext context, VentanaSesion &ventana, CrearPreferencias preferencias);

    // The navigation core pages are generated through; set once the window exists.
    void setNavegacion(NavigationHub *hub)
    {
        m_hub = hub;
        m_paneles.setNavegacion(hub);
    }
    // The desktop panels and quote boards of the user's preferences.
    PanelesUsuario &paneles() { return m_paneles; }

    // The first session: the user the users component has open (single-user mode, or a user
    // already open in multi-user mode) goes to their last company; else the log-in page.
    void IniciarSesion();
    // Refreshes both versions into the globals and warns when they differ in their main part.
    void ValidarVersionBD();
    // Takes the users component's current user into the globals and loads their preferences.
    bool CargarPreferenciasUsuario();
    // Loads (kCargar) or saves (kGrabar) the preferences of a user; nothing for user 0 in
    // multi-user mode. Reports its errors.
    void UserPrms(uint8_t accion, int16_t idUsuario, bool multiUsuario);
    // Puts a company first in the stored visited list.
    void AddEmpresaVisitada(int32_t idEmpresa);
    // The last visited company when the user may still reach it ("Q" or "T"), else 0.
    int32_t GetLastEmpresa();
    // Rebuilds the recent-company entries from the visited list.
    void CargarUltimasEmpresas();
    // Makes a company current: loads it, records the visit, rebuilds the recent entries and
    // sets the caption.
    void InicializarEmpresa(int32_t idEmpresa);
    // Reads the current company again after it was edited elsewhere and refreshes what shows
    // it: the home page for a new name or class, the left menu for a new icon, the ribbon for
    // new authorisation values.
    void ActualizarEmpresaActual();

    void UserLogIn(const QString &usuario, const QString &clave);
    void LogOFFUsuario();
    void EjecutarAccionMenu(const QString &accion, const QString &parametros);
    // Starts a program of the menus without waiting; false when it does not exist or cannot
    // start. The system's own programs (the set-up assistant, the import tool) run as the
    // session's user without asking again: a user's session hands them a one-use token in their
    // environment, never on their command line. Raises vb::Error when the token cannot be issued.
    bool IniciarPrograma(const QString &programa, const QString &argumentos);
    void CambiarEmpresa(const QString &paginaEmpresa);
    void MostrarPaginaInicio(bool actualizarMenu);
    QString ParametrosPaginaInicio(int panel);
    void GrabarPreferencias();
    void LimpiarPaginas();
    // The database change: refused while another copy of the shell or the agenda runs; after
    // the user chose another database, the session starts again on it.
    void CambiarBD();
    void PublicarBase();
    // Reconnects the shared connection and reads the system parameters; false when either
    // failed.
    bool ReiniciarConexion();

private:
    void reportar(const QString &procedimiento, const vb::Error &error);
    void ponerTituloEmpresa();
    // Loads a company into the current one; false, with none open, when there is none such or
    // it cannot be read (reported).
    bool InicializoEmpresa(int32_t idEmpresa);
    // The company list block of the company page; "" when it cannot be read (reported).
    QString listaEmpresasIngresadas();
    // Last company, alerts, home page and start-up tasks of a user just taken over.
    void entrarUsuario();
    QString texto(int32_t id) const;
    // The text with "[p]" (any case) replaced by the application title.
    QString textoConTitulo(int32_t id) const;
    db::Connection &conexion() const;
    common::Seguridad &seguridad() const;
    common::Entorno &entorno() const;

    ShellContext m_context;
    VentanaSesion &m_ventana;
    CrearPreferencias m_crearPreferencias;
    NavigationHub *m_hub = nullptr;
    PanelesUsuario m_paneles;
};

} // namespace shell
