#pragma once

#include <QString>

namespace vb {
class Error;
}

namespace db {

// What the data layer says, on every engine, of a statement that met another workstation's write
// lock and gave up waiting for it: the description of its err::StatementFailed. The system's
// busy-database boxes open with the same words.
inline const QString kBusyText
    = QStringLiteral("Otro puesto de trabajo está grabando en la base de datos");

// Whether an error is the database being busy: another workstation holds the write lock longer
// than the connection waits for it. Such a write can be tried again as it stands.
bool isBusy(const vb::Error &error);

// Whether a driver's own text for a failed statement tells of a lock it waited for in vain
// (the SQLite driver's, SQL Server's lock time-out, 1222).
bool isBusyDriverText(const QString &text);

} // namespace db
