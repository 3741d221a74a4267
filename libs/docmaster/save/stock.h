#pragma once

#include <cstdint>

namespace db {
class Connection;
}

// The stock effect of a stored document, applied or undone in the caller's transaction; errors
// reach the caller.
namespace docmaster {

// Through the database's procedure qv_MoverStockComprobantes.
void MoverStockComprobante(db::Connection &conexion, int32_t idComprobante, uint8_t moverStock,
                           int32_t usuario, bool deshacer);

// Whether the ledger holds stock this document moved and has not undone: what a change of its
// lines or of its state reverses, whatever the type's settings say now.
bool StockSinDeshacer(db::Connection &conexion, int32_t idComprobante);

// A transfer line by line through the stock component: out at `localOrigen`, in at
// `localDestino` (0: none) when applying, the reverse when undoing; the pending quantities
// of the sides that moved follow.
void MoverStockArticulos(db::Connection &conexion, int32_t idComprobante, int16_t localOrigen,
                         int16_t localDestino, int16_t usuario, bool deshacer);

} // namespace docmaster
