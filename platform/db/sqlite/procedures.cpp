/*
 * Keeps one process-wide table of procedures keyed by lower-cased name, with a mutex around each
 * registration and lookup so both may run on any thread.
 */
#include "db/sqlite/procedures.h"

#include <QHash>
#include <QMutex>

namespace db::sqlite {
namespace {

struct Table {
    QMutex mutex;
    QHash<QString, Procedure> procedures;
};

Table &table()
{
    // Built on first call, so a registration made during another file's static initialization
    // still finds it ready.
    static Table t;
    return t;
}

} // namespace

void registerProcedure(const QString &name, Procedure procedure)
{
    QMutexLocker lock(&table().mutex);
    table().procedures.insert(name.toLower(), std::move(procedure));
}

Procedure findProcedure(const QString &name)
{
    QMutexLocker lock(&table().mutex);
    return table().procedures.value(name.toLower());
}

} // namespace db::sqlite
