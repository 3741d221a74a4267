#pragma once

class QWidget;

namespace dialogs {

// Puts a box in the middle of the screen it will show on (the boxes are centred on the screen,
// not over the window that asked for them).
void centreOnScreen(QWidget *box);

} // namespace dialogs
