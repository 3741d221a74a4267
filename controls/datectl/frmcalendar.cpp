/*
 * A pop-up month calendar painted into an off-screen surface. loc_Show measures the font, sizes
 * and places the window, and draws a month band with two arrows, a weekday band and a 6 by 7 grid
 * of days starting at PrimerDiaGrilla. Keys and arrow clicks change prm_Value through
 * CambiarFecha, which redraws only two cells inside the shown month and the whole calendar
 * otherwise, and raises DateSelectChange. Enter, Escape or a release on a day raises DateClick and
 * closes the window, which deletes itself. Dragging over the grid frames the day under the pointer
 * through MarcarCelda, and vb::Error from date steps is caught so the selection stays.
 */
#include "frmcalendar.h"

#include "datectl/datekeys.h"
#include "datectl/popupplacement.h"

#include "ui/keycodes.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace datectl {

using ctldraw::Color;
using ctldraw::Rect;

namespace {

constexpr int kCenteredLine = ctldraw::DT_SINGLELINE | ctldraw::DT_VCENTER | ctldraw::DT_CENTER;
constexpr int kTopCentredLine = ctldraw::DT_SINGLELINE | ctldraw::DT_CENTER;

// In the default rounding mode, std::nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

vb::Date plusDays(vb::Date date, int days)
{
    return vb::Date{date.serial + days};
}

// Only whole days are compared, so any time-of-day fraction in the serial is ignored.
bool sameDay(vb::Date a, vb::Date b)
{
    return std::floor(a.serial) == std::floor(b.serial);
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

// Unlike Rect::contains, this includes Right and Bottom, so the arrow's last column and row also
// count as hits.
bool inside(const Rect &r, int x, int y) // edges included
{
    return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

} // namespace

frmCalendar::frmCalendar(QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    // Every close() in this class also destroys the window. Qt defers the deletion, so handlers
    // may still touch members after they call close().
    setAttribute(Qt::WA_DeleteOnClose);
    // paintEvent covers the whole window from the surface, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

const QImage *frmCalendar::frame() const
{
    return m_surface.hDC();
}

void frmCalendar::medir()
{
    const QFontMetricsF metrics(font());
    // The cell width is the width of "Dom", rounded and then raised to an even number: for
    // example, 23 becomes 24.
    m_lineHeight = roundHalfEven(metrics.height());
    m_cellWidth = roundHalfEven(metrics.horizontalAdvance(QStringLiteral("Dom")));
    if (m_cellWidth % 2 != 0)
        ++m_cellWidth;
    const int h = m_lineHeight;
    const int c = m_cellWidth;
    // With h 16 and c 24, the month band is {4, 4, 172, 24}, weekTop is 25 and the week band is
    // {4, 25, 172, 42}.
    m_monthBand = {4, 4, 7 * c + 4, h + 8};
    const int weekTop = m_monthBand.Bottom + 1;
    m_weekBand = {4, weekTop, 7 * c + 4, h + weekTop + 1};
}

void frmCalendar::loc_Show()
{
    // The measurements must come first, because the window size and all the band and cell
    // rectangles depend on them.
    medir();
    // With c 24 and h 16, the window is 176 by 161. Six rows of h + 3 = 19 pixels start at y 43
    // and end at 157, which is 4 pixels above the bottom.
    const QSize size(7 * m_cellWidth + 8, 8 * m_lineHeight + 33);
    setFixedSize(size);
    move(ctldraw::ubicarVentanaTwips(size, prmLeft, prmTop, prmCtrlHeight));
    DibujarCalendario();
}

// --- painting ------------------------------------------------------------------------------

void frmCalendar::DibujarCalendario()
{
    // If the surface cannot be created, hDC stays null and nothing is painted.
    m_surface = ctldraw::clsMemDC();
    m_surface.setWidth(width());
    m_surface.setHeight(height());
    if (!m_surface.hDC())
        return;
    // The grid start must be set before any day is painted, because CeldaDeFecha and FechaEnPunto
    // count from it.
    m_gridStart = PrimerDiaGrilla();
    {
        QPainter painter(m_surface.hDC());
        const Rect all{0, 0, width(), height()};
        // Paints a frame: background, then color 0 (black in 0x00BBGGRR) from 2 pixels in, then
        // background again from 3 pixels in, which leaves a one-pixel black line. At width 176
        // that line is column 2 and column 173.
        ctldraw::PintarRectangulo(painter, m_backColor, all);
        ctldraw::PintarRectangulo(painter, 0, all.inflated(-2, -2));
        ctldraw::PintarRectangulo(painter, m_backColor, all.inflated(-3, -3));
        DibujarMes(painter);
        DibujarDiasSemana(painter);
        DibujarDias(painter);
    }
    mostrarSuperficie();
}

void frmCalendar::DibujarMes(QPainter &painter)
{
    // The month band is painted only when its colour differs from the window's, because the window
    // is already filled with that colour.
    if (prm_MonthBackColor != m_backColor)
        ctldraw::PintarRectangulo(painter, prm_MonthBackColor, m_monthBand);
    QFont bold = font();
    bold.setBold(true);
    const QString text = capitalised(vb::MonthName(vb::Month(prm_Value))) + QStringLiteral("  ")
        + QString::number(vb::Year(prm_Value));
    ctldraw::DibujarTexto(painter, text, m_monthBand, kCenteredLine, prm_MonthForeColor, bold);
    // The arrows are drawn after the text so they stay on top of it.
    DibujarFlechas(painter);
}

void frmCalendar::DibujarFlechas(QPainter &painter)
{
    // The arrows are triangles in a glyph box 1.1 times the font's size.
    const int glyphHeight = roundHalfEven(1.1 * QFontMetricsF(font()).ascent());
    // For example, ascent 12 gives a glyph height of round(13.2) = 13 and a width of round(9.75) =
    // 10. In a band from 4 to 24, top is 7.5, which rounds half-even to 8. The left arrow is then
    // {5, 8, 16, 22} and the right one {161, 8, 171, 22}.
    const int glyphWidth = roundHalfEven(glyphHeight * 0.75);
    const int top = roundHalfEven((m_monthBand.Bottom - m_monthBand.Top) / 2.0
                                  - glyphHeight / 2.0 + m_monthBand.Top);
    m_leftArrow = {m_monthBand.Left + 1, top, m_monthBand.Left + glyphWidth + 2,
                   top + glyphHeight + 1};
    m_rightArrow = {m_monthBand.Right - glyphWidth - 1, top, m_monthBand.Right - 1,
                    top + glyphHeight + 1};
    DibujarFlecha(painter, m_leftArrow, true, m_foreColor);
    DibujarFlecha(painter, m_rightArrow, false, m_foreColor);
}

void frmCalendar::DibujarFlecha(QPainter &painter, const Rect &area, bool left, Color color)
{
    const int cx = area.Left + area.width() / 2;
    const int cy = area.Top + area.height() / 2;
    // The triangle's half height is at least 2 and its depth at least 1. A 14-pixel-high arrow box
    // gives half 3 and depth 2, so the triangle is 4 wide and 6 high.
    const int half = std::max(2, area.height() / 4);
    const int depth = std::max(1, half / 2 + 1);
    QPolygon triangle;
    if (left)
        triangle << QPoint(cx - depth, cy) << QPoint(cx + depth, cy - half)
                 << QPoint(cx + depth, cy + half);
    else
        triangle << QPoint(cx + depth, cy) << QPoint(cx - depth, cy - half)
                 << QPoint(cx - depth, cy + half);
    painter.save();
    // Without antialiasing, the edges are whole pixels, so RedibujarFlechas can repaint an arrow
    // in another colour over the old one with no blended edge pixels left over.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor qcolor = ui::toQColor(ctldraw::TraducirColor(color));
    painter.setPen(qcolor);
    painter.setBrush(qcolor);
    painter.drawPolygon(triangle);
    painter.restore();
}

void frmCalendar::RedibujarFlechas()
{
    if (!m_surface.hDC())
        return;
    {
        QPainter painter(m_surface.hDC());
        // The hot colour is the month background darkened by 64 per channel. A system colour is
        // turned into RGB first, because AjustarColor works on channels.
        const Color hot = ctldraw::AjustarColor(ctldraw::ColorSistema(prm_MonthBackColor), -64);
        DibujarFlecha(painter, m_leftArrow, true, m_leftHot ? hot : m_foreColor);
        DibujarFlecha(painter, m_rightArrow, false, m_rightHot ? hot : m_foreColor);
    }
    mostrarSuperficie();
}

void frmCalendar::DibujarDiasSemana(QPainter &painter)
{
    ctldraw::PintarRectangulo(painter, prm_WeekBackColor, m_weekBand);
    const QFontMetricsF metrics(font());
    // Weekdays are numbered 1 to 7, starting from prm_StartOfWeek and wrapping after 7.
    int day = prm_StartOfWeek;
    for (int k = 0; k < 7; ++k) {
        const QString label = capitalised(vb::WeekdayName(day, true, 1).left(2));
        const int textWidth = roundHalfEven(metrics.horizontalAdvance(label));
        Rect cell{k * m_cellWidth, m_weekBand.Top, (k + 1) * m_cellWidth, m_weekBand.Bottom};
        // Each cell starts at k times the cell width and is then shifted right by half the width
        // the label leaves free before the text is centred.
        cell.Left += (m_cellWidth - textWidth) / 2;
        ctldraw::DibujarTexto(painter, label, cell, kTopCentredLine, prm_WeekForeColor, font());
        day = day == 7 ? 1 : day + 1;
    }
}

void frmCalendar::DibujarDias(QPainter &painter)
{
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            // Each of the 42 cells holds the grid start plus 7 × row + column days.
            const vb::Date date = plusDays(m_gridStart, 7 * row + column);
            const Rect cell = RectanguloCelda(column, row);
            Color color = m_foreColor;
            // Days outside the shown month use the pre/post colour. The selected day gets the
            // selection look, with its number in the background colour.
            if (!enMesMostrado(date)) {
                color = prm_PrePostMonthForeColor;
            } else if (sameDay(date, prm_Value)) {
                DibujarSeleccion(painter, cell);
                color = m_backColor;
            }
            DibujarNumero(painter, date, cell, color);
        }
    }
}

void frmCalendar::DibujarSeleccion(QPainter &painter, const Rect &cell)
{
    const Color mix = colorSeleccion();
    // The selection look is the cell narrowed by 1 pixel on each side and filled with the mix,
    // then a one-pixel ring in the background colour, then an inner fill of the mix.
    const Rect outer = cell.inflated(-1, 0);
    ctldraw::PintarRectangulo(painter, mix, outer);
    ctldraw::PintarRectangulo(painter, m_backColor, outer.inflated(-1, -1));
    ctldraw::PintarRectangulo(painter, mix, outer.inflated(-2, -2));
}

void frmCalendar::DibujarNumero(QPainter &painter, vb::Date date, const Rect &cell, Color color)
{
    ctldraw::DibujarTexto(painter, QString::number(vb::Day(date)), cell, kCenteredLine, color,
                          font());
}

Color frmCalendar::colorSeleccion() const
{
    // An alfa of 128 is roughly an even mix of the foreground and the button face.
    return ctldraw::MezclarColores(m_foreColor, ui::sys::ButtonFace, 128);
}

void frmCalendar::mostrarSuperficie()
{
    update();
}

void frmCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    int w = -1;
    int h = -1;
    m_surface.CopyToHdc(painter, 0, 0, w, h);
}

// --- geometry ------------------------------------------------------------------------------

vb::Date frmCalendar::PrimerDiaGrilla() const
{
    const vb::Date first = primerDiaDelMes(prm_Value);
    // Weekday gives the month's first day a position from 1 to 7 relative to the start of the
    // week. Position 3 steps back 2 days, and position 1 steps back 7, so the first row always
    // holds days from the previous month.
    const int position = vb::Weekday(first, prm_StartOfWeek);
    // A month that starts on the first day of the week shows a whole week before it.
    return plusDays(first, position == 1 ? -7 : -(position - 1));
}

Rect frmCalendar::RectanguloCelda(int column, int row) const
{
    const int left = m_weekBand.Left + column * m_cellWidth;
    // Rows are h + 3 pixels high and start one pixel below the week band.
    const int top = (m_lineHeight + 3) * row + m_weekBand.Bottom + 1;
    return {left, top, left + m_cellWidth, top + m_lineHeight + 3};
}

Rect frmCalendar::CeldaDeFecha(vb::Date date) const
{
    // The cell comes from the whole-day distance to the grid start. For example, n 10 gives column
    // 3, row 1.
    const int n = static_cast<int>(std::floor(date.serial) - std::floor(m_gridStart.serial));
    return RectanguloCelda(n % 7, n / 7);
}

bool frmCalendar::enMesMostrado(vb::Date date) const
{
    const vb::Date first = primerDiaDelMes(prm_Value);
    // The shown month is the half-open range from its first day up to, but not including, the
    // first day of the next month.
    return date.serial >= first.serial && date.serial < sumarMeses(first, 1).serial;
}

bool frmCalendar::enGrilla(int x, int y) const
{
    return x >= m_weekBand.Left && x < m_weekBand.Right - 1 && y > m_weekBand.Bottom + 1
        && y < height() - 4;
}

vb::Date frmCalendar::FechaEnPunto(int x, int y) const
{
    // Row height here is the grid height divided by 6. At height 161 with the week band ending at
    // 42, that is 117 / 6 = 19, the same as h + 3. A point at x 60, y 100 gives dy 57, so row 4,
    // and dx 56, so column 3: the grid start plus 23 days. Points off the grid return prm_Value.
    const int gridHeight = height() - (m_weekBand.Bottom + 2);
    const int dy = y - (m_weekBand.Bottom + 1);
    const int dx = x - m_weekBand.Left;
    if (dy < 0 || dx < 0 || m_cellWidth <= 0 || gridHeight < 6)
        return prm_Value;
    const int row = dy / (gridHeight / 6) + 1;
    const int column = dx / m_cellWidth + 1;
    if (row < 1 || row > 6 || column < 1 || column > 7)
        return prm_Value;
    return plusDays(m_gridStart, (row - 1) * 7 + column - 1);
}

// --- selection -----------------------------------------------------------------------------

void frmCalendar::CambiarFecha(vb::Date nueva)
{
    // A date outside the shown month changes the whole grid, so the calendar is drawn again.
    if (!enMesMostrado(nueva)) {
        prm_Value = nueva;
        DibujarCalendario();
    } else if (m_surface.hDC()) {
        {
            QPainter painter(m_surface.hDC());
            // The old cell is found before prm_Value changes and is repainted plain. It lies in
            // the shown month, so it uses the foreground colour.
            const Rect oldCell = CeldaDeFecha(prm_Value);
            ctldraw::PintarRectangulo(painter, m_backColor, oldCell);
            DibujarNumero(painter, prm_Value, oldCell, m_foreColor);
            prm_Value = nueva;
            const Rect newCell = CeldaDeFecha(prm_Value);
            DibujarSeleccion(painter, newCell);
            DibujarNumero(painter, prm_Value, newCell, m_backColor);
        }
        mostrarSuperficie();
    } else {
        // With no surface, only the value changes.
        prm_Value = nueva;
    }
    // DateSelectChange is raised on every call, even when the date is unchanged.
    emit DateSelectChange(prm_Value);
}

void frmCalendar::MarcarCelda(vb::Date date)
{
    if (!m_surface.hDC())
        return;
    const Rect cell = CeldaDeFecha(date);
    // During a drag, staying within the framed cell repaints nothing.
    if (m_drag && m_marked && CeldaDeFecha(*m_marked) == cell)
        return;
    {
        QPainter painter(m_surface.hDC());
        if (m_drag && m_marked) { // the previous cell gets its normal look back
            const Rect previous = CeldaDeFecha(*m_marked);
            ctldraw::PintarRectangulo(painter, m_backColor, previous);
            Color color = m_foreColor;
            if (!enMesMostrado(*m_marked)) {
                color = prm_PrePostMonthForeColor;
            } else if (sameDay(*m_marked, prm_Value)) {
                DibujarSeleccion(painter, previous);
                color = m_backColor;
            }
            DibujarNumero(painter, *m_marked, previous, color);
        }
        // The selected day keeps its selection look. Any other day gets a one-pixel frame of the
        // background mixed about evenly with the highlight colour, and its inside cleared.
        if (sameDay(date, prm_Value)) {
            DibujarSeleccion(painter, cell);
            DibujarNumero(painter, date, cell, m_backColor);
        } else {
            ctldraw::PintarRectangulo(
                painter, ctldraw::MezclarColores(m_backColor, ui::sys::Highlight, 128), cell);
            ctldraw::PintarRectangulo(painter, m_backColor, cell.inflated(-1, -1));
            DibujarNumero(painter, date, cell,
                          enMesMostrado(date) ? m_foreColor : prm_PrePostMonthForeColor);
        }
    }
    mostrarSuperficie();
    // m_marked is read only while m_drag is set. At a new press it still holds the last framed
    // day, which is then repainted in its normal look.
    m_marked = date;
}

void frmCalendar::elegir(vb::Date date)
{
    emit DateClick(date);
    close();
}

// --- keyboard and mouse --------------------------------------------------------------------

void frmCalendar::keyPressEvent(QKeyEvent *event)
{
    try {
        teclaCalendario(event);
    } catch (const vb::Error &) {
        // a step beyond the date range: the selection stays
    }
}

void frmCalendar::teclaCalendario(QKeyEvent *event)
{
    // Ctrl counts only when it is the only modifier held, that is, shift state exactly 2.
    const bool ctrl = ui::vbShiftState(event->modifiers()) == 2;
    const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
    switch (event->key()) {
    case Qt::Key_Left: CambiarFecha(plusDays(prm_Value, -1)); break;
    case Qt::Key_Right: CambiarFecha(plusDays(prm_Value, 1)); break;
    case Qt::Key_Up: CambiarFecha(plusDays(prm_Value, -7)); break;
    case Qt::Key_Down: CambiarFecha(plusDays(prm_Value, 7)); break;
    // PageUp adds a month, or a year with Ctrl; PageDown subtracts the same amount.
    case Qt::Key_PageUp: CambiarFecha(sumarMeses(prm_Value, ctrl ? 12 : 1)); break;
    case Qt::Key_PageDown: CambiarFecha(sumarMeses(prm_Value, ctrl ? -12 : -1)); break;
    // Plus and minus step a year only when they come from the keypad.
    case Qt::Key_Plus:
        if (keypad)
            CambiarFecha(sumarMeses(prm_Value, 12));
        break;
    case Qt::Key_Minus:
        if (keypad)
            CambiarFecha(sumarMeses(prm_Value, -12));
        break;
    case Qt::Key_Home: {
        const vb::Date first = primerDiaDelMes(prm_Value);
        // Home does nothing on the first day, so no DateSelectChange is raised. End always calls
        // CambiarFecha.
        if (!sameDay(first, prm_Value))
            CambiarFecha(first);
        break;
    }
    case Qt::Key_End: CambiarFecha(ultimoDiaDelMes(prm_Value)); break;
    // F goes to the first day of the year and L to the last.
    case Qt::Key_F: CambiarFecha(vb::DateSerial(vb::Year(prm_Value), 1, 1)); break;
    case Qt::Key_L: CambiarFecha(vb::DateSerial(vb::Year(prm_Value), 12, 31)); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: elegir(prm_Value); break; // Escape confirms the selected date too
    default: break;
    }
}

void frmCalendar::mousePressEvent(QMouseEvent *event)
{
    const int x = event->position().toPoint().x();
    const int y = event->position().toPoint().y();
    // Every press clears the drag and hot states before it is handled.
    m_drag = false;
    m_leftHot = false;
    m_rightHot = false;
    // A press at coordinates outside the window closes the calendar without raising DateClick.
    if (!rect().contains(x, y)) { // a click outside closes without a pick
        close();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (enGrilla(x, y)) {
        m_drag = true;
        MarcarCelda(FechaEnPunto(x, y));
    } else if (inside(m_leftArrow, x, y)) {
        // Pressing an arrow only marks it. The month changes on release, and only if the release
        // is over the same arrow.
        m_leftPressed = true;
        m_leftHot = true;
    } else if (inside(m_rightArrow, x, y)) {
        m_rightPressed = true;
        m_rightHot = true;
    }
}

void frmCalendar::mouseMoveEvent(QMouseEvent *event)
{
    const int x = event->position().toPoint().x();
    const int y = event->position().toPoint().y();
    // Moves are handled only within the bands' horizontal span. In the grid rows, a drag moves the
    // frame. Above them, the arrows' hot state follows the pointer, and a pressed arrow keeps the
    // other one from becoming hot.
    if (x >= m_weekBand.Left && x <= m_weekBand.Right - 1) {
        if (y >= m_weekBand.Bottom + 1 && y <= height() - 4) {
            if (m_drag)
                MarcarCelda(FechaEnPunto(x, y));
        } else if (!m_drag) {
            if (inside(m_leftArrow, x, y) && !m_rightPressed) {
                m_leftHot = true;
                m_rightHot = false;
            } else if (inside(m_rightArrow, x, y) && !m_leftPressed) {
                m_rightHot = true;
                m_leftHot = false;
            } else {
                m_leftHot = false;
                m_rightHot = false;
            }
            // Both arrows are repainted on every such move, even when their hot state has not
            // changed.
            RedibujarFlechas();
        }
    } else if (m_leftHot || m_rightHot) {
        m_leftHot = false;
        m_rightHot = false;
        RedibujarFlechas();
    }
}

void frmCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    try {
        soltarBoton(event);
    } catch (const vb::Error &) {
    }
    // The state is reset after every release, including one where soltarBoton threw.
    m_drag = false;
    m_leftPressed = false;
    m_rightPressed = false;
    m_leftHot = false;
    m_rightHot = false;
}

void frmCalendar::soltarBoton(QMouseEvent *event)
{
    const int x = event->position().toPoint().x();
    const int y = event->position().toPoint().y();
    if (event->button() == Qt::LeftButton) {
        // A left release over the grid picks that day and closes the calendar, even if the press
        // started elsewhere.
        if (enGrilla(x, y)) {
            elegir(FechaEnPunto(x, y));
            return;
        }
        if (inside(m_leftArrow, x, y) && m_leftPressed) {
            CambiarFecha(sumarMeses(prm_Value, -1));
            m_leftHot = false;
            RedibujarFlechas();
        } else if (inside(m_rightArrow, x, y) && m_rightPressed) {
            CambiarFecha(sumarMeses(prm_Value, 1));
            m_rightHot = false;
            RedibujarFlechas();
        } else if (m_drag) {
            MarcarCelda(prm_Value); // the frame returns to the selected day
        } else if (x < 0 || y < 0 || x > width() || y > height()) {
            close();
        }
    }
}

void frmCalendar::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a fast double click on an arrow steps once more.
    const int x = event->position().toPoint().x();
    const int y = event->position().toPoint().y();
    // Each double click on an arrow steps one month in that arrow's direction.
    try {
        if (inside(m_rightArrow, x, y))
            CambiarFecha(sumarMeses(prm_Value, 1));
        else if (inside(m_leftArrow, x, y))
            CambiarFecha(sumarMeses(prm_Value, -1));
    } catch (const vb::Error &) {
    }
}

} // namespace datectl
