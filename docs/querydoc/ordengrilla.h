#pragma once

#include <QString>

#include <cstdint>

namespace grid {
class FlexGrid;
}

namespace querydoc {

// The warning of a report that may be sorted but does not stay consistent when it is.
QString TextoAvisoOrden();

// Whether the consistency warning is due now: the report's sort setting is 2, the warning is
// still pending and the grid has a data row. When due, it stops being pending.
bool AvisoOrdenDebido(uint8_t ordenar, bool &pendiente, const grid::FlexGrid &grilla);

// Sorts the data rows by the current column (numbers as numbers, other cells as text) and
// makes the first data row of that column current; nothing with fewer than two data rows.
void OrdenarGrilla(grid::FlexGrid &grilla, bool ascendente);

} // namespace querydoc
