#pragma once

#include "db/errors.h"
#include "db/types.h"
#include "vb/variant.h"

#include <QString>

#include <memory>
#include <span>

namespace db {

class Resultset;
class Session;

// A database connection shaped like the data-access connection the system's code calls.
//
// Connect strings:
//   "Provider=SQLite;Database=<file>"   the embedded database (the default engine); T-SQL is
//                                        translated for SQLite.
//   anything else                        passed to the ODBC driver manager ("DSN=…" or
//                                        "DRIVER={…};…"); SQL passes unchanged unless the string
//                                        also holds "Translate=Yes" (a driver that speaks SQLite).
//
// Statements may hold "?" placeholders; their values come in `params` and are bound, never
// pasted into the text. Every failure raises vb::Error (numbers in db::err) and becomes the
// content of engineErrors(). Result sets keep the connection's session alive; after Close,
// whatever needs the database fails with err::NotOpen.
class Connection {
public:
    Connection();
    explicit Connection(const QString &connectString);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void open(const QString &connectString);
    void close();
    bool isOpen() const;
    // Kept after close, as the data-access connection keeps its Connect text, so that a lost
    // connection can be opened again on it.
    QString connectString() const;

    std::unique_ptr<Resultset> openResultset(const QString &sql,
                                             CursorType type = CursorType::ForwardOnly,
                                             LockType lock = LockType::ReadOnly,
                                             std::span<const vb::Variant> params = {});
    // Runs a statement that returns no rows; the number of rows it touched.
    long execute(const QString &sql, std::span<const vb::Variant> params = {});
    long rowsAffected() const;

    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    int transactionDepth() const;
    // A savepoint in the open transaction, counted as one more level of it: the work that
    // follows can be undone alone (rollbackToSave) or kept for the transaction (releaseSave).
    void saveTrans();
    void rollbackToSave();
    void releaseSave();

    // The engine's error collection (shared by every connection, as the data-access engine's is).
    Errors &errors() const { return engineErrors(); }

    // Checks the link with a trivial request; false when it is gone.
    bool isAlive() const;

    // The statement as the engine will run it (translated for SQLite); for diagnostics and tools.
    QString nativeSql(const QString &sql) const;

    // Holds the statements that follow to what a stored script may do (no other database, no
    // extension, no pragma that changes the connection or the schema, no change to the lasting
    // structure: tables, indexes, views and triggers but temporary ones that neither take a
    // lasting one's name nor trigger on a lasting table; no writing the schema's version), or
    // frees them again.
    void confineStatements(bool on);

private:
    std::shared_ptr<Session> m_session;
    QString m_connectString;
};

// Confines the connection's statements for as long as it lives. Whatever runs a statement whose
// text comes from the database (a script's, a stored rule or search) runs it inside one: whoever
// can store such a text must not reach beyond the database. Confinements nest.
class ConfinedStatements {
public:
    explicit ConfinedStatements(Connection &connection) : m_connection(connection)
    {
        m_connection.confineStatements(true);
    }
    ~ConfinedStatements() { m_connection.confineStatements(false); }
    ConfinedStatements(const ConfinedStatements &) = delete;
    ConfinedStatements &operator=(const ConfinedStatements &) = delete;

private:
    Connection &m_connection;
};

// A T-SQL string literal for `text` (quotes doubled): for the places where statement text is
// built rather than bound, such as dynamic IN lists.
QString quoted(const QString &text);

} // namespace db
