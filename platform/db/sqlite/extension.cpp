// A loadable SQLite extension with the functions and collations of translated T-SQL, for SQLite
// connections that are not our own: the SQLite ODBC driver loads it through "LoadExt=" in the
// connect string. The driver links the same system libsqlite3, so the API is called directly.

#include "db/sqlite/functions.h"

#include <sqlite3.h>

extern "C" __attribute__((visibility("default"))) int sqlite3_accsqlext_init(sqlite3 *db, char **,
                                                                             const void *)
{
    return db::sqlite::registerFunctions(db);
}
