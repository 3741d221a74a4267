#pragma once

namespace grid {
class FlexGrid;
}

namespace ui {

// The lists mark the row their commands act on in gold. Gold is a fixed colour, so the letters
// on it are too: black reads on gold under any theme, where the theme's own selection text
// (white on most) does not.
void setGoldSelection(grid::FlexGrid &grid);

} // namespace ui
