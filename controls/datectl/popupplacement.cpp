/*
 * Places a drop-down window on screen: one rule works on given pixel rectangles, the other
 * converts twips and picks the anchor's screen first.
 */
#include "popupplacement.h"

#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace ctldraw {

QPoint ubicarVentana(QSize size, QPoint anchor, int boxHeight, const QRect &screen,
                     const QRect &usable)
{
    const int left = anchor.x() - size.width();
    int top = anchor.y();
    // bottom() is the last usable row, so +1 is its exclusive edge; e.g. 500 + 140 > 560 flips the
    // top to 500 - 160 = 340.
    if (top + size.height() > usable.bottom() + 1)
        top -= size.height() + boxHeight;
    if (top < screen.top())
        top = screen.top();
    return {left, top};
}

QPoint ubicarVentanaTwips(QSize size, int leftTwips, int topTwips, int boxHeightTwips)
{
    const QPoint anchor(ui::twipsToPixels(leftTwips), ui::twipsToPixels(topTwips));
    const QScreen *screen = QGuiApplication::screenAt(anchor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return ubicarVentana(size, anchor, ui::twipsToPixels(boxHeightTwips), screen->geometry(),
                         screen->availableGeometry());
}

} // namespace ctldraw
