#include "db/busy.h"

#include "db/errors.h"
#include "vb/error.h"

namespace db {

bool isBusy(const vb::Error &error)
{
    if (error.number() != err::StatementFailed)
        return false;
    // SQLite's own texts for a lock it waited for in vain; SQL Server's lock time-out (1222).
    const QString &text = error.description();
    return text.startsWith(QLatin1String("database is locked"))
           || text.startsWith(QLatin1String("database table is locked"))
           || text.contains(QLatin1String("Lock request time out period exceeded"));
}

} // namespace db
