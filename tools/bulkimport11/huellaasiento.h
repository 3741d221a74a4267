#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace bulkimport {

// One line of an entry as the books get it: the account, its side and its amounts in the
// accounting currency and in the account's own, exact as the money type holds them.
struct LineaImportada {
    int32_t cuenta = 0;
    bool debe = true;
    vb::Currency importe;
    vb::Currency importeME;
};

// What tells an imported entry from any other, whatever file brought it and however its cells
// were written: the company, the day, the text and the lines as the books get them, as the
// SHA-256 of their canonical form in hex. Amounts count by value, so "1.000,00" and a number
// cell holding 1000 are one amount; the lines count as a set, since no balance, ledger or report
// depends on their order (and the posting already joins one account's rows into one line).
QString HuellaAsiento(int32_t empresa, vb::Date fecha, const QString &leyenda,
                      std::vector<LineaImportada> lineas);

} // namespace bulkimport
