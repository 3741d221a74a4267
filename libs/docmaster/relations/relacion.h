#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace docmaster {

// Relation kinds of RelacionDocs.
inline constexpr uint8_t kRelacionEliminada = 0;
inline constexpr uint8_t kRelacionFormal = 1;
inline constexpr uint8_t kRelacionSinControl = 3;

// Writes the one row of the pair (in either order) with kind `tipo`, the documents in the order
// given; kind 0 marks it removed and leaves a history row in sysLogs. Runs in the caller's
// transaction. `mapearErrores` 0: errors reach the caller; otherwise a failure answers 0 with
// its text in `error` (cleared first). 1 when written.
uint8_t InsertarRelacion(db::Connection &conexion, int32_t doc1, int32_t doc2, uint8_t tipo,
                         uint8_t mapearErrores, QString &error);

} // namespace docmaster
