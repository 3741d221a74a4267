/*
 * Tracks the hover and press states of the drop-down button from the box's mouse events, and calls
 * the repaint callback whenever the look must change; hostMouse turns a Qt mouse event into the
 * button, shift and position values the hosts receive. Moves and releases are tested with
 * isMouseOver, which measures from the box's right edge. Presses are tested against the rectangle
 * given to setRect, so each paint must call setRect before a press can hit the button.
 */
#include "dropdownbutton.h"

#include "ui/keycodes.h"

#include <QMouseEvent>
#include <QWidget>

namespace ctldraw {

DropDownButton::DropDownButton(const QWidget *box, const QWidget *textBox,
                               std::function<void()> paint)
    : m_box(box), m_textBox(textBox), m_paint(std::move(paint))
{
}

bool DropDownButton::isMouseOver(QPoint position) const
{
    // Left edge of the hover area. For example, a box 120 wide with a button 17 wide gives 98, and
    // the strict comparisons accept x from 99 to 119.
    const int left = m_box->width() - (m_rect.width() + 5);
    return position.x() > left && position.x() < m_box->width() && m_box->rect().contains(position)
        && !m_textBox->geometry().contains(position);
}

void DropDownButton::setHover(bool hover)
{
    if (m_hover == hover)
        return;
    m_hover = hover;
    m_paint();
}

void DropDownButton::mouseMove(const QMouseEvent &event)
{
    // If any button other than the left one is held, the move is ignored and the hover state stays
    // as it was.
    if (event.buttons() & ~Qt::MouseButtons(Qt::LeftButton))
        return;
    if (!isMouseOver(event.position().toPoint())) {
        setHover(false);
    } else if (event.buttons() == Qt::NoButton) {
        setHover(true);
    } else { // dragging with the left button: the hover face shows only while painting
        // Hover is set only for this paint and then cleared, so a later move with no button held
        // still counts as a change in setHover and repaints.
        m_hover = true;
        m_paint();
        m_hover = false;
    }
}

void DropDownButton::mousePress(const QMouseEvent &event)
{
    const int x = event.position().toPoint().x();
    // Only x is tested, and the bounds are strict: a press on the rectangle's Left or Right column
    // does not count.
    if (x > m_rect.Left && x < m_rect.Right) {
        m_hover = true;
        m_pressed = true;
        m_paint();
    }
}

bool DropDownButton::mouseRelease(const QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton)
        return false;
    const QPoint position = event.position().toPoint();
    // Every left release clears both states and repaints, even one outside the button, so a press
    // dragged off the button does not stay drawn pressed.
    m_pressed = false;
    m_hover = false;
    m_paint();
    return m_box->rect().contains(position) && isMouseOver(position);
}

void DropDownButton::leave()
{
    setHover(false);
}

HostMouse hostMouse(const QMouseEvent &event)
{
    // Press and release report only the button that changed; a move reports every button held.
    const Qt::MouseButtons buttons = event.type() == QEvent::MouseMove
        ? event.buttons()
        : Qt::MouseButtons(event.button());
    HostMouse m;
    m.Button = (buttons.testFlag(Qt::LeftButton) ? 1 : 0)
        | (buttons.testFlag(Qt::RightButton) ? 2 : 0) | (buttons.testFlag(Qt::MiddleButton) ? 4 : 0);
    m.Shift = ui::vbShiftState(event.modifiers());
    m.X = static_cast<float>(event.position().x());
    m.Y = static_cast<float>(event.position().y());
    return m;
}

} // namespace ctldraw
