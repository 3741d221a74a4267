#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

// The checks of a document's account lines before a save: each line, the sides against the
// total, repeated lines, exchange rates, the entry in the accounting currency and, last, the
// closed accounts and periods. 1 passed, 0 refused, 9 failed; the text in `error`.
namespace docmaster {

class clsDCuenta;

// `redondeo` is the rounding pattern of the document's currency ("" for none).
uint8_t ValidarCamposCuentas(vb::Currency importeTotal, const QString &redondeo,
                             const std::vector<clsDCuenta *> &cuentas, QString &error);

uint8_t ValidarTasasCambio(int16_t monedaContabilidad, double tipoCambio,
                           const std::vector<clsDCuenta *> &cuentas, int16_t moneda,
                           QString &error);

// Runs the two above, then the entry in the accounting currency and ValidarCuentasCerradas;
// a failure of a routine it calls is a refusal (0) with that routine's text, a failure of its
// own 9. Lines
// without a currency of their own get their amount in the accounting currency.
uint8_t ValidarCuentas(db::Connection &conexion, const QString &keyApp, int16_t monedaContabilidad,
                       int32_t id, vb::Date fecha, int16_t tipo, int16_t moneda,
                       vb::Currency importeTotal, double tipoCambio,
                       const std::vector<clsDCuenta *> &cuentas, const QString &redondeo,
                       QString &error);

} // namespace docmaster
