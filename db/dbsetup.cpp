/*
 * Builds and checks SQLite databases from SQL scripts and seed files compiled in as Qt resources
 * under ":/db". scripts reads one folder's .sql files in name order, batches splits their text at
 * GO lines, and runScript executes each batch, adding the script name and starting line to any
 * error. loadContent runs a content's scripts; for the seed it also inserts the page sources and
 * the stored VBScript scripts, and the report scripts get the shared routines they call appended.
 * createDatabase loads the schema, the seed and, if asked, the demo into a new owner-only file in
 * one transaction. checkDatabase compares a target with a schema reference and runs SQLite's
 * integrity and foreign key checks.
 */
#include "db/dbsetup.h"

#include "db/referencedatabase.h"

#include "db/connection.h"
#include "db/errors.h"
#include "db/readonly.h"
#include "db/resultset.h"
#include "vb/error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <map>

namespace dbsetup {
namespace {

// Source name given to every vb::Error built here.
const QString kSource = QStringLiteral("dbsetup");

// Resource folder holding a content's scripts; the final empty return covers a value outside the
// four enumerators.
QString folderOf(Content content)
{
    switch (content) {
    case Content::Schema:
        return QStringLiteral(":/db/schema");
    case Content::Seed:
        return QStringLiteral(":/db/seed");
    case Content::Demo:
        return QStringLiteral(":/db/demo");
    case Content::Upgrade:
        return QStringLiteral(":/db/upgrade");
    }
    return {};
}

// Trimming makes "  go" or a CRLF file's "GO\r" a separator too; a line with anything else beside
// GO is not.
bool isBatchSeparator(const QString &line)
{
    return line.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0;
}

// An upgrade step that only changes system content is comments alone, which a driver may refuse
// as an empty statement (SQLite's through ODBC).
bool hasStatement(const QString &batch)
{
    // A line opening a block comment counts as a statement, since only blank lines and lines
    // starting with "--" are skipped.
    for (const QString &line : batch.split(u'\n')) {
        const QString text = line.trimmed();
        if (!text.isEmpty() && !text.startsWith(QLatin1String("--")))
            return true;
    }
    return false;
}

// Column name -> "type|notnull|pk" of a table or view.
std::map<QString, QString> columnsOf(db::Connection &connection, const QString &table)
{
    std::map<QString, QString> columns;
    const vb::Variant name(table);
    auto rs = connection.openResultset(
        QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, std::span(&name, 1));
    for (; !rs->eof(); rs->moveNext())
        columns[rs->value(0).asString().toLower()] = QStringLiteral("%1|%2|%3")
                                                         .arg(rs->value(1).asString().toLower())
                                                         .arg(rs->value(2).asLong())
                                                         .arg(rs->value(3).asLong());
    return columns;
}

// An object a schema makes: its kind ("table", "view", "index" or "trigger"), its name as written
// and its statement with the white space folded and in lower case, so that an index or trigger
// that a step writes again on other lines still matches.
struct SchemaObject {
    QString kind;
    QString name;
    QString sql;
};

// Lower-case name -> object of a schema, but the engine's own: its tables and the indexes of
// keys, which have no statement.
std::map<QString, SchemaObject> objectsOf(db::Connection &connection)
{
    // Keyed by lower-case name so that the objects of two databases pair up whatever case each
    // wrote them in; a later row with the same lower-case name replaces an earlier one.
    std::map<QString, SchemaObject> objects;
    auto rs = connection.openResultset(
        QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite[_]%' "
                       "AND sql IS NOT NULL"));
    for (; !rs->eof(); rs->moveNext()) {
        const QString name = rs->value(1).asString();
        objects[name.toLower()] = SchemaObject{rs->value(0).asString(), name,
                                               rs->value(2).asString().simplified().toLower()};
    }
    return objects;
}

// "la tabla", "la vista", "el índice", "el desencadenador": an object in the messages.
QString described(const SchemaObject &object)
{
    if (object.kind == QLatin1String("view"))
        return QStringLiteral("la vista ") + object.name;
    if (object.kind == QLatin1String("index"))
        return QStringLiteral("el índice ") + object.name;
    if (object.kind == QLatin1String("trigger"))
        return QStringLiteral("el desencadenador ") + object.name;
    // Any kind other than view, index or trigger is described as a table.
    return QStringLiteral("la tabla ") + object.name;
}

} // namespace

// For example ("c:/x.db", true) gives "Provider=SQLite;Database=c:/x.db;Create=Yes"; without
// create the Create key is left out.
QString connectString(const QString &path, bool create)
{
    return QStringLiteral("Provider=SQLite;Database=%1%2")
        .arg(path, create ? QStringLiteral(";Create=Yes") : QString());
}

QList<Script> scripts(Content content)
{
    QStringList files;
    // Only files directly in the folder are listed, not its subfolders such as seed/pages, which
    // pageSources and storedScripts read.
    QDirIterator it(folderOf(content), {QStringLiteral("*.sql")}, QDir::Files);
    while (it.hasNext())
        files << it.next();
    // Sorting the full resource paths fixes the run order, so a prefix such as "01_" decides which
    // script runs first.
    files.sort();
    QList<Script> result;
    for (const QString &file : files) {
        QFile f(file);
        // A file that cannot be opened is skipped without error.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        result.append(Script{file.mid(4), QString::fromUtf8(f.readAll())}); // without ":/db/"
    }
    return result;
}

// For example "A\nGO\n-- c\nGO\nB" gives "A\n" and "B\n": the comment-only batch is dropped, and
// text after the last GO still forms a batch.
QStringList batches(const QString &text)
{
    QStringList result;
    QString current;
    for (const QString &line : text.split(u'\n')) {
        if (isBatchSeparator(line)) {
            if (hasStatement(current))
                result << current;
            current.clear();
        } else {
            current += line + u'\n';
        }
    }
    if (hasStatement(current))
        result << current;
    return result;
}

void runScript(db::Connection &connection, const Script &script)
{
    // The line where the current batch starts, counted from 1; after a two-line batch ending in a
    // newline, the next starts at 1 + 2 + 1 = 4, the extra one being its GO line.
    int line = 1;
    for (const QString &batch : batches(script.text)) {
        try {
            connection.execute(batch);
        } catch (const vb::Error &e) {
            // A read-only error is rethrown unchanged, keeping the data layer's number and text.
            if (db::isReadOnly(e))
                throw;
            // Other errors keep the driver's number and gain the script's name and the batch's
            // line.
            throw vb::Error(e.number(),
                            QStringLiteral("%1, lote de la línea %2: %3")
                                .arg(script.name)
                                .arg(line)
                                .arg(e.description()),
                            kSource);
        }
        line += int(batch.count(u'\n')) + 1;
    }
}

namespace {

// A file of a seed folder named "<id>_<name>.<suffix>": its id (1 to 32767), name and text.
struct NumberedFile {
    int16_t id;
    QString name;
    QString text;
};

QList<NumberedFile> numberedFiles(const QString &folder, const QString &suffix,
                                  const QString &idColumn, const QString &nameColumn)
{
    // The suffix goes into the pattern as given; "12_Inicio.htm" gives 12 and "Inicio", and names
    // may hold underscores, so "3_a_b.htm" gives "a_b".
    const QRegularExpression fileName(QStringLiteral("^(\\d{1,5})_(.+)\\.%1$").arg(suffix));
    QList<NumberedFile> result;
    QDirIterator it(folder, {QStringLiteral("*.") + suffix}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        const QRegularExpressionMatch match = fileName.match(QFileInfo(path).fileName());
        // A name that does not match counts as id 0, so it fails the same range check as "0_x" or
        // "40000_x"; the range is what fits int16_t.
        const int id = match.hasMatch() ? match.captured(1).toInt() : 0;
        if (id < 1 || id > 32767)
            throw vb::Error(vb::err::InvalidProcedureCall,
                            QStringLiteral("El nombre del archivo %1 no tiene la forma "
                                           "<%2>_<%3>.%4")
                                .arg(path.mid(4), idColumn, nameColumn, suffix),
                            kSource);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw vb::Error(vb::err::FileNotFound,
                            QStringLiteral("No se puede leer el archivo %1").arg(path.mid(4)),
                            kSource);
        result.append(
            NumberedFile{int16_t(id), match.captured(2), QString::fromUtf8(file.readAll())});
    }
    // Files come back in id order; two with the same id are both kept, in no set order between
    // them.
    std::sort(result.begin(), result.end(),
              [](const NumberedFile &a, const NumberedFile &b) { return a.id < b.id; });
    return result;
}

} // namespace

QList<PageSource> pageSources()
{
    QList<PageSource> result;
    for (const NumberedFile &file :
         numberedFiles(QStringLiteral(":/db/seed/pages"), QStringLiteral("htm"),
                       QStringLiteral("FueID"), QStringLiteral("FueNombre")))
        result.append(PageSource{file.id, file.name, file.text});
    return result;
}

namespace {

// Reads the numbered .vbs files of seed/<folder>, taking each title from the first line after its
// apostrophe: "' Balance" gives "Balance".
QList<ReportScript> storedScripts(const QString &folder)
{
    QList<ReportScript> result;
    for (const NumberedFile &file :
         numberedFiles(QStringLiteral(":/db/seed/") + folder, QStringLiteral("vbs"),
                       QStringLiteral("QueID"), QStringLiteral("nombre"))) {
        // The title is the first line, a comment.
        const QString firstLine = file.text.section(QLatin1Char('\n'), 0, 0).trimmed();
        // A first line that is empty or holds code raises an error; trimming also drops a CRLF
        // file's \r.
        if (!firstLine.startsWith(QLatin1Char('\'')))
            throw vb::Error(vb::err::InvalidProcedureCall,
                            QStringLiteral("seed/%1/%2_%3.vbs: la primera línea debe ser "
                                           "un comentario con el título")
                                .arg(folder)
                                .arg(file.id)
                                .arg(file.name),
                            kSource);
        result.append(ReportScript{file.id, firstLine.mid(1).trimmed(), file.text});
    }
    return result;
}

// The words of a script's code, in lower case: its comments and string literals left out, so
// that a routine named only in a comment, a caption or a statement is not taken as used.
QSet<QString> wordsOfCode(const QString &script)
{
    QSet<QString> words;
    for (const QString &line : script.split(u'\n')) {
        bool inString = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (inString) {
                if (c == u'"')
                    inString = false; // a doubled quote reopens it at the next character
            } else if (c == u'"') {
                inString = true;
            } else if (c == u'\'') {
                // An apostrophe outside a string starts a comment, so the rest of the line is
                // skipped.
                break;
            } else if (c.isLetter() || c == u'_') {
                qsizetype end = i + 1;
                while (end < line.size()
                       && (line.at(end).isLetterOrNumber() || line.at(end) == u'_'))
                    ++end;
                words.insert(line.mid(i, end - i).toLower());
                // Back by one because the loop's ++i then moves to the character after the word.
                i = end - 1;
            }
        }
    }
    return words;
}

// The names, in lower case, of the Subs and Functions a script defines.
QSet<QString> routinesDefinedIn(const QString &script)
{
    // Matches only at a line's start, so "End Sub" and "Exit Function" are not definitions;
    // "Private Sub Foo()" gives "foo". Static so the pattern is compiled once.
    static const QRegularExpression definition(
        QStringLiteral("^\\s*(?:(?:Public|Private)\\s+)?(?:Sub|Function)\\s+(\\w+)"),
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    QSet<QString> names;
    for (auto it = definition.globalMatch(script); it.hasNext();)
        names.insert(it.next().captured(1).toLower());
    return names;
}

} // namespace

QList<SharedRoutine> sharedRoutines()
{
    // Each file's base name must be the one routine it defines: "Total.vbs" must define Total and
    // nothing else, in any case.
    const QString folder = QStringLiteral(":/db/seed/reports/comun");
    QList<SharedRoutine> result;
    QDirIterator it(folder, {QStringLiteral("*.vbs")}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw vb::Error(vb::err::FileNotFound,
                            QStringLiteral("No se puede leer el archivo %1").arg(path.mid(4)),
                            kSource);
        const SharedRoutine routine{QFileInfo(path).completeBaseName(),
                                    QString::fromUtf8(file.readAll())};
        if (routinesDefinedIn(routine.text) != QSet<QString>{routine.name.toLower()})
            throw vb::Error(vb::err::InvalidProcedureCall,
                            QStringLiteral("%1: el archivo debe definir sólo la rutina %2")
                                .arg(path.mid(4), routine.name),
                            kSource);
        result.append(routine);
    }
    // Case-insensitive name order, which is the order withSharedRoutines appends routines in.
    std::sort(result.begin(), result.end(), [](const SharedRoutine &a, const SharedRoutine &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return result;
}

QString withSharedRoutines(const QString &script, const QList<SharedRoutine> &library)
{
    // Pointers into library, valid while the caller's list lives; of two routines whose names
    // differ only in case, the last is kept.
    std::map<QString, const SharedRoutine *> byName; // lower case
    for (const SharedRoutine &routine : library)
        byName[routine.name.toLower()] = &routine;
    // A script defining a library routine itself would hold two definitions of one name once that
    // routine is appended.
    for (const QString &own : routinesDefinedIn(script))
        if (byName.count(own))
            throw vb::Error(vb::err::InvalidProcedureCall,
                            QStringLiteral("La rutina %1 es común a los informes: el informe no "
                                           "debe definirla")
                                .arg(byName[own]->name),
                            kSource);
    // The routines the script calls, and those they call in turn.
    QSet<QString> needed;
    // Worklist of texts still to scan. Each routine found is marked needed before its text is
    // queued, so each is scanned only once and routines that call each other still end the loop.
    // If the script calls A and A calls B, the result is {a, b}.
    QStringList pending{script};
    while (!pending.isEmpty()) {
        for (const QString &word : wordsOfCode(pending.takeLast())) {
            const auto found = byName.find(word);
            if (found != byName.end() && !needed.contains(word)) {
                needed.insert(word);
                pending << found->second->text;
            }
        }
    }
    if (needed.isEmpty())
        return script;
    QString result = script;
    if (!result.endsWith(u'\n'))
        result += u'\n';
    result += QStringLiteral("\n' The reports' shared routines this report uses "
                             "(db/seed/reports/comun).\n");
    // Appended in the library's order, not the order found, each after a blank line and ending in
    // a newline.
    for (const SharedRoutine &routine : library) {
        if (!needed.contains(routine.name.toLower()))
            continue;
        result += u'\n' + routine.text;
        if (!result.endsWith(u'\n'))
            result += u'\n';
    }
    return result;
}

QList<ReportScript> reportScripts()
{
    // The library is read once and shared by every report.
    const QList<SharedRoutine> library = sharedRoutines();
    QList<ReportScript> result = storedScripts(QStringLiteral("reports"));
    for (ReportScript &report : result) {
        try {
            report.script = withSharedRoutines(report.script, library);
        } catch (const vb::Error &e) {
            // Prefixes the report's id, keeping the original error number.
            throw vb::Error(e.number(),
                            QStringLiteral("Informe %1: %2").arg(report.id).arg(e.description()),
                            kSource);
        }
    }
    return result;
}

QList<ReportScript> chartScripts()
{
    return storedScripts(QStringLiteral("charts"));
}

void insertStoredScripts(db::Connection &connection)
{
    // Reports go in first, then charts, each in id order.
    for (const ReportScript &report : reportScripts() + chartScripts()) {
        const std::array<vb::Variant, 3> row{vb::Variant(report.id), vb::Variant(report.title),
                                             vb::Variant(report.script)};
        try {
            connection.execute(
                QStringLiteral(
                    "INSERT INTO sisQueries (QueID, QueNombre, QueScript) VALUES (?, ?, ?)"),
                row);
        } catch (const vb::Error &e) {
            throw vb::Error(
                e.number(),
                QStringLiteral("sisQueries %1: %2").arg(report.id).arg(e.description()), kSource);
        }
    }
}

void insertPageSources(db::Connection &connection)
{
    for (const PageSource &page : pageSources()) {
        const std::array<vb::Variant, 3> row{vb::Variant(page.id), vb::Variant(page.name),
                                             vb::Variant(page.text)};
        try {
            connection.execute(
                QStringLiteral(
                    "INSERT INTO genFuentes (FueID, FueNombre, FueDato) VALUES (?, ?, ?)"),
                row);
        } catch (const vb::Error &e) {
            throw vb::Error(e.number(),
                            QStringLiteral("seed/pages/%1_%2.htm: %3")
                                .arg(page.id)
                                .arg(page.name, e.description()),
                            kSource);
        }
    }
}

void loadContent(db::Connection &connection, Content content)
{
    for (const Script &script : scripts(content))
        runScript(connection, script);
    // The seed's page sources and stored scripts go in after its SQL scripts have run, into
    // genFuentes and sisQueries.
    if (content == Content::Seed) {
        insertPageSources(connection);
        insertStoredScripts(connection);
    }
}

void createDatabase(const QString &path, bool demo)
{
    // An existing file is never overwritten; NewOnly below also refuses a file created after this
    // check.
    if (QFileInfo::exists(path))
        throw vb::Error(db::err::BadConnectString,
                        QStringLiteral("El archivo %1 ya existe").arg(path), kSource);
    // The file holds accounts, entries and password hashes: it is its owner's alone, and so are
    // the engine's journal files, which take the database file's permissions.
    QFile file(path);
    // setPermissions runs only once the file is open, so a file that could not be made is not
    // touched.
    const bool privado = file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
                         && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!privado) {
        const QString motivo = file.errorString();
        // Only a file opened here is removed, so a failure to open leaves an existing file alone.
        if (file.isOpen())
            file.remove();
        throw vb::Error(db::err::BadConnectString,
                        QStringLiteral("No se pudo crear %1: %2").arg(path, motivo), kSource);
    }
    // Closed before the engine opens it through the connect string.
    file.close();
    try {
        db::Connection connection(connectString(path, true));
        // All three contents go in one transaction, committed only when every script and insert
        // has succeeded.
        connection.beginTrans();
        loadContent(connection, Content::Schema);
        loadContent(connection, Content::Seed);
        if (demo)
            loadContent(connection, Content::Demo);
        connection.commitTrans();
    } catch (...) {
        // The connection was destroyed when the try block was left, so the database and the
        // engine's -wal and -shm files are closed by the time they are removed.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        throw;
    }
}

QStringList schemaDifferences(db::Connection &reference, db::Connection &target)
{
    QStringList problems;
    // Walks the reference's objects in lower-case name order, so the problems come out sorted;
    // objects and columns that only the target has are not reported.
    const auto actual = objectsOf(target);
    for (const auto &[key, object] : objectsOf(reference)) {
        const auto found = actual.find(key);
        if (found == actual.end()) {
            problems << QStringLiteral("Falta ") + described(object);
            continue;
        }
        // A table's statement grows with each column a step adds: its columns tell its shape.
        if (object.kind != QLatin1String("table")) {
            // Index, view and trigger statements are compared folded, so "CREATE INDEX ix ON t(a)"
            // matches the same statement split over two lines.
            if (found->second.sql != object.sql)
                problems << QStringLiteral("Difiere del esquema ") + described(object);
            continue;
        }
        // The target's own spelling of the name is used to read its columns.
        const auto have = columnsOf(target, found->second.name);
        for (const auto &[column, shape] : columnsOf(reference, object.name)) {
            auto c = have.find(column);
            if (c == have.end())
                problems << QStringLiteral("Falta la columna %1.%2").arg(object.name, column);
            else if (c->second != shape)
                problems << QStringLiteral("La columna %1.%2 es %3 y debe ser %4")
                                .arg(object.name, column, c->second, shape);
        }
    }
    return problems;
}

QStringList checkDatabase(const QString &path)
{
    // The reference database for Content::Schema supplies the shape the target is compared with.
    ReferenceDatabase reference(Content::Schema);
    db::Connection target(connectString(path));
    QStringList problems = schemaDifferences(reference.connection(), target);
    // SQLite's integrity_check returns one "ok" row for a sound file; each other row is a problem.
    auto integrity = target.openResultset(QStringLiteral("PRAGMA integrity_check"));
    for (; !integrity->eof(); integrity->moveNext())
        if (integrity->value(0).asString() != QLatin1String("ok"))
            problems << QStringLiteral("Integridad: %1").arg(integrity->value(0).asString());
    // Each foreign_key_check row names the table, the row's rowid (null for a table without rowid)
    // and the referenced table.
    auto foreign = target.openResultset(QStringLiteral("PRAGMA foreign_key_check"));
    for (; !foreign->eof(); foreign->moveNext())
        problems << QStringLiteral("Clave foránea rota en %1 (fila %2) hacia %3")
                        .arg(foreign->value(0).asString())
                        .arg(foreign->value(1).isNull()
                                 ? QString()
                                 : QString::number(foreign->value(1).asLong()))
                        .arg(foreign->value(2).asString());
    for (const char *name : {"defBDDateFormat", "defBDDateCharSQLs"}) {
        const vb::Variant parameter(QString::fromLatin1(name));
        auto rs = target.openResultset(
            QStringLiteral("SELECT ParTexto FROM genParametros WHERE ParNombre = ?"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, std::span(&parameter, 1));
        // A missing row and a null ParTexto both count as a missing parameter.
        if (rs->eof() || rs->value(0).isNull())
            problems << QStringLiteral("Falta el parámetro %1").arg(QLatin1String(name));
    }
    return problems;
}

} // namespace dbsetup
