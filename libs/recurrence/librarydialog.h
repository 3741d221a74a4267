#pragma once

namespace common {
class DialogService;
}

namespace recurrence {

// The library's one dialog service for every message and error it shows: the dialog library's
// clsDialog, created on first use and kept for the life of the library.
common::DialogService &dialogoLibreria();

// Puts another service in its place (a test's fake; the caller keeps ownership and removes it
// before it goes); null brings the library's own back.
void setDialogoLibreria(common::DialogService *service);

} // namespace recurrence
