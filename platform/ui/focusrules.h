#pragma once

class QEvent;
class QWidget;

namespace ui {

// Whether `event`, seen by `box`, is the user leaving the box for another control of the same
// window: the moment a box checks what was typed in it before letting the focus go. Switching
// to another window (Alt+Tab), a popup or dialog taking the focus, the box or its page being
// hidden and the window closing or being destroyed are not leaving.
bool leavesForAnotherControl(const QWidget &box, const QEvent &event);

} // namespace ui
