#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

// The delete button of the property dialogs: may a type's configuration in a branch go, and
// take it away.
namespace doctypecfg {

// Kinds of type a dialog configures.
inline constexpr uint8_t kClaseTipos = 1;   // document types
inline constexpr uint8_t kClaseRecibos = 2; // receipt types

// Whether the configuration of `tipo` in `sucursal` may be deleted: no document of the type was
// entered in the branch and, unless the catalogue calls (`tipoLlamado` 1), the branch keeps
// another configured type of the same kind. False after an error.
bool PuedeEliminarCFG(int16_t tipo, int32_t sucursal, uint8_t clase, uint8_t tipoLlamado,
                      db::Connection &conexion);
// Asks (text 901 under `titulo`) and deletes the configuration of `tipo` in `sucursal`. A
// debit or credit note (class 7 or 9) that a receipt type of the branch names keeps its row
// with nothing but its numbering mode, which the receipt's numbering needs. `clasificacion`
// below 1 is looked up. True when the row was deleted or reduced; false when the user said no,
// there was no row, or after an error.
bool EliminarCFGSucursal(int16_t tipo, const QString &nombre, int32_t sucursal,
                         db::Connection &conexion, const QString &titulo, int16_t clasificacion);

} // namespace doctypecfg
