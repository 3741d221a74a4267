#pragma once

#include "shell/ribbon/optionslauncher.h"
#include "shell/session/cotizacionesinicio.h"
#include "shell/session/sesion.h"
#include "shell/session/sessionoperations.h"
#include "shell/window/ventanalaunchers.h"

#include <functional>

namespace shell {

class frmNavegador;
class ProgramasEnMarcha;

// The user's session as the main window serves it: navigation's session operations go to the
// session (log-in, log-off, company, home page, preferences), and the session's requests to the
// window (caption, recent-company entries, status bar, deferred-action timer, history) come
// back here.
class SesionVentana : public SessionOperations,
                      public VentanaSesion,
                      public ribbon::PreferenciasShell {
public:
    // Answers whether the system parameters could be read again (log-off).
    using LeerParametros = std::function<bool()>;

    // `context` and what it refers to outlive the session, and so do `programas`, the running
    // copies of the shell and the suite's programs (without them none is known).
    SesionVentana(ShellContext context, CrearPreferencias preferencias, LeerParametros parametros,
                  const ProgramasEnMarcha *programas = nullptr);

    // The window the session shows itself in; set once the window exists, before any session
    // operation runs.
    void setVentana(frmNavegador *ventana);
    Sesion &sesion() { return m_sesion; }
    // The business-object launcher; the quote download at start needs it.
    void setObjetos(LanzadorObjetos objetos) { m_objetos = std::move(objetos); }

    // SessionOperations
    bool EjecutarAplicacion(const QString &ruta, const QString &argumentos) override;
    bool EjecutarAplicacionInstalada(const QString &ruta, const QString &argumentos) override;
    void UserLogIn(const QString &usuario, const QString &clave) override;
    void LogOFFUsuario() override;
    void EjecutarAccionMenu(const QString &accion, const QString &parametros) override;
    void CambiarEmpresa(const QString &paginaEmpresa) override;
    void MostrarPaginaInicio(bool actualizarMenu) override;
    QString ParametrosPaginaInicio(int panel) override;
    void GrabarPreferencias() override;
    void ConfigurarMisCotizaciones(bool tableros, QString &disponibles,
                                   QString &seleccionados) override;
    void ConfigurarPanel(const QString &configuracion, int panel, QString &disponibles,
                         QString &columna1, QString &columna2, QString &columna3) override;
    void LimpiarPaginas() override;
    void CambiarBD() override;
    void PublicarBase() override;
    // The start-up tasks: the scheduled tasks due, in a progress window over the main window;
    // the automatic quote download, once per run. Both end silently on errors.
    void EjecutarTareasAgendadas() override;
    void DescargarCotizacionesInicio() override;
    void DispararEventoAlerta(int32_t id) override;

    // VentanaSesion
    void PonerTitulo(const QString &titulo) override;
    void IniciarAlertas() override;
    void CloseAlert() override;
    void HabilitarMenu() override;
    void ConfigurarStatusBar() override;
    void MostrarEmpresasRecientes(const QList<EmpresaReciente> &entradas) override;
    void IniciarTareasInicio() override;
    void ReiniciarInicio() override;
    void InicializarHistorial() override;
    void SeleccionarTabInicio() override;
    bool ExisteOtraInstancia() override;
    bool ExisteVentana(const QString &titulo) override;
    uint8_t OrganizarOpciones(const QString &pagina) override;
    bool LoadParameter() override { return m_leerParametros(); }

    // PreferenciasShell: what the options dialog may change of the user's preferences.
    ribbon::PreferenciasAlertas Preferencias() override;
    bool AlertasOff(int32_t idEmpresa) override;
    void RecargarPreferencias() override;

private:
    void programaNoEncontrado(const QString &programa);

    ShellContext m_context;
    Sesion m_sesion;
    LeerParametros m_leerParametros;
    frmNavegador *m_ventana = nullptr;
    const ProgramasEnMarcha *m_programas;
    LanzadorObjetos m_objetos;
    CotizacionesInicio m_cotizaciones;
};

} // namespace shell
