#pragma once

#include <cstdint>

namespace db {
class Connection;
}

namespace docmaster {

// Takes a stored document out of the normal states (`idEstado` 9 or 4) or deletes it (-1): its
// references follow it or give up its amount, the payments it takes part in are undone, its
// relations end, its stock is reversed (not on deletion) and, on deletion, every row of it goes.
// In the caller's transaction; errors reach the caller.
void CambiarEstadoANoNormal(db::Connection &conexion, int32_t idComprobante, int16_t idEstado,
                            int32_t idUsuario, int16_t idSucursal, uint8_t moverStock,
                            uint8_t grupoStock, bool reciboRelacionado);

} // namespace docmaster
