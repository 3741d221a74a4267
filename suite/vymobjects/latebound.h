#pragma once

#include "vb/dispatch.h"
#include "vb/variant.h"

#include <QString>

#include <vector>

// Late-bound calls on the objects the shell hands these components (the shared connection and
// its result sets), member by name as a script would reach them.
namespace vymobjects {

// Raises 91 for Nothing and 438 for a member the object does not have.
vb::Variant miembro(const vb::DispatchRef &objeto, const QString &nombre, vb::CallKind kind,
                    std::vector<vb::Variant> args = {});

// A column of the current row of an rdoResultset object.
vb::Variant columna(const vb::DispatchRef &resultset, const QString &nombre);

// Opens a result set on an rdoConnection object.
vb::DispatchRef abrir(const vb::DispatchRef &conexion, const QString &sql);

} // namespace vymobjects
