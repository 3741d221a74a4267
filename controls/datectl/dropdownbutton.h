#pragma once

#include "datectl/drawing.h"

#include <QPoint>

#include <functional>

class QMouseEvent;
class QWidget;

namespace ctldraw {

// The hover and press states of the drop-down button a box paints at its right edge, driven
// by the mouse events of the box's own surface (the part outside its text box). Both boxes
// follow the same rules; they differ only in when the button is active and how it is painted.
class DropDownButton {
public:
    // box: the control whose surface carries the button; textBox: its inner text box;
    // paint: repaints the button from hover() and pressed().
    DropDownButton(const QWidget *box, const QWidget *textBox, std::function<void()> paint);

    bool hover() const { return m_hover; }
    bool pressed() const { return m_pressed; }
    // The rectangle the press test uses, as last painted.
    void setRect(const Rect &rect) { m_rect = rect; }
    const Rect &rect() const { return m_rect; }

    // The pointer is on the button: within the button's width (plus 5 pixels) from the right
    // edge, and over the box's surface, not its text box.
    bool isMouseOver(QPoint position) const;

    // Each handler is called only while the button is active (shown, text box enabled).
    void mouseMove(const QMouseEvent &event);
    void mousePress(const QMouseEvent &event);
    // True when the release ends a click on the button: the box opens its pop-up.
    bool mouseRelease(const QMouseEvent &event);
    // The pointer left the button (onto the text box or off the box).
    void leave();

private:
    void setHover(bool hover);

    const QWidget *m_box;
    const QWidget *m_textBox;
    std::function<void()> m_paint;
    Rect m_rect;
    bool m_hover = false;
    bool m_pressed = false;
};

// A mouse event as the boxes raise it to their hosts: Button 1 left, 2 right, 4 middle (the
// buttons held for a move, the one that changed otherwise), Shift 1 Shift, 2 Ctrl, 4 Alt, and
// the position in the text box's pixels.
struct HostMouse {
    int Button = 0;
    int Shift = 0;
    float X = 0;
    float Y = 0;
};
HostMouse hostMouse(const QMouseEvent &event);

} // namespace ctldraw
