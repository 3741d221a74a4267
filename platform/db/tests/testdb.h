#pragma once

#include "db/connection.h"
#include "db/dbsetup.h"

#include <QTemporaryDir>

#include <memory>

// A fresh SQLite database in a temporary folder, removed with the object.
class TestDatabase {
public:
    TestDatabase() : m_path(m_dir.filePath(QStringLiteral("test.db"))) {}

    const QString &path() const { return m_path; }
    std::unique_ptr<db::Connection> open(bool create = false) const
    {
        return std::make_unique<db::Connection>(dbsetup::connectString(m_path, create));
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};
