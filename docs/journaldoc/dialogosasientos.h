#pragma once

namespace common {
class DialogService;
}

namespace journaldoc {

// The message boxes of the journal document library: the dialog library's own, or the one a
// test put in its place.
common::DialogService &ServicioDialogos();
// Null brings the library's own back; the caller keeps ownership of `service`.
void setDialogoLibreria(common::DialogService *service);

} // namespace journaldoc
