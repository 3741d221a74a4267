#pragma once

#include <QString>

namespace dbfixtures {

// The connect string of the SQLite file `databaseFile` through the SQLite ODBC driver
// (libsqliteodbc), so that a test reaches it through the ODBC backend as it would a server's
// database: the translator on, and the functions and collations of translated T-SQL loaded from
// the accsqlext extension. The driver is registered for this process in an odbcinst.ini of
// `folder` (ODBCSYSINI). Empty when the driver is not installed.
QString sqliteOdbcConnectString(const QString &folder, const QString &databaseFile);

} // namespace dbfixtures
