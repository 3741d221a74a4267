#pragma once

#include "alertas.h"
#include "deferredtimers.h"
#include "lanzadoresventana.h"
#include "operacionesventana.h"
#include "ventanalaunchers.h"

#include "shell/navigation/shellcontext.h"
#include "shell/navigation/shellwindow.h"

#include <QWidget>

#include <memory>

namespace ribbon {
class ComandosDocumento;
class Dispatcher;
struct RibbonConstruido;
} // namespace ribbon
namespace ui {
class CommandBarControl;
class CommandBars;
} // namespace ui
namespace web {
class BrowserPane;
struct NavigationRequest;
} // namespace web

namespace shell {

class SessionOperations;
class ShellNavigation;
class TimerDriver;

// The shell's main window: the ribbon above the browser pane, the navigation core that every
// navigation of the pane goes through, and the deferred-action timers that carry out what must
// not run inside a browser or command-bar event. The program lives as long as this window.
class frmNavegador : public QWidget, public ShellWindow, public TimerActions {
public:
    static inline const QString kCaption = QStringLiteral("Pelmo Zodavide - Contabilidad");
    // How far the browser pane reaches under the command bars on every side.
    static constexpr int kSolapeTwips = 30;

    // Loads the window: blank page, ribbon, timers. `context` and `session` outlive it;
    // `crearObjeto` runs object commands (may be empty: they then fail with error 429).
    frmNavegador(ShellContext context, SessionOperations &session,
                 VentanaLaunchers::CrearObjeto crearObjeto = {}, QWidget *parent = nullptr);
    ~frmNavegador() override;

    ShellNavigation &navegacion() { return *m_navegacion; }
    // The launcher of the business objects the ribbon calls directly.
    void setObjetos(LanzadorObjetos objetos);
    web::BrowserPane &pane() { return *m_pane; }
    ui::CommandBars &commandBars() { return *m_bars; }
    VentanaLaunchers &launchers() { return m_launchers; }
    // The link to the alerts program (`mobjAlertas`), created by the start-up.
    Alertas &alertas() { return m_alertas; }
    LanzadoresVentana &lanzadores() { return *m_lanzadores; }

    // ShellWindow
    bool DocumentoTieneFrames() override;
    void PutProperty(const QString &name, const QString &value) override;
    QString GetProperty(const QString &name) override;
    void InicializarDocumento(const QString &parametros) override;
    void ProcesarEventos() override;
    QSize PantallaPixeles() override;
    void PausaBreve() override;
    void RestaurarPunteroYRepintar() override;
    QString SeleccionarArchivoZip() override;
    bool AbrirNavegadorExterno(const QString &url) override;

    // TimerActions
    void Navegar(const QString &url, const QString &frame) override;
    void EsperarNavegador() override;
    void MostrarMenuPopUp() override;
    void AccionPopUpMenu(const QString &accion) override;
    void MoverHistorial(const QString &request) override;
    void EjecutarTareasAgendadas() override;
    void ReiniciarInicio() override;
    void LogOFFUsuario() override;
    void DescargarVentana() override;
    void DescargarCotizacionesInicio() override;
    void SeleccionarTabQuery() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void antesDeNavegar(web::NavigationRequest &request);
    void ejecutar(ui::CommandBarControl *control);
    void cmdBars_Resize();
    void descargar();
    // Lets pending events run for `ms` on a real event loop (the browser engine needs one).
    static void bombearEventos(int ms);

    ShellContext m_context;
    SessionOperations &m_session;
    std::unique_ptr<ui::CommandBars> m_bars;
    std::unique_ptr<ribbon::RibbonConstruido> m_ribbon;
    std::unique_ptr<LanzadoresVentana> m_lanzadores;
    web::BrowserPane *m_pane = nullptr;
    std::unique_ptr<ribbon::ComandosDocumento> m_comandosDocumento;
    VentanaLaunchers m_launchers;
    std::unique_ptr<ShellNavigation> m_navegacion;
    std::unique_ptr<OperacionesVentana> m_operaciones;
    std::unique_ptr<ribbon::Dispatcher> m_dispatcher;
    std::unique_ptr<TimerDriver> m_timerDriver;
    Alertas m_alertas;
    bool m_activado = false;
    bool m_descargada = false;
};

} // namespace shell
