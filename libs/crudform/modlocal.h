#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace crudform {

// Whether the user may maintain list view `vista`: the view's rule "object|letter|company" of
// ABMGenerico.ABMValidarAcceso asks the rights component for the letter on the object (in the
// company, or independently of it when the flag is 0); a view without a rule is open to all.
// Fills `usuario` with the current user's id when it asks the rights component. A denial shows
// text 117; a failure (a rule with fewer than three parts, an unreachable database) denies
// without a message.
bool ValidarAcceso(db::Connection &conexion, int16_t vista, int16_t empresa, const QString &appKey,
                   int32_t &usuario);

// The user's trimmed rights letters on `objeto` in `empresa` and the user's id. False, leaving
// both as they were, when the rights component fails.
bool ConsultarDerechosUsuario(db::Connection &conexion, const QString &objeto, int32_t empresa,
                              const QString &appKey, QString &letras, int32_t &usuario);

} // namespace crudform
