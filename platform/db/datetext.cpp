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
    const qint64 day = QDate(p.year, p.month, p.day).toJulianDay() - kZeroDay;
    const double time
        = (p.hour * 3600000.0 + p.minute * 60000.0 + p.second * 1000.0 + p.millisecond)
          / 86400000.0;
    return vb::Date{day >= 0 ? double(day) + time : double(day) - time};
}

std::optional<vb::Date> parseDateText(QStringView text)
{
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
    // Stored dates are short ASCII, widened on the stack; other bytes never read as digits.
    char16_t wide[32];
    if (text.size() >= qsizetype(std::size(wide)))
        return std::nullopt;
    for (qsizetype k = 0; k < text.size(); ++k)
        wide[k] = uchar(text[k]);
    return parseDateText(QStringView(wide, text.size()));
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
