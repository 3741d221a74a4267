/*
 * Gives a grid a gold selection background with black text.
 */
#include "goldselection.h"

#include "colors.h"

#include "grid/flexgrid.h"

namespace ui {

void setGoldSelection(grid::FlexGrid &grid)
{
    grid.setBackColorSel(rgb(255, 215, 0));
    grid.setForeColorSel(rgb(0, 0, 0));
}

} // namespace ui
