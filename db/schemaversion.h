#pragma once

#include "db/dbsetup.h"

#include <QList>

namespace db {
class Connection;
}

// The version a database records of its shape and system content (sisVersionEsquema): the number
// of the last step of db/upgrade it has been through.
namespace dbsetup {

// A step of db/upgrade, "<version>_<what>.sql": what brings a database of version `version - 1`
// to `version`.
struct UpgradeStep {
    int version;
    Script script;
};

// The steps in order. Raises vb::Error when their numbers do not run from 1 without a gap or a
// repeat.
QList<UpgradeStep> upgradeSteps();

// The version this build makes: the number of its last step.
int schemaVersion();

// The version the database records or, for one made before versions were recorded, the version
// its shape shows. A read that fails for another reason than a missing table or column (a busy
// database, a lost link) raises its vb::Error.
int versionOf(db::Connection &connection);

// Records `version` as the database's.
void recordVersion(db::Connection &connection, int version);

} // namespace dbsetup
