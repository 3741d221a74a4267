/*
 * Restores the unsaved grid from its state file in the temporary folder, then rebuilds what the
 * file does not hold: the heading rows' state pictures, the model's current row and the selection
 * colours. Redraw stays off throughout and is turned back on by a guard on every return path.
 */
#include "recargaasientos.h"

#include "edicionasientos.h"

#include "grid/flexgrid.h"
#include "grid/gridfile.h"
#include "vb/error.h"

#include <QDir>
#include <QFileInfo>

namespace journaldoc {

QString ArchivoAsientosSinGrabar(const QString &carpetaTemporal, const QString &claveInicio)
{
    return QDir(carpetaTemporal).filePath(QStringLiteral("lg") + claveInicio
                                          + QStringLiteral("a.qgr"));
}

void ColorearSeleccion(grid::FlexGrid &grid, const EdicionAsientos &editor)
{
    grid.setBackColorSel(static_cast<vbcolor::VbColor>(editor.ColorFondoSeleccion()));
    grid.setForeColorSel(static_cast<vbcolor::VbColor>(editor.ColorTextoSeleccion()));
}

void RecargarAsientosSinGrabar(grid::FlexGrid &grid, ModeloAsientos &modelo,
                               EdicionAsientos &editor, const QString &carpetaTemporal,
                               const QString &claveInicio)
{
    if (carpetaTemporal.isEmpty())
        return;
    grid.setRedraw(false);
    // The destructor turns redraw back on whether the function returns early, finishes or lets a
    // non-vb exception through.
    struct Redibujo {
        grid::FlexGrid &grid;
        ~Redibujo() { grid.setRedraw(true); }
    } redibujo{grid};
    const QString archivo = ArchivoAsientosSinGrabar(carpetaTemporal, claveInicio);
    if (!QFileInfo(archivo).isFile())
        return;
    try {
        grid.LoadGrid(archivo, grid::fileAll);
    } catch (const vb::Error &) {
        // An unreadable file leaves the grid's rows as they were.
    }
    // The pictures go on the heading rows; the new-entry row has no entry and takes none.
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        // A heading row has an empty kColHaberCuenta text and a nonzero id in kColCuenta; its
        // kColHaber cell holds the state number the picture is chosen from.
        if (TextoDato(modelo.Dato(r, kColHaberCuenta)).isEmpty()
            && NumeroDato(modelo.Dato(r, kColCuenta)) != 0)
            modelo.FijarIconoEstado(r, static_cast<int16_t>(NumeroDato(modelo.Dato(r, kColHaber))));
    }
    modelo.setRow(grid.Row());
    // Change-of-row handling is forced on only for the editor's CambioFila call, then set back to
    // what it was.
    const bool activo = modelo.CambioFilaActivo();
    modelo.setCambioFila(true);
    editor.CambioFila();
    ColorearSeleccion(grid, editor);
    modelo.setCambioFila(activo);
}

} // namespace journaldoc
