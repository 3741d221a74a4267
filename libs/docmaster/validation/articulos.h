#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
class Resultset;
} // namespace db

namespace docmaster {

class clsDArticulo;
class clsDCuenta;

// A stored article line (with the columns DescuentoContable and CArMemo of the comparison
// queries) holding the values of a new line: article, variety, quantity, state, net amount,
// tax recipe, discounts and the memo without blanks around it. A Null column never matches.
bool LineaGuardadaIgual(const db::Resultset &fila, const clsDArticulo &linea);

// True when the document has an active relation of kind `relTipo` (0: of any kind). Errors
// reach the caller.
bool HayRelacionActiva(db::Connection &conexion, int32_t idComprobante, uint8_t relTipo);

// The article lines of a document against the amount of its main account (else its debit lines,
// else any one account line) and, for a stored document in a normal state, whether its lines may
// change: not while it is related formally, nor once goods left or, for a transfer, arrived.
// 1 passed, 0 refused, 9 failed; the text in `error`, which it clears first.
uint8_t ValidarArticulos(db::Connection &conexion, int32_t id, uint8_t mueveStockMomento,
                         uint8_t grupoStock, uint8_t estadoGuardado,
                         const std::vector<clsDArticulo *> &articulos,
                         const std::vector<clsDCuenta *> &cuentas, int32_t cuentaPrincipal,
                         const QString &redondeo, QString &error);

} // namespace docmaster
