/*
 * Holds a connection's backend and its cache of table keys, and builds result data from a backend
 * cursor. Every call that reaches the backend goes through backend(), so once close() has reset it
 * each such call raises err::NotOpen. readAll calls fetch on the row store until it returns false.
 */
#include "db/session.h"

#include "db/errors.h"

namespace db {

Session::Session(QString connectString, std::unique_ptr<Backend> backend)
    : m_connectString(std::move(connectString)), m_backend(std::move(backend))
{
}

Backend &Session::backend()
{
    if (!m_backend)
        raise(err::NotOpen, QStringLiteral("La conexión no está abierta"),
              QStringLiteral("Conexión"));
    return *m_backend;
}

std::unique_ptr<Cursor> Session::run(const QString &sql, std::span<const vb::Variant> params)
{
    Backend &b = backend();
    // The backend's nativeSql translates the statement before the backend runs it with the same
    // parameters.
    return b.run(b.nativeSql(sql), params);
}

const TableKey &Session::tableKey(const QString &table)
{
    const QString name = table.toLower();
    auto it = m_keys.find(name);
    // On a miss the backend is asked once; the cache keys on the lower-case name, so "Orders" and
    // "ORDERS" share one entry.
    if (it == m_keys.end())
        it = m_keys.insert(name, backend().tableKey(table));
    return *it;
}

std::unique_ptr<ResultData> ResultData::describe(const Cursor &cursor)
{
    std::vector<ColumnInfo> columns;
    for (int i = 0; i < cursor.columnCount(); ++i)
        columns.push_back(cursor.column(i));
    return std::make_unique<ResultData>(std::move(columns));
}

std::unique_ptr<ResultData> ResultData::readAll(Cursor &cursor)
{
    auto data = describe(cursor);
    if (!data->columns.empty())
        while (cursor.fetch(data->values)) {
        }
    // One false flag per row read, so isDeleted can index it directly.
    data->deleted.assign(data->rowCount(), false);
    return data;
}

} // namespace db
