#pragma once

#include <cstdint>

namespace db {
class Connection;
}

namespace common {

// The suite's stock component (clsMovimientoStock): one movement of an article from the values
// set on it. Mover with kind 1 puts Cantidad into the stock of Local, kind 0 takes it out; the
// component may change Cantidad, which callers read back.
class MovimientoStock {
public:
    virtual ~MovimientoStock() = default;

    db::Connection *Conexion = nullptr;
    int16_t Empresa = 0;
    int32_t IDComprobante = 0;
    int16_t Usuario = 0;
    int32_t Articulo = 0;
    int32_t Variedad = 0;
    int16_t Estado = 0;
    uint8_t HacerLogs = 0;
    int16_t Local = 0;
    double Cantidad = 0;

    virtual void Mover(uint8_t tipo, int32_t opcion) = 0;
};

} // namespace common
