#pragma once

#include "db/backend.h"

namespace db::odbc {

// A database reached through the unixODBC driver manager (FreeTDS for SQL Server). SQL passes
// unchanged, unless `translate` is set: then it goes through the SQLite translator, for a driver
// that speaks SQLite. The functions the translator relies on are registered only on our own
// SQLite connections, so through a driver only statements that need none of them work.
// Statements are not confined here (confineStatements stays the default): T-SQL runs text that
// a batch builds for itself (EXEC of a string, sp_executesql), so no look at a statement before
// it is sent can hold a script; on a server, what scripts may change is what the login may.
class OdbcBackend : public Backend {
public:
    OdbcBackend(const QString &connectString, bool translate);
    ~OdbcBackend() override;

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

private:
    void endTransaction(bool commit);

    void *m_env = nullptr;
    void *m_dbc = nullptr;
    bool m_translate;
};

} // namespace db::odbc
