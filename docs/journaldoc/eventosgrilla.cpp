/*
 * Connects the entries grid's events and the line editor's focus and key signals to the editing
 * flow. The model's edit mark is the state they share: 0 for none, minus a row number for a row
 * marked but not open, and a positive row number while that row is being edited. Focus, arrows and
 * clicks set or clear the mark. A click or Enter on the marked row, or a typed key, opens the row
 * through the editor, and Escape or a click ends the edit. Delete and menu requests leave through
 * the eliminar hook and the MenuEdicion signal.
 */
#include "eventosgrilla.h"

#include "edicionasientos.h"
#include "lineavista.h"
#include "paneledicion.h"

#include "grid/flexgrid.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QCursor>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <cmath>

namespace journaldoc {

namespace {

// The selection in the colours the editor chose for the cursor row's kind.
void ColorearSeleccion(grid::FlexGrid &grid, const EdicionAsientos &editor)
{
    grid.setBackColorSel(static_cast<vbcolor::VbColor>(editor.ColorFondoSeleccion()));
    grid.setForeColorSel(static_cast<vbcolor::VbColor>(editor.ColorTextoSeleccion()));
}

// Key codes as the grid reports them, the right mouse button, and the twips-to-pixel divisor used
// to place the menu.
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kFlechaArriba = 38;
constexpr int kFlechaAbajo = 40;
constexpr int kSuprimir = 46;
constexpr int kBotonDerecho = 2;
constexpr int kTwipsPorPixel = 15;

} // namespace

EventosGrilla::EventosGrilla(grid::FlexGrid &grid, ModeloAsientos &modelo,
                             EdicionAsientos &editor, CabezalAsiento &cabezal, LineaVista &linea,
                             PanelEdicion &panel, std::function<QString(int)> textos,
                             std::function<void()> refrescar, QObject *parent)
    : QObject(parent), m_grid(grid), m_modelo(modelo), m_editor(editor), m_cabezal(cabezal),
      m_linea(linea), m_panel(panel), m_textos(std::move(textos)),
      m_refrescar(std::move(refrescar))
{
    // The filter sees the menu key before the grid does.
    grid.installEventFilter(this);
    connect(&grid, &grid::FlexGrid::GotFocus, this, &EventosGrilla::GotFocus);
    connect(&grid, &grid::FlexGrid::LostFocus, this, &EventosGrilla::LostFocus);
    connect(&grid, &grid::FlexGrid::Click, this, &EventosGrilla::Click);
    connect(&grid, &grid::FlexGrid::KeyDown, this, &EventosGrilla::KeyDown);
    connect(&grid, &grid::FlexGrid::KeyPress, this, &EventosGrilla::KeyPress);
    connect(&grid, &grid::FlexGrid::MouseDown, this, &EventosGrilla::MouseDown);
    connect(&grid, &grid::FlexGrid::RowColChange, this, &EventosGrilla::CambioCursor);
    connect(&grid, &grid::FlexGrid::AfterScroll, this, &EventosGrilla::Scroll);

    // The editor's boxes title the grid only while a row is being edited: the focus that leaves
    // them as the editing ends must not undo the normal titles.
    const auto titulos = [this](int caja) {
        if (enEdicion())
            FilaTitulos(caja);
    };
    connect(&linea, &LineaVista::GotFocusCtrl, this, titulos);
    // Losing focus titles the grid as for no box.
    connect(&linea, &LineaVista::LotFocusCtrl, this, [titulos] { titulos(0); });
    connect(&linea, &LineaVista::KeyDownCtrl, this,
            [titulos](int caja, int &, int &) { titulos(caja); });
    connect(&linea, &LineaVista::MouseDownCtrl, this,
            [titulos](int caja, int, int, double, double) { titulos(caja); });
    // The grid is enabled and disabled together with the editor's container.
    connect(&linea, &LineaVista::EnabledContenedor, &grid, &QWidget::setEnabled);
    // The line model reports a currency code; it is turned into its symbol before it titles the
    // last two columns.
    m_linea.Linea().Modelo().MonedaResultadoTC = [this](int16_t moneda, const QString &operador) {
        MonedaResultadoTC(m_linea.Linea().Simbolo(moneda), operador);
    };
}

bool EventosGrilla::enEdicion() const
{
    return m_modelo.MarcaEdicion() > 0;
}

void EventosGrilla::accion(const std::function<void()> &hacer)
{
    // The refresh follows the action only when the action returns normally.
    hacer();
    m_refrescar();
}

void EventosGrilla::editar(int caracter)
{
    // The model's row is set from the grid first, so the editor opens the row under the cursor;
    // the typed character (0 for none) and the cursor column go with it.
    m_modelo.setRow(m_grid.Row());
    accion([this, caracter] { m_editor.EditarFila(caracter, m_grid.Col()); });
}

void EventosGrilla::EditOK()
{
    // While the header strip shows an authoriser combo with nothing chosen, the line is not
    // committed: the combo is focused instead, when that hook is set.
    if (m_cabezal.visible && m_cabezal.autoriza.visible && !m_cabezal.autoriza.TieneSeleccion()) {
        if (enfocarAutoriza)
            enfocarAutoriza();
        return;
    }
    // The error is caught inside the action, so the refresh still runs after a failed commit.
    accion([this] {
        try {
            m_editor.AceptarLinea();
        } catch (const vb::Error &) {
            // A failed commit has shown its own message; the line stays as typed.
        }
    });
}

void EventosGrilla::FilaTitulos(int caja)
{
    grid::GridEngine &e = m_modelo.Engine();
    const int ultima = e.cols() - 1;
    // Every header cell loses bold and the default titles come back before the focused box's
    // titles are applied.
    e.updateFormat(0, 0, 0, ultima, [](grid::CellFormat &f) { f.bold = 0; });
    e.setText(0, kColCuenta, m_textos(68));
    e.setText(0, kColHaber, m_textos(67));
    e.setText(0, kColHaberCuenta, QString());
    e.setText(0, kColDebe, QString());
    // Bold column by box: 0 and 1 bold column 0, 2 bolds column 1, 3 and 4 bold kColHaber, 5 bolds
    // column 5 when the grid has one, and 6 bolds nothing.
    int negrita = caja;
    if (caja == 1) {
        e.setText(0, kColCuenta, m_textos(65));
    } else if (caja == 2) {
        e.setText(0, kColCuenta, QString());
        e.setText(0, kColHaberCuenta, m_textos(66));
    } else if (caja == 3 || caja == 4) {
        negrita = kColHaber;
    }
    if (caja == 1 || caja == 2)
        negrita = caja - 1;
    if (negrita >= 0 && negrita <= ultima && caja != 6)
        e.updateFormat(0, negrita, [](grid::CellFormat &f) { f.bold = 1; });
    // The cursor column moves to the box's own number, not to the bold column: box 1 puts the
    // cursor in column 1 while column 0 is bold.
    if (caja <= ultima) {
        // Moving the cursor column here is no row change; a grid without a current cell keeps
        // its selection.
        const QSignalBlocker bloqueo(&m_grid);
        try {
            m_grid.setCol(caja);
            // Box 2 also scrolls its cell into view.
            if (caja == 2)
                m_grid.ShowCell(m_grid.Row(), caja);
        } catch (const vb::Error &) {
        }
    }
    m_grid.viewport()->update();
}

void EventosGrilla::MonedaResultadoTC(const QString &simbolo, const QString &operador)
{
    grid::GridEngine &e = m_modelo.Engine();
    const int ultima = e.cols() - 1;
    e.setText(0, ultima, m_textos(61) + simbolo);
    e.setText(0, ultima - 1, operador + m_textos(63));
}

void EventosGrilla::GotFocus()
{
    // Focus on a data row with nothing marked marks that row; an open edit or an existing mark is
    // left alone.
    if (m_grid.Row() >= m_grid.FixedRows() && m_modelo.MarcaEdicion() == 0)
        m_modelo.setMarcaEdicion(-m_grid.Row());
}

void EventosGrilla::LostFocus()
{
    // Leaving the grid drops a mark but never ends an open edit.
    if (m_modelo.MarcaEdicion() < 0)
        m_modelo.setMarcaEdicion(0);
}

void EventosGrilla::Click()
{
    // A click while a row is open ends the edit and does nothing else.
    if (enEdicion()) {
        m_modelo.TerminarEdicion();
        m_refrescar();
        return;
    }
    const int fila = m_grid.Row();
    // A click on the header row moves to the first data row and marks it, when there is at least
    // one.
    if (fila == 0 && m_grid.Rows() - 1 >= m_grid.FixedRows()) {
        m_grid.Select(m_grid.FixedRows(), 0);
        m_modelo.setMarcaEdicion(-m_grid.Row());
        return;
    }
    // A second click on the marked row opens it with no typed character; a click elsewhere marks
    // the clicked row, so opening a row takes two clicks.
    if (std::abs(m_modelo.MarcaEdicion()) == fila)
        editar(0);
    else
        m_modelo.setMarcaEdicion(-fila);
}

void EventosGrilla::KeyDown(int &codigo, int shift)
{
    // Any shift state other than 0 leaves the key unhandled here.
    if (shift != 0)
        return;
    const int fila = m_grid.Row();
    switch (codigo) {
    case kEscape:
        if (enEdicion()) {
            m_modelo.TerminarEdicion();
            m_refrescar();
        }
        break;
    // The arrows move the mark to the row the cursor moves to, only when nothing is open; with 9
    // rows, Down on row 5 marks row 6, and Down on row 8 marks nothing.
    case kFlechaAbajo:
        if (!enEdicion() && fila < m_grid.Rows() - 1)
            m_modelo.setMarcaEdicion(-(fila + 1));
        break;
    case kFlechaArriba:
        if (!enEdicion() && fila > m_grid.FixedRows())
            m_modelo.setMarcaEdicion(-(fila - 1));
        break;
    case kSuprimir: {
        // Delete needs a data row and an eliminar hook.
        if (fila < m_grid.FixedRows() || !eliminar)
            break;
        const double asiento = NumeroDato(m_modelo.Dato(fila, kColCuenta));
        // The line number is read from the text of kColHaberCuenta; text that does not read as a
        // number gives 0.
        const double linea = vb::Val(TextoDato(m_modelo.Dato(fila, kColHaberCuenta)));
        if (asiento == 0)
            break;
        m_modelo.setRow(fila);
        // A heading row deletes the whole entry and a numbered line only that line; any other row
        // deletes nothing.
        if (linea == 0 && m_modelo.EsFilaCabezal(fila)) {
            eliminar(true);
            m_refrescar();
        } else if (linea > 0) {
            eliminar(false);
            m_refrescar();
        }
        break;
    }
    default:
        break;
    }
}

void EventosGrilla::KeyPress(int &caracter)
{
    // Enter is always swallowed; with no marked row, or with a row open, it does nothing else.
    if (caracter == kEnter) {
        caracter = 0;
        if (m_modelo.MarcaEdicion() >= 0)
            return;
        // On any data row but the last, column 0 moves to column 1 without a cursor-change event;
        // the Click that follows then opens the row if it is the marked one.
        if (m_grid.Row() != m_grid.Rows() - 1 && m_grid.Col() == 0) {
            const QSignalBlocker bloqueo(&m_grid);
            m_grid.setCol(1);
        }
        Click();
        return;
    }
    // Control characters, and keys typed during an edit, are left alone.
    if (caracter < 32 || enEdicion())
        return;
    const int col = m_grid.Col();
    const bool digito = caracter >= '0' && caracter <= '9';
    const int tecla = caracter;
    caracter = 0;
    // The key is swallowed and opens the row. It reaches the editor only in columns 0 and 1 or
    // when it is a digit, so typing 'a' in column 3 opens the row empty while '7' starts it with
    // 7.
    editar(col == 0 || col == 1 || digito ? tecla : 0);
}

void EventosGrilla::MouseDown(int boton, int, double, double)
{
    // Only the right button, outside an edit, asks for the menu.
    if (boton != kBotonDerecho || enEdicion())
        return;
    const int fila = m_grid.MouseRow();
    // Row 0 and clicks below the last row are ignored; the whole clicked row is selected and made
    // the model's row before the menu is asked for.
    if (fila < 1 || fila >= m_grid.Rows())
        return;
    m_grid.Select(fila, 0, fila, m_grid.Cols() - 1);
    m_modelo.setRow(fila);
    pedirMenu(fila, QCursor::pos());
}

bool EventosGrilla::eventFilter(QObject *objeto, QEvent *evento)
{
    // The menu key is always consumed on the grid, even when no menu follows.
    if (objeto == &m_grid && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Menu) {
        if (!enEdicion() && m_grid.Row() >= m_grid.FixedRows()) {
            // The cell's top-left corner, from twips to viewport pixels and then to screen
            // coordinates.
            const QPoint celda(m_grid.ColPos(m_grid.Col()) / kTwipsPorPixel,
                               m_grid.RowPos(m_grid.Row()) / kTwipsPorPixel);
            m_modelo.setRow(m_grid.Row());
            pedirMenu(m_grid.Row(), m_grid.viewport()->mapToGlobal(celda));
        }
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

void EventosGrilla::pedirMenu(int fila, const QPoint &posicion)
{
    emit MenuEdicion(fila, posicion);
}

void EventosGrilla::CambioCursor()
{
    // The selection is recoloured only while row-change handling is on.
    if (!m_modelo.CambioFilaActivo())
        return;
    ColorearSeleccion(m_grid, m_editor);
}

void EventosGrilla::Scroll()
{
    const int fila = m_modelo.MarcaEdicion();
    // Only an open row inside the grid moves the panel, and nothing is done when the grid has a
    // single data row.
    if (fila <= 0 || fila > m_grid.Rows() - 1 || m_grid.Rows() - 1 <= m_grid.FixedRows())
        return;
    // A visible row takes the panel along; a row scrolled out of sight hides it.
    if (m_grid.RowIsVisible(fila))
        m_panel.UbicarEdicion();
    else
        m_panel.hide();
}

} // namespace journaldoc
