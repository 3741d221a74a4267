#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace db {
class Connection;
}

// Builds and checks databases from the project's own T-SQL: db/schema (tables), db/seed (the
// system content) and db/demo (the demo company), compiled into the library so that a fresh
// machine needs no source tree. Scripts run in name order; "GO" lines separate batches.
namespace dbsetup {

struct Script {
    QString name; // e.g. "schema/01_sistema.sql"
    QString text;
};

// Upgrade: the steps of db/upgrade, "<NNN>_<what>.sql", that bring a database made by an earlier
// build up to date (db/upgrade.h).
enum class Content { Schema, Seed, Demo, Upgrade };

QList<Script> scripts(Content content);
// The batches of a script: the text between lines that hold only "GO", those with more than
// comments and blanks.
QStringList batches(const QString &text);
// Runs every batch; a failing batch raises vb::Error naming the script and the batch's line, but
// for a file the program may not write, which says nothing of the batch and is raised as the
// data layer raised it (db::isReadOnly).
void runScript(db::Connection &connection, const Script &script);

// A page source of genFuentes, kept in db/seed/pages as "<FueID>_<FueNombre>.htm" (UTF-8).
struct PageSource {
    int16_t id;
    QString name;
    QString text;
};

// The page sources in FueID order. Raises vb::Error for a file whose name does not give a
// FueID from 1 to 32767 and a FueNombre.
QList<PageSource> pageSources();
// Inserts every page source into genFuentes; raises vb::Error naming the file that fails.
void insertPageSources(db::Connection &connection);
// A stored script of sisQueries, kept as "<QueID>_<name>.vbs" (UTF-8) whose first line is a
// comment holding the script's title (QueNombre): the reports in db/seed/reports, the charts
// in db/seed/charts.
struct ReportScript {
    int16_t id;
    QString title;
    QString script;
};

// A routine the report scripts share: db/seed/reports/comun/<name>.vbs defines the one Sub or
// Function <name>, with the comments above it.
struct SharedRoutine {
    QString name;
    QString text;
};

// The shared routines in name order. Raises vb::Error for a file that does not define exactly
// the routine its name gives.
QList<SharedRoutine> sharedRoutines();
// A report's stored text: the script followed by every routine of the library its code calls,
// directly or through another routine of the library, each once and in the library's order; the
// script unchanged when it calls none. Names in comments and string literals do not count. Raises vb::Error when the
// script defines a routine of the library itself.
QString withSharedRoutines(const QString &script, const QList<SharedRoutine> &library);

// The report scripts, with their shared routines, and the chart scripts, in QueID order. Raise
// vb::Error for a file whose name does not give a QueID from 1 to 32767 or whose first line is
// not the title comment.
QList<ReportScript> reportScripts();
QList<ReportScript> chartScripts();
// Inserts every report and chart script into sisQueries; raises vb::Error naming the file that
// fails.
void insertStoredScripts(db::Connection &connection);

// Runs the scripts of `content`; the seed's come with the page sources and the stored scripts.
// Raises vb::Error naming the script or file that fails.
void loadContent(db::Connection &connection, Content content);

// Creates a new SQLite database file with the schema, the seed and the page sources (and the
// demo company when asked), in one transaction. Raises vb::Error when the file exists or a
// script fails; a failed creation leaves no file behind.
void createDatabase(const QString &path, bool demo);

// What the target, an embedded database, lacks or has otherwise than the reference, one of this
// build's schema: tables and their columns (types, keys), views, indexes and triggers. Empty
// when the shapes agree.
QStringList schemaDifferences(db::Connection &reference, db::Connection &target);

// What differs between the database and the schema (schemaDifferences), broken integrity or
// foreign keys, and missing system parameters. Empty when the database is sound. Raises
// vb::Error when the file cannot be opened as a database.
QStringList checkDatabase(const QString &path);

// The connect string of the embedded engine for a file.
QString connectString(const QString &path, bool create = false);

} // namespace dbsetup
