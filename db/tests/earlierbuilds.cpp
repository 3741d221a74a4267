/*
 * Locates the SQL dumps of earlier builds' demo databases in the source tree and replays one into
 * a SQLite file. The file is opened or created, functions are registered, WAL mode is set, and
 * then the dump runs, each step only if the previous one succeeded.
 */
#include "earlierbuilds.h"

#include "db/sqlite/functions.h"
#include "vb/error.h"

#include <QFile>

#include <sqlite3.h>

namespace dbfixtures {

QString dumpOf(const char *build)
{
    return QStringLiteral(ACC_SOURCE_DIR "/db/tests/fixtures/demo-%1.sql")
        .arg(QString::fromLatin1(build));
}

void loadDump(const QString &dump, const QString &path)
{
    QFile file(dump);
    if (!file.open(QIODevice::ReadOnly))
        throw vb::Error(vb::err::FileNotFound, file.errorString() + u' ' + dump);
    const QByteArray sql = file.readAll();
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The tables' collations must be known before they are created.
    if (rc == SQLITE_OK)
        rc = db::sqlite::registerFunctions(db);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    // The message is read before sqlite3_close frees the handle. It is used only when a step
    // failed, and then it is that step's error.
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw vb::Error(vb::err::InvalidProcedureCall, message + u' ' + dump);
}

} // namespace dbfixtures
