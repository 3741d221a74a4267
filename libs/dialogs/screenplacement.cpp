#include "screenplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace dialogs {

void centreOnScreen(QWidget *box)
{
    const QWidget *owner = box->parentWidget();
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(), box->size());
    frame.moveCenter(screen->availableGeometry().center());
    box->move(frame.topLeft());
}

} // namespace dialogs
