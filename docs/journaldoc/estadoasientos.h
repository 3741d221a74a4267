#pragma once

#include <QString>

namespace grid {
class FlexGrid;
}

namespace journaldoc {

class ModeloAsientos;

// The unsaved-entries state file: the whole grid as the document left it, so that showing the
// same document instance again (the shell's history) brings its rows back. The shell removes
// these files at exit by their "lg<session key>" prefix.

// "<carpeta>/lg<clave>a.qgr"; "" when either is empty (no file is then written or read, rather
// than one at the root of the file system). Both come from the document's address: raises as
// common::ArchivoInstancia for a key or a folder that could put the file elsewhere.
QString ArchivoEstadoAsientos(const QString &carpeta, const QString &clave);
// Writes the whole grid (data and formatting) over any earlier file; false when it failed.
bool GuardarEstadoAsientos(const grid::FlexGrid &grilla, const QString &archivo);
// Loads the file when it exists and marks every heading row with its state picture; false when
// there was nothing to load or it could not be read (the grid then keeps its rows).
bool RecargarEstadoAsientos(grid::FlexGrid &grilla, ModeloAsientos &modelo, const QString &archivo);

} // namespace journaldoc
