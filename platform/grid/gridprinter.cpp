/*
 * Lays a grid out on pages and paints them. paginate splits the scrollable rows and columns into
 * bands that fit a page once the fixed part is taken off. pageCells maps a page number to one row
 * band and one column band. paintPage builds painter spans for the fixed rows and columns followed
 * by that page's bands, and hands them to GridPainter in its non-screen mode. print measures the
 * page in screen pixels by dividing by the dpi scale, then scales the painter back up. paginate
 * must run before pageCells or paintPage, which read the band vectors it fills; before it,
 * pageCount is 0 and nothing is painted.
 */
#include "gridprinter.h"

#include "flexgrid.h"
#include "gridpainter.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace grid {

namespace {

// The resolution the grid's pixel sizes refer to; a 600 dpi device gives print a scale of 600 / 96
// = 6.25.
constexpr double kScreenDpi = 96.0;

} // namespace

GridPrinter::GridPrinter(const FlexGrid &grid) : m_grid(grid) {}

int GridPrinter::paginate(const QSizeF &pageSize)
{
    const GridEngine &e = m_grid.engine();
    // Splits indexes [first, count) into bands that fit `room` after the repeated fixed part;
    // a row or column larger than a page gets a page of its own.
    auto split = [](int first, int count, double room, auto sizeOf) {
        std::vector<Band> bands;
        double used = 0;
        for (int i = first; i < count; ++i) {
            const int size = sizeOf(i);
            // Items of size zero or less before the first band are skipped, so no band starts on
            // one; later ones join the current band.
            if (size <= 0 && bands.empty())
                continue;
            // `used > 0` lets an item larger than `room` still open its own band, and a negative
            // room puts every item on its own page. Example with room 100 and sizes 40, 50, 30,
            // 200: bands are {0..1}, {2}, {3}.
            if (bands.empty() || (used + size > room && used > 0)) {
                bands.push_back({i, i});
                used = size;
            } else {
                bands.back().last = i;
                used += size;
            }
        }
        return bands;
    };
    double fixedHeight = 0;
    for (int r = 0; r < e.fixedRows(); ++r)
        fixedHeight += m_grid.rowHeightPx(r);
    double fixedWidth = 0;
    for (int c = 0; c < e.fixedCols(); ++c)
        fixedWidth += m_grid.colWidthPx(c);
    m_rowBands = split(e.fixedRows(), e.rows(), pageSize.height() - fixedHeight,
                       [this](int r) { return m_grid.rowHeightPx(r); });
    m_colBands = split(e.fixedCols(), e.cols(), pageSize.width() - fixedWidth,
                       [this](int c) { return m_grid.colWidthPx(c); });
    // A grid with only fixed cells still prints them on one page.
    if (m_rowBands.empty())
        m_rowBands.push_back({e.fixedRows(), e.fixedRows() - 1});
    // As for rows, last = first - 1 is an empty band, so paintPage's loop over it adds no column.
    if (m_colBands.empty())
        m_colBands.push_back({e.fixedCols(), e.fixedCols() - 1});
    return pageCount();
}

int GridPrinter::pageCount() const
{
    return static_cast<int>(m_rowBands.size() * m_colBands.size());
}

QRect GridPrinter::pageCells(int page) const
{
    if (page < 0 || page >= pageCount())
        return {};
    // Pages run down the row bands first: with 3 row bands, page 4 is row band 4 % 3 = 1 of column
    // band 4 / 3 = 1.
    const Band &rows = m_rowBands[page % m_rowBands.size()];
    const Band &cols = m_colBands[page / m_rowBands.size()];
    // Columns are the x axis and rows the y axis of the returned rectangle.
    return QRect(QPoint(cols.first, rows.first), QPoint(cols.last, rows.last));
}

void GridPrinter::paintPage(QPainter &painter, int page) const
{
    if (page < 0 || page >= pageCount())
        return;
    const GridEngine &e = m_grid.engine();
    const QRect cells = pageCells(page);
    std::vector<FlexGrid::Span> rows;
    int y = 0;
    // Items of size zero or less get no span, but the offset still moves by their size.
    auto addRow = [&](int r) {
        const int h = m_grid.rowHeightPx(r);
        if (h > 0)
            rows.push_back({r, y, h});
        y += h;
    };
    // The fixed rows start at y 0, so they repeat at the top of every page, with the page's band
    // right below them.
    for (int r = 0; r < e.fixedRows(); ++r)
        addRow(r);
    for (int r = cells.top(); r <= cells.bottom(); ++r)
        addRow(r);
    std::vector<FlexGrid::Span> cols;
    int x = 0;
    auto addCol = [&](int c) {
        const int w = m_grid.colWidthPx(c);
        if (w > 0)
            cols.push_back({c, x, w});
        x += w;
    };
    for (int c = 0; c < e.fixedCols(); ++c)
        addCol(c);
    for (int c = cells.left(); c <= cells.right(); ++c)
        addCol(c);
    GridPainter(m_grid, false).paint(painter, rows, cols);
}

bool GridPrinter::print(QPagedPaintDevice &device, int fromPage, int toPage)
{
    // The painter is scaled by this single horizontal dpi on both axes.
    const double dpi = device.logicalDpiX();
    const QRect paintRect = device.pageLayout().paintRectPixels(static_cast<int>(dpi));
    const double scale = dpi / kScreenDpi;
    // Example: a paint rect 4800 pixels wide at 600 dpi holds 4800 / 6.25 = 768 grid pixels.
    paginate(QSizeF(paintRect.width() / scale, paintRect.height() / scale));
    // paginate always leaves at least one band each way, so pageCount() - 1 is never negative
    // here.
    if (toPage < 0 || toPage >= pageCount())
        toPage = pageCount() - 1;
    fromPage = std::max(0, fromPage);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.scale(scale, scale);
    for (int page = fromPage; page <= toPage; ++page) {
        // A device page is added only between painted pages, never before the first.
        if (page > fromPage && !device.newPage())
            return false;
        paintPage(painter, page);
    }
    return painter.end();
}

} // namespace grid
