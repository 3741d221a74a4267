/*
 * Helpers for sorting a report's result grid. They give the consistency warning's text, a one-shot
 * check of whether that warning is due, and a sort of the current column's data rows that turns
 * redrawing off while it runs.
 */
#include "ordengrilla.h"

#include "grid/flexgrid.h"
#include "vb/error.h"
#include "vb/variant.h"

namespace querydoc {

QString TextoAvisoOrden()
{
    return QStringLiteral("Esta consulta permite ordenar pero no mantiene la consistencia del "
                          "informe.\r\nPara volver al estado actual y ver un informe consistente "
                          "deberá volver a consultar.");
}

bool AvisoOrdenDebido(uint8_t ordenar, bool &pendiente, const grid::FlexGrid &grilla)
{
    if (ordenar != 2 || !pendiente || grilla.Rows() <= grilla.FixedRows())
        return false;
    pendiente = false;
    return true;
}

void OrdenarGrilla(grid::FlexGrid &grilla, bool ascendente)
{
    // Rows() - 1 is the last row index, so with one fixed row a grid of 2 rows returns here, and a
    // grid of 3 rows sorts its two data rows.
    if (grilla.Rows() - 1 <= grilla.FixedRows())
        return;
    const int columna = grilla.Col();
    grilla.setRedraw(false);
    try {
        // The sort works on the selection, so only the current column's data rows are selected
        // first.
        grilla.Select(grilla.FixedRows(), columna, vb::Variant(grilla.Rows() - 1),
                      vb::Variant(columna));
        grilla.setSort(ascendente ? 1 : 2);
        grilla.Select(grilla.FixedRows(), columna);
    } catch (const vb::Error &) {
        // A sort that fails leaves the rows as they were.
    }
    grilla.setRedraw(true);
}

} // namespace querydoc
