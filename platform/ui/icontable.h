#pragma once

#include "iconpainter.h"

#include <vector>

namespace ui::icons {

// How the set draws one icon number.
struct IconDrawing {
    int id;
    Symbol symbol;
    Tone tone;
    Badge badge = Badge::None;
};

// The drawing of an icon number; nullptr for a number the set does not draw.
const IconDrawing *findDrawing(int id);
// Every icon number the set draws, in ascending order.
std::vector<int> drawnIds();

} // namespace ui::icons
