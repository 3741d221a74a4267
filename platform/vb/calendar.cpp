/*
 * Converts between proleptic Gregorian dates and day numbers from VB's day 0, splits Date serials
 * into a day and rounded seconds and joins them back, and derives weekdays and week numbers. The
 * civil conversions count years from 1 March, so the leap day ends each shifted year and month
 * lengths follow one formula. weekday and weekOfYear take constants already passed through the two
 * resolve functions, which map 0 to the regional settings and raise 5 outside 1..7 or 1..3.
 */
#include "calendar.h"

#include "error.h"
#include "regional.h"

#include <cmath>

namespace vb::calendar {

namespace {
// Days from 1970-01-01 to 1899-12-30.
constexpr int64_t kEpochOffset = 25569;
} // namespace

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Howard Hinnant's days_from_civil / civil_from_days, shifted to VB's day 0.
int64_t dayFromCivil(int year, int month, int day)
{
    // January and February count in the previous March-based year; era is floor division, so
    // negative years fall in the right 400-year block.
    const int64_t y = int64_t(year) - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days before the shifted month: 1 January is shifted month 10, and (1530+2)/5 = 306 days
    // after 1 March.
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + kEpochOffset;
}

CivilDate civilFromDay(int64_t day)
{
    const int64_t z = day - kEpochOffset + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

DayTime split(double serial)
{
    // A Date built from an arbitrary Double may lie far outside any calendar.
    if (!(serial > -1e9 && serial < 1e9))
        raise(err::Overflow);
    // The fraction is taken by magnitude, so -1.25 splits into day -1 and 21600 seconds; join
    // subtracts the fraction again for negative days.
    const double whole = std::trunc(serial);
    DayTime t{int64_t(whole), int(std::llround(std::fabs(serial - whole) * kSecondsPerDay))};
    if (t.seconds >= kSecondsPerDay) {
        t.seconds -= kSecondsPerDay;
        ++t.day;
    }
    return t;
}

double join(int64_t day, double secondsOfDay)
{
    const double fraction = secondsOfDay / kSecondsPerDay;
    // Negative serials carry the time away from zero: day -1 at 06:00 is -1.25, not -0.75.
    return day >= 0 ? double(day) + fraction : double(day) - fraction;
}

bool dayInRange(int64_t day)
{
    return day >= kMinDay && day <= kMaxDay;
}

int expandYear(int year)
{
    if (year >= 0 && year < 30)
        return year + 2000;
    if (year >= 30 && year < 100)
        return year + 1900;
    return year;
}

int resolveFirstDayOfWeek(int firstDayOfWeek)
{
    if (firstDayOfWeek == 0)
        return regional().firstDayOfWeek;
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7)
        raise(err::InvalidProcedureCall);
    return firstDayOfWeek;
}

int resolveFirstWeekOfYear(int firstWeekOfYear)
{
    if (firstWeekOfYear == 0)
        return regional().firstWeekOfYear;
    if (firstWeekOfYear < 1 || firstWeekOfYear > 3)
        raise(err::InvalidProcedureCall);
    return firstWeekOfYear;
}

int weekday(int64_t day, int firstDayOfWeek)
{
    // Day 0 was a Saturday (7 counted from Sunday).
    const int fromSunday = int(((day + 6) % 7 + 7) % 7) + 1;
    // Day 0 is 7 counted from Sunday; with Monday first (2), (7-2+7)%7+1 gives 6. The double
    // modulo above keeps negative day numbers in 0..6.
    return (fromSunday - firstDayOfWeek + 7) % 7 + 1;
}

static int64_t firstWeekStart(int year, int firstDayOfWeek, int firstWeekOfYear)
{
    const int64_t jan1 = dayFromCivil(year, 1, 1);
    const int wd = weekday(jan1, firstDayOfWeek);
    // With Monday first and 1 January a Friday, wd is 5, the week starts four days earlier and
    // three of its days fall in the year, so rule 2 moves the start a week on; rule 3 does so
    // whenever 1 January is not the week's first day.
    int64_t start = jan1 - (wd - 1);
    const int daysInFirstWeek = 8 - wd;
    if ((firstWeekOfYear == 2 && daysInFirstWeek < 4) || (firstWeekOfYear == 3 && wd != 1))
        start += 7;
    return start;
}

int weekOfYear(int64_t day, int firstDayOfWeek, int firstWeekOfYear)
{
    const int year = civilFromDay(day).year;
    int64_t start = firstWeekStart(year, firstDayOfWeek, firstWeekOfYear);
    if (day < start)
        start = firstWeekStart(year - 1, firstDayOfWeek, firstWeekOfYear);
    return int((day - start) / 7) + 1;
}

} // namespace vb::calendar
