#pragma once

#include <QRect>
#include <QSizeF>

#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace grid {

class FlexGrid;

// Renders a grid as it looks on screen onto pages. Rows and columns are split so that no row
// or column is cut; fixed rows and fixed columns repeat at the top and left of every page.
// Pages run down the rows first, then across the columns (page 0 is the top-left block).
//
// Units: the page size and the painting are in the grid's screen pixels (15 twips = 1 pixel);
// a caller printing at another resolution scales the painter before paintPage. print() does
// that for a QPrinter or QPdfWriter.
//
// The printer reads the grid at paginate() and paintPage() time; it holds a reference, so the
// grid must outlive it. Call paginate() again after the grid changes.
class GridPrinter {
public:
    explicit GridPrinter(const FlexGrid &grid);

    // Splits the grid for pages of `pageSize` pixels; returns the page count (at least 1).
    int paginate(const QSizeF &pageSize);
    int pageCount() const;
    // The rows and columns (scrollable part, grid indexes, inclusive) a page shows.
    QRect pageCells(int page) const;

    // Paints page `page` (0-based) with its top-left corner at the painter's origin.
    // Out-of-range pages paint nothing.
    void paintPage(QPainter &painter, int page) const;

    // Paginates for the device's paintable area and paints pages [fromPage, toPage] (0-based,
    // toPage -1 = the last), starting a new device page between them. Returns false when the
    // device could not be painted on (an unwritable PDF path, a printer error).
    bool print(QPagedPaintDevice &device, int fromPage = 0, int toPage = -1);

private:
    struct Band {
        int first;
        int last;
    };

    const FlexGrid &m_grid;
    std::vector<Band> m_rowBands;
    std::vector<Band> m_colBands;
};

} // namespace grid
