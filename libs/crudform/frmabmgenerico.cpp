/*
 * Implements the modal list window: a grid of a view's rows, placed below up to six fixed fields.
 * The definition and the record logic in m_registro drive it, and a command bar offers new,
 * modify, delete, save, cancel, filter, help, export and print. The constructor builds the
 * widgets, reads the definition, shows and places the used fields and loads the grid. For a given
 * record it then enters modify or new mode. m_registro's state is "0" while browsing, "1" for a
 * new record and "2" for one being modified, and SetButtonState moves control between the grid and
 * the fields to match. Keys reach the fields through the event filter. Closing saves column widths
 * that changed, and for view 10 the grid's codes as well.
 */
#include "frmabmgenerico.h"

#include "clsambgenerico.h"
#include "listasusuario.h"
#include "recursos.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "grid/flexgrid.h"
#include "grid/gridfile.h"
#include "grid/gridtypes.h"
#include "suite/clsentorno.h"
#include "ui/commandbar.h"
#include "ui/commandbarcontrol.h"
#include "ui/commandbars.h"
#include "ui/goldselection.h"
#include "ui/gridprintblock.h"
#include "ui/hourglass.h"
#include "ui/imageset.h"
#include "ui/keycodes.h"
#include "ui/printdocument.h"
#include "ui/twips.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/like.h"
#include "vb/regional.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTimer>

namespace crudform {

namespace {

using ui::twipsToPixels;

// Command ids for the filter button, the filter text box and the context menu. The other commands
// use the bare numbers of the table in crearBarras and the switch in ejecutarComando.
constexpr int kFiltro = 10;
constexpr int kCajaFiltro = 11;
constexpr int kMenuContextual = 12;
// Colours for the panel, for whatever is disabled in the current mode (kGris), and for whatever is
// enabled (kBlanco).
const ui::VbColor kFondoPanel = ui::rgb(206, 207, 222);
const ui::VbColor kGris = ui::VbColor(0xE0E0E0);
const ui::VbColor kBlanco = ui::VbColor(0x80000005);

// The file chooser lives in a function-local static, so setElegirArchivo replaces it for the whole
// process. The default shows a save dialog offering xlsx and csv, and sets filtro to 2 when the
// csv filter was picked and to 1 otherwise.
frmABMGenerico::ElegirArchivo &elegirArchivo()
{
    static frmABMGenerico::ElegirArchivo elegir
        = [](const QString &carpeta, const QString &nombre, int &filtro) {
              // The texts name the old spreadsheet format; the export writes the current one.
              const QStringList partes = TextoRecurso(110).split(u'|');
              // Resource 110 is split on '|', and parts 0 and 2 name the two filters. A missing
              // part gives an empty name rather than an error.
              const QString hoja = partes.value(0) + QStringLiteral(" (*.xlsx)");
              const QString csv = partes.value(2) + QStringLiteral(" (*.csv)");
              QString elegido;
              const QString archivo = QFileDialog::getSaveFileName(
                  QApplication::activeWindow(), TextoRecurso(112), QDir(carpeta).filePath(nombre),
                  hoja + QStringLiteral(";;") + csv, &elegido);
              // A cancelled dialog still sets filtro but returns an empty path, which
              // AccionExportarDatosGrilla treats as nothing to do.
              filtro = elegido == csv ? 2 : 1;
              return archivo;
          };
    return elegir;
}

QString colorCss(ui::VbColor color)
{
    const QColor c = vbcolor::toQColor(color);
    return c.name();
}

// Sets one cell property through setCell, with the end row and end column passed as missing.
void ponerCelda(grid::FlexGrid &grilla, int setting, int fila, int col, const vb::Variant &valor)
{
    grilla.setCell(setting, vb::Variant(int32_t(fila)), vb::Variant(int32_t(col)),
                   vb::Variant::missing(), vb::Variant::missing(), valor);
}

// Colours through a style sheet, which replaces any style sheet the widget had before.
void pintar(QWidget *w, ui::VbColor fondo)
{
    w->setStyleSheet(QStringLiteral("background-color: %1;").arg(colorCss(fondo)));
}

} // namespace

// Because the chooser is shared, the replacement applies to every window of the process, both open
// and later ones.
void frmABMGenerico::setElegirArchivo(ElegirArchivo elegir)
{
    elegirArchivo() = std::move(elegir);
}

// Without a parent, the active window becomes the parent. m_registro is built from
// *entrada.conexion, so the entry's connection must not be null.
frmABMGenerico::frmABMGenerico(const Entrada &entrada, QWidget *parent)
    : QDialog(parent ? parent : QApplication::activeWindow()), m_entrada(entrada),
      m_registro(*entrada.conexion, entrada.vista, entrada.empresa, entrada.appKey, entrada.usuario)
{
    setWindowTitle(QStringLiteral("Mantenimiento Genérico"));
    setModal(true);
    // The decimal separator comes from the regional settings. m_sepOtro is the other of '.' and
    // ',', and teclaEnCampo replaces it in the third value box.
    m_sepDecimal = QString(vb::regional().decimalSeparator);
    m_sepOtro = m_sepDecimal == QLatin1String(".") ? QStringLiteral(",") : QStringLiteral(".");
    // Widgets must exist before the bars, and both must exist before InicializarForm, whose steps
    // configure and fill them.
    crearControles();
    crearBarras();
    // The record to open becomes the grid's current row as the first load ends.
    if (entrada.idValor >= 1)
        m_registro.setIdValor(entrada.idValor);
    // The definition is read first. MostrarControles then fills the fields and loads the grid, and
    // UbicoControles stacks the used fields and puts the grid beneath them.
    InicializarForm();
    MostrarControles();
    UbicoControles();
    // From here on a failing step leaves the window as it is and the load goes on.
    AjustarAnchoFormulario();
    // Browsing mode. It also disables modify and delete when the first load left no visible row.
    SetButtonState(true);
    // Centres the window on its screen's available area, after the width has been set from the
    // columns.
    if (const QScreen *pantalla = screen())
        move(pantalla->availableGeometry().center() - rect().center());
    LimpiarControles();
    // IDValor 1 or more opens the grid's current row for modifying; PosicionarseGrilla moved that
    // row to the record during the first load. -1 starts a new record, and 0 just browses.
    if (entrada.idValor >= 1) {
        AccionModificar();
    } else if (entrada.idValor == -1) {
        // Set before AccionNuevo because LimpiarControles has already emptied the fields, and
        // AccionNuevo does not clear them again.
        m_txtTexto[0]->setText(entrada.valor);
        AccionNuevo();
    }
}

frmABMGenerico::~frmABMGenerico() = default;

void frmABMGenerico::crearControles()
{
    // Every field widget is a child of this panel, which colocarPanel fits to the bars' client
    // area.
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("picBackColor"));
    m_panel->setAutoFillBackground(true);
    QPalette paleta = m_panel->palette();
    paleta.setColor(QPalette::Window, vbcolor::toQColor(kFondoPanel));
    m_panel->setPalette(paleta);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    m_panel->setFont(tahoma);

    // Positions are in twips, converted to pixels. Each label sits 60 twips lower than its box.
    const int topLabel[] = {180, 540};
    const int topTexto[] = {120, 480};
    for (int i = 0; i < 2; ++i) {
        m_lblTexto[i] = new QLabel(m_panel);
        m_lblTexto[i]->move(twipsToPixels(60), twipsToPixels(topLabel[i]));
        m_txtTexto[i] = new QLineEdit(m_panel);
        m_txtTexto[i]->setObjectName(QStringLiteral("txtTexto%1").arg(i + 1));
        m_txtTexto[i]->setGeometry(twipsToPixels(1200, topTexto[i], 3495, 315));
        // Starting limits of 60 and 100. MostrarControles replaces them from the definition for
        // fields in use.
        m_txtTexto[i]->setMaxLength(i == 0 ? 60 : 100);
        // Each field widget is watched by this window's eventFilter, which handles F2, Enter and
        // selection on focus for it.
        m_txtTexto[i]->installEventFilter(this);
    }
    const int topLblValor[] = {915, 1275, 1620};
    const int topTxtValor[] = {840, 1200, 1500};
    const int topCmbValor[] = {840, 1200, 1560};
    const int topChkValor[] = {960, 1320, 1680};
    for (int i = 0; i < 3; ++i) {
        m_lblValor[i] = new QLabel(m_panel);
        m_lblValor[i]->move(twipsToPixels(60), twipsToPixels(topLblValor[i]));
        m_txtValor[i] = new QLineEdit(m_panel);
        m_txtValor[i]->setObjectName(QStringLiteral("txtValor%1").arg(i + 1));
        m_txtValor[i]->setGeometry(twipsToPixels(1200, topTxtValor[i], 1095, 315));
        m_txtValor[i]->setMaxLength(60);
        m_txtValor[i]->installEventFilter(this);
        m_cmbValor[i] = new ui::vymComboFlat(m_panel);
        m_cmbValor[i]->setObjectName(QStringLiteral("cmbValor%1").arg(i + 1));
        m_cmbValor[i]->setGeometry(twipsToPixels(2340, topCmbValor[i], 2895, 315));
        m_cmbValor[i]->installEventFilter(this);
        m_chkValor[i] = new QCheckBox(m_panel);
        m_chkValor[i]->setObjectName(QStringLiteral("chkValor%1").arg(i + 1));
        m_chkValor[i]->setGeometry(twipsToPixels(6240, topChkValor[i], 195, 195));
        m_chkValor[i]->installEventFilter(this);
    }
    m_chkSiNo = new QCheckBox(m_panel);
    m_chkSiNo->setObjectName(QStringLiteral("chkValorSiNo"));
    m_chkSiNo->setGeometry(twipsToPixels(60, 2040, 795, 195));
    m_chkSiNo->installEventFilter(this);
    // Every widget made so far starts hidden, and MostrarControles shows only the used ones. The
    // grid is created after this loop, so it stays visible.
    for (QWidget *w : m_panel->findChildren<QWidget *>())
        w->hide();

    m_grilla = new grid::FlexGrid(m_panel);
    m_grilla->setObjectName(QStringLiteral("grdGrilla"));
    connect(m_grilla, &grid::FlexGrid::DblClick, this, [this] {
        // A double-click on the header row opens nothing.
        if (m_grilla->MouseRow() >= m_grilla->FixedRows())
            AccionModificar();
    });
    // Key 46 deletes the selected row, 32 opens the current row for modifying only while no filter
    // is applied, and 93 opens the context menu.
    connect(m_grilla, &grid::FlexGrid::KeyDown, this, [this](int &tecla, int) {
        if (tecla == 46)
            AccionEliminar();
        else if (tecla == 32 && m_sinFiltro)
            AccionModificar();
        else if (tecla == 93)
            m_barras->ShowContextMenu(kMenuContextual);
    });
    connect(m_grilla, &grid::FlexGrid::KeyPress, this, [this](int &tecla) {
        if (tecla == 13)
            AccionModificar();
    });
    // A press on a fixed row sorts by that column, whatever the button. A press of button 2 on a
    // data row selects it and opens the context menu.
    connect(m_grilla, &grid::FlexGrid::MouseDown, this, [this](int boton, int, double, double) {
        const int fila = m_grilla->MouseRow();
        if (fila >= 0 && fila < m_grilla->FixedRows()) {
            ordenarPorEncabezado(m_grilla->MouseCol());
        } else if (boton == 2 && fila >= m_grilla->FixedRows()) {
            m_grilla->Select(fila, 0);
            m_barras->ShowContextMenu(kMenuContextual);
        }
    });
    // On entering the grid, a current row at or above the first visible row moves to that row, so
    // a header row or a hidden row is not left current.
    connect(m_grilla, &grid::FlexGrid::GotFocus, this, [this] {
        const int primera = primeraFilaVisible();
        if (primera >= 0 && m_grilla->Row() <= primera)
            m_grilla->Select(primera, 0);
    });
    // After the user resizes a column, every width except the filler column's is recorded as
    // "w|w|..." and flagged to be saved when the window closes.
    connect(m_grilla, &grid::FlexGrid::AfterUserResize, this, [this](int, int) {
        QStringList anchos;
        for (int c = 0; c < m_grilla->Cols() - 1; ++c)
            anchos << QString::number(m_grilla->ColWidth(c));
        m_anchoColumnas = anchos.join(u'|');
        m_anchoModificado = true;
    });
}

void frmABMGenerico::crearBarras()
{
    // A vb::Error raised here is shown under the name CrearRibbon, and the window goes on being
    // built.
    try {
        m_barras = new ui::CommandBars(this);
        m_barras->EnableActions();
        struct Comando {
            int id, caption, tip, descripcion, categoria;
        };
        // Each entry gives a command id and the resource numbers of its caption, tooltip,
        // description and category. -1 means no text, which the texto lambda turns into an empty
        // string.
        const Comando comandos[]
            = {{1, 200, -1, -1, -1},    {2, 204, -1, -1, -1},     {3, 208, 209, 210, 211},
               {4, 212, 213, 214, 211}, {5, 215, 216, 217, 211},  {6, 218, 219, 220, 211},
               {7, 221, 222, 223, 211}, {8, 224, 225, 226, 227},  {10, 232, 233, 234, 235},
               {11, -1, -1, 234, 235},  {18, 228, 229, 230, 231}, {14, 237, 238, 239, 240},
               {15, 241, 242, 243, 244}};
        const auto texto = [](int id) { return id < 0 ? QString() : TextoRecurso(id); };
        for (const Comando &c : comandos)
            m_barras->AddAction(c.id, texto(c.caption), texto(c.tip), texto(c.descripcion),
                                texto(c.categoria));

        using ui::ControlType;
        ui::RibbonBar *ribbon = m_barras->AddRibbonBar(QStringLiteral("The Ribbon"));
        ribbon->AddSystemButton()->setIconId(18);
        // The quick-access buttons run commands 14 and 15, which ejecutarComando maps to export
        // and print.
        ribbon->QuickAccessControls().Add(ControlType::Button, 14, QString());
        ribbon->QuickAccessControls().Add(ControlType::Button, 15, QString());
        // The first popup holds commands 3 to 7, with a group break before 6, so save and cancel
        // sit apart from new, modify and delete.
        ui::CommandBarControl *opciones = ribbon->Controls().Add(ControlType::Popup, 1, texto(200));
        for (int id : {3, 4, 5, 6, 7})
            opciones->PopupBar()
                ->Controls()
                .Add(ControlType::Button, id, QString())
                ->setBeginGroup(id == 6);
        ui::CommandBarControl *ayuda = ribbon->Controls().Add(ControlType::Popup, 2, texto(204));
        ayuda->setIconId(8);
        ayuda->setStyle(ui::ButtonStyle::Icon);
        ayuda->PopupBar()->Controls().Add(ControlType::Button, 8, QString());

        // The toolbar repeats commands 3 to 7 and adds the filter button, with group breaks before
        // 6 and before the filter. Commands 3 and 4 also show their captions.
        ui::CommandBar *estandar = m_barras->AddToolBar(QStringLiteral("Standar"));
        estandar->setIconSize(16);
        for (int id : {3, 4, 5, 6, 7, kFiltro}) {
            ui::CommandBarControl *c = estandar->Controls().Add(ControlType::Button, id, QString());
            c->setBeginGroup(id == 6 || id == kFiltro);
            if (id == 3 || id == 4)
                c->setStyle(ui::ButtonStyle::IconAndCaption);
        }
        // The filter text box. Its id 11 reaches AccionFiltrar in ejecutarComando, just as the
        // button's id 10 does.
        ui::CommandBarControl *caja
            = estandar->Controls().Add(ControlType::Edit, kCajaFiltro, QString());
        caja->setWidth(92);

        ui::CommandBar *contextual
            = m_barras->AddContextMenu(kMenuContextual, QStringLiteral("Context Menu"));
        for (int id : {3, 4, 5, 6, 7})
            contextual->Controls().Add(ControlType::Button, id, QString())->setBeginGroup(id == 6);

        // Ctrl+C stays the copy of a text field: a text box claims its standard keys before
        // the window's bindings, so the cancel command takes it only where no text is edited
        // (a list, a check, the grid). Cancelling there would throw away the typed record.
        const int letras[] = {246, 247, 248, 249, 250};
        // Ctrl with the upper-cased first letter of resources 246 to 250 runs commands 3 to 7 in
        // order. An empty resource adds no binding for its command.
        for (int i = 0; i < 5; ++i) {
            const QString letra = TextoRecurso(letras[i]).left(1).toUpper();
            if (!letra.isEmpty())
                m_barras->AddKeyBinding(ui::ControlKey, letra.at(0).unicode(), 3 + i);
        }
        // Key 112 with no modifier runs help, command 8.
        m_barras->AddKeyBinding(ui::NoModifier, 112, 8);
        // AdjuntarIconos: the pictures of the window's image list.
        m_barras->setIcons(&ui::ImageSet::recordCommands());
        m_barras->statusBar().AddPane(0);
        m_barras->statusBar().setIdleText(TextoRecurso(236));
        m_barras->statusBar().setVisible(true);

        // Commands reach ejecutarComando by their id. A resize of the bars re-fits the panel, and
        // the toolbar's own context menu is emptied.
        connect(m_barras, &ui::CommandBars::Execute, this,
                [this](ui::CommandBarControl *c) { ejecutarComando(c->Id()); });
        connect(m_barras, &ui::CommandBars::Resize, this, &frmABMGenerico::colocarPanel);
        connect(m_barras, &ui::CommandBars::ToolBarContextMenu, this,
                [](ui::CommandBar *, ui::CommandBar *menu) { menu->Controls().DeleteAll(); });
    } catch (const vb::Error &e) {
        MostrarErrorFuncion(QStringLiteral("CrearRibbon"), m_registro.definicion().titulo,
                            common::TextoError(e));
    }
}

void frmABMGenerico::InicializarForm()
{
    // Reset before the try, so a failure below still leaves the filter off and no widths waiting
    // to be saved.
    m_sinFiltro = true;
    m_anchoModificado = false;
    try {
        ui::HourglassCursor hourglass;
        m_registro.leerDefinicion();
        const DefinicionLista &d = m_registro.definicion();
        // An unknown view keeps the default title, no set size and an unconfigured grid, yet the
        // window goes on loading.
        if (!d.encontrada)
            return;
        setWindowTitle(d.titulo);
        // The width comes from the definition and the height is fixed at 6000 twips.
        // AjustarAnchoFormulario later sets the width again from the columns.
        resize(twipsToPixels(d.anchoForm), twipsToPixels(6000));
        InicializarGrilla();
    } catch (const vb::Error &e) {
        MostrarErrorFuncion(QStringLiteral("InicializarForm"), m_registro.definicion().titulo,
                            common::TextoError(e));
    }
}

void frmABMGenerico::InicializarGrilla()
{
    const DefinicionLista &d = m_registro.definicion();
    // Columns are reset to 0 before the format string, so Cols() read just afterwards counts only
    // what the format string created.
    m_grilla->setFixedRows(1);
    m_grilla->setFixedCols(0);
    m_grilla->setCols(0);
    m_grilla->setFormatString(d.columnasNombre);
    const int columnas = m_grilla->Cols();
    // Hidden column numbers beyond the grid's columns are ignored.
    for (int c : d.columnasOcultas)
        if (c < columnas)
            m_grilla->setColHidden(c, true);
    m_anchoColumnas = d.columnasAncho;
    const QStringList anchos = d.columnasAncho.split(u'|');
    // A width of 0, or text that is not a number, uses 15 per caption character: a caption of 6
    // letters gives 90.
    for (int i = 0; i < anchos.size() && i < columnas; ++i) {
        const int ancho = anchos[i].toInt();
        m_grilla->setColWidth(i, ancho > 0 ? ancho : 15 * int(m_grilla->TextMatrix(0, i).size()));
    }
    const QStringList alineaciones = d.columnasAlineacion.split(u'|');
    m_alineaciones.assign(columnas, 0);
    // One sort direction for each column plus the filler, all starting at 0, which means the next
    // click sorts ascending.
    m_ordenEncabezado.assign(columnas + 1, 0);
    for (int i = 0; i < columnas && i < alineaciones.size(); ++i)
        m_alineaciones[i] = alineaciones[i].toInt();
    // A filler column of width 90 is added last and stretched by ExtendLastCol. Width saving and
    // export both leave it out.
    m_grilla->setCols(columnas + 1);
    m_grilla->setColWidth(columnas, 90);
    // Only the header row remains; CargarGrilla adds the data rows.
    m_grilla->setRows(m_grilla->FixedRows());
    m_grilla->setExtendLastCol(true);
    ui::setGoldSelection(*m_grilla);
    m_grilla->setBorderStyle(0);
    m_grilla->setSelectionMode(1);
}

void frmABMGenerico::MostrarControles()
{
    try {
        const DefinicionLista &d = m_registro.definicion();
        const auto &campos = d.campos;
        int anchoCaption = 0;
        const QFontMetrics medida(m_panel->font());
        // anchoCaption grows to the widest visible label, so every field box starts in the same
        // column.
        const auto crecer
            = [&](QLabel *l) { anchoCaption = std::max(anchoCaption, l->sizeHint().width()); };
        for (int i = 0; i < 2; ++i) {
            const DefinicionCampo &c = campos[i];
            if (!c.enUso())
                continue;
            m_lblTexto[i]->setText(c.caption);
            m_lblTexto[i]->adjustSize();
            crecer(m_lblTexto[i]);
            m_txtTexto[i]->setMaxLength(c.longitud > 0 ? c.longitud : 32767);
            // Short fields shrink to that many widths of 'Q' plus 100 twips, so a limit of 10
            // gives ten 'Q' widths plus the padding.
            if (c.longitud < 25)
                m_txtTexto[i]->resize(medida.horizontalAdvance(u'Q') * c.longitud
                                          + twipsToPixels(100),
                                      m_txtTexto[i]->height());
        }
        for (int n = 0; n < 3; ++n) {
            const DefinicionCampo &c = campos[Valor1 + n];
            m_lblValor[n]->setText(c.caption);
            m_lblValor[n]->adjustSize();
            // Labels get their captions even for unused Valor fields, but those labels stay hidden
            // below.
            if (c.tipo() == 1)
                m_txtValor[n]->setMaxLength(c.longitud > 0 ? c.longitud : 32767);
            if (c.tipo() == 2)
                llenarCombo(n);
            // Kind 3 checks do not widen the caption column.
            if (c.tipo() != 3 && c.enUso())
                crecer(m_lblValor[n]);
        }
        // The field column starts 280 twips to the right of the widest label.
        const int columnaCampos = anchoCaption + twipsToPixels(280);
        for (int i = 0; i < 2; ++i) {
            const bool usado = campos[i].enUso();
            m_lblTexto[i]->setVisible(usado);
            m_txtTexto[i]->setVisible(usado);
            m_txtTexto[i]->move(columnaCampos, m_txtTexto[i]->y());
        }
        const int izquierda = m_lblTexto[0]->x();
        // Checks span the panel width, less a margin on each side equal to the labels' left
        // offset.
        const int anchoCheck = m_panel->width() - 2 * izquierda;
        for (int n = 0; n < 3; ++n) {
            const int m = campos[Valor1 + n].tipo();
            m_lblValor[n]->setVisible(m == 1 || m == 2);
            m_txtValor[n]->setVisible(m == 1);
            m_txtValor[n]->move(columnaCampos, m_txtValor[n]->y());
            m_cmbValor[n]->setVisible(m == 2);
            m_cmbValor[n]->move(columnaCampos, m_cmbValor[n]->y());
            m_chkValor[n]->setVisible(m > 2);
            if (m > 2) {
                m_chkValor[n]->setText(campos[Valor1 + n].caption);
                // Kind 3 places the box to the right of its text by reversing the layout
                // direction, while kind 4 keeps it on the left.
                m_chkValor[n]->setLayoutDirection(m == 3 ? Qt::RightToLeft : Qt::LeftToRight);
                m_chkValor[n]->setGeometry(izquierda, m_chkValor[n]->y(), anchoCheck,
                                           m_chkValor[n]->height());
            }
        }
        const bool siNo = campos[ValorSiNo].enUso();
        m_chkSiNo->setVisible(siNo);
        if (siNo) {
            m_chkSiNo->setText(campos[ValorSiNo].caption);
            m_chkSiNo->setGeometry(izquierda, m_chkSiNo->y(), anchoCheck, m_chkSiNo->height());
        }
        // The browsing state is set before the first grid load, so CargarGrilla drops existing
        // rows and the buttons follow browsing.
        m_registro.setEstado(QStringLiteral("0"));
        CargarGrilla();
    } catch (const vb::Error &e) {
        MostrarErrorFuncion(QStringLiteral("MostrarControles"), m_registro.definicion().titulo,
                            common::TextoError(e));
    }
}

void frmABMGenerico::llenarCombo(int n)
{
    // If loading fails, the error is shown, and then whatever entries m_registro holds for field n
    // are added anyway. The list ends with no selection.
    ui::vymComboFlat &combo = *m_cmbValor[n];
    combo.Clear();
    try {
        m_registro.cargarLista(n);
    } catch (const vb::Error &e) {
        MostrarErrorFuncion(QStringLiteral("CargoComboXSQL"), m_registro.definicion().titulo,
                            common::TextoError(e));
    }
    for (const auto &[codigo, texto] : m_registro.entradas(n))
        combo.AddItemData(texto, codigo);
    combo.setListIndex(-1);
}

void frmABMGenerico::UbicoControles()
{
    const auto &campos = m_registro.definicion().campos;
    // y tracks the bottom of the last placed field. It starts below the short text when that field
    // is used.
    int y = m_txtTexto[0]->y() + (campos[TextoCorto].enUso() ? m_txtTexto[0]->height() : 0);
    // Each label goes 100 twips, and each box 75 twips, below the previous bottom.
    const int a = twipsToPixels(100);
    const int b = twipsToPixels(75);
    if (campos[TextoLargo].enUso()) {
        m_lblTexto[1]->move(m_lblTexto[1]->x(), y + a);
        m_txtTexto[1]->move(m_txtTexto[1]->x(), y + b);
        y = m_txtTexto[1]->y() + m_txtTexto[1]->height();
    }
    for (int n = 0; n < 3; ++n) {
        const int m = campos[Valor1 + n].tipo();
        if (m <= 0)
            continue;
        m_lblValor[n]->move(m_lblValor[n]->x(), y + a);
        if (m == 1) {
            m_txtValor[n]->move(m_txtValor[n]->x(), y + b);
            y = m_txtValor[n]->y() + m_txtValor[n]->height();
        } else if (m == 2) {
            m_cmbValor[n]->move(m_txtValor[n]->x(), y + b);
            y = m_cmbValor[n]->y() + m_cmbValor[n]->height();
        } else {
            // Check fields advance by a fixed 315 twips instead of their own height.
            m_chkValor[n]->move(m_chkValor[n]->x(), y + a);
            y = m_chkValor[n]->y() + twipsToPixels(315);
        }
    }
    if (campos[ValorSiNo].marca == QLatin1String("1")) {
        m_chkSiNo->move(m_chkSiNo->x(), y + a);
        y = m_chkSiNo->y() + m_chkSiNo->height();
    }
    // The grid starts 60 twips below the last placed field.
    m_grilla->move(twipsToPixels(60), y + twipsToPixels(60));
    colocarPanel();
}

void frmABMGenerico::colocarPanel()
{
    // Resizes can arrive before crearBarras has created the bars; with no bars there is no client
    // area to fit.
    if (!m_barras)
        return;
    const QRect libre = m_barras->ClientRect();
    m_panel->setGeometry(libre);
    const int izquierda = m_grilla->x();
    // The grid fills the panel, keeping on the right and at the bottom the same margin it has on
    // the left. Negative sizes clamp to 0.
    m_grilla->resize(std::max(0, libre.width() - 2 * izquierda),
                     std::max(0, libre.height() - m_grilla->y() - izquierda));
    // The yes/no check tracks the panel width too, with equal side margins.
    if (m_chkSiNo)
        m_chkSiNo->resize(std::max(0, libre.width() - 2 * m_chkSiNo->x()), m_chkSiNo->height());
}

void frmABMGenerico::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // No minimum is enforced while the window is minimised.
    if (isMinimized())
        return;
    // A minimum of 5000 by 4000 twips is enforced by resizing back after any smaller resize.
    const QSize minimo(twipsToPixels(5000), twipsToPixels(4000));
    if (width() < minimo.width() || height() < minimo.height())
        resize(std::max(width(), minimo.width()), std::max(height(), minimo.height()));
    colocarPanel();
}

void frmABMGenerico::AjustarAnchoFormulario()
{
    int suma = 0;
    for (int c = 0; c < m_grilla->Cols(); ++c)
        if (!m_grilla->ColHidden(c))
            suma += m_grilla->ColWidth(c);
    // The width is the sum of visible column widths plus 500, and never less than 5700, all in
    // twips. Columns of 2000 and 3000 give 5500, so the window gets 5700.
    resize(twipsToPixels(std::max(suma + 500, 5700)), height());
}

void frmABMGenerico::SetButtonState(bool navegando)
{
    // A filter that shows no row leaves nothing to modify or delete, as an empty list does.
    const bool hayFilas = primeraFilaVisible() >= 0;
    // An action the bars do not hold is skipped.
    const auto habilitar = [this](int id, bool on) {
        if (ui::CommandBarAction *a = m_barras->FindAction(id))
            a->setEnabled(on);
    };
    // Filtering and New are on only while browsing. Modify and Delete also need a visible row.
    // Save and Cancel are on only while editing.
    for (int id : {kFiltro, kCajaFiltro, 3})
        habilitar(id, navegando);
    habilitar(4, navegando && hayFilas);
    habilitar(5, navegando && hayFilas);
    habilitar(6, !navegando);
    habilitar(7, !navegando);
    // The grid and the fields swap state and colour. While browsing, the grid is enabled with
    // kBlanco and the fields disabled with kGris; while editing it is the other way round.
    m_grilla->setEnabled(navegando);
    m_grilla->setBackColor(navegando ? kBlanco : kGris);
    const ui::VbColor fondoCampo = navegando ? kGris : kBlanco;
    const auto &campos = m_registro.definicion().campos;
    for (int i = 0; i < 2; ++i) {
        if (!campos[i].enUso())
            continue;
        m_lblTexto[i]->setEnabled(!navegando);
        m_txtTexto[i]->setEnabled(!navegando);
        pintar(m_txtTexto[i], fondoCampo);
    }
    for (int n = 0; n < 3; ++n) {
        const int m = campos[Valor1 + n].tipo();
        if (m <= 0)
            continue;
        m_lblValor[n]->setEnabled(!navegando);
        if (m == 1) {
            m_txtValor[n]->setEnabled(!navegando);
            pintar(m_txtValor[n], fondoCampo);
        } else if (m == 2) {
            m_cmbValor[n]->setEnabled(!navegando);
            m_cmbValor[n]->setBackColor(fondoCampo);
        } else {
            m_chkValor[n]->setEnabled(!navegando);
        }
    }
    if (campos[ValorSiNo].enUso())
        m_chkSiNo->setEnabled(!navegando);
}

// Clears the fields by showing the empty values that m_registro supplies, not by clearing each
// widget.
void frmABMGenerico::LimpiarControles()
{
    mostrarValores(m_registro.camposVacios());
}

void frmABMGenerico::mostrarValores(const ValoresCampos &v)
{
    m_txtTexto[0]->setText(v.texto1);
    m_txtTexto[1]->setText(v.texto2);
    for (int n = 0; n < 3; ++n) {
        m_txtValor[n]->setText(v.textoValor[n]);
        m_cmbValor[n]->setListIndex(v.listIndex[n]);
        // Check values: 1 is checked, 2 partly checked and anything else unchecked. valoresCampos
        // reads them back with the same mapping.
        m_chkValor[n]->setCheckState(v.check[n] == 1   ? Qt::Checked
                                     : v.check[n] == 2 ? Qt::PartiallyChecked
                                                       : Qt::Unchecked);
    }
    m_chkSiNo->setChecked(v.siNo != 0);
}

ValoresCampos frmABMGenerico::valoresCampos() const
{
    ValoresCampos v;
    v.texto1 = m_txtTexto[0]->text();
    v.texto2 = m_txtTexto[1]->text();
    for (int n = 0; n < 3; ++n) {
        v.textoValor[n] = m_txtValor[n]->text();
        v.listIndex[n] = m_cmbValor[n]->ListIndex();
        // With no selection, the item data is 0, while textoLista still takes whatever text the
        // list shows.
        v.itemData[n] = v.listIndex[n] >= 0 ? m_cmbValor[n]->ItemData(v.listIndex[n]) : 0;
        v.textoLista[n] = m_cmbValor[n]->Text();
        v.check[n] = m_chkValor[n]->checkState() == Qt::Checked            ? 1
                     : m_chkValor[n]->checkState() == Qt::PartiallyChecked ? 2
                                                                           : 0;
    }
    v.siNo = m_chkSiNo->isChecked() ? 1 : 0;
    return v;
}

// Returns -1 when there are no data rows, or when the filter hides all of them.
int frmABMGenerico::primeraFilaVisible() const
{
    for (int r = m_grilla->FixedRows(); r < m_grilla->Rows(); ++r)
        if (!m_grilla->RowHidden(r))
            return r;
    return -1;
}

void frmABMGenerico::MantenerFilaActualVisible()
{
    // The current row is the one Delete and Enter act on, so it may not stay out of sight.
    if (!m_grilla->RowHidden(m_grilla->Row()))
        return;
    // When every row is hidden, the current row stays where it was.
    if (const int primera = primeraFilaVisible(); primera >= 0) {
        m_grilla->Select(primera, 0);
        m_grilla->ShowCell(primera, 0);
    }
}

bool frmABMGenerico::navegando() const
{
    // A state that parses as 0 counts as browsing, and so does an empty or non-numeric one.
    return m_registro.estado().toInt() == 0;
}

int32_t frmABMGenerico::codigoFila(int fila) const
{
    // The record code is stored in column 0's data, which CargarGrilla fills from the statement's
    // first column.
    return vb::CLng(m_grilla->Cell(grid::cpData, fila, 0));
}

std::vector<FilaGrilla> frmABMGenerico::filasGrilla() const
{
    std::vector<FilaGrilla> filas;
    // The mark comes from column 4's checked state. A grid with fewer than 5 columns reports every
    // row as unmarked.
    const int columnaMarca = 4;
    for (int r = m_grilla->FixedRows(); r < m_grilla->Rows(); ++r) {
        FilaGrilla f{codigoFila(r), false};
        if (columnaMarca < m_grilla->Cols())
            f.marcada
                = vb::CInt(m_grilla->Cell(grid::cpChecked, r, columnaMarca)) == grid::checkChecked;
        filas.push_back(f);
    }
    return filas;
}

void frmABMGenerico::enfocar(int campo)
{
    // The index follows Campo. ValorSiNo, -1 or any other value move no focus.
    if (campo == TextoCorto || campo == TextoLargo) {
        m_txtTexto[campo]->setFocus();
        return;
    }
    if (campo >= Valor1 && campo <= Valor3) {
        const int n = campo - Valor1;
        const int m = m_registro.definicion().campos[campo].tipo();
        // A Valor field's widget depends on its kind: 1 is the text box, 2 the list, and anything
        // else the check.
        QWidget *w = m == 1   ? static_cast<QWidget *>(m_txtValor[n])
                     : m == 2 ? static_cast<QWidget *>(m_cmbValor[n])
                              : static_cast<QWidget *>(m_chkValor[n]);
        w->setFocus();
    }
}

void frmABMGenerico::ejecutarComando(int id)
{
    switch (id) {
    case 3:
        AccionNuevo();
        break;
    case 4:
        AccionModificar();
        break;
    case 5:
        AccionEliminar();
        break;
    case 6:
        AccionGrabar();
        break;
    case 7:
        AccionCancelar();
        break;
    case 8: {
        // Without a topic of the view's own (below 1), help opens with 3 and 0; otherwise it opens
        // with 15 and the topic.
        const int16_t tema = m_registro.definicion().idAyuda;
        if (tema < 1)
            nuevasUtilidades()->MostrarAyuda(m_entrada.appKey, 3, 0);
        else
            nuevasUtilidades()->MostrarAyuda(m_entrada.appKey, 15, tema);
        break;
    }
    case kFiltro:
    case kCajaFiltro:
        AccionFiltrar();
        break;
    case 14:
        AccionExportarDatosGrilla();
        break;
    case 15:
        AccionImprimirDatosGrilla();
        break;
    default:
        break;
    }
}

void frmABMGenerico::AccionNuevo()
{
    // Code 0 means no record, so a later reload leaves PosicionarseGrilla on the first visible
    // row.
    m_registro.setIdValor(0);
    m_registro.setEstado(QStringLiteral("1"));
    // Selecting the header row leaves no data row current while the new record is typed.
    // AccionCancelar moves back off it.
    m_grilla->Select(0, 0);
    SetButtonState(false);
    // The focus goes to the first used field, starting from the short text.
    PasarSiguienteCampo(0);
}

void frmABMGenerico::AccionModificar()
{
    const int fijas = m_grilla->FixedRows();
    // Needs data rows, a selection below the header, and a current row that the filter does not
    // hide.
    if (m_grilla->Rows() <= fijas || m_grilla->RowSel() < fijas
        || m_grilla->RowHidden(m_grilla->Row()))
        return;
    m_registro.setIdValor(codigoFila(m_grilla->Row()));
    ValoresCampos v = m_registro.camposVacios();
    bool encontrado = false;
    try {
        // CargoDatos fills v for the code. A failure shows its error and then cancels back to
        // browsing, and so does a record not found.
        encontrado = m_registro.CargoDatos(m_registro.idValor(), v);
    } catch (const vb::Error &e) {
        MostrarErrorFuncion(QStringLiteral("CargoDatos"), m_registro.definicion().titulo,
                            common::TextoError(e));
    }
    if (!encontrado) {
        AccionCancelar();
        return;
    }
    mostrarValores(v);
    m_registro.setEstado(QStringLiteral("2"));
    SetButtonState(false);
    PasarSiguienteCampo(0);
}

void frmABMGenerico::AccionEliminar()
{
    const int fijas = m_grilla->FixedRows();
    // Delete works on RowSel, while Modify works on Row.
    if (m_grilla->Rows() <= fijas || m_grilla->RowSel() < fijas
        || m_grilla->RowHidden(m_grilla->RowSel()))
        return;
    // The delete goes ahead only when the confirmation returns 6.
    if (dialogo().MsgInfo(TextoRecurso(102), 292, m_registro.definicion().titulo) != 6)
        return;
    const int32_t codigo = codigoFila(m_grilla->RowSel());
    m_registro.setIdValor(codigo);
    // A code of 0 or less is never passed to Eliminar. The grid reloads only after a delete that
    // succeeded.
    if (codigo > 0 && m_registro.Eliminar(codigo)) {
        CargarGrilla();
        m_grilla->Refresh();
    }
}

void frmABMGenerico::AccionGrabar()
{
    int foco = -1;
    bool recargar = false;
    // m_registro checks and stores the fields together with the grid's marks. It sets foco to the
    // field to fix, and recargar when the grid must reload, which is done whether or not the save
    // succeeded.
    const bool grabado = m_registro.AccionGrabar(valoresCampos(), filasGrilla(), foco, recargar);
    if (recargar) {
        CargarGrilla();
        m_grilla->Refresh();
    }
    // When the save is refused, the window stays in edit mode with the focus on the field named by
    // foco.
    if (!grabado) {
        enfocar(foco);
        return;
    }
    CargarGrilla();
    m_grilla->Refresh();
    // After a save, the grid reloads and the window returns to browsing with the fields cleared.
    AccionCancelar();
}

void frmABMGenerico::AccionCancelar()
{
    m_registro.setEstado(QStringLiteral("0"));
    LimpiarControles();
    SetButtonState(true);
    const int primera = primeraFilaVisible();
    // Only a current row on the header, as AccionNuevo leaves it, moves to the first visible row.
    // A row opened for modifying stays current.
    if (primera >= 0 && m_grilla->Row() < m_grilla->FixedRows())
        m_grilla->Select(primera, 0);
    m_grilla->setFocus();
}

void frmABMGenerico::CargarGrilla()
{
    const QString &titulo = m_registro.definicion().titulo;
    // Data columns exclude the filler. The statement's column 0 is the code, and its column i
    // fills grid column i-1.
    const int columnas = m_grilla->Cols() - 1;
    try {
        ui::HourglassCursor hourglass;
        // Existing data rows are dropped whenever m_registro has a state, as it has from
        // MostrarControles onward.
        if (!m_registro.estado().isEmpty())
            m_grilla->setRows(m_grilla->FixedRows());
        const QString sql = m_registro.consultaGrilla();
        // With an empty statement or no columns, the method returns before redraw is turned off,
        // without sorting, filtering or updating the buttons.
        if (sql.trimmed().isEmpty() || columnas < 0)
            return;
        std::unique_ptr<db::Resultset> rs;
        {
            // Only opening the statement runs under the ConfinedStatements guard. Reading the rows
            // happens after the guard ends.
            const db::ConfinedStatements confinada(*m_entrada.conexion);
            rs = m_entrada.conexion->openResultset(sql);
        }
        m_grilla->setRedraw(false);
        // Bit columns become check boxes instead of text.
        std::vector<bool> esBit(rs->columnCount());
        for (int i = 0; i < rs->columnCount(); ++i)
            esBit[i] = rs->column(i).type == db::ColumnType::Bit;
        for (; !rs->eof(); rs->moveNext()) {
            m_grilla->AddItem(QString());
            const int r = m_grilla->Rows() - 1;
            // A Null code counts as 0 for the enLista2 test of view 10.
            const int32_t codigo = rs->value(0).isNull() ? 0 : vb::CLng(rs->value(0));
            for (int i = 0; i < rs->columnCount(); ++i) {
                const vb::Variant &valor = rs->value(i);
                // Null values leave their cell empty.
                if (valor.isNull())
                    continue;
                if (i == 0) {
                    // The first value becomes the data of grid column 0. The second value fills
                    // that same column's text.
                    ponerCelda(*m_grilla, grid::cpData, r, 0,
                               vb::Variant(vb::CStr(valor).trimmed()));
                } else if (i - 1 < columnas && esBit[i]) {
                    // The check data type is set on the column once, at the first data row.
                    if (r == m_grilla->FixedRows())
                        m_grilla->setColDataType(i - 1, 11);
                    // In view 10 the check shows that the code is not in enLista2, ignoring the
                    // bit's own value.
                    const bool marcado = m_registro.vista() == 10 ? !m_registro.enLista2(codigo)
                                                                  : vb::CBool(valor);
                    ponerCelda(
                        *m_grilla, grid::cpChecked, r, i - 1,
                        vb::Variant(int16_t(marcado ? grid::checkChecked : grid::checkUnchecked)));
                } else if (i - 1 < columnas) {
                    m_grilla->setTextMatrix(r, i - 1, vb::CStr(valor).trimmed());
                }
            }
            // Each cell gets its column's alignment, or 1 when the definition gives 0, a negative
            // number or nothing.
            for (int j = 0; j < columnas; ++j) {
                const int alineacion = j < int(m_alineaciones.size()) ? m_alineaciones[j] : 0;
                ponerCelda(*m_grilla, grid::cpAlignment, r, j,
                           vb::Variant(int16_t(alineacion > 0 ? alineacion : 1)));
            }
        }
    } catch (const vb::Error &e) {
        // Redraw comes back before the message. The grid keeps the rows loaded so far, without
        // sorting, filtering or positioning.
        m_grilla->setRedraw(true);
        MostrarErrorFuncion(QStringLiteral("CargarGrilla"), titulo, common::TextoError(e));
        return;
    }
    // With no header order chosen yet, rows sort ascending from column 0.
    if (m_grilla->Rows() > m_grilla->FixedRows()) {
        // The order the user last chose in the header outlives the reload after a save.
        if (m_sentidoOrden == grid::sortNone) {
            m_grilla->Select(m_grilla->FixedRows(), 0);
            m_grilla->setSort(grid::sortGenericAscending);
        } else {
            m_grilla->Select(m_grilla->FixedRows(), m_colOrden);
            m_grilla->setSort(m_sentidoOrden);
        }
    }
    m_grilla->setRedraw(true);
    // An active filter is applied again to the fresh rows before the record is sought.
    // PosicionarseGrilla then unhides the record's row even if the filter hid it.
    SimularFiltrar();
    PosicionarseGrilla();
    // Skipped when the bars do not exist.
    if (m_barras)
        SetButtonState(navegando());
}

void frmABMGenerico::SimularFiltrar()
{
    // Runs only while a filter is on. Resetting the flag makes AccionFiltrar take its applying
    // branch with the box's text, hiding rows of the new load. An empty box leaves the filter off.
    if (m_sinFiltro)
        return;
    m_sinFiltro = true;
    const ui::CommandBarControl *caja = m_barras->FindControl(kCajaFiltro);
    if (caja && !caja->Text().trimmed().isEmpty())
        AccionFiltrar();
}

void frmABMGenerico::PosicionarseGrilla()
{
    // With a code below 1, the first visible row becomes current.
    if (m_registro.idValor() < 1) {
        if (const int primera = primeraFilaVisible(); primera >= 0)
            m_grilla->Select(primera, 0);
        return;
    }
    for (int r = m_grilla->FixedRows(); r < m_grilla->Rows(); ++r) {
        if (codigoFila(r) != m_registro.idValor())
            continue;
        m_grilla->Select(r, 0);
        // The record's row is made visible, overriding the filter, and scrolled into view when it
        // is out of sight.
        m_grilla->setRowHidden(r, false);
        if (!m_grilla->RowIsVisible(r))
            m_grilla->setTopRow(r);
        return;
    }
}

void frmABMGenerico::ordenarPorEncabezado(int col)
{
    // A click outside the columns, or on a grid without data rows, does nothing.
    if (col < 0 || col >= int(m_ordenEncabezado.size())
        || m_grilla->Rows() <= m_grilla->FixedRows())
        return;
    int &sentido = m_ordenEncabezado[col];
    m_grilla->Select(m_grilla->FixedRows(), col);
    // Each column keeps its own direction, which flips on every click on it: ascending first, then
    // descending, then ascending again.
    const int orden = sentido == 0 ? grid::sortGenericAscending : grid::sortGenericDescending;
    m_grilla->setSort(orden);
    // The sort may bring a row the filter hides to where the current row was.
    MantenerFilaActualVisible();
    sentido = 1 - sentido;
    // The filler column has nothing to keep an order by.
    if (col < int(m_ordenEncabezado.size()) - 1) {
        m_colOrden = col;
        m_sentidoOrden = orden;
    }
}

void frmABMGenerico::FiltrarGrilla(QString texto)
{
    // Like with stars on both sides gives a substring test that ignores case: "ab" becomes "*AB*"
    // and matches "xABy" in any column, the filler included. A typed * or ? acts as a wildcard.
    const QString patron = u'*' + texto.toUpper() + u'*';
    try {
        for (int r = m_grilla->FixedRows(); r < m_grilla->Rows(); ++r) {
            bool coincide = false;
            for (int c = 0; c < m_grilla->Cols() && !coincide; ++c)
                coincide = vb::Like(m_grilla->TextMatrix(r, c).toUpper(), patron);
            // A row is hidden when none of its cells match. An empty grid is left unchanged.
            m_grilla->setRowHidden(r, !coincide);
        }
        MantenerFilaActualVisible();
    } catch (const vb::Error &e) {
        MostrarErrorFuncion(QStringLiteral("FiltrarGrilla"), m_registro.definicion().titulo,
                            common::TextoError(e));
    }
}

// Only sets the box's text; no filtering happens until AccionFiltrar runs.
void frmABMGenerico::setTextoFiltro(const QString &texto)
{
    if (ui::CommandBarControl *caja = m_barras->FindControl(kCajaFiltro))
        caja->setText(texto);
}

void frmABMGenerico::AccionFiltrar()
{
    ui::CommandBarControl *caja = m_barras->FindControl(kCajaFiltro);
    ui::CommandBarAction *filtro = m_barras->FindAction(kFiltro);
    if (!caja || !filtro)
        return;
    // A toggle. With no filter on, the box's text applies one; otherwise the press removes it,
    // unhides every row and re-enables the box.
    if (m_sinFiltro) {
        const QString texto = caja->Text().trimmed();
        // An empty box only takes the focus, and nothing is filtered.
        if (texto.isEmpty()) {
            if (QWidget *w = m_barras->widgetFor(caja))
                w->setFocus();
            return;
        }
        filtro->setChecked(true);
        filtro->setIconId(17);
        filtro->setCaption(TextoRecurso(245));
        FiltrarGrilla(texto.toUpper());
        // The box stays disabled while the filter is on, so its text is always the active
        // filter's.
        caja->setEnabled(false);
        m_sinFiltro = false;
    } else {
        filtro->setChecked(false);
        filtro->setIconId(kFiltro);
        filtro->setCaption(TextoRecurso(233));
        for (int r = m_grilla->FixedRows(); r < m_grilla->Rows(); ++r)
            m_grilla->setRowHidden(r, false);
        caja->setEnabled(true);
        if (QWidget *w = m_barras->widgetFor(caja))
            w->setFocus();
        m_sinFiltro = true;
    }
    // Modify and Delete follow the rows the filter left visible.
    SetButtonState(navegando());
}

QString frmABMGenerico::ObtenerDirInicial()
{
    try {
        clsEntorno entorno;
        entorno.Contexto(m_entrada.appKey);
        // The export folder is resource 111 inside the parent of the user's folder, and it is
        // created when missing.
        QDir carpeta(entorno.CarpetaUsuario().trimmed());
        carpeta.cdUp();
        const QString destino = carpeta.filePath(TextoRecurso(111));
        // mkpath also succeeds when the folder already exists. A failure is shown, and the chooser
        // then opens with an empty folder.
        if (!QDir().mkpath(destino))
            throw vb::Error(75, QStringLiteral("No se pudo crear la carpeta %1.").arg(destino),
                            QStringLiteral("crudform"));
        return destino;
    } catch (const vb::Error &e) {
        MostrarErrorFuncion(QStringLiteral("ObtenerDirInicial"), m_registro.definicion().titulo,
                            common::TextoError(e));
        return {};
    }
}

void frmABMGenerico::AccionExportarDatosGrilla()
{
    const QString titulo = m_registro.definicion().titulo;
    int filtro = 1;
    // The suggested file name is resource 109, with [p1] replaced by the window title.
    const QString archivo
        = elegirArchivo()(ObtenerDirInicial(),
                          TextoRecurso(109).replace(QStringLiteral("[p1]"), windowTitle()), filtro);
    if (archivo.isEmpty())
        return;
    // While saving, the selection colour matches the background and the filler column is dropped,
    // so neither reaches the file. Both are restored afterwards, the filler again at width 90.
    const ui::VbColor seleccion = m_grilla->BackColorSel();
    m_grilla->setBackColorSel(m_grilla->BackColor());
    m_grilla->setCols(m_grilla->Cols() - 1);
    bool guardado = false;
    try {
        // A filtro other than 1 or 2 writes nothing and asks nothing.
        if (filtro == 1 || filtro == 2) {
            m_grilla->SaveGrid(archivo, filtro == 1 ? grid::fileExcel : grid::fileCommaText,
                               vb::Variant(int16_t(7)));
            guardado = true;
        }
    } catch (const vb::Error &e) {
        MostrarErrorFuncion(QStringLiteral("AccionExportarDatosGrilla"), titulo,
                            common::TextoError(e));
    }
    m_grilla->setCols(m_grilla->Cols() + 1);
    m_grilla->setColWidth(m_grilla->Cols() - 1, 90);
    m_grilla->setBackColorSel(seleccion);
    // Only a successful save offers to open the file, and only answer 6 opens it, after pending
    // events have been processed.
    if (guardado && dialogo().MsgInfo(TextoRecurso(108), 36, titulo) == 6) {
        QApplication::processEvents();
        nuevasUtilidades()->EjecutarPrograma(archivo, QString(), false);
    }
}

std::unique_ptr<ui::PrintDocument> frmABMGenerico::documentoImpresion()
{
    // The whole document is built first: the title header, then the grid as one block. A footer is
    // added to each page once the page count is known.
    auto documento = std::make_unique<ui::PrintDocument>();
    QFont tahoma(QStringLiteral("Tahoma"));
    QFont encabezado = tahoma;
    encabezado.setPointSize(12);
    documento->setHeader(m_registro.definicion().titulo);
    documento->setHeaderFont(encabezado);
    documento->setFooter(QString());
    documento->setPageNumbers(false);
    documento->begin();
    documento->setFont(tahoma);
    documento->addText(QString());
    // The filler column is printed as it is, without stretching to the page.
    const bool extender = m_grilla->ExtendLastCol();
    m_grilla->setExtendLastCol(false);
    documento->addBlock(std::make_unique<ui::GridPrintBlock>(*m_grilla));
    m_grilla->setExtendLastCol(extender);
    // Pages exist only after end, so the footers are added in a second pass over them.
    documento->end();

    // The footer of every page: the date, the maker and "n de N".
    QFont pie = encabezado;
    pie.setPointSize(8);
    const QMarginsF margenes = documento->marginsTwips();
    const QSizeF pagina = documento->pageTwips();
    // The footer line sits 150 twips below where the bottom margin begins.
    const double y = pagina.height() - margenes.bottom() + 150;
    const QString fecha = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm"));
    const int paginas = documento->pageCount();
    for (int p = 0; p < paginas; ++p) {
        documento->addPageText(p, {margenes.left(), y}, fecha, ui::PrintAlign::Left, pie);
        documento->addPageText(p, {pagina.width() / 2, y}, TextoRecurso(236),
                               ui::PrintAlign::Center, pie);
        // Page numbers count from 1, so the second of three pages reads "2 de 3".
        documento->addPageText(p, {pagina.width() - margenes.right(), y},
                               QStringLiteral("%1 de %2").arg(p + 1).arg(paginas),
                               ui::PrintAlign::Right, pie);
    }
    return documento;
}

void frmABMGenerico::AccionImprimirDatosGrilla()
{
    try {
        QPrinter impresora(QPrinter::HighResolution);
        QPrintDialog dialogoImpresion(&impresora, this);
        // A cancelled print dialog prints nothing and shows no message.
        if (dialogoImpresion.exec() != QDialog::Accepted)
            return;
        ui::HourglassCursor hourglass;
        const std::unique_ptr<ui::PrintDocument> documento = documentoImpresion();
        // A print that reports failure raises error 482, which is shown like any other error from
        // this block.
        if (!documento->print(impresora))
            throw vb::Error(482, QStringLiteral("Error de impresora."), QStringLiteral("crudform"));
    } catch (const vb::Error &e) {
        MostrarErrorFuncion(QStringLiteral("AccionImprimirDatosGrilla"),
                            m_registro.definicion().titulo, common::TextoError(e));
    }
}

// paso names the next field to focus: 0 the short text, 1 the long text, 2 to 4 Valor1 to Valor3,
// 5 the yes/no check, and 6 the save. Unused fields are skipped, and stepping past the last one
// saves the record.
void frmABMGenerico::PasarSiguienteCampo(int paso)
{
    const auto &campos = m_registro.definicion().campos;
    // 0 or below starts at the short text, and falls to step 1 when that field is unused.
    if (paso <= 0) {
        if (campos[TextoCorto].enUso()) {
            m_txtTexto[0]->setFocus();
            return;
        }
        paso = 1;
    }
    for (; paso <= 6; ++paso) {
        if (paso == 1) {
            if (campos[TextoLargo].enUso()) {
                m_txtTexto[1]->setFocus();
                return;
            }
        } else if (paso >= 2 && paso <= 4) {
            const int n = paso - 2;
            const QString marca = campos[Valor1 + n].marca;
            // An unused Valor field moves on to the next step. Any other marker returns, focusing
            // nothing for a marker outside 1 to 4.
            if (marca == QLatin1String("0"))
                continue;
            if (marca == QLatin1String("1"))
                m_txtValor[n]->setFocus();
            else if (marca == QLatin1String("2"))
                m_cmbValor[n]->setFocus();
            else if (marca == QLatin1String("3") || marca == QLatin1String("4"))
                m_chkValor[n]->setFocus();
            return;
        } else if (paso == 5) {
            if (campos[ValorSiNo].enUso()) {
                m_chkSiNo->setFocus();
                return;
            }
        } else {
            // Step 6 reached: Enter past the last field saves the record.
            AccionGrabar();
            return;
        }
    }
}

void frmABMGenerico::AccionF2(int16_t vista, int combo, int32_t codigo)
{
    try {
        // The nested list is a new clsAMBGenerico on the same connection, key and company. Its
        // constructor loads the language again, and ActivarABM shows its own errors.
        clsAMBGenerico anidado;
        anidado.setConeccion(m_entrada.conexion);
        anidado.setAppKey(m_entrada.appKey);
        anidado.setEmpresa(m_entrada.empresa);
        if (!anidado.ActivarABM(vista, codigo, QString()))
            return;
        const int32_t modificado = anidado.IDModificado();
        // Only a positive code from the nested window, opened for a list field, reloads that list,
        // selects the code and reloads the grid.
        if (modificado < 1 || combo < 0)
            return;
        llenarCombo(combo);
        m_cmbValor[combo]->setListIndex(m_cmbValor[combo]->FindData(modificado));
        CargarGrilla();
        m_grilla->Refresh();
    } catch (const vb::Error &e) {
        MostrarErrorFuncion(QStringLiteral("AccionF2"), m_registro.definicion().titulo,
                            common::TextoError(e));
    }
}

bool frmABMGenerico::teclaEnCampo(QObject *campo, QKeyEvent *evento)
{
    const auto &campos = m_registro.definicion().campos;
    const int tecla = evento->key();
    // F2 with Shift, Ctrl or Alt is passed on unhandled.
    const bool sinModificador
        = (evento->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    // F2: the nested list of the field's look-up view.
    if (tecla == Qt::Key_F2) {
        if (!sinModificador)
            return false;
        // Text fields open their look-up view for browsing, with code 0 and no list to refresh.
        for (int i = 0; i < 2; ++i)
            if (campo == m_txtTexto[i] && campos[i].f2.toInt() > 0)
                AccionF2(int16_t(campos[i].f2.toInt()), -1, 0);
        for (int n = 0; n < 3; ++n) {
            const int vista = campos[Valor1 + n].f2.toInt();
            if (vista <= 0)
                continue;
            // A list with a selection opens the nested window on the selected code and refreshes
            // itself afterwards. Without a selection, F2 on the list opens nothing.
            if (campo == m_cmbValor[n] && m_cmbValor[n]->ListIndex() >= 0)
                AccionF2(int16_t(vista), n, m_cmbValor[n]->ItemData(m_cmbValor[n]->ListIndex()));
            else if (campo == m_txtValor[n] || campo == m_chkValor[n])
                AccionF2(int16_t(vista), -1, 0);
        }
        // A yes/no field reaches a nested list only through a look-up of its own.
        if (campo == m_chkSiNo && campos[ValorSiNo].f2.toInt() > 0)
            AccionF2(int16_t(campos[ValorSiNo].f2.toInt()), -1, 0);
        // F2 is consumed on every watched field, whether or not a view was opened.
        return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        if (campo == m_txtTexto[0]) {
            // Enter in the short text moves on only once the field holds text that is not blank.
            if (!m_txtTexto[0]->text().trimmed().isEmpty())
                PasarSiguienteCampo(1);
        } else if (campo == m_txtTexto[1]) {
            // The long text may be left blank unless its obligatorio flag is 1.
            if (!m_txtTexto[1]->text().trimmed().isEmpty() || campos[TextoLargo].obligatorio != 1)
                PasarSiguienteCampo(2);
        } else if (campo == m_chkSiNo) {
            // Enter on the yes/no check saves the record.
            PasarSiguienteCampo(6);
        }
        // A value text box keeps whatever was typed, number or not: emptying it here would lose
        // "10.5" or "abc" without a word, while the save refuses it naming the field and puts
        // the focus back in it.
        for (int n = 0; n < 3; ++n) {
            const bool obligatorio = campos[Valor1 + n].obligatorio == 1;
            if (campo == m_txtValor[n]
                && (!m_txtValor[n]->text().trimmed().isEmpty() || !obligatorio))
                PasarSiguienteCampo(n + 3);
            else if (campo == m_cmbValor[n] && (m_cmbValor[n]->ListIndex() >= 0 || !obligatorio))
                PasarSiguienteCampo(n + 3);
            else if (campo == m_chkValor[n])
                PasarSiguienteCampo(n + 3);
        }
        // Enter is consumed on every watched field, so QDialog's own Enter handling never sees it.
        return true;
    }
    // Only in the third value box, typing the separator that is not the decimal one inserts the
    // decimal one. With ',' as the decimal separator, typing '.' inserts ','.
    if (campo == m_txtValor[2] && evento->text() == m_sepOtro) {
        m_txtValor[2]->insert(m_sepDecimal.left(1));
        return true;
    }
    return false;
}

bool frmABMGenerico::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return teclaEnCampo(watched, static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
        // Entering a text box selects all its text. The zero-delay single shot runs the selection
        // after the focus event has been processed.
        for (QLineEdit *t :
             {m_txtTexto[0], m_txtTexto[1], m_txtValor[0], m_txtValor[1], m_txtValor[2]})
            if (watched == t)
                QTimer::singleShot(0, t, &QLineEdit::selectAll);
        break;
    default:
        break;
    }
    // Other events, and keys that were not consumed, go to the base filter.
    return QDialog::eventFilter(watched, event);
}

void frmABMGenerico::GuardarListaVisible()
{
    // Every data row's code is included, whether the filter hides it or not. The codes are joined
    // with commas and stored through GuardarLista as list 1 of the window's user.
    QStringList codigos;
    for (const FilaGrilla &f : filasGrilla())
        codigos << QString::number(f.codigo);
    GuardarLista(*m_entrada.conexion, m_registro.usuario(), 1, codigos.join(u','));
}

void frmABMGenerico::GuardarAnchoColumnas()
{
    try {
        ui::HourglassCursor hourglass;
        const vb::Variant valores[] = {vb::Variant(m_anchoColumnas), vb::Variant(m_entrada.vista)};
        // Writes the widths recorded by the last column resize back to the view's definition row,
        // where the next opening reads them.
        m_entrada.conexion->execute(
            QStringLiteral("Update ABMGenerico Set ABMColumnasAncho = ? Where ABMIDFormVista = ?"),
            valores);
    } catch (const vb::Error &e) {
        MostrarErrorFuncion(QStringLiteral("GuardarAnchoColumnas"), m_registro.definicion().titulo,
                            common::TextoError(e));
    }
}

void frmABMGenerico::keyPressEvent(QKeyEvent *event)
{
    // Esc while a record is being typed cancels that edit, as the cancel command does, instead
    // of closing the window under the user's hands.
    const bool editando = m_registro.estado() == QLatin1String("1")
                          || m_registro.estado() == QLatin1String("2");
    // Only a bare Esc while editing is taken here. Other keys, and Esc while browsing, go to
    // QDialog, which closes the window on Esc.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && editando) {
        event->accept();
        AccionCancelar();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Accept, reject and Esc all pass through done, so each of them saves view 10's codes and any
// changed widths. The width flag is cleared, so a second call does not save the widths again.
void frmABMGenerico::done(int resultado)
{
    if (m_entrada.vista == 10)
        GuardarListaVisible();
    if (m_anchoModificado) {
        GuardarAnchoColumnas();
        m_anchoModificado = false;
    }
    QDialog::done(resultado);
}

} // namespace crudform
