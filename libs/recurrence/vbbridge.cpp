/*
 * Converts VB date serials (whole days from 30/12/1899 plus a fraction of a day) to and from a
 * QDate with seconds since midnight, and builds VB-style calendar steps, differences and text
 * forms on that pair. `split` and `join` are the only ways between the two forms, and every date
 * function goes through them, so their range checks raise Overflow for all callers. `timeline`
 * turns a serial into signed seconds from the epoch for ordering and second arithmetic. The text
 * readers use the C locale and fall back to Spanish, and the Variant conversions dispatch on the
 * stored type, raising TypeMismatch when no case fits.
 */
#include "vbbridge.h"

#include "vb/error.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <cmath>
#include <limits>

namespace recurrence::vbbridge {

namespace {

constexpr int kSecondsPerDay = 86400;
const QDate kEpoch(1899, 12, 30);

struct Parts {
    QDate date;
    int seconds = 0;
};

// VB keeps the time of day of a date before the epoch as a positive fraction after a negative
// whole part: -1.25 is 29/12/1899 06:00.
Parts split(vb::Date d)
{
    // For negative serials the fraction is taken as a magnitude: -1.25 gives whole -1, 0.25 of a
    // day = 21600 s, so the day is 29/12/1899 at 06:00.
    const double whole = std::trunc(d.serial);
    long long seconds = std::llround(std::fabs(d.serial - whole) * kSecondsPerDay);
    QDate date = kEpoch.addDays(static_cast<qint64>(whole));
    // Rounding a fraction just under 1 can reach 86400 s; that carries into the next calendar day
    // so seconds stays within 0..86399.
    if (seconds >= kSecondsPerDay) {
        date = date.addDays(1);
        seconds -= kSecondsPerDay;
    }
    // A serial too large for QDate gives an invalid date, which is reported as Overflow.
    if (!date.isValid())
        vb::raise(vb::err::Overflow);
    return {date, static_cast<int>(seconds)};
}

vb::Date join(QDate date, int seconds)
{
    // Only years 100 to 9999 make a date; anything else, including an invalid result from
    // addMonths or a roll past the range, raises Overflow.
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        vb::raise(vb::err::Overflow);
    const double days = static_cast<double>(kEpoch.daysTo(date));
    const double fraction = static_cast<double>(seconds) / kSecondsPerDay;
    // Before the epoch the time is subtracted so it reads as a positive fraction after the
    // negative whole part: 29/12/1899 06:00 is days -1, fraction 0.25, serial -1.25.
    return vb::Date{days >= 0 ? days + fraction : days - fraction};
}

// Signed seconds from the epoch, increasing with real time even where serials do not: -1.25 gives
// -86400 + 21600 = -64800, later than -1.0 at -86400.
long long timeline(vb::Date d)
{
    const Parts p = split(d);
    return kEpoch.daysTo(p.date) * kSecondsPerDay + p.seconds;
}

} // namespace

// Blanks anywhere are skipped, a sign counts only as the first kept character and only the first
// point counts; the first other character ends the number. " 1 2.5x" reads "12.5"; "1.2.3" reads
// 1.2; "--5" keeps only "-", which fails to parse and gives 0.
double val(const QString &text)
{
    QString digits;
    bool seenPoint = false;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if (digits.isEmpty() && (c == u'-' || c == u'+')) {
            digits += c;
        } else if (c.isDigit()) {
            digits += c;
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            digits += c;
        } else {
            break;
        }
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(digits, &ok);
    return ok ? value : 0.0;
}

// The C locale is tried first, then the Spanish one, so a decimal comma is also accepted; blank
// text is never numeric.
bool isNumeric(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    bool ok = false;
    QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        QLocale(QLocale::Spanish, QLocale::Spain).toDouble(trimmed, &ok);
    return ok;
}

int16_t cint(const QString &text)
{
    if (!isNumeric(text))
        vb::raise(vb::err::TypeMismatch);
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale(QLocale::Spanish, QLocale::Spain).toDouble(trimmed);
    // "2.5" gives 2 and "3.5" gives 4; the range check is on the rounded value, so "40000" raises
    // Overflow.
    const double rounded = std::nearbyint(value); // the default rounding mode is half to even
    if (rounded < std::numeric_limits<int16_t>::min() || rounded > std::numeric_limits<int16_t>::max())
        vb::raise(vb::err::Overflow);
    return static_cast<int16_t>(rounded);
}

QString zeroPadded(long long value, int digits)
{
    // The sign stays outside the padding: -5 with 3 digits gives "-005".
    const QString text = QString::number(std::llabs(value)).rightJustified(digits, u'0');
    return value < 0 ? u'-' + text : text;
}

QString formatHourMinute(const QString &digits)
{
    if (!isNumeric(digits))
        return digits;
    // The number goes through val and is rounded, then split before its last two digits: "12345"
    // gives "123:45".
    const QString number = zeroPadded(std::llround(val(digits)), 4);
    return number.left(number.size() - 2) + u':' + number.right(2);
}

int year(vb::Date d) { return split(d).date.year(); }
int month(vb::Date d) { return split(d).date.month(); }
int day(vb::Date d) { return split(d).date.day(); }
// Qt numbers Monday 1 to Sunday 7; % 7 + 1 maps Sunday to 1, Monday to 2 and Saturday to 7.
int weekday(vb::Date d) { return split(d).date.dayOfWeek() % 7 + 1; }
int secondsOfDay(vb::Date d) { return split(d).seconds; }

vb::Date dateSerial(int year, int month, int day)
{
    // Month overflow is folded into the year through a single month count: year 2024, month 13
    // gives 2025-01 and month 0 gives 2023-12.
    const int monthIndex = year * 12 + (month - 1);
    const QDate first(monthIndex / 12, monthIndex % 12 + 1, 1);
    // The day is added to the first of the month, so day 0 is the last day of the previous month
    // and 32 January is 1 February.
    return join(first.addDays(day - 1), 0);
}

vb::Date atTime(vb::Date d, int hours, int minutes, int seconds)
{
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
        vb::raise(vb::err::TypeMismatch);
    // Only the calendar day of d is kept; its old time is replaced.
    return join(split(d).date, hours * 3600 + minutes * 60 + seconds);
}

vb::Date addSeconds(vb::Date d, long long seconds)
{
    const long long total = timeline(d) + seconds;
    // Floor division, so a negative total lands on the earlier day with a positive remainder:
    // -64800 gives days -1 and 21600 s, 29/12/1899 06:00.
    const long long days = total >= 0 ? total / kSecondsPerDay : -((-total + kSecondsPerDay - 1) / kSecondsPerDay);
    return join(kEpoch.addDays(days), static_cast<int>(total - days * kSecondsPerDay));
}

vb::Date addDays(vb::Date d, long long days)
{
    // Day, month and year steps keep the time of day and move only the calendar date.
    const Parts p = split(d);
    return join(p.date.addDays(days), p.seconds);
}

vb::Date addMonths(vb::Date d, long long months)
{
    const Parts p = split(d);
    // QDate::addMonths clamps the day, so 31/01/2024 plus one month is 29/02/2024.
    return join(p.date.addMonths(static_cast<int>(months)), p.seconds);
}

vb::Date addYears(vb::Date d, long long years)
{
    const Parts p = split(d);
    return join(p.date.addYears(static_cast<int>(years)), p.seconds);
}

// Times of day are ignored: 23:59 to 00:01 on the next day counts 1.
long long dayDiff(vb::Date a, vb::Date b) { return split(a).date.daysTo(split(b).date); }

long long monthDiff(vb::Date a, vb::Date b)
{
    const QDate x = split(a).date;
    const QDate y = split(b).date;
    // Only year and month count: 31/01 to 01/02 gives 1.
    return (y.year() - x.year()) * 12LL + (y.month() - x.month());
}

long long yearDiff(vb::Date a, vb::Date b) { return split(b).date.year() - split(a).date.year(); }

bool earlier(vb::Date a, vb::Date b) { return timeline(a) < timeline(b); }

QString generalDate(vb::Date d)
{
    const Parts p = split(d);
    // The date part uses a fixed day/month/year pattern; seconds past midnight add an unpadded
    // hour, such as "01/03/2024 9:00:00".
    QString text = p.date.toString(QStringLiteral("dd/MM/yyyy"));
    if (p.seconds != 0)
        text += u' ' + QTime::fromMSecsSinceStartOfDay(p.seconds * 1000).toString(QStringLiteral("H:mm:ss"));
    return text;
}

bool parseDate(const QString &text, vb::Date &result)
{
    // Tried in order; the first pattern that yields a valid QDateTime wins.
    static const char *const formats[] = {"d/M/yyyy H:mm:ss", "d/M/yyyy H:mm", "d/M/yyyy",
                                          "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                                          "yyyy-MM-dd"};
    const QString trimmed = text.trimmed();
    for (const char *format : formats) {
        const QDateTime parsed = QDateTime::fromString(trimmed, QString::fromLatin1(format));
        if (parsed.isValid()) {
            // Milliseconds are dropped, and join can still raise Overflow for a year outside 100
            // to 9999.
            result = join(parsed.date(), parsed.time().msecsSinceStartOfDay() / 1000);
            return true;
        }
    }
    return false;
}

} // namespace recurrence::vbbridge

namespace recurrence::vbbridge {

QString cstr(const vb::Variant &value)
{
    switch (value.type()) {
    case vb::VarType::Empty:
        return {};
    case vb::VarType::String:
        return value.asString();
    case vb::VarType::Boolean:
        // Booleans become the Spanish words; every type not listed goes through cdbl, which raises
        // TypeMismatch for types it cannot read.
        return value.asBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    case vb::VarType::Date:
        return generalDate(value.asDate());
    default:
        // Fifteen significant digits in general format.
        return QString::number(cdbl(value), 'g', 15);
    }
}

double cdbl(const vb::Variant &value)
{
    switch (value.type()) {
    case vb::VarType::Empty:
        return 0;
    case vb::VarType::Boolean:
        // VB's True is -1.
        return value.asBool() ? -1 : 0;
    case vb::VarType::Byte:
        return value.asByte();
    case vb::VarType::Integer:
        return value.asInteger();
    case vb::VarType::Long:
        return value.asLong();
    case vb::VarType::Single:
        return value.asSingle();
    case vb::VarType::Double:
    // A Date converts to its serial.
    case vb::VarType::Date:
        return value.asDouble();
    case vb::VarType::Currency:
        return static_cast<double>(value.asCurrency().scaled) / vb::Currency::scale;
    case vb::VarType::String:
        if (isNumeric(value.asString()))
            return val(value.asString().trimmed().replace(u',', u'.'));
        break;
    default:
        break;
    }
    vb::raise(vb::err::TypeMismatch);
}

bool isDate(const vb::Variant &value)
{
    vb::Date ignored;
    // Numbers are not dates here, although cdate accepts them.
    return value.type() == vb::VarType::Date
           || (value.isString() && parseDate(value.asString(), ignored));
}

// Tried in order: a stored date, a text that parses as a date, then a number taken as a serial;
// anything else raises TypeMismatch.
vb::Date cdate(const vb::Variant &value)
{
    if (value.type() == vb::VarType::Date)
        return value.asDate();
    vb::Date result;
    if (value.isString() && parseDate(value.asString(), result))
        return result;
    if (value.isNumberType())
        return vb::Date{cdbl(value)};
    vb::raise(vb::err::TypeMismatch);
}

} // namespace recurrence::vbbridge
