#pragma once

#include <QString>

#include <cstdint>

namespace common {
class DialogService;
}

// The article finder's texts: one language object per user-interface thread, shared by every
// box and window of the library on it, counted once per successful load.
namespace itemfinder {

// Loads the language set under `appKey` (which also chooses the library) and selects
// `section`; 1 loaded, 0 failed after telling the user.
uint8_t CargarIdioma(const QString &appKey, const QString &section);
// Text `id` of the section; "RNF " and the id when nothing is loaded.
QString TextoRecurso(int32_t id);
// Gives back one load; the object goes with the last.
void LiberarIdioma();
// The loads still held on this thread.
int UsosIdioma();

// The library's message and error boxes (one per thread, kept for the library's life).
common::DialogService &Dialogos();

} // namespace itemfinder
