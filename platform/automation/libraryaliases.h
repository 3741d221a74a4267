#pragma once

#include <QString>

namespace automation {

// The library that holds the classes whose identifiers begin with `prefix` (the part before the
// first point). Most identifiers begin with their library's name; the alias table names the
// libraries of the others. Letter case is ignored, as in identifiers.
QString libraryOfPrefix(const QString &prefix);

} // namespace automation
