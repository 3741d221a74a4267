#pragma once

#include "color/vbcolor.h"

#include <QPalette>
#include <QString>

namespace grid {
class FlexGrid;
}

namespace querydoc {

// A self-contained HTML page of a report grid: a heading band with the report and the company,
// one table with the grid's visible cells as shown (merges, colours, font styles, alignment and
// outline indentation), and a footer band with the export time and the product.

// A cell's text safe inside the page; an empty text is a non-breaking space.
QString CodificarHTML(const QString &texto);
// `"#RRGGBB"`, quotes included; a system colour takes the palette's colour.
QString ColorHTML(vbcolor::VbColor color, const QPalette &paleta);
// Whether a shown text reads as a number with the workstation's separators.
bool EsTextoNumerico(const QString &texto);
// The page of the grid's visible rows and columns. The titles are escaped as cells are;
// `fechaHora` is the export's date and time as the footer shows it.
QString ExportarGrillaHTML(const grid::FlexGrid &grilla, const QString &titulo,
                           const QString &empresa, const QString &pie, const QString &fechaHora);

} // namespace querydoc
