/*
 * Recognizes a busy database, either from the data layer's own StatementFailed error carrying
 * kBusyText or from a driver's lock time-out text.
 */
#include "db/busy.h"

#include "db/errors.h"
#include "vb/error.h"

namespace db {

bool isBusy(const vb::Error &error)
{
    return error.number() == err::StatementFailed && error.description() == kBusyText;
}

bool isBusyDriverText(const QString &text)
{
    return text.contains(QLatin1String("database is locked"))
           || text.contains(QLatin1String("Lock request time out period exceeded"));
}

} // namespace db
