#pragma once

#include <QString>

#include <cstdint>

namespace shell {

// What navigation asks of the session and start-up routines (log-in, company, home page,
// preferences, panels, programs). The session module serves it; tests record the calls.
class SessionOperations {
public:
    virtual ~SessionOperations() = default;

    // Starts a program or opens a file; false when it could not (the routine reports why).
    virtual bool EjecutarAplicacion(const QString &ruta, const QString &argumentos) = 0;
    // The same for the programs that links and commands name: only those of the installation's
    // "Aplicaciones" folder start; another path is refused as not found.
    virtual bool EjecutarAplicacionInstalada(const QString &ruta, const QString &argumentos) = 0;
    virtual void UserLogIn(const QString &usuario, const QString &clave) = 0;
    virtual void LogOFFUsuario() = 0;
    virtual void EjecutarAccionMenu(const QString &accion, const QString &parametros) = 0;
    // Makes a company current from its page name ("Empresa_12", "empresa_0", "Empresa_left").
    virtual void CambiarEmpresa(const QString &paginaEmpresa) = 0;
    virtual void MostrarPaginaInicio(bool actualizarMenu) = 0;
    // The home page request for a desktop panel.
    virtual QString ParametrosPaginaInicio(int panel) = 0;
    // Saves the user's preferences (mode 2 of the preference routine).
    virtual void GrabarPreferencias() = 0;
    // The quote boards (true) or quote charts (false) available and chosen.
    virtual void ConfigurarMisCotizaciones(bool tableros, QString &disponibles,
                                           QString &seleccionados)
        = 0;
    // Turns a panel configuration into the windows of that panel available and in each of the
    // three columns.
    virtual void ConfigurarPanel(const QString &configuracion, int panel, QString &disponibles,
                                 QString &columna1, QString &columna2, QString &columna3)
        = 0;
    // The blank page, the error page and the ribbon refreshed, as after a log-off.
    virtual void LimpiarPaginas() = 0;
    // Lets the user choose another database and starts a session on it; publishes the current
    // database.
    virtual void CambiarBD() = 0;
    virtual void PublicarBase() = 0;
    virtual void EjecutarTareasAgendadas() = 0;
    virtual void DescargarCotizacionesInicio() = 0;
    // The alerts program checks at once (the frequent movements changed).
    virtual void DispararEventoAlerta(int32_t id) = 0;
};

} // namespace shell
