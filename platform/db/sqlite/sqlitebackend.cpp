#include "db/sqlite/sqlitebackend.h"

#include "db/busy.h"
#include "db/datetext.h"
#include "db/errors.h"
#include "db/readahead.h"
#include "db/readonly.h"
#include "db/sqlite/functions.h"
#include "db/sqlite/procedures.h"
#include "db/tsql/translator.h"
#include "vb/error.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace db::sqlite {
namespace {

const QString kSource = QStringLiteral("SQLite");

// How a stored value becomes a Variant, decided once per column from its declared type.
enum class Decode { Auto, Boolean, Byte, Integer, Long, Double, Currency, Date, Text };

struct TypeRule {
    const char *name;
    ColumnType type;
    Decode decode;
    int size;
};

// Declared types are the T-SQL names (the translator keeps them, see sqliteType there).
const TypeRule kTypes[] = {
    {"bit", ColumnType::Bit, Decode::Boolean, 1},
    {"tinyint", ColumnType::TinyInt, Decode::Byte, 1},
    {"smallint", ColumnType::SmallInt, Decode::Integer, 2},
    {"int", ColumnType::Integer, Decode::Long, 4},
    {"integer", ColumnType::Integer, Decode::Long, 4},
    {"bigint", ColumnType::BigInt, Decode::Double, 8},
    {"money", ColumnType::Decimal, Decode::Currency, 8},
    {"smallmoney", ColumnType::Decimal, Decode::Currency, 4},
    {"decimal", ColumnType::Decimal, Decode::Double, 17},
    {"numeric", ColumnType::Numeric, Decode::Double, 17},
    {"float", ColumnType::Float, Decode::Double, 8},
    {"real", ColumnType::Real, Decode::Double, 4},
    {"datetime", ColumnType::Timestamp, Decode::Date, 16},
    {"smalldatetime", ColumnType::Timestamp, Decode::Date, 16},
    {"datetime2", ColumnType::Timestamp, Decode::Date, 16},
    {"date", ColumnType::Timestamp, Decode::Date, 16},
    {"time", ColumnType::Time, Decode::Date, 16},
    {"char", ColumnType::Char, Decode::Text, 1},
    {"nchar", ColumnType::Char, Decode::Text, 1},
    {"varchar", ColumnType::VarChar, Decode::Text, 1},
    {"nvarchar", ColumnType::VarChar, Decode::Text, 1},
    {"text", ColumnType::LongVarChar, Decode::Text, std::numeric_limits<int>::max()},
    {"ntext", ColumnType::LongVarChar, Decode::Text, std::numeric_limits<int>::max()},
    {"uniqueidentifier", ColumnType::Char, Decode::Text, 36},
    {"image", ColumnType::LongVarBinary, Decode::Text, std::numeric_limits<int>::max()},
    {"varbinary", ColumnType::VarBinary, Decode::Text, 1},
};

struct ColumnDecoding {
    ColumnType type = ColumnType::VarChar;
    Decode decode = Decode::Auto;
    int size = 255;
};

ColumnDecoding decodingOf(const char *declared)
{
    if (!declared)
        return {};
    const QString decl = QString::fromUtf8(declared).trimmed().toLower();
    qsizetype end = 0;
    while (end < decl.size() && (decl[end].isLetterOrNumber() || decl[end] == u'_'))
        ++end;
    const QString base = decl.left(end);
    for (const TypeRule &rule : kTypes) {
        if (base != QLatin1String(rule.name))
            continue;
        int size = rule.size;
        const qsizetype open = decl.indexOf(u'(');
        if (open > 0 && rule.decode == Decode::Text) {
            bool ok = false;
            const int n
                = decl.mid(open + 1, decl.indexOf(u')') - open - 1).section(u',', 0, 0).toInt(&ok);
            size = ok ? n : std::numeric_limits<int>::max(); // (max)
        }
        return {rule.type, rule.decode, size};
    }
    return {};
}

vb::Variant integerVariant(sqlite3_int64 v)
{
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        return vb::Variant(int32_t(v));
    return vb::Variant(double(v));
}

// Text that has exactly the stored date form: an expression column (MAX of a date column and
// the like) carries no declared type, and SQL Server would have typed it datetime.
bool isStoredDateForm(const QString &s)
{
    return (s.size() == 10 || s.size() == 19 || s.size() == 23) && s[4] == u'-' && s[7] == u'-';
}

// Whether a stored text becomes its value without the engine converting it: every decoding but
// the small integer and Boolean ones, which take the engine's reading of the text as a number.
bool decodesText(Decode decode)
{
    return decode != Decode::Boolean && decode != Decode::Byte && decode != Decode::Integer;
}

// The value of a stored text, for a decoding that decodesText.
vb::Variant textValue(QByteArrayView bytes, Decode decode)
{
    if (decode == Decode::Date)
        if (const auto date = parseDateUtf8(bytes))
            return vb::Variant(*date);
    QString text = QString::fromUtf8(bytes);
    if (decode == Decode::Auto && isStoredDateForm(text))
        if (const auto date = parseDateText(text))
            return vb::Variant(*date);
    return vb::Variant(std::move(text));
}

// A column's value as the statement's current row holds it. Read through the value rather than
// the statement's column functions, which check the statement again for each call, three calls
// for each of a long set's values; the value is the engine's own, valid until the statement
// steps, and the connection runs on one thread at a time.
vb::Variant decodeValue(sqlite3_value *value, Decode decode, int storage)
{
    if (storage == SQLITE_NULL)
        return vb::Variant::null();
    switch (decode) {
    case Decode::Boolean:
        return vb::Variant(sqlite3_value_int64(value) != 0);
    case Decode::Byte:
        return vb::Variant(uint8_t(sqlite3_value_int(value)));
    case Decode::Integer:
        return vb::Variant(int16_t(sqlite3_value_int(value)));
    case Decode::Long:
        if (storage == SQLITE_INTEGER)
            return integerVariant(sqlite3_value_int64(value));
        break;
    case Decode::Double:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return vb::Variant(sqlite3_value_double(value));
        break;
    case Decode::Currency:
        if (storage == SQLITE_INTEGER)
            return vb::Variant(vb::Currency{sqlite3_value_int64(value) * vb::Currency::scale});
        if (storage == SQLITE_FLOAT)
            return vb::Variant(
                vb::Currency{std::llround(sqlite3_value_double(value) * vb::Currency::scale)});
        break;
    case Decode::Date:
    case Decode::Text:
    case Decode::Auto:
        break;
    }
    switch (storage) {
    case SQLITE_INTEGER:
        return integerVariant(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return vb::Variant(sqlite3_value_double(value));
    default: {
        // Stored text other than a number's; a blob reads as text, and a date only in a column of
        // no declared type.
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
        return textValue(QByteArrayView(text, sqlite3_value_bytes(value)),
                         storage == SQLITE_TEXT || decode == Decode::Auto ? decode : Decode::Text);
    }
    }
}

// The last few texts read in a column and their values: the lines of an entry repeat its date
// and legend, and a month's lines come back to a few accounts, so that a long set would
// otherwise make and free the same strings and parse the same dates row after row. Long texts
// (notes, documents) are not kept: they seldom repeat, and copying them costs what it saves.
class RecentTexts {
public:
    // The value of `bytes`, a stored text, for a decoding that decodesText.
    vb::Variant value(QByteArrayView bytes, Decode decode)
    {
        constexpr qsizetype kLongest = 256;
        if (bytes.size() > kLongest)
            return textValue(bytes, decode);
        for (const Entry &e : m_entries)
            if (e.known && e.bytes.size() == std::size_t(bytes.size())
                && std::memcmp(e.bytes.data(), bytes.data(), e.bytes.size()) == 0)
                return e.value;
        Entry &e = m_entries[m_next];
        m_next = (m_next + 1) % m_entries.size();
        e.value = textValue(bytes, decode);
        e.bytes.assign(bytes.data(), std::size_t(bytes.size()));
        e.known = true;
        return e.value;
    }

private:
    struct Entry {
        bool known = false;
        std::string bytes;
        vb::Variant value;
    };
    std::array<Entry, 4> m_entries;
    std::size_t m_next = 0;
};

bool isLinkFailure(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_NOTADB
           || primary == SQLITE_CORRUPT;
}

// The engine's failures a user meets are told in Spanish: a busy or read-only database in the
// data layer's texts, which callers recognise, and a file chosen by mistake for a database.
QString describe(sqlite3 *db, int rc)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
        return kBusyText;
    case SQLITE_READONLY:
        return kReadOnlyText;
    case SQLITE_NOTADB:
        return QStringLiteral("El archivo no es una base de datos");
    default:
        return QString::fromUtf8(sqlite3_errmsg(db));
    }
}

ErrorInfo failure(sqlite3 *db, int rc)
{
    const QString description = describe(db, rc);
    return {isLinkFailure(rc) ? err::LostConnection : err::StatementFailed, description, kSource,
            QString::number(sqlite3_extended_errcode(db))};
}

[[noreturn]] void raiseInfo(const ErrorInfo &e)
{
    raise(e.number, e.description, e.source, e.sqlState);
}

[[noreturn]] void fail(sqlite3 *db, int rc)
{
    raiseInfo(failure(db, rc));
}

// Asks for WAL mode; the mode the engine answers with (it keeps its own where WAL cannot work).
QByteArray useWal(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &stmt, nullptr);
    QByteArray mode;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            mode = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)))
                       .toLower();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK)
        fail(db, rc);
    return mode;
}

void bind(sqlite3 *db, sqlite3_stmt *stmt, int index, const vb::Variant &v)
{
    int rc = SQLITE_OK;
    switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null:
        rc = sqlite3_bind_null(stmt, index);
        break;
    case vb::VarType::Boolean:
        rc = sqlite3_bind_int(stmt, index, v.asBool() ? 1 : 0);
        break;
    case vb::VarType::Byte:
        rc = sqlite3_bind_int(stmt, index, v.asByte());
        break;
    case vb::VarType::Integer:
        rc = sqlite3_bind_int(stmt, index, v.asInteger());
        break;
    case vb::VarType::Long:
        rc = sqlite3_bind_int(stmt, index, v.asLong());
        break;
    case vb::VarType::Single:
        rc = sqlite3_bind_double(stmt, index, v.asSingle());
        break;
    case vb::VarType::Double:
        rc = sqlite3_bind_double(stmt, index, v.asDouble());
        break;
    case vb::VarType::Currency:
        rc = sqlite3_bind_double(stmt, index, double(v.asCurrency().scaled) / vb::Currency::scale);
        break;
    case vb::VarType::Date: {
        const QByteArray text = dateText(v.asDate()).toUtf8();
        rc = sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case vb::VarType::String: {
        const QByteArray text = v.asString().toUtf8();
        rc = sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        raise(err::StatementFailed,
              QStringLiteral("Tipo de parámetro no admitido: %1").arg(v.typeName()), kSource);
    }
    if (rc != SQLITE_OK)
        fail(db, rc);
}

// A set that has given this many rows is read on a thread of its own from then on. Most sets are
// a few rows, for which starting a thread would cost more than reading them.
constexpr int kRowsBeforeReadingAhead = 1000;

struct Finalize {
    void operator()(sqlite3_stmt *stmt) const { sqlite3_finalize(stmt); }
};

} // namespace

// Runs the statements of a batch in turn; the first one that returns rows becomes the cursor.
// Its rows are read from the engine as they are fetched, and a long set ahead of that on a thread
// of its own. Before anything else runs on the connection, the backend settles the cursor: the
// rest of its rows are read into memory and its statement ends, so it shows the rows as they were
// when it opened, and holds no snapshot or lock once the connection moves on. Settling is also
// what keeps the connection to one thread at a time: nothing else runs on it while a cursor may
// still be reading.
class SqliteCursor : public Cursor {
public:
    SqliteCursor(SqliteBackend *owner, const QString &sql, std::span<const vb::Variant> params)
        : m_db(owner->m_db), m_backend(owner)
    {
        // Each statement sees the database as it is now, as when every set was read whole: a
        // statement run while a cursor is open would share the cursor's snapshot, and a write
        // would show in the rows not read yet (and stay uncommitted until the cursor ended).
        owner->settleCursors();
        // SQLite keeps its own copy of each statement's text, and bound text is copied too
        // (SQLITE_TRANSIENT): neither needs to outlive the constructor.
        const QByteArray utf8 = sql.toUtf8();
        const char *tail = utf8.constData();
        const char *end = tail + utf8.size();
        std::size_t nextParam = 0;
        sqlite3_stmt *kept = owner->takeKept(utf8);
        while (kept || tail < end) {
            sqlite3_stmt *stmt = kept;
            const bool whole = kept || tail == utf8.constData();
            if (kept) {
                kept = nullptr;
                tail = end;
            } else {
                stmt = owner->prepare(tail, end);
            }
            if (!stmt)
                continue; // blanks or a comment
            m_stmt.reset(stmt);
            const int count = sqlite3_bind_parameter_count(stmt);
            for (int k = 1; k <= count; ++k) {
                if (nextParam >= params.size())
                    raise(err::StatementFailed,
                          QStringLiteral("Faltan valores para los parámetros"), kSource);
                bind(m_db, stmt, k, params[nextParam++]);
            }
            if (sqlite3_column_count(stmt) > 0) {
                describe();
                m_rows.emplace(columnCount(), [this](RowStore &rows) { return readRow(rows); });
                m_owner = owner;
                m_owner->m_cursors.push_back(this);
                return;
            }
            try {
                step();
            } catch (...) {
                finish();
                throw;
            }
            m_changes += sqlite3_changes(m_db);
            if (whole && tail == end)
                owner->keep(utf8, m_stmt.release());
            else
                finish();
        }
    }
    ~SqliteCursor() override
    {
        m_rows.reset(); // stops reading before the statement ends
        finish();
    }

    int columnCount() const override { return int(m_columns.size()); }
    ColumnInfo column(int ordinal) const override { return m_columns[ordinal]; }
    long rowsAffected() const override { return m_changes; }
    void readAhead() override
    {
        if (m_rows)
            m_rows->readAheadAfter(kRowsBeforeReadingAhead);
    }

    bool fetch(RowStore &rows) override
    {
        return endingWithTheRows([&] { return m_rows->fetch(rows); });
    }
    bool fetchBatch(RowStore &rows) override
    {
        return endingWithTheRows([&] { return m_rows->fetchBatch(rows); });
    }

    // Reads the rows not fetched yet into memory and ends the statement. A failure is kept for
    // the fetch that reaches it: whatever made the backend settle has nothing to do with it.
    void settle()
    {
        if (!m_stmt)
            return;
        m_rows->readRest();
        finish();
    }

private:
    // Runs a fetch, and ends the statement once its rows are over or have failed.
    template <class Fetch> bool endingWithTheRows(Fetch fetch)
    {
        if (!m_rows)
            return false;
        bool more = false;
        try {
            more = fetch();
        } catch (...) {
            finish();
            throw;
        }
        if (!more)
            finish();
        return more;
    }

    // Steps the statement; false at its end.
    bool step()
    {
        const int rc = sqlite3_step(m_stmt.get());
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        const int extended = sqlite3_extended_errcode(m_db);
        const int code = extended == SQLITE_OK ? rc : extended;
        // Some statements are refused only as they run: VACUUM attaches its copy then.
        if ((code & 0xff) == SQLITE_AUTH && !m_backend->m_refusal.isEmpty())
            raise(err::StatementFailed, m_backend->m_refusal, kSource);
        raiseInfo(failure(m_db, code));
    }

    // Steps to the next row and appends its values; false at the end. It may run on the
    // reading thread, so it touches nothing but the statement and `rows`.
    bool readRow(RowStore &rows)
    {
        if (!step())
            return false;
        for (int i = 0; i < int(m_decode.size()); ++i)
            rows.pushMade([&] { return decodeColumn(i); });
        return true;
    }

    // The current row's value of column `i`.
    vb::Variant decodeColumn(int i)
    {
        sqlite3_value *value = sqlite3_column_value(m_stmt.get(), i);
        const Decode decode = m_decode[i];
        const int storage = sqlite3_value_type(value);
        if (storage != SQLITE_TEXT || !decodesText(decode))
            return decodeValue(value, decode, storage);
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
        return m_recent[i].value(QByteArrayView(text, sqlite3_value_bytes(value)), decode);
    }

    void describe()
    {
        const int n = sqlite3_column_count(m_stmt.get());
        for (int i = 0; i < n; ++i) {
            const ColumnDecoding d = decodingOf(sqlite3_column_decltype(m_stmt.get(), i));
            ColumnInfo info;
            info.name = QString::fromUtf8(sqlite3_column_name(m_stmt.get(), i));
            info.type = d.type;
            info.size = d.size;
            if (const char *table = sqlite3_column_table_name(m_stmt.get(), i))
                info.baseTable = QString::fromUtf8(table);
            if (const char *origin = sqlite3_column_origin_name(m_stmt.get(), i))
                info.baseColumn = QString::fromUtf8(origin);
            m_columns.push_back(info);
            m_decode.push_back(d.decode);
        }
        m_recent.resize(m_decode.size());
    }

    // Ends the statement, so that it holds no snapshot and no lock.
    void finish()
    {
        m_stmt.reset();
        if (m_owner) {
            std::erase(m_owner->m_cursors, this);
            m_owner = nullptr;
        }
    }

    sqlite3 *m_db;
    SqliteBackend *m_backend;
    SqliteBackend *m_owner = nullptr; // while the statement has rows to read
    // Owned, so that a constructor that fails half-way (a parameter missing or refused) leaves
    // no statement behind, which would keep the database file open after the connection closes.
    std::unique_ptr<sqlite3_stmt, Finalize> m_stmt;
    std::vector<ColumnInfo> m_columns;
    std::vector<Decode> m_decode;
    std::vector<RecentTexts> m_recent; // by column
    long m_changes = 0;
    // The statement's rows; stays after the statement ends with those read ahead of the caller.
    std::optional<ReadAhead> m_rows;
};

namespace {

// The cursor of a procedure call: no rows, the procedure's count of changed rows.
class ProcedureResult : public Cursor {
public:
    explicit ProcedureResult(long changes) : m_changes(changes) {}
    int columnCount() const override { return 0; }
    ColumnInfo column(int) const override { return {}; }
    bool fetch(RowStore &) override { return false; }
    long rowsAffected() const override { return m_changes; }

private:
    long m_changes;
};

// Pragmas that only describe the database, whatever their argument names.
bool describesOnly(const QByteArray &pragma)
{
    static const char *const kDescribing[]
        = {"table_info",   "table_xinfo",      "table_list",    "index_list",
           "index_info",   "index_xinfo",      "foreign_key_list", "foreign_key_check",
           "integrity_check", "quick_check",   "database_list", "collation_list",
           "function_list", "module_list",     "pragma_list",   "compile_options"};
    for (const char *name : kDescribing)
        if (pragma == name)
            return true;
    return false;
}

// Pragmas that do something even without a value.
bool actsWithoutValue(const QByteArray &pragma)
{
    return pragma == "optimize" || pragma == "shrink_memory" || pragma == "wal_checkpoint"
           || pragma == "incremental_vacuum";
}

// The statements that change the database's structure, by the authorizer's action, as a refusal
// names them. A change to a temporary object is refused only where it would reach the lasting
// structure (SqliteBackend::confinedRefusal).
struct StructureChange {
    int action;
    const char *statement;
};
const StructureChange kStructureChanges[] = {
    {SQLITE_CREATE_TABLE, "CREATE TABLE"},     {SQLITE_DROP_TABLE, "DROP TABLE"},
    {SQLITE_ALTER_TABLE, "ALTER TABLE"},       {SQLITE_CREATE_INDEX, "CREATE INDEX"},
    {SQLITE_DROP_INDEX, "DROP INDEX"},         {SQLITE_CREATE_VIEW, "CREATE VIEW"},
    {SQLITE_DROP_VIEW, "DROP VIEW"},           {SQLITE_CREATE_TRIGGER, "CREATE TRIGGER"},
    {SQLITE_DROP_TRIGGER, "DROP TRIGGER"},     {SQLITE_CREATE_VTABLE, "CREATE VIRTUAL TABLE"},
    {SQLITE_DROP_VTABLE, "DROP TABLE"},        {SQLITE_CREATE_TEMP_TABLE, "CREATE TABLE"},
    {SQLITE_CREATE_TEMP_VIEW, "CREATE VIEW"},  {SQLITE_CREATE_TEMP_INDEX, "CREATE INDEX"},
    {SQLITE_CREATE_TEMP_TRIGGER, "CREATE TRIGGER"}, {SQLITE_DROP_TEMP_VIEW, "DROP VIEW"},
};

// The connection's own view of its files, which the about box reads: a script that replaced it
// would have the program show another file as the database.
const char *const kFilesView = "sysfiles";

// The table where the database records its version: the next opening runs again every upgrade
// step after the version it reads there.
const char *const kSchemaVersionTable = "sisVersionEsquema";

bool isTemp(const char *schema)
{
    return schema && qstrcmp(schema, "temp") == 0;
}

// The refusal of a change to the structure, `change` naming it as its statement would.
QString structureRefusal(const QString &change)
{
    return QStringLiteral("Un script no puede cambiar la estructura de la base de datos (%1): "
                          "solo puede crear y borrar tablas temporales.")
        .arg(change);
}

// The refusal of `action` on `object`; empty for an action that changes no structure.
QString structureRefusal(int action, QByteArrayView object)
{
    for (const StructureChange &change : kStructureChanges)
        if (change.action == action)
            return structureRefusal(QString::fromLatin1(change.statement) + u' '
                                    + QString::fromUtf8(object));
    return {};
}

// Procedure calls travel from nativeSql to run inside the statement text, after this marker.
const QString kProcedureMarker = QStringLiteral("--exec ");

} // namespace

SqliteBackend::SqliteBackend(const QString &path, bool create) : m_path(path)
{
    if (!create && !QFileInfo::exists(path))
        raise(err::BadConnectString, QStringLiteral("No existe la base de datos %1").arg(path),
              kSource);
    const int flags
        = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
        sqlite3_close(m_db);
        m_db = nullptr;
        raise(err::BadConnectString, QStringLiteral("No se pudo abrir %1: %2").arg(path, message),
              kSource);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // No statement may corrupt the file on purpose (writable_schema, shadow tables and the like).
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_set_authorizer(m_db, &SqliteBackend::authorize, this);
    try {
        m_wal = useWal(m_db) == "wal";
        exec("PRAGMA foreign_keys = ON");
        // Reports walk every line of a year, and views walk one index while they fetch rows in
        // another order (a month's entries by date, each entry's row and lines by number), passing
        // over the same tables again and again. Once the tables outgrow the cache, eviction of the
        // least recently used page drops each page just before it is wanted again, and every row
        // costs a read from the operating system: a month of 1,000,000 lines, about 100 MB of
        // tables, took 540,000 reads in a 64 MB cache and none in this one. The cache grows only as
        // far as pages are actually read, so a smaller company never holds more than its file.
        exec("PRAGMA cache_size = -262144");
        // SQL Server's list of database files, which the system shows in its about box.
        exec((QByteArray("CREATE TEMP VIEW ") + kFilesView
              + " AS SELECT seq + 1 AS fileid, name, file AS filename FROM pragma_database_list "
                "WHERE name = 'main'")
                 .constData());
        const int registered = registerFunctions(m_db);
        if (registered != SQLITE_OK)
            fail(m_db, registered);
    } catch (const vb::Error &e) {
        // SQLite reads the file only now: a file that is not a database fails here, and that is a
        // connect string that leads nowhere, not a lost link. A folder that takes no write-ahead
        // log is told in the data layer's own words, which callers recognise.
        sqlite3_close(m_db);
        m_db = nullptr;
        raise(err::BadConnectString,
              isReadOnly(e) ? e.description()
                            : QStringLiteral("No se pudo abrir %1: %2").arg(path, e.description()),
              kSource);
    }
}

SqliteBackend::~SqliteBackend()
{
    // The result sets of a closed connection can still be read, and the file must close now.
    settleCursors();
    forgetKept();
    sqlite3_close_v2(m_db);
}

sqlite3_stmt *SqliteBackend::takeKept(const QByteArray &sql)
{
    return m_confinement > 0 ? nullptr : m_kept.take(sql);
}

void SqliteBackend::keep(const QByteArray &sql, sqlite3_stmt *stmt)
{
    // Reset, it holds no lock and no snapshot.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    constexpr qsizetype kKeptStatements = 64;
    if (m_confinement > 0 || m_kept.size() >= kKeptStatements) {
        sqlite3_finalize(stmt);
        return;
    }
    m_kept.insert(sql, stmt);
}

void SqliteBackend::forgetKept()
{
    for (sqlite3_stmt *stmt : std::as_const(m_kept))
        sqlite3_finalize(stmt);
    m_kept.clear();
}

sqlite3_stmt *SqliteBackend::prepare(const char *&tail, const char *end)
{
    m_refusal.clear();
    m_previous = {};
    m_newTemporary.clear();
    m_preparing = true;
    sqlite3_stmt *stmt = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, tail, int(end - tail), &stmt, &tail);
    m_preparing = false;
    std::unique_ptr<sqlite3_stmt, Finalize> prepared(stmt);
    // The engine reports some refusals as plain errors ("not authorized to use function").
    if (rc != SQLITE_OK && !m_refusal.isEmpty())
        raise(err::StatementFailed, m_refusal, kSource);
    if (rc != SQLITE_OK)
        fail(m_db, rc);
    // A temporary table or view takes the place of a lasting one of its name in every later
    // statement of the connection, the program's own included.
    for (const Question &created : std::exchange(m_newTemporary, {}))
        if (namesLastingTable(created.object))
            raise(err::StatementFailed, structureRefusal(created.action, created.object),
                  kSource);
    return prepared.release();
}

bool SqliteBackend::namesLastingTable(const QByteArray &name)
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db,
                                "SELECT 1 FROM pragma_table_list WHERE schema <> 'temp' AND name "
                                "= ?1 COLLATE NOCASE",
                                -1, &stmt, nullptr);
    const std::unique_ptr<sqlite3_stmt, Finalize> query(stmt);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(m_db, rc);
    return rc == SQLITE_ROW;
}

QString SqliteBackend::confinedRefusal(int action, const char *arg3, const char *arg4,
                                       const char *database)
{
    // SQLite asks about a temporary trigger and then about writing it into the schema table of
    // its table's database, and about an ALTER TABLE and then, when it renames, about the function
    // that renames: only the second question tells whether the change reaches the lasting
    // structure.
    const Question previous = std::exchange(m_previous, {});
    switch (action) {
    case SQLITE_CREATE_TEMP_TRIGGER:
        m_previous = {action, arg3};
        return {};
    // "CREATE TABLE temp.x" asks as CREATE TABLE does, in the temporary schema. Whether a new
    // temporary object takes a lasting one's name is looked up once the statement is prepared:
    // no statement may run while the authorizer is asked.
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_VTABLE:
        if (!isTemp(database))
            return structureRefusal(action, arg3);
        m_newTemporary.push_back({action, arg3});
        return {};
    case SQLITE_DROP_TEMP_VIEW:
        if (qstricmp(arg3, kFilesView) == 0)
            return structureRefusal(action, arg3);
        return {};
    case SQLITE_ALTER_TABLE:
        if (!isTemp(arg3))
            return structureRefusal(action, arg4);
        m_previous = {action, arg4};
        return {};
    case SQLITE_INSERT:
        if (previous.action == SQLITE_CREATE_TEMP_TRIGGER && !isTemp(database))
            return structureRefusal(previous.action, previous.object);
        [[fallthrough]];
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        if (qstricmp(arg3, kSchemaVersionTable) == 0)
            return QStringLiteral("Un script no puede cambiar la versión del esquema que registra "
                                  "la base de datos (%1).")
                .arg(QLatin1String(kSchemaVersionTable));
        return {};
    case SQLITE_ATTACH:
        // VACUUM rebuilds the file through a database without a file name that it attaches as it
        // runs; a script's own ATTACH is refused as it is prepared.
        if (!m_preparing && arg3 && !*arg3)
            return structureRefusal(QStringLiteral("VACUUM"));
        [[fallthrough]];
    case SQLITE_DETACH:
        return QStringLiteral("Un script no puede abrir ni cerrar otra base de datos (ATTACH o "
                              "DETACH).");
    case SQLITE_FUNCTION:
        // A temporary table being renamed: no question tells its new name, and one named after a
        // lasting table would take its place.
        if (previous.action == SQLITE_ALTER_TABLE && qstrcmp(arg4, "sqlite_rename_table") == 0)
            return structureRefusal(previous.action, previous.object);
        if (arg4 && QByteArray(arg4).toLower() == "load_extension")
            return QStringLiteral("Un script no puede cargar extensiones de la base de datos.");
        return {};
    case SQLITE_PRAGMA: {
        const QByteArray pragma = QByteArray(arg3 ? arg3 : "").toLower();
        if (describesOnly(pragma) || (!arg4 && !actsWithoutValue(pragma)))
            return {};
        return QStringLiteral("Un script no puede cambiar la configuración de la conexión ni "
                              "el esquema (PRAGMA %1).")
            .arg(QString::fromUtf8(pragma));
    }
    default:
        return isTemp(database) ? QString() : structureRefusal(action, arg3);
    }
}

int SqliteBackend::authorize(void *backend, int action, const char *arg3, const char *arg4,
                             const char *database, const char *)
{
    auto *self = static_cast<SqliteBackend *>(backend);
    if (self->m_confinement == 0)
        return SQLITE_OK;
    const QString refusal = self->confinedRefusal(action, arg3, arg4, database);
    if (refusal.isEmpty())
        return SQLITE_OK;
    self->m_refusal = refusal;
    return SQLITE_DENY;
}

void SqliteBackend::settleCursors()
{
    // Settling takes each cursor off the list.
    while (!m_cursors.empty())
        m_cursors.back()->settle();
}

void SqliteBackend::exec(const char *sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        fail(m_db, rc);
}

void SqliteBackend::requireLink()
{
    // A database file removed or replaced under an open connection keeps answering from the old
    // file, and what is written there is lost: that is a lost link.
    if (!QFileInfo::exists(m_path))
        raise(err::LostConnection,
              QStringLiteral("Se perdió la conexión con la base de datos %1").arg(m_path), kSource);
}

QString SqliteBackend::nativeSql(const QString &sql)
{
    const tsql::Translation t = tsql::Translator::instance().translate(sql);
    if (t.procedure.isEmpty())
        return t.sql;
    return kProcedureMarker + t.procedure + u'\n' + t.sql;
}

std::unique_ptr<Cursor> SqliteBackend::run(const QString &nativeSql,
                                           std::span<const vb::Variant> params)
{
    // Inside a transaction the link was checked as it began and is checked again before it
    // commits: what a lost file would take is never reported as stored.
    if (sqlite3_get_autocommit(m_db))
        requireLink();
    if (nativeSql.startsWith(kProcedureMarker)) {
        const qsizetype lineEnd = nativeSql.indexOf(u'\n');
        const QString name
            = nativeSql.mid(kProcedureMarker.size(), lineEnd - kProcedureMarker.size());
        const Procedure procedure = findProcedure(name);
        if (!procedure)
            raise(err::StatementFailed,
                  QStringLiteral("No se encontró el procedimiento almacenado '%1'").arg(name),
                  kSource);
        SqliteCursor arguments(this, nativeSql.mid(lineEnd + 1), params);
        RowStore row(arguments.columnCount());
        arguments.fetch(row);
        std::vector<vb::Variant> values;
        for (int c = 0; c < row.columns(); ++c)
            values.push_back(row.at(0, c));
        return std::make_unique<ProcedureResult>(procedure(*this, values));
    }
    return std::make_unique<SqliteCursor>(this, nativeSql, params);
}

TableKey SqliteBackend::tableKey(const QString &table)
{
    TableKey key;
    SqliteCursor info(
        this,
        QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"),
        std::vector<vb::Variant>{vb::Variant(table)});
    RowStore rows(info.columnCount());
    while (info.fetch(rows)) {
    }
    QString singleType;
    for (int r = 0; r < rows.rowCount(); ++r) {
        key.columns << rows.at(r, 0).asString();
        singleType = rows.at(r, 1).asString();
    }
    // Only an INTEGER PRIMARY KEY is filled by the engine; the translator declares identity
    // columns that way and every other integer key as "int".
    if (key.columns.size() == 1
        && singleType.compare(QLatin1String("integer"), Qt::CaseInsensitive) == 0)
        key.identityColumn = key.columns.first();
    return key;
}

vb::Variant SqliteBackend::lastIdentity()
{
    settleCursors(); // the connection is used by one thread at a time
    return integerVariant(sqlite3_last_insert_rowid(m_db));
}

void SqliteBackend::begin()
{
    requireLink();
    settleCursors();
    // Taking the write lock at the start avoids failing half-way when another program writes.
    exec("BEGIN IMMEDIATE");
}

void SqliteBackend::commit()
{
    requireLink();
    settleCursors();
    exec("COMMIT");
}

void SqliteBackend::rollback()
{
    settleCursors();
    if (!sqlite3_get_autocommit(m_db))
        exec("ROLLBACK");
}

void SqliteBackend::savepoint(const QString &name)
{
    requireLink();
    settleCursors();
    exec(QStringLiteral("SAVEPOINT %1").arg(name).toUtf8().constData());
}

void SqliteBackend::rollbackToSavepoint(const QString &name)
{
    settleCursors();
    // Rolling back to a savepoint leaves it in place; the unit of work that set it is over.
    exec(QStringLiteral("ROLLBACK TO SAVEPOINT %1; RELEASE SAVEPOINT %1")
             .arg(name)
             .toUtf8()
             .constData());
}

void SqliteBackend::releaseSavepoint(const QString &name)
{
    settleCursors();
    exec(QStringLiteral("RELEASE SAVEPOINT %1").arg(name).toUtf8().constData());
}

bool SqliteBackend::isAlive()
{
    if (!QFileInfo::exists(m_path))
        return false;
    settleCursors();
    sqlite3_stmt *stmt = nullptr;
    const bool ok
        = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr)
              == SQLITE_OK
          && sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return ok;
}

} // namespace db::sqlite
