#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Resultset;
}

// Column reads of the configuration classes: a Null leaves the record's zero value.
namespace doctypecfg {

QString textoColumna(const db::Resultset &rs, const QString &columna); // trimmed
int32_t enteroColumna(const db::Resultset &rs, const QString &columna);
// A bit column as 1 or 0 (the engine reports a set bit as True).
uint8_t banderaColumna(const db::Resultset &rs, const QString &columna);

} // namespace doctypecfg
