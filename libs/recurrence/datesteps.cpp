/*
 * Small date steps over the vb date functions, used for the occurrence walks: adding or diffing
 * seconds, days, months or years, reading a day's seconds, setting a time of day and finding a
 * month's last day.
 */
#include "datesteps.h"

#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

namespace recurrence {

vb::Date addSeconds(vb::Date d, long long seconds)
{
    return vb::DateAdd(QStringLiteral("s"), static_cast<double>(seconds), d);
}

vb::Date addDays(vb::Date d, long long days)
{
    return vb::DateAdd(QStringLiteral("d"), static_cast<double>(days), d);
}

vb::Date addMonths(vb::Date d, long long months)
{
    return vb::DateAdd(QStringLiteral("m"), static_cast<double>(months), d);
}

vb::Date addYears(vb::Date d, long long years)
{
    return vb::DateAdd(QStringLiteral("yyyy"), static_cast<double>(years), d);
}

long long dayDiff(vb::Date a, vb::Date b) { return vb::DateDiff(QStringLiteral("d"), a, b); }
long long monthDiff(vb::Date a, vb::Date b) { return vb::DateDiff(QStringLiteral("m"), a, b); }
long long yearDiff(vb::Date a, vb::Date b) { return vb::DateDiff(QStringLiteral("yyyy"), a, b); }
// True only when a is strictly before b, compared to the second.
bool earlier(vb::Date a, vb::Date b) { return vb::DateDiff(QStringLiteral("s"), a, b) > 0; }

vb::Date atTime(vb::Date d, int hours, int minutes, int seconds)
{
    // Out-of-range parts raise a type mismatch instead of rolling over into the next unit.
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
        vb::raise(vb::err::TypeMismatch);
    // The time is dropped first, so a day at 14:30 with 9, 0, 0 gives 09:00 on that day.
    const vb::Date day = vb::DateSerial(vb::Year(d), vb::Month(d), vb::Day(d));
    return addSeconds(day, hours * 3600LL + minutes * 60LL + seconds);
}

int secondsOfDay(vb::Date d) { return vb::Hour(d) * 3600 + vb::Minute(d) * 60 + vb::Second(d); }

vb::Date lastDayOfMonth(vb::Date d)
{
    // Goes back to day 1, one month on, then one day back: 15 Feb 2024 becomes 1 Feb, then 1 Mar,
    // then 29 Feb.
    return addDays(addMonths(addDays(d, 1 - vb::Day(d)), 1), -1);
}

QString generalDate(vb::Date d) { return vb::CStr(vb::Variant(d)); }

} // namespace recurrence
