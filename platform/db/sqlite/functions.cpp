/*
 * Implements T-SQL scalar functions and two collations under SQLite for translated statements, and
 * registerFunctions installs them on a connection. Each function reads its arguments as
 * sqlite3_value; most turn a NULL argument into a NULL result, and failures go out through
 * sqlite3_result_error so the statement fails on the row that caused it. Dates travel as text:
 * dateArgument parses them, the date functions split them with toParts, and dateText writes them
 * back. kFunctions pairs each name with an exact argument count.
 */
#include "db/sqlite/functions.h"

#include "db/datetext.h"
#include "db/textrules.h"

#include <QDate>
#include <QDateTime>

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace db::sqlite {
namespace {

QString textOf(sqlite3_value *v)
{
    // sqlite3_value_text is called before sqlite3_value_bytes so the count is that of the UTF-8
    // text; numbers arrive as their text form, NULL as an empty string.
    const auto *data = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(data, sqlite3_value_bytes(v));
}

bool isNull(sqlite3_value *v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}
bool isNumber(sqlite3_value *v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

void resultText(sqlite3_context *ctx, const QString &text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which it must because utf8 is destroyed when
    // this returns.
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context *ctx, const QString &message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

bool anyNull(int argc, sqlite3_value **argv)
{
    // Callers pass a fixed count below argc where a trailing optional argument may be NULL without
    // making the result NULL.
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i]))
            return true;
    return false;
}

// ---- numbers in text, as SQL Server converts them -------------------------------------------

std::optional<double> numberFromText(const QString &text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

bool looksNumeric(QString s)
{
    // Walks the shapes ISNUMERIC accepts: an optional $ before or after one sign, digits with
    // commas anywhere among them, an optional fraction, and an exponent. For example "$-1,234.5e3"
    // reaches the end and is true, "12a" stops at the letter and is false.
    s = s.trimmed();
    if (s.isEmpty())
        return false;
    qsizetype i = 0;
    auto skip = [&](QChar c) {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    };
    skip(u'$');
    // At most one sign is consumed, so "+-1" stops at the minus and is false.
    if (!skip(u'+'))
        skip(u'-');
    skip(u'$');
    bool digits = false;
    while (i < s.size() && (s[i].isDigit() || s[i] == u',')) {
        digits = digits || s[i].isDigit();
        ++i;
    }
    if (skip(u'.')) {
        while (i < s.size() && s[i].isDigit()) {
            digits = true;
            ++i;
        }
    }
    // The exponent is looked for only after a mantissa digit, may carry its own sign and needs
    // digits: "1d5" is true like "1e5", while "1e" is false.
    if (digits && i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        ++i;
        if (!skip(u'+'))
            skip(u'-');
        bool exponent = false;
        while (i < s.size() && s[i].isDigit()) {
            exponent = true;
            ++i;
        }
        if (!exponent)
            return false;
    }
    return i == s.size();
}

// ---- text -----------------------------------------------------------------------------------

int collateText(void *, int n1, const void *s1, int n2, const void *s2)
{
    // Trailing spaces are ignored on both sides, so "abc " equals "ABC". Bytes compare with ASCII
    // case folded until a difference; a byte of 0x80 or above met before then, or in the longer
    // text's tail, sends the whole pair to compareText instead.
    const auto *a = static_cast<const unsigned char *>(s1);
    const auto *b = static_cast<const unsigned char *>(s2);
    while (n1 > 0 && a[n1 - 1] == ' ')
        --n1;
    while (n2 > 0 && b[n2 - 1] == ' ')
        --n2;
    // Plain ASCII compares byte by byte; anything else goes through Unicode case folding.
    const int n = std::min(n1, n2);
    for (int i = 0; i < n; ++i) {
        if (a[i] >= 0x80 || b[i] >= 0x80)
            return compareText(QString::fromUtf8(reinterpret_cast<const char *>(a), n1),
                               QString::fromUtf8(reinterpret_cast<const char *>(b), n2));
        // Only A to Z fold: "B" (66) becomes "b" (98), so "B" against "a" gives 98 > 97 and sorts
        // after it, where raw bytes would put "B" first.
        const int ca = (a[i] >= 'A' && a[i] <= 'Z') ? a[i] + 32 : a[i];
        const int cb = (b[i] >= 'A' && b[i] <= 'Z') ? b[i] + 32 : b[i];
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (n1 == n2)
        return 0;
    // When one text is a prefix of the other, the shorter sorts first ("ab" before "abc") unless
    // the longer one's tail holds a non-ASCII byte.
    const unsigned char *longer = n1 > n2 ? a : b;
    const int rest = std::max(n1, n2);
    for (int i = n; i < rest; ++i)
        if (longer[i] >= 0x80)
            return compareText(QString::fromUtf8(reinterpret_cast<const char *>(a), n1),
                               QString::fromUtf8(reinterpret_cast<const char *>(b), n2));
    return n1 < n2 ? -1 : 1;
}

int collateDate(void *ctx, int n1, const void *s1, int n2, const void *s2)
{
    // A sort on a date column compares each row many times; stored texts mostly settle it by
    // their day parts. Where those differ, valid dates order as their texts do (the days' serial
    // ranges never overlap), and a text that is not a valid date falls back to the text order,
    // which is that same byte order for digits and dashes. Equal texts are equal either way.
    const QByteArrayView a(static_cast<const char *>(s1), n1);
    const QByteArrayView b(static_cast<const char *>(s2), n2);
    if (hasStoredDateShape(a) && hasStoredDateShape(b)) {
        const int byDay = std::memcmp(s1, s2, 10);
        if (byDay != 0)
            return byDay < 0 ? -1 : 1;
        // Same day and identical bytes are equal without parsing; the same day with different
        // texts still needs the parsed serials to order the times.
        if (a == b)
            return 0;
    }
    // Reached also when either text lacks the stored shape; only when both parse as dates do their
    // serials decide, else the text collation does.
    const auto da = parseDateUtf8(a);
    const auto db = parseDateUtf8(b);
    if (da && db)
        return da->serial < db->serial ? -1 : (da->serial > db->serial ? 1 : 0);
    return collateText(ctx, n1, s1, n2, s2);
}

void like(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // SQLite passes like(pattern, text[, escape]).
    const QString escape = argc > 2 ? textOf(argv[2]) : QString();
    // A missing or empty escape passes a null QChar to likeMatch; a longer escape text contributes
    // only its first character.
    sqlite3_result_int(
        ctx, likeMatch(textOf(argv[1]), textOf(argv[0]), escape.isEmpty() ? QChar() : escape[0]));
}

// Registered under SQLite's own name, so it replaces the built-in upper; toUpper folds every
// Unicode letter, not just ASCII.
void upper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, textOf(argv[0]).toUpper());
}

void lower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, textOf(argv[0]).toLower());
}

void left(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    // sqlite3_value_int truncates, so a length of 2.9 takes 2 characters; a negative length fails
    // the statement, and one past the end gives the whole text.
    const int n = sqlite3_value_int(argv[1]);
    if (n < 0)
        return resultError(ctx, QStringLiteral("Parámetro de longitud no válido en LEFT"));
    resultText(ctx, textOf(argv[0]).left(n));
}

void right(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    // Same rules as left, counted from the end.
    const int n = sqlite3_value_int(argv[1]);
    if (n < 0)
        return resultError(ctx, QStringLiteral("Parámetro de longitud no válido en RIGHT"));
    resultText(ctx, textOf(argv[0]).right(n));
}

void len(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    QString s = textOf(argv[0]);
    // Trailing spaces do not count but leading ones do: " ab  " gives 3. A number is measured by
    // its text, so 12.5 gives 4.
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    sqlite3_result_int64(ctx, n);
}

void charindex(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    const QString needle = textOf(argv[0]);
    const QString haystack = textOf(argv[1]);
    // Arguments are (needle, haystack[, start]) with 1-based positions; a missing or NULL start,
    // or one below 1, begins at 1.
    const qsizetype start
        = argc > 2 && !isNull(argv[2]) ? std::max<qsizetype>(1, sqlite3_value_int(argv[2])) : 1;
    if (needle.isEmpty())
        return sqlite3_result_int(ctx, 0);
    // Matching ignores case; indexOf returns -1 when nothing is found, so the +1 yields 0, and "b"
    // in "abc" is found at index 1 and gives 2.
    sqlite3_result_int64(ctx, haystack.indexOf(needle, start - 1, Qt::CaseInsensitive) + 1);
}

void replicate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // A negative count gives NULL rather than an error; a count of 0 gives an empty text.
    if (anyNull(2, argv) || sqlite3_value_int(argv[1]) < 0)
        return sqlite3_result_null(ctx);
    resultText(ctx, textOf(argv[0]).repeated(sqlite3_value_int(argv[1])));
}

void space(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // A negative length gives NULL, as in replicate.
    if (isNull(argv[0]) || sqlite3_value_int(argv[0]) < 0)
        return sqlite3_result_null(ctx);
    resultText(ctx, QString(sqlite3_value_int(argv[0]), u' '));
}

// Rounds half away from zero; the nudge keeps decimal halves such as 2.675 that binary
// floating point stores a hair below.
double roundDecimal(double x, int decimals, bool truncate)
{
    // Example: 2.675 at 2 decimals scales to just below 267.5; the nudge of about 2.7e-10 lifts it
    // past, round gives 268 and the result is 2.68. Negative decimals round left of the point:
    // 1250 at -2 scales to 12.5, rounds to 13 and gives 1300. With truncate, trunc cuts toward
    // zero.
    const double scale = std::pow(10.0, decimals);
    double scaled = x * scale;
    scaled += std::copysign(std::fabs(scaled) * 1e-12, scaled);
    const double r = truncate ? std::trunc(scaled) : std::round(scaled);
    return r / scale;
}

void str(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // Defaults are a length of 10 and no decimals, with decimals held to 0..16.
    const int length = argc > 1 ? sqlite3_value_int(argv[1]) : 10;
    const int decimals = argc > 2 ? std::clamp(sqlite3_value_int(argv[2]), 0, 16) : 0;
    const double x = roundDecimal(sqlite3_value_double(argv[0]), decimals, false);
    QString text = QString::number(x, 'f', decimals);
    // Text too long for the field becomes that many asterisks, so STR(12345, 3) gives "***";
    // shorter text is padded on the left.
    if (text.size() > length)
        text = QString(length, u'*');
    resultText(ctx, text.rightJustified(length, u' '));
}

void isnumeric(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // NULL gives 0, not NULL; stored integers and reals are numeric, and anything else is judged
    // by its text.
    if (isNull(argv[0]))
        return sqlite3_result_int(ctx, 0);
    sqlite3_result_int(ctx, isNumber(argv[0]) || looksNumeric(textOf(argv[0])) ? 1 : 0);
}

void round(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // Only the value and the decimals are checked for NULL; a NULL or zero third argument rounds
    // instead of truncating.
    if (anyNull(std::min(argc, 2), argv))
        return sqlite3_result_null(ctx);
    const int decimals = sqlite3_value_int(argv[1]);
    const bool truncate = argc > 2 && !isNull(argv[2]) && sqlite3_value_int(argv[2]) != 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        // An integer has no fraction to round at 0 or more decimals; negative decimals go through
        // roundDecimal and are cast back to an integer.
        if (decimals >= 0)
            return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return sqlite3_result_int64(
            ctx,
            sqlite3_int64(roundDecimal(double(sqlite3_value_int64(argv[0])), decimals, truncate)));
    }
    double x = sqlite3_value_double(argv[0]);
    // sqlite3_value_double would take the leading numeric part of a text, so text is parsed
    // strictly and "12abc" fails the statement.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const auto parsed = numberFromText(textOf(argv[0]));
        if (!parsed)
            return resultError(
                ctx, QStringLiteral("Error al convertir '%1' a número").arg(textOf(argv[0])));
        x = *parsed;
    }
    sqlite3_result_double(ctx, roundDecimal(x, decimals, truncate));
}

// a + b: text joins text; otherwise numbers add, text converted as SQL Server does.
void add(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    const bool textA = !isNumber(argv[0]);
    const bool textB = !isNumber(argv[1]);
    // Two non-numeric values, text or blob, concatenate: "1" + "2" gives "12".
    if (textA && textB)
        return resultText(ctx, textOf(argv[0]) + textOf(argv[1]));
    if (!textA && !textB && sqlite3_value_type(argv[0]) == SQLITE_INTEGER
        && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        // Two integers add exactly in 64 bits; an overflow fails the statement rather than
        // wrapping or turning into a real.
        sqlite3_int64 sum = 0;
        if (!__builtin_add_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]),
                                    &sum))
            return sqlite3_result_int64(ctx, sum);
        return resultError(ctx, QStringLiteral("Desbordamiento aritmético"));
    }
    double operands[2];
    // With mixed operands each text side must parse as a whole number text: "abc" + 1 fails, "2" +
    // 1 goes on as 2 + 1.
    for (int k = 0; k < 2; ++k) {
        if (isNumber(argv[k])) {
            operands[k] = sqlite3_value_double(argv[k]);
            continue;
        }
        const auto parsed = numberFromText(textOf(argv[k]));
        if (!parsed)
            return resultError(
                ctx,
                QStringLiteral("Error al convertir el valor '%1' a número").arg(textOf(argv[k])));
        operands[k] = *parsed;
    }
    const double sum = operands[0] + operands[1];
    // An integer result needs exactly one text side, no stored real, and a whole sum below 9e15,
    // where a double still holds every integer: "2" + 1 gives integer 3, "2.5" + 1 gives real 3.5,
    // 2 + 1.0 stays real.
    if (sum == std::trunc(sum) && std::fabs(sum) < 9e15
        && sqlite3_value_type(argv[0]) != SQLITE_FLOAT
        && sqlite3_value_type(argv[1]) != SQLITE_FLOAT && !textA != !textB) {
        // an integer and text holding an integer: an integer, as SQL Server's int wins
        return sqlite3_result_int64(ctx, sqlite3_int64(sum));
    }
    sqlite3_result_double(ctx, sum);
}

// ---- dates ----------------------------------------------------------------------------------

std::optional<vb::Date> dateArgument(sqlite3_context *ctx, sqlite3_value *v)
{
    // The value is read as text whatever its type; on failure the error result is already set, so
    // callers just return.
    const auto date = parseDateText(textOf(v));
    if (!date)
        resultError(ctx, QStringLiteral("Error al convertir una fecha a partir de la cadena '%1'")
                             .arg(textOf(v)));
    return date;
}

enum class Part {
    Year,
    Quarter,
    Month,
    DayOfYear,
    Day,
    Week,
    Weekday,
    Hour,
    Minute,
    Second,
    Millisecond,
    Unknown
};

// Matching is exact and case-sensitive against the lower-case names below; each part has its full
// name and up to two abbreviations, and a null entry ends a shorter list.
Part partOf(const QString &name)
{
    static const struct {
        const char *names[3];
        Part part;
    } parts[] = {
        {{"year", "yy", "yyyy"}, Part::Year},
        {{"quarter", "qq", "q"}, Part::Quarter},
        {{"month", "mm", "m"}, Part::Month},
        {{"dayofyear", "dy", "y"}, Part::DayOfYear},
        {{"day", "dd", "d"}, Part::Day},
        {{"week", "wk", "ww"}, Part::Week},
        {{"weekday", "dw", "w"}, Part::Weekday},
        {{"hour", "hh", nullptr}, Part::Hour},
        {{"minute", "mi", "n"}, Part::Minute},
        {{"second", "ss", "s"}, Part::Second},
        {{"millisecond", "ms", nullptr}, Part::Millisecond},
    };
    for (const auto &p : parts)
        for (const char *n : p.names)
            if (n && name == QLatin1String(n))
                return p.part;
    return Part::Unknown;
}

qint64 dayNumber(const DateParts &p)
{
    // Julian day number of the date part, for day differences and week counts.
    return QDate(p.year, p.month, p.day).toJulianDay();
}
qint64 msOfDay(const DateParts &p)
{
    return ((p.hour * 60 + p.minute) * 60 + p.second) * 1000LL + p.millisecond;
}

// SQL Server's default first day of the week (us_english): Sunday.
int weekdayOf(qint64 julianDay)
{
    // Julian day 0 was a Monday, so (jd + 1) % 7 is 0 on a Sunday; adding 1 gives 1 for Sunday
    // through 7 for Saturday.
    return int((julianDay + 1) % 7) + 1;
} // Sunday = 1

void dateadd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(3, argv))
        return sqlite3_result_null(ctx);
    const Part part = partOf(textOf(argv[0]));
    const auto date = dateArgument(ctx, argv[2]);
    if (!date)
        return;
    // Arguments are (part, count, date); the count is read as a real and truncated toward zero, so
    // 1.9 adds 1. Calendar parts move the date with QDate, which clamps to the month's last day:
    // 31 January plus one month lands on the end of February. Time parts add milliseconds.
    const qint64 n = qint64(sqlite3_value_double(argv[1]));
    DateParts p = toParts(*date);
    QDate d(p.year, p.month, p.day);
    qint64 ms = 0;
    switch (part) {
    case Part::Year:
        d = d.addYears(int(n));
        break;
    case Part::Quarter:
        d = d.addMonths(int(n * 3));
        break;
    case Part::Month:
        d = d.addMonths(int(n));
        break;
    case Part::DayOfYear:
    case Part::Day:
    case Part::Weekday:
        d = d.addDays(n);
        break;
    case Part::Week:
        d = d.addDays(n * 7);
        break;
    case Part::Hour:
        ms = n * 3600000;
        break;
    case Part::Minute:
        ms = n * 60000;
        break;
    case Part::Second:
        ms = n * 1000;
        break;
    case Part::Millisecond:
        ms = n;
        break;
    case Part::Unknown:
        return resultError(ctx,
                           QStringLiteral("Parte de fecha no válida: %1").arg(textOf(argv[0])));
    }
    // The date and time rejoin as milliseconds from Julian day 0 and are split again, so 90
    // minutes added to 23:00 carries into the next day; the floor division for negative totals
    // keeps rest in 0..86399999.
    qint64 total = d.toJulianDay() * 86400000LL + msOfDay(p) + ms;
    const qint64 day = total >= 0 ? total / 86400000LL : (total - 86399999LL) / 86400000LL;
    const qint64 rest = total - day * 86400000LL;
    const QDate result = QDate::fromJulianDay(day);
    p = DateParts{result.year(),       result.month(),         result.day(),
                  int(rest / 3600000), int(rest / 60000 % 60), int(rest / 1000 % 60),
                  int(rest % 1000)};
    resultText(ctx, dateText(fromParts(p)));
}

void datediff(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(3, argv))
        return sqlite3_result_null(ctx);
    const Part part = partOf(textOf(argv[0]));
    const auto a = dateArgument(ctx, argv[1]);
    if (!a)
        return;
    const auto b = dateArgument(ctx, argv[2]);
    if (!b)
        return;
    const DateParts pa = toParts(*a);
    const DateParts pb = toParts(*b);
    // Counts boundaries crossed from argv[1] to argv[2], not time elapsed: by year, 31 December to
    // the next 1 January is 1. The result is negative when the second date comes first.
    const qint64 days = dayNumber(pb) - dayNumber(pa);
    qint64 r = 0;
    switch (part) {
    case Part::Year:
        r = pb.year - pa.year;
        break;
    case Part::Quarter:
        r = (pb.year - pa.year) * 4 + (pb.month - 1) / 3 - (pa.month - 1) / 3;
        break;
    case Part::Month:
        r = (pb.year - pa.year) * 12 + pb.month - pa.month;
        break;
    case Part::DayOfYear:
    case Part::Day:
    case Part::Weekday:
        r = days;
        break;
    case Part::Week:
        // (jd + 1) / 7 steps up on each Sunday, so Saturday to the following Sunday counts 1 week.
        r = (dayNumber(pb) + 1) / 7 - (dayNumber(pa) + 1) / 7;
        break;
    case Part::Hour:
        r = days * 24 + pb.hour - pa.hour;
        break;
    case Part::Minute:
        r = (days * 24 + pb.hour - pa.hour) * 60 + pb.minute - pa.minute;
        break;
    case Part::Second:
        // Milliseconds are dropped from each time before subtracting, so 0.999 s to 1.000 s counts
        // 1 second.
        r = days * 86400 + (msOfDay(pb) / 1000 - msOfDay(pa) / 1000);
        break;
    case Part::Millisecond:
        r = days * 86400000LL + msOfDay(pb) - msOfDay(pa);
        break;
    case Part::Unknown:
        return resultError(ctx,
                           QStringLiteral("Parte de fecha no válida: %1").arg(textOf(argv[0])));
    }
    sqlite3_result_int64(ctx, r);
}

void datepart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    const Part part = partOf(textOf(argv[0]));
    const auto date = dateArgument(ctx, argv[1]);
    if (!date)
        return;
    const DateParts p = toParts(*date);
    const QDate d(p.year, p.month, p.day);
    int r = 0;
    switch (part) {
    case Part::Year:
        r = p.year;
        break;
    case Part::Quarter:
        r = (p.month - 1) / 3 + 1;
        break;
    case Part::Month:
        r = p.month;
        break;
    case Part::DayOfYear:
        r = d.dayOfYear();
        break;
    case Part::Day:
        r = p.day;
        break;
    case Part::Week: {
        const QDate first(p.year, 1, 1);
        // Week 1 holds 1 January and each Sunday starts a new week, by the same steps datediff
        // counts.
        r = int((d.toJulianDay() + 1) / 7 - (first.toJulianDay() + 1) / 7) + 1;
        break;
    }
    case Part::Weekday:
        r = weekdayOf(d.toJulianDay());
        break;
    case Part::Hour:
        r = p.hour;
        break;
    case Part::Minute:
        r = p.minute;
        break;
    case Part::Second:
        r = p.second;
        break;
    case Part::Millisecond:
        r = p.millisecond;
        break;
    case Part::Unknown:
        return resultError(ctx,
                           QStringLiteral("Parte de fecha no válida: %1").arg(textOf(argv[0])));
    }
    sqlite3_result_int(ctx, r);
}

// A date in the stored form; anything that is not a date passes unchanged.
void datetext(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Text that parseDateText accepts in any form comes back in the stored form; NULL, numbers and
    // blobs return through sqlite3_result_value.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT)
        if (const auto date = parseDateText(textOf(argv[0])))
            return resultText(ctx, dateText(*date));
    sqlite3_result_value(ctx, argv[0]);
}

void getdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    // Local time from the system clock; its registration lacks SQLITE_DETERMINISTIC so SQLite does
    // not treat the result as a constant.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    resultText(ctx, dateText(fromParts({d.year(), d.month(), d.day(), t.hour(), t.minute(),
                                        t.second(), t.msec()})));
}

// ---- CONVERT and CAST -----------------------------------------------------------------------

struct DateStyle {
    int style;
    const char *format; // QDateTime format
};

// The date styles of CONVERT the system uses, with and without century.
const DateStyle kDateStyles[] = {
    {1, "MM/dd/yy"},
    {101, "MM/dd/yyyy"},
    {2, "yy.MM.dd"},
    {102, "yyyy.MM.dd"},
    {3, "dd/MM/yy"},
    {103, "dd/MM/yyyy"},
    {4, "dd.MM.yy"},
    {104, "dd.MM.yyyy"},
    {5, "dd-MM-yy"},
    {105, "dd-MM-yyyy"},
    {10, "MM-dd-yy"},
    {110, "MM-dd-yyyy"},
    {11, "yy/MM/dd"},
    {111, "yyyy/MM/dd"},
    {12, "yyMMdd"},
    {112, "yyyyMMdd"},
    {8, "HH:mm:ss"},
    {108, "HH:mm:ss"},
    {23, "yyyy-MM-dd"},
    {20, "yyyy-MM-dd HH:mm:ss"},
    {120, "yyyy-MM-dd HH:mm:ss"},
    {21, "yyyy-MM-dd HH:mm:ss.zzz"},
    {121, "yyyy-MM-dd HH:mm:ss.zzz"},
    {126, "yyyy-MM-ddTHH:mm:ss.zzz"},
};

const DateStyle *dateStyle(int style)
{
    // Linear search over the table; nullptr for a style not listed.
    for (const DateStyle &s : kDateStyles)
        if (s.style == style)
            return &s;
    return nullptr;
}

QDateTime qtDateTime(vb::Date date)
{
    // Used only by convert, to format a date with a style's pattern.
    const DateParts p = toParts(date);
    return QDateTime(QDate(p.year, p.month, p.day),
                     QTime(p.hour, p.minute, p.second, p.millisecond));
}

std::optional<vb::Date> dateFromText(const QString &text, int style)
{
    // Text that parseDateText accepts wins whatever the style; other text is read with the style's
    // pattern, and a style not in the table, 0 included, reads as style 103.
    if (auto iso = parseDateText(text))
        return iso;
    const DateStyle *s = dateStyle(style);
    if (!s)
        s = dateStyle(103); // the day-first order of the system's users
    QDateTime parsed = QDateTime::fromString(text.trimmed(), QLatin1String(s->format));
    if (!parsed.isValid())
        return std::nullopt;
    // Patterns with yy but not yyyy hold two-digit years, which Qt reads as 1900 to 1999; years
    // before 1950 move up a century, so "49" becomes 2049 and "50" stays 1950.
    if (QString::fromLatin1(s->format).contains(QLatin1String("yy"))
        && !QString::fromLatin1(s->format).contains(QLatin1String("yyyy")))
        parsed
            = parsed.addYears(parsed.date().year() < 1950 ? 100 : 0); // two-digit years: 1950-2049
    const QDate d = parsed.date();
    const QTime t = parsed.time();
    return fromParts({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()});
}

int sizeOf(const QString &type, int fallback)
{
    // Reads the first number inside the parentheses: "varchar(20)" gives 20, "decimal(10,2)" gives
    // 10, "(max)" gives -1 for no limit, and no parentheses or other contents give fallback.
    const qsizetype open = type.indexOf(u'(');
    if (open < 0)
        return fallback;
    const QString inside = type.mid(open + 1, type.indexOf(u')') - open - 1).trimmed();
    bool ok = false;
    const int n = inside.section(u',', 0, 0).toInt(&ok);
    return ok ? n
              : (inside.compare(QLatin1String("max"), Qt::CaseInsensitive) == 0 ? -1 : fallback);
}

void convert(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // Arguments are (type, value[, style]); only the value is checked for NULL. The lower-cased
    // type without spaces picks the branch by its name before "(": character types, then date and
    // time types, then numbers.
    if (isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const QString type = textOf(argv[0]).toLower().remove(u' ');
    const int style = argc > 2 && !isNull(argv[2]) ? sqlite3_value_int(argv[2]) : 0;
    sqlite3_value *value = argv[1];
    const QString base = type.section(u'(', 0, 0);
    if (base.endsWith(QLatin1String("char")) || base == QLatin1String("text")
        || base == QLatin1String("ntext")) {
        QString text;
        // Numbers become text directly, reals with 15 significant digits so 0.1 prints as 0.1;
        // with a style given, text that parses as a date is rewritten in that style's pattern, and
        // a style not in the table fails.
        if (isNumber(value)) {
            text = sqlite3_value_type(value) == SQLITE_INTEGER
                       ? QString::number(sqlite3_value_int64(value))
                       : QString::number(sqlite3_value_double(value), 'g', 15);
        } else {
            text = textOf(value);
            const auto date = style ? parseDateText(text) : std::nullopt;
            if (date) {
                const DateStyle *s = dateStyle(style);
                if (!s)
                    return resultError(ctx,
                                       QStringLiteral("Estilo de fecha no válido: %1").arg(style));
                text = qtDateTime(*date).toString(QLatin1String(s->format));
            }
        }
        // A character type without a length keeps 30 characters and "max" keeps all, so
        // CONVERT(varchar, x) cuts anything past 30.
        const int size = sizeOf(type, 30);
        if (size >= 0 && text.size() > size)
            text.truncate(size);
        return resultText(ctx, text);
    }
    if (base.contains(QLatin1String("date")) || base == QLatin1String("time")) {
        if (isNumber(value)) // a number of days since 01/01/1900, as SQL Server counts them
            return resultText(ctx, dateText(vb::Date{sqlite3_value_double(value) + 2.0}));
        const auto date = dateFromText(textOf(value), style);
        if (!date)
            return resultError(
                ctx, QStringLiteral("Error al convertir una fecha a partir de la cadena '%1'")
                         .arg(textOf(value)));
        vb::Date d = *date;
        // date drops the time by truncating the serial to whole days; other date and time types
        // keep the whole value.
        if (base == QLatin1String("date"))
            d.serial = std::trunc(d.serial);
        return resultText(ctx, dateText(d));
    }
    std::optional<double> number;
    // Numeric targets take stored numbers, or text looksNumeric accepts with commas and dollar
    // signs removed before parsing: "$1,234.5" becomes 1234.5.
    if (isNumber(value))
        number = sqlite3_value_double(value);
    else if (looksNumeric(textOf(value)))
        number = numberFromText(QString(textOf(value)).remove(u',').remove(u'$'));
    if (!number)
        return resultError(
            ctx,
            QStringLiteral("Error al convertir el valor '%1' al tipo %2").arg(textOf(value), base));
    // Any non-zero number gives 1.
    if (base == QLatin1String("bit"))
        return sqlite3_result_int(ctx, *number != 0 ? 1 : 0);
    // Types ending in "int" reject text holding a decimal point and truncate numbers toward zero:
    // 7.9 gives 7, but "7.9" fails.
    if (base.endsWith(QLatin1String("int"))) {
        if (!isNumber(value) && textOf(value).contains(u'.'))
            return resultError(ctx, QStringLiteral("Error al convertir el valor '%1' al tipo %2")
                                        .arg(textOf(value), base));
        return sqlite3_result_int64(ctx, sqlite3_int64(std::trunc(*number)));
    }
    // Money keeps four decimals, rounded half away from zero.
    if (base == QLatin1String("money") || base == QLatin1String("smallmoney"))
        return sqlite3_result_double(ctx, roundDecimal(*number, 4, false));
    if (base == QLatin1String("decimal") || base == QLatin1String("numeric")) {
        // The scale after the comma sets the rounding, none meaning 0: decimal(10,2) turns 1.005
        // into 1.01 through roundDecimal's nudge.
        const QString inside = type.section(u'(', 1).section(u')', 0, 0);
        const int scale = inside.contains(u',') ? inside.section(u',', 1).toInt() : 0;
        return sqlite3_result_double(ctx, roundDecimal(*number, scale, false));
    }
    // Other types, such as float or real, take the number unchanged.
    sqlite3_result_double(ctx, *number);
}

// One registration; args is the exact argument count SQLite matches, so a function with optional
// arguments needs one entry per count.
struct Function {
    const char *name;
    int args;
    void (*call)(sqlite3_context *, int, sqlite3_value **);
    bool deterministic;
};

// The like entries replace SQLite's own like function, which its LIKE operator calls with two or
// three arguments.
const Function kFunctions[] = {
    {"like", 2, like, true},
    {"like", 3, like, true},
    {"upper", 1, upper, true},
    {"lower", 1, lower, true},
    {"tsql_add", 2, add, true},
    {"tsql_left", 2, left, true},
    {"tsql_right", 2, right, true},
    {"tsql_len", 1, len, true},
    {"tsql_charindex", 2, charindex, true},
    {"tsql_charindex", 3, charindex, true},
    {"tsql_replicate", 2, replicate, true},
    {"tsql_space", 1, space, true},
    {"tsql_str", 1, str, true},
    {"tsql_str", 2, str, true},
    {"tsql_str", 3, str, true},
    {"tsql_isnumeric", 1, isnumeric, true},
    {"tsql_round", 2, round, true},
    {"tsql_round", 3, round, true},
    {"tsql_dateadd", 3, dateadd, true},
    {"tsql_datediff", 3, datediff, true},
    {"tsql_datepart", 2, datepart, true},
    {"tsql_datetext", 1, datetext, true},
    {"tsql_getdate", 0, getdate, false},
    {"tsql_convert", 2, convert, true},
    {"tsql_convert", 3, convert, true},
};

} // namespace

int registerFunctions(sqlite3 *db)
{
    // Installs both collations, then each function, stopping at the first failure and returning
    // its SQLite code; those already registered stay on the connection.
    int rc = sqlite3_create_collation(db, "tsql", SQLITE_UTF8, nullptr, collateText);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_collation(db, "tsql_date", SQLITE_UTF8, nullptr, collateDate);
    for (const Function &f : kFunctions) {
        if (rc != SQLITE_OK)
            break;
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        rc = sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.call, nullptr,
                                        nullptr, nullptr);
    }
    return rc;
}

} // namespace db::sqlite
