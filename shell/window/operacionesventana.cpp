/*
 * Implements the ribbon's shell-operations interface by forwarding each command to the object that
 * carries it out. Navigation handles pages and documents, and the session handles programs,
 * companies and log-off. The browser pane and the document commands handle the document in view,
 * and the window launchers handle dialogs. Pages always target the central frame, and the company
 * and root path are read from the shared context at each call. Business-object commands reach a
 * launcher only through a functor set after construction; until it is set most of them raise an
 * error and the frequent-movements wizard is skipped.
 */
#include "operacionesventana.h"

#include "acciondocumento.h"
#include "documentosalojados.h"
#include "lanzadoresventana.h"

#include "shell/launchers/ribbonlaunchers.h"
#include "shell/navigation/shellnavigation.h"
#include "shell/ribbon/documentcommands.h"
#include "shell/ribbon/objectlauncher.h"
#include "shell/session/clsempresa.h"
#include "shell/session/clsmain.h"
#include "shell/session/sessionoperations.h"

#include "common/noinstalado.h"
#include "common/utilidades.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "web/browserpane.h"

namespace shell {

OperacionesVentana::OperacionesVentana(ShellContext context, ShellNavigation &navegacion,
                                       SessionOperations &session, RibbonLaunchers &launchers,
                                       web::BrowserPane &pane,
                                       ribbon::ComandosDocumento &comandosDocumento,
                                       LanzadoresVentana &lanzadores)
    : m_context(context), m_navegacion(navegacion), m_session(session), m_launchers(launchers),
      m_pane(pane), m_comandosDocumento(comandosDocumento), m_lanzadores(lanzadores)
{
}

int32_t OperacionesVentana::IDEmpresa() const
{
    // Read from the shared context at each call, not cached here.
    return m_context.empresa.ID;
}

QString OperacionesVentana::RootPath() const
{
    return m_context.main.RootPath;
}

void OperacionesVentana::Navegar(const QString &url)
{
    // Through the pane, so that the URL handler sees it as any other navigation.
    m_pane.navigate(url, clsMain::FrameCentro(), true);
}

void OperacionesVentana::GenerarCodeScript(const QString &pagina)
{
    bool mostrar = true;
    m_navegacion.GenerarCodeScript(pagina, clsMain::FrameCentro(), mostrar, true);
}

void OperacionesVentana::MainNavigate(const QString &comando)
{
    m_navegacion.MainNavigate(comando, clsMain::FrameCentro(), true);
}

void OperacionesVentana::AbrirDocumentoVBD(const QString &ruta, int32_t reporte,
                                           const QString &extra)
{
    // The report number is converted with the Variant layer's CInt rather than a plain cast, so
    // values follow that layer's conversion rules.
    m_navegacion.AbrirDocumentoVBD(ruta, vb::CInt(vb::Variant(reporte)), extra);
}

void OperacionesVentana::AbrirVBDComodin(const QString &documento, bool entrada)
{
    // Checked before the page that opens the document is generated: a missing document leaves
    // the page shown in place and the history as it was.
    if (!DocumentosAlojados::Instalado(documento)) {
        // The notice gets the document name and its file name; a document named Ventas gives
        // Ventas and Ventas.vbd.
        common::AvisarNoInstalado(m_context.dialogs, documento, documento + QStringLiteral(".vbd"));
        return;
    }
    // Opened through the navigation's helpers only after the check has passed.
    m_navegacion.auxiliares().AbrirVBDComodin(documento, entrada);
}

void OperacionesVentana::vymobj_MainCreateObject(const QString &comando)
{
    // The ribbon's object commands change no company: its company commands go through
    // AccionObjetoEmpresa, so the company page a command gives is not used here.
    m_launchers.vymobj_MainCreateObject(comando);
}

void OperacionesVentana::AccionObjetoEmpresa(const QString &comando)
{
    m_navegacion.AccionObjetoEmpresa(comando);
}

// Calls the functor on every use, so the launcher returned is whatever the functor gives at that
// moment. While the functor is unset, this raises CannotCreateObject with frmNavegador as the
// source.
ribbon::ObjectLauncher &OperacionesVentana::objetos() const
{
    if (!m_objetos)
        throw vb::Error(vb::err::CannotCreateObject, {}, QStringLiteral("frmNavegador"));
    return m_objetos();
}

void OperacionesVentana::AbrirAsistenteMovFrecuentes(const QString &parametros)
{
    // Silent on errors, as the wizard's own routine is.
    if (m_objetos)
        objetos().AbrirAsistenteMovFrecuentes(parametros);
}

// Unlike the wizard above, this command and the two below raise an error when no launcher is set.
void OperacionesVentana::cls_WMFrecuentes(const QString &parametros)
{
    objetos().cls_WMFrecuentes(parametros);
}

void OperacionesVentana::cls_TareasVarias(const QString &parametros)
{
    objetos().cls_TareasVarias(parametros);
}

void OperacionesVentana::cls_GeneradorAR(const QString &parametros)
{
    objetos().cls_GeneradorAR(parametros);
}

// The dialog's result, 1 when the preferences were reloaded, is dropped because the ribbon's
// command returns nothing.
void OperacionesVentana::cls_OrganizarABM(const QString &pagina)
{
    m_lanzadores.cls_OrganizarABM(pagina);
}

void OperacionesVentana::RespaldarRestaurar(uint8_t modo)
{
    // The launcher's missing-object error reaches the caller unchanged.
    m_lanzadores.RespaldarRestaurar(modo);
}

void OperacionesVentana::EjecutarAplicacion(const QString &programa, const QString &argumentos)
{
    m_session.EjecutarAplicacion(programa, argumentos);
}

void OperacionesVentana::EjecutarAplicacionInstalada(const QString &programa,
                                                     const QString &argumentos)
{
    m_session.EjecutarAplicacionInstalada(programa, argumentos);
}

void OperacionesVentana::CambiarEmpresa(const QString &paginaEmpresa)
{
    m_session.CambiarEmpresa(paginaEmpresa);
}

void OperacionesVentana::LogOFFUsuario()
{
    m_session.LogOFFUsuario();
}

void OperacionesVentana::CambiarBD()
{
    m_session.CambiarBD();
}

void OperacionesVentana::PublicarBase()
{
    m_session.PublicarBase();
}

void OperacionesVentana::SolicitarCierre()
{
    m_navegacion.auxiliares().SolicitarCierre();
}

void OperacionesVentana::CambiarTipoAyuda(uint8_t tipo)
{
    m_lanzadores.CambiarTipoAyuda(tipo);
}

void OperacionesVentana::Navegar2Web(int32_t pagina)
{
    // Converted with CInt like the report number above, and sent with no extra text.
    m_navegacion.auxiliares().Navegar2Web(vb::CInt(vb::Variant(pagina)), QString());
}

void OperacionesVentana::MostrarAyuda()
{
    // Kind 1: the contents of the help, whichever help style the user chose.
    m_context.utilidades.MostrarAyuda(kAppKey, 1, 0);
}

void OperacionesVentana::AbrirCalculadora()
{
    m_lanzadores.AbrirCalculadora();
}

void OperacionesVentana::MostrarAcercaDe()
{
    m_lanzadores.MostrarAcercaDe();
}

void OperacionesVentana::AccionDocumento(const vb::Variant &codigo)
{
    // Document actions go to the page through the browser pane; the print, preview, pin and button
    // commands below go to the document commands instead.
    EnviarAccionDocumento(m_pane, codigo);
}

void OperacionesVentana::AccionImprimirDocumento()
{
    m_comandosDocumento.AccionImprimirDocumento();
}

// The control id is ignored: the preview runs the same way whichever control asked for it.
void OperacionesVentana::AccionVistaPreviaDocumento(int32_t)
{
    m_comandosDocumento.AccionVistaPreviaDocumento();
}

void OperacionesVentana::MarcarOpcionImpresion(int32_t idControl)
{
    m_comandosDocumento.MarcarOpcionImpresion(idControl);
}

void OperacionesVentana::AccionPinDocumento(int32_t idControl)
{
    m_comandosDocumento.AccionPinDocumento(idControl);
}

void OperacionesVentana::AccionBotonDocumento(int32_t idControl)
{
    m_comandosDocumento.AccionBotonDocumento(idControl);
}

void OperacionesVentana::IniciarPopUp(const QString &accion)
{
    // Only arms the pop-up timer with the action text; the action itself runs when the timer
    // fires, after this call returns.
    m_navegacion.timers().Arm(Timer::PopUp, accion);
}

void OperacionesVentana::EjecutarAccionBuscador()
{
    m_lanzadores.EjecutarAccionBuscador();
}

} // namespace shell
