#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

// The per-user code lists of the contact categories (genListas): list 1 the codes the user's
// grid shows, list 2 those whose mark is off; codes joined by ",".
namespace crudform {

// The list's text; empty when the user has none or the read fails.
QString LeerLista(db::Connection &conexion, int16_t lista, int32_t usuario);
// Writes the list's text (also an empty one); false when the write fails.
bool GuardarLista(db::Connection &conexion, int32_t usuario, int16_t lista, const QString &texto);

} // namespace crudform
