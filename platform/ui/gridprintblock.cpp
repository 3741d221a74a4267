#include "gridprintblock.h"

#include "grid/flexgrid.h"
#include "grid/gridpainter.h"
#include "grid/gridstate.h"

#include <QPainter>

namespace ui {

GridPrintBlock::GridPrintBlock(const grid::FlexGrid &grid)
    : m_copy(std::make_unique<grid::FlexGrid>())
{
    m_copy->setFont(grid.font());
    m_copy->resize(grid.size());
    grid::GridState::read(*m_copy, grid::GridState::write(grid));
}

GridPrintBlock::~GridPrintBlock() = default;

double GridPrintBlock::fixedHeight() const
{
    double height = 0;
    for (int r = 0; r < m_copy->FixedRows(); ++r)
        height += m_copy->rowHeightPx(r);
    return height;
}

double GridPrintBlock::fixedWidth() const
{
    double width = 0;
    for (int c = 0; c < m_copy->FixedCols(); ++c)
        width += m_copy->colWidthPx(c);
    return width;
}

std::vector<GridPrintBlock::Band> GridPrintBlock::splitRows(double firstRoom, double nextRoom) const
{
    const double fixed = fixedHeight();
    std::vector<Band> bands;
    const int first = m_copy->FixedRows();
    double room = firstRoom - fixed;
    double used = 0;
    bands.push_back({first, first - 1});
    for (int r = first; r < m_copy->Rows(); ++r) {
        const int h = m_copy->rowHeightPx(r);
        const bool overflows = h > 0 && used + h > room;
        // A full band closes; so does an empty first band when not one row fits in what is
        // left of the page (the grid then starts on the next page). A row taller than a whole
        // page stands alone on its page.
        const bool leaveFirstEmpty = overflows && used == 0 && bands.size() == 1
            && firstRoom < nextRoom;
        if (overflows && (used > 0 || leaveFirstEmpty)) {
            bands.push_back({r, r});
            room = nextRoom - fixed;
            used = h;
            continue;
        }
        bands.back().last = r;
        used += h;
    }
    return bands;
}

std::vector<GridPrintBlock::Band> GridPrintBlock::splitCols(double room) const
{
    const double fixed = fixedWidth();
    std::vector<Band> bands;
    const int first = m_copy->FixedCols();
    double used = 0;
    bands.push_back({first, first - 1});
    for (int c = first; c < m_copy->Cols(); ++c) {
        const int w = m_copy->colWidthPx(c);
        if (used + w > room - fixed && used > 0) {
            bands.push_back({c, c});
            used = w;
        } else {
            bands.back().last = c;
            used += w;
        }
    }
    return bands;
}

int GridPrintBlock::paginate(double width, double firstHeight, double nextHeight)
{
    m_pieces.clear();
    const std::vector<Band> cols = splitCols(width);
    // The first column band flows on from the current page; further bands start on new pages.
    const std::vector<Band> firstRows = splitRows(firstHeight, nextHeight);
    const std::vector<Band> nextRows = splitRows(nextHeight, nextHeight);
    for (size_t c = 0; c < cols.size(); ++c) {
        const std::vector<Band> &bands = c == 0 ? firstRows : nextRows;
        for (size_t r = 0; r < bands.size(); ++r) {
            // An empty first band before others means no row fitted on the current page; a
            // grid without data rows is a single empty band and still prints its fixed rows.
            const bool deferred = c == 0 && r == 0 && bands.size() > 1
                && bands[0].last < bands[0].first;
            m_pieces.push_back({bands[r], cols[c], deferred});
        }
    }
    return static_cast<int>(m_pieces.size());
}

QSizeF GridPrintBlock::pieceSize(int piece) const
{
    if (piece < 0 || piece >= static_cast<int>(m_pieces.size()))
        return {};
    const Piece &p = m_pieces[static_cast<size_t>(piece)];
    if (p.deferred)
        return QSizeF(0, 0);
    double height = fixedHeight();
    for (int r = p.rows.first; r <= p.rows.last; ++r)
        height += m_copy->rowHeightPx(r);
    double width = fixedWidth();
    for (int c = p.cols.first; c <= p.cols.last; ++c)
        width += m_copy->colWidthPx(c);
    return QSizeF(width, height);
}

void GridPrintBlock::paintPiece(QPainter &painter, int piece) const
{
    if (piece < 0 || piece >= static_cast<int>(m_pieces.size()))
        return;
    const Piece &p = m_pieces[static_cast<size_t>(piece)];
    if (p.deferred)
        return;
    std::vector<grid::FlexGrid::Span> rows;
    int y = 0;
    auto addRow = [&](int r) {
        const int h = m_copy->rowHeightPx(r);
        if (h > 0)
            rows.push_back({r, y, h});
        y += h;
    };
    for (int r = 0; r < m_copy->FixedRows(); ++r)
        addRow(r);
    for (int r = p.rows.first; r <= p.rows.last; ++r)
        addRow(r);
    std::vector<grid::FlexGrid::Span> cols;
    int x = 0;
    auto addCol = [&](int c) {
        const int w = m_copy->colWidthPx(c);
        if (w > 0)
            cols.push_back({c, x, w});
        x += w;
    };
    for (int c = 0; c < m_copy->FixedCols(); ++c)
        addCol(c);
    for (int c = p.cols.first; c <= p.cols.last; ++c)
        addCol(c);
    grid::GridPainter(*m_copy, false).paint(painter, rows, cols);
}

} // namespace ui
