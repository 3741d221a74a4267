/*
 * Builds the shell's main window around a browser pane and command bars, and carries out the
 * window and timer requests of the navigation core on the pane, the session and the launchers. The
 * constructor wires its parts in dependency order: document commands post actions to the pane, the
 * navigation core gets this window, the launchers call back into navigation and the dispatcher
 * through lambdas, and the dispatcher runs over the operations. Every pane navigation passes
 * through antesDeNavegar to the navigation core, and every command-bar click passes through
 * ejecutar to the dispatcher. Closing runs descargar once, and every wait pumps a nested event
 * loop.
 */
#include "frmnavegador.h"

#include "acciondocumento.h"
#include "documentosalojados.h"
#include "esperanavegador.h"
#include "panelesestado.h"
#include "timerdriver.h"

#include "shell/navigation/codescriptrunner.h"
#include "shell/navigation/shellnavigation.h"
#include "shell/ribbon/dispatcher.h"
#include "shell/ribbon/documentcommands.h"
#include "shell/ribbon/ribbonbuilder.h"
#include "shell/session/clsmain.h"
#include "shell/session/sessionoperations.h"

#include "common/desktopopener.h"
#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "common/noinstalado.h"
#include "ui/commandbar.h"
#include "ui/commandbarcontrol.h"
#include "ui/commandbars.h"
#include "ui/twips.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "web/browserpane.h"
#include "web/navigationrequest.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace shell {

namespace {

// Id under which the popup context menu is looked up and, on first use, created; later popups
// reuse and refill the same menu.
constexpr int kMenuPopUp = 100;
// Length in milliseconds of the event-pumping pause that PausaBreve makes.
constexpr int kPausaBreveMs = 180;
// Length in milliseconds of one event-pumping step of ProcesarEventos, and so of each step of
// EsperarNavegador.
constexpr int kPasoEventosMs = 10;
// "Abrir archivo de upgrade"
constexpr int32_t kTituloArchivoZip = 19;

// Gives the navigation core its menu rows: each call reads the rows of one menu id from the
// connection, and a null connection yields no rows. The pointer is captured by value, so the
// connection must outlive the navigation core.
MenuRowSource menusDe(db::Connection *conexion)
{
    return [conexion](int32_t menuId) {
        return conexion ? LeerSisMenu(*conexion, menuId) : std::vector<MenuRow>{};
    };
}

} // namespace

// Members initialise in their declaration order, so the pane already exists when the document
// commands capture its pointer; they send each document action to it.
frmNavegador::frmNavegador(ShellContext context, SessionOperations &session,
                           VentanaLaunchers::CrearObjeto crearObjeto, QWidget *parent)
    : QWidget(parent), m_context(context), m_session(session),
      m_bars(std::make_unique<ui::CommandBars>(this)), m_pane(new web::BrowserPane(this)),
      m_comandosDocumento(std::make_unique<ribbon::ComandosDocumento>(
          *m_bars, context.TextoRecurso,
          [pane = m_pane](const vb::Variant &codigo) { EnviarAccionDocumento(*pane, codigo); },
          context.dialogs)),
      m_launchers(*m_bars, *m_comandosDocumento, std::move(crearObjeto)), m_alertas(context)
{
    setWindowTitle(kCaption);
    m_navegacion = std::make_unique<ShellNavigation>(
        context, *this, session, m_launchers, CodeScriptRunners(), menusDe(context.conexion),
        [] { return QDateTime::currentDateTime(); });
    // These callbacks reach the navigation core and the dispatcher through this, and the
    // dispatcher is only created a few steps below, so none of them may run before the constructor
    // has finished. A page number goes through a Variant and CInt, with an empty frame.
    m_lanzadores = std::make_unique<LanzadoresVentana>(
        context, LanzadoresVentana::Ventana{
                     this, *m_bars, [this] { m_navegacion->auxiliares().SolicitarCierre(); },
                     [this](int32_t pagina) {
                         m_navegacion->auxiliares().Navegar2Web(vb::CInt(vb::Variant(pagina)),
                                                                QString());
                     },
                     [this](int32_t id, const QString &parametro) {
                         m_dispatcher->cmdBars_Execute(id, parametro);
                     }});
    m_operaciones = std::make_unique<OperacionesVentana>(context, *m_navegacion, session,
                                                         m_launchers, *m_pane,
                                                         *m_comandosDocumento, *m_lanzadores);
    // The dispatcher runs ribbon commands through the operations, so it must come after them.
    m_dispatcher = std::make_unique<ribbon::Dispatcher>(*m_operaciones, context.dialogs);

    m_pane->setDocumentProvider(&DocumentosAlojados::Crear);
    // A direct connection runs the handler inside the emit, so a cancel it sets is in the request
    // before the pane goes on; a queued call would come too late.
    connect(m_pane, &web::BrowserPane::beforeNavigate, this, &frmNavegador::antesDeNavegar,
            Qt::DirectConnection);
    connect(m_pane, &web::BrowserPane::documentComplete, this,
            [this](const QString &, const QString &url) {
                // Each finished document hands its URL to the navigation core's VBD
                // initialisation.
                m_navegacion->InicializarDocumentoVBD(url);
            });
    // The shell never opens a second browser window.
    connect(m_pane, &web::BrowserPane::newWindow, this,
            [](web::NavigationRequest &request) { request.cancel = true; }, Qt::DirectConnection);

    // The pane starts on the blank page, and the constructor waits for that load before it builds
    // the ribbon and the search box.
    m_pane->navigate(clsMain::NavBlank(), {}, true);
    EsperarNavegador();
    m_ribbon = std::make_unique<ribbon::RibbonConstruido>(ribbon::ConfigurarRibbon(
        *m_bars, m_context.TextoRecurso, m_context.main.TipoAyuda, m_context.dialogs));
    // The search box goes into the built ribbon, so it must come after ConfigurarRibbon.
    m_lanzadores->CrearBuscador(*m_ribbon);
    connect(m_bars.get(), &ui::CommandBars::Execute, this, &frmNavegador::ejecutar);
    connect(m_bars.get(), &ui::CommandBars::Resize, this, &frmNavegador::cmdBars_Resize);
    connect(m_bars.get(), &ui::CommandBars::PaneClick, this,
            [this](int idPanel) { StatusBar_PaneClick(idPanel, *m_navegacion, m_session); });
    // The bars offer no menu of their own on a right click.
    connect(m_bars.get(), &ui::CommandBars::ToolBarContextMenu, this,
            [](ui::CommandBar *, ui::CommandBar *menu) { menu->Controls().DeleteAll(); });
    // Places the pane once, before the bars first report a resize.
    cmdBars_Resize();

    // Created last, once the navigation core and its timers exist; the destructor drops it first.
    m_timerDriver = std::make_unique<TimerDriver>(m_navegacion->timers(), *this, this);
}

frmNavegador::~frmNavegador()
{
    // The driver mirrors timers the navigation core owns: it goes first.
    m_timerDriver.reset();
}

void frmNavegador::setObjetos(LanzadorObjetos objetos)
{
    m_operaciones->setObjetos(std::move(objetos));
}

bool frmNavegador::DocumentoTieneFrames()
{
    return m_pane->hasFrames();
}

void frmNavegador::PutProperty(const QString &name, const QString &value)
{
    m_pane->putProperty(name, vb::Variant(value));
}

QString frmNavegador::GetProperty(const QString &name)
{
    return vb::CStr(m_pane->getProperty(name));
}

// Calls the hosted document's invokable Inicializar by name, with one QString. With no document it
// raises ObjectVariableNotSet. If the document has no such method, or one with another signature,
// invokeMethod fails and ObjectDoesNotSupportProperty is raised.
void frmNavegador::InicializarDocumento(const QString &parametros)
{
    QWidget *documento = m_pane->document();
    if (!documento)
        throw vb::Error(vb::err::ObjectVariableNotSet, {}, QStringLiteral("frmNavegador"));
    if (!QMetaObject::invokeMethod(documento, "Inicializar", Q_ARG(QString, parametros)))
        throw vb::Error(vb::err::ObjectDoesNotSupportProperty, {}, QStringLiteral("frmNavegador"));
}

void frmNavegador::ProcesarEventos()
{
    bombearEventos(kPasoEventosMs);
}

// The size of the screen the window is on, in Qt's device-independent pixels.
QSize frmNavegador::PantallaPixeles()
{
    return screen()->size();
}

void frmNavegador::PausaBreve()
{
    bombearEventos(kPausaBreveMs);
}

void frmNavegador::RestaurarPunteroYRepintar()
{
    // Each setOverrideCursor pushes onto a stack, so the stack only empties with one restore per
    // push; the widget's own cursor is then cleared and the window repainted at once.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    unsetCursor();
    repaint();
}

QString frmNavegador::SeleccionarArchivoZip()
{
    // Returns an empty string when the user cancels the dialog.
    return QFileDialog::getOpenFileName(this, m_context.TextoRecurso(kTituloArchivoZip), QString(),
                                        QStringLiteral("Zip (*.zip)"));
}

bool frmNavegador::AbrirNavegadorExterno(const QString &url)
{
    // fromUserInput also accepts text without a scheme, and local file paths. The desktop opener's
    // result is returned as is.
    return common::openWithDesktop(QUrl::fromUserInput(url), m_context.dialogs, kTituloApp);
}

void frmNavegador::Navegar(const QString &url, const QString &frame)
{
    m_pane->navigate(url, frame, true);
}

void frmNavegador::EsperarNavegador()
{
    // The wait is given a busy test for the pane, a step that pumps events for one short slice,
    // and a test for whether the timers are closing.
    const EsperaNavegador espera{[this] { return m_pane->isBusy(); },
                                 [this] { ProcesarEventos(); },
                                 [this] { return m_navegacion->timers().cerrando(); }};
    espera();
}

void frmNavegador::MostrarMenuPopUp()
{
    // Nothing to show until a popup request has built the menu.
    if (!m_navegacion->popups().construido())
        return;
    const std::vector<PopupItem> &items = m_navegacion->popups().items();
    ui::CommandBar *menu = m_bars->FindContextMenu(kMenuPopUp);
    if (!menu)
        menu = m_bars->AddContextMenu(kMenuPopUp, QString());
    // The menu is emptied and refilled on each call, so items never pile up across popups.
    menu->Controls().DeleteAll();
    // An item is flagged where a separator follows it; the bars draw a group's line in front of
    // the control that begins the group, so the line goes where the separator stood.
    bool lineaAntes = false;
    for (const PopupItem &item : items) {
        ui::CommandBarControl *control
            = menu->Controls().Add(ui::ControlType::Button, PopupMenus::kItemId, item.caption);
        control->setParameter(item.action);
        control->setBeginGroup(lineaAntes);
        lineaAntes = item.beginGroup;
    }
    const PopupMenus &popups = m_navegacion->popups();
    // A negative x means the popup has no position of its own, and the bars show the menu at their
    // default place.
    if (popups.x() >= 0)
        m_bars->ShowContextMenu(kMenuPopUp, popups.x(), popups.y());
    else
        m_bars->ShowContextMenu(kMenuPopUp);
}

void frmNavegador::AccionPopUpMenu(const QString &accion)
{
    m_navegacion->AccionPopUpMenu(accion);
}

void frmNavegador::MoverHistorial(const QString &request)
{
    m_navegacion->MoverHistorial(request);
}

void frmNavegador::EjecutarTareasAgendadas()
{
    m_session.EjecutarTareasAgendadas();
}

void frmNavegador::ReiniciarInicio()
{
    m_navegacion->ReiniciarInicio();
}

void frmNavegador::LogOFFUsuario()
{
    m_session.LogOFFUsuario();
}

void frmNavegador::DescargarVentana()
{
    // close() goes through closeEvent, where the alerts may still refuse.
    close();
}

void frmNavegador::DescargarCotizacionesInicio()
{
    m_session.DescargarCotizacionesInicio();
}

void frmNavegador::SeleccionarTabQuery()
{
    m_launchers.SeleccionarTabQuery();
}

void frmNavegador::closeEvent(QCloseEvent *event)
{
    // Before unloading, the alerts may refuse the close, and ignoring the event keeps the window
    // open; once descargar has run, a close is no longer put to them.
    if (!m_descargada && m_alertas.CierreRechazado()) {
        event->ignore();
        return;
    }
    descargar();
    QWidget::closeEvent(event);
}

void frmNavegador::changeEvent(QEvent *event)
{
    // cmdBars_Resize does nothing while the window is minimized, so the bars lay themselves out
    // again here.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        m_bars->RecalcLayout();
    QWidget::changeEvent(event);
}

void frmNavegador::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show lays out the bars and places the pane; later shows, such as after a
    // restore, skip this.
    if (!m_activado) {
        m_bars->RecalcLayout();
        cmdBars_Resize();
        m_activado = true;
    }
}

// Every navigation of the pane, its frames and the shell's own, goes through the URL handler.
void frmNavegador::antesDeNavegar(web::NavigationRequest &request)
{
    try {
        // A document of the suite that is not installed: the page stays, and the user is told
        // what the document is for once the navigation has been turned down.
        if (const QString falta = DocumentosAlojados::DocumentoFaltante(request.url);
            !falta.isEmpty()) {
            request.cancel = true;
            QTimer::singleShot(0, this, [this, falta] {
                common::AvisarNoInstalado(m_context.dialogs, falta, falta + QStringLiteral(".vbd"));
            });
            return;
        }
        // The core decides every other navigation and may set cancel through the reference it is
        // given.
        m_navegacion->NavegarDesdePagina(request.url, request.targetFrame, request.sourceUrl,
                                         request.cancel);
    } catch (const vb::Error &error) {
        // Any vb::Error cancels the navigation and is shown with its description under a fixed
        // prefix.
        request.cancel = true;
        m_context.dialogs.MsgError(QStringLiteral("Error Navegar: ") + error.description(),
                                   kTituloApp, kTituloApp, common::TextoError(error));
    }
}

// A selected item number of 0 or less passes false, so the dispatcher gets the control's id and
// parameter with no selection.
void frmNavegador::ejecutar(ui::CommandBarControl *control)
{
    // The search box counts its entries from 1: a selected one runs its action.
    m_dispatcher->cmdBars_Execute(control->Id(), control->Parameter(),
                                  control->SelectedItem() >= 1);
}

// The pane reaches 30 twips past the rectangle the bars leave free, on every side, and lies
// under the bars: its edge never shows as a seam between the ribbon, the page and the status bar.
void frmNavegador::cmdBars_Resize()
{
    if (isMinimized())
        return;
    // At 96 DPI, 30 twips is 2 pixels, so the pane then overhangs the free rectangle by 2 pixels
    // on each side.
    const int margen = ui::twipsToPixels(kSolapeTwips);
    m_pane->setGeometry(m_bars->ClientRect().adjusted(-margen, -margen, margen, margen));
    // Lowering keeps the pane under the bars in the stacking order, so its overhang stays hidden.
    m_pane->lower();
}

// Closing: no deferred action runs any more, the pane lets go of its page or document.
void frmNavegador::descargar()
{
    // The flag is set before anything else, so a close that arrives again while events are pumped
    // below returns at once.
    if (m_descargada)
        return;
    m_descargada = true;
    DeferredTimers &timers = m_navegacion->timers();
    timers.setCerrando();
    // The Wait and Navigate timers are turned off before the blank navigation and its wait pump
    // events, so neither fires during the unload.
    timers.Disable(Timer::Wait);
    timers.Disable(Timer::Navigate);
    m_pane->navigate(clsMain::NavBlank(), {}, true);
    EsperarNavegador();
    // The alerts are closed and released only after the pane has left its page.
    m_alertas.CloseAlert();
    m_alertas.Liberar();
}

void frmNavegador::bombearEventos(int ms)
{
    // The single shot uses the loop as its context. While the loop runs, timers, input and
    // navigation events are all delivered, so a caller can be re-entered.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace shell
