#pragma once

#include "grid/flexgrid.h"

#include <QColor>
#include <QImage>
#include <QRect>

// For the tests of windows that check what their grid shows on screen.
namespace grid {

// What a grid paints in a cell: the background beside the text, and the darkest pixel inside
// the grid lines and the focus frame, which is the text's colour where it is.
struct PaintedCell {
    QColor back;
    QColor darkest;
};

inline PaintedCell paintedCell(FlexGrid &grid, int row, int col)
{
    const QImage image = grid.viewport()->grab().toImage();
    const QRect inside = grid.cellRect(row, col).adjusted(2, 2, -3, -3);
    PaintedCell painted{image.pixelColor(inside.right(), inside.center().y()), Qt::white};
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixelColor(x, y).lightness() < painted.darkest.lightness())
                painted.darkest = image.pixelColor(x, y);
    return painted;
}

} // namespace grid
