/*
 * Places the editing panel over the grid row being edited and lays out its header and line views
 * inside it. `UbicarEdicion` collects the row's state and the views' heights in twips, passes them
 * to the free layout function of the same name, then sets the row height and every geometry from
 * the result, converting to pixels at 15 twips each. It runs again when the grid's viewport
 * resizes, after a user resize, and when the line view reports a narrow currency box.
 */
#include "paneledicion.h"

#include "cabezalvista.h"
#include "lineavista.h"
#include "modeloasientos.h"

#include "grid/flexgrid.h"

#include <QEvent>
#include <QLineEdit>

#include <algorithm>

namespace journaldoc {

namespace {

constexpr int kTwipsPorPixel = 15;
// The line editor's boxes sit this far below its top, and as far above its bottom.
constexpr int kMargenCajas = 10;
// What the views leave beside the columns when column 1 fills the grid.
constexpr int kMargenColumnas = 300;

// Integer division truncates: 20 twips give 1 pixel.
int pixeles(int twips)
{
    return twips / kTwipsPorPixel;
}

} // namespace

PanelEdicion::PanelEdicion(grid::FlexGrid &grid, ModeloAsientos &modelo, CabezalAsiento &cabezal,
                           LineaModelo &linea, QWidget *parent)
    : QWidget(parent), m_grid(grid), m_modelo(modelo), m_cabezal(cabezal), m_linea(linea)
{
    // Hidden until `UbicarEdicion` finds a row being edited.
    setAutoFillBackground(true);
    hide();
    // The viewport, not the grid: its width is the client width the columns share, and it
    // changes after the grid's own resize.
    grid.viewport()->installEventFilter(this);
    connect(&grid, &grid::FlexGrid::AfterUserResize, this, [this] { UbicarEdicion(); });
    ajustarColumnas();
}

void PanelEdicion::ajustarColumnas()
{
    // The credit-account column takes the width the others leave, so the line editor's
    // account boxes are as wide as the grid allows.
    m_modelo.setAnchoCliente(m_grid.ClientWidth());
    m_modelo.AjustarColumnaCuenta(kMargenColumnas);
}

bool PanelEdicion::eventFilter(QObject *objeto, QEvent *evento)
{
    // A viewport resize refits the columns; the panel is moved only while it is shown.
    if (objeto == m_grid.viewport() && evento->type() == QEvent::Resize) {
        ajustarColumnas();
        if (isVisible())
            UbicarEdicion();
    }
    // The event is passed on, not consumed.
    return QWidget::eventFilter(objeto, evento);
}

void PanelEdicion::setVistas(CabezalVista *cabezal, LineaVista *linea)
{
    m_vistaCabezal = cabezal;
    m_vistaLinea = linea;
    if (linea)
        connect(linea, &LineaVista::MonedaAngosta, this, [this] { UbicarEdicion(); });
}

ColumnasGrilla PanelEdicion::columnas() const
{
    ColumnasGrilla c;
    // The first six columns' positions and widths go to the line editor's layout; the currency
    // width is never below `kAnchoMoneda`.
    for (int col = 0; col < 6; ++col) {
        c.pos[col] = m_grid.ColPos(col);
        c.ancho[col] = m_grid.ColWidth(col);
    }
    c.anchoCliente = m_grid.ClientWidth();
    if (m_vistaLinea)
        c.anchoMoneda = std::max(kAnchoMoneda, m_vistaLinea->AnchoMoneda());
    return c;
}

int PanelEdicion::altoLinea() const
{
    // Without a line view the boxes count as 315 twips, so the line is 315 + 2 × 10 = 335 twips
    // tall.
    const int cajas = m_vistaLinea ? m_vistaLinea->HeightAllCtrl() : 315;
    return cajas + 2 * kMargenCajas;
}

int PanelEdicion::altoCabezal() const
{
    // The header view's pixel height is turned back into twips for the layout.
    return m_vistaCabezal ? m_vistaCabezal->sizeHint().height() * kTwipsPorPixel : 0;
}

void PanelEdicion::UbicarEdicion()
{
    const int fila = m_modelo.MarcaEdicion();
    // Hidden when no row is being edited, the mark is past the last row, or neither the header nor
    // the line is shown.
    if (fila <= 0 || fila >= m_grid.Rows() || (!m_cabezal.visible && !m_linea.Visible())) {
        hide();
        return;
    }
    const AsientoActual &a = m_modelo.Actual();
    const int cursor = m_modelo.Row();
    EstadoPanel estado;
    estado.filaEditada = fila;
    // The header counts as edited when the cursor is on the entry's header row or the entry is new
    // (id 0).
    estado.filaCabezal = cursor == a.filaCabezal || a.id == 0;
    estado.filaLinea = !m_modelo.EsFilaCabezal(cursor);
    // The header is apart when the entry's header is a data row other than the edited one.
    estado.cabezalAparte = a.filaCabezal >= m_grid.FixedRows() && a.filaCabezal != fila;
    estado.cabezalYFilaVisibles = estado.cabezalAparte && m_grid.RowIsVisible(fila)
                                  && m_grid.RowIsVisible(a.filaCabezal);
    if (m_vistaLinea) {
        // The line height grows to fit the debit box's hint and is never reduced here.
        const int alto = m_vistaLinea->Debe()->sizeHint().height() * kTwipsPorPixel;
        if (alto > m_vistaLinea->HeightAllCtrl())
            m_vistaLinea->setHeightAllCtrl(alto);
    }
    estado.altoLinea = altoLinea();
    estado.altoCabezal = altoCabezal();
    m_ubicado = journaldoc::UbicarEdicion(estado);
    m_cabezal.visible = m_ubicado.cabezal;
    m_cabezal.sobreLinea = m_ubicado.topCabezal == 0;
    m_linea.setVisible(m_ubicado.linea);

    // The grid row takes the layout's height so the panel covers exactly that row.
    m_modelo.Engine().setRowHeight(fila, m_ubicado.alto);
    const int ancho = m_grid.ClientWidth();
    // The viewport's origin is mapped into the parent widget, and the row's position is added to
    // place the panel on it.
    const QPoint origen = m_grid.viewport()->mapTo(parentWidget(), QPoint(0, 0));
    setGeometry(origen.x(), origen.y() + pixeles(m_grid.RowPos(fila)), pixeles(ancho),
                pixeles(m_ubicado.alto));
    if (m_vistaLinea) {
        m_vistaLinea->setCajas(UbicarEditorLinea(columnas()));
        m_vistaLinea->setGeometry(0, pixeles(m_ubicado.topLinea), pixeles(ancho),
                                  pixeles(estado.altoLinea));
        m_vistaLinea->setVisible(m_ubicado.linea);
    }
    if (m_vistaCabezal) {
        m_vistaCabezal->setGeometry(0, pixeles(m_ubicado.topCabezal), pixeles(ancho),
                                    pixeles(estado.altoCabezal));
        m_vistaCabezal->setVisible(m_ubicado.cabezal);
    }
    // Shown only while the row is scrolled into view, and kept above the grid.
    setVisible(m_grid.RowIsVisible(fila));
    raise();
}

} // namespace journaldoc
