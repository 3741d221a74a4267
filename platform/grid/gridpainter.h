#pragma once

#include "flexgrid.h"

#include <QPalette>

#include <vector>

class QPainter;

namespace grid {

// Paints a block of a grid's cells as the grid looks: backgrounds, texts with their formats,
// check boxes, pictures, outline marks, merged ranges, spilled texts, grid lines and borders.
// The screen and the printer share it, so a page looks like the screen.
class GridPainter {
public:
    using Span = FlexGrid::Span;

    // `onScreen` adds what only the screen shows: the selection, the focus rectangle and the
    // cell button of the current cell.
    GridPainter(const FlexGrid &grid, bool onScreen);

    // Paints the cells where `rows` and `cols` cross; spans are in the painter's coordinates.
    void paint(QPainter &painter, const std::vector<Span> &rows, const std::vector<Span> &cols) const;

private:
    struct CellBox {
        int row;
        int col;
        QRect rect;     // the cell, or its merged range
        QRect textRect; // where the text may go (wider than rect when it spills)
        const CellFormat *format; // looked up once for the painting passes; nullptr when plain
    };

    std::vector<CellBox> layoutCells(const std::vector<Span> &rows, const std::vector<Span> &cols) const;
    void paintBackground(QPainter &painter, const CellBox &box) const;
    void paintGridLines(QPainter &painter, const CellBox &box) const;
    void paintContent(QPainter &painter, const CellBox &box) const;
    void paintBorders(QPainter &painter, const CellBox &box) const;
    void paintSheetBorder(QPainter &painter, const std::vector<Span> &rows, const std::vector<Span> &cols) const;
    QColor color(VbColor value) const;
    bool isFixed(int row, int col) const;
    // In a frozen row or column (callers have ruled out the fixed ones).
    bool isFrozen(int row, int col) const;

    const FlexGrid &m_grid;
    const GridEngine &m_engine;
    const GridLook &m_look;
    QPalette m_palette;
    bool m_onScreen;
};

} // namespace grid
