#include "db/sqlite/snapshot.h"

#include "db/busy.h"
#include "db/errors.h"
#include "db/sqlite/sqlitebackend.h"

#include <QFile>

#include <sqlite3.h>

namespace db::sqlite {
namespace {

const QString kSource = QStringLiteral("SQLite");

// Both ends of the copy, closed on every way out.
struct Ends {
    sqlite3 *from = nullptr;
    sqlite3 *to = nullptr;
    ~Ends()
    {
        sqlite3_close_v2(to);
        sqlite3_close_v2(from);
    }
};

// Runs the engine's online backup from `from` into `to`; the engine's reason when it fails, in
// the data layer's words when another workstation's lock kept it from reading.
QString backup(sqlite3 *from, sqlite3 *to)
{
    sqlite3_backup *copy = sqlite3_backup_init(to, "main", from, "main");
    if (!copy)
        return QString::fromUtf8(sqlite3_errmsg(to));
    const int stepped = sqlite3_backup_step(copy, -1);
    const int finished = sqlite3_backup_finish(copy);
    if (stepped == SQLITE_DONE && finished == SQLITE_OK)
        return {};
    if (finished != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(to));
    return stepped == SQLITE_BUSY ? kBusyText : QString::fromUtf8(sqlite3_errstr(stepped));
}

QString copyInto(const QString &source, const QString &target)
{
    Ends ends;
    if (sqlite3_open_v2(source.toUtf8().constData(), &ends.from, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(ends.from));
    if (sqlite3_open_v2(target.toUtf8().constData(), &ends.to, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(ends.to));
    sqlite3_busy_timeout(ends.from, kBusyTimeoutMs);
    sqlite3_busy_timeout(ends.to, kBusyTimeoutMs);
    return backup(ends.from, ends.to);
}

} // namespace

void copyDatabase(const QString &source, const QString &target)
{
    // Made private before the engine writes a byte into it; its journal takes its permissions.
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QString reason = file.errorString();
        if (file.isOpen())
            file.remove();
        raise(err::StatementFailed, reason, kSource);
    }
    file.close();
    const QString reason = copyInto(source, target);
    if (reason.isEmpty())
        return;
    QFile::remove(target);
    QFile::remove(target + QStringLiteral("-journal"));
    raise(err::StatementFailed, reason, kSource);
}

} // namespace db::sqlite
