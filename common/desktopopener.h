#pragma once

#include <QString>

class QUrl;

namespace common {

class DialogService;

// Hands a web address, a mail link or a local file to the desktop's default program. What cannot
// be opened is reported in the error box, naming it: at once when no opener can be started, or
// as soon as the desktop's opener ("xdg-open", else "gio open") ends with a failure, for example
// because no web browser is installed. The opener's own output never reaches the terminal; it
// becomes the box's details.
//
// False when the failure was known (and reported) at once; true when the address was handed
// over. `dialogs` must outlive the opener, which runs on after the call returns (it ends with
// the desktop program for some desktops; one still running when the program ends is left
// running).
bool openWithDesktop(const QUrl &address, DialogService &dialogs, const QString &title);

} // namespace common
