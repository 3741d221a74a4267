/*
 * A Qt widget that runs a scripted report inside a web pane. Inicializar defers the start to
 * InicializarUD, which waits for the first show, reads the parameters and calls Conectar;
 * InicializarDocumento then registers the script's objects, and CargarConsulta loads the query's
 * script, composes its prologue, builds the menus and makes the first run. Failures at start do
 * not raise: they put an error address on m_tmTempo, and navegar sends the nearest BrowserPane
 * there. Each query tab's page and grid sit in m_hojas under the number in the tab's tag, m_grilla
 * holds the selected key, and registered extensions supply the grid's operations through hooks.
 */
#include "vymquery2008.h"

#include "accionmenu.h"
#include "articulopanel.h"
#include "configuracionconsulta.h"
#include "filtrosdocumento.h"
#include "frmenviarmail.h"
#include "exportacionesdocumento.h"
#include "grilladocumento.h"
#include "impresiondocumento.h"
#include "hostscript.h"
#include "listaimagenes.h"
#include "manejadorgrilla.h"
#include "manejadormenu.h"
#include "parametrosdocumento.h"
#include "prologo.h"
#include "reconexion.h"
#include "textosconsulta.h"

#include "common/carpetasesion.h"
#include "common/sinerrores.h"
#include "common/clsvbafuncs.h"
#include "common/entorno.h"
#include "common/languagetext.h"
#include "common/registrodocumentos.h"
#include "common/seguridad.h"
#include "common/utilidades.h"
#include "db/connection.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "dialogs/clsdialog.h"
#include "filterctl/ctrfiltros.h"
#include "grid/flexgrid.h"
#include "grid/gridfile.h"
#include "suite/clsconversionmoneda.h"
#include "suite/clsentorno.h"
#include "suite/clsestacion.h"
#include "suite/clsseguridad.h"
#include "suite/clsutilidades.h"
#include "ui/commandbar.h"
#include "ui/commandbarcontrol.h"
#include "ui/commandbars.h"
#include "ui/hourglass.h"
#include "ui/imageset.h"
#include "ui/oneshottimer.h"
#include "ui/tabcontrol.h"
#include "ui/twips.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vbscript/scriptcontrol.h"
#include "web/browserpane.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <optional>

namespace querydoc {

// The document's link to its database for the reconnection: the probe, and re-opening the same
// connection object, which the script's "rdoCBase" shares.
class EnlaceConexion : public EnlaceDatos {
public:
    // The connect string is read once here, so restablecer reopens with it after close; the
    // connection is held by reference and must outlive this link.
    explicit EnlaceConexion(db::Connection &conexion)
        : m_conexion(conexion), m_cadena(conexion.connectString())
    {
    }
    // Any exception while opening or closing the probe's result set counts as a lost connection.
    bool probar() override
    {
        try {
            m_conexion.openResultset(kSentenciaSonda)->close();
            return true;
        } catch (...) {
            return false;
        }
    }
    void restablecer() override
    {
        // Errors are cleared first, then the same object is closed and reopened, so every holder
        // of a reference to it, the script's "rdoCBase" included, sees the restored link.
        m_conexion.errors().clear();
        m_conexion.close();
        m_conexion.open(m_cadena);
    }

private:
    db::Connection &m_conexion;
    QString m_cadena;
};

namespace {

const QChar kCR(13);
// Also added to the title's bottom in the filter panel's height (SetFilas).
constexpr int kAltoTituloPanel = 360; // twips the row count's height keeps above the rows
// Left and right margin of the title, filter panel, tabs and footer: each of these is 160 twips
// narrower than the document.
constexpr int kMargen = 80;
constexpr int kAltoBotones = 480; // the button strip: a button of 360 twips and its margins

// Puts on the screen now what the window's widgets have repainted. A window that composes web
// views (the shell's) takes one repaint a frame and posts the others to its event loop, which a
// long run of the report does not reach before it ends.
void mostrarPintura(const QWidget &w)
{
    // Only the update requests already posted to the top-level window are delivered,
    // synchronously, before returning.
    QCoreApplication::sendPostedEvents(w.window(), QEvent::UpdateRequest);
}

std::vector<vymQuery2008::Extension> &extensiones()
{
    // A function-local static is built on first use, so registrations made while other files'
    // statics are being initialized find it constructed.
    static std::vector<vymQuery2008::Extension> lista;
    return lista;
}

QString paginaError(const QString &texto)
{
    // The text is appended as it stands between the parameter's markers.
    return QStringLiteral("vymcod:main_Error<prm>[prmErrDesc]:=") + texto
           + QStringLiteral("</prm>");
}

int px(double twips)
{
    return ui::twipsToPixels(twips);
}

double tw(int pixels)
{
    return ui::pixelsToTwips(pixels);
}

} // namespace

// Each entry is a factory: every call through it builds a new service object, so callers such as
// Conectar and the permission check each get their own.
vymQuery2008::Servicios vymQuery2008::serviciosDelSistema()
{
    Servicios s;
    s.dialogos = [] { return std::make_unique<dialogs::clsDialog>(); };
    s.utilidades = [] { return std::make_unique<clsUtilidades>(); };
    s.entorno = [] { return std::make_unique<clsEntorno>(); };
    s.seguridad = [] { return std::make_unique<clsSeguridad>(); };
    s.nombreEstacion = [] { return clsEstacion().Nombre(); };
    s.archivos = ArchivosConsulta::dialogoDelSistema();
    s.correo = [](frmEnviarMail &formulario) { formulario.exec(); };
    return s;
}

void vymQuery2008::registrarExtension(Extension extension)
{
    // Extensions run in registration order, each time InicializarDocumento runs.
    extensiones().push_back(std::move(extension));
}

// All widgets are children of this document; the progress box lies inside the cover m_picShow, and
// both wait labels inside the progress box.
vymQuery2008::vymQuery2008(QString direccion, Servicios servicios, QWidget *parent)
    : QWidget(parent), m_direccion(std::move(direccion)), m_servicios(std::move(servicios)),
      m_lbTitle(new QLabel(this)), m_ofFiltros(new filterctl::ctrFiltros(this)),
      m_tabQuery(new ui::TabControl(this)), m_picBotones(new QWidget(this)),
      m_picShow(new QWidget(this)),
      m_picProgress(new QLabel(m_picShow)), m_lMSGTitulo1(new QLabel(m_picProgress)),
      m_lMsgAvance(new QLabel(m_picProgress)), m_tmMnu(new ui::OneShotTimer(this)),
      m_tmTempo(new ui::OneShotTimer(this))
{
    try {
        // When the title text is missing the title stays empty; the host below is given it, so
        // this must come first.
        m_titulo = CargarTextoRes(texto::Titulo);
    } catch (const vb::Error &) {
    }
    // Created before the first grid is connected below, since conectarGrilla hands m_host.get() to
    // the grid's events.
    m_host = std::make_unique<HostScript>(
        HostScript::Servicios{&dialogos(), m_titulo, [this] { return reconectar(); }});

    setAutoFillBackground(true);
    QPalette blanco = palette();
    blanco.setColor(QPalette::Window, Qt::white);
    setPalette(blanco);
    m_picShow->setAutoFillBackground(true);
    m_picShow->setPalette(blanco);
    m_lbTitle->hide();
    QFont fuente = m_lbTitle->font();
    fuente.setBold(true);
    // The same bold, 1.3 times larger font is used again for the wait panel's title.
    fuente.setPointSizeF(fuente.pointSizeF() * 1.3);
    m_lbTitle->setFont(fuente);

    // The first query tab: page 0 with grid 0.
    Hoja hoja;
    hoja.pagina = new QWidget(m_tabQuery);
    hoja.grilla = new grid::FlexGrid(hoja.pagina);
    // The tag "0" ties this tab to key 0 of m_hojas; tabSeleccionado reads the key back from the
    // tag.
    m_tabQuery->InsertItem(0, QString(), hoja.pagina)->setTag(QStringLiteral("0"));
    m_hojas[0] = hoja;
    conectarGrilla(*hoja.grilla);
    m_tabQuery->setShowCloseButton(true);
    connect(m_tabQuery, &ui::TabControl::BeforeItemClick, this,
            [this](ui::TabControlItem *item, bool &cancelar) {
                // With more than one item the last is the "Nueva" pseudo tab: clicking it adds a
                // query tab and the click itself is cancelled. Example: items [report, Nueva] have
                // count 2, so a click on index 1 adds a tab.
                if (item && item->Index() == m_tabQuery->ItemCount() - 1
                    && m_tabQuery->ItemCount() > 1) {
                    AgregarTabConsulta(QString(), QString(), false);
                    cancelar = true;
                }
            });
    connect(m_tabQuery, &ui::TabControl::NavigateButtonClick, this,
            [this](int boton, bool &cancelar) {
                // cerrarTab always cancels the control's own closing and removes the tab itself.
                if (boton == ui::TabControl::CloseButton)
                    cerrarTab(cancelar);
            });
    connect(m_tabQuery, &ui::TabControl::SelectedChanged, this,
            [this](ui::TabControlItem *item) { tabSeleccionado(item); });
    connect(m_ofFiltros, &filterctl::ctrFiltros::ExpandirContraer, this,
            [this] { AcomodarControles(); });

    m_picBotones->hide();
    // The button strip keeps 480 twips of height even while hidden; AcomodarControles reads it.
    m_picBotones->resize(m_picBotones->width(), px(kAltoBotones));

    // The wait panel covers the document until it has started.
    m_picProgress->setFixedSize(px(4200), px(1200));
    m_picProgress->setFrameShape(QFrame::Box);
    m_lMSGTitulo1->setGeometry(px(120), px(120), px(3960), px(400));
    m_lMSGTitulo1->setFont(fuente);
    m_lMsgAvance->setGeometry(px(120), px(600), px(3960), px(400));
    // Starting at "-1" makes the first MostrarAvance step frame 0, a single dot.
    m_picProgress->setProperty("Tag", QStringLiteral("-1"));
    m_lMsgAvance->setText(QStringLiteral("Inicializando ..."));
    m_picShow->raise();

    m_lbTitle->setObjectName(QStringLiteral("lbTitle"));
    m_ofFiltros->setObjectName(QStringLiteral("ofFiltros"));
    m_tabQuery->setObjectName(QStringLiteral("tabQuery"));
    m_picBotones->setObjectName(QStringLiteral("picBotones"));
    m_picShow->setObjectName(QStringLiteral("picShow"));
    m_tmMnu->setObjectName(QStringLiteral("tmMnu"));
    m_tmTempo->setObjectName(QStringLiteral("tmTempo"));
    // The action to run travels in the timer's tag; an empty or blank tag runs nothing.
    connect(m_tmMnu, &ui::OneShotTimer::Timer, this, [this] {
        const QString accion = m_tmMnu->Tag().trimmed();
        if (!accion.isEmpty())
            AccionMenu(accion);
    });
    connect(m_tmTempo, &ui::OneShotTimer::Timer, this, [this] { navegar(); });
}

vymQuery2008::~vymQuery2008()
{
    // Gives back one override cursor for each one NavigateTo pushed and navegar did not restore.
    for (; m_relojesNavegacion > 0; --m_relojesNavegacion)
        QApplication::restoreOverrideCursor();
    // The grids outlive the script host by a moment: their last events (losing the focus as
    // the page goes) reach nothing.
    for (auto &[indice, hoja] : m_hojas) {
        if (hoja.grilla)
            QObject::disconnect(hoja.grilla, nullptr, hoja.grilla, nullptr);
    }
    if (grabarEstado) {
        try {
            grabarEstado();
        } catch (...) {
            // Leaving the page is never held up by its state files.
        }
    }
    // The script-facing objects are detached from the document before the objects table is emptied
    // and the host destroyed; the connection is closed last, ignoring any error.
    if (m_query)
        m_query->desconectar();
    if (m_grillaScript)
        m_grillaScript->desconectar();
    if (m_menuScript)
        m_menuScript->desconectar();
    m_objetos.vaciar();
    m_host.reset();
    if (m_conexion) {
        try {
            m_conexion->close();
        } catch (...) {
        }
    }
}

common::DialogService &vymQuery2008::dialogos()
{
    // The dialog service is built on first use and kept for the document's life.
    if (!m_dialogos)
        m_dialogos = m_servicios.dialogos();
    return *m_dialogos;
}

QString vymQuery2008::titulo() const
{
    return m_lbTitle->text();
}

grid::FlexGrid *vymQuery2008::grillaActual() const
{
    // Null when the selected key has no sheet in m_hojas.
    const auto it = m_hojas.find(m_grilla);
    return it == m_hojas.end() ? nullptr : it->second.grilla;
}

void vymQuery2008::registrarOperacion(Operacion operacion, Manejador manejador)
{
    // A second registration for the same operation replaces the first.
    m_operaciones[operacion] = std::move(manejador);
}

// --- Start and shut-down -------------------------------------------------------------------

void vymQuery2008::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show starts the document; later shows just repaint.
    if (m_mostrado)
        return;
    m_mostrado = true;
    // InicializarUD polls m_estado and goes on once it reaches 2, set at the end of this method.
    m_estado = 1;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *pane = qobject_cast<web::BrowserPane *>(w)) {
            // The nearest BrowserPane ancestor gets a placeholder menu until PublicarMenu sets the
            // real one.
            pane->putProperty(QStringLiteral("ptyMenu"), vb::Variant(QStringLiteral("...")));
            break;
        }
    }
    m_ofFiltros->setHeight(0);
    m_lMSGTitulo1->clear();
    // The cover spans the whole document while it starts.
    MostrarEspera(true, true);
    m_estado = 2;
}

QVariant vymQuery2008::Inicializar(const QString &parametros)
{
    m_parametros = parametros;
    // A zero-delay single shot returns control to the caller at once; the start runs from the
    // event loop. The returned value is always empty.
    QTimer::singleShot(0, this, [this] { InicializarUD(); });
    return {};
}

void vymQuery2008::InicializarUD()
{
    QElapsedTimer espera;
    espera.start();
    // The guard notices if processing events deleted this document.
    const QPointer<vymQuery2008> vivo(this);
    // Waits at most 5000 ms for showEvent; if the document is never shown, the start goes on
    // anyway after that time.
    while (vivo && m_estado < 2 && espera.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!vivo)
        return;

    // Without parameters nothing is read and the pane is sent to the error page.
    if (m_parametros.isEmpty()) {
        m_picProgress->setProperty("Tag", QStringLiteral("1"));
        m_picProgress->hide();
        MostrarError(QStringLiteral("Parámetros incorrectos"));
        return;
    }
    ui::HourglassCursor relojArena;
    try {
        ParametrosDocumento p;
        try {
            LeerParametrosEntrada(m_parametros, p);
        } catch (const vb::Error &error) {
            // The box reports the parameter error, and the rethrow also sends the pane to the
            // error page through the outer catch.
            dialogos().MsgError(CargarTextoRes(texto::ErrorParametros), QString(), m_titulo,
                                common::TextoError(error));
            throw;
        }
        m_idQuery = p.idQuery;
        m_idEmpresa = p.idEmpresa;
        m_nombreEmpresa = p.nombreEmpresa;
        m_idUsuario = p.idUsuario;
        m_cKey = p.cKey;
        // Checked before keyInit is stored; a failing key ends the start through the catch below.
        common::ComprobarClaveInstancia(p.keyInit);
        m_keyInit = p.keyInit;
        m_lineasPedido = p.lineasPedido;

        const std::unique_ptr<common::Entorno> entorno = m_servicios.entorno();
        // The context is set from cKey before the user's folder is asked for; an empty answer
        // falls back to the application's directory.
        entorno->Contexto(m_cKey);
        m_carpetaUsuario = entorno->CarpetaUsuario();
        if (m_carpetaUsuario.isEmpty())
            m_carpetaUsuario = QCoreApplication::applicationDirPath();
    } catch (const vb::Error &error) {
        MostrarError(QStringLiteral(" (InicializarUD): ") + common::TextoError(error));
        return;
    }
    // The state files live in the session's folder, which the shell empties at exit.
    m_carpetaTemp = common::CarpetaTemporalSesion();

    if (!Conectar()) {
        MostrarError(CargarTextoRes(texto::ErrorInicializar));
        return;
    }
    if (!CargarConsulta()) {
        // When the script has already begun leaving the page (NavigateTo), no error page replaces
        // that navigation.
        if (!m_saliendo)
            MostrarError(CargarTextoRes(texto::ErrorInicializar));
        return;
    }
    m_lMsgAvance->clear();
    m_picShow->setProperty("Tag", QStringLiteral("1"));
    m_picProgress->setProperty("Tag", QStringLiteral("1"));
    // Set before AcomodarControles, so the full layout replaces the centred wait panel.
    m_listo = true;
    AcomodarControles();
    MostrarEspera(false, true);
    grid::FlexGrid *grilla = grillaActual();
    // Selects the first data cell only when Rows() - 1 exceeds FixedRows(). Example: one fixed row
    // and three rows selects; one fixed row and two rows does not.
    if (grilla && grilla->Rows() - 1 > grilla->FixedRows()) {
        grilla->Select(grilla->FixedRows(), grilla->FixedCols());
        grilla->setFocus();
    }
}

bool vymQuery2008::Conectar()
{
    ui::HourglassCursor relojArena;
    try {
        // Each call builds a new connection object, with 15 passed as the connect time limit.
        m_conexion = std::make_shared<db::Connection>();
        const std::unique_ptr<common::Utilidades> utilidades = m_servicios.utilidades();
        if (!utilidades->ConectarBD(*m_conexion, m_cKey, 15))
            return false;
        ParametrosSistema parametros;
        // The values read are applied even when the read failed; the start is refused only
        // afterwards.
        const bool leidos = CargarParametros(*m_conexion, m_cKey, parametros);
        m_dateChar = parametros.dateChar;
        m_dateFormat = parametros.dateFormat;
        m_estadosNormales = parametros.estadosNormales;
        m_excluirProcesos = parametros.excluirProcesos;
        for (int i = 0; i < 4; ++i) {
            // Only the colours the parameters provide replace the defaults in m_colores.
            if (parametros.colores[i])
                m_colores[i] = *parametros.colores[i];
        }
        if (!leidos)
            return false;
        // The "Idioma" setting goes through Val, so a non-numeric setting gives language 0.
        m_idioma = vb::CInt(vb::Variant(vb::Val(vb::CStr(utilidades->LeerConfiguracion(
            QStringLiteral("Idioma"))))));
        // The document's objects are built only on a connection whose parameters were read.
        InicializarDocumento();
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

void vymQuery2008::InicializarDocumento()
{
    // Runs after Conectar set the colours, which the title, filter panel and first grid take here.
    AplicarEstilo();
    m_enlace = std::make_unique<EnlaceConexion>(*m_conexion);
    // Reconexion gets, in order: the event processing, the notice to the conexionRestablecida hook
    // when it is set, and the wait cursor switched on and off.
    m_reconexion = std::make_unique<Reconexion>(
        *m_enlace, dialogos(), m_titulo,
        Reconexion::Servicios{[] { QCoreApplication::processEvents(); },
                              [this] {
                                  if (conexionRestablecida)
                                      conexionRestablecida();
                              },
                              [](bool on) {
                                  if (on)
                                      QApplication::setOverrideCursor(Qt::WaitCursor);
                                  else
                                      QApplication::restoreOverrideCursor();
                              }});

    // The table is emptied and refilled; "rdoCBase" shares the connection the reconnection
    // reopens.
    m_objetos.vaciar();
    m_objetos.asignar(QStringLiteral("rdoCBase"), db::connectionObject(m_conexion));
    clsQuery::Servicios servicios;
    servicios.cKey = m_cKey;
    servicios.permiso = [this](const QString &objeto, int32_t empresa) {
        // Each permission check builds a new security service and asks with the current connection
        // and cKey.
        return m_servicios.seguridad()->Permisos(*m_conexion, m_cKey, objeto, empresa);
    };
    servicios.complemento = [this](const QString &peticion) {
        return m_servicios.entorno()->Complemento(peticion);
    };
    m_query = new clsQuery(this, std::move(servicios));
    m_objetos.asignar(QStringLiteral("Query"), vb::DispatchRef(m_query));
    // The grid and menu handlers are created once; the grid handler asks for grillaActual on each
    // use, so it follows the selected tab.
    if (!m_manejadorGrilla) {
        m_manejadorGrilla = std::make_unique<ManejadorGrilla>([this] { return grillaActual(); });
        m_manejadorMenu = std::make_unique<ManejadorMenu>(m_menuGrilla, [this]() -> ui::CommandBar * {
            return m_cmdBars ? m_cmdBars->FindContextMenu(99) : nullptr;
        });
    }
    // The script's wrappers over the handlers are rebuilt each time, unlike the handlers
    // themselves.
    m_grillaScript = new clsGrilla(m_manejadorGrilla.get());
    m_objetos.asignar(QStringLiteral("vsData"), vb::DispatchRef(m_grillaScript));
    m_menuScript = new clsMenu(m_manejadorMenu.get());
    m_objetos.asignar(QStringLiteral("MnuGrid"), vb::DispatchRef(m_menuScript));
    m_objetos.asignar(QStringLiteral("imgIcons"),
                      vb::DispatchRef(new ListaImagenes(ListaImagenes::imagenesDelDocumento())));
    if (!m_filtros)
        m_filtros = new FiltrosDocumento(*this, std::make_unique<ArticuloPanel>());
    m_filtros->asignarObjetos(m_objetos);
    if (!m_grillas) {
        m_grillas = new GrillaDocumento(*this, m_servicios.archivos);
        new ExportacionesDocumento(*this, m_grillas->archivos());
        new ImpresionDocumento(*this, m_grillas->archivos());
    }
    for (const Extension &extension : extensiones())
        extension(*this);
}

bool vymQuery2008::CargarConsulta()
{
    try {
        MostrarAvance(QStringLiteral("Buscando reporte"));
        if (!LoadQueryScheme())
            return false;
        MostrarAvance(QStringLiteral("Inicializando ..."));
        if (!InicializarScript())
            return false;
        AjustarAlturaFiltros();
        PublicarMenu();
        InicializarMenus();
        if (focoPrimerFiltro)
            focoPrimerFiltro();
        MostrarAvance(CargarTextoRes(texto::GenerandoReporte));
        // State 9 marks the report's first run: Caption then leaves the tabs' captions alone.
        m_estado = 9;
        // A saved state is restored only with m_navigate set and the hook present; when the hook
        // is absent or returns false, the report runs.
        if (!(restaurarEstado && m_navigate && restaurarEstado()))
            RunQuery();
        // Back to the normal state once the first run has ended.
        m_estado = 2;
        AcomodarControles();
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

bool vymQuery2008::LoadQueryScheme()
{
    m_lbTitle->clear();
    try {
        // The query's number is bound as the statement's only parameter.
        const vb::Variant id[] = {vb::Variant(m_idQuery)};
        auto fila = m_conexion->openResultset(
            QStringLiteral("Select QueNombre, QueScript from sisQueries Where QueID = ?"),
            db::CursorType::Dynamic, db::LockType::Values, id);
        // No row leaves m_script unchanged and still succeeds.
        if (!fila->eof()) {
            const vb::Variant &script = fila->value(QStringLiteral("QueScript"));
            // A null script raises InvalidUseOfNull, reported by the box below; a null name just
            // leaves the title hidden.
            if (script.isNull())
                throw vb::Error(vb::err::InvalidUseOfNull);
            m_script = vb::CStr(script).trimmed();
            const vb::Variant &nombre = fila->value(QStringLiteral("QueNombre"));
            if (!nombre.isNull()) {
                m_lbTitle->setText(vb::CStr(nombre).trimmed());
                m_lbTitle->show();
            }
        }
        fila->close();
        return true;
    } catch (const vb::Error &error) {
        const QString texto = common::TextoError(error);
        dialogos().MsgError(QStringLiteral("Error LoadQueryScheme: ") + texto, m_titulo, m_titulo,
                            texto);
        return false;
    }
}

bool vymQuery2008::InicializarScript()
{
    QString lineasEmpresa;
    QString tiposProceso;
    try {
        // Failing to read the company's settings is reported, but the script still starts with the
        // values already held.
        const DatosEmpresa empresa
            = CNFGEmpresa(*m_conexion, m_idEmpresa, m_cKey, m_servicios.nombreEstacion);
        if (empresa.nombre)
            m_nombreEmpresa = *empresa.nombre;
        m_tipoTC = empresa.tipoTCComprobantes;
        m_fechaCotizacion = empresa.fechaCotizacion;
        tiposProceso = empresa.tiposProceso;
        lineasEmpresa = LineasEmpresa(empresa.config);
        m_mostrarCodigoCuenta = empresa.config.mostrarCodigo;
    } catch (const vb::Error &error) {
        const QString texto = common::TextoError(error);
        dialogos().MsgError(QStringLiteral("Error CNFGEmpresa: ") + texto, m_titulo, m_titulo,
                            texto);
    }
    ui::HourglassCursor relojArena;
    // The "VBA" object is built only once per document.
    if (!m_objetos.objeto(QStringLiteral("VBA"))) {
        clsVBAFuncs::Host funciones;
        funciones.utilidades = m_servicios.utilidades;
        // A weak reference: the conversion never keeps the connection alive, and returns null once
        // it is gone.
        std::weak_ptr<db::Connection> conexion = m_conexion;
        funciones.conversion = [conexion](uint8_t modoFecha) -> std::unique_ptr<common::ConversionMoneda> {
            const auto viva = conexion.lock();
            if (!viva)
                return nullptr;
            return std::make_unique<clsConversionMoneda>(*viva, modoFecha);
        };
        funciones.dateDelimiter = m_dateChar;
        funciones.dateFormat = m_dateFormat;
        funciones.tipoCotizacion = m_tipoTC;
        funciones.modoFechaCotizacion = m_fechaCotizacion;
        funciones.window = this;
        funciones.folders = QStringList{m_carpetaUsuario, m_carpetaTemp};
        m_objetos.asignar(QStringLiteral("VBA"),
                          vb::DispatchRef(new clsVBAFuncs(clsVBAFuncs::Scope::Document,
                                                          std::move(funciones))));
    }
    // The script control is created over the objects table with the top-level window's native
    // handle.
    m_host->CrearScriptControl(m_objetos, window()->winId());

    ValoresPrologo valores;
    valores.idEmpresa = m_idEmpresa;
    valores.nombreEmpresa = m_nombreEmpresa;
    valores.idUsuario = m_idUsuario;
    valores.dateChar = m_dateChar;
    valores.dateFormat = m_dateFormat;
    valores.cKey = m_cKey;
    valores.colores = m_colores;
    valores.estadosNormales = m_estadosNormales;
    valores.appPath = m_carpetaUsuario;
    valores.tiposProceso = tiposProceso;
    valores.excluirProcesos = m_excluirProcesos;
    // The full code is the prologue, the company's lines, the order lines and the query's script,
    // in that order; m_script keeps the full code.
    const QString codigo
        = ComponerCodigo(ComponerPrologo(valores), lineasEmpresa, m_lineasPedido, m_script);
    m_script = codigo;
    // The host can ask whether the page is being left, so the start stops on a navigation.
    return m_host->InicializarScript(codigo, [this] { return m_saliendo; });
}

void vymQuery2008::PublicarMenu()
{
    // Published to the nearest BrowserPane ancestor only; without one the menu is not published.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *pane = qobject_cast<web::BrowserPane *>(w)) {
            pane->putProperty(QStringLiteral("ptyMenu"),
                              vb::Variant(TextoMenu(m_lbTitle->text(), m_menu)));
            pane->putProperty(QStringLiteral("ptyAcciones"), vb::Variant(TextoAcciones(m_acciones)));
            return;
        }
    }
}

void vymQuery2008::InicializarMenus()
{
    try {
        // The command bars are rebuilt from scratch on each call.
        delete m_cmdBars;
        m_cmdBars = new ui::CommandBars(this);
        m_cmdBars->setIcons(&ui::ImageSet::queryMenus());
        connect(m_cmdBars, &ui::CommandBars::Execute, this,
                [this](ui::CommandBarControl *control) { EjecutarPopup(control->Id()); });
        ui::CommandBar *grilla = m_cmdBars->AddContextMenu(99, QString());
        const bool filtrar = m_acciones.filtrar;
        const bool buscar = m_acciones.buscar == 1;
        if (filtrar) {
            // Filter commands 100 to 103 take the texts of the same numbers.
            for (int id = 100; id <= 103; ++id)
                grilla->Controls().Add(ui::ControlType::Button, id, CargarTextoRes(id, m_idioma));
        }
        if (buscar) {
            // Search commands 104 and 105 take texts 125 and 126; the first begins a group only
            // after the filter commands.
            grilla->Controls().Add(ui::ControlType::Button, 104, CargarTextoRes(125, m_idioma))
                ->setBeginGroup(filtrar);
            grilla->Controls().Add(ui::ControlType::Button, 105, CargarTextoRes(126, m_idioma));
        }
        // A first entry with id 0 means the script added no grid items.
        if (m_menuGrilla.front().id != 0) {
            for (size_t i = 0; i < m_menuGrilla.size(); ++i) {
                const ItemMenu &item = m_menuGrilla[i];
                // A "-" entry becomes no control: the next item begins a group instead. Example:
                // [A, -, B] puts a group line before B, and before A only when search or filter
                // commands precede it.
                if (item.caption == u"-")
                    continue;
                ui::CommandBarControl *control
                    = grilla->Controls().Add(ui::ControlType::Button, item.id, item.caption);
                control->setBeginGroup(i > 0 ? m_menuGrilla[i - 1].caption == u"-"
                                             : (buscar || filtrar));
            }
        }
        ui::CommandBar *calculo = m_cmdBars->AddContextMenu(80, QString());
        // The calculation menu's commands 81 to 85 take texts 151 to 155 (id + 70).
        for (int id = 81; id <= 85; ++id)
            calculo->Controls().Add(ui::ControlType::Button, id, CargarTextoRes(id + 70, m_idioma));
    } catch (const vb::Error &) {
        // The menus built so far stay.
    }
}

void vymQuery2008::AplicarEstilo()
{
    m_lbTitle->clear();
    m_lbTitle->hide();
    QPalette titulo = m_lbTitle->palette();
    // Colour 2 is the title's and the filter text's, 1 the border, 0 the filter header and fixed
    // cells, 3 the selection.
    titulo.setColor(QPalette::WindowText, ui::toQColor(static_cast<ui::VbColor>(m_colores[2])));
    m_lbTitle->setPalette(titulo);
    m_ofFiltros->setForeColor(m_colores[2]);
    m_ofFiltros->setBorderColor(m_colores[1]);
    m_ofFiltros->setBackColorHeader(m_colores[0]);
    if (grid::FlexGrid *grilla = grillaActual())
        prepararGrilla(*grilla);
    // The "Nueva" pseudo tab goes at index 1, after the first query tab.
    ui::TabControlItem *nueva = m_tabQuery->InsertItem(1, QStringLiteral("Nueva"), nullptr, 901);
    nueva->setPseudo(true);
    m_tabQuery->setPaintColors(static_cast<ui::VbColor>(0xFFFFFF),
                               static_cast<ui::VbColor>(m_colores[2]));
}

void vymQuery2008::prepararGrilla(grid::FlexGrid &grilla) const
{
    // Every grid starts with one row and one column; the script sets its real layout.
    grilla.setRows(1);
    grilla.setCols(1);
    grilla.setRowHeight(0, 320);
    grilla.setRowHeightMin(270);
    aplicarColoresGrilla(grilla);
    grilla.setSelectionMode(0);
    grilla.setFocusRect(3);
    grilla.setAllowSelection(true);
    grilla.setHighLight(1);
    // The explorer bar follows the ordering permission of m_acciones.
    grilla.setExplorerBar(m_acciones.ordenar ? 5 : 0);
}

void vymQuery2008::aplicarColoresGrilla(grid::FlexGrid &grilla) const
{
    grilla.setBackColorFixed(static_cast<ui::VbColor>(m_colores[0]));
    grilla.setForeColorFixed(static_cast<ui::VbColor>(m_colores[2]));
    grilla.setBackColorSel(static_cast<ui::VbColor>(m_colores[3]));
    grilla.setForeColorSel(static_cast<ui::VbColor>(0xFFFFFF));
    grilla.setBackColor(static_cast<ui::VbColor>(0x80000005));
    // The background beyond the cells and the sheet's border take the same colour as the cells.
    grilla.setBackColorBkg(grilla.BackColor());
    grilla.setSheetBorder(grilla.BackColor());
}

void vymQuery2008::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Every resize lays the document out again.
    AcomodarControles();
}

void vymQuery2008::PrintOrientacion(uint8_t orientacion)
{
    // Without the hook the orientation is dropped.
    if (orientacionImpresion)
        orientacionImpresion(orientacion);
}

// Every length in twips, as the document's geometry is given.
void vymQuery2008::AcomodarControles()
{
    // Until the start ends only the wait cover is laid out, with the progress box centred in it.
    const double W = tw(width());
    const double H = tw(height());
    if (!m_listo) {
        m_picShow->setGeometry(0, 0, width(), height());
        m_picProgress->move((m_picShow->width() - m_picProgress->width()) / 2,
                            (m_picShow->height() - m_picProgress->height()) / 2);
        return;
    }
    if (!m_lbTitle->text().isEmpty()) {
        m_lbTitle->adjustSize();
        m_lbTitle->move(px(kMargen), px(40));
    } else {
        // An empty title takes no room, so pieTitulo is 0.
        m_lbTitle->setGeometry(0, 0, 0, 0);
    }
    const double pieTitulo = tw(m_lbTitle->y() + m_lbTitle->height());
    // The print preview lies over everything from the title's top down.
    if (auto *previa = findChild<QWidget *>(QStringLiteral("pvPrevia"), Qt::FindDirectChildrenOnly))
        previa->setGeometry(px(30), m_lbTitle->y(), std::max(0, px(W - 60)),
                            std::max(0, height() - m_lbTitle->y()));
    // Under the grids the totals and painting strip, when the grid's features put one, and at
    // the bottom the script's buttons, when it added any.
    const double altoPie = pieGrilla ? 360 : 0;
    const double altoBotones = tw(m_picBotones->height());
    // A hidden button strip still keeps 60 twips at the bottom.
    const double reserva = (m_picBotones->isHidden() ? 60 : altoBotones) + altoPie;
    double arriba = pieTitulo + 30;
    // Worked example: H 6000, title bottom 400, no filters, hidden buttons, no footer: reserva 60,
    // the tabs start at 430 and are 6000 - 60 - 460 = 5480 twips high.
    double alto = H - reserva - (pieTitulo + 60);
    if (m_verFiltros) {
        const double panelArriba = pieTitulo + 30;
        // The filter panel goes under the title, and the tabs start 30 twips under its current
        // height, which changes when it opens or closes.
        m_ofFiltros->setGeometry(px(kMargen), px(panelArriba), std::max(0, px(W - 160)),
                                 m_ofFiltros->height());
        const double panelAlto = m_ofFiltros->Height();
        arriba = panelArriba + panelAlto + 30;
        alto = H - reserva - (panelArriba + panelAlto + 60);
    }
    m_tabQuery->setGeometry(px(kMargen), px(arriba), std::max(0, px(W - 160)),
                            std::max(0, px(alto)));
    if (pieGrilla)
        pieGrilla->setGeometry(px(kMargen), px(arriba + alto + 40), std::max(0, px(W - 160)),
                               px(altoPie));
    // The strip is placed at the bottom whether shown or not.
    m_picBotones->setGeometry(px(30), px(H - altoBotones), std::max(0, px(W - 60)),
                              m_picBotones->height());
    // Every sheet's grid, not only the selected one, fills the tab control's client area.
    const QRect cliente = m_tabQuery->ClientRect();
    for (auto &[indice, hoja] : m_hojas) {
        if (hoja.grilla)
            hoja.grilla->setGeometry(0, 0, cliente.width(), cliente.height());
    }
}

void vymQuery2008::MostrarBotones()
{
    // Shown only once; later calls do nothing.
    if (!m_picBotones->isHidden())
        return;
    m_picBotones->show();
    AcomodarControles();
}

void vymQuery2008::MostrarAvance(const QString &mensaje)
{
    // The frame is kept as text in the panel's "Tag" and cycles -1 or 3 to 0, then 1, 2, 3: one to
    // four dots.
    const int actual = vb::CInt(vb::Variant(vb::Val(m_picProgress->property("Tag").toString())));
    const int cuadro = actual == 3 ? 0 : actual + 1;
    m_picProgress->setProperty("Tag", QString::number(cuadro));
    // The frames of the animation: a dot more each step, four steps to a round.
    m_picProgress->setText(QString(cuadro + 1, QChar(0x25CF)));
    m_picProgress->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
    if (!mensaje.isEmpty())
        m_lMsgAvance->setText(mensaje.trimmed());
    // The first step after the label was cleared shows "Reporte"; later steps show the title,
    // which is empty until LoadQueryScheme sets it.
    m_lMSGTitulo1->setText(m_lMSGTitulo1->text().isEmpty() ? QStringLiteral("Reporte")
                                                           : m_lbTitle->text());
    // Repainted synchronously, then delivered to the screen.
    m_lMsgAvance->repaint();
    m_lMSGTitulo1->repaint();
    mostrarPintura(*this);
}

void vymQuery2008::MostrarEspera(bool visible, bool completo)
{
    m_picShow->setVisible(visible);
    // Hiding resets the frame to "0", so the next step shows two dots.
    if (!visible) {
        m_picProgress->setProperty("Tag", QStringLiteral("0"));
        return;
    }
    if (completo) {
        m_picShow->setGeometry(0, 0, width(), height());
    } else if (grid::FlexGrid *grilla = grillaActual()) {
        // Outside the start the cover is only the progress box plus 120 twips, centred over the
        // selected grid in this widget's coordinates; without a grid its geometry is left as it
        // was.
        const QSize tam(m_picProgress->width() + px(120), m_picProgress->height() + px(120));
        const QPoint origen = grilla->mapTo(this, QPoint(0, 0));
        m_picShow->setGeometry(origen.x() + (grilla->width() - tam.width()) / 2,
                               origen.y() + (grilla->height() - tam.height()) / 2, tam.width(),
                               tam.height());
    }
    m_picProgress->move((m_picShow->width() - m_picProgress->width()) / 2,
                        (m_picShow->height() - m_picProgress->height()) / 2);
    m_picShow->raise();
    m_picShow->show();
    m_picShow->repaint();
    mostrarPintura(*this);
}

void vymQuery2008::MostrarError(const QString &mensaje)
{
    // The navigation is left to the timer with no delay, so the pane changes page from the event
    // loop and not inside the caller.
    m_tmTempo->setTag(paginaError(mensaje));
    m_tmTempo->setInterval(0);
    m_tmTempo->setEnabled(true);
}

void vymQuery2008::navegar()
{
    const QString destino = m_tmTempo->Tag().trimmed();
    // All navigation cursors are given back before leaving.
    for (; m_relojesNavegacion > 0; --m_relojesNavegacion)
        QApplication::restoreOverrideCursor();
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *pane = qobject_cast<web::BrowserPane *>(w)) {
            // The pane may drop this document on the way: nothing of it is used afterwards.
            pane->navigate(destino);
            return;
        }
    }
}

// --- The report's run ----------------------------------------------------------------------

// Each step goes on when the one before it failed: a text missing in the workstation's language
// must not keep the report from running.
void vymQuery2008::Consultar()
{
    // Without a script control no run is attempted.
    if (!m_host->control())
        return;
    common::sinErrores([&] { MostrarEspera(true, false); });
    common::sinErrores([&] { MostrarAvance(CargarTextoRes(texto::GenerandoReporte, m_idioma)); });
    common::sinErrores([&] { RunQuery(); });
    common::sinErrores([&] { MostrarEspera(false, false); });
}

namespace {

// A column the script gave no width fits what the report put in it, caption included.
void AnchosAlContenido(grid::FlexGrid &grilla)
{
    // A column is sized to its content only when it is visible and the script set no width.
    for (int c = 0; c < grilla.Cols(); ++c)
        if (!grilla.ColWidthSet(c) && !grilla.ColHidden(c))
            grilla.AutoSize(c, vb::Variant(c), false, 0);
}

} // namespace

void vymQuery2008::RunQuery()
{
    // No run while the page is being left.
    if (m_saliendo)
        return;
    vbscript::ScriptControl *control = m_host->control();
    grid::FlexGrid *grilla = grillaActual();
    if (!control || !grilla)
        return;
    ui::HourglassCursor relojArena;
    // Undoes the two switches made for the run; called on success and on every failure.
    auto restaurar = [&] {
        control->setAllowUI(true);
        grilla->setRedraw(true);
    };
    // Data rows are dropped, fixed rows kept, and drawing stops while the script fills the grid.
    grilla->setRows(grilla->FixedRows());
    grilla->setRedraw(false);
    const int posicion = m_tabQuery->Selected() ? m_tabQuery->Selected()->Index() : 0;
    // The filter state is saved for the selected tab's position before the run.
    if (posicion >= 0 && posicion < m_estadoFiltros.size())
        m_estadoFiltros[posicion] = estadoFiltros ? estadoFiltros() : QString();
    m_filtrado = 0;
    if (antesDeConsulta)
        antesDeConsulta();
    while (true) {
        try {
            control->setAllowUI(false);
            // The script runs without a time limit and without showing its boxes.
            control->setTimeout(vbscript::ScriptControl::kNoTimeout);
            control->run(QStringLiteral("fnc_CargarLista"));
            AnchosAlContenido(*grilla);
            restaurar();
            return;
        } catch (const vb::Error &error) {
            // Result 1 reruns the whole script; 0 (no loss found) reports the script's error; any
            // other result, such as a declined retry, ends silently.
            const int16_t reconexion = reconectar();
            if (reconexion == 1)
                continue;
            // Also when the user gave up: the grid draws again and the script may show boxes.
            restaurar();
            if (reconexion == 0)
                m_host->ReportarErrorConsulta(error);
            return;
        }
    }
}

std::unique_ptr<common::Utilidades> vymQuery2008::utilidades() const
{
    return m_servicios.utilidades();
}

grid::FlexGrid *vymQuery2008::grillaDeIndice(int indice) const
{
    const auto it = m_hojas.find(indice);
    return it == m_hojas.end() ? nullptr : it->second.grilla;
}

QString vymQuery2008::tagGrilla(int indice) const
{
    const auto it = m_hojas.find(indice);
    return it == m_hojas.end() ? QString() : it->second.tag;
}

grid::FlexGrid *vymQuery2008::agregarTabRestaurada(const QString &caption, const QString &toolTip)
{
    const int antes = m_tabQuery->ItemCount();
    AgregarTabConsulta(caption, toolTip, true);
    // The new tab has the highest key, hence rbegin; null when no tab was added (no print mode, or
    // its creation failed).
    return m_tabQuery->ItemCount() > antes ? grillaDeIndice(m_hojas.rbegin()->first) : nullptr;
}

bool vymQuery2008::HayConexion2()
{
    // False before Conectar has built the reconnection.
    return m_reconexion && m_reconexion->HayConexion2();
}

int16_t vymQuery2008::Reconectar(bool sinValidar)
{
    // 0 before a connection exists.
    return m_reconexion ? m_reconexion->ejecutar(sinValidar) : 0;
}

grid::FlexGrid *vymQuery2008::primeraGrilla() const
{
    const auto it = m_hojas.find(0);
    return it == m_hojas.end() ? nullptr : it->second.grilla;
}

int16_t vymQuery2008::reconectar()
{
    // Always validates first, unlike Reconectar(true).
    return m_reconexion ? m_reconexion->ejecutar(false) : 0;
}

void vymQuery2008::Accion_FiltrosBorrar()
{
    m_filtrado = 0;
    try {
        if (!m_host->control())
            return;
        Hoja &hoja = m_hojas[m_grilla];
        // The sheet's tag names the saved file: an existing file is reloaded into the grid and the
        // script told so; a tag that is no file reruns the report; an empty tag reloads nothing.
        if (!hoja.tag.isEmpty()) {
            if (!QFileInfo(hoja.tag).isFile()) {
                RunQuery();
            } else {
                grid::loadGrid(*hoja.grilla, hoja.tag, 0, vb::Variant());
                m_host->ScripRunProcedure(QStringLiteral("fnc_SetImageLoadFile"), vb::Variant(QString()));
            }
        }
        if (ui::TabControlItem *item = m_tabQuery->Selected()) {
            if (item->Caption().endsWith(QLatin1String("[F]")))
                item->setCaption(item->Caption().chopped(3).trimmed());
        }
    } catch (const vb::Error &error) {
        const QString texto = common::TextoError(error);
        dialogos().MsgError(QStringLiteral("Error Accion_FiltrosBorrar:") + texto, m_titulo,
                            m_titulo, texto);
    }
}

// --- Commands ------------------------------------------------------------------------------

void vymQuery2008::setAccion(const QVariant &codigo)
{
    const QString texto = codigo.toString();
    // A command code runs at once; otherwise the code's ribbon item is looked up in the script's
    // menu and its action run 400 ms later; unknown codes do nothing.
    if (const std::optional<Orden> orden = OrdenDeCodigo(texto)) {
        ejecutar(*orden);
        return;
    }
    const std::optional<int32_t> item = ItemDeCodigoRibbon(texto);
    if (!item)
        return;
    if (const ItemMenu *entrada = BuscarItem(m_menu, *item))
        ProgramarAccion(400, entrada->accion);
}

void vymQuery2008::ejecutar(const Orden &orden)
{
    switch (orden.operacion) {
    case Operacion::Consultar:
        Consultar();
        return;
    case Operacion::Ayuda:
        if (m_query && !m_query->Ayuda().isEmpty()) {
            // Only when the query has help: its address follows "vymNav:navhelp?Main|".
            m_tmTempo->setTag(QStringLiteral("vymNav:navhelp?Main|") + m_query->Ayuda());
            m_tmTempo->setEnabled(true);
        }
        return;
    case Operacion::FiltrosBorrar:
        Accion_FiltrosBorrar();
        return;
    default:
        break;
    }
    // The grid's operations belong to the extensions that carry them out.
    const auto it = m_operaciones.find(orden.operacion);
    // An operation no extension registered is ignored.
    if (it != m_operaciones.end())
        it->second(orden);
}

void vymQuery2008::EjecutarPopup(int id)
{
    // Built-in popup commands run at once; the script's own items run their action 200 ms later.
    if (const std::optional<Orden> orden = OrdenDePopup(id)) {
        ejecutar(*orden);
        return;
    }
    if (const ItemMenu *item = BuscarItem(m_menuGrilla, id))
        ProgramarAccion(200, item->accion);
}

void vymQuery2008::MostrarMenuGrilla()
{
    // The script's handler runs first and may change the items; the menu is shown only when it has
    // at least one control.
    m_host->ScripRunProcedure(QStringLiteral("MnuGrid_PopUp"), vb::Variant(QString()));
    if (!m_cmdBars)
        return;
    ui::CommandBar *popup = m_cmdBars->FindContextMenu(99);
    if (popup && popup->Controls().Count() > 0)
        popup->ShowPopup();
}

void vymQuery2008::conectarGrilla(grid::FlexGrid &grilla)
{
    // The last column takes what the others leave of the page, as after a print preview.
    grilla.setExtendLastCol(true);
    DestinoEventosGrilla destino;
    destino.host = m_host.get();
    // The hooks in eventosGrilla are read at each event, not at connection time, so hooks set
    // later by extensions are still reached.
    destino.reiniciarBusqueda = [this] {
        if (eventosGrilla.reiniciarBusqueda)
            eventosGrilla.reiniciarBusqueda();
    };
    destino.calculando = [this] { return eventosGrilla.calculando && eventosGrilla.calculando(); };
    destino.calcularTotales = [this] {
        if (eventosGrilla.calcularTotales)
            eventosGrilla.calcularTotales();
    };
    destino.mostrarMenu = [this] { MostrarMenuGrilla(); };
    destino.avisoOrden = [this] {
        if (eventosGrilla.avisoOrden)
            eventosGrilla.avisoOrden();
    };
    ConectarEventosGrilla(grilla, destino);
}

void vymQuery2008::ProgramarAccion(int demora, const QString &accion)
{
    // One timer for all actions: a second request before it fires replaces the action in the tag.
    m_tmMnu->setInterval(demora);
    m_tmMnu->setTag(accion);
    m_tmMnu->setEnabled(true);
}

void vymQuery2008::AccionMenu(const QString &accion)
{
    grid::FlexGrid *grilla = grillaActual();
    FilaActual fila;
    // The accessors read the grid's current row when the action is resolved.
    fila.hayFila = [grilla] { return grilla && grilla->Row() >= grilla->FixedRows(); };
    fila.texto = [grilla](int columna) {
        // A column outside the grid raises SubscriptOutOfRange, reported as an interpretation
        // error.
        if (columna < 0 || columna >= grilla->Cols())
            vb::raise(vb::err::SubscriptOutOfRange);
        return grilla->TextMatrix(grilla->Row(), columna);
    };
    fila.valor = [grilla](int columna) {
        return grilla->Cell(18, vb::Variant(grilla->Row()), vb::Variant(columna));
    };
    AccionResuelta resuelta;
    try {
        resuelta = ResolverAccion(accion, fila);
    } catch (const vb::Error &error) {
        // A resolution error is reported with text 914, falling back to language 1 when the
        // workstation's language lacks it.
        dialogos().MsgError(TextoDeError(texto::ErrorInterpretarAccion, m_idioma), QString(),
                            m_titulo, common::TextoError(error));
        return;
    }
    try {
        switch (resuelta.tipo) {
        case AccionResuelta::Tipo::Nada:
            return;
        case AccionResuelta::Tipo::Procedimiento: {
            {
                // The hourglass ends before the grid takes the focus back.
                ui::HourglassCursor relojArena;
                m_host->ScripRunProcedure(resuelta.procedimiento, vb::Variant(resuelta.argumentos));
            }
            if (grilla)
                grilla->setFocus();
            return;
        }
        case AccionResuelta::Tipo::Navegar:
            m_tmTempo->setTag(resuelta.accion);
            m_tmTempo->setEnabled(true);
            return;
        }
    } catch (const vb::Error &error) {
        // Running errors are reported with text 915 and the action's id.
        dialogos().MsgError(TextoDeError(texto::ErrorEjecutarAccion, m_idioma)
                                + QStringLiteral("\r\nIDAccion: ") + resuelta.accion,
                            QString(), QString(), common::TextoError(error));
    }
}

void vymQuery2008::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag is ignored, so keypad keys count as plain ones.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier && event->key() == Qt::Key_F5) {
        // F5 calls the refresh hook, then reruns the report.
        if (antesDeRefrescar)
            antesDeRefrescar();
        Consultar();
        return;
    }
    if (mods == Qt::NoModifier && event->key() == Qt::Key_F3 && m_acciones.buscar > 0) {
        ejecutar(Orden{Operacion::BuscarSiguiente});
        return;
    }
    if (mods == Qt::ControlModifier && event->key() == Qt::Key_P) {
        ejecutar(Orden{Operacion::Imprimir, 1, true});
        return;
    }
    if (mods == Qt::ControlModifier && m_acciones.buscar > 0) {
        QString letra;
        try {
            letra = CargarTextoRes(texto::LetraBuscar, m_idioma);
        } catch (const vb::Error &) {
        }
        // The search letter is text 1 in the workstation's language, compared in upper case: "b"
        // matches Ctrl+B. A missing text matches no key.
        if (!letra.isEmpty() && QKeySequence(event->key()).toString() == letra.toUpper()) {
            ejecutar(Orden{Operacion::MostrarBuscar, 0, true});
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// --- Query tabs ----------------------------------------------------------------------------

void vymQuery2008::AgregarTabConsulta(const QString &caption, const QString &toolTip,
                                      bool conservarDatos)
{
    // Query tabs are added only in print mode.
    if (!m_acciones.modoImpresion)
        return;
    try {
        ui::HourglassCursor relojArena;
        // The new tab goes before the last item, the "Nueva" pseudo tab. Example: [report, Nueva]
        // puts it at index 1 and moves Nueva to 2.
        const int posicion = m_tabQuery->ItemCount() - 1;
        // One above the highest live key: keys 0 and 2 give 3.
        const int k = m_hojas.rbegin()->first + 1;
        Hoja hoja;
        hoja.pagina = new QWidget(m_tabQuery);
        hoja.grilla = new grid::FlexGrid(hoja.pagina);
        m_hojas[k] = hoja;
        conectarGrilla(*hoja.grilla);
        ui::TabControlItem *item = m_tabQuery->InsertItem(posicion, m_lbTitle->text(), hoja.pagina);
        item->setTag(QString::number(k));
        if (!caption.isEmpty())
            item->setCaption(caption.trimmed());
        if (!toolTip.isEmpty())
            item->setToolTip(toolTip.trimmed());
        if (!conservarDatos) {
            // The filter states are padded with empty entries to the number of query tabs; a
            // restored tab gets its states from the caller.
            while (m_estadoFiltros.size() < m_tabQuery->ItemCount() - 1)
                m_estadoFiltros.append(QString());
        }
        prepararGrilla(*hoja.grilla);
        // New grids take the first grid's explorer bar.
        hoja.grilla->setExplorerBar(m_hojas[0].grilla->ExplorerBar());
        m_tabQuery->setSelectedItem(posicion);
        AcomodarControles();
        hoja.grilla->show();
        // The script sets up the controls once the new tab is selected and laid out.
        if (vbscript::ScriptControl *control = m_host->control())
            control->run(QStringLiteral("fnc_InicializarControles"));
    } catch (const vb::Error &) {
        // The tab stays without the script's set-up of its controls.
    }
}

void vymQuery2008::cerrarTab(bool &cancelar)
{
    // Always cancelled: the tab is removed here, after its sheet and filter state.
    cancelar = true;
    ui::TabControlItem *item = m_tabQuery->Selected();
    if (!item || item->Pseudo())
        return;
    const int k = item->Tag().toInt();
    // The first query tab holds the report's own grid: it stays.
    if (k == 0)
        return;
    const int posicion = item->Index();
    const auto it = m_hojas.find(k);
    if (it != m_hojas.end()) {
        // Deleting the page also deletes its grid, which is its child.
        delete it->second.pagina;
        m_hojas.erase(it);
    }
    if (tabCerrado)
        tabCerrado(k);
    if (posicion < m_estadoFiltros.size())
        m_estadoFiltros.removeAt(posicion);
    m_tabQuery->RemoveItem(posicion);
}

void vymQuery2008::tabSeleccionado(ui::TabControlItem *item)
{
    if (!item)
        return;
    // The add-tab item is no query tab: reached other than by its (cancelled) click, the last
    // query tab takes its place.
    if (item->Pseudo()) {
        // The pseudo tab is never left selected: the tab before it takes its place.
        if (item->Index() > 0)
            m_tabQuery->setSelectedItem(item->Index() - 1);
        return;
    }
    ui::HourglassCursor relojArena;
    // The tab's tag gives the sheet key the other methods use through grillaActual.
    m_grilla = item->Tag().toInt();
    const int posicion = item->Index();
    // The filter state saved at this position is applied when the hook is set.
    if (aplicarEstadoFiltros && posicion < m_estadoFiltros.size())
        aplicarEstadoFiltros(m_estadoFiltros[posicion]);
    if (tabCambiado)
        tabCambiado();
}

void vymQuery2008::mostrarTabAgregar(bool mostrar)
{
    const int ultimo = m_tabQuery->ItemCount() - 1;
    ui::TabControlItem *item = m_tabQuery->Item(ultimo);
    const bool presente = item && item->Pseudo();
    // Adds or removes the pseudo tab at the end only when its presence differs from what is asked.
    if (mostrar && !presente)
        m_tabQuery->InsertItem(ultimo + 1, QStringLiteral("Nueva"), nullptr, 901)->setPseudo(true);
    else if (!mostrar && presente)
        m_tabQuery->RemoveItem(ultimo);
}

// --- The script's "Query" ------------------------------------------------------------------

void vymQuery2008::NavigateTo(const QString &url)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Counted, so navegar and the destructor give back each cursor pushed.
    ++m_relojesNavegacion;
    // Any address not starting "vymobj:" (any case) marks the page as being left; once set, the
    // mark stays.
    m_saliendo = m_saliendo || !url.toLower().startsWith(QLatin1String("vymobj:"));
    m_tmTempo->setTag(url);
    m_tmTempo->setEnabled(true);
}

void vymQuery2008::Progress(const QString &caption)
{
    m_lMsgAvance->setText(caption);
    m_lMsgAvance->repaint();
    mostrarPintura(*this);
}

void vymQuery2008::BackColor(int32_t opcIndex, int32_t color)
{
    const QColor qcolor = ui::toQColor(static_cast<ui::VbColor>(color));
    // Index 0 colours the document and the wait cover, 3 the filter panel and article box; other
    // indexes are ignored.
    if (opcIndex == 0) {
        for (QWidget *w : {static_cast<QWidget *>(this), m_picShow}) {
            QPalette paleta = w->palette();
            paleta.setColor(QPalette::Window, qcolor);
            w->setPalette(paleta);
        }
    } else if (opcIndex == 3) {
        m_ofFiltros->setBackColor(color);
        if (m_filtros)
            m_filtros->ctrArticulo().setColorFondo(color);
    }
}

void vymQuery2008::ForeColor(int32_t opcIndex, int32_t color)
{
    // Only index 1, the title, is handled.
    if (opcIndex != 1)
        return;
    QPalette paleta = m_lbTitle->palette();
    paleta.setColor(QPalette::WindowText, ui::toQColor(static_cast<ui::VbColor>(color)));
    m_lbTitle->setPalette(paleta);
}

void vymQuery2008::Caption(int32_t opcIndex, const QString &caption)
{
    switch (opcIndex) {
    case 1:
        m_lbTitle->setText(caption);
        // During the first run (state 9) the first tab keeps its caption.
        if (m_estado != 9)
            m_tabQuery->Item(0)->setCaption(caption);
        AcomodarControles();
        return;
    case 3:
        m_ofFiltros->setCaption(caption);
        return;
    case 4:
    case 5:
        // Indexes 4 and 5 change only the selected query tab, and nothing during the first run; 4
        // also sets an empty tooltip.
        if (m_estado == 9)
            return;
        for (int i = 0; i < m_tabQuery->ItemCount(); ++i) {
            ui::TabControlItem *item = m_tabQuery->Item(i);
            if (item->Pseudo() || item->Tag().toInt() != m_grilla)
                continue;
            if (opcIndex == 4) {
                item->setCaption(caption.trimmed());
                if (item->ToolTip().isEmpty())
                    item->setToolTip(caption.trimmed());
            } else {
                item->setToolTip(caption.trimmed());
            }
            return;
        }
        return;
    default:
        return;
    }
}

void vymQuery2008::BackColorHeader(int32_t color)
{
    m_ofFiltros->setBackColorHeader(color);
}

void vymQuery2008::BorderColor(int32_t color)
{
    m_ofFiltros->setBorderColor(color);
}

void vymQuery2008::SetFilas(uint8_t filas)
{
    // Zero rows never hide a panel an earlier call showed.
    if (filas != 0)
        m_verFiltros = true;
    m_ofFiltros->setVisible(m_verFiltros);
    // The height is a 16-bit number of twips: 87 rows or more overflow, as they always did.
    const int alto = filas * 375 + 60 + kAltoTituloPanel;
    if (alto > 32767)
        vb::raise(vb::err::Overflow);
    m_ofFiltros->setHeight(alto);
    // The maximum follows the height just set.
    m_ofFiltros->setHeightMax(m_ofFiltros->Height());
    AcomodarControles();
}

// The panel's height is reckoned from rows of 375 twips, and the platform's boxes stand taller:
// the open panel takes at least what the filter boxes the script showed need.
void vymQuery2008::AjustarAlturaFiltros()
{
    int fondo = 0;
    // The lowest bottom among visible direct children, the header and the shape excluded.
    for (QWidget *caja : m_ofFiltros->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!caja->isHidden() && caja->objectName() != u"picHeaderFiltros"
            && caja->objectName() != u"shCtrlFiltros")
            fondo = std::max(fondo, caja->geometry().bottom() + 1);
    // At 15 twips a pixel, boxes ending at pixel 100 need 1560 twips; the panel only grows, and
    // only an open panel changes height at once.
    const double necesario = tw(fondo) + 60;
    if (fondo == 0 || necesario <= m_ofFiltros->HeightMax())
        return;
    m_ofFiltros->setHeightMax(necesario);
    if (m_ofFiltros->State() == filterctl::ctrFiltros::sOpen)
        m_ofFiltros->setHeight(necesario);
    AcomodarControles();
}

void vymQuery2008::OpenContenedor(bool abrir)
{
    if (abrir)
        m_ofFiltros->Expandir();
    else
        m_ofFiltros->Contraer();
}

void vymQuery2008::SetGridTabIndex(uint8_t valor)
{
    // Stored as the current grid's dynamic "TabIndex" property.
    if (grid::FlexGrid *grilla = grillaActual())
        grilla->setProperty("TabIndex", valor);
}

void vymQuery2008::AddAccion(uint8_t index, uint8_t estado)
{
    // Nothing changes when m_acciones does not take the value.
    if (!m_acciones.aplicar(index, estado))
        return;
    // Index 2 switches the first grid's explorer bar; index 6 shows or hides the add-tab item by
    // print mode.
    if (index == 2)
        m_hojas[0].grilla->setExplorerBar(estado != 0 ? 5 : 0);
    if (index == 6) {
        mostrarTabAgregar(m_acciones.modoImpresion);
        AcomodarControles();
    }
}

void vymQuery2008::AddMenuItem(const ItemMenu &item)
{
    // The placeholder with id 0 is overwritten by the first real item.
    if (m_menu.size() == 1 && m_menu.front().id == 0)
        m_menu.front() = item;
    else
        m_menu.push_back(item);
}

void vymQuery2008::AddQueryTab()
{
    AgregarTabConsulta(QString(), QString(), false);
}

// The factory passes only the address; the other constructor arguments take their defaults.
ACC_REGISTER_DOCUMENT(consulta, "vymQuery2008",
                      [](const QString &direccion) { return new vymQuery2008(direccion); });

} // namespace querydoc
