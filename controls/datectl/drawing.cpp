/*
 * Provides colour helpers and painting helpers for the owner-drawn controls. Colours are integers
 * with red in the low byte. A top byte of 0x80 marks a system colour index and 0x02 marks
 * palette-relative RGB. `TraducirColor` turns these into plain RGB or -1, and the adjust and mix
 * helpers build on it. The painting helpers fill rectangles and pixels and draw text through a
 * `QPainter`. `DibujarBotonDesplegable` combines them to draw the drop-down button with its double
 * chevron.
 */
#include "drawing.h"

#include <QPainter>

#include <cmath>

namespace ctldraw {

namespace {

// Marks a colour that cannot be translated.
constexpr Color kNoColor = -1;
// The last system colour index the colour translation knows (the flat menu bar).
constexpr int kLastSystemColorIndex = 30;

// Halves to even, as the arithmetic the layouts were written for rounds.
int roundHalfEven(double value)
{
    // Under the default rounding mode `nearbyint` sends halves to the even neighbour: 2.5 becomes
    // 2 and 3.5 becomes 4.
    return static_cast<int>(std::nearbyint(value));
}

int clampChannel(int value)
{
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

} // namespace

Color ColorSistema(Color color)
{
    // Non-negative values and -1 pass through unchanged. Other negative values carry the
    // system-colour bit, and their low byte is the system colour index.
    if (color >= -1)
        return color;
    return ui::fromQColor(ui::toQColor(ui::systemColor(color & 0xFF)));
}

Color TraducirColor(Color color, int32_t /*palette*/)
{
    const auto value = static_cast<uint32_t>(color);
    // Dispatches on the top byte, which holds the colour's kind.
    switch (value >> 24) {
    case 0x00:
    case 0x02: // palette-relative RGB
        return static_cast<Color>(value & 0xFFFFFF);
    case 0x80:
        // A system colour index above 30 yields -1 instead of a colour.
        if ((value & 0xFFFFFF) > kLastSystemColorIndex)
            return kNoColor;
        return ui::fromQColor(ui::toQColor(color));
    default: return kNoColor;
    }
}

// Each channel moves by delta and is clamped to 0..255. For example, 0xC0C0C0 with +13 becomes 205
// in every channel.
Color AjustarColor(Color color, int32_t delta)
{
    // Integer division truncating toward zero and a remainder with the dividend's sign.
    const int b = clampChannel((color / 65536) % 256 + delta);
    const int g = clampChannel((color / 256) % 256 + delta);
    const int r = clampChannel(color % 256 + delta);
    return r + 256 * g + 65536 * b;
}

// `alfa` is the weight of `color1` out of 255: 255 gives `color1` and 0 gives `color2`. Channels
// of 200 and 100 with alfa 128 give 128*200/255 + 127*100/255 = 150.2, which rounds to 150. A
// colour that translates to -1 reads as 255 in every channel.
Color MezclarColores(Color color1, Color color2, int32_t alfa)
{
    const auto c1 = static_cast<uint32_t>(TraducirColor(color1));
    const auto c2 = static_cast<uint32_t>(TraducirColor(color2));
    const auto mix = [alfa](uint32_t k1, uint32_t k2) {
        const double value = static_cast<double>(alfa * static_cast<int>(k1)) / 255.0
            + static_cast<double>((255 - alfa) * static_cast<int>(k2)) / 255.0;
        return roundHalfEven(value);
    };
    const int blue = mix((c1 >> 16) & 0xFF, (c2 >> 16) & 0xFF);
    const int green = mix((c1 >> 8) & 0xFF, (c2 >> 8) & 0xFF);
    const int red = mix(c1 & 0xFF, c2 & 0xFF);
    return red + 256 * green + 65536 * blue;
}

void PintarRectangulo(QPainter &painter, Color color, const Rect &rect)
{
    // An empty or inverted rectangle paints nothing.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // An untranslatable colour paints as its low bytes, white for -1.
    const Color fill = TraducirColor(color);
    painter.fillRect(rect.Left, rect.Top, rect.width(), rect.height(),
                     ui::toQColor(fill == kNoColor ? 0xFFFFFF : fill));
}

void DibujarTexto(QPainter &painter, const QString &text, const Rect &rect, int format,
                  Color color, const QFont &font)
{
    // Centre alignment wins over right alignment when both flags are set.
    int flags = 0;
    if (format & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    // Vertical alignment applies only to single lines; multi-line text is top-aligned and wrapped.
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        if (format & DT_VCENTER)
            flags |= Qt::AlignVCenter;
        else if (format & DT_BOTTOM)
            flags |= Qt::AlignBottom;
        else
            flags |= Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop | Qt::TextWordWrap;
    }
    if (format & DT_EXPANDTABS)
        flags |= Qt::TextExpandTabs;
    // Unless `DT_NOPREFIX` is set, "&" marks a mnemonic and is not drawn.
    if (!(format & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;

    const Color translated = TraducirColor(color);
    // Saving and restoring keeps the caller's font and pen unchanged.
    painter.save();
    painter.setFont(font);
    painter.setPen(ui::toQColor(translated == kNoColor ? 0xFFFFFF : translated));
    painter.drawText(QRect(rect.Left, rect.Top, rect.width(), rect.height()), flags, text);
    painter.restore();
}

void PintarPixel(QPainter &painter, int x, int y, Color color)
{
    painter.fillRect(x, y, 1, 1, ui::toQColor(TraducirColor(color)));
}

// Two-pixel strokes run in from both ends, one row lower per step, until they meet. For x1=4,
// x2=10 and y=5, rows 5 to 7 are drawn and the tip lands at (7,8). When x2-x1 is odd, there is no
// single tip pixel.
void DibujarChevron(QPainter &painter, int x1, int x2, int y, Color color)
{
    while (x1 < x2) {
        PintarPixel(painter, x1, y, color);
        PintarPixel(painter, x1 + 1, y, color);
        PintarPixel(painter, x2, y, color);
        PintarPixel(painter, x2 - 1, y, color);
        ++x1;
        --x2;
        ++y;
    }
    if (x1 == x2)
        PintarPixel(painter, x1, y, color);
}

Rect DibujarBotonDesplegable(QPainter &painter, const Rect &outer, int innerHeight,
                             const DropDownButtonLook &look)
{
    // Fills the outer frame with colour 0 and then overdraws it with the face, which leaves a
    // one-pixel border.
    PintarRectangulo(painter, 0, outer);
    const Color corner = ColorSistema(look.cornerColor);
    // Right and Bottom are exclusive, so the corner pixels sit at Right-1 and Bottom-1.
    PintarPixel(painter, outer.Left, outer.Top, corner);
    PintarPixel(painter, outer.Right - 1, outer.Top, corner);
    PintarPixel(painter, outer.Right - 1, outer.Bottom - 1, corner);
    PintarPixel(painter, outer.Left, outer.Bottom - 1, corner);

    const Rect face = outer.inflated(-1, -1);
    const Color buttonFace = ColorSistema(ui::sys::ButtonFace);
    Color faceColor = ui::sys::ButtonFace;
    // A pressed button darkens by 32, a hot one lightens by 13, and otherwise the system colour
    // value is passed on for `PintarRectangulo` to translate.
    if (look.hot)
        faceColor = AjustarColor(buttonFace, look.pressed ? -32 : 13);
    PintarRectangulo(painter, faceColor, face);

    // The chevron is inset a quarter of the face width from each side: a face from 0 to 20 gives
    // x1=5 and x2=15.
    const double quarter = (face.Right - face.Left) / 2.0 / 2.0;
    const int x1 = roundHalfEven(face.Left + quarter);
    const int x2 = roundHalfEven(face.Right - quarter);
    const Color arrow
        = look.enabled ? ColorSistema(ui::sys::ButtonText) : AjustarColor(buttonFace, -64);
    // Centres the pair vertically. For innerHeight 22 and a width of 10, the first chevron starts
    // at row 6 and the second 4 rows lower.
    const int y1 = roundHalfEven(innerHeight / 2.0 - (x2 - x1) / 2.0);
    DibujarChevron(painter, x1, x2, y1, arrow);
    DibujarChevron(painter, x1, x2, y1 + 4, arrow);
    // Returns the face rectangle, which is the outer frame inset by one pixel on each side.
    return face;
}

} // namespace ctldraw
