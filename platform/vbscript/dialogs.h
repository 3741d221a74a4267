#pragma once

// MsgBox and InputBox shown as Qt dialogs, owned by the script control's site window. The dialogs
// live in the library vbscriptdialogs, loaded on the first box shown: a program that runs scripts
// without widgets (vbsrun, the engine's tests) never loads Qt Widgets, GL or X11.

#include <QString>

#include <optional>

namespace vbscript {

// `buttons` takes MsgBox's constants (button set + icon + default button); the result is the
// constant of the button pressed (vbOK = 1 … vbNo = 7). Closing the box counts as Cancel when the
// box has one.
int showMessageBox(quintptr siteWindow, const QString &prompt, int buttons, const QString &title);
// The text entered, or nothing when the user cancelled.
std::optional<QString> showInputBox(quintptr siteWindow, const QString &prompt,
                                    const QString &title, const QString &defaultText);
// Whether the program runs with a widget application, so that dialogs can be shown at all.
bool dialogsAvailable();

// What vbscriptdialogs hands over when it is loaded.
struct DialogFunctions {
    int (*messageBox)(quintptr siteWindow, const QString &prompt, int buttons,
                      const QString &title);
    std::optional<QString> (*inputBox)(quintptr siteWindow, const QString &prompt,
                                       const QString &title, const QString &defaultText);
};
void registerDialogs(const DialogFunctions &functions);

} // namespace vbscript
