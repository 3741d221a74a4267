/*
 * Draws a FlexGrid's visible cells onto a QPainter, either on the widget itself or, with onScreen
 * false, on another device such as a printer. The caller supplies the visible rows and columns as
 * spans of index, pixel position and size; layoutCells turns them into one box per cell, resolving
 * merged ranges and text spill, and paint walks those boxes in four passes of backgrounds, grid
 * lines, content and borders, then draws the sheet edge and the focus rectangle. Engine, look and
 * palette are taken from the grid at construction. Selection colours, focus rectangle, cell button
 * and sort mark are drawn only on screen.
 */
#include "gridpainter.h"

#include "cellvalue.h"

#include "color/vbcolor.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace grid {

namespace {

// Sizes in the grid's pixels: text inset, indent per outline level, outline box, check box and
// cell button width.
constexpr int kTextMargin = 2;
constexpr int kOutlineIndent = 14;
constexpr int kOutlineBox = 9;
constexpr int kCheckSize = 13;
constexpr int kButtonWidth = 16;

Qt::Alignment toQtAlignment(int code, bool number)
{
    // General alignment puts numbers right and text left, centred vertically. Other codes are
    // clamped to left-centre when out of range and then split: code / 3 picks the horizontal part,
    // code % 3 the vertical, so 5 gives centred and bottom.
    if (code == alignGeneral)
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    if (code < 0 || code > alignRightBottom)
        code = alignLeftCenter;
    static constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}

bool horizontalLines(int mode)
{
    // Horizontal lines come with any mode below 9 except 0 and 7; vertical ones with 1 to 3, 7 and
    // 9 or above. So 2 draws both, 4 only horizontal, 7 only vertical, 0 neither.
    return mode != 0 && mode != 7 && mode < 9;
}

bool verticalLines(int mode)
{
    return (mode >= 1 && mode <= 3) || mode == 7 || mode >= 9;
}

} // namespace

// With onScreen false, selection colours, the focus rectangle, the cell button and the sort mark
// are left out.
GridPainter::GridPainter(const FlexGrid &grid, bool onScreen)
    : m_grid(grid), m_engine(grid.engine()), m_look(grid.look()), m_palette(grid.palette()),
      m_onScreen(onScreen)
{
}

QColor GridPainter::color(VbColor value) const
{
    return vbcolor::toQColor(value, m_palette);
}

bool GridPainter::isFixed(int row, int col) const
{
    return row < m_engine.fixedRows() || col < m_engine.fixedCols();
}

bool GridPainter::isFrozen(int row, int col) const
{
    // Fixed rows and columns count as frozen too; callers test isFixed first, so this only decides
    // for scrollable cells.
    return row < m_engine.fixedRows() + m_engine.frozenRows()
        || col < m_engine.fixedCols() + m_engine.frozenCols();
}

std::vector<GridPainter::CellBox> GridPainter::layoutCells(const std::vector<Span> &rows,
                                                           const std::vector<Span> &cols) const
{
    std::vector<CellBox> boxes;
    boxes.reserve(rows.size() * cols.size());
    const int mode = m_engine.mergeMode();
    // Spill mode is kept out of merging; it only widens the text rectangle below.
    const bool merging = mode != mergeNever && mode != mergeSpill;
    const QFontMetrics metrics(m_grid.font());
    // Union of the visible spans whose index lies in [first, last], held on the x axis so one
    // helper serves rows and columns; spans of size 0 are left out.
    auto spanOf = [](const std::vector<Span> &spans, int first, int last) {
        QRect r;
        for (const Span &s : spans)
            if (s.index >= first && s.index <= last && s.size > 0)
                r |= QRect(s.pos, 0, s.size, 1);
        return r;
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Span &rs = rows[i];
        // Hidden rows and columns, of size 0 or less, get no box.
        if (rs.size <= 0)
            continue;
        for (std::size_t j = 0; j < cols.size(); ++j) {
            const Span &cs = cols[j];
            if (cs.size <= 0)
                continue;
            CellBox box{rs.index, cs.index, QRect(cs.pos, rs.pos, cs.size, rs.size), {},
                        m_engine.look(rs.index, cs.index)};
            if (merging) {
                // The range has columns on x and rows on y, as the spanOf calls read it.
                const QRect range = m_engine.mergedRange(rs.index, cs.index);
                if (range.width() > 1 || range.height() > 1) {
                    // Paint a merged range once, from its first visible cell.
                    const QRect across = spanOf(cols, range.left(), range.right());
                    const QRect down = spanOf(rows, range.top(), range.bottom());
                    // Only the cell at the first visible column and row of the range paints it:
                    // with columns 2 to 4 merged and column 2 scrolled out or hidden, column 3
                    // draws the whole visible part and column 4 is skipped.
                    if (across.left() != cs.pos || down.left() != rs.pos)
                        continue;
                    box.rect = QRect(across.left(), down.left(), across.width(), down.width());
                }
            }
            box.textRect = box.rect;
            // Text of a scrollable cell widens its text rectangle over following columns while
            // each is adjacent and empty; text needing 150 px in a 60 px cell with two empty 50 px
            // neighbours grows it to 110, then 160, and stops.
            if (mode == mergeSpill && !isFixed(rs.index, cs.index)) {
                const QString text = m_engine.displayText(rs.index, cs.index);
                int needed = metrics.horizontalAdvance(text) + 2 * kTextMargin;
                for (std::size_t k = j + 1; needed > box.textRect.width() && k < cols.size(); ++k) {
                    // A column that does not start right after the rectangle, or one holding text,
                    // ends the spill.
                    if (cols[k].pos != box.textRect.right() + 1
                        || !m_engine.textAt(rs.index, cols[k].index).isEmpty())
                        break;
                    box.textRect.setRight(box.textRect.right() + cols[k].size);
                }
            }
            boxes.push_back(box);
        }
    }
    return boxes;
}

void GridPainter::paint(QPainter &painter, const std::vector<Span> &rows,
                        const std::vector<Span> &cols) const
{
    // Each pass covers every box before the next starts, so a later cell's background cannot paint
    // over text spilled into it, and borders lie on top of everything.
    const std::vector<CellBox> boxes = layoutCells(rows, cols);
    painter.save();
    for (const CellBox &box : boxes)
        paintBackground(painter, box);
    for (const CellBox &box : boxes)
        paintGridLines(painter, box);
    for (const CellBox &box : boxes)
        paintContent(painter, box);
    for (const CellBox &box : boxes)
        paintBorders(painter, box);

    paintSheetBorder(painter, rows, cols);

    // Drawn only on screen, with a focus style set, while the grid has focus and no editor is
    // open; style 1 is dotted, 2 a two-pixel solid line, any other one pixel solid.
    if (m_onScreen && m_look.focusRect != 0 && m_grid.hasFocus() && !m_grid.isEditing()) {
        for (const CellBox &box : boxes) {
            if (box.row == m_grid.Row() && box.col == m_grid.Col()) {
                QPen pen(color(m_look.foreColor));
                pen.setStyle(m_look.focusRect == 1 ? Qt::DotLine : Qt::SolidLine);
                pen.setWidth(m_look.focusRect == 2 ? 2 : 1);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                // Shrunk by one pixel so the right and bottom edges stay inside the cell.
                painter.drawRect(box.rect.adjusted(0, 0, -1, -1));
            }
        }
    }
    painter.restore();
}

void GridPainter::paintBackground(QPainter &painter, const CellBox &box) const
{
    const int row = box.row;
    const int col = box.col;
    const CellFormat *format = box.format;
    VbColor back;
    // Priority: fixed colour, then selection on screen, the cell's own colour, frozen, alternate
    // rows and the base colour; zero counts as no colour set. With one fixed row, row 2 gives (2 -
    // 1) % 2 = 1 and takes the alternate colour, row 1 does not.
    if (isFixed(row, col)) {
        back = m_look.backColorFixed;
    } else if (m_onScreen && m_grid.isCellSelected(row, col)) {
        back = m_look.backColorSel;
    } else if (format && format->backColor != 0) {
        back = format->backColor;
    } else if (m_look.backColorFrozen != 0 && isFrozen(row, col)) {
        back = m_look.backColorFrozen;
    } else if (m_look.backColorAlternate != 0 && (row - m_engine.fixedRows()) % 2 == 1) {
        back = m_look.backColorAlternate;
    } else {
        back = m_look.backColor;
    }
    // For fixed cells a cell's own colour still wins over the fixed colour, whereas a selected
    // scrollable cell ignores it.
    if (isFixed(row, col) && format && format->backColor != 0)
        back = format->backColor;
    painter.fillRect(box.rect, color(back));
}

void GridPainter::paintGridLines(QPainter &painter, const CellBox &box) const
{
    const bool fixed = isFixed(box.row, box.col);
    // Fixed cells use their own line mode and colour. Each cell draws only its bottom and right
    // edges, at rect.bottom() and rect.right(), so neighbouring cells do not draw the same line
    // twice.
    const int mode = fixed ? m_look.gridLinesFixed : m_look.gridLines;
    painter.setPen(color(fixed ? m_look.gridColorFixed : m_look.gridColor));
    const QRect &r = box.rect;
    if (horizontalLines(mode))
        painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    // The right edge is left out when the cell's text spills past it.
    if (verticalLines(mode) && box.textRect.right() == r.right())
        painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

void GridPainter::paintContent(QPainter &painter, const CellBox &box) const
{
    const int row = box.row;
    const int col = box.col;
    const bool fixed = isFixed(row, col);
    const CellFormat *format = box.format;
    const Column &column = m_engine.column(col);
    const Row &rowInfo = m_engine.row(row);

    // Format fields below zero mean the grid font's setting is kept, as do an empty font name and
    // a size of zero.
    QFont font = m_grid.font();
    if (format) {
        if (!format->fontName().isEmpty())
            font.setFamily(format->fontName());
        if (format->fontSize() > 0)
            font.setPointSizeF(format->fontSize());
        if (format->bold >= 0)
            font.setBold(format->bold);
        if (format->italic >= 0)
            font.setItalic(format->italic);
        if (format->underline >= 0)
            font.setUnderline(format->underline);
        if (format->strikeout >= 0)
            font.setStrikeOut(format->strikeout);
    }
    // Cells are laid out in the grid's own pixels. On a device of another resolution (a printer)
    // a font in points would be resolved at that resolution and then scaled once more with the
    // painter, so it is fixed in the grid's pixels first.
    const QPaintDevice *device = painter.device();
    // Only fonts sized in points are converted; 10 pt at a grid DPI of 96 becomes qRound(13.33) =
    // 13 px.
    if (font.pixelSize() <= 0 && device && device->logicalDpiY() != m_grid.logicalDpiY())
        font.setPixelSize(std::max(1, qRound(font.pointSizeF() * m_grid.logicalDpiY() / 72.0)));
    painter.setFont(font);

    VbColor fore;
    // Selection colours apply only to scrollable cells on screen; otherwise a cell's own colour
    // wins, even on fixed cells.
    const bool selected = !fixed && m_onScreen && m_grid.isCellSelected(row, col);
    if (format && format->foreColor != 0 && !selected)
        fore = format->foreColor;
    else if (fixed)
        fore = m_look.foreColorFixed;
    else if (selected)
        fore = m_look.foreColorSel;
    else if (m_look.foreColorFrozen != 0 && isFrozen(row, col))
        fore = m_look.foreColorFrozen;
    else if (m_look.foreColorAlternate != 0 && (row - m_engine.fixedRows()) % 2 == 1)
        fore = m_look.foreColorAlternate;
    else
        fore = m_look.foreColor;
    painter.setPen(color(fore));

    // The text area is the text rectangle less 2 px on each side and less the last pixel column
    // and row, which the grid lines use.
    QRect area = box.textRect.adjusted(kTextMargin, 0, -kTextMargin - 1, -1);
    painter.save();
    // Clipping to textRect lets spilled text cover neighbours but nothing past the spill.
    painter.setClipRect(box.textRect);

    // Outline marks in the tree column.
    if (!fixed && m_look.outlineBar > 0 && col == m_look.outlineCol && rowInfo.subtotal) {
        const int x = area.left() + rowInfo.outlineLevel * kOutlineIndent;
        const QRect mark(x, area.center().y() - kOutlineBox / 2, kOutlineBox, kOutlineBox);
        painter.drawRect(mark);
        painter.drawLine(mark.left() + 2, mark.center().y(), mark.right() - 2, mark.center().y());
        if (rowInfo.collapsed)
            painter.drawLine(mark.center().x(), mark.top() + 2, mark.center().x(), mark.bottom() - 2);
        area.setLeft(x + kOutlineIndent);
    }

    // Check box, left of the text.
    const int check = m_engine.checkState(row, col);
    // Each element drawn at the left moves area.left so the text starts after it; the check box
    // takes 13 + 2 px.
    if (check != checkNone) {
        QStyleOptionButton option;
        option.rect = QRect(area.left(), area.center().y() - kCheckSize / 2, kCheckSize, kCheckSize);
        option.state = QStyle::State_Enabled
            | (check == checkChecked ? QStyle::State_On
                                     : check == checkGrayed ? QStyle::State_NoChange : QStyle::State_Off);
        option.palette = m_palette;
        m_grid.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, &m_grid);
        area.setLeft(area.left() + kCheckSize + kTextMargin);
    }

    // Picture, left-centred unless aligned otherwise; the text moves aside unless drawn over it.
    if (format && !format->picture().isNull()) {
        QSize size = format->picture().size();
        // A picture taller than the area is scaled to its height keeping the aspect ratio; smaller
        // ones keep their size.
        if (size.height() > area.height())
            size.scale(size.width(), area.height(), Qt::KeepAspectRatio);
        // General alignment counts as text here, so such a picture sits left and centred.
        const Qt::Alignment where = toQtAlignment(format->pictureAlignment(), false);
        const QRect target = QStyle::alignedRect(Qt::LeftToRight, where, size, area);
        painter.drawImage(target, format->picture());
        // The text moves right of the picture only when the picture is left-aligned and
        // PicturesOver is off.
        if (!m_look.picturesOver && (where & Qt::AlignLeft))
            area.setLeft(target.right() + kTextMargin);
    }

    // The cell button of a "..." column on the current cell.
    const bool button = m_onScreen && row == m_grid.m_buttonRow && col == m_grid.m_buttonCol
        && !m_grid.isEditing();
    if (button) {
        // The button takes the rightmost 16 px of the full cell rather than of the inset area, and
        // the text then ends one pixel before it.
        const QRect buttonRect(box.rect.right() - kButtonWidth, box.rect.top(), kButtonWidth,
                               box.rect.height() - 1);
        QStyleOptionButton option;
        option.rect = buttonRect;
        option.state = QStyle::State_Enabled | QStyle::State_Raised;
        option.palette = m_palette;
        m_grid.style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, &m_grid);
        if (!m_grid.m_cellButtonPicture.isNull())
            painter.drawImage(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                                  m_grid.m_cellButtonPicture.size(), buttonRect),
                              m_grid.m_cellButtonPicture);
        else
            painter.drawText(buttonRect, Qt::AlignCenter, QStringLiteral("..."));
        area.setRight(buttonRect.left() - 1);
    }

    // Sort mark of the explorer bar in the last fixed row.
    if (m_onScreen && (m_grid.m_explorerBar & 4) && row == m_engine.fixedRows() - 1
        && col == m_grid.m_sortColumn) {
        const int x = area.right() - 8;
        const int y = area.center().y();
        QPolygon triangle;
        if (m_grid.m_sortOrder == sortGenericAscending)
            triangle << QPoint(x, y + 3) << QPoint(x + 8, y + 3) << QPoint(x + 4, y - 3);
        else
            triangle << QPoint(x, y - 3) << QPoint(x + 8, y - 3) << QPoint(x + 4, y + 3);
        painter.setBrush(painter.pen().color());
        painter.drawPolygon(triangle);
        painter.setBrush(Qt::NoBrush);
        area.setRight(x - kTextMargin);
    }

    // Scrollable cells of a boolean column show only their check box, no text.
    if (!(m_engine.isBooleanColumn(col) && !fixed)) {
        const QString text = m_engine.displayText(row, col);
        if (!text.isEmpty()) {
            // A cell's own alignment wins; otherwise the column's, and for fixed cells the
            // column's fixed alignment when it is set. Numbers are right-aligned only under
            // general alignment in scrollable cells whose text reads as a number.
            int code = format && format->alignment >= 0 ? format->alignment : column.alignment;
            if (fixed && column.fixedAlignment >= 0 && !(format && format->alignment >= 0))
                code = column.fixedAlignment;
            double number;
            const bool isNumber = code == alignGeneral && !fixed && readNumber(text, number);
            int flags = toQtAlignment(code, isNumber);
            if (m_look.wordWrap)
                flags |= Qt::TextWordWrap;
            painter.drawText(area, flags, text);
        }
    }
    painter.restore();
}

void GridPainter::paintSheetBorder(QPainter &painter, const std::vector<Span> &rows,
                                   const std::vector<Span> &cols) const
{
    // The edge of the sheet shows on the right and at the bottom once the last cells are in view.
    auto end = [](const std::vector<Span> &spans) {
        // Finds the highest visible index among the spans and the far pixel edge of that span.
        int last = -1;
        int edge = 0;
        for (const Span &s : spans) {
            if (s.size > 0 && s.index > last) {
                last = s.index;
                edge = s.pos + s.size - 1;
            }
        }
        return std::pair(last, edge);
    };
    const auto [lastRow, bottom] = end(rows);
    const auto [lastCol, right] = end(cols);
    // Nothing visible on one axis means no edge is drawn.
    if (lastRow < 0 || lastCol < 0)
        return;
    auto lastVisible = [](int count, auto visible) {
        for (int i = count - 1; i >= 0; --i)
            if (visible(i))
                return i;
        return -1;
    };
    painter.setPen(color(m_look.sheetBorder));
    // The right edge is drawn only when the last column in view is the grid's last column of
    // nonzero width, running from the top of the painted area to the bottom edge; the bottom edge
    // works the same way for rows.
    if (lastCol == lastVisible(m_engine.cols(), [this](int c) { return m_grid.colWidthPx(c) > 0; }))
        painter.drawLine(right, 0, right, bottom);
    if (lastRow == lastVisible(m_engine.rows(), [this](int r) { return m_grid.rowHeightPx(r) > 0; }))
        painter.drawLine(0, bottom, right, bottom);
}

void GridPainter::paintBorders(QPainter &painter, const CellBox &box) const
{
    const CellFormat *format = box.format;
    if (!format || !format->hasBorder())
        return;
    const QColor c = color(format->borderColor);
    const QRect &r = box.rect;
    // border[0] to border[3] are the left, top, right and bottom widths in pixels, filled inside
    // the cell rect: a right border of 2 on a rect ending at x 99 fills x 98 and 99.
    if (format->border[0] > 0)
        painter.fillRect(QRect(r.left(), r.top(), format->border[0], r.height()), c);
    if (format->border[1] > 0)
        painter.fillRect(QRect(r.left(), r.top(), r.width(), format->border[1]), c);
    if (format->border[2] > 0)
        painter.fillRect(QRect(r.right() + 1 - format->border[2], r.top(), format->border[2], r.height()), c);
    if (format->border[3] > 0)
        painter.fillRect(QRect(r.left(), r.bottom() + 1 - format->border[3], r.width(), format->border[3]), c);
}

} // namespace grid
