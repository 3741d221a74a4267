#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// The system content an upgrade brings to this build's seed: the rows the seed writes, in the
// tables the system owns, without touching what is the user's.
namespace dbsetup {

// What an upgrade does with the rows a table holds from the seed.
enum class SeedRows {
    // The system's own (pages, report scripts, menus, list definitions, delete rules): each seed
    // row is written with the seed's values, or added when missing, but for the user's columns.
    System,
    // Rows the code needs and the user tunes (parameters, table counters): a missing one is added
    // as the seed has it; one that is there keeps its values.
    AddedWhenMissing,
    // Left as they are: the user's own lists, which only start from the seed (currencies, books,
    // business lines), deleted rows included; and the version record, which the upgrade writes.
    Untouched,
};

struct SeedTable {
    // `key` and `userColumns` are column names joined by ",".
    SeedTable(const char *name, const char *key, SeedRows rows, const char *userColumns = "");

    QString name;
    QStringList key; // the columns that name a row
    SeedRows rows;
    QStringList userColumns; // columns of a system row that the user sets, kept by an upgrade
};

// Every table the seed writes, with what an upgrade does with its rows. A seed change that
// writes another table adds it here.
const QList<SeedTable> &seedTables();

// Brings the system content of `target` to what `reference`, a database of this build's schema
// and seed, holds. Rows the seed does not have are never touched. Raises vb::Error naming the
// table and row that fails.
void bringSystemContent(db::Connection &reference, db::Connection &target);

} // namespace dbsetup
