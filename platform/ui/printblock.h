#pragma once

#include <QSizeF>

class QPainter;

namespace ui {

// Content that a print document flows over pages, such as a grid. Units are screen pixels
// (96 per inch, 15 twips each), the units the content paints in.
class PrintBlock {
public:
    virtual ~PrintBlock() = default;

    // Cuts the content into pieces at most `width` wide, the first at most `firstHeight` high
    // (the rest of the current page) and the others at most `nextHeight` (a whole page).
    // A first piece with nothing in it (height 0) means the content starts on the next page.
    // Returns the piece count, at least 1.
    virtual int paginate(double width, double firstHeight, double nextHeight) = 0;
    virtual QSizeF pieceSize(int piece) const = 0;
    // Paints a piece with its top-left corner at the painter's origin.
    virtual void paintPiece(QPainter &painter, int piece) const = 0;
};

} // namespace ui
