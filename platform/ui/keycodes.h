#pragma once

#include <QKeyEvent>

#include <functional>
#include <optional>

namespace ui {

// VB key codes (vbKeyReturn 13, vbKeyA 65, vbKeyF1 112, ...) and shift states
// (1 Shift, 2 Ctrl, 4 Alt), as the forms' KeyDown handlers expect them.
int vbKeyCode(int qtKey);
int qtKey(int vbKeyCode);
int vbShiftState(Qt::KeyboardModifiers modifiers);
// The character code of a KeyPress event (13 for Enter, 8 for backspace, 27 for Escape),
// or 0 when the key produces no character.
int vbKeyAscii(const QKeyEvent &event);
// Raises KeyDown (for a key with a VB code) and then KeyPress (for a key that gives a
// character), as a VB control does before it handles a key. Returns the character code the
// handlers left (0 for a key without one), or nullopt when a handler swallowed the key.
std::optional<int> raiseKeyEvents(const QKeyEvent &event,
                                  const std::function<void(int &keyCode, int shift)> &keyDown,
                                  const std::function<void(int &keyAscii)> &keyPress);

} // namespace ui
