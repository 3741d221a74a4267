#pragma once

#include <QString>

#include <cstdint>

namespace docmaster {

// The text of a refusal code of the library's rules, placeholders still in it; the empty text
// for a code it does not know.
QString MensajeValidacion(int32_t codigo);
// The same with "[p]" replaced wherever it occurs.
QString MensajeValidacion(int32_t codigo, const QString &p);
// The same with "[p1]" and "[p2]" replaced.
QString MensajeValidacion(int32_t codigo, const QString &p1, const QString &p2);

} // namespace docmaster
