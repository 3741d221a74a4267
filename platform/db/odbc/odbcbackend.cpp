/*
 * Runs SQL through the ODBC wide-character API. The constructor allocates an environment and a
 * connection handle and connects with the driver's part of the connect string. Each statement
 * becomes an OdbcCursor, which prepares, binds parameters, executes and moves to the first result
 * that has columns. Rows are then fetched one at a time, and each column is read with SQLGetData
 * according to a reading chosen when the columns are described, so amounts arrive as exact
 * currency. Every failing ODBC call goes through check and fail, which raise the handle's first
 * diagnostic; the translate flag switches savepoints, identity and key detection to their SQLite
 * forms.
 */
#include "db/odbc/odbcbackend.h"

#include "db/busy.h"
#include "db/datetext.h"
#include "db/errors.h"
#include "db/tsql/translator.h"
#include "vb/numbertext.h"

#include <QStringList>

#include <sql.h>
#include <sqlext.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace db::odbc {
namespace {

// Source name attached to every error raised from this file.
const QString kSource = QStringLiteral("ODBC");

// The helpers below reinterpret SQLWCHAR buffers and QString UTF-16 data as each other, which
// holds only when both use 16-bit units.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC must use 16-bit SQLWCHAR");

// The caller keeps the returned string alive for as long as the driver may read through the
// pointer that sqlw takes from it.
std::u16string wide(const QString &s)
{
    return s.toStdU16String();
}
// Points into the caller's string and stays valid only while that string lives and is not resized.
SQLWCHAR *sqlw(std::u16string &s)
{
    return reinterpret_cast<SQLWCHAR *>(s.data());
}
// Takes an explicit count because driver buffers may hold more than the returned text; callers
// clamp the count to their buffer size.
QString fromWide(const SQLWCHAR *s, qsizetype chars)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(s), chars);
}

// Warnings (SQL_SUCCESS_WITH_INFO) count as success and are never raised. SQL_NO_DATA is not
// success here; check lets it through separately.
bool succeeded(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

// SQLSTATE, empty when the driver gave none, and the message text.
struct Diagnostic {
    QString sqlState;
    QString text;
};

// The handle's first diagnostic; `fallback` when the driver has none.
Diagnostic diagnosticOf(SQLSMALLINT type, SQLHANDLE handle, const QString &fallback)
{
    // Five state characters plus the terminator.
    SQLWCHAR state[6] = {};
    SQLWCHAR message[1024] = {};
    SQLINTEGER native = 0;
    // The reported length is the full message length and can exceed the buffer, hence the clamp to
    // 1023 below: a 1500-character message keeps its first 1023.
    SQLSMALLINT length = 0;
    // A null handle, as when the environment could not be allocated, skips the driver call and
    // yields the fallback.
    if (handle
        && succeeded(SQLGetDiagRecW(type, handle, 1, state, &native, message, 1024, &length)))
        return {fromWide(state, 5), fromWide(message, std::min<qsizetype>(length, 1023))};
    // The empty SQLSTATE means a fallback can never be taken for a lost connection in fail.
    return {QString(), fallback};
}

// Raises the handle's first diagnostic; class 08 (connection exception) is a lost link.
[[noreturn]] void fail(SQLSMALLINT type, SQLHANDLE handle, const QString &fallback)
{
    const Diagnostic d = diagnosticOf(type, handle, fallback);
    if (d.sqlState.startsWith(QLatin1String("08")))
        raise(err::LostConnection, d.text, kSource, d.sqlState);
    // Driver text recognised by isBusyDriverText is replaced with the shared kBusyText, so callers
    // see one busy message whatever the driver says.
    raise(err::StatementFailed, isBusyDriverText(d.text) ? kBusyText : d.text, kSource,
          d.sqlState);
}

// Raises unless rc is success, success with info or SQL_NO_DATA. `what` is only the fallback
// message and is often the SQL text itself. Callers that must tell end of data apart test
// SQL_NO_DATA themselves.
void check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const QString &what)
{
    if (!succeeded(rc) && rc != SQL_NO_DATA)
        fail(type, handle, what);
}

// Our own keys of the connect string are not for the driver.
QString driverConnectString(const QString &connectString)
{
    // Keys are matched after trimming and without regard to case, but kept parts are not trimmed,
    // and empty parts vanish: "DSN=x; Translate=1;;UID=u" becomes "DSN=x;UID=u".
    QStringList kept;
    for (const QString &part : connectString.split(u';', Qt::SkipEmptyParts))
        if (!part.trimmed().startsWith(QLatin1String("translate="), Qt::CaseInsensitive))
            kept << part;
    return kept.join(u';');
}

// Anything not listed, including SQL_VARCHAR, SQL_WVARCHAR and driver-specific types, reports as
// VarChar. Date-only columns report as Timestamp.
ColumnType columnTypeOf(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_BIT:
        return ColumnType::Bit;
    case SQL_TINYINT:
        return ColumnType::TinyInt;
    case SQL_SMALLINT:
        return ColumnType::SmallInt;
    case SQL_INTEGER:
        return ColumnType::Integer;
    case SQL_BIGINT:
        return ColumnType::BigInt;
    case SQL_DECIMAL:
        return ColumnType::Decimal;
    case SQL_NUMERIC:
        return ColumnType::Numeric;
    case SQL_FLOAT:
        return ColumnType::Float;
    case SQL_REAL:
        return ColumnType::Real;
    case SQL_DOUBLE:
        return ColumnType::Double;
    case SQL_TYPE_DATE:
    case SQL_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return ColumnType::Timestamp;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        return ColumnType::Time;
    case SQL_CHAR:
    case SQL_WCHAR:
        return ColumnType::Char;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
        return ColumnType::LongVarChar;
    case SQL_BINARY:
        return ColumnType::Binary;
    case SQL_VARBINARY:
        return ColumnType::VarBinary;
    case SQL_LONGVARBINARY:
        return ColumnType::LongVarBinary;
    default:
        return ColumnType::VarChar;
    }
}

// The ODBC type and scale a column is read as. This can differ from what the driver described (see
// readingOf), and read() switches on it.
struct ColumnRead {
    SQLSMALLINT sqlType = SQL_VARCHAR;
    SQLSMALLINT scale = 0;
};

// Scale 4 tells read() to fetch a decimal as text and produce a Currency; decimals of any other
// scale read as Double.
constexpr SQLSMALLINT kAmountScale = 4; // money and smallmoney

bool isCharacterType(SQLSMALLINT sqlType)
{
    return sqlType == SQL_CHAR || sqlType == SQL_VARCHAR || sqlType == SQL_LONGVARCHAR
           || sqlType == SQL_WCHAR || sqlType == SQL_WVARCHAR || sqlType == SQL_WLONGVARCHAR;
}

// How a column is read. SQL Server reports amounts as decimals of scale 4. The SQLite driver
// reports the declared types it does not know as text, and the translator declares amounts
// "money real": read as text they would become strings, which every later conversion reads
// through the regional settings (the decimal point taken for a thousands separator). The
// declared name still tells what the column holds.
ColumnRead readingOf(SQLSMALLINT sqlType, SQLSMALLINT scale, const QString &declaredType)
{
    if (!isCharacterType(sqlType))
        return {sqlType, scale};
    // First word of the declared name, cut at any parenthesis and lowercased: "money real" gives
    // "money", "DECIMAL(18,2)" gives "decimal".
    const QString base = declaredType.section(u' ', 0, 0).section(u'(', 0, 0).toLower();
    if (base == QLatin1String("money") || base == QLatin1String("smallmoney"))
        return {SQL_DECIMAL, kAmountScale};
    // Declared decimal and numeric types get scale 0, so they read as Double; only the money names
    // get kAmountScale. A non-character column keeps the driver's own scale, so a server decimal
    // of scale 4 also reads as Currency.
    if (base == QLatin1String("decimal"))
        return {SQL_DECIMAL, 0};
    if (base == QLatin1String("numeric"))
        return {SQL_NUMERIC, 0};
    // Other text columns keep their type and are read as text.
    return {sqlType, scale};
}

// An amount the driver hands over as decimal text, taken exactly; one beyond the range of an
// amount (never written by the system) stays a Double.
vb::Variant amountFromText(const char *text)
{
    // toCurrency gives a value only when the parsed number fits a Currency; otherwise the same
    // number comes back as a Double.
    const vb::numbertext::ParsedNumber number
        = vb::numbertext::parseValNumber(QString::fromLatin1(text));
    if (const std::optional<vb::Currency> amount = number.toCurrency())
        return vb::Variant(*amount);
    return vb::Variant(number.toDouble());
}

// A parameter's value, kept alive until the statement has run.
struct BoundValue {
    // Byte length of text or decimal data, or SQL_NULL_DATA. The driver reads it through a pointer
    // when the statement executes, so it lives beside the value.
    SQLLEN indicator = 0;
    // Only the member that matches the parameter's type is used. The driver keeps the addresses,
    // so each BoundValue must stay in place until SQLExecute.
    int32_t integer = 0;
    double real = 0;
    unsigned char bit = 0;
    SQL_TIMESTAMP_STRUCT timestamp{};
    std::u16string text;
    QByteArray decimal;
};

// Deleter for m_stmt; it also frees the handle when the cursor's constructor raises after
// allocating it.
struct FreeStatement {
    void operator()(SQLHSTMT stmt) const { SQLFreeHandle(SQL_HANDLE_STMT, stmt); }
};

// Does all its work in the constructor. fetch() then pulls rows from the first result that has
// columns, and rowsAffected is the sum of the row counts of the results before it.
class OdbcCursor : public Cursor {
public:
    OdbcCursor(SQLHDBC dbc, const QString &sql, std::span<const vb::Variant> params)
    {
        SQLHSTMT stmt = nullptr;
        check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt), SQL_HANDLE_DBC, dbc,
              QStringLiteral("Sin sentencia"));
        // Owned at once, so any check below that raises still frees the handle through the
        // member's destructor.
        m_stmt.reset(stmt);
        std::u16string text = wide(sql);
        // The SQL text doubles as the fallback message for prepare and execute errors.
        check(SQLPrepareW(m_stmt.get(), sqlw(text), SQL_NTS), SQL_HANDLE_STMT, m_stmt.get(), sql);
        // Sized once, before any binding, because bind hands the driver pointers into these
        // elements, and a later resize would move them.
        m_bound.resize(params.size());
        for (std::size_t i = 0; i < params.size(); ++i)
            bind(SQLUSMALLINT(i + 1), params[i], m_bound[i]);
        check(SQLExecute(m_stmt.get()), SQL_HANDLE_STMT, m_stmt.get(), sql);
        // The first result with columns is the cursor; counts of the others add up.
        for (;;) {
            SQLSMALLINT columns = 0;
            check(SQLNumResultCols(m_stmt.get(), &columns), SQL_HANDLE_STMT, m_stmt.get(), sql);
            // Describes this result and stops; any results after it are left unread.
            if (columns > 0) {
                describe(columns);
                break;
            }
            SQLLEN count = 0;
            // Counts of 0 and -1 (unknown) add nothing. Updates of 3 and 2 rows ahead of a select
            // give rowsAffected 5.
            if (succeeded(SQLRowCount(m_stmt.get(), &count)) && count > 0)
                m_changes += long(count);
            const SQLRETURN more = SQLMoreResults(m_stmt.get());
            // No result had columns: m_columns stays empty, and fetch returns false at once.
            if (more == SQL_NO_DATA)
                break;
            check(more, SQL_HANDLE_STMT, m_stmt.get(), sql);
        }
    }
    int columnCount() const override { return int(m_columns.size()); }
    // The ordinal counts from 0 and is not range-checked here.
    ColumnInfo column(int ordinal) const override { return m_columns[ordinal]; }
    long rowsAffected() const override { return m_changes; }

    // Pushes one value per column, in column order, into rows. Columns are read in ascending
    // order, the order SQLGetData allows by default.
    bool fetch(RowStore &rows) override
    {
        if (m_columns.empty())
            return false;
        const SQLRETURN rc = SQLFetch(m_stmt.get());
        if (rc == SQL_NO_DATA)
            return false;
        check(rc, SQL_HANDLE_STMT, m_stmt.get(), QStringLiteral("Error al leer la fila"));
        for (std::size_t i = 0; i < m_columns.size(); ++i)
            rows.push(read(SQLUSMALLINT(i + 1), m_reads[i]));
        return true;
    }

private:
    // Chooses the C and SQL types for the Variant's type, points the driver at storage in b and
    // binds it as input parameter `index` (from 1). Unlisted types raise StatementFailed before
    // anything is bound.
    void bind(SQLUSMALLINT index, const vb::Variant &v, BoundValue &b)
    {
        SQLSMALLINT cType = SQL_C_WCHAR;
        SQLSMALLINT sqlType = SQL_WVARCHAR;
        SQLULEN size = 1;
        SQLSMALLINT digits = 0;
        SQLPOINTER data = nullptr;
        SQLLEN bufferLength = 0;
        switch (v.type()) {
        case vb::VarType::Empty:
        case vb::VarType::Null:
            // Null is bound as a null varchar with no data pointer; the indicator alone tells the
            // driver.
            b.indicator = SQL_NULL_DATA;
            cType = SQL_C_CHAR;
            sqlType = SQL_VARCHAR;
            break;
        case vb::VarType::Boolean:
            b.bit = v.asBool() ? 1 : 0;
            cType = SQL_C_BIT;
            sqlType = SQL_BIT;
            data = &b.bit;
            break;
        case vb::VarType::Byte:
        case vb::VarType::Integer:
        case vb::VarType::Long:
            // Byte, Integer and Long all fit an int32_t and bind as SQL_INTEGER.
            b.integer = v.type() == vb::VarType::Byte      ? v.asByte()
                        : v.type() == vb::VarType::Integer ? v.asInteger()
                                                           : v.asLong();
            cType = SQL_C_SLONG;
            sqlType = SQL_INTEGER;
            data = &b.integer;
            break;
        case vb::VarType::Single:
        case vb::VarType::Double:
            // A Single is widened to double.
            b.real = v.type() == vb::VarType::Single ? v.asSingle() : v.asDouble();
            cType = SQL_C_DOUBLE;
            sqlType = SQL_DOUBLE;
            size = 15;
            data = &b.real;
            break;
        case vb::VarType::Currency: {
            // Exact decimal text, so amounts do not pass through binary floating point.
            b.decimal = vb::numbertext::fromCurrency(v.asCurrency(), u'.').toLatin1();
            cType = SQL_C_CHAR;
            sqlType = SQL_DECIMAL;
            // Precision 19 with scale 4. The indicator gives the text's byte length, so no
            // terminator is needed.
            size = 19;
            digits = 4;
            data = b.decimal.data();
            b.indicator = SQLLEN(b.decimal.size());
            bufferLength = b.indicator;
            break;
        }
        case vb::VarType::Date: {
            const DateParts p = toParts(v.asDate());
            // The ODBC fraction is in nanoseconds: 250 ms becomes 250000000.
            b.timestamp = {SQLSMALLINT(p.year),
                           SQLUSMALLINT(p.month),
                           SQLUSMALLINT(p.day),
                           SQLUSMALLINT(p.hour),
                           SQLUSMALLINT(p.minute),
                           SQLUSMALLINT(p.second),
                           SQLUINTEGER(p.millisecond) * 1000000u};
            cType = SQL_C_TYPE_TIMESTAMP;
            sqlType = SQL_TYPE_TIMESTAMP;
            // 23 is the length of a timestamp with three fractional digits, which the 3 below
            // sets.
            size = 23;
            digits = 3;
            data = &b.timestamp;
            break;
        }
        case vb::VarType::String:
            b.text = wide(v.asString());
            data = b.text.data();
            // The indicator counts bytes (two per UTF-16 unit), and the size counts characters.
            // The size is at least 1, so an empty string binds with indicator 0 and size 1.
            b.indicator = SQLLEN(b.text.size() * sizeof(char16_t));
            bufferLength = b.indicator;
            size = std::max<SQLULEN>(1, b.text.size());
            break;
        default:
            raise(err::StatementFailed,
                  QStringLiteral("Tipo de parámetro no admitido: %1").arg(v.typeName()), kSource);
        }
        // Binds the storage in b, which m_bound keeps alive until execution.
        check(SQLBindParameter(m_stmt.get(), index, SQL_PARAM_INPUT, cType, sqlType, size, digits,
                               data, bufferLength, &b.indicator),
              SQL_HANDLE_STMT, m_stmt.get(), QStringLiteral("Error al asignar un parámetro"));
    }

    // A string attribute of a column, empty when the driver refuses it. The driver reports bytes,
    // so the length is halved and clamped to 255 units: 600 bytes gives 255.
    QString attribute(SQLUSMALLINT column, SQLUSMALLINT field)
    {
        SQLWCHAR buffer[256] = {};
        SQLSMALLINT length = 0;
        if (!succeeded(SQLColAttributeW(m_stmt.get(), column, field, buffer, sizeof(buffer),
                                        &length, nullptr)))
            return {};
        return fromWide(buffer, std::min<qsizetype>(length / qsizetype(sizeof(SQLWCHAR)), 255));
    }

    // Fills m_columns and m_reads in step, so entry i describes column i + 1.
    void describe(SQLSMALLINT columns)
    {
        for (SQLUSMALLINT c = 1; c <= columns; ++c) {
            SQLWCHAR name[256] = {};
            SQLSMALLINT nameLength = 0;
            SQLSMALLINT type = 0;
            SQLULEN size = 0;
            SQLSMALLINT scale = 0;
            SQLSMALLINT nullable = 0;
            check(SQLDescribeColW(m_stmt.get(), c, name, 256, &nameLength, &type, &size, &scale,
                                  &nullable),
                  SQL_HANDLE_STMT, m_stmt.get(), QStringLiteral("Error al describir las columnas"));
            // The declared type name decides how a text column is really read.
            const ColumnRead reading
                = readingOf(type, scale, attribute(c, SQL_DESC_TYPE_NAME));
            ColumnInfo info;
            info.name = fromWide(name, std::min<qsizetype>(nameLength, 255));
            // The type reported comes from the reading, so a money column described as text
            // reports Decimal.
            info.type = columnTypeOf(reading.sqlType);
            // Long columns can report sizes beyond int; these become INT_MAX.
            info.size = size > SQLULEN(std::numeric_limits<int>::max())
                            ? std::numeric_limits<int>::max()
                            : int(size);
            info.baseTable = attribute(c, SQL_DESC_BASE_TABLE_NAME);
            info.baseColumn = attribute(c, SQL_DESC_BASE_COLUMN_NAME);
            // A base column without a base table is dropped, so the two are either both set or
            // both empty.
            if (info.baseTable.isEmpty())
                info.baseColumn.clear();
            m_columns.push_back(info);
            m_reads.push_back(reading);
        }
    }

    // Reads one column of the current row according to its reading. A NULL indicator gives
    // Variant::null for every type.
    vb::Variant read(SQLUSMALLINT column, const ColumnRead &how)
    {
        SQLLEN indicator = 0;
        // Returns false when the column is NULL.
        auto get = [&](SQLSMALLINT cType, void *buffer, SQLLEN length) {
            check(SQLGetData(m_stmt.get(), column, cType, buffer, length, &indicator),
                  SQL_HANDLE_STMT, m_stmt.get(), QStringLiteral("Error al leer una columna"));
            return indicator != SQL_NULL_DATA;
        };
        switch (how.sqlType) {
        case SQL_BIT: {
            unsigned char v = 0;
            return get(SQL_C_BIT, &v, sizeof v) ? vb::Variant(v != 0) : vb::Variant::null();
        }
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER: {
            SQLINTEGER v = 0;
            if (!get(SQL_C_SLONG, &v, sizeof v))
                return vb::Variant::null();
            // Values arrive as 32-bit integers and are narrowed to the script type: TINYINT to
            // uint8_t and SMALLINT to int16_t.
            if (how.sqlType == SQL_TINYINT)
                return vb::Variant(uint8_t(v));
            if (how.sqlType == SQL_SMALLINT)
                return vb::Variant(int16_t(v));
            return vb::Variant(int32_t(v));
        }
        case SQL_DECIMAL:
        case SQL_NUMERIC:
            if (how.scale == kAmountScale) { // read as text, exactly
                char text[64] = {};
                // 64 bytes hold any decimal text of an amount column.
                return get(SQL_C_CHAR, text, sizeof text) ? amountFromText(text)
                                                          : vb::Variant::null();
            }
            // Decimals of other scales fall through and are read as Double.
            [[fallthrough]];
        case SQL_BIGINT:
        case SQL_FLOAT:
        case SQL_REAL:
        case SQL_DOUBLE: {
            double v = 0;
            return get(SQL_C_DOUBLE, &v, sizeof v) ? vb::Variant(v) : vb::Variant::null();
        }
        case SQL_TYPE_DATE:
        case SQL_DATE:
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP: {
            SQL_TIMESTAMP_STRUCT t{};
            if (!get(SQL_C_TYPE_TIMESTAMP, &t, sizeof t))
                return vb::Variant::null();
            // Nanoseconds back to milliseconds: 250000000 becomes 250. Date-only columns arrive
            // with a zero time.
            return vb::Variant(fromParts(
                {t.year, t.month, t.day, t.hour, t.minute, t.second, int(t.fraction / 1000000)}));
        }
        default:
            // All other types, binary ones included, are read as wide text.
            return readText(column);
        }
    }

    // Long text arrives in pieces.
    vb::Variant readText(SQLUSMALLINT column)
    {
        // The text is appended piece by piece as the driver returns it.
        QString text;
        // 2048 units, one of them always taken by the driver's terminator.
        SQLWCHAR buffer[2048];
        for (;;) {
            SQLLEN indicator = 0;
            const SQLRETURN rc
                = SQLGetData(m_stmt.get(), column, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
            // The call after the last piece reports SQL_NO_DATA.
            if (rc == SQL_NO_DATA)
                break;
            check(rc, SQL_HANDLE_STMT, m_stmt.get(), QStringLiteral("Error al leer una columna"));
            // NULL can only show up on the first piece.
            if (indicator == SQL_NULL_DATA)
                return vb::Variant::null();
            const qsizetype capacity = qsizetype(sizeof buffer / sizeof(SQLWCHAR)) - 1;
            // The indicator holds the bytes still remaining, or SQL_NO_TOTAL, so anything beyond
            // the buffer means the buffer is full. 5000 characters arrive as 2047, 2047 and 906.
            const qsizetype chars
                = (indicator == SQL_NO_TOTAL || indicator / qsizetype(sizeof(SQLWCHAR)) > capacity)
                      ? capacity
                      : indicator / qsizetype(sizeof(SQLWCHAR));
            text += fromWide(buffer, chars);
            // SQL_SUCCESS marks the last piece; SQL_SUCCESS_WITH_INFO means the text was truncated
            // and more follows.
            if (rc == SQL_SUCCESS)
                break;
        }
        return vb::Variant(text);
    }

    // Owned, so that a statement the driver refuses (a syntax error, a parameter) is freed too.
    std::unique_ptr<void, FreeStatement> m_stmt;
    // One entry per parameter, in order; see the constructor for why it is never resized.
    std::vector<BoundValue> m_bound;
    // Parallel to m_reads, both indexed by column ordinal from 0.
    std::vector<ColumnInfo> m_columns;
    std::vector<ColumnRead> m_reads;
    // Sum of the positive row counts of results without columns.
    long m_changes = 0;
};

} // namespace

// Allocates the environment, asks for ODBC 3 behaviour, allocates the connection and connects
// without prompting. Any failure frees what was allocated and raises BadConnectString. The handles
// reach the members only on success, so the destructor never sees a half-made connection.
OdbcBackend::OdbcBackend(const QString &connectString, bool translate) : m_translate(translate)
{
    SQLHENV env = nullptr;
    SQLHDBC dbc = nullptr;
    // Any failure to connect is a connect string that leads nowhere; nothing allocated stays.
    auto refuse = [&](SQLSMALLINT type, SQLHANDLE handle, const QString &fallback) {
        const Diagnostic d = diagnosticOf(type, handle, fallback);
        if (dbc)
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        if (env)
            SQLFreeHandle(SQL_HANDLE_ENV, env);
        raise(err::BadConnectString, d.text, kSource, d.sqlState);
    };
    const QString unavailable = QStringLiteral("No se pudo iniciar ODBC");
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        // The output is not relied on after a failed allocation, so it is reset and refuse does
        // not free it.
        env = nullptr;
        refuse(SQL_HANDLE_ENV, nullptr, unavailable);
    }
    // ODBC 3 behaviour must be set on the environment before a connection can be allocated from
    // it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        dbc = nullptr;
        refuse(SQL_HANDLE_ENV, env, unavailable);
    }
    // The connect string without the translate= keys.
    std::u16string text = wide(driverConnectString(connectString));
    if (!succeeded(SQLDriverConnectW(dbc, nullptr, sqlw(text), SQL_NTS, nullptr, 0, nullptr,
                                     SQL_DRIVER_NOPROMPT)))
        refuse(SQL_HANDLE_DBC, dbc, QStringLiteral("No se pudo conectar"));
    m_env = env;
    m_dbc = dbc;
}

// Disconnects before freeing the connection handle, and frees the environment last, since the
// connection was allocated from it.
OdbcBackend::~OdbcBackend()
{
    if (m_dbc) {
        SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    }
    if (m_env)
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
}

// Passes SQL unchanged unless translating. A translation that comes out as a procedure raises
// Untranslatable instead of returning.
QString OdbcBackend::nativeSql(const QString &sql)
{
    if (!m_translate)
        return sql;
    const tsql::Translation t = tsql::Translator::instance().translate(sql);
    if (!t.procedure.isEmpty())
        raise(err::Untranslatable,
              QStringLiteral("Los procedimientos no se ejecutan a través de este controlador"),
              kSource);
    return t.sql;
}

// The returned cursor has already executed the statement.
std::unique_ptr<Cursor> OdbcBackend::run(const QString &nativeSql,
                                         std::span<const vb::Variant> params)
{
    return std::make_unique<OdbcCursor>(m_dbc, nativeSql, params);
}

// Reads the primary key columns (column 4, COLUMN_NAME, of SQLPrimaryKeys). For a single-column
// key it then looks for an identity through SQLColumns (column 4 COLUMN_NAME, column 6 TYPE_NAME).
// Failing catalog calls leave the key empty; only allocating the statement raises.
TableKey OdbcBackend::tableKey(const QString &table)
{
    TableKey key;
    SQLHSTMT stmt = nullptr;
    check(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt), SQL_HANDLE_DBC, m_dbc,
          QStringLiteral("Sin sentencia"));
    std::u16string name = wide(table);
    QStringList columns;
    if (succeeded(SQLPrimaryKeysW(stmt, nullptr, 0, nullptr, 0, sqlw(name), SQL_NTS))) {
        SQLWCHAR column[256];
        SQLLEN length = 0;
        while (succeeded(SQLFetch(stmt))) {
            if (succeeded(SQLGetData(stmt, 4, SQL_C_WCHAR, column, sizeof column, &length))
                && length > 0)
                key.columns << fromWide(column, length / qsizetype(sizeof(SQLWCHAR)));
        }
    }
    // Closes the result so the same statement handle can run SQLColumns.
    SQLCloseCursor(stmt);
    // SQL Server names identity columns "int identity"; SQLite fills an INTEGER PRIMARY KEY.
    if (key.columns.size() == 1
        && succeeded(SQLColumnsW(stmt, nullptr, 0, nullptr, 0, sqlw(name), SQL_NTS, nullptr, 0))) {
        SQLWCHAR buffer[256];
        SQLLEN length = 0;
        while (succeeded(SQLFetch(stmt))) {
            QString column, type;
            if (succeeded(SQLGetData(stmt, 4, SQL_C_WCHAR, buffer, sizeof buffer, &length))
                && length > 0)
                column = fromWide(buffer, length / qsizetype(sizeof(SQLWCHAR)));
            if (succeeded(SQLGetData(stmt, 6, SQL_C_WCHAR, buffer, sizeof buffer, &length))
                && length > 0)
                type = fromWide(buffer, length / qsizetype(sizeof(SQLWCHAR))).toLower();
            // With translate set, a key column whose type is exactly "integer" counts as the
            // identity. Composite keys never get one.
            if (column.compare(key.columns.first(), Qt::CaseInsensitive) == 0
                && (type.contains(QLatin1String("identity"))
                    || (m_translate && type == QLatin1String("integer"))))
                key.identityColumn = column;
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return key;
}

// SCOPE_IDENTITY() would answer Null here: the insert ran in a batch of its own, and the scope
// ends with the batch; @@IDENTITY is the session's last identity value.
vb::Variant OdbcBackend::lastIdentity()
{
    OdbcCursor cursor(m_dbc,
                      m_translate ? QStringLiteral("SELECT last_insert_rowid()")
                                  : QStringLiteral("SELECT @@IDENTITY"),
                      {});
    // A statement with no result columns gives Null.
    RowStore row(cursor.columnCount());
    if (row.columns() == 0 || !cursor.fetch(row))
        return vb::Variant::null();
    const vb::Variant &id = row.at(0, 0);
    // @@IDENTITY is numeric with scale 0, which reads as Double; it is narrowed to a Long.
    if (id.type() == vb::VarType::Double)
        return vb::Variant(int32_t(id.asDouble()));
    return id;
}

// With autocommit off, the driver starts transactions implicitly until endTransaction restores
// autocommit.
void OdbcBackend::begin()
{
    check(SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT,
                            reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
          SQL_HANDLE_DBC, m_dbc, QStringLiteral("No se pudo iniciar la transacción"));
}

// Restores autocommit even when ending the transaction failed and only then raises, so a failed
// commit never leaves the connection in manual-commit mode.
void OdbcBackend::endTransaction(bool commit)
{
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_dbc, commit ? SQL_COMMIT : SQL_ROLLBACK);
    SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                      0);
    check(rc, SQL_HANDLE_DBC, m_dbc, QStringLiteral("No se pudo terminar la transacción"));
}

void OdbcBackend::commit()
{
    endTransaction(true);
}
void OdbcBackend::rollback()
{
    endTransaction(false);
}

// A driver that speaks SQLite takes its savepoint statements; the server takes its own. With
// autocommit off the server opens its transaction only at the first statement that needs one,
// and SAVE TRANSACTION is not such a statement.
void OdbcBackend::savepoint(const QString &name)
{
    // The name is appended as given, without quoting.
    if (m_translate)
        run(QStringLiteral("SAVEPOINT ") + name, {});
    else
        run(QStringLiteral("IF @@TRANCOUNT = 0 BEGIN TRANSACTION; SAVE TRANSACTION ") + name, {});
}

void OdbcBackend::rollbackToSavepoint(const QString &name)
{
    if (m_translate)
        run(QStringLiteral("ROLLBACK TO SAVEPOINT %1; RELEASE SAVEPOINT %1").arg(name), {});
    else
        run(QStringLiteral("ROLLBACK TRANSACTION ") + name, {});
}

void OdbcBackend::releaseSavepoint(const QString &name)
{
    // The server keeps a savepoint until the transaction ends and has nothing to release.
    if (m_translate)
        run(QStringLiteral("RELEASE SAVEPOINT ") + name, {});
}

// The cheap connection-dead attribute comes first; drivers that do not report it fall through to
// the SELECT 1 probe. Any exception from the probe means the link is not alive.
bool OdbcBackend::isAlive()
{
    SQLUINTEGER dead = SQL_CD_FALSE;
    if (succeeded(SQLGetConnectAttr(m_dbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr))
        && dead == SQL_CD_TRUE)
        return false;
    try {
        OdbcCursor probe(m_dbc, QStringLiteral("SELECT 1"), {});
        RowStore row(probe.columnCount());
        return probe.fetch(row);
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace db::odbc
