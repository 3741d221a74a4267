#pragma once

#include <QList>
#include <QMutex>
#include <QString>

namespace db {

// Error numbers raised by the data layer (as vb::Error numbers).
namespace err {
constexpr int StatementFailed = 40000;  // the engine refused a statement
constexpr int LostConnection = 40002;   // the link to the database is gone
constexpr int NotOpen = 40011;          // the connection was never opened or was closed
constexpr int NotUpdatable = 40022;     // the result set or column cannot be written
constexpr int ColumnNotFound = 40041;   // no column of that name or ordinal
constexpr int RowChanged = 40060;       // optimistic update: the stored row changed meanwhile
constexpr int NoCurrentRow = 40088;     // EOF or BOF, or the row was deleted
constexpr int NotEditing = 40009;       // Update or CancelUpdate without Edit or AddNew
constexpr int BadConnectString = 40012; // the connect string names no usable database
constexpr int Untranslatable = 40090;   // a statement the SQLite translator cannot express
constexpr int TransactionState = 40013; // commit or rollback without a transaction
} // namespace err

// One error of the collection: what the engine or the driver reported.
struct ErrorInfo {
    int number = 0;
    QString description;
    QString source;
    QString sqlState;
};

// The engine's error collection: the errors of the last failed operation, as the data-access
// engine keeps them (a new failure replaces the previous errors; error dialogs read the
// descriptions, then clear).
class Errors {
public:
    int count() const;
    ErrorInfo item(int index) const; // 0-based; an empty ErrorInfo outside the range
    QList<ErrorInfo> all() const;
    // The errors of a new failure take the place of the previous ones.
    void replace(ErrorInfo error);
    void clear();
    // The errors, leaving the collection empty in the same step (an error box reads them once).
    QList<ErrorInfo> take();

private:
    mutable QMutex m_mutex;
    QList<ErrorInfo> m_errors;
};

// The one collection of the process, shared by every connection.
Errors &engineErrors();

// Makes the error the engine collection's content and throws it as a vb::Error.
[[noreturn]] void raise(int number, const QString &description, const QString &source = {},
                        const QString &sqlState = {});

} // namespace db
