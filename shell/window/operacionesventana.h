/*
 * Declares the window's implementation of the ribbon's shell operations. It holds references to
 * the navigation, session, launchers, pane and document commands it forwards to, a copy of the
 * shared context, and a settable launcher for business objects.
 */
#pragma once

#include "shell/navigation/shellcontext.h"
#include "shell/ribbon/shelloperations.h"
#include "shell/window/ventanalaunchers.h"

namespace ribbon {
class ComandosDocumento;
}
namespace web {
class BrowserPane;
}

namespace shell {

class LanzadoresVentana;
class RibbonLaunchers;
class SessionOperations;
class ShellNavigation;

// The ribbon's commands carried out by the shell: navigation, session and launchers. A command
// whose routine this system does not have yet raises an error that the dispatcher shows.
class OperacionesVentana : public ribbon::ShellOperations {
public:
    // Every reference outlives this object.
    OperacionesVentana(ShellContext context, ShellNavigation &navegacion,
                       SessionOperations &session, RibbonLaunchers &launchers,
                       web::BrowserPane &pane, ribbon::ComandosDocumento &comandosDocumento,
                       LanzadoresVentana &lanzadores);

    // The launcher of the business objects the ribbon calls directly; until it is set they
    // fail with error 429.
    void setObjetos(LanzadorObjetos objetos) { m_objetos = std::move(objetos); }

    // Both are read from the shared context.
    int32_t IDEmpresa() const override;
    QString RootPath() const override;

    // Page and document navigation, all of it aimed at the central frame.
    void Navegar(const QString &url) override;
    void GenerarCodeScript(const QString &pagina) override;
    void MainNavigate(const QString &comando) override;
    void AbrirDocumentoVBD(const QString &ruta, int32_t reporte, const QString &extra) override;
    void AbrirVBDComodin(const QString &documento, bool entrada) override;

    // Commands that start business objects, programs and dialogs; the cls_ ones other than
    // cls_OrganizarABM need the object launcher to be set.
    void vymobj_MainCreateObject(const QString &comando) override;
    void AccionObjetoEmpresa(const QString &comando) override;
    void AbrirAsistenteMovFrecuentes(const QString &parametros) override;
    void cls_WMFrecuentes(const QString &parametros) override;
    void cls_TareasVarias(const QString &parametros) override;
    void cls_GeneradorAR(const QString &parametros) override;
    void cls_OrganizarABM(const QString &pagina) override;
    void RespaldarRestaurar(uint8_t modo) override;
    void EjecutarAplicacion(const QString &programa, const QString &argumentos) override;
    void EjecutarAplicacionInstalada(const QString &programa,
                                     const QString &argumentos) override;
    void AbrirCalculadora() override;

    // Session changes, forwarded to the session object.
    void CambiarEmpresa(const QString &paginaEmpresa) override;
    void LogOFFUsuario() override;
    void CambiarBD() override;
    void PublicarBase() override;
    void SolicitarCierre() override;

    void CambiarTipoAyuda(uint8_t tipo) override;
    void Navegar2Web(int32_t pagina) override;
    void MostrarAyuda() override;
    void MostrarAcercaDe() override;

    // Actions on the document shown in the pane; the ones taking idControl pass the id on, except
    // the preview.
    void AccionDocumento(const vb::Variant &codigo) override;
    void AccionImprimirDocumento() override;
    void AccionVistaPreviaDocumento(int32_t idControl) override;
    void MarcarOpcionImpresion(int32_t idControl) override;
    void AccionPinDocumento(int32_t idControl) override;
    void AccionBotonDocumento(int32_t idControl) override;

    void IniciarPopUp(const QString &accion) override;
    void EjecutarAccionBuscador() override;

private:
    // Returns the launcher, or raises CannotCreateObject while m_objetos is unset.
    ribbon::ObjectLauncher &objetos() const;

    // Copied at construction; the company and the root path are read through it.
    ShellContext m_context;
    ShellNavigation &m_navegacion;
    SessionOperations &m_session;
    RibbonLaunchers &m_launchers;
    web::BrowserPane &m_pane;
    ribbon::ComandosDocumento &m_comandosDocumento;
    LanzadoresVentana &m_lanzadores;
    // Empty until setObjetos is called; objetos() checks it before every call made through it.
    LanzadorObjetos m_objetos;
};

} // namespace shell
