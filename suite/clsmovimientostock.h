#pragma once

#include "common/movimientostock.h"

// The suite's stock component: each movement is one row of the stock ledger MovimientosStock,
// written through the caller's connection (and so in the caller's transaction).
class clsMovimientoStock : public common::MovimientoStock {
public:
    // Raises the data layer's error without a connection or when the row cannot be written.
    void Mover(uint8_t tipo, int32_t opcion) override;
};
