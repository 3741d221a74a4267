/*
 * Pushes Qt's wait override cursor on construction and pops it on destruction.
 */
#include "hourglass.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui {

HourglassCursor::HourglassCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

HourglassCursor::~HourglassCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace ui
