/*
 * Draws an icon with QPainter: one symbol from a fixed set, coloured by a tone, with an optional
 * badge in its lower right corner. paintIcon is the entry point: it makes a Pen for the tone and
 * hands it to paintSymbol, whose cases build shapes from shared helpers such as page, axes, bars,
 * person and circularArrow, then paints the badge on top. Geometry is laid out in a box of about
 * 16 by 16 units, mostly on half units, so 1-unit strokes centre on pixels when one unit maps to
 * one pixel. Colours come from ink, paper, the tone and its light tint, except where a case names
 * a fixed tone.
 */
#include "iconpainter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace ui::icons {

namespace {

// The outline colour of the icons, and the fallback of an unknown tone; kPaper is the white of
// surfaces and of signs drawn on coloured fills.
constexpr QRgb kInk = 0x3D4852;
constexpr QRgb kPaper = 0xFFFFFF;

// Each tone maps to a fixed colour; a value outside the listed cases falls out of the switch and
// gets the ink colour.
QColor toneColor(Tone tone)
{
    switch (tone) {
    case Tone::Blue: return QColor(0x2F6FB3);
    case Tone::Teal: return QColor(0x1F8A85);
    case Tone::Green: return QColor(0x3A8F4B);
    case Tone::Amber: return QColor(0xD9901A);
    case Tone::Red: return QColor(0xC8473D);
    case Tone::Purple: return QColor(0x7A55B5);
    case Tone::Slate: return QColor(0x5B6B7B);
    case Tone::Yellow: return QColor(0xE3B71F);
    }
    return QColor(kInk);
}

// A light wash of a colour, for the surfaces that the ink outlines.
QColor tint(const QColor &color)
{
    // Integer arithmetic keeps 22 percent of each channel's distance from 255: a channel of 0
    // gives 255 - 5610/100 = 255 - 56 = 199, and 255 stays 255, so white gets no visible tint.
    const auto mix = [](int c) { return 255 - (255 - c) * 22 / 100; };
    return QColor(mix(color.red()), mix(color.green()), mix(color.blue()));
}

// Pens and brushes of one icon: outlines in ink, accents in the tone, surfaces in paper or tint.
class Pen {
public:
    // The tint is derived once from the tone, so every surface of one icon uses the same wash.
    Pen(QPainter &p, Tone tone) : m_p(p), m_tone(toneColor(tone)), m_tint(tint(m_tone)) {}

    QColor tone() const { return m_tone; }
    QColor washed() const { return m_tint; }

    // Outlined in ink and filled (Qt::NoBrush for none).
    void outline(const QBrush &fill = Qt::NoBrush) { stroke(QColor(kInk), fill); }
    // Ink outline over a paper fill, for sheets, frames and windows that cover what was drawn
    // before them.
    void outlinePaper() { outline(QColor(kPaper)); }
    void outlineTint() { outline(m_tint); }
    // Outlined in the tone.
    void accent(const QBrush &fill = Qt::NoBrush) { stroke(m_tone, fill); }
    // Filled without outline.
    void solid(const QColor &color)
    {
        // With the pen off, shapes are filled to their exact geometry, without the half unit of
        // stroke that outlined shapes gain on each side.
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(color);
    }
    void stroke(const QColor &color, const QBrush &fill)
    {
        // A 1-unit pen with round caps and joins; its width scales with the painter's transform,
        // so strokes keep their proportion at any icon size. Pen and brush stay on the painter
        // until the next Pen call.
        m_p.setPen(QPen(color, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_p.setBrush(fill);
    }

private:
    // Held by reference: a Pen must not outlive its painter, as in paintIcon, where both live in
    // one call.
    QPainter &m_p;
    QColor m_tone;
    QColor m_tint;
};

// Wraps a braced list of points into a polygon so that shapes can be written inline.
QPolygonF poly(std::initializer_list<QPointF> points)
{
    return QPolygonF(QList<QPointF>(points));
}

void arrowHead(QPainter &p, QPointF tip, double dx, double dy, double size = 3)
{
    // Two strokes back from the tip, square to each other, along the direction (dx, dy).
    const QPointF back(-dx * size, -dy * size);
    // side is back turned a quarter turn, so the wings stand at 45 degrees to the shaft. For tip
    // (14.5, 7.5), direction (1, 0) and size 3, back is (-3, 0), side is (0, 3) and the wings end
    // at (11.5, 10.5) and (11.5, 4.5). Size is the wing offset only when (dx, dy) has length 1.
    const QPointF side(-dy * size, dx * size);
    p.drawPolyline(poly({tip + back + side, tip, tip + back - side}));
}

// The shape of a sheet of paper with its top right corner folded.
QPainterPath sheet(double left = 3.5, double right = 12.5)
{
    QPainterPath path;
    path.moveTo(left, 1.5);
    // The fold cuts 3 units off the top edge and 3 off the right edge: with the defaults the
    // diagonal runs from (9.5, 1.5) to (12.5, 4.5).
    path.lineTo(right - 3, 1.5);
    path.lineTo(right, 4.5);
    path.lineTo(right, 14.5);
    path.lineTo(left, 14.5);
    path.closeSubpath();
    return path;
}

void page(QPainter &p, Pen &pen, double left = 3.5, double right = 12.5)
{
    // The sheet is filled with paper first; the crease is then drawn in ink without fill, so the
    // folded corner shows as an open triangle.
    pen.outlinePaper();
    p.drawPath(sheet(left, right));
    pen.outline();
    p.drawPolyline(poly({{right - 3, 1.5}, {right - 3, 4.5}, {right, 4.5}}));
}

void textLines(QPainter &p, Pen &pen, double left, double right, std::initializer_list<double> ys)
{
    // Lines of text in the tone, one stroke per y from left to right; callers vary left and right
    // for longer or shorter lines.
    pen.accent();
    for (double y : ys)
        p.drawLine(QPointF(left, y), QPointF(right, y));
}

void person(QPainter &p, Pen &pen, QPointF head, double scale)
{
    pen.outlineTint();
    QPainterPath body;
    // The body is the upper half of an ellipse, 2w wide and 4 * scale high, closed along its base.
    // With head (8, 5) and scale 1 the head circle spans y 2.5 to 7.5, the shoulders rise from y
    // 12.5 to 8.5 and span x 3.5 to 12.5, leaving a 1-unit neck gap.
    const double w = 4.5 * scale;
    const double top = head.y() + 3.5 * scale;
    const double bottom = top + 4 * scale;
    body.moveTo(head.x() - w, bottom);
    body.arcTo(QRectF(head.x() - w, top, 2 * w, 2 * (bottom - top)), 180, -180);
    body.closeSubpath();
    p.drawPath(body);
    p.drawEllipse(head, 2.5 * scale, 2.5 * scale);
}

void axes(QPainter &p, Pen &pen)
{
    pen.outline();
    // The y axis runs down from (2.5, 1.5) to the origin at (2.5, 13.5) and the x axis on to
    // (14.5, 13.5); chart shapes are placed above and to the right of it.
    p.drawPolyline(poly({{2.5, 1.5}, {2.5, 13.5}, {14.5, 13.5}}));
}

void bars(QPainter &p, Pen &pen, std::initializer_list<int> tops, const QColor &color)
{
    pen.solid(color);
    // Bars are 2 units wide, 1 unit apart from x 4, and stand on y 13, the upper edge of the x
    // axis stroke. Tops {8, 5, 2} give rects at x 4, 7 and 10 with heights 5, 8 and 11.
    int x = 4;
    for (int top : tops) {
        p.drawRect(QRectF(x, top, 2, 13 - top));
        x += 3;
    }
}

void star(QPainter &p, QPointF centre, double outer, double inner, int points)
{
    QPolygonF shape;
    // Vertices alternate between outer and inner radius, pi / points apart, starting straight up
    // at -pi / 2 in screen coordinates; 4 points give 8 vertices 45 degrees apart. It uses
    // whatever pen and brush the caller set.
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = std::numbers::pi * i / points - std::numbers::pi / 2;
        shape << centre + QPointF(r * std::cos(a), r * std::sin(a));
    }
    p.drawPolygon(shape);
}

QPainterPath gearPath(QPointF c, double outer, double inner, double hole, int teeth)
{
    QPolygonF rim;
    const double step = 2 * std::numbers::pi / teeth;
    for (int i = 0; i < teeth; ++i) {
        const double a = i * step;
        // Each tooth adds four rim points: two on the outer radius 0.22 radians either side of its
        // angle, then two on the inner radius from 0.30 past it to 0.30 before the next tooth.
        // With 6 teeth the step is about 1.047, so each tooth top spans 0.44 radians and each
        // valley about 0.45.
        for (auto [da, r] : {std::pair{-0.22, outer}, {0.22, outer}, {0.30, inner},
                             {step - 0.30, inner}})
            rim << c + QPointF(r * std::cos(a + da), r * std::sin(a + da));
    }
    QPainterPath path;
    path.addPolygon(rim);
    path.closeSubpath();
    QPainterPath centre;
    centre.addEllipse(c, hole, hole);
    // The hole is subtracted as a path, so filling the result leaves the hub open.
    return path.subtracted(centre);
}

// A circular arrow: an arc of the circle of radius r around c from `start` degrees over `span`
// (counter-clockwise when positive), with its head at the end.
void circularArrow(QPainter &p, QPointF c, double r, double start, double span)
{
    // Qt arc angles are in sixteenths of a degree, counted counter-clockwise from 3 o'clock; int()
    // drops any fraction below one sixteenth.
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(start * 16), int(span * 16));
    const double end = (start + span) * std::numbers::pi / 180;
    // y is negated because Qt's angles turn counter-clockwise on screen while y grows downwards.
    // For History (centre (8.5, 8.5), r 5.5, start 210, span 300) the end is 150 degrees and the
    // tip lands at about (3.74, 5.75).
    const QPointF tip = c + QPointF(r * std::cos(end), -r * std::sin(end));
    const double sign = span > 0 ? 1 : -1;
    // The tangent of a counter-clockwise arc in screen coordinates (y grows downwards).
    const double dx = -std::sin(end) * sign;
    const double dy = -std::cos(end) * sign;
    // The head grows with the radius, 0.55 of r: about 3 units for r 5.5 and 1.1 for the badge
    // arrows of r 2.
    arrowHead(p, tip, dx, dy, r * 0.55);
}

// A tiny label in white on a coloured band; drawn only where the pixels can carry letters.
void bandText(QPainter &p, const QRectF &band, const QString &text)
{
    // m11 is the horizontal scale from units to pixels; below 1.9, an icon under about 30 pixels
    // for the 16-unit box, the band stays plain.
    const double scale = p.transform().m11();
    if (scale < 1.9)
        return;
    p.save();
    // The band is mapped to device pixels and the transform reset, so the font is sized in real
    // pixels: at scale 2 the size is round(7.2) = 7 pixels with letters tightened by 0.4. save and
    // restore bring the transform back.
    const QRectF pixels = p.transform().mapRect(band);
    p.resetTransform();
    QFont font;
    font.setBold(true);
    font.setPixelSize(int(std::round(3.6 * scale)));
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.2 * scale);
    p.setFont(font);
    p.setPen(QColor(kPaper));
    p.drawText(pixels, Qt::AlignCenter, text);
    p.restore();
}

void fileWithLabel(QPainter &p, Pen &pen, const QString &label)
{
    page(p, pen);
    // One text line above the band; the band, 10 units wide from x 1.5, sticks out past the page's
    // left edge at 3.5 and covers its lower part.
    textLines(p, pen, 5.5, 9.5, {4.5});
    pen.solid(pen.tone());
    const QRectF band(1.5, 7.5, 10, 5.5);
    p.drawRoundedRect(band, 1, 1);
    bandText(p, band, label);
}

void layout(QPainter &p, Pen &pen, int panes)
{
    // A window frame holding panes: 1 pane with three lines beside it, 2 side by side, 3 with the
    // right half split, and any other count falls to the four-pane grid.
    pen.outlinePaper();
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 1, 1);
    QList<QRectF> cells;
    switch (panes) {
    case 1: cells = {QRectF(3, 4, 7, 8)}; break;
    case 2: cells = {QRectF(3, 4, 4.5, 8), QRectF(8.5, 4, 4.5, 8)}; break;
    case 3: cells = {QRectF(3, 4, 4.5, 8), QRectF(8.5, 4, 4.5, 3.5), QRectF(8.5, 8.5, 4.5, 3.5)}; break;
    default:
        cells = {QRectF(3, 4, 4.5, 3.5), QRectF(8.5, 4, 4.5, 3.5), QRectF(3, 8.5, 4.5, 3.5),
                 QRectF(8.5, 8.5, 4.5, 3.5)};
    }
    for (const QRectF &cell : cells) {
        // Each pane gets a washed fill and two small tone bars at its lower left, the second
        // taller: in pane (3, 4, 7, 8) they stand at x 4 and 5.5, 2 and 3 units high, on y 12.
        pen.solid(pen.washed());
        p.drawRect(cell);
        pen.solid(pen.tone());
        p.drawRect(QRectF(cell.left() + 1, cell.bottom() - 2, 1, 2));
        p.drawRect(QRectF(cell.left() + 2.5, cell.bottom() - 3, 1, 3));
    }
    // Only the single pane leaves room on the right, x 11 to 13, for text lines.
    if (panes == 1) {
        pen.accent();
        for (double y : {5.5, 8.5, 11.5})
            p.drawLine(QPointF(11, y), QPointF(13, y));
    }
}

void paintSymbol(QPainter &p, Symbol symbol, Pen &pen)
{
    // Each case draws back to front, so a later shape covers an earlier one, and every Pen call
    // changes the painter's pen and brush until the next one; a case therefore picks its mode
    // before each shape whose colours differ.
    switch (symbol) {
    case Symbol::AppMark:
        pen.solid(pen.tone());
        // A tone tile with corners of radius 3.5 and three paper bars of heights 3, 6 and 8, all
        // ending at y 12.
        p.drawRoundedRect(QRectF(1, 1, 14, 14), 3.5, 3.5);
        pen.solid(QColor(kPaper));
        p.drawRect(QRectF(4, 9, 2, 3));
        p.drawRect(QRectF(7, 6, 2, 6));
        p.drawRect(QRectF(10, 4, 2, 8));
        break;
    case Symbol::Home:
        pen.outlineTint();
        // Body first, then the door, then the roof line last so it lies over the body's top; the
        // roof overhangs the walls by 2 units each side.
        p.drawPolygon(poly({{3.5, 7}, {3.5, 14.5}, {12.5, 14.5}, {12.5, 7}, {8, 2.5}}));
        pen.solid(pen.tone());
        p.drawRect(QRectF(7, 10, 2, 4.5));
        pen.outline();
        p.drawPolyline(poly({{1.5, 8.5}, {8, 2}, {14.5, 8.5}}));
        break;
    case Symbol::Back:
    case Symbol::Forward: {
        // s and x mirror the arrow about x 8: Back runs its shaft from 2.5 to 13 with the head at
        // 2.5 pointing left; Forward gets 16 - 2.5 = 13.5 and 16 - 13 = 3 and points right.
        const double s = symbol == Symbol::Back ? 1 : -1;
        const double x = symbol == Symbol::Back ? 0 : 16;
        pen.accent();
        p.drawLine(QPointF(x + s * 2.5, 7.5), QPointF(x + s * 13, 7.5));
        arrowHead(p, QPointF(x + s * 2.5, 7.5), -s, 0, 4.5);
        break;
    }
    case Symbol::Exit:
        pen.outlinePaper();
        // A door outline with its knob, then an arrow from inside the door out past its right
        // edge.
        p.drawRect(QRectF(2.5, 1.5, 7, 13));
        pen.solid(QColor(kInk));
        p.drawEllipse(QPointF(7.5, 8.5), 0.7, 0.7);
        pen.accent();
        p.drawLine(QPointF(6.5, 7.5), QPointF(14.5, 7.5));
        arrowHead(p, QPointF(14.5, 7.5), 1, 0);
        break;
    case Symbol::Power:
        pen.accent();
        // The arc starts at 120 degrees and sweeps 300, leaving a 60-degree gap centred on the
        // top; the stem stands in that gap on the arc's centre x of 7.5.
        p.drawArc(QRectF(2, 3, 11, 11), 120 * 16, 300 * 16);
        p.drawLine(QPointF(7.5, 1.5), QPointF(7.5, 7.5));
        break;
    case Symbol::DownloadCircle:
        pen.solid(pen.tone());
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        // A paper stroke without fill, so the arrow shows in white on the tone disc.
        pen.stroke(QColor(kPaper), Qt::NoBrush);
        p.drawLine(QPointF(8, 4), QPointF(8, 11));
        arrowHead(p, QPointF(8, 11), 0, 1);
        break;
    case Symbol::Page:
        page(p, pen);
        break;
    case Symbol::PageLines:
        page(p, pen);
        pen.solid(pen.tone());
        // Three square bullets in the tone, one beside each text line drawn after.
        for (double y : {6.5, 9.0, 11.5}) {
            p.drawRect(QRectF(5, y, 1.5, 1.5));
        }
        textLines(p, pen, 8, 10.5, {7.5, 10, 12.5});
        break;
    case Symbol::Pages:
        pen.outlinePaper();
        // The back sheet goes first; the front page, shifted right to 5.5..14.5, covers most of it
        // with its paper fill.
        p.drawRect(QRectF(1.5, 3.5, 8, 11));
        page(p, pen, 5.5, 14.5);
        textLines(p, pen, 7.5, 12.5, {7.5, 10, 12.5});
        break;
    case Symbol::PagesSplit:
        pen.outlinePaper();
        p.drawRect(QRectF(1.5, 3.5, 5.5, 9));
        p.drawRect(QRectF(9, 3.5, 5.5, 9));
        textLines(p, pen, 3, 5.5, {6.5, 9});
        textLines(p, pen, 10.5, 13, {6.5, 9});
        break;
    case Symbol::Receipt: {
        QPainterPath path;
        path.moveTo(3.5, 1.5);
        path.lineTo(12.5, 1.5);
        path.lineTo(12.5, 14.5);
        // The torn foot: a zigzag back to the left edge.
        for (int step = 1; step <= 6; ++step)
            path.lineTo(12.5 - 1.5 * step, step % 2 ? 13.5 : 14.5);
        // The six zigzag points step left by 1.5 from 12.5, odd steps at y 13.5 and even ones at
        // 14.5: x 11, 9.5, 8, 6.5, 5 and 3.5, ending at (3.5, 14.5) on the left edge; closeSubpath
        // then climbs back to the start.
        path.closeSubpath();
        pen.outlinePaper();
        p.drawPath(path);
        textLines(p, pen, 5.5, 10.5, {4.5, 7});
        pen.outline();
        // A shorter line in ink, set apart from the tone lines above it.
        p.drawLine(QPointF(7.5, 10.5), QPointF(10.5, 10.5));
        break;
    }
    case Symbol::Journal:
        pen.outlinePaper();
        p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1, 1);
        // The tone spine sits half a unit inside the cover's left edge, from y 2 to 14.
        pen.solid(pen.tone());
        p.drawRect(QRectF(3, 2, 2, 12));
        // Ruled like a ledger: entries in two columns.
        textLines(p, pen, 6.5, 12, {4.5, 7.5, 10.5});
        pen.outline();
        p.drawLine(QPointF(9.5, 3.5), QPointF(9.5, 12.5));
        break;
    case Symbol::TAccount:
        // One unit wider than a plain page, so that the T stands on the middle of a pixel.
        page(p, pen, 3.5, 13.5);
        pen.accent();
        // The T's bar spans x 5.5 to 11.5 and its stem stands at 8.5, the middle of that span.
        p.drawLine(QPointF(5.5, 6.5), QPointF(11.5, 6.5));
        p.drawLine(QPointF(8.5, 6.5), QPointF(8.5, 12.5));
        break;
    case Symbol::Tree:
        pen.outline();
        // Connectors go first so the node boxes drawn after cover their ends: the root box filled
        // in the tone, the two children in the tint.
        p.drawPolyline(poly({{4.5, 4.5}, {4.5, 12.5}, {8.5, 12.5}}));
        p.drawLine(QPointF(4.5, 7.5), QPointF(8.5, 7.5));
        pen.stroke(QColor(kInk), pen.tone());
        p.drawRect(QRectF(2.5, 2.5, 6, 2));
        pen.outlineTint();
        p.drawRect(QRectF(8.5, 6.5, 5, 2));
        p.drawRect(QRectF(8.5, 11.5, 5, 2));
        break;
    case Symbol::Table:
    case Symbol::Spreadsheet: {
        pen.outlinePaper();
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        pen.solid(pen.tone());
        p.drawRect(QRectF(2, 3, 12, 2.5));
        // Both share frame and header; Table draws its grid in the tone with three column lines,
        // Spreadsheet in ink with two.
        const QColor grid = symbol == Symbol::Table ? pen.tone() : QColor(kInk);
        pen.stroke(grid, Qt::NoBrush);
        for (double y : {8.5, 11.0})
            p.drawLine(QPointF(2, y), QPointF(14, y));
        const QList<double> columns = symbol == Symbol::Table ? QList<double>{5.5, 8.5, 11.5}
                                                              : QList<double>{5.5, 9.5};
        for (double x : columns)
            p.drawLine(QPointF(x, 5.5), QPointF(x, 13));
        // The frame is stroked again last, unfilled, so the grid lines' ends and the header fill
        // lie under an unbroken outline.
        pen.outline();
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        break;
    }
    case Symbol::Tag:
        pen.outlineTint();
        p.drawPolygon(poly({{1.5, 8.5}, {8, 2}, {14, 2}, {14, 8}, {7.5, 14.5}}));
        // The hole is stroked in the tone and filled with paper so it reads as punched through the
        // tinted tag.
        pen.accent(QColor(kPaper));
        p.drawEllipse(QPointF(11, 5), 1.2, 1.2);
        break;
    case Symbol::History:
        // A paper face without outline first; the hands go on it and the ink arrow drawn last
        // forms the rim.
        pen.solid(QColor(kPaper));
        p.drawEllipse(QPointF(8.5, 8.5), 5.5, 5.5);
        pen.accent();
        p.drawPolyline(poly({{8.5, 5.5}, {8.5, 8.5}, {10.5, 10.5}}));
        pen.outline();
        // From 210 degrees over 300 the arc ends at 150, leaving a 60-degree gap at the left with
        // the head at its upper end.
        circularArrow(p, QPointF(8.5, 8.5), 5.5, 210, 300);
        break;
    case Symbol::Scale:
        pen.outline();
        p.drawLine(QPointF(7.5, 2.5), QPointF(7.5, 13.5));
        p.drawLine(QPointF(4.5, 14.5), QPointF(10.5, 14.5));
        p.drawLine(QPointF(3.5, 4.5), QPointF(11.5, 4.5));
        for (double x : {3.5, 11.5}) {
            pen.outline();
            p.drawPolyline(poly({{x - 2.5, 9.5}, {x, 4.5}, {x + 2.5, 9.5}}));
            QPainterPath pan;
            // Each pan is a flat top from x - 3 to x + 3 on y 9.5 and a quadratic bowl back to its
            // start, its control point 4 units lower; the strings above meet the beam ends at y
            // 4.5.
            pan.moveTo(x - 3, 9.5);
            pan.lineTo(x + 3, 9.5);
            pan.quadTo(x, 13.5, x - 3, 9.5);
            pen.stroke(QColor(kInk), pen.washed());
            p.drawPath(pan);
        }
        pen.solid(pen.tone());
        // The knob is drawn last, over the post's top end.
        p.drawEllipse(QPointF(7.5, 2.5), 1.2, 1.2);
        break;
    case Symbol::Bank:
        pen.outlineTint();
        // Roof in tint, four tone columns from x 3.5 to 12.5, then two ink steps: the shorter at y
        // 12.5 and the base at 14.5.
        p.drawPolygon(poly({{1.5, 5.5}, {8, 1.5}, {14.5, 5.5}}));
        pen.accent();
        for (double x : {3.5, 6.5, 9.5, 12.5})
            p.drawLine(QPointF(x, 7), QPointF(x, 11.5));
        pen.outline();
        p.drawLine(QPointF(2.5, 12.5), QPointF(13.5, 12.5));
        p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
        break;
    case Symbol::BarChart:
        axes(p, pen);
        // Bars rise from left to right: tops 8, 5 and 2.
        bars(p, pen, {8, 5, 2}, pen.tone());
        break;
    case Symbol::BarChart3D: {
        axes(p, pen);
        // The side face uses the tone with its brightness divided by 1.4 and the top a slightly
        // darkened wash; each right and top face slants one unit up and right, and the front drawn
        // last hides their inner edges.
        const QColor side = pen.tone().darker(140);
        int x = 4;
        for (int top : {8, 5, 3}) {
            pen.solid(side);
            p.drawPolygon(poly({{double(x + 2), double(top)}, {x + 3.0, top - 1.0}, {x + 3.0, 12.0},
                                {x + 2.0, 13.0}}));
            pen.solid(pen.washed().darker(105));
            p.drawPolygon(poly({{double(x), double(top)}, {x + 1.0, top - 1.0}, {x + 3.0, top - 1.0},
                                {x + 2.0, double(top)}}));
            pen.solid(pen.tone());
            p.drawRect(QRectF(x, top, 2, 13 - top));
            // x is an int, so each += 3.5 truncates: the bars stand at x 4, 7 and 10.
            x += 3.5;
        }
        break;
    }
    case Symbol::BarsDown:
        axes(p, pen);
        bars(p, pen, {3, 6, 9}, pen.tone());
        pen.outline();
        // Bars fall from top 3 to 9; the ink line drawn over them runs from upper left to lower
        // right.
        p.drawLine(QPointF(4, 2), QPointF(13.5, 8));
        break;
    case Symbol::LineChart:
        axes(p, pen);
        pen.accent();
        p.drawPolyline(poly({{4, 11}, {7, 6.5}, {9.5, 9}, {13.5, 3.5}}));
        break;
    case Symbol::AreaChart:
        axes(p, pen);
        pen.accent(pen.washed());
        // Stroked in the tone and filled with its wash, the area closes along y 13, just above the
        // x axis.
        p.drawPolygon(poly({{3, 13}, {3, 10}, {6.5, 6}, {9.5, 8.5}, {14, 3.5}, {14, 13}}));
        break;
    case Symbol::PieChart:
        pen.outlineTint();
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        pen.stroke(QColor(kInk), pen.tone());
        // A slice from 90 degrees, the top, sweeping -120, clockwise: a third of the tinted disc.
        p.drawPie(QRectF(1.5, 1.5, 13, 13), 90 * 16, -120 * 16);
        break;
    case Symbol::PieChart3D: {
        const QRectF top(1.5, 3.5, 13, 7.5);
        QPainterPath side;
        // The side is the lower half of the top ellipse moved 2.5 units down (centre y 9.75
        // against 7.25), joined to the top ellipse's ends at y 7.25; drawn first, its upper part
        // is hidden under the top face.
        side.moveTo(1.5, 7.25);
        side.lineTo(1.5, 9.75);
        side.arcTo(QRectF(1.5, 6, 13, 7.5), 180, 180);
        side.lineTo(14.5, 7.25);
        side.closeSubpath();
        pen.stroke(QColor(kInk), pen.tone().darker(130));
        p.drawPath(side);
        pen.outlineTint();
        p.drawEllipse(top);
        pen.stroke(QColor(kInk), pen.tone());
        p.drawPie(top, 90 * 16, -120 * 16);
        break;
    }
    case Symbol::TrendUp:
        axes(p, pen);
        pen.accent();
        p.drawPolyline(poly({{4, 11.5}, {7, 8}, {9, 10}, {13.5, 4.5}}));
        // (0.63, -0.77) is close to the unit direction of the last segment, (4.5, -5.5) divided by
        // its length of about 7.1, so the head lines up with the line.
        arrowHead(p, QPointF(13.5, 4.5), 0.63, -0.77, 3);
        break;
    case Symbol::InOut:
        // Fixed green and red whatever the tone: up on the left, down on the right, each head's
        // tip half a unit beyond its shaft end.
        pen.stroke(toneColor(Tone::Green), Qt::NoBrush);
        p.drawLine(QPointF(4.5, 14), QPointF(4.5, 2.5));
        arrowHead(p, QPointF(4.5, 2), 0, -1);
        pen.stroke(toneColor(Tone::Red), Qt::NoBrush);
        p.drawLine(QPointF(11.5, 2), QPointF(11.5, 13.5));
        arrowHead(p, QPointF(11.5, 14), 0, 1);
        break;
    case Symbol::Flow:
        pen.outlineTint();
        p.drawRoundedRect(QRectF(5.5, 4.5, 5, 6), 1, 1);
        // Green in from the left, red out to the right and the icon's own tone down from the box,
        // heads of size 2.5.
        pen.stroke(toneColor(Tone::Green), Qt::NoBrush);
        p.drawLine(QPointF(0.5, 7.5), QPointF(4.5, 7.5));
        arrowHead(p, QPointF(4.5, 7.5), 1, 0, 2.5);
        pen.stroke(toneColor(Tone::Red), Qt::NoBrush);
        p.drawLine(QPointF(11.5, 7.5), QPointF(15.5, 7.5));
        arrowHead(p, QPointF(15.5, 7.5), 1, 0, 2.5);
        pen.accent();
        p.drawLine(QPointF(8, 11.5), QPointF(8, 15));
        arrowHead(p, QPointF(8, 15), 0, 1, 2.5);
        break;
    case Symbol::Gauge: {
        QPainterPath dial;
        dial.moveTo(1.5, 12.5);
        // The dial is the upper half of a radius-6.5 circle centred at (8, 12), closed along its
        // base; the needle starts at that centre, where the hub covers its root.
        dial.arcTo(QRectF(1.5, 5.5, 13, 13), 180, -180);
        dial.closeSubpath();
        pen.outlineTint();
        p.drawPath(dial);
        pen.accent();
        p.drawLine(QPointF(8, 12), QPointF(11.5, 7));
        pen.solid(QColor(kInk));
        p.drawEllipse(QPointF(8, 12), 1.3, 1.3);
        break;
    }
    case Symbol::Target:
        // Rings are drawn from outside in, each filled over the last: tint, paper, then a tone
        // centre.
        pen.outlineTint();
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        pen.outlinePaper();
        p.drawEllipse(QPointF(8, 8), 3.8, 3.8);
        pen.solid(pen.tone());
        p.drawEllipse(QPointF(8, 8), 1.6, 1.6);
        break;
    case Symbol::Banknote:
        pen.outlineTint();
        p.drawRoundedRect(QRectF(1.5, 4.5, 13, 7), 1, 1);
        // A paper-filled medallion in the middle with a tone dot 4 units to each side.
        pen.accent(QColor(kPaper));
        p.drawEllipse(QPointF(8, 8), 2, 2);
        pen.solid(pen.tone());
        p.drawEllipse(QPointF(4, 8), 0.8, 0.8);
        p.drawEllipse(QPointF(12, 8), 0.8, 0.8);
        break;
    case Symbol::Coin: {
        pen.outlineTint();
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        // Three cubics make an S from upper right to lower left; the vertical stroke through it
        // uses the same tone.
        QPainterPath s;
        s.moveTo(10.2, 5.6);
        s.cubicTo(9.4, 4.4, 5.8, 4.4, 5.8, 6.4);
        s.cubicTo(5.8, 8.2, 10.2, 7.8, 10.2, 9.8);
        s.cubicTo(10.2, 11.7, 6.6, 11.7, 5.8, 10.4);
        pen.accent();
        p.drawPath(s);
        p.drawLine(QPointF(8, 3), QPointF(8, 13));
        break;
    }
    case Symbol::ReportChart:
        page(p, pen);
        pen.solid(pen.tone());
        // Three 1-unit bars standing on y 13, of heights 3, 6 and 4.5, below one title line.
        p.drawRect(QRectF(5, 10, 1, 3));
        p.drawRect(QRectF(7, 7, 1, 6));
        p.drawRect(QRectF(9, 8.5, 1, 4.5));
        textLines(p, pen, 5.5, 8.5, {4});
        break;
    case Symbol::Briefcase:
        pen.outline();
        // Handle first so the case body covers its lower ends; the clasp spans the lid line at y
        // 8.5.
        p.drawPolyline(poly({{5.5, 4.5}, {5.5, 2.5}, {10.5, 2.5}, {10.5, 4.5}}));
        pen.outlineTint();
        p.drawRoundedRect(QRectF(1.5, 4.5, 13, 9.5), 1, 1);
        pen.outline();
        p.drawLine(QPointF(1.5, 8.5), QPointF(14.5, 8.5));
        pen.solid(pen.tone());
        p.drawRect(QRectF(7, 7.5, 2, 2.5));
        break;
    case Symbol::Books:
        pen.stroke(QColor(kInk), pen.tone());
        p.drawRect(QRectF(1.5, 3.5, 3, 11));
        pen.outlineTint();
        p.drawRect(QRectF(4.5, 1.5, 3, 13));
        p.save();
        // The third book is rotated 16 degrees about its bottom-left corner at (9, 14.5) so it
        // leans on the second; save and restore keep the rotation from reaching the spine line
        // drawn after.
        p.translate(9, 14.5);
        p.rotate(-16);
        pen.stroke(QColor(kInk), pen.tone());
        p.drawRect(QRectF(0, -12, 3, 12));
        p.restore();
        pen.accent();
        p.drawLine(QPointF(5, 4.5), QPointF(7, 4.5));
        break;
    case Symbol::Book:
        pen.outlineTint();
        p.drawRoundedRect(QRectF(3.5, 1.5, 10, 13), 1, 1);
        pen.outline();
        p.drawLine(QPointF(5.5, 1.5), QPointF(5.5, 14.5));
        textLines(p, pen, 7.5, 11.5, {4.5, 6.5});
        break;
    case Symbol::Person:
        person(p, pen, QPointF(8, 5), 1.0);
        break;
    case Symbol::People:
        // The smaller figure behind goes first so the front one at scale 0.95 covers it.
        person(p, pen, QPointF(11, 5), 0.75);
        person(p, pen, QPointF(6, 6), 0.95);
        break;
    case Symbol::AddressBook:
        pen.solid(pen.tone());
        // Tabs are drawn before the cover; the cover ends at x 12.5, so only the 2 units of each
        // tab beyond it show.
        for (double y : {3.0, 6.5, 10.0})
            p.drawRect(QRectF(12, y, 2.5, 2));
        pen.outlinePaper();
        p.drawRoundedRect(QRectF(2.5, 1.5, 10, 13), 1, 1);
        pen.outline();
        p.drawLine(QPointF(4.5, 1.5), QPointF(4.5, 14.5));
        person(p, pen, QPointF(8.5, 6), 0.6);
        break;
    case Symbol::Chat:
    case Symbol::ChatQuestion: {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(1.5, 2.5, 13, 9), 2.5, 2.5);
        QPainterPath tail;
        tail.addPolygon(poly({{4.5, 10}, {4.5, 14.5}, {9, 10}}));
        pen.outlineTint();
        // Bubble and tail are united into one path so the outline runs round both without a seam
        // across the tail.
        p.drawPath(bubble.united(tail));
        pen.accent();
        if (symbol == Symbol::Chat) {
            p.drawLine(QPointF(4.5, 5.5), QPointF(11.5, 5.5));
            p.drawLine(QPointF(4.5, 8.5), QPointF(9.5, 8.5));
        } else {
            QPainterPath q;
            q.moveTo(6.3, 5.4);
            q.cubicTo(6.3, 3.6, 9.7, 3.6, 9.7, 5.4);
            q.cubicTo(9.7, 6.8, 8, 6.6, 8, 8.2);
            p.drawPath(q);
            pen.solid(pen.tone());
            p.drawEllipse(QPointF(8, 9.8), 0.75, 0.75);
        }
        break;
    }
    case Symbol::Building:
        pen.outlinePaper();
        // The side wing first, then the main block over its left edge; six windows in three rows
        // of two and a door at the base.
        p.drawRect(QRectF(10.5, 6.5, 4, 8));
        pen.outlineTint();
        p.drawRect(QRectF(2.5, 1.5, 8, 13));
        pen.solid(pen.tone());
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 2; ++col)
                p.drawRect(QRectF(4 + col * 3, 3.5 + row * 3, 2, 1.5));
        p.drawRect(QRectF(5.5, 12, 2, 2.5));
        pen.outline();
        p.drawLine(QPointF(12, 9.5), QPointF(13, 9.5));
        p.drawLine(QPointF(12, 11.5), QPointF(13, 11.5));
        break;
    case Symbol::Database: {
        QPainterPath body;
        body.moveTo(2.5, 3.5);
        body.lineTo(2.5, 12.5);
        body.arcTo(QRectF(2.5, 10.5, 11, 4), 180, 180);
        body.lineTo(13.5, 3.5);
        pen.outlineTint();
        p.drawPath(body);
        // The brush is cleared so the middle band's arc is only stroked; the body path is left
        // open at the top, and the tone lid drawn last covers that edge.
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(2.5, 6, 11, 4), 180 * 16, 180 * 16);
        pen.stroke(QColor(kInk), pen.tone());
        p.drawEllipse(QRectF(2.5, 1.5, 11, 4));
        break;
    }
    case Symbol::Archive:
        pen.outlineTint();
        // The lid sits on the box top at y 5.5 and is one unit wider than the box on each side.
        p.drawRect(QRectF(2.5, 5.5, 11, 9));
        pen.stroke(QColor(kInk), pen.tone());
        p.drawRect(QRectF(1.5, 2.5, 13, 3));
        pen.outline();
        p.drawLine(QPointF(6.5, 8.5), QPointF(9.5, 8.5));
        break;
    case Symbol::Import:
    case Symbol::Export: {
        pen.outline();
        p.drawPolyline(poly({{1.5, 9.5}, {1.5, 13.5}, {13.5, 13.5}, {13.5, 9.5}}));
        pen.accent();
        // Tray and shaft are shared; only the head changes ends: at the bottom pointing down for
        // Import, at the top pointing up for Export.
        const bool in = symbol == Symbol::Import;
        p.drawLine(QPointF(7.5, 1.5), QPointF(7.5, 10.5));
        arrowHead(p, in ? QPointF(7.5, 10.5) : QPointF(7.5, 1.5), 0, in ? 1 : -1);
        break;
    }
    case Symbol::Swap:
        pen.accent();
        // The upper arrow is in the tone pointing right, the lower one in ink pointing left.
        p.drawLine(QPointF(2, 4.5), QPointF(13.5, 4.5));
        arrowHead(p, QPointF(13.5, 4.5), 1, 0);
        pen.outline();
        p.drawLine(QPointF(14, 11.5), QPointF(2.5, 11.5));
        arrowHead(p, QPointF(2.5, 11.5), -1, 0);
        break;
    case Symbol::Calendar:
        pen.outlinePaper();
        p.drawRoundedRect(QRectF(1.5, 2.5, 13, 12), 1, 1);
        pen.solid(pen.tone());
        p.drawRect(QRectF(2, 3, 12, 3));
        pen.solid(pen.washed().darker(110));
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawRect(QRectF(3.5 + col * 3.5, 7.5 + row * 3.5, 2, 2));
        pen.solid(pen.tone());
        // Repaints the last of the six washed days in the tone: row 1, column 2 at (3.5 + 7, 7.5 +
        // 3.5) = (10.5, 11).
        p.drawRect(QRectF(10.5, 11, 2, 2));
        pen.outline();
        // Binding rings drawn last, from above the frame down into the header band.
        p.drawLine(QPointF(4.5, 1), QPointF(4.5, 3.5));
        p.drawLine(QPointF(11.5, 1), QPointF(11.5, 3.5));
        break;
    case Symbol::Bell: {
        QPainterPath body;
        // The two halves of the body mirror each other about x 8 and flare out to the base at y
        // 12.5, which closeSubpath draws straight across.
        body.moveTo(2.5, 12.5);
        body.cubicTo(3.8, 11.2, 4, 10, 4, 7.5);
        body.cubicTo(4, 4.5, 5.8, 2.5, 8, 2.5);
        body.cubicTo(10.2, 2.5, 12, 4.5, 12, 7.5);
        body.cubicTo(12, 10, 12.2, 11.2, 13.5, 12.5);
        body.closeSubpath();
        pen.outlineTint();
        p.drawPath(body);
        pen.accent();
        p.drawArc(QRectF(6, 12.5, 4, 3), 180 * 16, 180 * 16);
        pen.outline();
        p.drawLine(QPointF(8, 1), QPointF(8, 2.5));
        break;
    }
    case Symbol::Checklist:
        pen.outlinePaper();
        p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1, 1);
        pen.accent();
        // Two ticks at y 4.5 and 8.5, each going down one unit and up two; the third row gets an
        // empty box instead.
        for (double y : {4.5, 8.5})
            p.drawPolyline(poly({{4.5, y}, {5.5, y + 1}, {7, y - 1}}));
        pen.outline();
        p.drawRect(QRectF(4.5, 11.5, 2, 2));
        for (double y : {4.5, 8.5, 12.5})
            p.drawLine(QPointF(8.5, y), QPointF(11.5, y));
        break;
    case Symbol::Calculator:
        pen.outlineTint();
        p.drawRoundedRect(QRectF(3.5, 1.5, 9, 13), 1, 1);
        pen.stroke(QColor(kInk), QColor(kPaper));
        p.drawRect(QRectF(5.5, 3.5, 5, 2));
        pen.solid(QColor(kInk));
        // A 3 by 3 key grid in 2.5-unit columns and 2-unit rows; the last key, column 2 row 2 at
        // (10, 11.5), is then repainted in the tone.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawRect(QRectF(5 + col * 2.5, 7.5 + row * 2, 1.5, 1));
        pen.solid(pen.tone());
        p.drawRect(QRectF(10, 11.5, 1.5, 1));
        break;
    case Symbol::Trash:
        pen.outlineTint();
        // The bin tapers by one unit each side from rim to base; the lid line and handle come
        // after the body so they lie over it.
        p.drawPolygon(poly({{3.5, 4.5}, {4.5, 14.5}, {11.5, 14.5}, {12.5, 4.5}}));
        pen.outline();
        p.drawLine(QPointF(1.5, 4.5), QPointF(14.5, 4.5));
        p.drawPolyline(poly({{6, 4.5}, {6.5, 2}, {9.5, 2}, {10, 4.5}}));
        pen.accent();
        p.drawLine(QPointF(6.5, 7), QPointF(6.5, 12));
        p.drawLine(QPointF(9.5, 7), QPointF(9.5, 12));
        break;
    case Symbol::Key:
        pen.outline();
        // Shaft and two teeth first, then the bow over the shaft's end, with its hole set off
        // toward the lower left.
        p.drawLine(QPointF(7.5, 8.5), QPointF(13.5, 2.5));
        p.drawLine(QPointF(11.5, 4.5), QPointF(13.5, 6.5));
        p.drawLine(QPointF(9.5, 6.5), QPointF(11, 8));
        pen.outlineTint();
        p.drawEllipse(QPointF(5.5, 10.5), 3.5, 3.5);
        pen.solid(pen.tone());
        p.drawEllipse(QPointF(4.8, 11.2), 1, 1);
        break;
    case Symbol::Shield: {
        QPainterPath shield;
        shield.moveTo(8, 1.5);
        shield.lineTo(13.5, 3.5);
        shield.lineTo(13.5, 7.5);
        shield.cubicTo(13.5, 11, 11, 13.5, 8, 14.5);
        shield.cubicTo(5, 13.5, 2.5, 11, 2.5, 7.5);
        shield.lineTo(2.5, 3.5);
        shield.closeSubpath();
        pen.outlineTint();
        p.drawPath(shield);
        pen.solid(pen.tone());
        p.drawEllipse(QPointF(8, 6.8), 1.6, 1.6);
        p.drawPolygon(poly({{7.2, 7.5}, {8.8, 7.5}, {9.3, 11}, {6.7, 11}}));
        break;
    }
    case Symbol::Stamp:
        pen.outlineTint();
        p.drawEllipse(QPointF(8, 3.5), 2.3, 2.3);
        p.drawPolygon(poly({{6.5, 5.5}, {9.5, 5.5}, {10, 8.5}, {6, 8.5}}));
        pen.stroke(QColor(kInk), pen.tone());
        p.drawRoundedRect(QRectF(2.5, 8.5, 11, 3), 0.8, 0.8);
        pen.accent();
        p.drawLine(QPointF(2.5, 14), QPointF(13.5, 14));
        break;
    case Symbol::Sliders:
        pen.outline();
        for (double y : {3.5, 8.5, 12.5})
            p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
        // Knobs are filled with paper so the tracks do not show through them.
        pen.accent(QColor(kPaper));
        p.drawEllipse(QPointF(10.5, 3.5), 1.8, 1.8);
        p.drawEllipse(QPointF(5, 8.5), 1.8, 1.8);
        p.drawEllipse(QPointF(9, 12.5), 1.8, 1.8);
        break;
    case Symbol::Wand:
        pen.outline();
        p.drawLine(QPointF(2, 14), QPointF(9, 7));
        pen.accent();
        p.drawLine(QPointF(9, 7), QPointF(10.5, 5.5));
        pen.solid(pen.tone());
        // A four-pointed star at the tip in the tone, and two smaller amber sparkles whatever the
        // tone.
        star(p, QPointF(11.5, 4), 3, 0.9, 4);
        pen.solid(toneColor(Tone::Amber));
        star(p, QPointF(5, 3.5), 2, 0.6, 4);
        star(p, QPointF(13, 10.5), 2, 0.6, 4);
        break;
    case Symbol::Help:
    case Symbol::Info:
        pen.solid(pen.tone());
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        // Paper strokes without fill on the tone disc; each branch then fills its dot in paper,
        // below the hook for Help and above the stem for Info.
        pen.stroke(QColor(kPaper), Qt::NoBrush);
        if (symbol == Symbol::Help) {
            QPainterPath q;
            q.moveTo(5.8, 6.2);
            q.cubicTo(5.8, 3.8, 10.2, 3.8, 10.2, 6.2);
            q.cubicTo(10.2, 8, 8, 7.8, 8, 9.8);
            p.drawPath(q);
            pen.solid(QColor(kPaper));
            p.drawEllipse(QPointF(8, 11.8), 0.9, 0.9);
        } else {
            p.drawLine(QPointF(8, 7), QPointF(8, 11.5));
            pen.solid(QColor(kPaper));
            p.drawEllipse(QPointF(8, 4.6), 0.9, 0.9);
        }
        break;
    case Symbol::Globe: {
        pen.outlineTint();
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        QPainterPath clip;
        clip.addEllipse(QPointF(8, 8), 6.5, 6.5);
        // Clipping to the disc stops the meridian ellipse and the parallels, which run from x 1 to
        // 15, at the rim; clipping ends before the rim is stroked again, so the outline's outer
        // half is not cut off.
        p.setClipPath(clip);
        pen.accent();
        p.drawEllipse(QRectF(5, 1.5, 6, 13));
        p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
        for (double y : {5.0, 8.0, 11.0})
            p.drawLine(QPointF(1, y), QPointF(15, y));
        p.setClipping(false);
        pen.outline();
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        break;
    }
    case Symbol::Browser:
    case Symbol::ScreenPlay:
        pen.outlinePaper();
        p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 1, 1);
        pen.solid(pen.tone());
        p.drawRect(QRectF(2, 3, 12, 2.5));
        // ScreenPlay puts a play triangle in the content area; Browser two text lines, the second
        // shorter.
        if (symbol == Symbol::ScreenPlay) {
            p.drawPolygon(poly({{6.5, 7}, {6.5, 12}, {10.5, 9.5}}));
        } else {
            textLines(p, pen, 4, 12, {8});
            textLines(p, pen, 4, 9, {10.5});
        }
        break;
    case Symbol::Lightbulb: {
        QPainterPath bulb;
        bulb.moveTo(6, 10.5);
        bulb.cubicTo(6, 9, 3.5, 8, 3.5, 5.5);
        bulb.cubicTo(3.5, 3, 5.5, 1.5, 8, 1.5);
        bulb.cubicTo(10.5, 1.5, 12.5, 3, 12.5, 5.5);
        bulb.cubicTo(12.5, 8, 10, 9, 10, 10.5);
        bulb.closeSubpath();
        // The glass is filled with the Yellow tone's wash, its brightness divided by 1.04,
        // whatever the icon's tone; the filament is in the icon's tone.
        pen.stroke(QColor(kInk), tint(toneColor(Tone::Yellow)).darker(104));
        p.drawPath(bulb);
        pen.outline();
        p.drawLine(QPointF(6, 12.5), QPointF(10, 12.5));
        p.drawLine(QPointF(7, 14.5), QPointF(9, 14.5));
        pen.accent();
        p.drawPolyline(poly({{7, 10}, {7, 7.5}, {9, 7.5}, {9, 10}}));
        break;
    }
    case Symbol::Bug:
        pen.outline();
        // Legs and feelers first, then head and body over their inner ends, and the centre line
        // between the wing cases last.
        for (double y : {7.5, 10.5}) {
            p.drawLine(QPointF(1.5, y - 1), QPointF(4.5, y));
            p.drawLine(QPointF(14.5, y - 1), QPointF(11.5, y));
        }
        p.drawLine(QPointF(6, 2.5), QPointF(7, 4));
        p.drawLine(QPointF(10, 2.5), QPointF(9, 4));
        pen.stroke(QColor(kInk), pen.tone());
        p.drawEllipse(QPointF(8, 5.5), 2.5, 2);
        pen.outlineTint();
        p.drawEllipse(QRectF(4.5, 6.5, 7, 8));
        pen.outline();
        p.drawLine(QPointF(8, 7), QPointF(8, 14));
        break;
    case Symbol::Lifebuoy: {
        QPainterPath ring;
        ring.addEllipse(QPointF(8, 8), 6.5, 6.5);
        QPainterPath hole;
        hole.addEllipse(QPointF(8, 8), 3, 3);
        // The hole is subtracted so the ring is an annulus; the four tone bands are 40-degree pies
        // starting at 25, 115, 205 and 295 degrees from a radius-8 circle, clipped to the ring so
        // only the ring shows them.
        ring = ring.subtracted(hole);
        pen.solid(QColor(kPaper));
        p.drawPath(ring);
        p.setClipPath(ring);
        pen.solid(pen.tone());
        for (int a = 0; a < 4; ++a)
            p.drawPie(QRectF(0, 0, 16, 16), (a * 90 + 25) * 16, 40 * 16);
        p.setClipping(false);
        pen.outline();
        // The ring is stroked after clipping ends, over the bands' edges at both rims.
        p.drawPath(ring);
        break;
    }
    case Symbol::Puzzle: {
        QPainterPath piece;
        piece.addRect(QRectF(2.5, 4.5, 9, 9));
        QPainterPath knob;
        knob.addEllipse(QPointF(7, 3.5), 2, 2);
        knob.addEllipse(QPointF(12.5, 9), 2, 2);
        pen.outlineTint();
        // Square and two knobs are united into one outline: one knob on top at x 7, one on the
        // right at y 9, each crossing the square's edge.
        p.drawPath(piece.united(knob));
        break;
    }
    case Symbol::Sync:
        pen.accent();
        // Two clockwise arcs of 150 degrees on one circle: the tone one from 200 to 50 degrees,
        // the ink one from 20 to -130; their heads at 50 and 230 degrees face opposite ways.
        circularArrow(p, QPointF(8, 8), 5.5, 200, -150);
        pen.outline();
        circularArrow(p, QPointF(8, 8), 5.5, 20, -150);
        break;
    case Symbol::Printer:
        pen.outlinePaper();
        // Paper in at the top, then the body over its lower edge, then the output sheet over the
        // body's bottom with one text line and a tone light.
        p.drawRect(QRectF(4.5, 1.5, 7, 4));
        pen.outlineTint();
        p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1, 1);
        pen.outlinePaper();
        p.drawRect(QRectF(4.5, 9.5, 7, 5));
        textLines(p, pen, 6.5, 9.5, {11.5});
        pen.solid(pen.tone());
        p.drawEllipse(QPointF(12, 7.5), 0.8, 0.8);
        break;
    case Symbol::Magnifier:
        pen.outlineTint();
        p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
        pen.solid(QColor(kInk));
        // The handle is a solid bar about 2 units wide at 45 degrees, starting near the rim of the
        // radius-4.5 lens.
        p.drawPolygon(poly({{9.3, 10.7}, {10.7, 9.3}, {14.7, 13.3}, {13.3, 14.7}}));
        break;
    case Symbol::Funnel:
        pen.outlineTint();
        p.drawPolygon(poly({{1.5, 2.5}, {14.5, 2.5}, {9.5, 8.5}, {9.5, 14}, {6.5, 12.5}, {6.5, 8.5}}));
        break;
    case Symbol::SortAscending:
    case Symbol::SortDescending: {
        const bool up = symbol == Symbol::SortAscending;
        pen.outline();
        p.drawLine(QPointF(4.5, 2), QPointF(4.5, 14));
        arrowHead(p, QPointF(4.5, up ? 2 : 14), 0, up ? -1 : 1, 2.5);
        pen.accent();
        for (int i = 0; i < 3; ++i) {
            // Bars at y 3.5, 8 and 12.5 are 2, 4 and 6 units long for ascending and 6, 4 and 2 for
            // descending; the ink arrow points up or down to match.
            const double length = up ? 2 + i * 2 : 6 - i * 2;
            p.drawLine(QPointF(8.5, 3.5 + i * 4.5), QPointF(8.5 + length, 3.5 + i * 4.5));
        }
        break;
    }
    case Symbol::FileCsv:
        // The label only appears at scales of 1.9 and above; smaller icons show the plain tone
        // band.
        fileWithLabel(p, pen, QStringLiteral("CSV"));
        break;
    case Symbol::FileHtml:
        fileWithLabel(p, pen, QStringLiteral("HTML"));
        break;
    case Symbol::FilePdf:
        fileWithLabel(p, pen, QStringLiteral("PDF"));
        break;
    case Symbol::Clipboard:
        pen.outlineTint();
        p.drawRoundedRect(QRectF(2.5, 2.5, 11, 12), 1, 1);
        pen.outlinePaper();
        // Board in tint, a paper sheet on it, then the tone clip overlapping the board's top edge.
        p.drawRect(QRectF(4.5, 5.5, 7, 7));
        pen.stroke(QColor(kInk), pen.tone());
        p.drawRoundedRect(QRectF(5.5, 1.5, 5, 2.5), 0.8, 0.8);
        textLines(p, pen, 6, 10, {8, 10});
        break;
    case Symbol::Envelope:
        pen.outlinePaper();
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        pen.accent();
        p.drawPolyline(poly({{1.5, 3.5}, {8, 9}, {14.5, 3.5}}));
        pen.outline();
        // The frame is stroked again in ink over the flap's ends, which meet its top corners.
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        break;
    case Symbol::Disk:
        pen.outlineTint();
        // A body with its top right corner cut, a tone shutter at the top and a paper label at the
        // bottom.
        p.drawPolygon(poly({{2.5, 1.5}, {11.5, 1.5}, {14.5, 4.5}, {14.5, 14.5}, {2.5, 14.5}}));
        pen.stroke(QColor(kInk), pen.tone());
        p.drawRect(QRectF(5.5, 1.5, 5, 4));
        pen.outlinePaper();
        p.drawRect(QRectF(4.5, 8.5, 8, 6));
        break;
    case Symbol::FolderOpen:
        pen.outlinePaper();
        // The back with its tab first, then the front flap, slanted to the right and filled with a
        // darker wash, over its lower part.
        p.drawPolygon(poly({{1.5, 13.5}, {1.5, 2.5}, {5.5, 2.5}, {7, 4.5}, {12.5, 4.5}, {12.5, 7.5}}));
        pen.stroke(QColor(kInk), pen.washed().darker(108));
        p.drawPolygon(poly({{1.5, 13.5}, {4, 7.5}, {15, 7.5}, {12.5, 13.5}}));
        break;
    case Symbol::Sigma:
        pen.accent();
        // One stroke with short ends at the right: hanging down from the top bar and rising from
        // the bottom bar, the waist at (8.5, 8).
        p.drawPolyline(poly({{12.5, 4}, {12.5, 2.5}, {3.5, 2.5}, {8.5, 8}, {3.5, 13.5}, {12.5, 13.5},
                             {12.5, 12}}));
        break;
    case Symbol::Hash:
        pen.accent();
        // Both verticals slant 1.5 units left over their height; the lower bar sits half a unit
        // further left to follow them.
        p.drawLine(QPointF(6.5, 2.5), QPointF(5, 13.5));
        p.drawLine(QPointF(11, 2.5), QPointF(9.5, 13.5));
        p.drawLine(QPointF(2.5, 5.5), QPointF(13.5, 5.5));
        p.drawLine(QPointF(2, 10.5), QPointF(13, 10.5));
        break;
    case Symbol::Flag:
        pen.stroke(QColor(kInk), pen.tone());
        // The flag comes before the pole, so the pole's ink line lies over its left edge; the
        // notch reaches in to x 11.
        p.drawPolygon(poly({{3.5, 2.5}, {13.5, 2.5}, {11, 5.5}, {13.5, 8.5}, {3.5, 8.5}}));
        pen.outline();
        p.drawLine(QPointF(3.5, 1.5), QPointF(3.5, 14.5));
        break;
    case Symbol::Eraser:
        pen.stroke(QColor(kInk), pen.tone());
        // Tone tip and paper body share the edge from (6.5, 6.5) to (10.5, 10.5); the base line
        // runs right from the body's foot.
        p.drawPolygon(poly({{6.5, 6.5}, {10, 3}, {14, 7}, {10.5, 10.5}}));
        pen.outlinePaper();
        p.drawPolygon(poly({{2, 11}, {6.5, 6.5}, {10.5, 10.5}, {7.5, 13.5}, {4.5, 13.5}}));
        pen.outline();
        p.drawLine(QPointF(7.5, 13.5), QPointF(14, 13.5));
        break;
    case Symbol::Palette: {
        QPainterPath board;
        board.addEllipse(QPointF(8, 8), 6.5, 6);
        QPainterPath thumb;
        thumb.addEllipse(QPointF(10, 10.5), 1.5, 1.5);
        pen.outlinePaper();
        // The thumb hole is subtracted so whatever lies behind shows through; the paint dots keep
        // fixed tones whatever the icon's tone.
        p.drawPath(board.subtracted(thumb));
        const std::pair<QPointF, Tone> dots[] = {{{4.8, 7}, Tone::Red},
                                                 {{7.5, 4.4}, Tone::Yellow},
                                                 {{10.8, 5.2}, Tone::Blue},
                                                 {{5.6, 10.6}, Tone::Green}};
        for (const auto &[at, tone] : dots) {
            pen.solid(toneColor(tone));
            p.drawEllipse(at, 1.3, 1.3);
        }
        break;
    }
    case Symbol::Swatch:
        pen.stroke(QColor(kInk), pen.tone());
        p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
        break;
    case Symbol::SwatchMix: {
        const QRectF box(2.5, 2.5, 11, 11);
        QPainterPath clip;
        clip.addRoundedRect(box, 2, 2);
        p.setClipPath(clip);
        // The quarters overlap the box by half a unit all round and are clipped to its rounded
        // shape; the outline is stroked after clipping ends, so its outer half is not cut off.
        const std::pair<QRectF, Tone> quarters[] = {{QRectF(2, 2, 6, 6), Tone::Yellow},
                                                    {QRectF(8, 2, 6, 6), Tone::Blue},
                                                    {QRectF(2, 8, 6, 6), Tone::Red},
                                                    {QRectF(8, 8, 6, 6), Tone::Green}};
        for (const auto &[area, tone] : quarters) {
            pen.solid(toneColor(tone));
            p.drawRect(area);
        }
        p.setClipping(false);
        pen.outline();
        p.drawRoundedRect(box, 2, 2);
        break;
    }
    // Pane counts 1 to 4 pick layout's branches; 4 takes its default branch.
    case Symbol::LayoutOne: layout(p, pen, 1); break;
    case Symbol::LayoutTwo: layout(p, pen, 2); break;
    case Symbol::LayoutThree: layout(p, pen, 3); break;
    case Symbol::LayoutFour: layout(p, pen, 4); break;
    }
}

QColor badgeColor(Badge badge)
{
    // Groups badges by colour; the default branch gives blue to Search, Swap, Down, Up, Undo, Mail
    // and Next, and to None, which paintBadge never colours.
    switch (badge) {
    case Badge::Plus:
    case Badge::Check:
    case Badge::Flag:
    case Badge::Play: return toneColor(Tone::Green);
    case Badge::Minus:
    case Badge::Cross: return toneColor(Tone::Red);
    case Badge::Clock:
    case Badge::Star: return toneColor(Tone::Amber);
    case Badge::Refresh: return toneColor(Tone::Teal);
    case Badge::Sigma: return toneColor(Tone::Purple);
    case Badge::Gear:
    case Badge::Compress:
    case Badge::List:
    case Badge::Pencil: return toneColor(Tone::Slate);
    default: return toneColor(Tone::Blue);
    }
}

// The sign in white on a coloured disc at (11.5, 11.5), cut out of the symbol beneath it so that
// it reads on any background.
void paintBadge(QPainter &p, Badge badge)
{
    // None paints nothing and leaves the symbol untouched.
    if (badge == Badge::None)
        return;
    const QPointF c(11.5, 11.5);
    p.save();
    // Clear composition erases everything under a radius-4.6 disc, so on a transparent target a
    // 0.8-unit empty ring separates the radius-3.8 badge disc from the symbol; save and restore
    // return to normal composition before the disc is painted.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(c, 4.6, 4.6);
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(badgeColor(badge));
    p.drawEllipse(c, 3.8, 3.8);

    const QPen white(QColor(kPaper), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(white);
    p.setBrush(Qt::NoBrush);
    // Offsets from the disc centre keep each sign within about 2.2 units of it, inside the 3.8
    // radius.
    const auto at = [&c](double dx, double dy) { return c + QPointF(dx, dy); };
    switch (badge) {
    case Badge::None: break;
    case Badge::Plus:
        p.drawLine(at(-2, 0), at(2, 0));
        p.drawLine(at(0, -2), at(0, 2));
        break;
    case Badge::Minus: p.drawLine(at(-2, 0), at(2, 0)); break;
    case Badge::Check: p.drawPolyline(poly({at(-2, 0), at(-0.7, 1.5), at(2, -1.5)})); break;
    case Badge::Cross:
        p.drawLine(at(-1.6, -1.6), at(1.6, 1.6));
        p.drawLine(at(1.6, -1.6), at(-1.6, 1.6));
        break;
    case Badge::Clock: p.drawPolyline(poly({at(0, -2.2), at(0, 0), at(1.6, 1)})); break;
    case Badge::Star:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kPaper));
        // A five-pointed star filled in paper without stroke, set 0.2 below the disc centre.
        star(p, c + QPointF(0, 0.2), 2.6, 1.1, 5);
        break;
    case Badge::Search:
        p.drawEllipse(at(-0.6, -0.6), 1.5, 1.5);
        p.drawLine(at(0.6, 0.6), at(2, 2));
        break;
    case Badge::Pencil:
        p.drawLine(at(-1.8, 1.8), at(1.8, -1.8));
        p.drawLine(at(-2, 2), at(-1.2, 2));
        break;
    case Badge::Swap:
        p.drawLine(at(-2, -1), at(2, -1));
        arrowHead(p, at(2, -1), 1, 0, 1.2);
        p.drawLine(at(2, 1.2), at(-2, 1.2));
        arrowHead(p, at(-2, 1.2), -1, 0, 1.2);
        break;
    // Clockwise three quarters of a radius-2 circle, from 120 degrees to -150, with the head at
    // that end.
    case Badge::Refresh: circularArrow(p, c, 2, 120, -270); break;
    case Badge::Gear:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kPaper));
        // Six teeth between radius 2 and 2.8, with a radius-0.9 hole through which the disc colour
        // shows.
        p.drawPath(gearPath(c, 2.8, 2, 0.9, 6));
        break;
    case Badge::Flag:
        p.drawLine(at(-1.5, -2.2), at(-1.5, 2.2));
        p.setBrush(QColor(kPaper));
        p.drawPolygon(poly({at(-1.5, -2), at(2, -2), at(1, -0.8), at(2, 0.4), at(-1.5, 0.4)}));
        break;
    case Badge::Play:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kPaper));
        p.drawPolygon(poly({at(-1.2, -2), at(-1.2, 2), at(2, 0)}));
        break;
    case Badge::Down:
    case Badge::Up: {
        // s flips shaft and head together: Down runs from -2 to +2 with its head pointing down at
        // the bottom, Up the reverse.
        const double s = badge == Badge::Down ? 1 : -1;
        p.drawLine(at(0, -2 * s), at(0, 2 * s));
        arrowHead(p, at(0, 2 * s), 0, s, 1.6);
        break;
    }
    // Counter-clockwise 240 degrees from 330 to 210, around a centre moved (0.3, 0.4) off the disc
    // centre.
    case Badge::Undo: circularArrow(p, at(0.3, 0.4), 1.8, 330, 240); break;
    case Badge::Compress:
        p.drawPolyline(poly({at(-2.2, -1.5), at(-0.7, 0), at(-2.2, 1.5)}));
        p.drawPolyline(poly({at(2.2, -1.5), at(0.7, 0), at(2.2, 1.5)}));
        break;
    case Badge::Mail:
        p.drawRect(QRectF(at(-2, -1.4), at(2, 1.6)));
        p.drawPolyline(poly({at(-2, -1.4), at(0, 0.4), at(2, -1.4)}));
        break;
    case Badge::Next:
        p.drawLine(at(-2, 0), at(2, 0));
        arrowHead(p, at(2, 0), 1, 0, 1.6);
        break;
    case Badge::Sigma:
        p.drawPolyline(poly({at(1.6, -2), at(-1.6, -2), at(0.4, 0), at(-1.6, 2), at(1.6, 2)}));
        break;
    case Badge::List:
        for (double y : {-1.5, 0.0, 1.5})
            p.drawLine(at(-1.8, y), at(1.8, y));
        break;
    }
}

} // namespace

void paintIcon(QPainter &painter, Symbol symbol, Tone tone, Badge badge)
{
    // Symbol and badge each get their own save and restore: the pen, brush and other state a
    // symbol case leaves on the painter is undone before the badge starts, and the badge's changes
    // never reach the caller. Antialiasing is set inside each pair because restore takes it back.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    Pen pen(painter, tone);
    paintSymbol(painter, symbol, pen);
    painter.restore();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintBadge(painter, badge);
    painter.restore();
}

} // namespace ui::icons
