#pragma once

#include <QString>

#include <cstdint>

namespace grid {
class FlexGrid;
}

namespace querydoc {

// A report file (".qin"): the grid's complete save, then, when the filter panel holds values,
// "<filterdata>", the filter-state text, "</filterdata>", "<idquery>", the report's id,
// "</idquery>" and CR LF, appended as UTF-8 after the grid's bytes.

// Saves the grid and the trailer. The file is written under a temporary name in its folder and
// then takes its name, so a failed save leaves the earlier file whole. Raises a VB error.
void GrabarInforme(const grid::FlexGrid &grilla, const QString &ruta, const QString &filtros,
                   int32_t idQuery);

// What a report file says of itself.
struct TrailerInforme {
    bool aceptado = false; // no report id, or this report's
    QString filtros;       // the filter-state text, "" when none
};
// Reads the trailer; a file of another report is not accepted. Raises a VB error when the file
// cannot be read.
TrailerInforme LeerTrailerInforme(const QString &ruta, int32_t idQuery);

} // namespace querydoc
