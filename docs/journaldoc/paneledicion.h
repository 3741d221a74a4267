#pragma once

#include "ubicacionedicion.h"

#include <QWidget>

namespace grid {
class FlexGrid;
}

namespace journaldoc {

class CabezalVista;
class LineaModelo;
class LineaVista;
class ModeloAsientos;
struct CabezalAsiento;

// The edit panel laid over the grid row being edited: the header strip, the line editor or both,
// the row grown to the panel's height and the line editor's boxes under the grid's columns. It
// is a sibling of the grid, not its child, so that disabling the grid around the account search
// leaves the editor usable.
class PanelEdicion : public QWidget {
public:
    // All outlive the panel; the header strip and the line editor become its children.
    PanelEdicion(grid::FlexGrid &grid, ModeloAsientos &modelo, CabezalAsiento &cabezal,
                 LineaModelo &linea, QWidget *parent);

    void setVistas(CabezalVista *cabezal, LineaVista *linea);
    // Places the panel over the edited row, or hides it when no row is being edited or the row
    // is scrolled out of view.
    void UbicarEdicion();
    // The measures the panel was placed with, in twips.
    const PanelUbicado &Ubicacion() const { return m_ubicado; }

protected:
    // A resized grid widens its credit-account column and places the panel again.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    ColumnasGrilla columnas() const;
    void ajustarColumnas();
    int altoLinea() const;
    int altoCabezal() const;

    grid::FlexGrid &m_grid;
    ModeloAsientos &m_modelo;
    CabezalAsiento &m_cabezal;
    LineaModelo &m_linea;
    CabezalVista *m_vistaCabezal = nullptr;
    LineaVista *m_vistaLinea = nullptr;
    PanelUbicado m_ubicado;
};

} // namespace journaldoc
