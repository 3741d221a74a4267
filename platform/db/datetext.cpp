#include "db/datetext.h"

#include <QDate>

#include <cmath>
#include <iterator>

namespace db {
namespace {

// QDate's day number of 30/12/1899, the day VB's dates count from.
constexpr qint64 kZeroDay = 2415019;

bool readNumber(QStringView text, qsizetype &at, int digits, int &value)
{
    if (at + digits > text.size())
        return false;
    value = 0;
    for (int k = 0; k < digits; ++k) {
        // Stored dates are ASCII; other digits are not part of the stored forms.
        const char16_t c = text[at + k].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    at += digits;
    return true;
}

bool expect(QStringView text, qsizetype &at, QChar c)
{
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

// Days from 1 January 1970 to a date of the proleptic Gregorian calendar (QDate's), by the
// era arithmetic that needs no table and no checks.
constexpr qint64 daysFromCivil(int year, int month, int day)
{
    year -= month <= 2;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// 1 January 1970 in VB's day count.
constexpr qint64 kUnixEpochDay = 25569;

int daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))
        return 29;
    return kDays[month - 1];
}

vb::Date serialOf(qint64 day, const DateParts &p)
{
    const double time
        = (p.hour * 3600000.0 + p.minute * 60000.0 + p.second * 1000.0 + p.millisecond)
          / 86400000.0;
    return vb::Date{day >= 0 ? double(day) + time : double(day) - time};
}

template <class Char> bool digitsAt(const Char *s, int at, int count, int &value)
{
    value = 0;
    for (int k = at; k < at + count; ++k) {
        const unsigned digit = unsigned(s[k]) - unsigned('0');
        if (digit > 9)
            return false;
        value = value * 10 + int(digit);
    }
    return true;
}

// The forms the database writes ("yyyy-mm-dd", then " hh:mm:ss", then ".zzz") and the
// "yyyymmdd" of statement literals, read by position: they are nearly every date read or
// compared, and the general reader costs several times more. Null for any other text, which the
// general reader then decides on.
template <class Char> std::optional<vb::Date> parseStoredForm(const Char *s, qsizetype n)
{
    DateParts p;
    if (n == 8) {
        if (!digitsAt(s, 0, 4, p.year) || !digitsAt(s, 4, 2, p.month) || !digitsAt(s, 6, 2, p.day))
            return std::nullopt;
    } else if (n == 10 || n == 19 || n == 23) {
        if (s[4] != '-' || s[7] != '-' || !digitsAt(s, 0, 4, p.year) || !digitsAt(s, 5, 2, p.month)
            || !digitsAt(s, 8, 2, p.day))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (p.year < 1 || p.month < 1 || p.month > 12 || p.day < 1
        || p.day > daysInMonth(p.year, p.month))
        return std::nullopt;
    if (n >= 19) {
        if (s[10] != ' ' || s[13] != ':' || s[16] != ':' || !digitsAt(s, 11, 2, p.hour)
            || !digitsAt(s, 14, 2, p.minute) || !digitsAt(s, 17, 2, p.second) || p.hour > 23
            || p.minute > 59 || p.second > 59)
            return std::nullopt;
        if (n == 23 && (s[19] != '.' || !digitsAt(s, 20, 3, p.millisecond)))
            return std::nullopt;
    }
    return serialOf(daysFromCivil(p.year, p.month, p.day) + kUnixEpochDay, p);
}

} // namespace

DateParts toParts(vb::Date date)
{
    const double serial = date.serial;
    const double days = std::trunc(serial);
    // Milliseconds of the day, rounded so that stored seconds survive a round trip.
    qint64 ms = std::llround(std::fabs(serial - days) * 86400000.0);
    qint64 day = qint64(days);
    // The fraction counts forward from the day's start on both sides of 30/12/1899, so a time
    // rounded up to midnight is the start of the next calendar day.
    if (ms >= 86400000) {
        ms -= 86400000;
        ++day;
    }
    const QDate d = QDate::fromJulianDay(day + kZeroDay);
    DateParts p;
    p.year = d.year();
    p.month = d.month();
    p.day = d.day();
    p.hour = int(ms / 3600000);
    p.minute = int(ms / 60000 % 60);
    p.second = int(ms / 1000 % 60);
    p.millisecond = int(ms % 1000);
    return p;
}

vb::Date fromParts(const DateParts &p)
{
    return serialOf(QDate(p.year, p.month, p.day).toJulianDay() - kZeroDay, p);
}

std::optional<vb::Date> parseDateText(QStringView text)
{
    if (const auto stored = parseStoredForm(text.utf16(), text.size()))
        return stored;
    text = text.trimmed();
    DateParts p;
    qsizetype at = 0;
    if (!readNumber(text, at, 4, p.year))
        return std::nullopt;
    const bool dashed = expect(text, at, u'-');
    if (!readNumber(text, at, 2, p.month) || (dashed && !expect(text, at, u'-'))
        || !readNumber(text, at, 2, p.day))
        return std::nullopt;
    if (!QDate::isValid(p.year, p.month, p.day))
        return std::nullopt;
    if (at < text.size()) {
        if (!expect(text, at, u' ') && !expect(text, at, u'T'))
            return std::nullopt;
        if (!readNumber(text, at, 2, p.hour) || !expect(text, at, u':')
            || !readNumber(text, at, 2, p.minute))
            return std::nullopt;
        if (expect(text, at, u':') && !readNumber(text, at, 2, p.second))
            return std::nullopt;
        if (expect(text, at, u'.')) {
            int digits = 0;
            int value = 0;
            while (at < text.size() && text[at].isDigit()) {
                if (digits < 3) {
                    value = value * 10 + text[at].digitValue();
                    ++digits;
                }
                ++at;
            }
            while (digits++ < 3)
                value *= 10;
            p.millisecond = value;
        }
        if (at != text.size() || p.hour > 23 || p.minute > 59 || p.second > 59)
            return std::nullopt;
    }
    return fromParts(p);
}

std::optional<vb::Date> parseDateUtf8(QByteArrayView text)
{
    if (const auto stored = parseStoredForm(text.data(), text.size()))
        return stored;
    // Other forms are short ASCII too, widened on the stack; other bytes never read as digits.
    char16_t wide[32];
    if (text.size() >= qsizetype(std::size(wide)))
        return std::nullopt;
    for (qsizetype k = 0; k < text.size(); ++k)
        wide[k] = uchar(text[k]);
    return parseDateText(QStringView(wide, text.size()));
}

bool hasStoredDateShape(QByteArrayView text)
{
    const qsizetype n = text.size();
    if (n != 10 && n != 19 && n != 23)
        return false;
    static constexpr char kShape[] = "dddd-dd-dd dd:dd:dd.ddd";
    for (qsizetype k = 0; k < n; ++k) {
        const char c = text[k];
        if (kShape[k] == 'd' ? unsigned(c) - unsigned('0') > 9 : c != kShape[k])
            return false;
    }
    return true;
}

QString dateText(vb::Date date)
{
    const DateParts p = toParts(date);
    QString text = QStringLiteral("%1-%2-%3")
                       .arg(p.year, 4, 10, QLatin1Char('0'))
                       .arg(p.month, 2, 10, QLatin1Char('0'))
                       .arg(p.day, 2, 10, QLatin1Char('0'));
    if (p.hour || p.minute || p.second || p.millisecond) {
        text += QStringLiteral(" %1:%2:%3")
                    .arg(p.hour, 2, 10, QLatin1Char('0'))
                    .arg(p.minute, 2, 10, QLatin1Char('0'))
                    .arg(p.second, 2, 10, QLatin1Char('0'));
        if (p.millisecond)
            text += QStringLiteral(".%1").arg(p.millisecond, 3, 10, QLatin1Char('0'));
    }
    return text;
}

} // namespace db
