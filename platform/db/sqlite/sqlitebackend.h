#pragma once

#include "db/backend.h"

#include <QByteArray>
#include <QHash>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db::sqlite {

class SqliteCursor;

// The embedded engine: one database file opened through the sqlite3 C API in WAL mode, with
// foreign keys enforced and a busy timeout so that several programs on one machine can share it.
class SqliteBackend : public Backend {
public:
    // Opens `path`; creates the file only when `create` is set. Raises err::BadConnectString
    // when the file is missing or is not a database.
    SqliteBackend(const QString &path, bool create);
    ~SqliteBackend() override;

    QString nativeSql(const QString &sql) override;
    std::unique_ptr<Cursor> run(const QString &nativeSql,
                                std::span<const vb::Variant> params) override;
    TableKey tableKey(const QString &table) override;
    vb::Variant lastIdentity() override;
    void begin() override;
    void commit() override;
    void rollback() override;
    void savepoint(const QString &name) override;
    void rollbackToSavepoint(const QString &name) override;
    void releaseSavepoint(const QString &name) override;
    bool isAlive() override;
    bool streamsRows() const override { return m_wal; }
    void confineStatements(bool on) override { m_confinement += on ? 1 : -1; }

    sqlite3 *handle() const { return m_db; }

private:
    friend class SqliteCursor;

    void requireLink();
    // Prepares the statement at the start of `tail` and moves `tail` past it; null when `tail`
    // holds only blanks or a comment. Raises the reason a confined statement is refused, or the
    // engine's error.
    sqlite3_stmt *prepare(const char *&tail, const char *end);
    // Whether a table or view outside the temporary schema is called `name`.
    bool namesLastingTable(const QByteArray &name);
    // Why a confined statement may not take `action`; empty when it may. The arguments are the
    // authorizer's, as SQLite gives them for that action.
    QString confinedRefusal(int action, const char *arg3, const char *arg4, const char *database);
    void exec(const char *sql);
    // A statement that returns no rows is kept prepared, by its text, for its next run: an
    // import runs the same few inserts thousands of times, and preparing one with its table's
    // triggers and keys costs more than running it. None is kept or reused while statements are
    // confined, since the confinement is checked as a statement is prepared.
    sqlite3_stmt *takeKept(const QByteArray &sql);
    void keep(const QByteArray &sql, sqlite3_stmt *stmt);
    void forgetKept();
    // Reads the rest of every open cursor into memory and ends its statement.
    void settleCursors();

    QString m_path;
    sqlite3 *m_db = nullptr;
    // Readers see a snapshot and never block writers only in WAL mode; without it an open
    // cursor would keep other programs from committing.
    bool m_wal = false;
    std::vector<SqliteCursor *> m_cursors; // statements with rows still to read
    int m_confinement = 0; // confinements in force; statements are held while any is
    // Why the authorizer refused the statement being prepared or run; empty when it did not.
    QString m_refusal;
    // What the authorizer was asked about the statement being prepared that a later question, or
    // the prepared statement, decides.
    struct Question {
        int action = 0;
        QByteArray object;
    };
    Question m_previous; // a temporary trigger, or an ALTER TABLE of a temporary table
    std::vector<Question> m_newTemporary; // the temporary tables, views and indexes it creates
    bool m_preparing = false; // else the authorizer is asked as a statement runs
    QHash<QByteArray, sqlite3_stmt *> m_kept;

    static int authorize(void *backend, int action, const char *arg3, const char *arg4,
                         const char *database, const char *trigger);
};

// How long a statement waits for another program's write lock before failing.
constexpr int kBusyTimeoutMs = 10000;

} // namespace db::sqlite
