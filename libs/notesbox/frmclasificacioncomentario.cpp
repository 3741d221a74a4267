/*
 * Implements the modal window that lists the comment classifications in a three-column grid
 * (hidden code, name, a sample in the classification's colours) and lets the user add, modify and
 * delete them. Abrir runs once, on the first show. It sets the texts, actions and bars, prepares
 * the grid, creates the Clasificaciones data object when there is a connection, loads the rows and
 * applies the caller's IDClasificacion or NombreClasificacion. SetButtonState switches between
 * browsing (grid enabled) and editing (name box and colour selectors enabled, sample cells greyed
 * by CambiarColorCeldas). Commands from the bars, keys and mouse all go through the Accion
 * methods, which check m_editando first. Saves and deletions set m_idRetorno, which done() hands
 * back through IDClasificacion.
 */
#include "frmclasificacioncomentario.h"

#include "notesboxlibrary.h"
#include "selectorcolor.h"

#include "color/vbcolor.h"
#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "grid/flexgrid.h"
#include "ui/commandbar.h"
#include "ui/commandbarcontrol.h"
#include "ui/commandbars.h"
#include "ui/goldselection.h"
#include "ui/imageset.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace notesbox {

namespace {

// kNo is compared with the answer of MsgInfo; the other three are the styles passed for the
// questions and the warnings.
constexpr int kNo = 7;
constexpr int kYesNoSecond = 292;
constexpr int kYesNo = 36;
constexpr int kExclamation = 48;
// Grey paints the grid and the sample cells while an edit is open, and resets the background
// selector when browsing.
constexpr int32_t kGris = vbcolor::rgb(224, 224, 224);
constexpr int32_t kBlanco = vbcolor::rgb(255, 255, 255);
constexpr int32_t kNegro = 0;
// Column 0 is hidden: its cell data holds the row's modified date, and row 0's cell data holds the
// sort toggles. During an edit, the data of the name and sample cells holds the sample's fore and
// back colours.
constexpr int kColCodigo = 0;
constexpr int kColNombre = 1;
constexpr int kColFormato = 2;
// Explorer-bar modes: sorting with the indicator, and without it.
constexpr int kOrdenConIndicador = 5;
constexpr int kOrdenSinIndicador = 1;

// Passes the same cell as both corners of the range, so only that one cell is read or written.
vb::Variant celda(const grid::FlexGrid &g, int setting, int row, int col)
{
    return g.Cell(setting, vb::Variant(row), vb::Variant(col), vb::Variant(row), vb::Variant(col));
}

void setCelda(grid::FlexGrid &g, int setting, int row, int col, const vb::Variant &value)
{
    g.setCell(setting, vb::Variant(row), vb::Variant(col), vb::Variant(row), vb::Variant(col),
              value);
}

int32_t colorDe(const vb::Variant &value)
{
    // A cell with no colour set reads as 0.
    return value.isEmpty() ? 0 : vb::CLng(value);
}

} // namespace

// Each widget is created with its parent, so the header must declare these members in this order;
// C++ initialises members in declaration order.
frmClasificacionComentario::frmClasificacionComentario(QWidget *parent)
    : QDialog(parent), m_cmdBars(new ui::CommandBars(this)), m_contenido(new QWidget(this)),
      m_lblNombre(new QLabel(m_contenido)), m_txtNombre(new QLineEdit(m_contenido)),
      m_lblColores(new QLabel(m_contenido)), m_lblMarcoPrueba(new QFrame(m_contenido)),
      m_lblFondoMuestra(new QLabel(m_lblMarcoPrueba)),
      m_lblTextoMuestra(new QLabel(m_lblFondoMuestra)),
      m_selectorFondo(new SelectorColor(TextoRecurso(266), kBlanco, m_contenido)),
      m_selectorLetra(new SelectorColor(TextoRecurso(266), kNegro, m_contenido)),
      m_grid(new grid::FlexGrid(m_contenido))
{
    setObjectName(QStringLiteral("frmClasificacionComentario"));
    // 5000 by 4000 twips.
    setMinimumSize(334, 267);
    resize(520, 420);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(206, 207, 222));
    setPalette(fondo);
    setAutoFillBackground(true);

    m_lblNombre->setBuddy(m_txtNombre);
    m_lblColores->setBuddy(m_selectorFondo);
    // The filter sets the status text on focus changes and handles Ctrl+C and Enter in the name
    // box.
    m_txtNombre->installEventFilter(this);
    m_lblFondoMuestra->setAutoFillBackground(true);
    m_lblFondoMuestra->setFixedSize(110, 22);
    m_lblTextoMuestra->setAlignment(Qt::AlignCenter);
    // The text label is a child of the background label and sits on top of it, outside any layout.
    m_lblTextoMuestra->setGeometry(0, 3, 110, 16);
    m_lblMarcoPrueba->setFrameShape(QFrame::Box);
    auto *marco = new QHBoxLayout(m_lblMarcoPrueba);
    marco->setContentsMargins(1, 1, 1, 1);
    marco->addWidget(m_lblFondoMuestra);
    m_selectorFondo->setObjectName(QStringLiteral("popupFondo"));
    m_selectorLetra->setObjectName(QStringLiteral("popupLetra"));
    // The sample always shows the two selectors' colours, and it is what is saved.
    connect(m_selectorFondo, &SelectorColor::colorChanged, this,
            [this](int32_t rgb) { colorMuestra(rgb, colorLetraMuestra()); });
    connect(m_selectorLetra, &SelectorColor::colorChanged, this,
            [this](int32_t rgb) { colorMuestra(colorFondoMuestra(), rgb); });
    // The sample starts as black text on white.
    colorMuestra(kBlanco, kNegro);

    auto *filaNombre = new QHBoxLayout;
    filaNombre->addWidget(m_lblNombre);
    filaNombre->addWidget(m_txtNombre, 1);
    auto *filaColores = new QHBoxLayout;
    filaColores->addWidget(m_lblColores);
    filaColores->addWidget(m_lblMarcoPrueba);
    filaColores->addWidget(m_selectorFondo);
    filaColores->addWidget(m_selectorLetra);
    filaColores->addStretch(1);
    auto *layout = new QVBoxLayout(m_contenido);
    layout->setContentsMargins(4, 12, 4, 4);
    layout->addLayout(filaNombre);
    layout->addLayout(filaColores);
    layout->addWidget(m_grid, 1);

    connect(m_cmdBars, &ui::CommandBars::Execute, this, &frmClasificacionComentario::Ejecutar);
    connect(m_cmdBars, &ui::CommandBars::Resize, this, &frmClasificacionComentario::cmdBars_Resize);
    connect(m_grid, &grid::FlexGrid::DblClick, this, [this] {
        // The header row is not a data row, so a double-click there does nothing.
        if (filaDeDatos(m_grid->MouseRow()))
            AccionModificar();
    });
    connect(m_grid, &grid::FlexGrid::KeyDown, this, [this](int &keyCode, int) {
        // These key codes run delete, modify and the context menu; the Accion methods ignore them
        // while an edit is open.
        if (keyCode == 46)
            AccionEliminar();
        else if (keyCode == 32)
            AccionModificar();
        else if (keyCode == 93)
            MostrarMenuContextual();
    });
    connect(m_grid, &grid::FlexGrid::KeyPress, this, [this](int &keyAscii) {
        if (keyAscii == 13)
            AccionModificar();
    });
    connect(m_grid, &grid::FlexGrid::MouseDown, this, [this](int button, int, double, double) {
        // Makes the clicked row current before showing the menu, so its commands act on that row.
        // Setting the column to the code keeps the code-to-name selection that SelChange enforces.
        if (button == 2 && filaDeDatos(m_grid->MouseRow())) {
            m_grid->setRow(m_grid->MouseRow());
            m_grid->setCol(kColCodigo);
            MostrarMenuContextual();
        }
    });
    // The gold covers the code and the name only: a selected cell is painted in the selection
    // colours, and the sample cell must always show the row's own colours (or the grey of an
    // edit). So whatever cell the user reaches, the selection goes back to those two.
    connect(m_grid, &grid::FlexGrid::SelChange, this, [this] {
        const int row = m_grid->Row();
        if (filaDeDatos(row)
            && (m_grid->Col() != kColCodigo || m_grid->RowSel() != row
                || m_grid->ColSel() != kColNombre))
            m_grid->Select(row, kColCodigo, row, kColNombre);
    });
    // Each header keeps its own toggle: the first click sorts up, the next down.
    connect(m_grid, &grid::FlexGrid::BeforeSort, this, [this](int col, int &order) {
        // Each column's toggle sits in its header cell's data. Empty reads as 0, which sorts
        // ascending and stores 1; the next click reads 1, sorts descending and stores 0.
        const vb::Variant toggle = celda(*m_grid, grid::cpData, 0, col);
        const int actual = toggle.isEmpty() ? 0 : vb::CInt(toggle);
        order = actual == 1 ? grid::sortGenericDescending : grid::sortGenericAscending;
        setCelda(*m_grid, grid::cpData, 0, col, vb::Variant(int16_t(1 - actual)));
        // Cols() - 1 is the sample column; sorting on it hides the indicator, sorting on any other
        // column shows it.
        m_grid->setExplorerBar(col == m_grid->Cols() - 1 ? kOrdenSinIndicador : kOrdenConIndicador);
    });
}

frmClasificacionComentario::~frmClasificacionComentario() = default;

void frmClasificacionComentario::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Abrir runs only on the first show; a later show keeps the window's state.
    if (!m_abierto) {
        m_abierto = true;
        Abrir();
    }
}

void frmClasificacionComentario::Abrir()
{
    // The order matters. InicializarForm sets Titulo, which the data object and the messages use.
    // CrearAcciones must come before CrearBarras and before SetButtonState, which finds the
    // actions by id.
    InicializarForm();
    CrearAcciones();
    CrearBarras();
    InicializarGrilla();
    // Without a connection m_datos stays null: the grid keeps only its header and the data
    // commands return early.
    if (m_connection)
        m_datos = std::make_unique<Clasificaciones>(*m_connection, m_utilidades, Titulo);
    CargarGrilla();
    m_txtNombre->clear();
    // Applies the IDClasificacion and NombreClasificacion the caller set before exec().
    SeleccionarDatosFormulario();
    cmdBars_Resize();
}

void frmClasificacionComentario::InicializarForm()
{
    setWindowTitle(TextoRecurso(0));
    // Keeps the translated title for the message boxes and for the data object.
    Titulo = windowTitle();
    m_lblNombre->setText(TextoRecurso(1));
    m_lblColores->setText(TextoRecurso(2));
    m_lblTextoMuestra->setText(TextoRecurso(3));
}

void frmClasificacionComentario::CrearAcciones()
{
    m_cmdBars->EnableActions();
    const auto accion = [this](int id, int caption, int tip, int description, int category) {
        m_cmdBars->AddAction(id, TextoRecurso(caption), TextoRecurso(tip),
                             TextoRecurso(description), TextoRecurso(category));
    };
    // Ids 1 and 2 are the two menu popups that CrearBarras adds.
    accion(1, 200, 201, 202, 202);
    accion(2, 204, 205, 206, 207);
    accion(Nuevo, 208, 209, 210, 211);
    accion(Modificar, 212, 213, 214, 211);
    accion(Eliminar, 215, 216, 217, 211);
    accion(Grabar, 218, 219, 220, 211);
    accion(Cancelar, 221, 222, 223, 211);
    accion(Ayuda, 224, 225, 226, 227);
    // The shortcut letters are texts, so they follow the language.
    const auto tecla = [this](int texto, int comando) {
        // The shortcut is the first letter of the text, upper-cased, with Control. An empty text
        // adds no binding.
        const QString letra = TextoRecurso(texto).left(1).toUpper();
        if (!letra.isEmpty())
            m_cmdBars->AddKeyBinding(ui::ControlKey, letra.at(0).unicode(), comando);
    };
    tecla(246, Nuevo);
    tecla(247, Modificar);
    tecla(248, Eliminar);
    tecla(249, Grabar);
    tecla(250, Cancelar);
    // The help command's key needs no modifier.
    m_cmdBars->AddKeyBinding(ui::NoModifier, 112, Ayuda);
}

void frmClasificacionComentario::CrearBarras()
{
    m_cmdBars->setIcons(&ui::ImageSet::recordCommands());
    using ui::ControlType;
    const auto comandos = [](ui::CommandBarControls &controls) {
        // The menu, the toolbar and the context menu each get these same five buttons, with a
        // group break before Grabar.
        for (const int id : {int(Nuevo), int(Modificar), int(Eliminar), int(Grabar), int(Cancelar)})
            controls.Add(ControlType::Button, id, QString())->setBeginGroup(id == Grabar);
    };
    ui::CommandBar *menu = m_cmdBars->AddMenuBar(QStringLiteral("The Ribbon"));
    comandos(menu->Controls().Add(ControlType::Popup, 1, QString())->PopupBar()->Controls());
    menu->Controls()
        .Add(ControlType::Popup, 2, QString())
        ->PopupBar()
        ->Controls()
        .Add(ControlType::Button, Ayuda, QString());
    ui::CommandBar *toolbar = m_cmdBars->AddToolBar(QStringLiteral("Standar"));
    comandos(toolbar->Controls());
    // Only the first two toolbar buttons, Nuevo and Modificar, show their captions.
    toolbar->Controls().Item(0)->setStyle(ui::ButtonStyle::IconAndCaption);
    toolbar->Controls().Item(1)->setStyle(ui::ButtonStyle::IconAndCaption);
    comandos(
        m_cmdBars->AddContextMenu(kMenuContextual, QStringLiteral("Context Menu"))->Controls());
    m_cmdBars->statusBar().AddPane(0)->setStretch(true);
    m_cmdBars->statusBar().setIdleText(TextoRecurso(270));
    m_cmdBars->statusBar().setVisible(true);
    m_selectorFondo->setToolTip(TextoRecurso(262));
    m_selectorLetra->setToolTip(TextoRecurso(265));
}

void frmClasificacionComentario::InicializarGrilla()
{
    m_grid->setCols(3);
    m_grid->setFixedCols(0);
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    // Text 5 supplies the column headers.
    m_grid->setFormatString(TextoRecurso(5));
    m_grid->setColHidden(kColCodigo, true);
    m_grid->setColWidth(kColNombre, 4000);
    m_grid->setRowHeight(0, 320);
    m_grid->setBorderStyle(0);
    m_grid->setExplorerBar(kOrdenConIndicador);
    m_grid->setExtendLastCol(true);
    // The current row shows in gold, as in the generic list windows: modify and delete act on
    // it, and a focus frame alone does not tell which row that is.
    ui::setGoldSelection(*m_grid);
}

void frmClasificacionComentario::CargarGrilla()
{
    // Resets to the header row first, so with no data object, or after a failed load, the grid
    // shows no stale rows.
    m_grid->setRows(1);
    if (!m_datos)
        return;
    try {
        const QList<Clasificacion> filas = m_datos->Cargar();
        // One row per classification plus the header row.
        m_grid->setRows(static_cast<int>(filas.size()) + 1);
        int row = 1;
        for (const Clasificacion &c : filas) {
            m_grid->setTextMatrix(row, kColCodigo, QString::number(c.codigo));
            m_grid->setTextMatrix(row, kColNombre, c.nombre);
            // The sample cell shows the same text as the sample label, in the row's own colours.
            m_grid->setTextMatrix(row, kColFormato, TextoRecurso(3));
            setCelda(*m_grid, grid::cpForeColor, row, kColFormato, vb::Variant(c.colorFuente));
            setCelda(*m_grid, grid::cpBackColor, row, kColFormato, vb::Variant(c.colorFondo));
            // Without a date the code cell has no data, and AccionModificar then uses an empty
            // date.
            if (c.modificado)
                setCelda(*m_grid, grid::cpData, row, kColCodigo, vb::Variant(*c.modificado));
            ++row;
        }
    } catch (const std::exception &error) {
        MostrarErrorProcedimiento(QStringLiteral("CargarGrilla"), Titulo, error);
    }
    // Runs even after a load error, so the first data row, if any, is current.
    seleccionarPrimeraFila();
}

void frmClasificacionComentario::SeleccionarDatosFormulario()
{
    // A negative id is treated as 0. With id 0 and no name the window just browses. With id 0 and
    // a name it opens a new classification prefilled with that name.
    if (IDClasificacion < 1) {
        IDClasificacion = 0;
        if (NombreClasificacion.isEmpty()) {
            SetButtonState(true);
            return;
        }
        m_txtNombre->setText(NombreClasificacion);
        CambiarColorCeldas(false);
        SetButtonState(false);
        m_txtNombre->setFocus();
        return;
    }
    // If the id is not found or reading fails, the window browses; IDClasificacion keeps its value
    // until done() replaces it.
    if (!CargarDatos()) {
        SetButtonState(true);
        return;
    }
    CambiarColorCeldas(false);
    // Row 0 leaves no data row current while the edit is open.
    m_grid->setRow(0);
    m_grid->setCol(kColCodigo);
    SetButtonState(false);
    m_txtNombre->setFocus();
}

bool frmClasificacionComentario::CargarDatos()
{
    if (!m_datos)
        return false;
    try {
        // No value means there is no such classification; exceptions are shown and also give
        // false.
        const std::optional<Clasificacion> c = m_datos->Buscar(IDClasificacion);
        if (!c)
            return false;
        m_txtNombre->setText(c->nombre);
        // Without a stored date m_fechaModificado keeps its earlier value.
        if (c->modificado)
            m_fechaModificado = c->modificado;
        m_selectorFondo->setColor(c->colorFondo);
        m_selectorLetra->setColor(c->colorFuente);
        return true;
    } catch (const std::exception &error) {
        MostrarErrorProcedimiento(QStringLiteral("CargarDatos"), Titulo, error);
        return false;
    }
}

void frmClasificacionComentario::SetButtonState(bool navegando)
{
    // m_editando is the flag every Accion method checks.
    m_editando = !navegando;
    // Modify and delete also need at least one data row.
    const bool hayFilas = m_grid->Rows() > 1;
    m_cmdBars->FindAction(Nuevo)->setEnabled(navegando);
    m_cmdBars->FindAction(Modificar)->setEnabled(navegando && hayFilas);
    m_cmdBars->FindAction(Eliminar)->setEnabled(navegando && hayFilas);
    m_cmdBars->FindAction(Grabar)->setEnabled(!navegando);
    m_cmdBars->FindAction(Cancelar)->setEnabled(!navegando);
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_lblNombre, m_txtNombre, m_lblColores, m_lblMarcoPrueba,
                                          m_selectorFondo, m_selectorLetra})
        w->setEnabled(!navegando);
    if (navegando) {
        // When browsing, the selectors go back to grey and black, so no classification's colours
        // remain.
        m_selectorFondo->setColor(kGris);
        m_selectorLetra->setColor(kNegro);
    }
    // While editing, the grid is disabled and grey, so the current row cannot change under the
    // edit.
    m_grid->setEnabled(navegando);
    m_grid->setBackColor(navegando ? vbcolor::sys::WindowBackground : kGris);
    m_grid->setBackColorBkg(navegando ? vbcolor::sys::WindowBackground : kGris);
}

// false copies each sample cell's back colour into its own data and its fore colour into the name
// cell's data, then paints it black on grey. true copies them back. A second false without a
// restore or a reload in between would save the grey in place of the row's colours.
void frmClasificacionComentario::CambiarColorCeldas(bool restaurar)
{
    for (int row = 1; row < m_grid->Rows(); ++row) {
        if (restaurar) {
            setCelda(*m_grid, grid::cpBackColor, row, kColFormato,
                     celda(*m_grid, grid::cpData, row, kColFormato));
            setCelda(*m_grid, grid::cpForeColor, row, kColFormato,
                     celda(*m_grid, grid::cpData, row, kColNombre));
        } else {
            setCelda(*m_grid, grid::cpData, row, kColFormato,
                     celda(*m_grid, grid::cpBackColor, row, kColFormato));
            setCelda(*m_grid, grid::cpBackColor, row, kColFormato, vb::Variant(kGris));
            setCelda(*m_grid, grid::cpData, row, kColNombre,
                     celda(*m_grid, grid::cpForeColor, row, kColFormato));
            setCelda(*m_grid, grid::cpForeColor, row, kColFormato, vb::Variant(kNegro));
        }
    }
}

void frmClasificacionComentario::AccionNuevo()
{
    if (m_editando)
        return;
    // Id 0 means a new classification for the duplicate check and the save.
    IDClasificacion = 0;
    m_grid->setRow(0);
    m_grid->setCol(kColCodigo);
    SetButtonState(false);
    // A new classification starts as black on white.
    m_selectorFondo->setColor(kBlanco);
    m_selectorLetra->setColor(kNegro);
    CambiarColorCeldas(false);
    m_txtNombre->setFocus();
}

void frmClasificacionComentario::AccionModificar()
{
    const int row = m_grid->Row();
    if (m_editando || !filaDeDatos(row))
        return;
    // The colours are read before CambiarColorCeldas below turns the cells grey; swapping these
    // steps would load grey and black.
    IDClasificacion = vb::CLng(vb::Variant(m_grid->TextMatrix(row, kColCodigo)));
    m_txtNombre->setText(m_grid->TextMatrix(row, kColNombre).trimmed());
    const int32_t fondo = colorDe(celda(*m_grid, grid::cpBackColor, row, kColFormato));
    const int32_t letra = colorDe(celda(*m_grid, grid::cpForeColor, row, kColFormato));
    const vb::Variant fecha = celda(*m_grid, grid::cpData, row, kColCodigo);
    // A row without a date gives an empty date to the later save.
    m_fechaModificado = fecha.isEmpty() ? vb::Date{} : vb::CDate(fecha);
    SetButtonState(false);
    m_selectorFondo->setColor(fondo);
    m_selectorLetra->setColor(letra);
    CambiarColorCeldas(false);
    m_txtNombre->setFocus();
}

void frmClasificacionComentario::AccionEliminar()
{
    const int row = m_grid->Row();
    if (m_editando || !filaDeDatos(row) || !m_datos)
        return;
    // Text 102 asks for confirmation. Only a No answer stops the deletion.
    if (dialogoLibreria().MsgInfo(TextoRecurso(102), kYesNoSecond, Titulo) == kNo)
        return;
    const int32_t codigo = vb::CLng(vb::Variant(m_grid->TextMatrix(row, kColCodigo)));
    // Any outcome other than Eliminada leaves the grid and the return id unchanged.
    if (m_datos->Eliminar(codigo) != Clasificaciones::Eliminacion::Eliminada)
        return;
    // The return id is the id of the last edit (IDClasificacion), not the deleted code.
    m_idRetorno = IDClasificacion;
    CargarGrilla();
    SetButtonState(true);
}

void frmClasificacionComentario::AccionGrabar()
{
    if (!m_editando || !m_datos)
        return;
    const QString nombre = m_txtNombre->text().trimmed();
    if (nombre.isEmpty()) {
        dialogoLibreria().MsgInfo(TextoRecurso(106), kExclamation, Titulo);
        m_txtNombre->setFocus();
        return;
    }
    // An empty result returns to the name box without a message; false means the name already
    // exists and shows text 107.
    const std::optional<bool> unico = m_datos->VerificarValoresDuplicados(nombre, IDClasificacion);
    if (!unico.value_or(false)) {
        if (unico)
            dialogoLibreria().MsgInfo(TextoRecurso(107), kExclamation, Titulo);
        m_txtNombre->setFocus();
        return;
    }
    // Answering No to text 113 keeps the edit open.
    if (dialogoLibreria().MsgInfo(TextoRecurso(113), kYesNo, Titulo) == kNo) {
        m_txtNombre->setFocus();
        return;
    }
    // The colours come from the sample labels, which always show the two selectors' last colours.
    const Clasificaciones::Grabacion result = m_datos->GrabarDatos(
        IDClasificacion, nombre, colorLetraMuestra(), colorFondoMuestra(), m_fechaModificado);
    // On Fallo the edit stays open with its inputs intact.
    if (result == Clasificaciones::Grabacion::Fallo)
        return;
    // Only Grabada changes the return id; other successful results just reload.
    if (result == Clasificaciones::Grabacion::Grabada)
        m_idRetorno = IDClasificacion;
    m_txtNombre->clear();
    CargarGrilla();
    // After the reload the saved row becomes current; id 0 falls back to the first row.
    PosicionarseGrilla();
    SetButtonState(true);
    m_grid->setFocus();
}

void frmClasificacionComentario::AccionCancelar()
{
    if (!m_editando)
        return;
    m_txtNombre->clear();
    SetButtonState(true);
    CambiarColorCeldas(true);
    // A new classification had left row 0 current, so the first data row is selected; cancelling a
    // modification keeps its row.
    if (m_grid->Rows() > 1 && (IDClasificacion == 0 || !filaDeDatos(m_grid->Row())))
        seleccionarPrimeraFila();
    m_grid->setFocus();
}

void frmClasificacionComentario::PosicionarseGrilla()
{
    if (IDClasificacion < 1) {
        seleccionarPrimeraFila();
        return;
    }
    for (int32_t row = 1; row < m_grid->Rows(); ++row) {
        if (vb::CLng(vb::Variant(m_grid->TextMatrix(row, kColCodigo))) != IDClasificacion)
            continue;
        m_grid->setRow(row);
        // Scrolls only when the row is out of view. If no row has the id, the current row does not
        // change.
        if (!m_grid->RowIsVisible(row))
            m_grid->setTopRow(row);
        return;
    }
}

void frmClasificacionComentario::seleccionarPrimeraFila()
{
    if (m_grid->Rows() > 1)
        m_grid->setRow(1);
}

bool frmClasificacionComentario::filaDeDatos(int row) const
{
    // Row 0 is the header.
    return row >= 1 && row < m_grid->Rows();
}

void frmClasificacionComentario::Ejecutar(ui::CommandBarControl *control)
{
    switch (control->Id()) {
    case Nuevo:
        AccionNuevo();
        break;
    case Modificar:
        AccionModificar();
        break;
    case Eliminar:
        AccionEliminar();
        break;
    case Grabar:
        AccionGrabar();
        break;
    case Cancelar:
        AccionCancelar();
        break;
    case Ayuda:
        m_utilidades.MostrarAyuda(ClaveAplicacion, 15, 1204);
        break;
    default:
        break;
    }
}

void frmClasificacionComentario::MostrarMenuContextual()
{
    // Shows the menu only if CrearBarras created it.
    if (m_cmdBars->FindContextMenu(kMenuContextual))
        m_cmdBars->ShowContextMenu(kMenuContextual);
}

void frmClasificacionComentario::colorMuestra(int32_t fondo, int32_t letra)
{
    // The sample colours live only in these two palettes, and colorFondoMuestra and
    // colorLetraMuestra read them back from there.
    QPalette p = m_lblFondoMuestra->palette();
    p.setColor(QPalette::Window, vbcolor::toQColor(fondo));
    m_lblFondoMuestra->setPalette(p);
    QPalette t = m_lblTextoMuestra->palette();
    t.setColor(QPalette::WindowText, vbcolor::toQColor(letra));
    m_lblTextoMuestra->setPalette(t);
}

int32_t frmClasificacionComentario::colorFondoMuestra() const
{
    return vbcolor::fromQColor(m_lblFondoMuestra->palette().color(QPalette::Window));
}

int32_t frmClasificacionComentario::colorLetraMuestra() const
{
    return vbcolor::fromQColor(m_lblTextoMuestra->palette().color(QPalette::WindowText));
}

void frmClasificacionComentario::cmdBars_Resize()
{
    if (isMinimized())
        return;
    // Fits the content widget into the area the bars leave free. It runs when the bars resize,
    // when the window resizes, and at the end of Abrir.
    m_contenido->setGeometry(m_cmdBars->ClientRect());
}

void frmClasificacionComentario::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    cmdBars_Resize();
}

bool frmClasificacionComentario::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtNombre) {
        if (event->type() == QEvent::FocusIn) {
            // Selecting all lets typing replace the name.
            m_txtNombre->selectAll();
            m_cmdBars->SetStatusText(TextoRecurso(271));
        } else if (event->type() == QEvent::FocusOut) {
            m_cmdBars->SetStatusText(TextoRecurso(270));
        } else if (event->type() == QEvent::ShortcutOverride) {
            // Ctrl+C cancels the edit here rather than copying: the box leaves the key to the
            // window's binding.
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_C && key->modifiers() == Qt::ControlModifier) {
                event->ignore();
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Enter saves when the name is not blank and is consumed either way, so the dialog's
            // default button never receives it.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                && key->modifiers() == Qt::NoModifier) {
                if (!m_txtNombre->text().trimmed().isEmpty())
                    AccionGrabar();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmClasificacionComentario::done(int result)
{
    // Every close, including Esc and the close button, hands back m_idRetorno and overwrites the
    // id the caller passed in.
    IDClasificacion = m_idRetorno;
    QDialog::done(result);
}

} // namespace notesbox
