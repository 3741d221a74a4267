/*
 * Builds the reference database in a fresh temporary folder, loading the schema and, for
 * Content::Seed, the seed within one transaction.
 */
#include "db/referencedatabase.h"

#include "db/connection.h"
#include "db/errors.h"
#include "vb/error.h"

#include <QDir>

namespace dbsetup {

ReferenceDatabase::ReferenceDatabase(Content upTo)
{
    if (!m_folder.isValid())
        throw vb::Error(
            db::err::BadConnectString,
            QStringLiteral("No se pudo crear una carpeta temporal: %1").arg(m_folder.errorString()),
            QStringLiteral("dbsetup"));
    m_connection = std::make_unique<db::Connection>(
        connectString(QDir(m_folder.path()).filePath(QStringLiteral("referencia.db")), true));
    // The commit is reached only after both loads return without raising.
    m_connection->beginTrans();
    loadContent(*m_connection, Content::Schema);
    if (upTo == Content::Seed)
        loadContent(*m_connection, Content::Seed);
    m_connection->commitTrans();
}

// Defined here rather than in the header because db::Connection is only forward-declared there,
// and the unique_ptr's deleter needs the complete type.
ReferenceDatabase::~ReferenceDatabase() = default;

} // namespace dbsetup
