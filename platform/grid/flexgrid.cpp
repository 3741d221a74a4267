/*
 * Implements a scriptable grid widget on a scroll area. The cell engine m_engine holds rows,
 * columns, texts and formats. The widget lays them out in pixels, paints them through GridPainter,
 * and turns mouse and keyboard input into moves, selections, edits and script events. Each engine
 * change calls onEngineChanged, which clamps the current cell and the selection and marks the
 * layout dirty; ensureLayout then rebuilds the scrollable row list and the scroll bars lazily,
 * before any geometry is read. Scripts get positions and sizes in twips, 15 per pixel. Edits open
 * a line or combo editor over the cell, which eventFilter watches; commitEdit runs ValidateEdit
 * before writing the text back and emitting AfterEdit.
 */
#include "flexgrid.h"

#include "cellpicture.h"
#include "cellvalue.h"
#include "gridfile.h"
#include "gridpainter.h"

#include "color/vbcolor.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace grid {

namespace {

// Scripts measure in twips, and a pixel counts as 15 of them here, so the 64-pixel default column
// is 960 twips.
constexpr int kTwipsPerPixel = 15;
constexpr int kInvalidPropertyValue = 380;
constexpr int kReadOnlyProperty = 383;
constexpr int kDefaultColWidthPx = 64;
// The strip, in pixels left of a fixed cell's right edge, in which a left press starts a column
// resize instead of a header sort.
constexpr int kResizeGrip = 3;
// The width of the button at the right of a cell whose combo list is "...". The editor is narrowed
// by this amount, and presses inside the strip emit CellButtonClick.
constexpr int kCellButtonWidth = 16;

int toTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

int toPixels(int twips)
{
    // Rounds to the nearest pixel: 20 twips give 1 pixel and 23 twips give 2.
    return static_cast<int>(std::lround(twips / double(kTwipsPerPixel)));
}

int shiftMask(Qt::KeyboardModifiers modifiers)
{
    // Shift, Ctrl and Alt become bits 1, 2 and 4, so Ctrl+Shift gives 3.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

int buttonMask(Qt::MouseButtons buttons)
{
    // The left, right and middle buttons become bits 1, 2 and 4, so a left plus right drag reports
    // 3.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0);
}

// VB key codes (vbKeyReturn and the like) for Qt keys.
int vbKeyCode(int key)
{
    // Letters and digits keep their Qt codes, which equal their ASCII codes ('A' is 65).
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    // F1 gives 112 and F16 gives 127.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F16)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // Any other key keeps the low 16 bits of its Qt code.
    default: return key & 0xFFFF;
    }
}

bool isOmitted(const vb::Variant &v)
{
    // A script argument left out and one passed as Null both mean "use the default" to every
    // caller in this file.
    return v.isMissing() || v.isNull();
}

Qt::CursorShape cursorFor(int pointer)
{
    // Any pointer value not listed falls back to the arrow cursor.
    switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 7: return Qt::SizeVerCursor;
    case 9: return Qt::SizeHorCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 15: return Qt::SizeAllCursor;
    case 54: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
    }
}

// One item of a combo list: "text", or "#value;text" where the value is what ComboData gives.
struct ComboItem {
    QString text;
    vb::Variant value;
};

// Splits on '|' and skips empty entries, so a leading '|' adds no item. "#12;Twelve|Other" gives
// "Twelve" with value "12" and "Other" with value "Other". An entry that starts with '#' but has
// no ';' is kept whole, both as its text and as its value.
std::vector<ComboItem> parseComboList(const QString &list)
{
    std::vector<ComboItem> items;
    for (const QString &entry : list.split(QLatin1Char('|'))) {
        if (entry.isEmpty())
            continue;
        if (entry.startsWith(QLatin1Char('#'))) {
            const int semicolon = entry.indexOf(QLatin1Char(';'));
            if (semicolon > 0) {
                items.push_back({entry.mid(semicolon + 1), vb::Variant(entry.mid(1, semicolon - 1))});
                continue;
            }
        }
        items.push_back({entry, vb::Variant(entry)});
    }
    return items;
}

} // namespace

FlexGrid::FlexGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The listener is installed before the first sizing, so the initial 10 columns by 50 rows
    // already pass through onEngineChanged.
    m_engine.setChangeListener([this](bool layout) { onEngineChanged(layout); });
    m_engine.beginBulk();
    m_engine.setCols(10);
    m_engine.setRows(50);
    m_engine.endBulk();
}

FlexGrid::~FlexGrid()
{
    // The listener captures `this`, so it is removed before the widget is destroyed; otherwise the
    // engine could call back into a dead widget.
    m_engine.setChangeListener({});
}

GridLook &FlexGrid::editLook()
{
    // Every look setter goes through here. The repaint is queued before the caller writes the
    // field, and it runs later from the event loop, so it sees the new value.
    viewport()->update();
    return m_look;
}

// Keeps the current cell and the selection end inside the engine's new bounds: with 5 rows a
// current row of 7 becomes 4, and with no rows it becomes 0. An open editor whose cell no longer
// exists is closed without committing. A layout change only marks the layout dirty, and
// ensureLayout rebuilds it on next use.
void FlexGrid::onEngineChanged(bool layout)
{
    const int rows = m_engine.rows();
    const int cols = m_engine.cols();
    auto clamp = [](int v, int count) { return count == 0 ? 0 : std::clamp(v, 0, count - 1); };
    m_row = clamp(m_row, rows);
    m_rowSel = clamp(m_rowSel, rows);
    m_col = clamp(m_col, cols);
    m_colSel = clamp(m_colSel, cols);
    if (m_editor && (m_editRow >= rows || m_editCol >= cols))
        closeEditor();
    if (layout)
        m_layoutDirty = true;
    // While Redraw is off, no repaint is requested; setRedraw repaints when it is switched back
    // on.
    if (m_redraw)
        viewport()->update();
}

// ---- layout -------------------------------------------------------------------------------

int FlexGrid::defaultRowHeightPx() const
{
    // The font height plus 4 pixels, but never less than RowHeightMin.
    return std::max(fontMetrics().height() + 4, toPixels(m_rowHeightMin));
}

int FlexGrid::defaultColWidthPx() const
{
    return kDefaultColWidthPx;
}

int FlexGrid::colWidthPx(int col) const
{
    const Column &c = m_engine.column(col);
    if (c.hidden)
        return 0;
    // A negative width means the column was never sized and takes the 64-pixel default. A hidden
    // column is 0 wide, which the layout loops treat as not shown.
    return c.width < 0 ? defaultColWidthPx() : toPixels(c.width);
}

int FlexGrid::rowHeightPx(int row) const
{
    const grid::Row &r = m_engine.row(row);
    if (!r.isVisible())
        return 0;
    if (r.height < 0)
        return defaultRowHeightPx();
    // Explicit heights are also held up to RowHeightMin.
    return std::max(toPixels(r.height), toPixels(m_rowHeightMin));
}

void FlexGrid::ensureLayout() const
{
    // Rebuilds when the widget marked the layout dirty or when the engine's layout counter moved
    // since the last rebuild. The method is const so that getters can call it, and the cached
    // members it sets are therefore changed from a const method.
    if (!m_layoutDirty && m_layoutChanges == m_engine.layoutChanges())
        return;
    m_layoutDirty = false;
    m_layoutChanges = m_engine.layoutChanges();
    m_scrollRows.clear();
    const int rows = m_engine.rows();
    // m_scrollRows lists, in order, each visible row at or after the first scrollable row. The
    // vertical scroll bar's value is an index into this list, so hidden rows take no scroll steps.
    for (int r = firstScrollableRow(); r < rows; ++r)
        if (m_engine.row(r).isVisible())
            m_scrollRows.push_back(r);
    const_cast<FlexGrid *>(this)->updateScrollBars();
}

std::vector<int> FlexGrid::scrollableCols() const
{
    // The columns after the fixed ones that have a width above zero, in order. The horizontal
    // scroll bar's value is an index into this list.
    std::vector<int> cols;
    for (int c = firstScrollableCol(); c < m_engine.cols(); ++c)
        if (colWidthPx(c) > 0)
            cols.push_back(c);
    return cols;
}

void FlexGrid::updateScrollBars()
{
    // Rows scroll one at a time; the last position shows the last rows filling the height.
    int fixedHeight = 0;
    for (int r = 0; r < firstScrollableRow(); ++r)
        fixedHeight += rowHeightPx(r);
    const int available = viewport()->height() - fixedHeight;
    int fitted = 0;
    // Counts how many rows, taken from the bottom, fit below the fixed rows. With 300 free pixels
    // and rows of 20, 15 rows fit, so a list of 40 rows gives a maximum top index of 25.
    for (int used = 0, i = static_cast<int>(m_scrollRows.size()) - 1; i >= 0; --i) {
        used += rowHeightPx(m_scrollRows[i]);
        if (used > available)
            break;
        ++fitted;
    }
    const int count = static_cast<int>(m_scrollRows.size());
    const int maxTop = std::max(0, count - fitted);
    QScrollBar *v = verticalScrollBar();
    // Signals are blocked so that setting the range and value here does not reach scrollContentsBy
    // and emit AfterScroll.
    const QSignalBlocker blockV(v);
    v->setRange(0, maxTop);
    v->setPageStep(std::max(1, fitted));
    // A shorter row list or a taller viewport pulls the top index back into range.
    m_topIndex = std::clamp(m_topIndex, 0, maxTop);
    v->setValue(m_topIndex);

    int fixedWidth = 0;
    for (int c = 0; c < firstScrollableCol(); ++c)
        fixedWidth += colWidthPx(c);
    const std::vector<int> scrollCols = scrollableCols();
    int fittedCols = 0;
    for (int used = 0, i = static_cast<int>(scrollCols.size()) - 1; i >= 0; --i) {
        used += colWidthPx(scrollCols[i]);
        if (used > viewport()->width() - fixedWidth)
            break;
        ++fittedCols;
    }
    const int maxLeft = std::max(0, static_cast<int>(scrollCols.size()) - fittedCols);
    QScrollBar *h = horizontalScrollBar();
    const QSignalBlocker blockH(h);
    h->setRange(0, maxLeft);
    h->setPageStep(std::max(1, fittedCols));
    // LeftCol is kept as a column number, not an index. lower_bound maps it to the first
    // scrollable column at or after it, for example when it was hidden, and the index is then
    // capped at the maximum.
    const auto it = std::lower_bound(scrollCols.begin(), scrollCols.end(), m_leftCol);
    const int leftIndex = std::min(maxLeft, static_cast<int>(it - scrollCols.begin()));
    h->setValue(leftIndex);
    // With no scrollable columns, LeftCol falls back to the first scrollable column.
    m_leftCol = leftIndex < static_cast<int>(scrollCols.size()) ? scrollCols[leftIndex] : firstScrollableCol();
}

// Lists the fixed rows first, from the top, then the scrollable rows from the top index until the
// viewport height is reached. The last span may run past the bottom edge. Hidden fixed rows appear
// with size 0. Positions are in viewport pixels.
std::vector<FlexGrid::Span> FlexGrid::visibleRowSpans() const
{
    ensureLayout();
    std::vector<Span> spans;
    int pos = 0;
    for (int r = 0; r < firstScrollableRow() && r < m_engine.rows(); ++r) {
        spans.push_back({r, pos, rowHeightPx(r)});
        pos += spans.back().size;
    }
    const int height = viewport()->height();
    for (std::size_t i = m_topIndex; i < m_scrollRows.size() && pos < height; ++i) {
        spans.push_back({m_scrollRows[i], pos, rowHeightPx(m_scrollRows[i])});
        pos += spans.back().size;
    }
    return spans;
}

// Lists the fixed columns, then every column from LeftCol onward until the width is filled. Unlike
// the row list, hidden scrollable columns are included here with size 0, and later code must skip
// them.
std::vector<FlexGrid::Span> FlexGrid::visibleColSpans() const
{
    ensureLayout();
    std::vector<Span> spans;
    int pos = 0;
    const int cols = m_engine.cols();
    for (int c = 0; c < firstScrollableCol() && c < cols; ++c) {
        spans.push_back({c, pos, colWidthPx(c)});
        pos += spans.back().size;
    }
    const int width = viewport()->width();
    for (int c = std::max(m_leftCol, firstScrollableCol()); c < cols && pos < width; ++c) {
        spans.push_back({c, pos, colWidthPx(c)});
        pos += spans.back().size;
    }
    // Short of the right edge every column is placed: the last shown one takes the rest, and
    // the hidden ones after it stay hidden, at the new edge.
    if (m_look.extendLastCol && pos < width) {
        // For example, at 500 pixels wide with columns ending at 420, the last column with a
        // nonzero width grows by 80, and any zero-width spans after it move to position 500.
        const int extra = width - pos;
        for (auto s = spans.rbegin(); s != spans.rend(); ++s) {
            if (s->size > 0) {
                s->size += extra;
                break;
            }
            s->pos += extra;
        }
    }
    return spans;
}

bool FlexGrid::cellAt(const QPoint &point, int &row, int &col) const
{
    // The result is true only when both the row and the column are hit. A miss on either axis
    // leaves that output at -1, and zero-size spans are skipped, so hidden cells are never hit.
    row = col = -1;
    for (const Span &s : visibleRowSpans())
        if (s.size > 0 && point.y() >= s.pos && point.y() < s.pos + s.size)
            row = s.index;
    for (const Span &s : visibleColSpans())
        if (s.size > 0 && point.x() >= s.pos && point.x() < s.pos + s.size)
            col = s.index;
    return row >= 0 && col >= 0;
}

QRect FlexGrid::cellRect(int row, int col) const
{
    QRect rows;
    QRect cols;
    for (const Span &s : visibleRowSpans())
        if (s.index == row)
            rows = QRect(0, s.pos, 1, s.size);
    for (const Span &s : visibleColSpans())
        if (s.index == col)
            cols = QRect(s.pos, 0, s.size, 1);
    // The rect is empty when the row or column is not among the shown spans or has no size, so an
    // editor on a cell scrolled out of view gets an empty geometry.
    if (rows.isEmpty() || cols.isEmpty())
        return {};
    return QRect(cols.left(), rows.top(), cols.width(), rows.height());
}

// ---- painting -----------------------------------------------------------------------------

void FlexGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const GridPainter gridPainter(*this, true);
    // The whole viewport is filled with BackColorBkg first, so the area past the last row and
    // column shows that colour; GridPainter then draws the shown spans over it.
    painter.fillRect(viewport()->rect(), vbcolor::toQColor(m_look.backColorBkg, palette()));
    gridPainter.paint(painter, visibleRowSpans(), visibleColSpans());
}

void FlexGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new size changes how many rows and columns fit, so the scroll ranges are rebuilt now
    // rather than at the next paint, and an open editor follows its cell.
    m_layoutDirty = true;
    ensureLayout();
    if (m_editor)
        m_editor->setGeometry(cellRect(m_editRow, m_editCol));
}

// The pixel deltas are ignored because the scroll bars count rows and columns: the new top index
// and left column are read from their values. AfterScroll fires only if either one actually
// changed.
void FlexGrid::scrollContentsBy(int, int)
{
    ensureLayout();
    const int oldTop = TopRow();
    const int oldLeft = m_leftCol;
    m_topIndex = verticalScrollBar()->value();
    const std::vector<int> scrollCols = scrollableCols();
    const int h = horizontalScrollBar()->value();
    if (h < static_cast<int>(scrollCols.size()))
        m_leftCol = scrollCols[h];
    if (m_editor)
        m_editor->setGeometry(cellRect(m_editRow, m_editCol));
    viewport()->update();
    emitAfterScroll(oldTop, oldLeft);
}

void FlexGrid::emitAfterScroll(int oldTop, int oldLeft)
{
    if (oldTop != TopRow() || oldLeft != m_leftCol)
        emit AfterScroll(oldTop, oldLeft, TopRow(), m_leftCol);
}

// ---- scrolling and geometry -----------------------------------------------------------------

int FlexGrid::TopRow() const
{
    // The row at the top index. With no visible scrollable rows, it is the first scrollable row,
    // capped at the last row, or 0 for an empty grid.
    ensureLayout();
    if (m_topIndex < static_cast<int>(m_scrollRows.size()))
        return m_scrollRows[m_topIndex];
    return std::min(firstScrollableRow(), std::max(0, m_engine.rows() - 1));
}

void FlexGrid::setTopRow(int row)
{
    m_engine.checkRow(row);
    ensureLayout();
    // Puts the row, or the next visible row after it if it is hidden, at the top. The scroll bar
    // clamps values past its maximum, so asking for the last row shows the last page. The value
    // change reaches scrollContentsBy, which emits AfterScroll.
    const auto it = std::lower_bound(m_scrollRows.begin(), m_scrollRows.end(), row);
    verticalScrollBar()->setValue(static_cast<int>(it - m_scrollRows.begin()));
}

int FlexGrid::LeftCol() const
{
    ensureLayout();
    return m_leftCol;
}

void FlexGrid::setLeftCol(int col)
{
    m_engine.checkCol(col);
    ensureLayout(); // the scroll range must know of width changes made since the last paint
    const std::vector<int> scrollCols = scrollableCols();
    const auto it = std::lower_bound(scrollCols.begin(), scrollCols.end(), col);
    // Works like setTopRow: a hidden column maps to the next shown one, and the scroll bar clamps
    // the index.
    horizontalScrollBar()->setValue(static_cast<int>(it - scrollCols.begin()));
}

int FlexGrid::BottomRow() const
{
    // The last span may be only partly shown, so BottomRow can name a row cut off at the bottom
    // edge, which RowIsVisible reports as not visible.
    const std::vector<Span> spans = visibleRowSpans();
    return spans.empty() ? 0 : spans.back().index;
}

bool FlexGrid::RowIsVisible(int row) const
{
    m_engine.checkRow(row);
    const int height = viewport()->height();
    for (const Span &s : visibleRowSpans())
        if (s.index == row)
            return s.size > 0 && s.pos + s.size <= height;
    return false;
}

bool FlexGrid::ColIsVisible(int col) const
{
    m_engine.checkCol(col);
    const int width = viewport()->width();
    for (const Span &s : visibleColSpans())
        if (s.index == col)
            return s.size > 0 && s.pos + s.size <= width;
    return false;
}

void FlexGrid::ShowCell(int row, int col)
{
    m_engine.checkRow(row);
    m_engine.checkCol(col);
    ensureLayout();
    // Scrolls only when needed, and only for scrollable, visible rows and columns; fixed ones are
    // already on screen.
    if (row >= firstScrollableRow() && m_engine.row(row).isVisible() && !RowIsVisible(row)) {
        if (row < TopRow()) {
            setTopRow(row);
        } else {
            int fixedHeight = 0;
            for (int r = 0; r < firstScrollableRow(); ++r)
                fixedHeight += rowHeightPx(r);
            const int available = viewport()->height() - fixedHeight;
            auto it = std::lower_bound(m_scrollRows.begin(), m_scrollRows.end(), row);
            int index = static_cast<int>(it - m_scrollRows.begin());
            // Walks up from the wanted row, adding heights until the free height is used up, so
            // the row ends at the bottom. With 100 free pixels and rows of 30, the row plus two
            // rows above it fit, so the top index becomes the row's index minus 2.
            for (int used = rowHeightPx(row); index > 0; --index) {
                used += rowHeightPx(m_scrollRows[index - 1]);
                if (used > available)
                    break;
            }
            verticalScrollBar()->setValue(index);
        }
    }
    if (col >= firstScrollableCol() && colWidthPx(col) > 0 && !ColIsVisible(col)) {
        if (col < m_leftCol) {
            setLeftCol(col);
        } else {
            int fixedWidth = 0;
            for (int c = 0; c < firstScrollableCol(); ++c)
                fixedWidth += colWidthPx(c);
            int left = col;
            // Works the same way for columns, but on column numbers, so hidden columns on the way
            // add nothing.
            for (int used = colWidthPx(col); left > firstScrollableCol(); --left) {
                used += colWidthPx(left - 1);
                if (used > viewport()->width() - fixedWidth)
                    break;
            }
            setLeftCol(left);
        }
    }
}

int FlexGrid::RowPos(int row) const
{
    // The offset of the row's top from the top of the viewport, in twips. Fixed rows count from 0,
    // scrollable rows from TopRow, and rows scrolled above the top get a negative position.
    m_engine.checkRow(row);
    int pos = 0;
    const int scrollStart = firstScrollableRow();
    for (int r = 0; r < std::min(row, scrollStart); ++r)
        pos += rowHeightPx(r);
    if (row >= scrollStart) {
        const int top = TopRow();
        if (row >= top)
            for (int r = top; r < row; ++r)
                pos += rowHeightPx(r);
        else
            for (int r = row; r < top; ++r)
                pos -= rowHeightPx(r);
    }
    return toTwips(pos);
}

int FlexGrid::ColPos(int col) const
{
    // Works like RowPos, measured from LeftCol.
    m_engine.checkCol(col);
    int pos = 0;
    const int scrollStart = firstScrollableCol();
    for (int c = 0; c < std::min(col, scrollStart); ++c)
        pos += colWidthPx(c);
    if (col >= scrollStart) {
        const int left = LeftCol();
        if (col >= left)
            for (int c = left; c < col; ++c)
                pos += colWidthPx(c);
        else
            for (int c = col; c < left; ++c)
                pos -= colWidthPx(c);
    }
    return toTwips(pos);
}

int FlexGrid::CellTop()
{
    // Reading CellTop or CellLeft scrolls the current cell into view first, so the position
    // returned is the one the cell has once shown.
    ShowCell(m_row, m_col);
    return RowPos(m_row);
}

int FlexGrid::CellLeft()
{
    ShowCell(m_row, m_col);
    return ColPos(m_col);
}

int FlexGrid::CellWidth() const
{
    return toTwips(colWidthPx(m_col));
}

int FlexGrid::CellHeight() const
{
    return toTwips(rowHeightPx(m_row));
}

int FlexGrid::ClientWidth() const
{
    return toTwips(viewport()->width());
}

int FlexGrid::ClientHeight() const
{
    return toTwips(viewport()->height());
}

int FlexGrid::ColWidth(int col) const
{
    const Column &c = m_engine.column(col);
    // Reported in twips as stored. An unsized column reports the 64-pixel default, 960 twips.
    // Unlike colWidthPx, a hidden column still reports its width.
    return c.width < 0 ? toTwips(defaultColWidthPx()) : c.width;
}

void FlexGrid::setColWidth(int col, int twips)
{
    // Marks the width as set before storing it; ColWidthSet reads this mark, and a user
    // drag-resize sets it too.
    m_engine.editColumn(col).widthSet = true;
    m_engine.setColWidth(col, twips);
}

bool FlexGrid::ColWidthSet(int col) const
{
    return m_engine.column(col).widthSet;
}

int FlexGrid::RowHeight(int row) const
{
    const grid::Row &r = m_engine.row(row);
    // In twips. The stored height is used unless it is below RowHeightMin, and hidden rows still
    // report a height.
    return r.height < 0 ? toTwips(defaultRowHeightPx()) : std::max(r.height, m_rowHeightMin);
}

void FlexGrid::setRowHeightMin(int twips)
{
    // Negative values become 0. The layout is rebuilt because any row's height may change.
    m_rowHeightMin = std::max(0, twips);
    onEngineChanged(true);
}

// ---- structure ----------------------------------------------------------------------------

void FlexGrid::setFormatString(const QString &format)
{
    m_formatString = format;
    // The format is column titles separated by '|', optionally followed by ';' and row titles.
    // "<Name|^Qty|>Price;A|B" gives three columns aligned left, centre and right, titled Name, Qty
    // and Price, and writes "A" and "B" into column 0 of rows 1 and 2.
    const int semicolon = format.indexOf(QLatin1Char(';'));
    const QString columnPart = semicolon < 0 ? format : format.left(semicolon);
    const QStringList fields = columnPart.split(QLatin1Char('|'));
    const QFontMetrics metrics(font());
    m_engine.beginBulk();
    // An empty column part leaves the column count alone. Otherwise there is one column per field
    // and, if the grid had no rows, one fixed header row.
    if (!columnPart.isEmpty()) {
        m_engine.setCols(static_cast<int>(fields.size()));
        if (m_engine.rows() == 0) {
            m_engine.setRows(1);
            m_engine.setFixedRows(1);
        }
        for (int c = 0; c < fields.size(); ++c) {
            QString text = fields[c];
            Column &column = m_engine.editColumn(c);
            if (!text.isEmpty()) {
                const QChar mark = text.front();
                const int code = mark == QLatin1Char('<') ? alignLeftCenter
                    : mark == QLatin1Char('^')            ? alignCenterCenter
                    : mark == QLatin1Char('>')            ? alignRightCenter
                                                          : -1;
                if (code >= 0) {
                    column.alignment = static_cast<int8_t>(code);
                    text.remove(0, 1);
                }
            }
            m_engine.setText(0, c, text);
            // Each titled column is sized to its title plus 8 pixels; an untitled one returns to
            // the default width.
            column.width = text.isEmpty() ? -1 : toTwips(metrics.horizontalAdvance(text) + 8);
        }
    }
    if (semicolon >= 0 && m_engine.cols() > 0) {
        const QStringList rowTitles = format.mid(semicolon + 1).split(QLatin1Char('|'));
        for (int i = 0; i < rowTitles.size(); ++i) {
            const int row = i + 1;
            // Rows are added as needed to hold the row titles.
            if (row >= m_engine.rows())
                m_engine.setRows(row + 1);
            m_engine.setText(row, 0, rowTitles[i]);
        }
    }
    m_engine.columnsChanged();
    m_engine.endBulk();
}

void FlexGrid::AddItem(const QString &item, const vb::Variant &row)
{
    // An omitted row appends the item; -1 is passed to the engine for that.
    m_engine.addItem(item, isOmitted(row) ? -1 : vb::CLng(row));
}

void FlexGrid::RemoveItem(const vb::Variant &row)
{
    // An omitted row removes the current row.
    m_engine.removeItem(isOmitted(row) ? m_row : vb::CLng(row));
}

void FlexGrid::setText(const QString &text)
{
    m_engine.setText(m_row, m_col, text);
}

QString FlexGrid::Clip() const
{
    const QRect selected = selectedRange();
    // The text of the normalised selection block, as the engine joins it.
    return m_engine.rangeText(selected.top(), selected.left(), selected.bottom(), selected.right());
}

int FlexGrid::FindRow(const vb::Variant &item, int start, int col, bool caseSensitive,
                      bool fullMatch) const
{
    // A negative start searches from the first non-fixed row, and a negative column searches the
    // rows' data through the engine instead of cell texts.
    if (start < 0)
        start = m_engine.fixedRows();
    if (col < 0)
        return m_engine.findRowData(item, start);
    m_engine.checkCol(col);
    const QString wanted = vb::CStr(item);
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int r = start; r < m_engine.rows(); ++r) {
        const QString &text = m_engine.textAt(r, col);
        // The item is compared as text, either whole or as a prefix, with the requested case rule.
        // The result is -1 when no row matches.
        if (fullMatch ? text.compare(wanted, cs) == 0 : text.startsWith(wanted, cs))
            return r;
    }
    return -1;
}

void FlexGrid::copyToClipboard() const
{
    QString text = Clip();
    // Carriage returns in the Clip text become line feeds before the text reaches the system
    // clipboard.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QApplication::clipboard()->setText(text);
}

// ---- Cell ----------------------------------------------------------------------------------

void FlexGrid::resolveRange(const vb::Variant &row1, const vb::Variant &col1,
                            const vb::Variant &row2, const vb::Variant &col2, int &r1, int &c1,
                            int &r2, int &c2) const
{
    // Omitted corners default to the current cell, and an omitted far corner defaults to the near
    // one, so a Cell call with no range reads the current cell. Each corner is range-checked
    // before the pair is ordered, so (5,2)-(1,0) becomes (1,0)-(5,2).
    r1 = isOmitted(row1) ? m_row : vb::CLng(row1);
    c1 = isOmitted(col1) ? m_col : vb::CLng(col1);
    r2 = isOmitted(row2) ? r1 : vb::CLng(row2);
    c2 = isOmitted(col2) ? c1 : vb::CLng(col2);
    m_engine.checkRow(r1);
    m_engine.checkRow(r2);
    m_engine.checkCol(c1);
    m_engine.checkCol(c2);
    if (r1 > r2)
        std::swap(r1, r2);
    if (c1 > c2)
        std::swap(c1, c2);
}

vb::Variant FlexGrid::Cell(int setting, const vb::Variant &row1, const vb::Variant &col1,
                           const vb::Variant &row2, const vb::Variant &col2) const
{
    int r1, c1, r2, c2;
    resolveRange(row1, col1, row2, col2, r1, c1, r2, c2);
    // Formats are read from the top-left cell only. Of the settings, only cpText, cpWidth and
    // cpHeight cover the whole range.
    const CellFormat *f = m_engine.look(r1, c1);
    const CellFormat plain;
    // A cell with no format of its own reads as a default CellFormat.
    const CellFormat &format = f ? *f : plain;
    const QFont font = this->font();
    switch (setting) {
    case cpText:
        return m_engine.rangeText(r1, c1, r2, c2);
    case cpAlignment:
        // Format fields below zero mean "not set": the column alignment or the grid font supplies
        // the answer instead.
        return vb::Variant(static_cast<int16_t>(format.alignment >= 0 ? format.alignment
                                                                     : m_engine.column(c1).alignment));
    case cpPictureAlignment:
        return vb::Variant(static_cast<int16_t>(format.pictureAlignment()));
    case cpChecked:
        return vb::Variant(static_cast<int16_t>(m_engine.checkState(r1, c1)));
    case cpBackColor:
        return vb::Variant(static_cast<int32_t>(format.backColor));
    case cpForeColor:
        return vb::Variant(static_cast<int32_t>(format.foreColor));
    case cpFontName:
        return vb::Variant(format.fontName().isEmpty() ? font.family() : format.fontName());
    case cpFontSize:
        return vb::Variant(static_cast<float>(format.fontSize() > 0 ? format.fontSize() : font.pointSizeF()));
    case cpFontBold:
        return vb::Variant(format.bold >= 0 ? format.bold != 0 : font.bold());
    case cpFontItalic:
        return vb::Variant(format.italic >= 0 ? format.italic != 0 : font.italic());
    case cpFontUnderline:
        return vb::Variant(format.underline >= 0 ? format.underline != 0 : font.underline());
    case cpFontStrikethru:
        return vb::Variant(format.strikeout >= 0 ? format.strikeout != 0 : font.strikeOut());
    case cpValue:
        return vb::Variant(m_engine.value(r1, c1));
    case cpTextDisplay:
        return vb::Variant(m_engine.displayText(r1, c1));
    case cpData:
        return m_engine.cellData(r1, c1);
    case cpLeft:
        return vb::Variant(static_cast<int32_t>(ColPos(c1)));
    case cpTop:
        return vb::Variant(static_cast<int32_t>(RowPos(r1)));
    case cpWidth: {
        int width = 0;
        // Widths are summed in pixels before conversion, so hidden columns add 0; a range of two
        // 64-pixel columns gives 1920 twips.
        for (int c = c1; c <= c2; ++c)
            width += colWidthPx(c);
        return vb::Variant(static_cast<int32_t>(toTwips(width)));
    }
    case cpHeight: {
        int height = 0;
        for (int r = r1; r <= r2; ++r)
            height += rowHeightPx(r);
        return vb::Variant(static_cast<int32_t>(toTwips(height)));
    }
    default:
        // Any unknown setting raises error 380.
        vb::raise(kInvalidPropertyValue);
    }
}

void FlexGrid::setCell(int setting, const vb::Variant &row1, const vb::Variant &col1,
                       const vb::Variant &row2, const vb::Variant &col2, const vb::Variant &value)
{
    int r1, c1, r2, c2;
    resolveRange(row1, col1, row2, col2, r1, c1, r2, c2);
    // Format settings go through the engine's updateFormat for every cell of the range.
    auto apply = [&](FunctionRef<void(CellFormat &)> change) {
        m_engine.updateFormat(r1, c1, r2, c2, change);
    };
    // Font flags are stored as 1 or 0. A stored 0 overrides the grid font rather than clearing the
    // setting, because Cell treats any value of 0 or more as set.
    auto tristate = [](const vb::Variant &v) { return static_cast<int8_t>(vb::CBool(v) ? 1 : 0); };
    switch (setting) {
    case cpText:
        m_engine.setRangeText(r1, c1, r2, c2, vb::CStr(value));
        return;
    case cpAlignment: {
        const int code = vb::CInt(value);
        // Alignment codes run from 0 through alignGeneral; any other code raises error 380 before
        // anything changes.
        if (code < 0 || code > alignGeneral)
            vb::raise(kInvalidPropertyValue);
        apply([code](CellFormat &f) { f.alignment = static_cast<int8_t>(code); });
        return;
    }
    case cpPicture: {
        // Scripts give a picture object or name a picture by its file; nothing, 0 or "" clears
        // it. C++ callers pass images through setCellPicture.
        QImage picture;
        const bool clears = value.isEmpty() || value.isNull() || value.isNothing()
            || (value.isString() && value.asString().isEmpty())
            || (value.isNumberType() && vb::CDbl(value) == 0);
        // A CellPicture object is used directly. Any other value that does not clear must be a
        // string naming a file that QImage can load, or error 380 is raised. A clearing value
        // leaves the image null, and that null image is what setPicture receives.
        if (const auto *object = value.isObject()
                ? dynamic_cast<const CellPicture *>(value.objectPointer()) : nullptr)
            picture = object->image();
        else if (!clears && !(value.isString() && picture.load(value.asString())))
            vb::raise(kInvalidPropertyValue);
        apply([&picture](CellFormat &f) { f.setPicture(picture); });
        return;
    }
    case cpPictureAlignment: {
        const int code = vb::CInt(value);
        if (code < 0 || code > alignRightBottom)
            vb::raise(kInvalidPropertyValue);
        apply([code](CellFormat &f) { f.setPictureAlignment(code); });
        return;
    }
    case cpChecked: {
        const int state = vb::CInt(value);
        // Only checkNone through checkGrayed are accepted.
        if (state < checkNone || state > checkGrayed)
            vb::raise(kInvalidPropertyValue);
        apply([state](CellFormat &f) { f.checked = static_cast<int8_t>(state); });
        return;
    }
    case cpBackColor: {
        const VbColor color = vb::CLng(value);
        apply([color](CellFormat &f) { f.backColor = color; });
        return;
    }
    case cpForeColor: {
        const VbColor color = vb::CLng(value);
        apply([color](CellFormat &f) { f.foreColor = color; });
        return;
    }
    case cpFontName: {
        const QString name = vb::CStr(value);
        apply([&name](CellFormat &f) { f.setFontName(name); });
        return;
    }
    case cpFontSize: {
        const float size = vb::CSng(value);
        apply([size](CellFormat &f) { f.setFontSize(size); });
        return;
    }
    case cpFontBold: {
        const int8_t on = tristate(value);
        apply([on](CellFormat &f) { f.bold = on; });
        return;
    }
    case cpFontItalic: {
        const int8_t on = tristate(value);
        apply([on](CellFormat &f) { f.italic = on; });
        return;
    }
    case cpFontUnderline: {
        const int8_t on = tristate(value);
        apply([on](CellFormat &f) { f.underline = on; });
        return;
    }
    case cpFontStrikethru: {
        const int8_t on = tristate(value);
        apply([on](CellFormat &f) { f.strikeout = on; });
        return;
    }
    case cpValue:
        // Value is written as text over the range, the same as cpText.
        m_engine.setRangeText(r1, c1, r2, c2, vb::CStr(value));
        return;
    case cpData:
        // Data is stored in the format of each cell in the range.
        apply([&value](CellFormat &f) { f.data = value; });
        return;
    case cpTextDisplay:
    case cpLeft:
    case cpTop:
    case cpWidth:
    case cpHeight:
        // These settings are computed on reading and raise error 383 when written.
        vb::raise(kReadOnlyProperty);
    default:
        vb::raise(kInvalidPropertyValue);
    }
}

void FlexGrid::setCellPicture(int row1, int col1, int row2, int col2, const QImage &picture)
{
    // For C++ callers: the image goes straight to the engine's updateFormat for the range given.
    m_engine.updateFormat(row1, col1, row2, col2, [&picture](CellFormat &f) { f.setPicture(picture); });
}

// ---- selection -----------------------------------------------------------------------------

void FlexGrid::setCurrent(int row, int col, int rowSel, int colSel)
{
    // The central move for the current cell and the selection end, and the four indexes are
    // checked first. An open editor on another cell must commit; if ValidateEdit refuses, nothing
    // moves.
    m_engine.checkRow(row);
    m_engine.checkCol(col);
    m_engine.checkRow(rowSel);
    m_engine.checkCol(colSel);
    if (m_editor && (row != m_editRow || col != m_editCol) && !commitEdit())
        return;
    const int oldRow = m_row;
    const int oldCol = m_col;
    const bool moved = row != m_row || col != m_col;
    const bool selectionChanged = moved || rowSel != m_rowSel || colSel != m_colSel;
    // LeaveCell fires while m_row and m_col still name the old cell.
    if (moved)
        emit LeaveCell();
    m_row = row;
    m_col = col;
    m_rowSel = rowSel;
    m_colSel = colSel;
    if (moved) {
        // The move events come in the order RowColChange, EnterCell, then AfterRowColChange with
        // the old and new cell. A change to the selection only emits just SelChange.
        emit RowColChange();
        emit EnterCell();
        emit AfterRowColChange(oldRow, oldCol, row, col);
        // The new cell's button is probed after the move events, through BeforeEdit.
        probeCellButton();
    }
    if (selectionChanged) {
        emit SelChange();
        viewport()->update();
    }
}

void FlexGrid::setRow(int row)
{
    // In selection mode 1 (whole rows), the selection keeps its far column; otherwise it collapses
    // onto the new current cell.
    setCurrent(row, m_col, row, m_selectionMode == 1 ? m_colSel : m_col);
}

void FlexGrid::setCol(int col)
{
    // Changing the column collapses the selection onto the new current cell.
    setCurrent(m_row, col, m_row, col);
}

void FlexGrid::setRowSel(int row)
{
    setCurrent(m_row, m_col, row, m_colSel);
}

void FlexGrid::setColSel(int col)
{
    setCurrent(m_row, m_col, m_rowSel, col);
}

void FlexGrid::Select(int row1, int col1, const vb::Variant &row2, const vb::Variant &col2)
{
    // An omitted far corner selects just the near cell.
    setCurrent(row1, col1, isOmitted(row2) ? row1 : vb::CLng(row2),
               isOmitted(col2) ? col1 : vb::CLng(col2));
}

QRect FlexGrid::selectedRange() const
{
    // The normalised selection block, with the smaller indexes at top-left, so the current cell
    // may be any corner of it.
    return QRect(QPoint(std::min(m_col, m_colSel), std::min(m_row, m_rowSel)),
                 QPoint(std::max(m_col, m_colSel), std::max(m_row, m_rowSel)));
}

bool FlexGrid::isCellSelected(int row, int col) const
{
    // HighLight 0 never highlights, and 2 highlights only while the grid has focus.
    if (m_look.highLight == 0 || (m_look.highLight == 2 && !hasFocus()))
        return false;
    const QRect selected = selectedRange();
    const bool inRows = row >= selected.top() && row <= selected.bottom();
    const bool inCols = col >= selected.left() && col <= selected.right();
    switch (m_selectionMode) {
    case 1: // whole rows
        return inRows;
    case 2: // whole columns
        return inCols;
    default:
        // In cell mode, the current cell is left unhighlighted when a focus rectangle is drawn on
        // it.
        if (row == m_row && col == m_col && m_look.focusRect != 0)
            return false;
        return inRows && inCols;
    }
}

void FlexGrid::moveCurrent(int row, int col, bool extend)
{
    // Keyboard and mouse moves are clamped to the non-fixed area, so row 0 becomes the first
    // non-fixed row.
    row = std::clamp(row, m_engine.fixedRows(), std::max(m_engine.fixedRows(), m_engine.rows() - 1));
    col = std::clamp(col, m_engine.fixedCols(), std::max(m_engine.fixedCols(), m_engine.cols() - 1));
    // A grid with no non-fixed rows or columns clamps to a row or column index that does not
    // exist, and nothing moves.
    if (row >= m_engine.rows() || col >= m_engine.cols())
        return;
    // Extending keeps the current cell and moves only the selection end, and only when
    // AllowSelection is on. In row mode the selection end is placed on the last column.
    if (extend && m_allowSelection)
        setCurrent(m_row, m_col, row, m_selectionMode == 1 ? m_engine.cols() - 1 : col);
    else
        setCurrent(row, col, row, m_selectionMode == 1 ? m_engine.cols() - 1 : col);
    // The end that moved is then scrolled into view.
    ShowCell(extend ? m_rowSel : m_row, extend ? m_colSel : m_col);
}

namespace {

// The index nearest to `target`, clamped to [first, last], for which `shown` holds: looked for
// in the direction of `step` first, then back the other way.
template <typename Shown>
int nearestShown(int target, int step, int first, int last, int fallback, Shown shown)
{
    // An empty range, such as a grid with no non-fixed rows, gives the fallback.
    if (last < first)
        return fallback;
    target = std::clamp(target, first, last);
    // For example, a target of 8 with step 1 and last 9 tries 8 and 9, then 7, 6 and so on
    // downward. The fallback is returned when no index in range qualifies.
    for (int i = target; i >= first && i <= last; i += step)
        if (shown(i))
            return i;
    for (int i = target - step; i >= first && i <= last; i -= step)
        if (shown(i))
            return i;
    return fallback;
}

} // namespace

int FlexGrid::shownRow(int target, int step, int fallback) const
{
    // Moves pass the current row as the fallback, so a move with nowhere to go stays where it is.
    return nearestShown(target, step, m_engine.fixedRows(), m_engine.rows() - 1, fallback,
                        [this](int r) { return m_engine.row(r).isVisible(); });
}

int FlexGrid::shownCol(int target, int step, int fallback) const
{
    return nearestShown(target, step, m_engine.fixedCols(), m_engine.cols() - 1, fallback,
                        [this](int c) { return !m_engine.column(c).hidden; });
}

// ---- columns and rows ----------------------------------------------------------------------

void FlexGrid::setColAlignment(int col, int alignment)
{
    // Checked like cpAlignment, then applied to the column rather than to individual cells.
    if (alignment < 0 || alignment > alignGeneral)
        vb::raise(kInvalidPropertyValue);
    m_engine.editColumn(col).alignment = static_cast<int8_t>(alignment);
    m_engine.columnsChanged();
}

void FlexGrid::setColFormat(int col, const QString &format)
{
    m_engine.editColumn(col).format = format;
    m_engine.columnsChanged();
}

void FlexGrid::setColDataType(int col, int type)
{
    m_engine.editColumn(col).dataType = type;
    m_engine.columnsChanged();
}

void FlexGrid::setColSort(int col, int sort)
{
    if (sort < sortNone || sort > sortUseColSort)
        vb::raise(kInvalidPropertyValue);
    // Unlike the other column setters, this one does not call columnsChanged.
    m_engine.editColumn(col).sort = sort;
}

void FlexGrid::setColComboList(int col, const QString &list)
{
    // The list uses the format parseComboList reads; the exact text "..." asks for a cell button
    // instead.
    m_engine.editColumn(col).comboList = list;
    m_engine.columnsChanged();
}

void FlexGrid::setExtendLastCol(bool extend)
{
    editLook().extendLastCol = extend;
}

void FlexGrid::setWordWrap(bool wrap)
{
    editLook().wordWrap = wrap;
}

// The widest display text over the visible rows, measured in bold for cells whose format sets
// bold. A check box adds 16 pixels, a picture adds its width plus 2, and 8 pixels of padding go on
// the end, so a 50-pixel text beside a check box gives 74.
int FlexGrid::autoSizeWidthPx(int col) const
{
    const QFont base = font();
    const QFontMetrics metrics(base);
    QFont bold = base;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    int widest = 0;
    for (int r = 0; r < m_engine.rows(); ++r) {
        if (!m_engine.row(r).isVisible())
            continue;
        const CellFormat *f = m_engine.look(r, col);
        const bool isBold = f && f->bold > 0;
        const QString text = m_engine.displayText(r, col);
        int width = (isBold ? boldMetrics : metrics).horizontalAdvance(text);
        if (m_engine.checkState(r, col) != checkNone)
            width += 16;
        if (f && !f->picture().isNull())
            width += f->picture().width() + 2;
        widest = std::max(widest, width);
    }
    return widest + 8;
}

void FlexGrid::AutoSize(int col1, const vb::Variant &col2, bool equal, double extraSpace)
{
    const int last = isOmitted(col2) ? col1 : vb::CLng(col2);
    m_engine.checkCol(col1);
    m_engine.checkCol(last);
    const int first = std::min(col1, last);
    const int end = std::max(col1, last);
    // extraSpace is given in twips and converted to pixels.
    const int extra = toPixels(static_cast<int>(extraSpace));
    m_engine.beginBulk();
    // AutoSizeMode 1 sets row heights; any other mode sets column widths.
    if (m_autoSizeMode == 1) {
        // Row heights: the tallest wrapped text of the columns in each row.
        const QFontMetrics metrics(font());
        for (int r = 0; r < m_engine.rows(); ++r) {
            int tallest = defaultRowHeightPx();
            for (int c = first; c <= end; ++c) {
                // Text wraps within the column width minus 4 pixels, in a very tall box so its
                // height is not cut. The width is at least 1, so a hidden column still measures.
                const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(1, colWidthPx(c) - 4), 100000),
                                                          Qt::TextWordWrap, m_engine.displayText(r, c));
                tallest = std::max(tallest, bounds.height() + 4);
            }
            // Every row, fixed and hidden ones included, gets a new height.
            m_engine.setRowHeight(r, toTwips(tallest + extra));
        }
    } else {
        std::vector<int> widths;
        for (int c = first; c <= end; ++c)
            widths.push_back(autoSizeWidthPx(c));
        // The range holds at least one column, so widths is never empty. With equal set, widths of
        // 40 and 70 both become 70 plus the extra.
        const int widest = *std::max_element(widths.begin(), widths.end());
        for (int c = first; c <= end; ++c)
            m_engine.setColWidth(c, toTwips((equal ? widest : widths[c - first]) + extra));
    }
    m_engine.endBulk();
}

// ---- look ----------------------------------------------------------------------------------

void FlexGrid::setBackColor(VbColor color) { editLook().backColor = color; }
// Each look setter stores its value through editLook, which queues the repaint.
void FlexGrid::setForeColor(VbColor color) { editLook().foreColor = color; }
void FlexGrid::setBackColorFixed(VbColor color) { editLook().backColorFixed = color; }
void FlexGrid::setForeColorFixed(VbColor color) { editLook().foreColorFixed = color; }
void FlexGrid::setBackColorSel(VbColor color) { editLook().backColorSel = color; }
void FlexGrid::setForeColorSel(VbColor color) { editLook().foreColorSel = color; }
void FlexGrid::setBackColorBkg(VbColor color) { editLook().backColorBkg = color; }
void FlexGrid::setForeColorBkg(VbColor color) { editLook().foreColorBkg = color; }
void FlexGrid::setBackColorFrozen(VbColor color) { editLook().backColorFrozen = color; }
void FlexGrid::setForeColorFrozen(VbColor color) { editLook().foreColorFrozen = color; }
void FlexGrid::setBackColorAlternate(VbColor color) { editLook().backColorAlternate = color; }
void FlexGrid::setForeColorAlternate(VbColor color) { editLook().foreColorAlternate = color; }
void FlexGrid::setGridColor(VbColor color) { editLook().gridColor = color; }
void FlexGrid::setGridColorFixed(VbColor color) { editLook().gridColorFixed = color; }
void FlexGrid::setSheetBorder(VbColor color) { editLook().sheetBorder = color; }
void FlexGrid::setGridLines(int lines) { editLook().gridLines = lines; }
void FlexGrid::setGridLinesFixed(int lines) { editLook().gridLinesFixed = lines; }
void FlexGrid::setFocusRect(int focusRect) { editLook().focusRect = focusRect; }
void FlexGrid::setHighLight(int highLight) { editLook().highLight = highLight; }
void FlexGrid::setPicturesOver(bool over) { editLook().picturesOver = over; }
void FlexGrid::setOutlineBar(int bar) { editLook().outlineBar = bar; }

void FlexGrid::setOutlineCol(int col)
{
    // The outline column is range-checked before it is stored.
    m_engine.checkCol(col);
    editLook().outlineCol = col;
}

void FlexGrid::setBorderStyle(int style)
{
    m_borderStyle = style;
    // BorderStyle 0 removes the frame, and Appearance 0 draws it flat instead of sunken.
    setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
}

void FlexGrid::setAppearance(int appearance)
{
    m_appearance = appearance;
    setFrameShadow(appearance == 0 ? QFrame::Plain : QFrame::Sunken);
}

void FlexGrid::setSelectionMode(int mode)
{
    m_selectionMode = mode;
    viewport()->update();
}

void FlexGrid::GetMergedRange(int row, int col, int &row1, int &col1, int &row2, int &col2) const
{
    // The engine gives the block of merged cells around the cell, returned as top-left and
    // bottom-right corners.
    const QRect range = m_engine.mergedRange(row, col);
    row1 = range.top();
    col1 = range.left();
    row2 = range.bottom();
    col2 = range.right();
}

void FlexGrid::CellBorder(VbColor color, int left, int top, int right, int bottom, int vertical,
                          int horizontal)
{
    // Applies to the selection block: the outer sides take left, top, right and bottom, and inner
    // lines take vertical and horizontal. A negative width leaves that side unchanged, and widths
    // are capped at 127.
    const QRect selected = selectedRange();
    const int r1 = selected.top(), r2 = selected.bottom();
    const int c1 = selected.left(), c2 = selected.right();
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            // Inner lines are drawn once, on the right and bottom edges of the inner cells.
            const int widths[4] = {c == c1 ? left : (vertical >= 0 ? 0 : -1),
                                   r == r1 ? top : (horizontal >= 0 ? 0 : -1),
                                   c == c2 ? right : vertical, r == r2 ? bottom : horizontal};
            m_engine.updateFormat(r, c, [&](CellFormat &f) {
                f.borderColor = color;
                for (int side = 0; side < 4; ++side)
                    if (widths[side] >= 0)
                        f.border[side] = static_cast<int8_t>(std::min(widths[side], 127));
            });
        }
    }
}

void FlexGrid::setRedraw(bool redraw)
{
    m_redraw = redraw;
    // With Redraw off, the viewport stops painting altogether. Switching it back on rebuilds a
    // layout that may have gone stale and then repaints.
    viewport()->setUpdatesEnabled(redraw);
    if (redraw) {
        ensureLayout();
        viewport()->update();
    }
}

void FlexGrid::Refresh()
{
    // Forces a layout rebuild, and repaint() paints at once rather than later.
    m_layoutDirty = true;
    ensureLayout();
    viewport()->repaint();
}

void FlexGrid::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    viewport()->setCursor(cursorFor(pointer));
}

void FlexGrid::setTabStop(bool stop)
{
    // Without a tab stop, the grid still takes focus on a click.
    setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// ---- behaviour -----------------------------------------------------------------------------

void FlexGrid::setEditable(int editable)
{
    // -1, a script True, is taken as 2, and values outside 0 to 2 raise error 380.
    if (editable == -1)
        editable = 2;
    if (editable < 0 || editable > 2)
        vb::raise(kInvalidPropertyValue);
    m_editable = editable;
    // Editable 0 drops an open edit without committing, and the button probe runs again because it
    // depends on this setting.
    if (editable == 0 && m_editor)
        cancelEdit();
    if (hasCurrentCell())
        probeCellButton();
    viewport()->update();
}

void FlexGrid::setSort(int setting)
{
    // Sorts the selected columns over the selected rows. A one-row selection sorts all non-fixed
    // rows, and fewer than two rows sort nothing.
    if (setting == sortNone)
        return;
    const QRect selected = selectedRange();
    int r1 = selected.top(), r2 = selected.bottom();
    const int c1 = selected.left(), c2 = selected.right();
    if (r1 == r2) {
        r1 = m_engine.fixedRows();
        r2 = m_engine.rows() - 1;
    }
    if (r1 >= r2)
        return;
    m_engine.sort(setting, r1, c1, r2, c2);
}

void FlexGrid::sortByHeader(int col)
{
    // A second click on the same column after an ascending sort sorts descending; a click on any
    // other column starts ascending.
    int order = (m_sortColumn == col && m_sortOrder == sortGenericAscending) ? sortGenericDescending
                                                                             : sortGenericAscending;
    emit BeforeSort(col, order);
    // A handler may take over: switching the bar off or clearing the order cancels ours.
    if (order == sortNone || m_explorerBar == 0)
        return;
    // A sort needs at least two non-fixed rows. The column and order are remembered, and AfterSort
    // fires, even when there was nothing to sort.
    if (m_engine.rows() - 1 > m_engine.fixedRows())
        m_engine.sort(order, m_engine.fixedRows(), col, m_engine.rows() - 1, col);
    m_sortColumn = col;
    m_sortOrder = order;
    emit AfterSort(col, order);
}

// ---- editing -------------------------------------------------------------------------------

bool FlexGrid::isEditing() const
{
    return !m_editor.isNull();
}

QString FlexGrid::EditText() const
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editor.data()))
        return line->text();
    if (auto *combo = qobject_cast<QComboBox *>(m_editor.data()))
        return combo->currentText();
    // With no editor open, this gives the current cell's text, or an empty string when there is no
    // current cell.
    return hasCurrentCell() ? m_engine.text(m_row, m_col) : QString();
}

void FlexGrid::setEditText(const QString &text)
{
    // Valid only while an editor is open; otherwise it raises error 380.
    if (auto *line = qobject_cast<QLineEdit *>(m_editor.data()))
        line->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(m_editor.data()))
        combo->setCurrentText(text);
    else
        vb::raise(kInvalidPropertyValue);
}

void FlexGrid::setCellButtonPicture(const QImage &picture)
{
    m_cellButtonPicture = picture;
    viewport()->update();
}

void FlexGrid::probeCellButton()
{
    // Whether the new current cell shows its button is asked the way an edit is: BeforeEdit may
    // refuse it or pick the button's picture.
    m_buttonRow = m_buttonCol = -1;
    // Only a non-fixed current cell, in an editable grid, whose column's combo list is exactly
    // "..." can show a button.
    if (m_editable == 0 || m_row < m_engine.fixedRows() || m_col < m_engine.fixedCols()
        || m_engine.column(m_col).comboList != QLatin1String("..."))
        return;
    bool cancel = false;
    emit BeforeEdit(m_row, m_col, cancel);
    // Any combo list a BeforeEdit handler set is discarded, because a probe opens no editor.
    m_editComboList.clear();
    if (!cancel) {
        m_buttonRow = m_row;
        m_buttonCol = m_col;
    }
    viewport()->update();
}

bool FlexGrid::EditCell()
{
    return startEdit({});
}

// Opens the editor on the current cell. `typed` is the first key when an edit starts by typing,
// and it replaces the cell text instead of the text being selected. Returns true when an editor is
// open afterwards, including one that was already open.
bool FlexGrid::startEdit(const QString &typed)
{
    if (m_editor)
        return true;
    // Fixed cells, a read-only grid and a current cell outside the grid are not edited.
    if (m_editable == 0 || m_row < m_engine.fixedRows() || m_col < m_engine.fixedCols()
        || m_row >= m_engine.rows() || m_col >= m_engine.cols())
        return false;
    // A check-box cell is toggled instead of edited, and no editor opens.
    if (m_engine.checkState(m_row, m_col) != checkNone) {
        toggleCheck(m_row, m_col);
        return false;
    }
    // The cell is copied before the events because handlers may move the current cell.
    const int row = m_row;
    const int col = m_col;
    // Cleared before BeforeEdit so a handler can set a one-off list for this edit, which wins over
    // the column's list.
    m_editComboList.clear();
    bool cancel = false;
    emit BeforeEdit(row, col, cancel);
    if (cancel)
        return false;
    emit StartEdit(row, col, cancel);
    if (cancel)
        return false;
    ShowCell(row, col);
    const QString list = m_editComboList.isEmpty() ? m_engine.column(col).comboList : m_editComboList;
    const QString current = m_engine.text(row, col);
    QWidget *editor;
    // Any list other than "..." gives a combo box, which is editable only when the list starts
    // with '|'; "|Red|Blue" lets any text be typed. Each item carries its value as item data, for
    // ComboData.
    if (!list.isEmpty() && list != QLatin1String("...")) {
        auto *combo = new QComboBox(viewport());
        combo->setEditable(list.startsWith(QLatin1Char('|')));
        for (const ComboItem &item : parseComboList(list))
            combo->addItem(item.text, QVariant::fromValue(vb::CStr(item.value)));
        // The current text selects its item, or stays as typed text in an editable combo. In a
        // non-editable combo, an unmatched text leaves the first item chosen.
        const int index = combo->findText(current);
        if (index >= 0)
            combo->setCurrentIndex(index);
        else if (combo->isEditable())
            combo->setCurrentText(current);
        editor = combo;
    } else {
        auto *line = new QLineEdit(viewport());
        line->setFrame(false);
        if (typed.isEmpty()) {
            line->setText(current);
            line->selectAll();
        } else {
            line->setText(typed);
        }
        editor = line;
    }
    m_editRow = row;
    m_editCol = col;
    m_editor = editor;
    // The filter routes the editor's keys and focus loss to eventFilter.
    editor->installEventFilter(this);
    QRect rect = cellRect(row, col);
    // The editor leaves room for the cell button on the right.
    if (list == QLatin1String("..."))
        rect.setRight(rect.right() - kCellButtonWidth);
    editor->setGeometry(rect);
    editor->show();
    editor->setFocus();
    return true;
}

bool FlexGrid::commitEdit()
{
    // Returns true when no editor is open or the text was written. Returns false when ValidateEdit
    // cancels or a commit is already running.
    if (!m_editor)
        return true;
    if (m_committing)
        return false;
    // m_committing keeps any focus loss caused by a ValidateEdit handler from re-entering here.
    m_committing = true;
    bool cancel = false;
    emit ValidateEdit(m_editRow, m_editCol, cancel);
    m_committing = false;
    if (cancel) {
        if (m_editor)
            m_editor->setFocus();
        return false;
    }
    // A handler may have closed the editor, and then nothing is written.
    if (!m_editor)
        return true;
    const QString text = EditText();
    if (auto *combo = qobject_cast<QComboBox *>(m_editor.data())) {
        const int index = combo->findText(text);
        // ComboData becomes the chosen item's value, or empty when the text matches no item.
        m_comboData = index >= 0 ? vb::Variant(combo->itemData(index).toString()) : vb::Variant();
    }
    const int row = m_editRow;
    const int col = m_editCol;
    // The editor closes before the text is written, so AfterEdit handlers see the new text with no
    // editor open.
    closeEditor();
    m_engine.setText(row, col, text);
    emit AfterEdit(row, col);
    return true;
}

void FlexGrid::cancelEdit()
{
    closeEditor();
}

void FlexGrid::closeEditor()
{
    if (!m_editor)
        return;
    // The editor is unhooked, its pointer cleared and its filter removed, before it is hidden, so
    // the focus loss caused by hiding does not commit it. deleteLater defers the deletion because
    // this can run from inside the editor's own key event, through Escape in eventFilter.
    QWidget *editor = m_editor;
    m_editor = nullptr;
    m_editRow = m_editCol = -1;
    m_editComboList.clear();
    editor->removeEventFilter(this);
    const bool hadFocus = editor->hasFocus();
    editor->hide();
    editor->deleteLater();
    // Focus returns to the grid only if the editor had it.
    if (hadFocus)
        setFocus();
    viewport()->update();
}

void FlexGrid::toggleCheck(int row, int col)
{
    bool cancel = false;
    emit BeforeEdit(row, col, cancel);
    if (cancel)
        return;
    emit ValidateEdit(row, col, cancel);
    if (cancel)
        return;
    // Checked goes to Unchecked, and any other state, Grayed included, goes to Checked. BeforeEdit
    // and ValidateEdit can each refuse the change.
    const int next = m_engine.checkState(row, col) == checkChecked ? checkUnchecked : checkChecked;
    m_engine.updateFormat(row, col, [next](CellFormat &f) { f.checked = static_cast<int8_t>(next); });
    emit AfterEdit(row, col);
}

bool FlexGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Only the open editor's events are handled here: Enter commits and Escape cancels.
    if (watched != m_editor.data())
        return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            commitEdit();
            return true;
        case Qt::Key_Escape:
            cancelEdit();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Up and Down are consumed in any editor, but only a line editor commits and then
            // moves to the next visible row.
            if (qobject_cast<QLineEdit *>(m_editor.data()) && commitEdit()) {
                const int step = key->key() == Qt::Key_Up ? -1 : 1;
                moveCurrent(shownRow(m_row + step, step, m_row), m_col, false);
            }
            return true;
        default:
            break;
        }
        const QString text = key->text();
        if (text.size() == 1 && text.front().isPrint()) {
            int ascii = text.front().unicode();
            const int original = ascii;
            // KeyPressEdit can change the character: setting it to 0 swallows the key.
            emit KeyPressEdit(m_editRow, m_editCol, ascii);
            if (ascii == 0)
                return true;
            // A replacement is inserted only into a line editor, and the original key never
            // reaches the editor.
            if (ascii != original) {
                if (auto *line = qobject_cast<QLineEdit *>(m_editor.data()))
                    line->insert(QString(QChar(ascii)));
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut) {
        auto *focus = static_cast<QFocusEvent *>(event);
        // A focus loss to a popup, one during a commit, or one to a combo's open list does not
        // commit.
        if (focus->reason() != Qt::PopupFocusReason && !m_committing) {
            auto *combo = qobject_cast<QComboBox *>(m_editor.data());
            if (!(combo && combo->view()->isVisible()))
                commitEdit();
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// ---- mouse and keyboard --------------------------------------------------------------------

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    // MouseDown fires for every press, with coordinates in twips, before anything else. Only a
    // left press on a cell acts further.
    const QPoint pos = event->position().toPoint();
    int row, col;
    const bool onCell = cellAt(pos, row, col);
    m_mouseRow = row;
    m_mouseCol = col;
    emit MouseDown(buttonMask(event->button()), shiftMask(event->modifiers()), toTwips(pos.x()),
                   toTwips(pos.y()));
    if (event->button() != Qt::LeftButton || !onCell)
        return;
    // In a fixed row, a press within the grip strip starts a column resize. Otherwise, when
    // ExplorerBar bit 1 is set, it sorts by a non-fixed column.
    if (row < m_engine.fixedRows()) {
        const QRect rect = cellRect(row, col);
        if (pos.x() >= rect.right() - kResizeGrip) {
            m_resizingCol = col;
            m_resizeStartX = pos.x();
            m_resizeStartWidth = colWidthPx(col);
            return;
        }
        if ((m_explorerBar & 1) && col >= m_engine.fixedCols())
            sortByHeader(col);
        return;
    }
    if (col < m_engine.fixedCols())
        return;
    const grid::Row &rowInfo = m_engine.row(row);
    if (m_look.outlineBar > 0 && col == m_look.outlineCol && rowInfo.subtotal) {
        const QRect rect = cellRect(row, col);
        // The outline mark is 12 pixels wide, 2 pixels in from the cell's left, and indented 14
        // pixels per outline level; at level 2 it spans 30 to 42 pixels from the cell's left.
        const int markLeft = rect.left() + 2 + rowInfo.outlineLevel * 14;
        if (pos.x() >= markLeft && pos.x() < markLeft + 12) {
            m_engine.setCollapsed(row, !rowInfo.collapsed);
            // AfterCollapse gets 2 for collapsed and 0 for expanded.
            emit AfterCollapse(row, m_engine.row(row).collapsed ? 2 : 0);
            return;
        }
    }
    const bool wasCurrent = row == m_row && col == m_col;
    // A press in the button strip of the cell showing the button fires CellButtonClick and neither
    // moves nor edits.
    if (row == m_buttonRow && col == m_buttonCol && !m_editor) {
        const QRect rect = cellRect(row, col);
        if (pos.x() > rect.right() - kCellButtonWidth) {
            emit CellButtonClick(row, col);
            return;
        }
    }
    moveCurrent(row, col, (event->modifiers() & Qt::ShiftModifier) != 0);
    if (m_row != row || m_col != col)
        return; // an open edit refused to close
    // Dragging extends the selection only when AllowSelection is on.
    m_selecting = m_allowSelection;
    // With Editable 2, a click on a check-box cell toggles it, and a second click on the current
    // cell opens the editor.
    if (m_editable == 2 && m_engine.checkState(row, col) != checkNone)
        toggleCheck(row, col);
    else if (m_editable == 2 && wasCurrent)
        startEdit({});
}

void FlexGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    int row, col;
    cellAt(pos, row, col);
    m_mouseRow = row;
    m_mouseCol = col;
    emit MouseMove(buttonMask(event->buttons()), shiftMask(event->modifiers()), toTwips(pos.x()),
                   toTwips(pos.y()));
    // During a resize, the width follows the drag distance, never below 0, and is marked as set;
    // the selection is not extended meanwhile.
    if (m_resizingCol >= 0) {
        const int width = std::max(0, m_resizeStartWidth + pos.x() - m_resizeStartX);
        m_engine.editColumn(m_resizingCol).widthSet = true;
        m_engine.setColWidth(m_resizingCol, toTwips(width));
        return;
    }
    // Dragging over non-fixed cells moves the selection end, keeping the current cell.
    if (m_selecting && (event->buttons() & Qt::LeftButton) && row >= m_engine.fixedRows()
        && col >= m_engine.fixedCols())
        setCurrent(m_row, m_col, row, m_selectionMode == 1 ? m_engine.cols() - 1 : col);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    emit MouseUp(buttonMask(event->button()), shiftMask(event->modifiers()), toTwips(pos.x()),
                 toTwips(pos.y()));
    m_selecting = false;
    // AfterUserResize gets -1 for the row, as only columns are resized here. A release that ends a
    // resize emits no Click.
    if (m_resizingCol >= 0) {
        const int col = m_resizingCol;
        m_resizingCol = -1;
        emit AfterUserResize(-1, col);
        return;
    }
    if (event->button() == Qt::LeftButton)
        emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // DblClick fires first. A left double click on the current, non-check cell then opens the
    // editor when Editable is not 0.
    emit DblClick();
    int row, col;
    if (event->button() == Qt::LeftButton && m_editable != 0 && cellAt(event->position().toPoint(), row, col)
        && row == m_row && col == m_col && m_engine.checkState(row, col) == checkNone)
        startEdit({});
}

void FlexGrid::keyPressEvent(QKeyEvent *event)
{
    int code = vbKeyCode(event->key());
    emit KeyDown(code, shiftMask(event->modifiers()));
    // KeyDown fires for every key, and a key whose code is 0 goes no further.
    if (code == 0)
        return;
    // While Shift extends the selection, navigation starts from the selection end, so Shift+Down
    // grows the selection one row at a time.
    const bool extend = (event->modifiers() & Qt::ShiftModifier) && m_allowSelection;
    const int row = extend ? m_rowSel : m_row;
    const int col = extend ? m_colSel : m_col;
    // PageUp and PageDown move by the scroll bar's page step, which is the number of rows that
    // fit.
    const int page = std::max(1, verticalScrollBar()->pageStep());
    const bool control = event->modifiers() & Qt::ControlModifier;
    auto go = [&](int r, int c) { moveCurrent(r, c, extend); };
    const int lastRow = m_engine.rows() - 1;
    const int lastCol = m_engine.cols() - 1;
    switch (event->key()) {
    case Qt::Key_Up: go(shownRow(row - 1, -1, row), col); return;
    case Qt::Key_Down: go(shownRow(row + 1, 1, row), col); return;
    case Qt::Key_Left: go(row, shownCol(col - 1, -1, col)); return;
    case Qt::Key_Right: go(row, shownCol(col + 1, 1, col)); return;
    case Qt::Key_PageUp: go(shownRow(row - page, -1, row), col); return;
    case Qt::Key_PageDown: go(shownRow(row + page, 1, row), col); return;
    case Qt::Key_Home:
        if (control)
            go(shownRow(m_engine.fixedRows(), 1, row), col);
        else
            go(row, shownCol(m_engine.fixedCols(), 1, col));
        return;
    case Qt::Key_End:
        if (control)
            go(shownRow(lastRow, -1, row), col);
        else
            go(row, shownCol(lastCol, -1, col));
        return;
    case Qt::Key_F2: startEdit({}); return;
    default: break;
    }
    if (event->matches(QKeySequence::Copy)) {
        copyToClipboard();
        return;
    }
    const QString text = event->text();
    // A printable character or Enter goes to KeyPress, and a handler that sets it to 0, or an
    // Enter, stops there. Space toggles a check-box cell; any other character starts an edit with
    // that character as the first typed text.
    if (text.size() == 1 && (text.front().isPrint() || text.front() == QLatin1Char('\r'))) {
        int ascii = text.front().unicode();
        emit KeyPress(ascii);
        if (ascii == 0 || ascii == '\r')
            return;
        if (ascii == ' ' && hasCurrentCell() && m_engine.checkState(m_row, m_col) != checkNone) {
            if (m_editable != 0)
                toggleCheck(m_row, m_col);
            return;
        }
        if (m_editable != 0 && startEdit(QString(QChar(ascii))))
            return;
    }
    // Keys the grid does not use go on to the scroll area.
    QAbstractScrollArea::keyPressEvent(event);
}

void FlexGrid::keyReleaseEvent(QKeyEvent *event)
{
    int code = vbKeyCode(event->key());
    emit KeyUp(code, shiftMask(event->modifiers()));
}

void FlexGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // While an editor is open, and on popup focus changes, GotFocus and LostFocus are not emitted.
    // The repaint is needed because HighLight 2 depends on focus.
    if (event->reason() != Qt::PopupFocusReason && !m_editor)
        emit GotFocus();
    viewport()->update();
}

void FlexGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && !m_editor)
        emit LostFocus();
    viewport()->update();
}

// ---- files ---------------------------------------------------------------------------------

void FlexGrid::SaveGrid(const QString &fileName, int kind, const vb::Variant &options)
{
    saveGrid(*this, fileName, kind, options);
}

void FlexGrid::LoadGrid(const QString &fileName, int kind, const vb::Variant &options)
{
    // An open edit is dropped without committing before the file replaces the contents.
    if (m_editor)
        cancelEdit();
    loadGrid(*this, fileName, kind, options);
    if (!hasCurrentCell())
        return;
    // Afterwards, the current cell moves to the first non-fixed cell, or to the last row or column
    // when there are fewer rows or columns than fixed ones.
    const int row = std::min(m_engine.fixedRows(), m_engine.rows() - 1);
    const int col = std::min(m_engine.fixedCols(), m_engine.cols() - 1);
    setCurrent(row, col, row, col);
}

} // namespace grid
