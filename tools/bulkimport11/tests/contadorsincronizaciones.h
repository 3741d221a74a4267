#pragma once

#include <cstdint>

// The disk syncs SQLite asks of the files it opens, counted by a file layer that stands as the
// default in front of the system's own and hands every call on to it. Connections opened after
// `InstalarContadorSincronizaciones` pass through it; the count is the process's, so a caller
// takes the difference around the work it measures.
void InstalarContadorSincronizaciones();
std::uint64_t SincronizacionesContadas();
