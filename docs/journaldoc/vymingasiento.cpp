/*
 * Hosts the journal-entry document as a widget. It reads its settings from the address it was
 * opened with, connects to the database and builds the grid model, editors, views and services. It
 * also lays out title, link strip, notice, grid and edit panel. Start-up runs once, guarded by
 * m_iniciado: showEvent defers it through Inicializar and setLoadDocument runs it directly. Only a
 * finished start sets m_preparado, which the menu and key handlers check before using the objects
 * the start built. The helpers get host() and call back for texts, dialogs, rights, saving and
 * focus. After each command, refrescar re-syncs the grid's selected row with the model's row and
 * re-places the panel. terminar saves the grid's rows to a state file, named from the address,
 * which the next start reloads.
 */
#include "vymingasiento.h"

#include "aperturaasientos.h"
#include "barramenu.h"
#include "busquedaasientos.h"
#include "componentesasientos.h"
#include "derechosasientos.h"
#include "dialogosasientos.h"
#include "eliminacionasientos.h"
#include "estadoasientos.h"
#include "exportacionasientos.h"
#include "frecuentesasientos.h"
#include "iconosasientos.h"
#include "inicioasientos.h"
#include "librosasientos.h"
#include "operacionesasientos.h"
#include "registroasientos.h"
#include "serviciosexportar.h"
#include "tasasasientos.h"
#include "tasaunificada.h"

#include "common/languagetext.h"
#include "common/registrodocumentos.h"
#include "db/connection.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "grid/flexgrid.h"
#include "menuctl/menuctl.h"
#include "suite/asientos/clsasientos.h"
#include "suite/clsconversionmoneda.h"
#include "suite/clsentorno.h"
#include "suite/clspreferencias.h"
#include "suite/clsseguridad.h"
#include "suite/clsutilidades.h"
#include "ui/oneshottimer.h"
#include "ui/twips.h"
#include "ui/vymhiperlink.h"
#include "ui/vymprintview.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"
#include "web/browserpane.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStringBuilder>
#include <QTimer>

namespace journaldoc {

namespace {

// Help addresses are this prefix followed by a page path, as both help links build them.
constexpr const char *kNavegarAyuda = "vymNav:navhelp?Main|";
// The frame of the shell's main window where its error and access-denied pages go.
constexpr const char *kMarcoCentro = "centro";
constexpr int kAjusteMenu = 60; // twips the pop-up menus overlap the strip
constexpr int kMargenAviso = 2; // pixels around the notice's texts

} // namespace

// "%7C" is decoded first so that an encoded list splits the same way. Each item's key is the text
// before its first '=', trimmed and lower-cased. Its value runs from there to the next '=' or the
// end: "psIDEmpresa=12" sets empresa to 12, and "a=b=c" would give "b". A known key without '='
// raises SubscriptOutOfRange. Unknown items that are not blank and hold no placeholder go to
// extra, the last one winning.
ParametrosIngreso LeerParametrosIngreso(const QString &texto)
{
    ParametrosIngreso p;
    const QString lista = QString(texto).replace(QStringLiteral("%7C"), QStringLiteral("|"));
    for (const QString &item : lista.split(QLatin1Char('|'))) {
        const int igual = item.indexOf(QLatin1Char('='));
        const QString clave = (igual < 0 ? item : item.left(igual)).trimmed().toLower();
        // A known key without its value is a malformed address.
        const auto valor = [&] {
            if (igual < 0)
                vb::raise(vb::err::SubscriptOutOfRange, QStringLiteral("vymIngAsiento"));
            const int fin = item.indexOf(QLatin1Char('='), igual + 1);
            return fin < 0 ? item.mid(igual + 1) : item.mid(igual + 1, fin - igual - 1);
        };
        if (clave == u"psidusuario")
            p.usuario = vb::CInt(vb::Variant(valor()));
        else if (clave == u"psidempresa")
            p.empresa = vb::CLng(vb::Variant(valor()));
        else if (clave == u"psnombreempresa")
            p.nombreEmpresa = valor();
        else if (clave == u"psckey")
            p.claveApp = valor();
        else if (clave == u"pskeyinit")
            p.claveInicio = valor();
        else if (clave == u"pstempdir")
            p.carpetaTemporal = valor().replace(QStringLiteral("%20"), QStringLiteral(" "));
        else if (clave == u"pshacerasi")
            p.hacerSaldosIniciales = valor().toLower() == u"si";
        else if (!item.trimmed().isEmpty() && !item.contains(u"[prmprm]", Qt::CaseInsensitive)
                 && !item.contains(u"%5Bprmprm%5D", Qt::CaseInsensitive))
            p.extra = item;
    }
    return p;
}

// "%3F" is decoded in any case, then the text after the first '?' is returned: "doc%3Fa=1" gives
// "a=1". With no '?', the whole text is returned.
QString ParametrosDeDireccion(const QString &direccion)
{
    QString texto = direccion;
    texto.replace(QStringLiteral("%3F"), QStringLiteral("?"), Qt::CaseInsensitive);
    const int pregunta = texto.indexOf(QLatin1Char('?'));
    return pregunta < 0 ? texto : texto.mid(pregunta + 1);
}

// The first nine characters must be "prmidasi=" in any case, and every occurrence of the prefix is
// removed before the test: "PRMIDASI=42" gives 42. Text that is not numeric gives no id.
std::optional<int32_t> AsientoPedido(const QString &extra)
{
    if (!extra.left(9).toLower().startsWith(u"prmidasi="))
        return std::nullopt;
    const QString resto = QString(extra).remove(QStringLiteral("prmidasi="), Qt::CaseInsensitive);
    if (!vb::IsNumeric(vb::Variant(resto)))
        return std::nullopt;
    try {
        return vb::CLng(vb::Variant(resto));
    } catch (const vb::Error &) {
        return std::nullopt; // no entry has an id that large
    }
}

// The one-shot timer holds a deferred action in its Tag and fires 50 ms after it is armed. The
// title and the grid are filtered for clicks and keys, and grid row changes go to cambioFila.
vymIngAsiento::vymIngAsiento(QString direccion, QWidget *parent)
    : QWidget(parent), m_direccion(std::move(direccion)), m_titulo(new QLabel(this)),
      m_vista(new QLabel(this)), m_grid(new grid::FlexGrid(this))
{
    m_idioma = std::make_unique<common::LanguageText>(
        [](const QString &appKey, const QString &name) {
            return clsUtilidades().LeerConfiguracionApp(appKey, name);
        },
        ServicioDialogos(), QStringLiteral("Ingreso de Asientos"));
    m_titulo->setObjectName(QStringLiteral("lbTitle"));
    m_vista->setObjectName(QStringLiteral("lVista"));
    m_grid->setObjectName(QStringLiteral("vsGrid"));
    m_accion = new ui::OneShotTimer(this);
    m_accion->setObjectName(QStringLiteral("tmShowASI"));
    m_accion->setInterval(50);
    connect(m_accion, &ui::OneShotTimer::Timer, this, &vymIngAsiento::ejecutarAccionDiferida);
    crearBarra();
    crearAviso();
    m_titulo->installEventFilter(this);
    m_grid->installEventFilter(this);
    connect(m_grid, &grid::FlexGrid::RowColChange, this, &vymIngAsiento::cambioFila);
}

vymIngAsiento::~vymIngAsiento()
{
    // The state is saved first; the language resources are released only when they were loaded.
    terminar();
    if (m_modelo)
        m_modelo->setEditor(nullptr);
    if (m_idioma && m_idioma->isLoaded())
        m_idioma->LiberarIdioma();
}

void vymIngAsiento::terminar()
{
    // Every step runs even when an earlier one fails: the user's rows must reach the file.
    try {
        // An open edit is finished only while the model marks one, so the saved rows include it.
        if (m_modelo && m_editor && m_modelo->MarcaEdicion() > 0)
            m_editor->TerminarEdicion();
    } catch (...) {
    }
    // A document that never set its grid up has nothing to keep, and must not replace the rows
    // an earlier showing left.
    if (m_modelo)
        GuardarEstadoAsientos(*m_grid, ArchivoEstado());
    // The find window is shared by every journal document; its criteria outlive this one.
    BusquedaAsientos::Descargar();
    try {
        if (m_conexion && m_conexion->isOpen())
            m_conexion->close();
    } catch (...) {
    }
}

QString vymIngAsiento::ArchivoEstado() const
{
    // Built from the address's folder and key; iniciar calls this early so that a bad pair stops
    // the start.
    return ArchivoEstadoAsientos(m_parametros.carpetaTemporal, m_parametros.claveInicio);
}

QString vymIngAsiento::AccionPendiente() const
{
    // The pending action is the timer's Tag, and its enabled state says whether it is still to
    // run.
    return m_accion->Tag();
}

bool vymIngAsiento::HayAccionPendiente() const
{
    return m_accion->Enabled();
}

// The strip's links start disabled; inicializarIngreso enables each one from the rights it works
// out.
void vymIngAsiento::crearBarra()
{
    m_barra = new vymTooMenu(this);
    m_barra->setObjectName(QStringLiteral("tmMenu"));
    m_barra->setHelpVisible(true);
    m_barra->setFixedHeight(ui::twipsToPixels(450));
    auto *fila = new QHBoxLayout(m_barra);
    fila->setContentsMargins(ui::twipsToPixels(120), 0, 0, 0);
    fila->setSpacing(ui::twipsToPixels(300));
    const auto enlace = [this, fila](const char *nombre) {
        auto *link = new ui::vymHiperLink(m_barra);
        link->setObjectName(QString::fromLatin1(nombre));
        link->setBackColor(vymTooMenu::kBackColor);
        link->setForeColor(ui::rgb(255, 255, 255));
        link->setHoverColor(ui::rgb(255, 255, 192));
        link->setEnabled(false);
        fila->addWidget(link);
        return link;
    };
    m_hlRegistro = enlace("hlRegistro");
    m_hlFrecuentes = enlace("hlAsientoFrecuente");
    m_hlGrabar = enlace("hlOpSave");
    m_hlBuscar = enlace("hlFind");
    m_hlCargar = enlace("hlCargar");
    fila->addStretch(1);
    connect(m_hlRegistro, &ui::vymHiperLink::Click, this, &vymIngAsiento::menuEdicion);
    connect(m_hlFrecuentes, &ui::vymHiperLink::Click, this, &vymIngAsiento::menuFrecuentes);
    connect(m_hlGrabar, &ui::vymHiperLink::Click, this, &vymIngAsiento::menuGrabar);
    connect(m_hlCargar, &ui::vymHiperLink::Click, this, &vymIngAsiento::menuVista);
    connect(m_hlBuscar, &ui::vymHiperLink::Click, this, [this] { buscar(true); });
    connect(m_barra, &vymTooMenu::HelpClick, this, [this] {
        Navegar(QString::fromLatin1(kNavegarAyuda)
                + QStringLiteral("asientos\\ingreso_de_asientos.htm"));
    });
}

// The notice holds two labels and two links on one line, and its height is a label's height plus
// the margins. It stays hidden until ubicarAreas decides to show it, and its widgets are filtered
// so a click on them closes an open edit.
void vymIngAsiento::crearAviso()
{
    m_aviso = new QWidget(this);
    m_aviso->setObjectName(QStringLiteral("picASI"));
    const auto etiqueta = [this](int indice) {
        auto *l = new QLabel(m_aviso);
        l->setObjectName(QStringLiteral("lMsgASI1_%1").arg(indice));
        l->installEventFilter(this);
        return l;
    };
    const auto enlace = [this](int indice) {
        auto *link = new ui::vymHiperLink(m_aviso);
        link->setObjectName(QStringLiteral("hlASI_%1").arg(indice));
        link->setIndex(indice);
        return link;
    };
    m_avisoTexto[0] = etiqueta(0);
    ui::vymHiperLink *aqui = enlace(0);
    m_avisoTexto[1] = etiqueta(1);
    ui::vymHiperLink *ayuda = enlace(1);
    m_avisoEnlace[0] = aqui;
    m_avisoEnlace[1] = ayuda;
    ayuda->setCaption(QStringLiteral("Necesito ayuda ..."));
    m_aviso->setFixedHeight(m_avisoTexto[0]->sizeHint().height() + 2 * kMargenAviso);
    // The "here" link makes the opening-balance entry and refreshes the panel.
    connect(aqui, &ui::vymHiperLink::Click, this, [this] {
        if (m_operaciones)
            m_operaciones->AsientoSaldosIniciales();
        refrescar();
    });
    // The help link closes the open edit before it leaves for the help page.
    connect(ayuda, &ui::vymHiperLink::Click, this, [this] {
        if (m_operaciones)
            m_operaciones->TerminarEdicionAbierta();
        Navegar(QString::fromLatin1(kNavegarAyuda)
                + QStringLiteral("asientos\\asiento_de_saldos_iniciales.htm"));
    });
    m_aviso->installEventFilter(this);
    m_aviso->hide();
}

QVariant vymIngAsiento::Inicializar(const QString &)
{
    // Only the first call schedules the start, which runs after the current event through a
    // zero-delay timer. A vb::Error from it becomes the error page. The call always answers true.
    if (!m_iniciado) {
        m_iniciado = true;
        QTimer::singleShot(0, this, [this] {
            try {
                iniciar();
            } catch (const vb::Error &e) {
                navegarError(e.description());
            }
        });
    }
    return QVariant(true);
}

// Columns 4 and 5 are typed as Double. Row 0 gets a bottom border in the title colour, and merging
// lets labels spill into empty cells.
void vymIngAsiento::prepararGrilla()
{
    // The model has laid out the columns; this is the grid's look.
    using grid::VbColor;
    constexpr VbColor kFondoTitulos = 0xFAF0EB;
    constexpr VbColor kTextoTitulos = 0x9C6A58;
    constexpr VbColor kBordeTitulos = 0x800000;
    m_grid->setRowHeightMin(250);
    m_grid->setBorderStyle(0);
    m_grid->setExtendLastCol(true);
    m_grid->setColDataType(4, static_cast<int>(vb::VarType::Double));
    m_grid->setColDataType(5, static_cast<int>(vb::VarType::Double));
    // A debit account's label is wider than its column: it runs on over the empty credit one.
    m_grid->setMergeCells(grid::mergeSpill);
    m_grid->setSheetBorder(m_grid->BackColor());
    m_grid->setBackColorBkg(m_grid->BackColor());
    m_grid->setBackColorFixed(kFondoTitulos);
    m_grid->setForeColorFixed(kTextoTitulos);
    m_grid->setGridColorFixed(kTextoTitulos);
    m_grid->setRowHeight(0, 320);
    m_grid->engine().updateFormat(0, 0, 0, m_grid->Cols() - 1, [](grid::CellFormat &f) {
        f.border[3] = 1; // bottom
        f.borderColor = kBordeTitulos;
    });
    m_grid->setGridLines(0);
    m_grid->setGridLinesFixed(8);
    // The last column's title names the line's other currency, in bold while its box has the
    // focus: the column is never narrower than the widest such title.
    QFont negrita = m_grid->font();
    negrita.setBold(true);
    const QFontMetrics medida(negrita);
    // The title width is the widest of text 62 and text 61 followed by each currency symbol, all
    // in bold. A 90-pixel title plus the 6-pixel margin makes a 96-pixel width in twips, and the
    // column is only ever widened.
    int titulo = medida.horizontalAdvance(Texto(62));
    for (const QString &simbolo : m_monedas.Simbolos())
        titulo = std::max(titulo, medida.horizontalAdvance(Texto(61) + simbolo));
    constexpr int kMargenTitulo = 6; // pixels: the cell's text margins and its grid line
    const int ancho = static_cast<int>(ui::pixelsToTwips(titulo + kMargenTitulo));
    if (ancho > m_grid->ColWidth(kColImporteME))
        m_grid->setColWidth(kColImporteME, ancho);
}

void vymIngAsiento::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // Areas are laid out before the start; later shows find m_iniciado set and do not start again.
    ubicarAreas();
    Inicializar(QString());
}

bool vymIngAsiento::inicializarIngreso()
{
    // Rights are read before InicializarIngreso so that its choices see them.
    m_permisos = Permisos(kObjetoPermisos, m_cfg.empresa);
    const Inicio inicio = InicializarIngreso(*this, *m_modelo, *m_derechos, *m_vistas, *m_apertura);
    // The links follow the result even when the start is refused.
    m_hlRegistro->setEnabled(inicio.enlaces.registro);
    m_hlFrecuentes->setEnabled(inicio.enlaces.frecuentes);
    m_hlGrabar->setEnabled(inicio.enlaces.grabar);
    m_hlBuscar->setEnabled(inicio.enlaces.buscar);
    m_hlCargar->setEnabled(inicio.enlaces.cargar);
    // A non-zero state stops here, leaving the notice and areas as they were.
    if (inicio.estado != 0)
        return false;
    ubicarTextosAviso();
    ubicarAreas();
    return true;
}

void vymIngAsiento::ubicarTextosAviso()
{
    // Each piece of the notice follows the one before it on the same line.
    const auto colocar = [](QWidget *w, int izquierda) {
        w->setGeometry(izquierda, kMargenAviso, w->sizeHint().width(), w->sizeHint().height());
    };
    // The first text sits at the margin, the "here" link 120 twips after it and the second text 60
    // twips after the link.
    colocar(m_avisoTexto[0], kMargenAviso);
    colocar(m_avisoEnlace[0], m_avisoTexto[0]->geometry().right() + 1 + ui::twipsToPixels(120));
    colocar(m_avisoTexto[1], m_avisoEnlace[0]->geometry().right() + 1 + ui::twipsToPixels(60));
}

// Widget sizes go to UbicarAreas in twips and its areas come back converted to pixels. Before the
// start there is no model, so the grid adjustment and the panel steps do nothing.
void vymIngAsiento::ubicarAreas()
{
    // Labels above the strip: the document's title and the view it shows.
    const int margen = ui::twipsToPixels(60);
    m_titulo->setGeometry(margen, 0, width() - 2 * margen, m_titulo->sizeHint().height());
    m_vista->setGeometry(margen, m_titulo->geometry().bottom() + 1, width() - 2 * margen,
                         m_vista->sizeHint().height());
    const auto twips = [](int pixeles) { return static_cast<int>(ui::pixelsToTwips(pixeles)); };
    MedidasAreas m;
    m.ancho = twips(width());
    m.alto = twips(height());
    // Only the strip's top and height are given; UbicarAreas works out the rest.
    m.menu = QRect(0, twips(m_vista->geometry().bottom() + 1), 0, twips(m_barra->height()));
    m.altoAviso = twips(m_aviso->height());
    m.hayApertura = m_hayApertura;
    const QRect texto = m_avisoTexto[1]->geometry();
    m.finTextoAviso = twips(texto.x() + texto.width());
    const QRect vista = m_hlCargar->geometry();
    m.finEnlaceVista = twips(vista.x() + vista.width());
    const Areas a = UbicarAreas(m);
    const auto pixeles
        = [](const QRect &r) { return ui::twipsToPixels(r.x(), r.y(), r.width(), r.height()); };
    // A document smaller than the margins leaves an area where it was.
    const auto mover = [&pixeles](QWidget *w, const QRect &r) {
        if (r.width() > 0 && r.height() > 0)
            w->setGeometry(pixeles(r));
    };
    mover(m_barra, a.menu);
    m_aviso->setVisible(a.avisoVisible);
    if (a.avisoVisible)
        mover(m_aviso, a.aviso);
    mover(m_grid, a.grilla);
    if (m_exportacion)
        mover(&m_exportacion->Previa(), a.previa);
    // The help link's left and width come from the layout, while its top stays at the notice
    // margin.
    m_avisoEnlace[1]->setGeometry(ui::twipsToPixels(a.izquierdaAyuda), kMargenAviso,
                                  ui::twipsToPixels(a.anchoAyuda),
                                  m_avisoEnlace[1]->sizeHint().height());
    m_barra->setMaxLeftImg(a.maxLeftImg);
    ajustarGrilla();
    // An entry being edited keeps its panel over its row.
    if (m_modelo && m_modelo->MarcaEdicion() > 0)
        m_panel->UbicarEdicion();
}

int16_t vymIngAsiento::IDEmpresa() const
{
    return vb::CInt(vb::Variant(m_cfg.empresa));
}

// Once the document is prepared, this re-runs inicializarIngreso so rights and links are read
// again. A start that failed before preparation leaves this call with nothing to do.
void vymIngAsiento::setLoadDocument(bool)
{
    // A document not started yet starts now, and its start runs the initialisation; showing it
    // later does not start it again.
    if (!m_iniciado) {
        m_iniciado = true;
        iniciar();
    } else if (m_preparado) {
        inicializarIngreso();
    }
}

void vymIngAsiento::GetFechaAsientoApertura()
{
    m_cfg.fechaApertura = FechaAsientoApertura(*m_conexion, m_cfg);
}

void vymIngAsiento::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    ubicarAreas();
}

// The model needs the viewport's width in twips before AjustarColumnaCuenta can size the account
// column.
void vymIngAsiento::ajustarGrilla()
{
    if (!m_modelo)
        return;
    // The account column takes what the others leave of the grid's width.
    m_modelo->setAnchoCliente(static_cast<int>(ui::pixelsToTwips(m_grid->viewport()->width())));
    m_modelo->AjustarColumnaCuenta(300);
}

// Used for the grid's context menu. The model row follows the grid first, and the menu is updated
// with false where the strip's menu passes true. The status item becomes the default only while
// this pop-up is open.
void vymIngAsiento::MostrarMenuEdicion(const QPoint &global)
{
    if (!m_preparado)
        return;
    m_modelo->setRow(m_grid->Row());
    m_menus->AplicarEdicion(m_derechos->ActualizarMenuEdicion(m_grid->Row(), false,
                                                              m_apertura->HayAsientoApertura()));
    m_menus->Edicion()->setDefaultAction(m_menus->Item(QStringLiteral("MnuEdiShowEstado")));
    mostrarMenu(nullptr, m_menus->Edicion(), global);
    m_menus->Edicion()->setDefaultAction(nullptr);
    // These items are made visible again once the pop-up closes, whatever AplicarEdicion did to
    // them for it.
    for (const char *item : {"MnuPriPrevia", "MnuPriPrint", "MnuPriCnfgPage", "MnuEdiLinePrint",
                             "MnuEdiLibro", "MnuEdiLineLibro"})
        m_menus->Item(QString::fromLatin1(item))->setVisible(true);
    refrescar();
}

void vymIngAsiento::navegarError(const QString &mensaje)
{
    // The message stays in the title as well, so it remains readable if the pane does not
    // navigate.
    m_titulo->setText(mensaje);
    Navegar(QStringLiteral("vymcod:main_Error<prm>[prmErrDesc]:=") + mensaje
                + QStringLiteral("</prm>"),
            QString::fromLatin1(kMarcoCentro));
}

// Steps run in order, and any refusal returns false before later objects exist. The language
// resources must load with result 1. An address without parameters stops silently. The state
// file's name is checked, company 0 is refused and the database connection must succeed.
bool vymIngAsiento::iniciar()
{
    if (m_idioma->CargarIdioma(QStringLiteral("VYM01"), QStringLiteral("VYM01"),
                               QStringLiteral("IngresoAsiento"))
        != 1) {
        navegarError(Texto(906));
        return false;
    }
    const QString texto = ParametrosDeDireccion(m_direccion);
    if (texto.isEmpty())
        return false;
    m_parametros = LeerParametrosIngreso(texto);
    // The key and the folder of the state file come from the address: one that would put the
    // file elsewhere is refused before anything is shown.
    try {
        ArchivoEstado();
    } catch (const vb::Error &e) {
        navegarError(e.description());
        return false;
    }
    // The unknown parameter is parked in the strip's "Tag" property; the reload step below reads
    // it back for a requested entry.
    m_barra->setProperty("Tag", m_parametros.extra);
    if (m_parametros.empresa == 0) {
        navegarError(Texto(906));
        return false;
    }
    m_cfg.usuario = m_parametros.usuario;
    m_cfg.empresa = m_parametros.empresa;
    m_cfg.appKey = m_parametros.claveApp;
    m_cfg.nombreEmpresa = m_parametros.nombreEmpresa;

    m_conexion = std::make_shared<db::Connection>();
    try {
        if (!clsUtilidades().ConectarBD(*m_conexion, m_cfg.appKey, 15)) {
            navegarError(Texto(905));
            return false;
        }
    } catch (const vb::Error &e) {
        navegarError(Texto(905) + e.description());
        return false;
    }
    const InformarCarga informar = [this](int mensaje, const vb::Error &e) {
        common::MostrarError(ServicioDialogos(), Texto(mensaje), e, Texto(0));
    };
    // Both loads report their problems through informar and do not stop the start.
    CargarParametrosSistema(*m_conexion, m_cfg, informar);
    CargarConfiguracionEmpresa(*m_conexion, m_cfg, informar);
    m_monedas.setMonedaContable(m_cfg.monedaContable);
    m_monedas.CargarMonedas(*m_conexion);
    m_titulo->setText(Texto(1) + QStringLiteral(" - ") + m_cfg.nombreEmpresa);

    AjustesGrilla ajustes;
    ajustes.monedaContable = m_cfg.monedaContable;
    ajustes.datoMoneda = [this](int16_t m) { return m_monedas.Formatos(m); };
    ajustes.anchoTexto = [this](const QString &t) {
        return fontMetrics().horizontalAdvance(t) * 15;
    };
    ajustes.informarError = [this](int mensaje, const vb::Error &e) {
        common::MostrarError(ServicioDialogos(), Texto(mensaje), e, QString(), Texto(0));
    };
    // The model comes before prepararGrilla and everything built after it, because they take
    // references to it.
    m_modelo = std::make_unique<ModeloAsientos>(m_grid->engine(), ajustes);
    prepararGrilla();
    m_linea = std::make_unique<LineaModelo>(m_cfg.monedaContable, ajustes.datoMoneda);
    m_linea->Modelo().GetTCME = [this](int16_t m) { return m_modelo->TasaCambioMonedaCuenta(m); };
    // Each call opens a rate lookup for the line's entry date. The Currency result is a scaled
    // integer, so dividing by Currency::scale gives the rate as a double.
    m_linea->Modelo().TasaCambio = [this](int16_t de, int16_t a) {
        clsConversionMoneda conversion(*m_conexion, m_cfg.modoFechaCotizacion);
        vb::Date fecha;
        const vb::Currency tasa = conversion.TasaCambio(de, a, m_cfg.tipoCotizacion,
                                                        m_linea->FechaAsiento(), fecha);
        return static_cast<double>(tasa.scaled) / vb::Currency::scale;
    };
    // Helpers are built in dependency order: the views before the register that takes them, and
    // the editor and opening handling before the operations.
    m_editor = std::make_unique<EdicionAsientos>(*m_modelo, host(), documento(), m_cabezal, *m_linea);
    m_buscar = std::make_unique<BuscarCuenta>(host());
    m_grabacion = std::make_unique<GrabacionAsientos>(host(), *m_modelo);
    m_grabacion->libroDefecto = m_cfg.libroDefecto;
    m_busqueda = std::make_unique<BusquedaAsientos>(host());
    m_vistas = std::make_unique<VistasAsientos>(host(), *m_modelo, *m_busqueda);
    m_derechos = std::make_unique<DerechosAsientos>(host(), *m_modelo);
    m_apertura = std::make_unique<AperturaAsientos>(host());
    m_registro = std::make_unique<RegistroAsientos>(host(), *m_modelo, *m_vistas);
    m_frecuentes = std::make_unique<FrecuentesAsientos>(host(), *m_modelo);
    m_operaciones = std::make_unique<OperacionesAsientos>(host(), *m_modelo, *m_editor, documento(),
                                                          *m_apertura, m_cfg);
    m_exportar = std::make_unique<ServiciosExportar>(
        m_cfg.appKey, [this](int n) { return Texto(n); },
        [] { return std::make_unique<clsEntorno>(); }, ServiciosExportar::DialogoDelSistema(this));
    m_eliminacion = std::make_unique<EliminacionAsientos>(host(), *m_modelo, documento());
    m_tasaUnificada = std::make_unique<TasaUnificada>(host(), *m_modelo, documento(), m_monedas);
    ServiciosExportacion servicios;
    servicios.elegirArchivo = [this](uint8_t tipo, const QString &nombre, const QString &titulo) {
        return m_exportar->ElegirArchivoExportar(tipo, nombre, titulo);
    };
    servicios.tituloAplicacion = [this] { return m_exportar->TituloAplicacion(); };
    servicios.abrirArchivo = [](const QString &ruta) {
        clsUtilidades().EjecutarPrograma(ruta, QString(), false);
    };
    servicios.formatoFecha = [] { return clsUtilidades().FormatoPorNumero(0); };
    m_exportacion = std::make_unique<ExportacionAsientos>(host(), *m_modelo, *m_grid, *this,
                                                          std::move(servicios));

    m_panel = new PanelEdicion(*m_grid, *m_modelo, m_cabezal, *m_linea, this);
    m_panel->setObjectName(QStringLiteral("picEdit"));
    m_cabezalVista = new CabezalVista(m_cabezal, *m_editor, [this](int n) { return Texto(n); },
                                      m_panel);
    m_lineaVista = new LineaVista(
        *m_linea, *m_buscar,
        [this] { m_eventos->EditOK(); },
        [this](int tecla) {
            m_editor->TeclaEdicion(tecla);
            refrescar();
        },
        [this](int mensaje) { ServicioDialogos().MsgInfo(Texto(mensaje), 48, Texto(0)); },
        m_panel);
    m_panel->setVistas(m_cabezalVista, m_lineaVista);
    // Labels with a buddy are filtered so that a click focuses their box. Focusable boxes are
    // filtered so that Enter can hand over to the line editor.
    for (QLabel *etiqueta : m_cabezalVista->findChildren<QLabel *>())
        if (etiqueta->buddy())
            etiqueta->installEventFilter(this);
    for (QWidget *caja : m_cabezalVista->findChildren<QWidget *>())
        if (caja->focusPolicy() != Qt::NoFocus)
            caja->installEventFilter(this);
    m_eventos = new EventosGrilla(
        *m_grid, *m_modelo, *m_editor, m_cabezal, *m_lineaVista, *m_panel,
        [this](int n) { return Texto(n); }, [this] { refrescar(); }, this);
    m_eventos->enfocarAutoriza = [this] { m_cabezalVista->Enfocar(FocoEdicion::Autoriza); };
    // Deletion from the grid goes through the same commands as the menu items, so it gets their
    // row sync and refresh.
    m_eventos->eliminar = [this](bool asientoEntero) {
        m_comandos.Ejecutar(asientoEntero ? QStringLiteral("MnuEdiDel")
                                          : QStringLiteral("MnuEdiDelRow"));
    };
    connect(m_eventos, &EventosGrilla::MenuEdicion, this, [this](int fila, const QPoint &posicion) {
        // A right click on another row selects it before the menu opens.
        if (fila != m_grid->Row())
            m_grid->Select(fila, m_grid->Col());
        MostrarMenuEdicion(posicion);
    });

    // Menus need the registered commands, and the opening entry must be known before rights and
    // links are worked out.
    prepararMenus();
    m_apertura->ActualizarAsientoApertura();
    // Refused rights show the access-denied page in the main window's centre frame.
    if (!inicializarIngreso()) {
        Navegar(QStringLiteral("vymcod:inf_AccesoDenegado<prm>[NombreApp]:=") + Texto(0)
                    + QStringLiteral("</prm>"),
                QString::fromLatin1(kMarcoCentro));
        return false;
    }

    // The rows the user left here last time come back; otherwise the address may ask for an
    // entry.
    RecargarEstadoAsientos(*m_grid, *m_modelo, ArchivoEstado());
    // An address entry is loaded only when the reload left exactly one data row. Its prefix is
    // removed from the Tag so it is not loaded twice, and its rows go in before that last row.
    if (m_modelo->Rows() - m_modelo->FixedRows() == 1) {
        const QString extra = m_barra->property("Tag").toString();
        if (extra.left(9).compare(QStringLiteral("prmidasi="), Qt::CaseInsensitive) == 0) {
            m_barra->setProperty("Tag", QString(extra).remove(QStringLiteral("prmidasi="),
                                                              Qt::CaseInsensitive));
            if (const std::optional<int32_t> id = AsientoPedido(extra))
                m_vistas->CargarAsientoPorID(*id, m_modelo->Rows() - 1);
        }
    }
    preferenciasUsuario(false);
    mostrarCaptionVista();
    // m_preparado is set before the grid adjustment and refresh, which the handlers below rely on.
    m_preparado = true;
    ajustarGrilla();
    refrescar();
    m_grid->setFocus();
    // When the address asks for opening balances and none exist, the action is armed with the tag
    // that ejecutarAccionDiferida reads back.
    if (m_parametros.hacerSaldosIniciales && !m_apertura->HayAsientoApertura())
        ArmarAccionDiferida(QStringLiteral("1"));
    return true;
}

void vymIngAsiento::refrescar()
{
    // Before the start there is no panel or view to refresh.
    if (!m_modelo)
        return;
    m_panel->UbicarEdicion();
    m_cabezalVista->Mostrar();
    m_lineaVista->setVisible(m_linea->Visible());
    if (m_linea->Visible())
        m_lineaVista->Mostrar();
    // The flag keeps cambioFila from feeding the grid's row back into the model while this method
    // moves it.
    m_sincronizando = true;
    // The model's row is kept within the data rows: with one fixed row, five rows and a model row
    // of 9, row 4 is selected.
    const int fila = std::clamp(m_modelo->Row(), m_modelo->FixedRows(), m_modelo->Rows() - 1);
    if (m_grid->Row() != fila)
        m_grid->Select(fila, 0);
    m_sincronizando = false;
    m_grid->viewport()->update();
}

void vymIngAsiento::cambioFila()
{
    // Changes made by refrescar itself, or before the start, are ignored.
    if (m_sincronizando || !m_modelo)
        return;
    m_modelo->setRow(m_grid->Row());
    m_editor->CambioFila();
    refrescar();
}

void vymIngAsiento::registrarComandos()
{
    ComandosAsientos &c = m_comandos;
    // Wrapped commands take the grid's current row into the model first and refresh after.
    // Unwrapped ones leave the row alone.
    const auto conFila = [this](std::function<void()> orden) {
        return [this, orden = std::move(orden)] {
            m_modelo->setRow(m_grid->Row());
            orden();
            refrescar();
        };
    };
    c.Registrar(QStringLiteral("MnuEdiNew"), conFila([this] {
                    // A new entry needs the "A" right; without it the command only syncs and
                    // refreshes.
                    if (TieneDerecho(QStringLiteral("A")))
                        m_editor->NuevoAsiento();
                }));
    c.Registrar(QStringLiteral("MnuEdiAddCta"), conFila([this] { m_editor->AgregarCuenta(); }));
    c.Registrar(QStringLiteral("MnuEdiSaveNormal"),
                conFila([this] { m_operaciones->CambiarEstadoAsiento(); }));
    c.Registrar(QStringLiteral("MnuEdiCopy"), conFila([this] { m_registro->CopiarAsiento(); }));
    c.Registrar(QStringLiteral("MnuEdiHide"), conFila([this] { m_operaciones->OcultarAsiento(); }));
    c.Registrar(QStringLiteral("MnuEdiASI"),
                conFila([this] { m_operaciones->ConvertirApertura(); }));
    c.Registrar(QStringLiteral("MnuEdiAPA"),
                conFila([this] { m_operaciones->AsientoSaldosIniciales(); }));
    c.Registrar(QStringLiteral("MnuEdiHacerFrecuente"),
                conFila([this] { m_operaciones->AgendarAsiento(false); }));
    c.Registrar(QStringLiteral("MnuEdiAgendarAsiento"),
                conFila([this] { m_operaciones->AgendarAsiento(true); }));
    c.Registrar(QStringLiteral("MnuEdiLibro"), [this] { organizarLibros(); });
    c.Registrar(QStringLiteral("MnuEdiDel"),
                conFila([this] { m_eliminacion->EliminarAsientoOFila(true); }));
    c.Registrar(QStringLiteral("MnuEdiDelRow"),
                conFila([this] { m_eliminacion->EliminarAsientoOFila(false); }));
    c.Registrar(QStringLiteral("MnuUnificarTCCta"),
                conFila([this] { m_tasaUnificada->PedirTasaUnificada(true); }));
    c.Registrar(QStringLiteral("MnuUnificarTCMC"),
                conFila([this] { m_tasaUnificada->PedirTasaUnificada(false); }));
    c.Registrar(QStringLiteral("MnuPriCnfgPage"), [this] { m_exportacion->ConfigurarPagina(); });
    c.Registrar(QStringLiteral("MnuPriPrint"), [this] { m_exportacion->Imprimir(); });
    c.Registrar(QStringLiteral("MnuPriPrevia"), [this] { m_exportacion->VistaPrevia(); });
    c.Registrar(QStringLiteral("MnuExpExcell"), [this] { m_exportacion->ExportarExcel(); });
    c.Registrar(QStringLiteral("MnuExpCSV"), [this] { m_exportacion->ExportarCSV(); });
    c.Registrar(QStringLiteral("MnuExpHtml"), [this] { m_exportacion->ExportarHTML(); });
    c.Registrar(QStringLiteral("MnuEdiVCod"), [this] { ordenCuentas(0); });
    c.Registrar(QStringLiteral("MnuEdiVIngreso"), [this] { ordenCuentas(1); });
    c.Registrar(QStringLiteral("MnuSaveEnBorrador"), conFila([this] {
                    m_registro->RegistrarAsientos(common::kAsientoBorrador);
                }));
    c.Registrar(QStringLiteral("MnuSaveNewBorrador"), [this] { grabarNuevosEnBorrador(); });
    // Indexed commands receive the item's index. Month items are offset by kVistaPrimerMes, so
    // month item 3 loads view code 13.
    c.Registrar(QStringLiteral("MnuVieitem"), [this](int indice) { cargarVista(indice); });
    c.Registrar(QStringLiteral("MnuViewMItem"),
                [this](int indice) { cargarVista(kVistaPrimerMes + indice); });
    c.Registrar(QStringLiteral("MnuAFrNew"),
                [this] { ArmarAccionDiferida(QStringLiteral("2")); });
    c.Registrar(QStringLiteral("MnuAFrRegistrar"), [this] { m_frecuentes->RegistrarFrecuente(0); });
    c.Registrar(QStringLiteral("MnuAFrRecientes"), [this](int indice) {
        if (QAction *item = m_menus->Item(QStringLiteral("MnuAFrRecientes"), indice))
            m_frecuentes->RegistrarFrecuente(item->data().toInt());
    });
}

void vymIngAsiento::prepararMenus()
{
    // Commands are registered before the menus are built from them, and DeshabilitarSinManejador
    // disables items without a handler.
    registrarComandos();
    m_menus = new MenusAsientos(this, [this](int n) { return Texto(n); }, m_comandos);
    // These first month captions count back from today; menuVista replaces them with the views'
    // own each time it opens.
    m_menus->CargarMeses([this] {
        std::vector<QString> meses;
        const vb::Date hoy = vb::Today();
        for (int i = 0; i < MenusAsientos::kMeses; ++i)
            meses.push_back(vb::Format(vb::Variant(vb::DateAdd(QStringLiteral("m"), -i, hoy)),
                                       QStringLiteral("Mmmm yy")));
        return meses;
    }());
    m_menus->DeshabilitarSinManejador();
    m_hlRegistro->setCaption(Texto(10));
    m_hlFrecuentes->setCaption(Texto(11));
    m_hlGrabar->setCaption(Texto(12));
    m_hlBuscar->setCaption(Texto(13));
    m_hlCargar->setCaption(Texto(14));
    // The notice's texts are looked up by the object names crearAviso gave them.
    m_aviso->findChild<QLabel *>(QStringLiteral("lMsgASI1_0"))->setText(Texto(150));
    m_aviso->findChild<ui::vymHiperLink *>(QStringLiteral("hlASI_0"))->setCaption(Texto(151));
    m_aviso->findChild<QLabel *>(QStringLiteral("lMsgASI1_1"))->setText(Texto(152));

    m_menuctl = new menuctl::menuctl(this);
    // The drafts view shows the draft entries' own picture.
    m_menuctl->setImageList({QIcon(QPixmap::fromImage(IconoAsiento(QStringLiteral("borrador"))))});
    m_menuctl->SetIconIndexItem(m_menus->Item(QStringLiteral("MnuSaveEnBorrador"))->text(), 0);
    m_menuctl->Init();
}

void vymIngAsiento::mostrarMenu(ui::vymHiperLink *enlace, QMenu *menu, QPoint global)
{
    // Colours depend on whether the menu comes from a strip link or from the grid, and derive from
    // the register link's colours.
    const ColoresMenu colores = DerechosAsientos::ColorearMenu(
        enlace != nullptr,
        {static_cast<uint32_t>(m_hlRegistro->BackColor()),
         static_cast<uint32_t>(m_hlRegistro->HoverColor()),
         static_cast<uint32_t>(m_hlRegistro->ForeColor())});
    m_menuctl->setMenuBackColor(colores.fondo);
    m_menuctl->setMenuBorderColor(colores.borde);
    m_menuctl->setMenuForeColorActive(colores.textoActivo);
    m_menuctl->setMenuForeColorInactive(colores.textoInactivo);
    // Just under the link, overlapping the strip a little.
    if (enlace)
        global
            = mapToGlobal(QPoint(enlace->x() + m_barra->x(), m_barra->y() + m_barra->height()
                                                                 - ui::twipsToPixels(kAjusteMenu)));
    menu->exec(global);
}

void vymIngAsiento::menuEdicion()
{
    if (!m_preparado)
        return;
    // An open edit is closed before the menu reads the row's state.
    m_operaciones->TerminarEdicionAbierta();
    m_modelo->setRow(m_grid->Row());
    m_menus->AplicarEdicion(
        m_derechos->ActualizarMenuEdicion(m_grid->Row(), true, m_apertura->HayAsientoApertura()));
    // The status items stay hidden in the strip's menu.
    m_menus->Item(QStringLiteral("MnuEdiShowEstado"))->setVisible(false);
    m_menus->Item(QStringLiteral("MnuEdiLineEstado"))->setVisible(false);
    // Pending events run before the modal menu so the grid shows the closed edit.
    ProcesarMensajes();
    refrescar();
    mostrarMenu(m_hlRegistro, m_menus->Edicion());
}

void vymIngAsiento::menuFrecuentes()
{
    if (!m_preparado)
        return;
    m_operaciones->TerminarEdicionAbierta();
    std::vector<std::pair<int32_t, QString>> recientes;
    // Recent entries are reread on each opening.
    for (const ItemReciente &item : m_frecuentes->CargarMenuRecientes())
        recientes.emplace_back(item.id, item.nombre);
    m_menus->CargarRecientes(recientes);
    refrescar();
    mostrarMenu(m_hlFrecuentes, m_menus->Frecuentes());
}

void vymIngAsiento::menuVista()
{
    if (!m_preparado)
        return;
    m_operaciones->TerminarEdicionAbierta();
    try {
        // Month captions are rebuilt on each opening, since they depend on today and on the
        // closing date.
        m_vistas->CargarMenuMeses();
        std::vector<QString> meses;
        for (const ItemMes &mes : m_vistas->Meses())
            meses.push_back(mes.caption);
        m_menus->CargarMeses(meses);
    } catch (const vb::Error &) {
        // The month captions keep what they showed.
    }
    // The current view is marked so the menu reflects it even after a search.
    m_menus->MarcarVista(m_vistas->Vista());
    refrescar();
    mostrarMenu(m_hlCargar, m_menus->Vista());
}

void vymIngAsiento::menuGrabar()
{
    if (!m_preparado)
        return;
    m_operaciones->TerminarEdicionAbierta();
    refrescar();
    mostrarMenu(m_hlGrabar, m_menus->Grabar());
}

void vymIngAsiento::cargarVista(int vista)
{
    // The link's Tag keeps the code, and mostrarCaptionVista sets it again after the load.
    m_hlCargar->setTag(QString::number(vista));
    m_vistas->setVista(vista);
    m_vistas->CargarVista();
    mostrarCaptionVista();
    refrescar();
}

void vymIngAsiento::mostrarCaptionVista()
{
    m_vistas->MarcarVista();
    m_hlCargar->setTag(QString::number(m_vistas->Vista()));
    m_vista->setText(m_vistas->Caption());
}

void vymIngAsiento::buscar(bool mostrar)
{
    if (!m_preparado)
        return;
    // BuscarAsientos changes the view code only when a search runs, so the caption is refreshed in
    // both cases.
    m_vistas->BuscarAsientos(mostrar);
    mostrarCaptionVista();
    refrescar();
}

void vymIngAsiento::ordenCuentas(uint8_t orden)
{
    // Saving the preferences also applies the order to the model and to the menu marks.
    m_preferencias.ordenCuentas = orden;
    preferenciasUsuario(true);
}

void vymIngAsiento::grabarNuevosEnBorrador()
{
    QAction *item = m_menus->Item(QStringLiteral("MnuSaveNewBorrador"));
    // The checkable item has already flipped its own mark when it was chosen.
    m_preferencias.grabarBorrador = item->isChecked();
    preferenciasUsuario(true);
}

void vymIngAsiento::preferenciasUsuario(bool grabar)
{
    // Reading or saving failures are ignored, and the settings below apply the values held,
    // whether read or already there.
    try {
        clsPreferencias store;
        store.setConexion(m_conexion.get());
        store.setUsuario(m_cfg.usuario);
        if (grabar)
            GrabarPreferencias(store, m_preferencias);
        else
            LeerPreferencias(store, m_preferencias);
    } catch (...) {
    }
    m_grabacion->borradorNuevo = m_preferencias.grabarBorrador;
    m_modelo->Ajustes().ordenCuentas = m_preferencias.ordenCuentas;
    m_menus->MarcarPreferencias(m_preferencias.grabarBorrador, m_preferencias.ordenCuentas);
}

void vymIngAsiento::organizarLibros()
{
    try {
        // The book editor is an external component given the connection, application key and
        // company before it is activated.
        ComponenteExterno libros(QStringLiteral("ABMGenerico.clsAMBGenerico"));
        libros.Asignar(QStringLiteral("Coneccion"), vb::Variant(db::connectionObject(m_conexion)));
        libros.Escribir(QStringLiteral("AppKey"), vb::Variant(m_cfg.appKey));
        libros.Escribir(QStringLiteral("Empresa"),
                        vb::Variant(static_cast<int16_t>(m_cfg.empresa)));
        libros.Llamar(QStringLiteral("ActivarABM"),
                      {vb::Variant(int16_t(108)), vb::Variant(int32_t(0)), vb::Variant(QString())});
    } catch (const vb::Error &e) {
        common::MostrarError(ServicioDialogos(), Texto(932), e, QString(), Texto(0));
    }
}

void vymIngAsiento::ejecutarAccionDiferida()
{
    // Each step runs even when an earlier one fails, as the request's event has long ended.
    const AccionDiferida accion = AccionDiferida::Leer(m_accion->Tag());
    // One component object serves every kind of action in this run.
    FrecuentesComponentes componentes(m_conexion);
    try {
        if (accion.tipo == AccionDiferida::kSaldosIniciales) {
            m_operaciones->AsientoSaldosIniciales();
        } else if (accion.tipo == AccionDiferida::kAsistenteFrecuentes) {
            componentes.MostrarAsistente(m_cfg.empresa, m_cfg.usuario);
        } else if (accion.tipo == AccionDiferida::kAsientosFrecuente) {
            // The generated entries arrive as a list of ids, loaded before the last row with id 0.
            const QString lista = componentes.GenerarAsientos(accion.id, m_cfg.empresa);
            if (!lista.isEmpty())
                m_vistas->CargarAsientoPorID(0, m_modelo->Rows() - 1, lista);
        }
    } catch (...) {
    }
    if (accion.tipo == AccionDiferida::kAsientosFrecuente)
        m_grid->setFocus();
    refrescar();
}

void vymIngAsiento::etiquetaCabezal(QLabel *etiqueta)
{
    QWidget *caja = etiqueta->buddy();
    // A disabled or missing box is left alone. An editable combo has its text selected, so typing
    // replaces it.
    if (!caja || !caja->isEnabled())
        return;
    if (auto *combo = qobject_cast<QComboBox *>(caja); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    caja->setFocus();
}

bool vymIngAsiento::teclaDocumento(QKeyEvent *tecla)
{
    if (!m_preparado)
        return false;
    // The keypad modifier is dropped so that keypad keys match the shortcuts.
    const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && tecla->key() == Qt::Key_N) {
        m_comandos.Ejecutar(QStringLiteral("MnuEdiNew"));
        return true;
    }
    // The shortcut the print item shows.
    if (mods == Qt::ControlModifier && tecla->key() == Qt::Key_P) {
        m_comandos.Ejecutar(QStringLiteral("MnuPriPrint"));
        return true;
    }
    // Search keys work only while the find link is enabled.
    if (TeclaBusqueda(host(), *m_vistas, tecla->key(), mods, m_hlBuscar->isEnabled())) {
        mostrarCaptionVista();
        refrescar();
        return true;
    }
    return false;
}

// This runs after Enter was handled, through a zero-delay timer, and acts only if the focus stayed
// where it was. The authoriser is the header view's last direct combo, and the legend is a line
// edit directly in that view.
void vymIngAsiento::seguirCabezal(QWidget *antes)
{
    refrescar();
    // Enter in the legend or the authoriser that moved nowhere hands over to the line editor,
    // unless a typed authoriser matches no user and waits to be corrected.
    QWidget *ahora = QApplication::focusWidget();
    if (!antes || ahora != antes || !m_linea->Visible() || !m_cabezal.sobreLinea)
        return;
    const auto directos = Qt::FindDirectChildrenOnly;
    const QList<QComboBox *> combos
        = m_cabezalVista->findChildren<QComboBox *>(QString(), directos);
    QComboBox *autoriza = combos.isEmpty() ? nullptr : combos.last();
    const bool enLeyenda
        = qobject_cast<QLineEdit *>(ahora) && ahora->parentWidget() == m_cabezalVista;
    const bool enAutoriza = autoriza && (ahora == autoriza || autoriza->isAncestorOf(ahora));
    if (!enLeyenda && !enAutoriza)
        return;
    // Typed text with no selected item means no matching user, so the focus stays for correction.
    if (enAutoriza && !autoriza->currentText().isEmpty() && autoriza->currentIndex() < 0)
        return;
    Enfocar(FocoEdicion::Linea);
}

void vymIngAsiento::keyPressEvent(QKeyEvent *evento)
{
    if (teclaDocumento(evento))
        return;
    QWidget::keyPressEvent(evento);
}

bool vymIngAsiento::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease) {
        // Returning false lets the watched widget also receive each click handled here.
        if (objeto == m_titulo && m_preparado) {
            m_comandos.Ejecutar(QStringLiteral("MnuEdiAddCta"));
            return false;
        }
        if ((objeto == m_aviso || objeto->parent() == m_aviso) && m_operaciones) {
            m_operaciones->TerminarEdicionAbierta();
            refrescar();
            return false;
        }
        if (auto *etiqueta = qobject_cast<QLabel *>(objeto); etiqueta && etiqueta->buddy()) {
            etiquetaCabezal(etiqueta);
            return false;
        }
    }
    // Enter inside the header view is followed up once its own handling is over, with the widget
    // focused at the time.
    if (evento->type() == QEvent::KeyPress && m_cabezalVista && objeto != m_cabezalVista
        && m_cabezalVista->isAncestorOf(qobject_cast<QWidget *>(objeto))) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            QTimer::singleShot(0, this,
                               [this, antes = QPointer<QWidget>(QApplication::focusWidget())] {
                                   seguirCabezal(antes);
                               });
    }
    if (objeto == m_grid && m_editor && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // The model's row follows the grid before a grid key is handled, and a handled key goes no
        // further.
        m_modelo->setRow(m_grid->Row());
        if (teclaDocumento(tecla)) {
            refrescar();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

common::DialogService &vymIngAsiento::Dialogos()
{
    return ServicioDialogos();
}

QString vymIngAsiento::Texto(int numero) const
{
    // The numbered resource text goes through TextoMensaje before use.
    return TextoMensaje(m_idioma->TextoRecurso(numero));
}

std::unique_ptr<common::Asientos> vymIngAsiento::NuevoAsientos()
{
    return std::make_unique<clsAsientos>(*m_conexion);
}

MovimientosFrecuentes &vymIngAsiento::Frecuentes()
{
    // Created on first use and kept for later calls.
    if (!m_componentesFrecuentes)
        m_componentesFrecuentes = std::make_unique<FrecuentesComponentes>(m_conexion);
    return *m_componentesFrecuentes;
}

QString vymIngAsiento::TextoCuenta(const QString &codigo, const QString &nombre,
                                   const QString &proyecto, const QString &departamento)
{
    // Every line of a loaded view takes one: each part is appended once into one allocation.
    QString texto = m_cfg.mostrarCodigoCuenta ? QString(codigo % u" - " % nombre) : nombre;
    if (!proyecto.isEmpty())
        texto += u" / " % proyecto;
    if (!departamento.isEmpty())
        texto += u" / " % departamento;
    return texto;
}

QString vymIngAsiento::FormatoImporte(int16_t moneda)
{
    return m_monedas.Formatos(moneda).importe;
}

QString vymIngAsiento::Permisos(const QString &objeto, int32_t empresa)
{
    return clsSeguridad().Permisos(*m_conexion, m_cfg.appKey, objeto, empresa);
}

void vymIngAsiento::setPunteroEspera(bool espera)
{
    // Each true pushes an override cursor and each false pops one. A false with no override set
    // does nothing, though two trues need two falses.
    if (espera)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void vymIngAsiento::ProcesarMensajes()
{
    QCoreApplication::processEvents();
}

void vymIngAsiento::ArmarAccionDiferida(const QString &accion)
{
    // Arming stores the action and enables the one-shot timer that runs it.
    m_accion->setTag(accion);
    m_accion->setEnabled(true);
}

void vymIngAsiento::MostrarAvisoApertura(bool visible)
{
    // The argument says the notice is to show, which means there is no opening entry, so both
    // flags take its opposite.
    m_hayApertura = !visible;
    if (m_grabacion)
        m_grabacion->existeSaldosIniciales = !visible;
    ubicarAreas();
}

void vymIngAsiento::Navegar(const QString &url, const QString &marco)
{
    // The pane may drop this document on the way, so it is asked once the current event is over
    // and nothing of the document is used afterwards.
    QTimer::singleShot(0, this, [this, url, marco] {
        // The nearest enclosing BrowserPane navigates; with none, nothing happens.
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            if (auto *pane = qobject_cast<web::BrowserPane *>(w)) {
                // Hosted in place of the whole pane there is no frame to aim at: the page
                // takes the pane.
                pane->navigate(url, pane->hasFrames() ? marco : QString());
                return;
            }
        }
    });
}

bool vymIngAsiento::TieneDerecho(const QString &letra)
{
    // A case-insensitive substring test: with rights "ABT", "a" gives true.
    return m_permisos.contains(letra, Qt::CaseInsensitive);
}

void vymIngAsiento::MostrarVistaEdicion()
{
    m_vistas->setVista(kVistaEnEdicion);
    mostrarCaptionVista();
}

int32_t vymIngAsiento::GrabarAsientoActual(bool cierra)
{
    const int32_t id = m_grabacion->GrabarAsientoActual(cierra);
    // The grid is repainted to show the saved state.
    m_grid->viewport()->update();
    return id;
}

bool vymIngAsiento::GrabarCabezalActual()
{
    return m_grabacion->GrabarCabezalActual();
}

void vymIngAsiento::UnificarTasasAsiento()
{
    try {
        journaldoc::UnificarTasasAsiento(*m_modelo, m_monedas, m_cfg.monedaContable);
    } catch (const vb::Error &e) {
        common::MostrarError(ServicioDialogos(), Texto(925), e, QString(), Texto(0));
    }
}

bool vymIngAsiento::AgendarAsiento(bool agendar)
{
    return m_frecuentes->CrearMovimientoFrecuente(agendar);
}

bool vymIngAsiento::AgendarYEliminarAsiento(int32_t id)
{
    return m_frecuentes->AgendarYEliminarAsiento(id);
}

void vymIngAsiento::RecargarAsiento(int32_t id, int fila)
{
    m_vistas->CargarAsientoPorID(id, fila);
}

void vymIngAsiento::CargarComboLibros(ComboCabezal &libros)
{
    // The list is refilled each call. The save step gets its own copy for turning a book code into
    // a name, and an unknown code gives an empty name.
    libros.items.clear();
    CargarLibros(host(), true, [&libros](const QString &nombre, int32_t codigo) {
        libros.items.emplace_back(nombre, codigo);
    });
    if (m_grabacion)
        m_grabacion->nombreLibro = [items = libros.items](int16_t libro) {
            for (const auto &[nombre, codigo] : items)
                if (codigo == libro)
                    return nombre;
            return QString();
        };
}

QString vymIngAsiento::UsuariosAutorizan()
{
    // Only active users holding the authorising letter on the journal may authorise.
    return clsSeguridad().UsuariosConPermiso(*m_conexion, QString(), kObjetoPermisos, m_cfg.empresa,
                                             QStringLiteral("T"));
}

bool vymIngAsiento::AsientoVerificado(int32_t id)
{
    // A verified entry carries 1 or 2; whatever cannot be read leaves the authoriser open.
    try {
        const vb::Variant clave[] = {vb::Variant(id)};
        auto rs = m_conexion->openResultset(
            QStringLiteral("Select AsiVerificado from cceAsientos Where AsiID = ?"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, clave);
        if (rs->eof() || rs->value(0).isNull())
            return false;
        const int32_t verificado = vb::CLng(rs->value(0));
        return verificado == 1 || verificado == 2;
    } catch (const vb::Error &) {
        return false;
    }
}

void vymIngAsiento::Enfocar(FocoEdicion foco)
{
    // A refresh first places the panel, so the box to focus is where it should be.
    refrescar();
    if (foco == FocoEdicion::Grilla) {
        m_grid->setFocus();
    } else if (foco == FocoEdicion::Linea) {
        m_lineaVista->Mostrar();
        // With no box remembered, the line editor's box 1 takes the focus.
        m_lineaVista->SetFocusCtrl(m_linea->CajaEnfocada() > 0 ? m_linea->CajaEnfocada() : 1,
                                   m_linea->CaracterRecibido());
    } else {
        m_cabezalVista->Enfocar(foco);
    }
}

// Registers the document under "vymIngAsiento" with a factory that builds it from its address.
ACC_REGISTER_DOCUMENT(ingresoAsiento, "vymIngAsiento",
                      [](const QString &direccion) { return new vymIngAsiento(direccion); });

} // namespace journaldoc
