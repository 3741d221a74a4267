/*
 * Lays out the report's HTML page of a grid by handing the shared grid-to-HTML module the report's
 * scale, the decimals it shows for percentages and its style sheet.
 */
#include "paginahtml.h"

#include "ui/gridhtml.h"

namespace querydoc {

QString ExportarGrillaHTML(const grid::FlexGrid &g, const QString &titulo, const QString &empresa,
                           const QString &pie, const QString &fechaHora)
{
    ui::GridHtmlLayout layout;
    // The page is drawn 1.2 times the grid's size and shows percentages with two decimals.
    layout.scale = 1.2;
    layout.percentDecimals = 2;
    // The class rules are joined into one string; only some of them are ended by CR LF, and the
    // rest simply follow one another.
    layout.styles
        = QStringLiteral(".stBody{FONT-WEIGHT: normal; FONT-SIZE: 8pt; COLOR: #666666;Font-FAMILY: tahoma , arial}")
        + QStringLiteral(" .stTbTitleMargin {PADDING-RIGHT: 2px; PADDING-LEFT: 2px; PADDING-BOTTOM: 2px; PADDING-TOP: 2px;Font-FAMILY: tahoma , arial}")
        + QStringLiteral(".stTitle {FONT-SIZE: 8pt; COLOR: #586a9c; Font-FAMILY: tahoma , arial}\r\n")
        + QStringLiteral(".stTitleC {FONT-WEIGHT: bold; FONT-SIZE: 10pt; COLOR: #586a9c; Font-FAMILY: tahoma , arial}\r\n")
        + QStringLiteral(".stTDFixed{FONT-SIZE: 9pt; FONT-FAMILY: tahoma, arial}")
        + QStringLiteral(".stTDFont{FONT-SIZE: 8pt; FONT-FAMILY: tahoma, arial}")
        + QStringLiteral(".stTableH { BORDER-BOTTOM: #000000 1px solid}")
        + QStringLiteral(".stTableF { BORDER-TOP: #000000 1px solid}");
    return ui::GridHtmlPage(g, titulo, empresa, pie, fechaHora, layout);
}

} // namespace querydoc
