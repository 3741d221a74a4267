#pragma once

#include "db/backend.h"

namespace db::odbc {

// A database reached through the unixODBC driver manager (FreeTDS for SQL Server). SQL passes
// unchanged, unless `translate` is set: then it goes through the SQLite translator, for a driver
// that speaks SQLite. The functions the translator relies on are registered only on our own
// SQLite connections, so through a driver only statements that need none of them work.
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
