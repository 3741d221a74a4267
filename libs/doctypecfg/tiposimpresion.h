#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace doctypecfg {

// A type configured in a branch that may be printed: its code and name.
struct TipoImpresion {
    int32_t codigo = 0;
    QString nombre;
};

// The types configured in `sucursal` whose classification moves stock in some group, and the
// receipt types; with `soloEmitidos`, only the issued ones. In the database's order. Raises
// vb::Error when the database fails.
std::vector<TipoImpresion> TiposConImpresora(db::Connection &conexion, int32_t sucursal,
                                             bool soloEmitidos);

} // namespace doctypecfg
