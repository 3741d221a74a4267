#pragma once

#include <cstdint>

namespace shell::startup {

// The help style the user chose, kept as "HelpType" under the shell's key: 1 HTML help, any
// other value classic help.

// Stores the help type; 0 stands for "decide from the browser", and the browser pane of this
// system is a current engine, so it is stored as 2. Nothing is stored while the shell's key does
// not exist yet (the window position creates it on the first start).
void SetHelpType(uint8_t tipo);
// The stored help type: 0 when missing or empty, 1 when it is not a number from 0 to 255.
uint8_t GetHelpType();

} // namespace shell::startup
