/*
 * Builds a connect string for a SQLite file through the SQLite ODBC driver. The first driver
 * library found among fixed locations is named in an odbcinst.ini written to the given folder, and
 * ODBCSYSINI points the process at that folder. The string names that driver section, the database
 * and the extension to load.
 */
#include "sqliteodbc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace dbfixtures {
namespace {

QString driverPath()
{
    for (const char *candidate :
         {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
          "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/odbc/libsqlite3odbc.so",
          "/usr/lib64/libsqlite3odbc.so", "/usr/local/lib/libsqlite3odbc.so"})
        if (QFileInfo::exists(QString::fromLatin1(candidate)))
            return QString::fromLatin1(candidate);
    return {};
}

} // namespace

QString sqliteOdbcConnectString(const QString &folder, const QString &databaseFile)
{
    const QString driver = driverPath();
    if (driver.isEmpty())
        return {};
    QFile ini(QDir(folder).filePath(QStringLiteral("odbcinst.ini")));
    // Without a writable ini the driver could not be found, so this case returns the same empty
    // string as a missing driver.
    if (!ini.open(QIODevice::WriteOnly))
        return {};
    ini.write(QStringLiteral("[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=%1\n")
                  .arg(driver)
                  .toUtf8());
    ini.close();
    // The last argument 1 overwrites any earlier value, so the folder of the latest call is the
    // one the process uses.
    setenv("ODBCSYSINI", QFile::encodeName(folder).constData(), 1);
    return QStringLiteral("DRIVER={SQLite3};Database=%1;LoadExt=%2;Translate=Yes")
        .arg(databaseFile, QStringLiteral(ACC_BINARY_DIR "/lib/libaccsqlext.so"));
}

} // namespace dbfixtures
