#include "focusrules.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace ui {

bool leavesForAnotherControl(const QWidget &box, const QEvent &event)
{
    if (event.type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent &>(event).reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return false;
    if (QApplication::activeModalWidget() || !box.isVisible())
        return false;
    // By the time the box hears of it the focus has moved: it names where the user went.
    const QWidget *next = QApplication::focusWidget();
    return next && next != &box && next->window() == box.window() && next->isVisible();
}

} // namespace ui
