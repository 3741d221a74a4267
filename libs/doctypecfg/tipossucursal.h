#pragma once

#include "impresorapuesto.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace db {
class Connection;
class Resultset;
} // namespace db

namespace doctypecfg {

// Where the configuration classes load a branch's types: the company and its account-code
// setting come from the statement's first row (columns EmpID and EmpMostrarCodigoCta); each
// row whose type (TCVTipoComprobante) is not hidden at this workstation is handed over with
// its printer settings and the printer file's text. `sql` takes the branch as its only value.
// False after an error, which it shows under `titulo`, with the rows handed over until then.
bool CargarTiposSucursal(
    db::Connection &conexion, const QString &sql, int32_t sucursal, const QString &titulo,
    int16_t &empresa, bool &mostrarCodigoCta,
    const std::function<void(const db::Resultset &rs, int32_t codigo, const ImpresoraPuesto &puesto,
                             const QString &xml)> &porTipo);

} // namespace doctypecfg
