#pragma once

#include <QString>

#include <cstdint>

namespace mailctl {

// The control's own texts, numbered as its resources: text n of a language is resource
// language × 1000 + n. Only Spanish (1) exists; every other language reads the Spanish texts.
QString CargarTextoRes(uint8_t language, int n);

} // namespace mailctl
