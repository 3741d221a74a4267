#pragma once

#include "shell/session/sessionoperations.h"

#include <QStringList>

#include <cstdint>

namespace common {
class DialogService;
}
namespace db {
class Connection;
}

namespace shell {

class NavigationHub;
class clsMain;
class clsUserPrms;
struct clsEmpresa;

// Makes company `idEmpresa` and user `usuario` (name) the session's: their rows are read from
// the database into the session context. Raises vb::Error when either does not exist.
void CargarSesion(db::Connection &conexion, int32_t idEmpresa, const QString &usuario,
                  clsMain &main, clsEmpresa &empresa);

// The session as far as the main window needs one before log-in and company change exist: the
// session context is filled by whoever starts the window (the program, a test), the home page is
// generated into the pane, and every other session operation answers that it is not available.
class SesionBasica : public SessionOperations {
public:
    // All four outlive the session.
    SesionBasica(clsMain &main, clsEmpresa &empresa, const clsUserPrms &preferencias,
                 common::DialogService &dialogs)
        : m_main(main), m_empresa(empresa), m_preferencias(preferencias), m_dialogs(dialogs)
    {
    }

    // The navigation core the home page is generated through; set once the window exists.
    void setNavegacion(NavigationHub *hub) { m_hub = hub; }

    bool EjecutarAplicacion(const QString &ruta, const QString &argumentos) override;
    void UserLogIn(const QString &usuario, const QString &clave) override;
    void LogOFFUsuario() override;
    void EjecutarAccionMenu(const QString &accion, const QString &parametros) override;
    void CambiarEmpresa(const QString &paginaEmpresa) override;
    // The frame set "new_home" around the centre page: the log-in page when a user must log
    // in, the company list without a company, else the company's start page.
    void MostrarPaginaInicio(bool actualizarMenu) override;
    QString ParametrosPaginaInicio(int panel) override;
    void GrabarPreferencias() override;
    void ConfigurarMisCotizaciones(bool tableros, QString &disponibles,
                                   QString &seleccionados) override;
    void ConfigurarPanel(const QString &configuracion, QString &disponibles, QString &columna1,
                         QString &columna2, QString &columna3) override;
    void LimpiarPaginas() override;
    // No scheduled tasks and no quote downloads run in this session.
    void EjecutarTareasAgendadas() override {}
    void DescargarCotizacionesInicio() override {}

private:
    [[noreturn]] void noDisponible(const QString &operacion) const;

    clsMain &m_main;
    clsEmpresa &m_empresa;
    const clsUserPrms &m_preferencias;
    common::DialogService &m_dialogs;
    NavigationHub *m_hub = nullptr;
};

} // namespace shell
