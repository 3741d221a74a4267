#pragma once

#include "ui/colors.h"

#include <QFont>
#include <QString>

#include <cstdint>

class QPainter;

// Colour and drawing helpers of the hand-painted controls (the drop-down buttons of the date
// and amount boxes, the calculator's keys, the calendar grid, the menu control). Colours are
// VB longs: 0x00BBGGRR, a system colour 0x80000000 + index, or -1 for none.
namespace ctldraw {

using Color = ui::VbColor;

// A rectangle in the Windows layout the painting rules are written in: Right and Bottom are
// exclusive (a filled rectangle covers Left..Right-1 by Top..Bottom-1).
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int width() const { return Right - Left; }
    int height() const { return Bottom - Top; }
    // Grows by dx and dy on every side (negative values shrink).
    Rect inflated(int dx, int dy) const { return {Left - dx, Top - dy, Right + dx, Bottom + dy}; }
    bool contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    friend bool operator==(const Rect &, const Rect &) = default;
};

// Text drawing flags, with the values of the text drawing call the layouts were written for.
enum TextFlags : int {
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_SINGLELINE = 0x20,
    DT_EXPANDTABS = 0x40,
    DT_NOPREFIX = 0x800,
};

// A system colour (below -1) becomes the RGB value of its theme colour; everything else
// (RGB values, -1) passes unchanged.
Color ColorSistema(Color color);
// Any colour form to its RGB value; -1 when it cannot be translated (-1 itself, an unknown
// system colour index, a form that is neither RGB nor a system colour).
Color TraducirColor(Color color, int32_t palette = 0);
// Adds delta to each channel of an RGB value, clamping each to 0..255.
Color AjustarColor(Color color, int32_t delta);
// Weighted mix of two colours of any form: alfa 255 gives the first, 0 the second.
Color MezclarColores(Color color1, Color color2, int32_t alfa);

// Fills the rectangle with a colour of any form; the painter's brush is left as it was.
void PintarRectangulo(QPainter &painter, Color color, const Rect &rect);
// Draws text in the rectangle with the given flags, colour and font; "&" marks a mnemonic
// unless DT_NOPREFIX is set. The painter's font and pen are left as they were.
void DibujarTexto(QPainter &painter, const QString &text, const Rect &rect, int format,
                  Color color, const QFont &font);
// Sets one pixel.
void PintarPixel(QPainter &painter, int x, int y, Color color);

// One downward chevron, a V whose strokes are two pixels wide, from x1..x2 at row y down to
// its tip.
void DibujarChevron(QPainter &painter, int x1, int x2, int y, Color color);

struct DropDownButtonLook {
    Color cornerColor = 0; // the background the rounded corners show
    bool hot = false;      // hovered over an enabled box
    bool pressed = false;
    bool enabled = true;
};
// The drop-down button both boxes paint at their right edge: a black frame with rounded
// corners around a button face (lighter when hot, darker when pressed too) and two stacked
// chevrons. Returns the inner face rectangle, which the boxes use for hit testing.
Rect DibujarBotonDesplegable(QPainter &painter, const Rect &outer, int innerHeight,
                             const DropDownButtonLook &look);

} // namespace ctldraw
