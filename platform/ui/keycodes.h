#pragma once

#include <QKeyEvent>

namespace ui {

// VB key codes (vbKeyReturn 13, vbKeyA 65, vbKeyF1 112, ...) and shift states
// (1 Shift, 2 Ctrl, 4 Alt), as the forms' KeyDown handlers expect them.
int vbKeyCode(int qtKey);
int qtKey(int vbKeyCode);
int vbShiftState(Qt::KeyboardModifiers modifiers);
// The character code of a KeyPress event (13 for Enter, 8 for backspace, 27 for Escape),
// or 0 when the key produces no character.
int vbKeyAscii(const QKeyEvent &event);

} // namespace ui
