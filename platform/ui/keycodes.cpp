/*
 * Converts between Qt key numbers and VB key codes, and raises a form's KeyDown and KeyPress
 * handlers in that order for one Qt key event. kNamedKeys serves both directions of the
 * conversion. Keys it cannot map give 0.
 */
#include "keycodes.h"

#include <array>
#include <utility>

namespace ui {

namespace {

// Tab and Backtab share code 9, and Return and Enter share 13. The reverse lookup in qtKey takes
// the first match, so it gives Tab and Return.
constexpr std::array<std::pair<int, int>, 28> kNamedKeys{{
    {Qt::Key_Backspace, 8},  {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},
    {Qt::Key_Return, 13},    {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},   {Qt::Key_Alt, 18},      {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},  {Qt::Key_Escape, 27},   {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},    {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36},      {Qt::Key_Left, 37},     {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},     {Qt::Key_Down, 40},     {Qt::Key_Print, 42},
    {Qt::Key_Insert, 45},    {Qt::Key_Delete, 46},   {Qt::Key_Help, 47},
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},    {Qt::Key_Minus, 109},
    {Qt::Key_Slash, 111},
}};

} // namespace

int vbKeyCode(int key)
{
    // Qt numbers digits and letters by their uppercase ASCII code, so the code passes through
    // unchanged.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key; // same codes as ASCII
    // F1 to F24 are contiguous in both schemes. For example, Key_F5 is 4 past Key_F1, so it gives
    // 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    for (const auto &[qt, vbCode] : kNamedKeys)
        if (qt == key)
            return vbCode;
    return 0;
}

int qtKey(int code)
{
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return code;
    // 135 is 112 + 23, which is F24, the last function key vbKeyCode produces.
    if (code >= 112 && code <= 135)
        return Qt::Key_F1 + (code - 112);
    for (const auto &[qt, vbCode] : kNamedKeys)
        if (vbCode == code)
            return qt;
    return 0;
}

int vbShiftState(Qt::KeyboardModifiers modifiers)
{
    // The flags are ORed together, so Ctrl+Shift gives 1 | 2 = 3.
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0)
        | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0)
        | (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

int vbKeyAscii(const QKeyEvent &event)
{
    // These keys give their control code whatever text the event carries.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    default: break;
    }
    const QString text = event.text();
    // Only a printable first character counts, so a key whose text is a control code gives 0.
    return text.isEmpty() || !text.at(0).isPrint() ? 0 : text.at(0).unicode();
}

std::optional<int> raiseKeyEvents(const QKeyEvent &event,
                                  const std::function<void(int &keyCode, int shift)> &keyDown,
                                  const std::function<void(int &keyAscii)> &keyPress)
{
    // A key with no VB code skips KeyDown and goes straight to KeyPress.
    if (int keyCode = vbKeyCode(event.key()); keyCode != 0) {
        keyDown(keyCode, vbShiftState(event.modifiers()));
        // A KeyDown handler swallows the key by setting keyCode to 0. KeyPress is then not raised.
        if (keyCode == 0)
            return std::nullopt;
    }
    int keyAscii = vbKeyAscii(event);
    if (keyAscii != 0) {
        keyPress(keyAscii);
        if (keyAscii == 0)
            return std::nullopt;
    }
    return keyAscii;
}

} // namespace ui
