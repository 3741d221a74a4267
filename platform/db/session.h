#pragma once

#include "db/backend.h"

#include <QHash>
#include <QString>

#include <memory>

namespace db {

// The state a connection shares with its result sets; outlives the Connection object while a
// result set still refers to it.
class Session {
public:
    Session(QString connectString, std::unique_ptr<Backend> backend);

    const QString &connectString() const { return m_connectString; }
    bool isOpen() const { return m_backend != nullptr; }
    Backend &backend(); // err::NotOpen once closed
    void close() { m_backend.reset(); }

    // Runs T-SQL (translated where the engine needs it).
    std::unique_ptr<Cursor> run(const QString &sql, std::span<const vb::Variant> params);
    // The key of a base table, asked once per session.
    const TableKey &tableKey(const QString &table);

    long rowsAffected = 0;
    int transactionDepth = 0;

private:
    QString m_connectString;
    std::unique_ptr<Backend> m_backend;
    QHash<QString, TableKey> m_keys; // by lower-case table name
};

// The rows and columns of a result set. Most sets read every row when they open; a forward-only
// read-only set on a backend that streams rows keeps its cursor and reads a row at a time.
struct ResultData {
    explicit ResultData(std::vector<ColumnInfo> cols)
        : columns(std::move(cols)), values(int(columns.size()))
    {
    }

    std::vector<ColumnInfo> columns;
    RowStore values;  // the rows from firstRow on
    int firstRow = 0; // rows before it were passed and dropped (streamed sets only)
    // The rows not read yet; null once the cursor has given them all.
    std::unique_ptr<Cursor> stream;
    // The statement of a streamed set, to read again rows it has dropped.
    QString sql;
    std::vector<vb::Variant> params;
    std::vector<bool> deleted; // rows removed through the set
    int deletedCount = 0;
    // The base tables the set can write: those whose whole key is among its columns, in the order
    // their first column appears.
    struct WritableTable {
        QString name;
        std::vector<int> keyOrdinals; // the key's columns among the set's columns
    };
    std::vector<WritableTable> tables;

    // The index in `tables` of the table a column belongs to; -1 for a column no table writes.
    int tableOf(const ColumnInfo &column) const
    {
        for (int t = 0; t < int(tables.size()); ++t)
            if (!column.baseColumn.isEmpty()
                && column.baseTable.compare(tables[t].name, Qt::CaseInsensitive) == 0)
                return t;
        return -1;
    }

    // The rows read so far (all of them once `stream` is null).
    int rowCount() const { return firstRow + values.rowCount(); }
    bool isDeleted(int row) const { return row < int(deleted.size()) && deleted[row]; }
    vb::Variant &at(int row, int column) { return values.at(row - firstRow, column); }

    // The columns of `cursor`, no rows yet.
    static std::unique_ptr<ResultData> describe(const Cursor &cursor);
    // Reads every row of `cursor`.
    static std::unique_ptr<ResultData> readAll(Cursor &cursor);
};

} // namespace db
