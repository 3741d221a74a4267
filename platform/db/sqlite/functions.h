#pragma once

struct sqlite3;

namespace db::sqlite {

// Registers on a connection what translated T-SQL relies on: the collations "tsql" (text
// without regard to case, trailing blanks ignored) and "tsql_date" (dates by value, whatever
// the stored form), LIKE with bracket classes, Unicode UPPER/LOWER and the tsql_* functions
// that carry SQL Server's rules. Returns an SQLite result code.
int registerFunctions(sqlite3 *db);

} // namespace db::sqlite
