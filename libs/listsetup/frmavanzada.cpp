/*
 * A dialog that lists the advanced parameters in a two-column grid: fixed header row 0, then grid
 * row i+1 shows m_filas[i], with the description on the left and the value on the right. Cargar
 * must be called before the dialog is shown. It loads the lines, fills the grid and sizes the
 * window. Only the value column can be edited. Each edit ends in alValidar, which goes through
 * TerminarEdicion with the suite's chooser as the search. Accept writes the lines through
 * AplicarCambios and closes only when that succeeds.
 */
#include "frmavanzada.h"

#include "listsetup/cargaavanzados.h"
#include "listsetup/sesionopciones.h"

#include "common/dialogservice.h"
#include "db/connection.h"
#include "grid/flexgrid.h"
#include "grid/gridtypes.h"
#include "suite/clsseleccionlista.h"
#include "ui/hourglass.h"
#include "ui/vymbuttonflat.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace listsetup {

namespace {

constexpr int kInformacion = 64;
constexpr int kAnchoMinimo = 432;
constexpr int kAltoMinimo = 309;
// The key code of Enter in KeyDown.
constexpr int kTeclaEnter = 13;

// The suite's chooser over the search statement: the row's description as title, one visible
// column of values.
bool buscarEnSelector(const QString &sql, const QString &titulo, int32_t &codigo,
                      QString &descripcion)
{
    // Any error is shown and counted as nothing chosen, so the edit is refused.
    try {
        ui::HourglassCursor reloj;
        clsSeleccionLista selector;
        selector.MostrarFiltro = true;
        selector.SeleccionUnica = true;
        selector.Titulo = titulo;
        selector.Encabezados = QStringLiteral("|") + TextoRecurso(402) + QStringLiteral("|");
        // Column 1 holds the names: it is searched and starts selected. Valor(0) gives the code
        // and Valor(1) gives the name.
        selector.ColumnaBusqueda = 1;
        selector.ColumnaInicial = 1;
        // The statement is the parameter's search, stored in the database.
        const db::ConfinedStatements confinada(*contexto().conexion);
        // Only an explicit choice counts; any other outcome leaves the code and the description
        // untouched.
        if (selector.Mostrar(*contexto().conexion, sql) != clsSeleccionLista::kChosen)
            return false;
        codigo = vb::CLng(selector.Valor(0));
        descripcion = vb::CStr(selector.Valor(1));
        return true;
    } catch (const vb::Error &error) {
        MostrarError(QStringLiteral("Error - Error en la función 'BuscarForaneo'"), error);
        return false;
    }
}

void colorFondo(QWidget *widget, const QColor &color)
{
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, color);
    widget->setPalette(paleta);
    widget->setAutoFillBackground(true);
}

} // namespace

frmAvanzada::frmAvanzada(QWidget *parent) : QDialog(parent), m_buscador(buscarEnSelector)
{
    setObjectName(QStringLiteral("frmAvanzada"));
    setWindowTitle(TextoRecurso(400));
    colorFondo(this, QColor(206, 207, 222));
    auto *columna = new QVBoxLayout(this);
    m_grilla = new grid::FlexGrid(this);
    m_grilla->setObjectName(QStringLiteral("grdAvanzada"));
    columna->addWidget(m_grilla, 1);
    auto *botones = new QWidget(this);
    botones->setObjectName(QStringLiteral("picButtons"));
    colorFondo(botones, QColor(214, 215, 222));
    auto *tira = new QHBoxLayout(botones);
    tira->addStretch(1);
    m_aceptar = new ui::vymButtonFlat(botones);
    m_aceptar->setObjectName(QStringLiteral("btnAceptar"));
    m_aceptar->setCaption(TextoRecurso(90));
    m_cancelar = new ui::vymButtonFlat(botones);
    m_cancelar->setObjectName(QStringLiteral("btnCancelar"));
    m_cancelar->setCaption(TextoRecurso(91));
    for (ui::vymButtonFlat *b : {m_aceptar, m_cancelar}) {
        b->setMinimumWidth(90);
        tira->addWidget(b);
    }
    columna->addWidget(botones);
    // 6480 by 4635 twips at least; wider when the descriptions need it (Cargar), and the user
    // may resize it, so that long descriptions that differ only at their end can be told apart.
    setMinimumSize(kAnchoMinimo, kAltoMinimo);
    // The starting size; Cargar may widen it.
    resize(kAnchoMinimo, kAltoMinimo);

    // Only the header row exists until Cargar adds the lines, and nothing is editable until a
    // value cell becomes current.
    m_grilla->setFixedRows(1);
    m_grilla->setFixedCols(0);
    m_grilla->setFormatString(TextoRecurso(401));
    m_grilla->setRows(1);
    m_grilla->setEditable(0);

    // A failed write keeps the window open with its edits, so the user can retry or cancel.
    connect(m_aceptar, &ui::vymButtonFlat::Click, this, [this] {
        if (AplicarCambios())
            accept();
    });
    connect(m_cancelar, &ui::vymButtonFlat::Click, this, &QDialog::reject);
    connect(m_grilla, &grid::FlexGrid::GotFocus, this, [this] {
        // Focus arriving at the header row, with lines present, moves to the first line's value.
        if (m_grilla->Row() < 1 && m_grilla->Rows() > 1) {
            m_grilla->setRow(1);
            m_grilla->setCol(0);
        }
        alCambiarCelda();
    });
    connect(m_grilla, &grid::FlexGrid::RowColChange, this, [this] { alCambiarCelda(); });
    connect(m_grilla, &grid::FlexGrid::KeyDown, this, [this](int &codigo, int) {
        // Enter while not editing moves down one line, or leaves the grid from the last line;
        // setting the code to 0 consumes the key.
        if (codigo != kTeclaEnter || m_grilla->isEditing())
            return;
        codigo = 0;
        if (m_grilla->Row() < m_grilla->Rows() - 1)
            m_grilla->setRow(m_grilla->Row() + 1);
        else
            focusNextChild();
    });
    connect(m_grilla, &grid::FlexGrid::KeyPressEdit, this, [this](int row, int, int &ascii) {
        // value() gives a default line for an index with no line, so a row outside m_filas is
        // never treated as an amount.
        if (row >= 1 && m_filas.value(row - 1).tipo == TipoParametro::Importe)
            ascii = TeclaEnImporte(QChar(ascii)).unicode();
    });
    connect(m_grilla, &grid::FlexGrid::ValidateEdit, this,
            [this](int row, int col, bool &cancel) { alValidar(row, col, cancel); });
}

frmAvanzada::~frmAvanzada() = default;

void frmAvanzada::alCambiarCelda()
{
    // The description column is never current on a line, and only the value column is made
    // editable.
    if (m_grilla->Row() >= 1 && m_grilla->Col() == 0)
        m_grilla->setCol(1);
    m_grilla->setEditable(m_grilla->Col() == 1 ? 2 : 0);
}

void frmAvanzada::alValidar(int row, int col, bool &cancel)
{
    // The header row and the description column are never validated.
    if (row < 1 || row > m_filas.size() || col != 1)
        return;
    FilaAvanzada &fila = m_filas[row - 1];
    try {
        const ResultadoEdicion r
            = TerminarEdicion(fila, m_grilla->EditText(), m_formatos, m_buscador);
        if (!r.aceptado) {
            cancel = true;
            if (r.mensaje != 0)
                dialogo().MsgInfo(TextoRecurso(r.mensaje), kInformacion, contexto().titulo);
            else if (!r.aviso.isEmpty())
                dialogo().MsgInfo(r.aviso, kInformacion, contexto().titulo);
            return;
        }
        // The accepted form goes back into the editor, so the grid keeps, for example, the name
        // chosen in the chooser rather than the typed pattern.
        m_grilla->setEditText(fila.texto);
    } catch (const vb::Error &) {
        cancel = true; // e.g. a whole number beyond 32 bits: refused without a message
    }
}

void frmAvanzada::Cargar()
{
    // The formats are set first because CargarParametros builds the shown texts with the amount
    // format.
    m_formatos.importe = GetFormatoImporte(*contexto().conexion, contexto().empresa);
    m_formatos.fecha = utilidades().FormatoPorNumero(0);
    const SesionParametros sesion{contexto().empresa, contexto().sucursal, contexto().usuario};
    // Each step shows its own error. The look-up step still runs over the lines that were loaded
    // before a failure.
    try {
        ui::HourglassCursor reloj;
        CargarParametros(
            *contexto().conexion, sesion, m_formatos.importe, m_filas, m_empPrms,
            [](const vb::Error &error) {
                MostrarError(QStringLiteral("Error - Error en la función 'GetParametrosEmpresa'"),
                             error);
            });
    } catch (const vb::Error &error) {
        MostrarError(QStringLiteral("Error - CargarParametros"), error);
    }
    try {
        ui::HourglassCursor reloj;
        ConsultarParametrosForaneos(*contexto().conexion, sesion, m_filas);
    } catch (const vb::Error &error) {
        MostrarError(QStringLiteral("Error - ConsultarParametrosForaneos"), error);
    }
    // Cut back to the header row and then add one row per line in order, which keeps grid row i+1
    // matched to m_filas[i].
    m_grilla->setRows(1);
    for (const FilaAvanzada &fila : m_filas)
        m_grilla->AddItem(fila.descripcion + QLatin1Char('\t') + fila.texto);
    // Left-centers every data cell; the range would be empty without lines.
    if (m_grilla->Rows() > 1)
        m_grilla->setCell(grid::cpAlignment, vb::Variant(1), vb::Variant(0),
                          vb::Variant(m_grilla->Rows() - 1), vb::Variant(1),
                          vb::Variant(int32_t(grid::alignLeftCenter)));
    ajustarAncho();
}

void frmAvanzada::ajustarAncho()
{
    // The description column is half of the grid: the window gets twice the widest description,
    // within the screen.
    layout()->activate();
    m_grilla->AutoSize(0);
    // The grid measures widths in twips, so dividing by 15 gives pixels. For example, a widest
    // description of 3000 twips gives 200 pixels; with a margin of 30 the result is 430, and the
    // minimum of 432 applies.
    const int descripcion = m_grilla->ColWidth(0) / 15;
    // The margin is everything in the window that is not the grid's viewport: borders, the scroll
    // bar and the layout spacing.
    const int margen = width() - m_grilla->viewport()->width();
    int ancho = std::max(kAnchoMinimo, 2 * descripcion + margen);
    if (const QScreen *pantalla = screen())
        ancho = std::min(ancho, pantalla->availableGeometry().width());
    resize(ancho, height());
    ajustarColumnas();
}

void frmAvanzada::ajustarColumnas()
{
    // The description takes half of the grid, the value the rest (in twips, 15 to a pixel).
    layout()->activate();
    const int ancho = m_grilla->viewport()->width() * 15;
    m_grilla->setColWidth(0, ancho / 2);
    // An odd width puts the extra twip in the value column; for example, 6001 splits into 3000 and
    // 3001.
    m_grilla->setColWidth(1, ancho - ancho / 2);
}

void frmAvanzada::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Keeps the half-and-half split after every resize, including resizes by the user.
    ajustarColumnas();
}

void frmAvanzada::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ajustarColumnas();
}

bool frmAvanzada::AplicarCambios()
{
    try {
        ui::HourglassCursor reloj;
        // Qualified with the namespace so that it calls the free function rather than this member.
        listsetup::AplicarCambios(*contexto().conexion, contexto().empresa, m_filas);
        return true;
    } catch (const vb::Error &error) {
        MostrarError(QStringLiteral("Error - Error en la función 'AplicarCambios'"), error);
        return false;
    }
}

} // namespace listsetup
