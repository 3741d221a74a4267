/*
 * Writes one stock ledger row for each Mover call, taken from the object's public fields and
 * stamped with the current time.
 */
#include "clsmovimientostock.h"

#include "db/connection.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <array>

void clsMovimientoStock::Mover(uint8_t tipo, int32_t)
{
    // Raised before any value is built, so no row is attempted.
    if (Conexion == nullptr)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("clsMovimientoStock"));
    // Type 1 stores Cantidad as given and any other type stores it negated: Cantidad 5 with type 2
    // writes -5.
    const double cantidad = tipo == 1 ? Cantidad : -Cantidad;
    const std::array<vb::Variant, 8> valores{
        vb::Variant(vb::Now()),      vb::Variant(IDComprobante), vb::Variant(int32_t(Usuario)),
        vb::Variant(Articulo),       vb::Variant(Variedad),      vb::Variant(Estado),
        vb::Variant(int32_t(Local)), vb::Variant(cantidad)};
    Conexion->execute(
        QStringLiteral(
            "INSERT INTO MovimientosStock (MStFecha, MStComprobante, MStUsuario, MStArticulo, "
            "MStVariedad, MStEstado, MStLocal, MStCantidad) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        valores);
}
