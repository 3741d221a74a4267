/*
 * Names, writes and reads the per-instance file that holds the whole entries grid, and after a
 * read restores each heading row's state picture from the grid's own cells.
 */
#include "estadoasientos.h"

#include "modeloasientos.h"

#include "common/carpetasesion.h"
#include "grid/flexgrid.h"
#include "grid/gridfile.h"
#include "vb/error.h"

#include <QFileInfo>

namespace journaldoc {

QString ArchivoEstadoAsientos(const QString &carpeta, const QString &clave)
{
    // An empty folder or key gives an empty name, which both functions below take as nothing to
    // do.
    if (carpeta.isEmpty() || clave.isEmpty())
        return {};
    return common::ArchivoInstancia(carpeta, QStringLiteral("lg"), clave, QStringLiteral("a.qgr"));
}

bool GuardarEstadoAsientos(const grid::FlexGrid &grilla, const QString &archivo)
{
    if (archivo.isEmpty())
        return false;
    try {
        // A vb::Error from the write becomes false.
        grid::saveGrid(grilla, archivo, grid::fileAll, {});
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

bool RecargarEstadoAsientos(grid::FlexGrid &grilla, ModeloAsientos &modelo, const QString &archivo)
{
    if (archivo.isEmpty() || !QFileInfo(archivo).isFile())
        return false;
    // Redraw stays off through the load and the icon pass and is turned back on even when the load
    // failed.
    modelo.setRedraw(false);
    bool cargado = true;
    try {
        // A failed load still runs the icon pass over whatever rows the grid holds. A heading is a
        // row with an entry number in kColCuenta and no line in kColHaberCuenta; its state is
        // stored in kColHaber.
        grilla.LoadGrid(archivo, grid::fileAll);
    } catch (const vb::Error &) {
        cargado = false;
    }
    // Heading rows get their entry's state picture; the new-entry row has no entry and takes none.
    for (int fila = modelo.FixedRows(); fila < modelo.Rows(); ++fila)
        if (TextoDato(modelo.Dato(fila, kColHaberCuenta)).isEmpty()
            && NumeroDato(modelo.Dato(fila, kColCuenta)) != 0)
            modelo.FijarIconoEstado(fila,
                                    static_cast<int16_t>(NumeroDato(modelo.Dato(fila, kColHaber))));
    modelo.setRedraw(true);
    return cargado;
}

} // namespace journaldoc
