#pragma once

#include <cstdint>

namespace shell {

class NavigationHub;
class SessionOperations;

// A click on a pane of the status bar: the update notice (5000) shows the update page and the
// user's name (5003) the password page in the central frame, the log-off icon (5004) logs the
// user off at once; other panes do nothing. Silent on errors.
void StatusBar_PaneClick(int32_t idPanel, NavigationHub &hub, SessionOperations &session);

} // namespace shell
