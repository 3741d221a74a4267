#pragma once

#include "db/rowstore.h"
#include "db/types.h"
#include "vb/variant.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <vector>

namespace db {

// The key of a base table, as updatable result sets need it.
struct TableKey {
    QStringList columns;    // primary key columns, in key order
    QString identityColumn; // the column the engine fills on insert; empty when none
};

// One statement being run by a backend.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual int columnCount() const = 0;
    virtual ColumnInfo column(int ordinal) const = 0;
    // Appends the next row's columnCount() values to `rows`; false when there are no more rows.
    virtual bool fetch(RowStore &rows) = 0;
    // Replaces the rows in `rows` with the next ones: a row, or as many as the cursor has read
    // ahead. False, with `rows` left empty, when there are no more rows.
    virtual bool fetchBatch(RowStore &rows)
    {
        rows.clear();
        return fetch(rows);
    }
    // Rows changed by an INSERT, UPDATE or DELETE.
    virtual long rowsAffected() const = 0;
    // Told when the caller reads the rows one at a time and works on each before the next: the
    // cursor may then read the next ones meanwhile.
    virtual void readAhead() {}
};

// What an engine offers the connection. Implementations raise through db::raise, with
// err::LostConnection when the link is gone.
class Backend {
public:
    virtual ~Backend() = default;
    // The statement in the engine's own dialect (the translator's output for SQLite).
    virtual QString nativeSql(const QString &sql) = 0;
    // Runs a statement already in the engine's dialect.
    virtual std::unique_ptr<Cursor> run(const QString &nativeSql,
                                        std::span<const vb::Variant> params)
        = 0;
    virtual TableKey tableKey(const QString &table) = 0;
    // The identity value the last insert on this connection produced.
    virtual vb::Variant lastIdentity() = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // Savepoints inside the open transaction, by name: the work after one can be undone alone.
    virtual void savepoint(const QString &name) = 0;
    // Undoes the work since the savepoint and drops it.
    virtual void rollbackToSavepoint(const QString &name) = 0;
    // Keeps the work since the savepoint, which the transaction then commits or undoes.
    virtual void releaseSavepoint(const QString &name) = 0;
    virtual bool isAlive() = 0;
    // Whether a cursor may stay open and be read a row at a time. A backend that says so reads
    // the rest of its open cursors itself before anything else runs on the connection (another
    // statement, a transaction boundary, closing), so that they show the rows as they were when
    // they opened and every statement sees the database as it is now.
    virtual bool streamsRows() const { return false; }
    // While on, statements are held to what a stored script may do: no attaching or detaching a
    // database, no loading an extension, no pragma that changes the connection or the schema,
    // no creating, altering or dropping tables, indexes, views or triggers but temporary ones,
    // and of those none named as a lasting table or view, which it would stand in for, and no
    // trigger on a lasting table; no VACUUM and no writing the record of the schema's version.
    // Such a statement fails with an error that says why. Calls nest: each "on" is undone by
    // one "off", and statements stay held until the outermost is.
    virtual void confineStatements(bool) {}
};

} // namespace db
