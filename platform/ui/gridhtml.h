#pragma once

#include "colors.h"

#include <QPalette>
#include <QString>

namespace grid {
class FlexGrid;
}

namespace ui {

// A self-contained HTML page of a grid as the documents export it: a heading band with the title
// and the company, one table with the grid's visible cells as shown (merges, colours, font
// styles, alignment and outline indentation), and a footer band with the export time and the
// product. The documents differ only in how wide they lay the page out and in its style sheet.
struct GridHtmlLayout {
    // Page pixels per screen pixel: the page is laid out wider than the screen.
    double scale = 1.2;
    // The table counts hidden columns too and is never narrower than the grid control.
    bool atLeastControlWidth = false;
    // Decimals of a cell's share of the table width (always written with a point).
    int percentDecimals = 2;
    // The rules between "<style>" and "</style>".
    QString styles;
};

// A cell's text safe inside the page; an empty text is a non-breaking space.
QString CodificarHTML(const QString &texto);
// `"#RRGGBB"`, quotes included; a system colour takes the palette's colour.
QString ColorHTML(VbColor color, const QPalette &paleta);
// Whether a shown text is a plain number: digits, "," and at most one ".", and a "-" only in
// front; an empty text counts as one.
bool EsTextoNumerico(const QString &texto);

// The page of the grid's visible rows and columns. Every text is escaped as cells are;
// `fechaHora` is the export's date and time as the footer shows it.
QString GridHtmlPage(const grid::FlexGrid &grilla, const QString &titulo, const QString &empresa,
                     const QString &pie, const QString &fechaHora, const GridHtmlLayout &layout);

} // namespace ui
