#pragma once

#include <QString>

// Databases made by earlier builds, kept as SQL dumps of their demo databases in
// db/tests/fixtures (its README says how they were made).
namespace dbfixtures {

// The dump of the build `build`: "473fd58", the last build before databases recorded their
// version, or "14ea789", the build before received documents were marked.
QString dumpOf(const char *build);

// Builds the database file `path` from a dump, in WAL mode as the system keeps its files.
// Raises vb::Error with the engine's message when a statement fails.
void loadDump(const QString &dump, const QString &path);

} // namespace dbfixtures
