#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace ctldraw {

// Where a drop-down window of the given size opens for a box whose bottom-right corner is at
// anchor (screen pixels): its right edge on the box's right edge, below the box, or above it
// when it would pass the usable bottom of the screen (a task bar there excluded); never above
// the screen's top. Nothing keeps the left edge on the screen.
QPoint ubicarVentana(QSize size, QPoint anchor, int boxHeight, const QRect &screen,
                     const QRect &usable);

// The same on the screen that holds the anchor, positions and height given in twips (the
// units the boxes hand their drop-down windows).
QPoint ubicarVentanaTwips(QSize size, int leftTwips, int topTwips, int boxHeightTwips);

} // namespace ctldraw
