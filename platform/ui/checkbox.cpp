/*
 * Maps the Qt check state to Value 0, 1 or 2 and keeps user clicks two-state, leaving tristate
 * mode whenever anything but 2 is set.
 */
#include "checkbox.h"

namespace ui {

int CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

bool CheckBox::setValue(int value)
{
    if (value < 0 || value > 2)
        return false;
    setTristate(value == 2);
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    return true;
}

void CheckBox::nextCheckState()
{
    // A click on a clear or a greyed box ticks it, and only a ticked box goes back to clear.
    const bool ticked = checkState() != Qt::Checked;
    setTristate(false);
    setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

} // namespace ui
