/*
 * Opens a connection by choosing a backend from the connect string and wrapping it in a shared
 * Session, which result sets hold too. Statements run through the session. Forward-only read-only
 * sets on a streaming backend keep their cursor and are read row by row. Every other set is read
 * whole and, unless read-only, gets its writable tables and key columns resolved. Transactions and
 * savepoints share one depth counter on the session, and operations that need the session raise
 * err::NotOpen once it is closed.
 */
#include "db/connection.h"

#include "db/connectstring.h"
#include "db/odbc/odbcbackend.h"
#include "db/resultset.h"
#include "db/session.h"
#include "db/sqlite/sqlitebackend.h"

namespace db {
namespace {

const QString kSource = QStringLiteral("Conexión");

// Only "yes" or "true" in any case, or exactly "1", count as yes; a missing key gives an empty
// value and so false.
bool isYes(const QString &value)
{
    return value.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0
           || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
           || value == QLatin1String("1");
}

// Provider=SQLite, in any case, picks the SQLite backend and requires a Database path; any other
// string goes whole to ODBC, with Translate read from it.
std::unique_ptr<Backend> openBackend(const QString &connectString)
{
    const QHash<QString, QString> pairs = parseConnectString(connectString);
    if (pairs.value(QStringLiteral("provider"))
            .compare(QLatin1String("sqlite"), Qt::CaseInsensitive)
        == 0) {
        const QString path = pairs.value(QStringLiteral("database"));
        if (path.isEmpty())
            raise(err::BadConnectString,
                  QStringLiteral("La cadena de conexión no indica la base de datos"), kSource);
        return std::make_unique<sqlite::SqliteBackend>(
            path, isYes(pairs.value(QStringLiteral("create"))));
    }
    return std::make_unique<odbc::OdbcBackend>(connectString,
                                               isYes(pairs.value(QStringLiteral("translate"))));
}

// Finds the base tables an updatable set can write to, each with its key among the set's columns.
// A table whose key is not wholly there cannot be written: its rows could not be found again.
void resolveWritableTables(Session &session, ResultData &data)
{
    // Tables are compared without case, so each base table is resolved once however many columns
    // name it.
    QStringList seen;
    for (const ColumnInfo &column : data.columns) {
        const QString &table = column.baseTable;
        if (table.isEmpty() || column.baseColumn.isEmpty()
            || seen.contains(table, Qt::CaseInsensitive))
            continue;
        seen << table;
        const TableKey &key = session.tableKey(table);
        ResultData::WritableTable writable{table, {}};
        // For each key column, the ordinal of the first set column that matches it; a key column
        // absent from the set leaves keyOrdinals shorter than the key.
        for (const QString &keyColumn : key.columns) {
            for (int i = 0; i < int(data.columns.size()); ++i) {
                const ColumnInfo &c = data.columns[i];
                if (c.baseTable.compare(table, Qt::CaseInsensitive) == 0
                    && c.baseColumn.compare(keyColumn, Qt::CaseInsensitive) == 0) {
                    writable.keyOrdinals.push_back(i);
                    break;
                }
            }
        }
        // Example: key (a, b) with only a in the set gives 1 ordinal against 2 key columns, so the
        // table is skipped; a table without a key is skipped as well.
        if (key.columns.isEmpty() || writable.keyOrdinals.size() != std::size_t(key.columns.size()))
            continue;
        // The flags are set only on the columns of tables that turned out writable.
        for (ColumnInfo &c : data.columns) {
            if (c.baseTable.compare(table, Qt::CaseInsensitive) != 0)
                continue;
            c.isKey = key.columns.contains(c.baseColumn, Qt::CaseInsensitive);
            c.isIdentity = c.baseColumn.compare(key.identityColumn, Qt::CaseInsensitive) == 0;
        }
        data.tables.push_back(std::move(writable));
    }
}

} // namespace

Connection::Connection() = default;

Connection::Connection(const QString &connectString)
{
    open(connectString);
}

Connection::~Connection()
{
    close();
}

void Connection::open(const QString &connectString)
{
    // Closing first rolls back any transaction the previous session left open.
    close();
    m_connectString = connectString;
    // If opening the backend throws, m_session stays null, but the connect string is already kept
    // for connectString().
    m_session = std::make_shared<Session>(connectString, openBackend(connectString));
}

void Connection::close()
{
    if (!m_session)
        return;
    // A failed rollback is swallowed so that close always goes on to close and drop the session.
    if (m_session->isOpen() && m_session->transactionDepth > 0) {
        // An open transaction ends with the connection, as on the server: nothing half-done stays.
        try {
            m_session->backend().rollback();
        } catch (const std::exception &) {
        }
    }
    m_session->close();
    m_session.reset();
}

bool Connection::isOpen() const
{
    return m_session && m_session->isOpen();
}

void Connection::confineStatements(bool on)
{
    if (isOpen())
        m_session->backend().confineStatements(on);
}

QString Connection::connectString() const
{
    return m_session ? m_session->connectString() : m_connectString;
}

static Session &requireSession(const std::shared_ptr<Session> &session)
{
    if (!session)
        raise(err::NotOpen, QStringLiteral("La conexión no está abierta"), kSource);
    return *session;
}

std::unique_ptr<Resultset> Connection::openResultset(const QString &sql, CursorType type,
                                                     LockType lock,
                                                     std::span<const vb::Variant> params)
{
    Session &session = requireSession(m_session);
    // Rows affected are taken from the cursor before any row is read.
    std::unique_ptr<Cursor> cursor = session.run(sql, params);
    // A set read once from front to back needs no more than its current row in memory. Every
    // other kind is read whole now, so that it can move anywhere and be edited.
    if (type == CursorType::ForwardOnly && lock == LockType::ReadOnly
        && session.backend().streamsRows() && cursor->columnCount() > 0) {
        // Streaming path: only the first row is fetched into data->values; the cursor is kept only
        // if that row exists, so an empty set holds no cursor.
        auto data = ResultData::describe(*cursor);
        data->sql = sql;
        data->params.assign(params.begin(), params.end());
        session.rowsAffected = cursor->rowsAffected();
        cursor->readAhead();
        if (cursor->fetch(data->values))
            data->stream = std::move(cursor);
        return std::make_unique<Resultset>(m_session, std::move(data), lock);
    }
    // Writable tables are resolved only for a set that may be edited.
    auto data = ResultData::readAll(*cursor);
    session.rowsAffected = cursor->rowsAffected();
    if (lock != LockType::ReadOnly)
        resolveWritableTables(session, *data);
    return std::make_unique<Resultset>(m_session, std::move(data), lock);
}

long Connection::execute(const QString &sql, std::span<const vb::Variant> params)
{
    Session &session = requireSession(m_session);
    std::unique_ptr<Cursor> cursor = session.run(sql, params);
    // Any rows the statement returns are read and dropped before its rows-affected count is taken.
    if (cursor->columnCount() > 0) {
        RowStore discard(cursor->columnCount());
        while (cursor->fetch(discard)) {
        }
    }
    session.rowsAffected = cursor->rowsAffected();
    return session.rowsAffected;
}

long Connection::rowsAffected() const
{
    return m_session ? m_session->rowsAffected : 0;
}

void Connection::beginTrans()
{
    Session &session = requireSession(m_session);
    // Nested calls only count, as the server's transaction count does; the outermost decides.
    if (session.transactionDepth == 0)
        session.backend().begin();
    ++session.transactionDepth;
}

void Connection::commitTrans()
{
    Session &session = requireSession(m_session);
    // Commit without an open transaction raises TransactionState and leaves the depth unchanged.
    if (session.transactionDepth == 0)
        raise(err::TransactionState, QStringLiteral("No hay ninguna transacción abierta"), kSource);
    if (session.transactionDepth == 1)
        session.backend().commit();
    --session.transactionDepth;
}

void Connection::rollbackTrans()
{
    Session &session = requireSession(m_session);
    if (session.transactionDepth == 0)
        raise(err::TransactionState, QStringLiteral("No hay ninguna transacción abierta"), kSource);
    // Rollback ends the whole transaction, savepoints included, whatever the depth; the depth is 0
    // even if the backend's rollback throws.
    session.transactionDepth = 0;
    session.backend().rollback();
}

int Connection::transactionDepth() const
{
    return m_session ? m_session->transactionDepth : 0;
}

namespace {

// Savepoints are named after the depth at which they start; example: "nivel1" at depth 1.
QString savepointName(int depth)
{
    return QStringLiteral("nivel%1").arg(depth);
}

Session &requireSavepoint(const std::shared_ptr<Session> &session)
{
    Session &s = requireSession(session);
    // A depth below 2 has no level above the transaction itself to undo or release.
    if (s.transactionDepth < 2)
        raise(err::TransactionState, QStringLiteral("No hay ningún punto de retorno abierto"),
              kSource);
    return s;
}

} // namespace

void Connection::saveTrans()
{
    Session &session = requireSession(m_session);
    if (session.transactionDepth == 0)
        raise(err::TransactionState, QStringLiteral("No hay ninguna transacción abierta"), kSource);
    // Example: at depth 1 this creates nivel1 and the depth becomes 2; rollbackToSave or
    // releaseSave then drops the depth back to 1 and names nivel1 again.
    session.backend().savepoint(savepointName(session.transactionDepth));
    ++session.transactionDepth;
}

void Connection::rollbackToSave()
{
    Session &session = requireSavepoint(m_session);
    --session.transactionDepth;
    session.backend().rollbackToSavepoint(savepointName(session.transactionDepth));
}

void Connection::releaseSave()
{
    Session &session = requireSavepoint(m_session);
    --session.transactionDepth;
    session.backend().releaseSavepoint(savepointName(session.transactionDepth));
}

bool Connection::isAlive() const
{
    // Any exception from the backend's check counts as a lost link.
    try {
        return isOpen() && m_session->backend().isAlive();
    } catch (const std::exception &) {
        return false;
    }
}

QString Connection::nativeSql(const QString &sql) const
{
    return requireSession(m_session).backend().nativeSql(sql);
}

QString quoted(const QString &text)
{
    // Example: O'Brien becomes 'O''Brien'.
    return u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\'';
}

} // namespace db
