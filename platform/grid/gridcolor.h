#pragma once

#include "gridtypes.h"

#include <QColor>
#include <QPalette>

namespace grid {

constexpr bool isSystemColor(VbColor color)
{
    return (static_cast<uint32_t>(color) & 0xFF000000u) == 0x80000000u;
}

// A VB colour long as a QColor; system colours (0x80000000 + index) come from the palette.
QColor toQColor(VbColor color, const QPalette &palette);
// A QColor as a VB BGR long.
VbColor fromQColor(const QColor &color);

} // namespace grid
