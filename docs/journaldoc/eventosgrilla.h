#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

namespace grid {
class FlexGrid;
}

namespace journaldoc {

class EdicionAsientos;
class LineaVista;
class ModeloAsientos;
class PanelEdicion;
struct CabezalAsiento;

// How the entries grid and the line editor drive the editing: two clicks, Enter or a typed key
// open a row, arrows move the row marker, Delete removes an entry or a line, the edit menu is
// asked for by the menu key or the right button, the selection is coloured by row kind and the
// panel follows its row when the grid scrolls. From the editor it titles the grid's columns for
// the focused box and hands a finished line to the commit.
class EventosGrilla : public QObject {
    Q_OBJECT
public:
    // All outlive the handler. `textos` gives message n; `refrescar` shows the editor's state
    // after a change made here.
    EventosGrilla(grid::FlexGrid &grid, ModeloAsientos &modelo, EdicionAsientos &editor,
                  CabezalAsiento &cabezal, LineaVista &linea, PanelEdicion &panel,
                  std::function<QString(int)> textos, std::function<void()> refrescar,
                  QObject *parent = nullptr);

    // Deletes the entry of the cursor row (true) or its line (false); the delete routine.
    std::function<void(bool asientoEntero)> eliminar;
    // Focuses the authoriser combo of the header strip.
    std::function<void()> enfocarAutoriza;

    // The line editor's finished line: committed unless an authoriser must be chosen first.
    void EditOK();
    // Titles the grid's header row for the focused box (0 none, 1 to 6 the boxes).
    void FilaTitulos(int caja);
    // The other currency's symbol and the rate's operator title the last two columns.
    void MonedaResultadoTC(const QString &simbolo, const QString &operador);

    // Grid events.
    void GotFocus();
    void LostFocus();
    void Click();
    void KeyDown(int &codigo, int shift);
    void KeyPress(int &caracter);
    void MouseDown(int boton, int shift, double x, double y);
    void CambioCursor();
    void Scroll();

protected:
    // The menu key asks for the edit menu at the current cell.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

signals:
    // The edit menu is asked for on data row `fila`, to open at `posicion` (global).
    void MenuEdicion(int fila, const QPoint &posicion);

private:
    bool enEdicion() const;
    // Runs an editor action and shows its result.
    void accion(const std::function<void()> &hacer);
    void editar(int caracter);
    void pedirMenu(int fila, const QPoint &posicion);

    grid::FlexGrid &m_grid;
    ModeloAsientos &m_modelo;
    EdicionAsientos &m_editor;
    CabezalAsiento &m_cabezal;
    LineaVista &m_linea;
    PanelEdicion &m_panel;
    std::function<QString(int)> m_textos;
    std::function<void()> m_refrescar;
};

} // namespace journaldoc
