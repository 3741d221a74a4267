#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace docmaster {

// Moves what a relation carries of one line at branch -1, where documents keep what they still
// owe or are owed: issued documents in state 1 by `signo`, received ones in state 2 by its
// opposite; a combo through its stock-moving components.
void MoverStockLinea(db::Connection &conexion, int32_t empresa, uint8_t emitido, int16_t signo,
                     int32_t articulo, int16_t variedad, double cantidad, bool combo);

// The combo articles among the document's lines, as a comma list.
QString CombosDelDocumento(db::Connection &conexion, int32_t doc);

// Whether `valor` is an element of the comma list.
bool EstaEnLista(const QString &lista, int32_t valor);

} // namespace docmaster
