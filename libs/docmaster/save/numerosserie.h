#pragma once

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace docmaster {

// The serial numbers of one article line: its key and the numbers joined by "|".
using SeriesLinea = std::pair<int16_t, QString>;

// Rewrites every serial number of the document: one row per piece of each line's text split at
// "|" (empty pieces included, blanks around each trimmed), in order. In the caller's
// transaction; errors reach the caller.
void GrabarSeriesComprobante(db::Connection &conexion, int32_t comprobante,
                             const std::vector<SeriesLinea> &numeros);

} // namespace docmaster
