#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>

namespace ribbon {

// Everything a ribbon command can ask of the shell. The main window implements it by calling
// the navigation, session and launcher routines; tests record the calls. The dispatcher holds
// no state of its own and reads the session only through the two getters at the top.
class ShellOperations {
public:
    virtual ~ShellOperations() = default;

    // Session values written into command texts.
    virtual int32_t IDEmpresa() const = 0;
    virtual QString RootPath() const = 0;

    // History moves and internal addresses ("VYMGO:-1").
    virtual void Navegar(const QString &url) = 0;
    // A page generated from its stored source into the central frame.
    virtual void GenerarCodeScript(const QString &pagina) = 0;
    // A shell command ("PanelLoad1") in the central frame.
    virtual void MainNavigate(const QString &comando) = 0;
    // A report: route "43" the query document, "27" the chart document.
    virtual void AbrirDocumentoVBD(const QString &ruta, int32_t reporte, const QString &extra) = 0;
    // A document by name in the wildcard frame; `entrada` is the document's entry flag.
    virtual void AbrirVBDComodin(const QString &documento, bool entrada) = 0;

    // Object commands and the launchers the ribbon calls directly.
    virtual void vymobj_MainCreateObject(const QString &comando) = 0;
    virtual void AccionObjetoEmpresa(const QString &comando) = 0;
    virtual void AbrirAsistenteMovFrecuentes(const QString &parametros) = 0;
    virtual void cls_WMFrecuentes(const QString &parametros) = 0;
    virtual void cls_TareasVarias(const QString &parametros) = 0;
    virtual void cls_GeneradorAR(const QString &parametros) = 0;
    // The options dialog on a page given by name or number.
    virtual void cls_OrganizarABM(const QString &pagina) = 0;
    // 1 backup, 2 restore, 3 compact.
    virtual void RespaldarRestaurar(uint8_t modo) = 0;
    // A program started with one argument text, not waited for.
    virtual void EjecutarAplicacion(const QString &programa, const QString &argumentos) = 0;
    // The same for a program of the installation's "Aplicaciones" folder; another is refused.
    virtual void EjecutarAplicacionInstalada(const QString &programa, const QString &argumentos)
        = 0;
    // The system's own calculator window, for a desktop without a calculator program.
    virtual void AbrirCalculadora() = 0;

    // Session.
    virtual void CambiarEmpresa(const QString &paginaEmpresa) = 0;
    virtual void LogOFFUsuario() = 0;
    virtual void CambiarBD() = 0;
    virtual void PublicarBase() = 0;
    virtual void SolicitarCierre() = 0;

    // Help and support.
    virtual void CambiarTipoAyuda(uint8_t tipo) = 0;
    virtual void Navegar2Web(int32_t pagina) = 0;
    virtual void MostrarAyuda() = 0;
    virtual void MostrarAcercaDe() = 0;

    // The hosted document: a command code (text) or a document control's id (number) written to
    // its "accion" property; raises when the pane hosts no such document.
    virtual void AccionDocumento(const vb::Variant &codigo) = 0;
    // The Query tab procedures that choose the code from the tab's state.
    virtual void AccionImprimirDocumento() = 0;
    virtual void AccionVistaPreviaDocumento(int32_t idControl) = 0;
    virtual void MarcarOpcionImpresion(int32_t idControl) = 0;
    virtual void AccionPinDocumento(int32_t idControl) = 0;
    // A control the document published (id above 10000).
    virtual void AccionBotonDocumento(int32_t idControl) = 0;

    // An entry of the shell's popup menus: its action text goes to the popup timer.
    virtual void IniciarPopUp(const QString &accion) = 0;
    // The search box's selected entry.
    virtual void EjecutarAccionBuscador() = 0;
};

} // namespace ribbon
