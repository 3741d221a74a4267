#pragma once

#include "iconpainter.h"

#include <span>
#include <vector>

namespace ui::icons {

// How the set draws one icon number.
struct IconDrawing {
    int id;
    Symbol symbol;
    Tone tone;
    Badge badge = Badge::None;
};

// The image lists the system draws, each numbered by the commands of its windows.
enum class ImageList {
    Main,           // the main window: the shell's ribbon, menus and status bar
    RecordCommands, // the record windows: new, change, delete, save, cancel, filter, ...
    QueryMenus,     // the query document's grid menus: filters, find and the totals' functions
    Comments,       // the comment window: its classification commands
};

// A list's drawings, in ascending order of number.
std::span<const IconDrawing> drawingsOf(ImageList list);
// The drawing of an icon number in a list; nullptr for a number the list does not draw.
const IconDrawing *findDrawing(int id, ImageList list = ImageList::Main);
// Every icon number of the main window's list, in ascending order.
std::vector<int> drawnIds();

} // namespace ui::icons
