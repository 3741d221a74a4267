#pragma once

#include <QString>

namespace db {
class Connection;
}

// Bringing a database made by an earlier build up to this build's version: the steps of
// db/upgrade after the database's version, the system content brought to the seed
// (systemcontent.h) and the new version recorded, all in one transaction taken with the write
// lock, in which the version is read again: of several workstations opening the database at once
// one upgrades it and the others find it done, and none sees half of it. A refusal raises
// vb::Error whose description, in Spanish, says what to do; the database is then as it was.
namespace dbsetup {

struct Upgrade {
    int from = 0; // the version the database had
    int to = 0;   // the version it has
    QString copy; // the copy kept before the upgrade; empty when nothing was upgraded
    bool done() const { return from != to; }
};

// Brings the embedded database file at `path` up to date. Before any change, a copy of the file
// that only its owner may read is kept beside it, named after the file, the version it had and
// the time ("contabilidad.copia-v3-20261215-104500.db"). Refused when the copy cannot be made,
// when the database is newer than this build, when the steps do not give it this build's shape
// (a test build older than any they know), or when the program may not write the file or create
// files in its folder, which a file of this build's version in such a folder meets as it opens.
Upgrade upgradeFile(const QString &path);

// The same steps on a server database, through ODBC. No copy is made: the server's backup is
// its administrator's, taken before.
Upgrade upgradeServer(db::Connection &connection);

// Refuses a database of another version than this build's, for a database the program does not
// upgrade by itself (a server's): an older one is its administrator's to upgrade, a newer one
// needs a newer program.
void requireCurrentVersion(db::Connection &connection);

} // namespace dbsetup
