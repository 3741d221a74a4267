/*
 * Turns a FlexGrid into an HTML page with three tables: a heading with title and company, the grid
 * itself, and a footer with date/time and footer text. Column widths in screen twips are scaled by
 * layout.scale into page pixels. Each cell's width is written as its percentage of the table
 * width. Merged ranges become COLSPAN/ROWSPAN. Each cell's colours, bold/italic/underline,
 * alignment and outline indent are carried over. CodificarHTML escapes every piece of text, and
 * ColorHTML turns grid colours into quoted hex attributes.
 */
#include "gridhtml.h"

#include "twips.h"

#include "grid/flexgrid.h"
#include "grid/gridtypes.h"
#include "vb/conversion.h"
#include "vb/variant.h"

#include <cmath>

namespace ui {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// One indent step, repeated once per outline level of a subtotal row.
const QString kSangria = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");

QString textoAlineacion(int alineacion, int tipoDato, const QString &texto)
{
    // Alignments 0–8 map to fixed ALIGN/VALIGN attributes. Any other value lets the column type
    // decide: dates get no attribute, booleans are centred, and numeric-looking text is
    // right-aligned.
    switch (alineacion) {
    case 0: return QStringLiteral(" VALIGN=TOP");
    case 1: return {};
    case 2: return QStringLiteral(" VALIGN=BOTTOM");
    case 3: return QStringLiteral(" ALIGN=CENTER VALIGN=TOP");
    case 4: return QStringLiteral(" ALIGN=CENTER");
    case 5: return QStringLiteral(" ALIGN=CENTER VALIGN=BOTTOM");
    case 6: return QStringLiteral(" ALIGN=RIGHT VALIGN=TOP");
    case 7: return QStringLiteral(" ALIGN=RIGHT");
    case 8: return QStringLiteral(" ALIGN=RIGHT VALIGN=BOTTOM");
    default: break;
    }
    if (tipoDato == int(vb::VarType::Date))
        return {};
    if (tipoDato == int(vb::VarType::Boolean))
        return QStringLiteral(" ALIGN=CENTER");
    return EsTextoNumerico(texto) ? QStringLiteral(" ALIGN=RIGHT") : QString();
}

bool celdaBooleana(const grid::FlexGrid &g, int setting, int r, int c)
{
    // Reads one per-cell setting of row r, column c and converts it with CBool.
    return vb::CBool(g.Cell(setting, vb::Variant(int32_t(r)), vb::Variant(int32_t(c))));
}

VbColor colorCelda(const grid::FlexGrid &g, int setting, int r, int c)
{
    // Callers treat a zero result as "the cell has no colour of its own".
    return vb::CLng(g.Cell(setting, vb::Variant(int32_t(r)), vb::Variant(int32_t(c))));
}

// Twips on the screen to pixels on the page.
double pixelesPagina(double twips, const GridHtmlLayout &layout)
{
    // The result grows with layout.scale; a scale of 0.5 gives half the screen pixel width.
    return twips * layout.scale / kTwipsPerPixel;
}

double anchoTablaTwips(const grid::FlexGrid &g, const GridHtmlLayout &layout)
{
    // With atLeastControlWidth, hidden columns count too and the sum is raised to the control's
    // on-screen width; without it, only visible columns count.
    double suma = 0;
    for (int c = 0; c < g.Cols(); ++c) {
        if (layout.atLeastControlWidth || !g.ColHidden(c))
            suma += g.ColWidth(c);
    }
    if (layout.atLeastControlWidth)
        suma = std::max(suma, pixelsToTwips(g.width()));
    return suma;
}

// A point whatever the workstation's separator: browsers read no other.
QString textoPorcentaje(double porcentaje, int decimales)
{
    // With 0 decimals, 33.4 becomes "33"; with 2 decimals it becomes "33.40".
    if (decimales <= 0)
        return QString::number(std::lround(porcentaje));
    return QString::number(porcentaje, 'f', decimales);
}

} // namespace

QString CodificarHTML(const QString &texto)
{
    QString codificado = texto;
    // '&' goes first so the entities written for '<' and '>' are not escaped again.
    codificado.replace(u'&', QStringLiteral("&amp;"));
    codificado.replace(u'<', QStringLiteral("&lt;"));
    codificado.replace(u'>', QStringLiteral("&gt;"));
    // Empty text becomes &nbsp;, so the cell always has content.
    return codificado.isEmpty() ? QStringLiteral("&nbsp;") : codificado;
}

QString ColorHTML(VbColor color, const QPalette &paleta)
{
    const QColor c = vbcolor::toQColor(color, paleta);
    // The colour is resolved through the palette. RGB 255,215,0 gives "\"#FFD700\"", quotes
    // included.
    return QStringLiteral("\"#%1%2%3\"")
        .arg(c.red(), 2, 16, QChar(u'0'))
        .arg(c.green(), 2, 16, QChar(u'0'))
        .arg(c.blue(), 2, 16, QChar(u'0'))
        .toUpper();
}

bool EsTextoNumerico(const QString &texto)
{
    // Accepts a leading '-', digits, commas anywhere and at most one '.'. "-1,234.5" is numeric
    // and "1-2" is not. Blank text is numeric because the loop never runs.
    const QString t = texto.trimmed();
    bool punto = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar ch = t.at(i);
        if (ch == u'-') {
            if (i > 0)
                return false;
        } else if (ch == u'.') {
            if (punto)
                return false;
            punto = true;
        } else if (ch != u',' && (ch < u'0' || ch > u'9')) {
            return false;
        }
    }
    return true;
}

QString GridHtmlPage(const grid::FlexGrid &g, const QString &titulo, const QString &empresa,
                     const QString &pie, const QString &fechaHora, const GridHtmlLayout &layout)
{
    using namespace grid;
    // Computed once in page pixels and used both for the table WIDTH and for every cell's
    // percentage.
    const float anchoTabla = float(pixelesPagina(anchoTablaTwips(g, layout), layout));
    const QString textoAncho = QString::number(qint64(anchoTabla));
    const QPalette paleta = g.palette();
    const bool conEsquema = g.OutlineBar() != 0;

    QString filas;
    // Kept across rows: a subtotal row sets it, and the rows after it reuse it until the next
    // subtotal. So detail rows under a level-2 subtotal get eight &nbsp;.
    QString sangria;
    for (int r = 0; r < g.Rows(); ++r) {
        // A hidden or zero-height row writes no TR at all.
        if (g.RowHeight(r) == 0 || g.RowHidden(r))
            continue;
        filas += QStringLiteral("<TR>") + kCrLf;
        for (int c = 0; c < g.Cols(); ++c) {
            if (g.ColWidth(c) == 0 || g.ColHidden(c))
                continue;
            int r1 = r, c1 = c, r2 = r, c2 = c;
            // Widens r1..c2 to the merged block around (r, c); an unmerged cell stays its own
            // range.
            g.GetMergedRange(r, c, r1, c1, r2, c2);
            // Only the block's top-left cell writes a TD; the other cells of the block are covered
            // by the spans.
            if (c1 < c || r1 < r)
                continue;
            QString extension;
            if (c2 > c)
                extension = QStringLiteral(" COLSPAN=") + QString::number(c2 - c + 1);
            if (r2 > r)
                extension += QStringLiteral(" ROWSPAN=") + QString::number(r2 - r + 1);
            double anchoCelda = 0;
            // The span's width adds up every column of the block, hidden ones included.
            for (int k = c1; k <= c2; ++k)
                anchoCelda += g.ColWidth(k);
            anchoCelda = pixelesPagina(anchoCelda, layout);

            const int tipoDato = g.ColDataType(c);
            const QString mostrado
                = vb::CStr(g.Cell(cpTextDisplay, vb::Variant(int32_t(r)), vb::Variant(int32_t(c))));
            QString texto = mostrado;
            // In data rows of a boolean column, a display text whose Val is non-zero prints "Y";
            // anything else prints empty, which becomes &nbsp;. Fixed rows keep their heading
            // text.
            if (r >= g.FixedRows() && tipoDato == int(vb::VarType::Boolean))
                texto = vb::Val(texto) != 0 ? QStringLiteral("Y") : QString();
            texto = CodificarHTML(texto);
            // Escaping comes before the indent is added, so the &nbsp; entities stay markup.
            if (conEsquema && c == g.OutlineCol()) {
                if (g.IsSubtotal(r))
                    sangria = kSangria.repeated(std::max(0, g.RowOutlineLevel(r)));
                texto = sangria + texto;
            }

            const bool fija = c < g.FixedCols() || r < g.FixedRows();
            QString fondo;
            // A cell's own colour wins; otherwise a fixed cell gets BackColorFixed, and other
            // cells get no BGCOLOR.
            if (const auto color = colorCelda(g, cpBackColor, r, c))
                fondo = QStringLiteral(" BGCOLOR=") + ColorHTML(color, paleta);
            else if (fija)
                fondo = QStringLiteral(" BGCOLOR=") + ColorHTML(g.BackColorFixed(), paleta);
            // Only fixed cells get a border colour.
            const QString borde = fija
                ? QStringLiteral(" BORDERCOLOR=") + ColorHTML(g.GridColorFixed(), paleta)
                : QString();
            QString frente;
            if (const auto color = colorCelda(g, cpForeColor, r, c))
                frente = QStringLiteral(" COLOR=") + ColorHTML(color, paleta);
            else if (fija)
                frente = QStringLiteral(" COLOR=") + ColorHTML(g.ForeColorFixed(), paleta);

            // Closed in reverse, so that the page nests its tags.
            QString abre;
            QString cierra;
            // With bold and underline set, abre becomes "<B><U>" and cierra "</U></B>".
            const std::pair<int, const char *> estilos[] = {
                {cpFontBold, "B"}, {cpFontItalic, "I"}, {cpFontUnderline, "U"}};
            for (const auto &[setting, etiqueta] : estilos) {
                if (!celdaBooleana(g, setting, r, c))
                    continue;
                abre += QStringLiteral("<%1>").arg(QLatin1String(etiqueta));
                cierra.prepend(QStringLiteral("</%1>").arg(QLatin1String(etiqueta)));
            }

            // A 100-pixel cell in a 400-pixel table gets 25%. A zero table width gives 0 instead
            // of dividing by zero.
            const double porcentaje = anchoTabla > 0 ? anchoCelda * 100 / anchoTabla : 0;
            // The class names refer to rules that layout.styles is expected to define.
            QString celda = QStringLiteral("<td ")
                + (fija ? QStringLiteral("class=\"stTDFixed\"") : QStringLiteral("class=\"stTDFont\""))
                + QStringLiteral(" Width = \"") + textoPorcentaje(porcentaje, layout.percentDecimals)
                + QStringLiteral("%\"") + fondo + textoAlineacion(g.ColAlignment(c), tipoDato, mostrado)
                + borde + extension + QStringLiteral(">");
            if (!frente.isEmpty())
                celda += QStringLiteral("<FONT") + frente + QStringLiteral(">");
            celda += abre + texto + cierra;
            if (!frente.isEmpty())
                celda += QStringLiteral("</FONT>");
            filas += celda + QStringLiteral("</TD>") + kCrLf;
        }
        filas += QStringLiteral("</TR>") + kCrLf;
    }

    // Unlike the cells, the grid table's WIDTH is in pixels.
    const QString tabla = QStringLiteral("<TABLE CELLSPACING=0 CELLPADDING=0 vALIGN=CENTER WIDTH=")
        + textoAncho + QStringLiteral(">") + kCrLf + filas + QStringLiteral("</TABLE>") + kCrLf + kCrLf;
    // Escaped once, then used both in <title> and in the heading.
    const QString tituloHtml = CodificarHTML(titulo);
    QString pagina;
    pagina += QStringLiteral("<html>") + kCrLf + QStringLiteral("<head>") + kCrLf
        + QStringLiteral("<meta charset=\"utf-8\">") + kCrLf
        + QStringLiteral("<title>") + tituloHtml + QStringLiteral("</title>") + kCrLf;
    // layout.styles is inserted as-is, without escaping.
    pagina += QStringLiteral("<style>") + layout.styles + QStringLiteral("</style></head>") + kCrLf;
    pagina += QStringLiteral("<body class=\"stBody\">") + kCrLf;
    pagina += QStringLiteral("<table width=\"") + textoAncho
        + QStringLiteral("\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" class=\"stTableH\">") + kCrLf
        + QStringLiteral("<tr><td align=\"left\" width=\"60%\" class=\"stTbTitleMargin\"><span class=\"stTitleC\">")
        + tituloHtml + QStringLiteral("</span></td>")
        + QStringLiteral("<td align=\"right\" width=\"40%\" class=\"stTbTitleMargin\"><span class=\"stTitle\">")
        + CodificarHTML(empresa) + QStringLiteral("</span></td></tr>") + kCrLf
        + QStringLiteral("</table><br>") + kCrLf;
    pagina += tabla + kCrLf + QStringLiteral("<br>");
    // The footer puts the date/time on the left and the footer text on the right, with the same
    // width as the grid.
    pagina += QStringLiteral("<table width=\"") + textoAncho
        + QStringLiteral("\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" class=\"stTableF\">") + kCrLf
        + QStringLiteral("<tr><td><span class=stTitle>") + CodificarHTML(fechaHora) + QStringLiteral("</span></td>")
        + QStringLiteral("<td align=right><span class=\"stTitle\">") + CodificarHTML(pie)
        + QStringLiteral("</span></td></tr>") + QStringLiteral("</table>") + QStringLiteral("</body></html>");
    return pagina;
}

} // namespace ui
