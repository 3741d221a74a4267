#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

// The rules that protect documents already in the books: closed periods and accounts, processed
// references, disabled accounts, summary journal entries and the order of automatic numbers.
// They only read; a refusal leaves its text in `error`.
namespace docmaster {

class clsDCuenta;

// 1 passed, 0 refused, 9 failed. Clears `error` first. `keyApp` "VYM03" (any case) names the
// edition whose closes are year-end closes.
uint8_t ValidarCuentasCerradas(db::Connection &conexion, const QString &keyApp, int32_t id,
                               vb::Date fecha, int16_t tipo, vb::Currency importeTotal,
                               const std::vector<clsDCuenta *> &cuentas, QString &error);

// The account lines of a document in a summary journal entry must stay exactly as stored (in any
// order): 1 passed, 0 refused (also when `error` already held a text), 9 failed.
uint8_t ValidarCuentasAR(db::Connection &conexion, int32_t id,
                         const std::vector<clsDCuenta *> &cuentas, QString &error);

// False when a document of the type, company and branch dated after `fecha` already has a lower
// number of the series of `numero` (or, when it is empty, of the number the branch would give
// next), or after an error; also when `error` already held a text.
bool ValidarNumeracionAutomatica(db::Connection &conexion, int16_t empresa, int32_t sucursal,
                                 int32_t id, vb::Date fecha, int16_t tipo, const QString &numero,
                                 QString &error);

} // namespace docmaster
