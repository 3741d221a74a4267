#pragma once

#include <QString>

namespace grid {
class FlexGrid;
}

namespace journaldoc {

class EdicionAsientos;
class ModeloAsientos;

// The state file of the unsaved grid: "lg", the instance key and "a.qgr" in the document's
// temporary folder.
QString ArchivoAsientosSinGrabar(const QString &carpetaTemporal, const QString &claveInicio);

// Shows the selection in the colours of the cursor row's kind, as the editor chose them.
void ColorearSeleccion(grid::FlexGrid &grid, const EdicionAsientos &editor);

// Brings the grid back as the document left it while the program runs: the state file loaded
// whole, every entry heading row with its state picture and the selection coloured. A missing
// or unreadable file leaves the grid as it was; the grid is always drawn again.
void RecargarAsientosSinGrabar(grid::FlexGrid &grid, ModeloAsientos &modelo,
                               EdicionAsientos &editor, const QString &carpetaTemporal,
                               const QString &claveInicio);

} // namespace journaldoc
