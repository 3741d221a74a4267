#pragma once

#include "db/backend.h"
#include "vb/variant.h"

#include <QString>

#include <functional>
#include <vector>

namespace db::sqlite {

// A stored procedure written in C++ for the embedded engine (its T-SQL twin, for SQL Server,
// lives in db/schema). It runs its statements, in SQLite's dialect, through `backend` and returns
// the rows it changed.
using Procedure = std::function<long(Backend &backend, const std::vector<vb::Variant> &args)>;

// Names compare without regard to case; registering a name again replaces the procedure.
void registerProcedure(const QString &name, Procedure procedure);
// Empty when there is no such procedure.
Procedure findProcedure(const QString &name);

} // namespace db::sqlite
