#pragma once

#include "db/dbsetup.h"

#include <QTemporaryDir>

#include <memory>

namespace db {
class Connection;
}

namespace dbsetup {

// A database of this build's own content alone, in a temporary folder removed with the object:
// what another database's shape is compared with and what an upgrade takes the system content
// from. Raises vb::Error when the folder cannot be made or the content does not load.
class ReferenceDatabase {
public:
    // Content::Schema for the tables alone, Content::Seed for the tables and the system content.
    explicit ReferenceDatabase(Content upTo);
    ~ReferenceDatabase();
    ReferenceDatabase(const ReferenceDatabase &) = delete;
    ReferenceDatabase &operator=(const ReferenceDatabase &) = delete;

    db::Connection &connection() { return *m_connection; }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<db::Connection> m_connection;
};

} // namespace dbsetup
