#pragma once

#include "color/vbcolor.h"

// The widgets, the printing code and their many callers name colours in ui::; the names are
// the shared resolver's, so a colour looks the same here as in a grid.
namespace ui {

using vbcolor::VbColor;
using vbcolor::rgb;
using vbcolor::systemColor;
using vbcolor::isSystemColor;
using vbcolor::toQColor;
using vbcolor::fromQColor;
namespace sys = vbcolor::sys;

} // namespace ui
