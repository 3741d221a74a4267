/*
 * Implements VB's date functions on top of the calendar module's day serials. Each function splits
 * a Date's serial into a whole day and the seconds of that day with calendar::split. It then works
 * on the civil year, month and day, or on a running count of seconds. Results are built back
 * through checkedDate, which raises 5 for days outside calendar::dayInRange. parseInterval reads
 * the interval name once per call, and the result drives the switch in DateAdd, DateDiff and
 * DatePart; names and text parsing come from the regional settings, and the current time from Qt's
 * local clock.
 */
#include "datetime.h"

#include "calendar.h"
#include "conversion.h"
#include "datetext.h"
#include "error.h"
#include "regional.h"

#include <cmath>

namespace vb {

using calendar::CivilDate;
using calendar::DayTime;

namespace {

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// Matches the interval text against the table without regard to case, so "YYYY" and "yyyy" are the
// same; any other text, including an empty one, raises 5.
Interval parseInterval(const QString &text)
{
    static const struct {
        QLatin1String name;
        Interval interval;
    } table[] = {
        {QLatin1String("yyyy"), Interval::Year},  {QLatin1String("q"), Interval::Quarter},
        {QLatin1String("m"), Interval::Month},    {QLatin1String("y"), Interval::DayOfYear},
        {QLatin1String("d"), Interval::Day},      {QLatin1String("w"), Interval::Weekday},
        {QLatin1String("ww"), Interval::Week},    {QLatin1String("h"), Interval::Hour},
        {QLatin1String("n"), Interval::Minute},   {QLatin1String("s"), Interval::Second},
    };
    for (const auto &row : table) {
        if (text.compare(row.name, Qt::CaseInsensitive) == 0)
            return row.interval;
    }
    raise(err::InvalidProcedureCall);
}

// Every computed Date passes through here: the day is range-checked before it is joined with the
// seconds, so out-of-range arithmetic raises 5 instead of yielding a serial.
Date checkedDate(int64_t day, double seconds)
{
    if (!calendar::dayInRange(day))
        raise(err::InvalidProcedureCall);
    return Date{calendar::join(day, seconds)};
}

// Division rounding toward negative infinity, unlike C++'s truncation: floorDivide(-1, 12) is 0 -
// 1 = -1, which puts month index -1 in year -1 and a second before day 0 on day -1; exact
// multiples such as floorDivide(-24, 12) stay -2.
int64_t floorDivide(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Seconds counted from midnight of day 0; day -1 at 06:00 is -86400 + 21600 = -64800.
int64_t totalSeconds(DayTime t)
{
    return t.day * calendar::kSecondsPerDay + t.seconds;
}

// Splits a second count back into a day and a non-negative seconds value: -1 becomes day -1 with
// 86399 seconds, 23:59:59 on 29/12/1899.
Date fromTotalSeconds(int64_t total)
{
    const int64_t day = floorDivide(total, calendar::kSecondsPerDay);
    return checkedDate(day, double(total - day * calendar::kSecondsPerDay));
}

// Works on a month index (year * 12 + zero-based month) so months carry into years in either
// direction, with the day clamped to the target month: 31/01/2024 + 1 gives index 2024*12 + 1,
// year 2024, month 2, day min(31, 29) = 29. The year test comes first so daysInMonth and
// dayFromCivil only see years 100–9999.
Date addMonths(DayTime t, int64_t months)
{
    const CivilDate c = calendar::civilFromDay(t.day);
    const int64_t index = int64_t(c.year) * 12 + (c.month - 1) + months;
    const int64_t year = floorDivide(index, 12);
    if (year < 100 || year > 9999)
        raise(err::InvalidProcedureCall);
    const int month = int(index - year * 12) + 1;
    const int day = std::min(c.day, calendar::daysInMonth(int(year), month));
    return checkedDate(calendar::dayFromCivil(int(year), month, day), t.seconds);
}

// The day on which the week containing `day` begins, since calendar::weekday numbers days from 1
// on firstDayOfWeek; with Sunday first, a Wednesday (weekday 4) steps back 3 days.
int64_t weekStart(int64_t day, int firstDayOfWeek)
{
    return day - (calendar::weekday(day, firstDayOfWeek) - 1);
}

// Read through fromQDateTime so the clock is taken in local time and keeps its fraction of a
// second.
DayTime now()
{
    const Date d = fromQDateTime(QDateTime::currentDateTime());
    return calendar::split(d.serial);
}

} // namespace

Date Now()
{
    return Date{calendar::join(now())};
}

Date Today()
{
    // The whole day alone, so the serial has no fraction.
    return Date{double(now().day)};
}

Date TimeNow()
{
    return Date{calendar::join(0, now().seconds)};
}

// The year goes through expandYear and the month is folded into it through a month index, so month
// 13 of 2024 is January 2025 and month 0 is December 2023. The day is an offset from the first of
// the month: day 0 is the previous month's last day, day 32 of January is 1 February. The 0–10000
// test only bounds what dayFromCivil sees; the final range is checkedDate's.
Date DateSerial(int year, int month, int day)
{
    const int64_t y = calendar::expandYear(year);
    const int64_t monthIndex = y * 12 + (int64_t(month) - 1);
    const int64_t normalYear = floorDivide(monthIndex, 12);
    if (normalYear < 0 || normalYear > 10000)
        raise(err::InvalidProcedureCall);
    const int normalMonth = int(monthIndex - normalYear * 12) + 1;
    return checkedDate(calendar::dayFromCivil(int(normalYear), normalMonth, 1) + (int64_t(day) - 1), 0);
}

Date TimeSerial(int hour, int minute, int second)
{
    // All parts are summed as seconds, so large or negative parts roll over: TimeSerial(25, 0, 0)
    // is 90000 seconds, day 1 at 01:00; TimeSerial(0, 0, -1) is 23:59:59 on day -1.
    return fromTotalSeconds(int64_t(hour) * 3600 + int64_t(minute) * 60 + second);
}

Date DateAdd(const QString &interval, double number, Date date)
{
    const Interval kind = parseInterval(interval);
    // Rejects NaN, infinities and magnitudes above 1e10 before the integer conversion; the bound
    // also keeps n * 12, 7 * n and n * 3600 far inside int64_t.
    if (!std::isfinite(number) || std::fabs(number) > 1e10)
        raise(err::InvalidProcedureCall);
    // std::nearbyint rounds to nearest in the current rounding mode, by default halves to even:
    // 2.5 adds 2 intervals, 3.5 adds 4.
    const int64_t n = int64_t(std::nearbyint(number));
    const DayTime t = calendar::split(date.serial);
    switch (kind) {
    case Interval::Year: return addMonths(t, n * 12);
    case Interval::Quarter: return addMonths(t, n * 3);
    case Interval::Month: return addMonths(t, n);
    case Interval::Week: return checkedDate(t.day + 7 * n, t.seconds);
    // "y" and "w" add days, exactly as "d" does.
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday: return checkedDate(t.day + n, t.seconds);
    // Time intervals work on total seconds so they carry across midnight in both directions.
    case Interval::Hour: return fromTotalSeconds(totalSeconds(t) + n * 3600);
    case Interval::Minute: return fromTotalSeconds(totalSeconds(t) + n * 60);
    case Interval::Second: return fromTotalSeconds(totalSeconds(t) + n);
    }
    raise(err::InvalidProcedureCall);
}

int64_t DateDiff(const QString &interval, Date date1, Date date2, int firstDayOfWeek, int firstWeekOfYear)
{
    const Interval kind = parseInterval(interval);
    const int firstDay = calendar::resolveFirstDayOfWeek(firstDayOfWeek);
    // Called only for its check; the result is not used.
    calendar::resolveFirstWeekOfYear(firstWeekOfYear);
    const DayTime a = calendar::split(date1.serial);
    const DayTime b = calendar::split(date2.serial);
    const CivilDate ca = calendar::civilFromDay(a.day);
    const CivilDate cb = calendar::civilFromDay(b.day);
    switch (kind) {
    // Year, quarter and month count calendar boundaries, not elapsed time: 31/12/2023 to
    // 01/01/2024 is 1 year, 1 quarter and 1 month though only a day apart.
    case Interval::Year: return cb.year - ca.year;
    case Interval::Quarter: return (int64_t(cb.year) * 4 + (cb.month - 1) / 3) - (int64_t(ca.year) * 4 + (ca.month - 1) / 3);
    case Interval::Month: return (int64_t(cb.year) * 12 + cb.month) - (int64_t(ca.year) * 12 + ca.month);
    case Interval::DayOfYear:
    case Interval::Day: return b.day - a.day;
    // Whole seven-day spans, truncated toward zero whichever date comes first.
    case Interval::Weekday: return (b.day - a.day) / 7;
    // Both days move back to the start of their weeks, so the difference is a multiple of 7 and
    // counts the week starts crossed.
    case Interval::Week: return (weekStart(b.day, firstDay) - weekStart(a.day, firstDay)) / 7;
    // floorDivide keeps boundaries before day 0, where total seconds are negative, counting the
    // same as after it.
    case Interval::Hour: return floorDivide(totalSeconds(b), 3600) - floorDivide(totalSeconds(a), 3600);
    case Interval::Minute: return floorDivide(totalSeconds(b), 60) - floorDivide(totalSeconds(a), 60);
    case Interval::Second: return totalSeconds(b) - totalSeconds(a);
    }
    raise(err::InvalidProcedureCall);
}

int DatePart(const QString &interval, Date date, int firstDayOfWeek, int firstWeekOfYear)
{
    const Interval kind = parseInterval(interval);
    const int firstDay = calendar::resolveFirstDayOfWeek(firstDayOfWeek);
    const int firstWeek = calendar::resolveFirstWeekOfYear(firstWeekOfYear);
    const DayTime t = calendar::split(date.serial);
    const CivilDate c = calendar::civilFromDay(t.day);
    switch (kind) {
    case Interval::Year: return c.year;
    case Interval::Quarter: return (c.month - 1) / 3 + 1;
    case Interval::Month: return c.month;
    // Days since 1 January of the same year, plus one, so 1 January is 1.
    case Interval::DayOfYear: return int(t.day - calendar::dayFromCivil(c.year, 1, 1)) + 1;
    case Interval::Day: return c.day;
    case Interval::Weekday: return calendar::weekday(t.day, firstDay);
    case Interval::Week: return calendar::weekOfYear(t.day, firstDay, firstWeek);
    case Interval::Hour: return t.seconds / 3600;
    case Interval::Minute: return t.seconds / 60 % 60;
    case Interval::Second: return t.seconds % 60;
    }
    raise(err::InvalidProcedureCall);
}

int Year(Date date)
{
    return calendar::civilFromDay(calendar::split(date.serial).day).year;
}

int Month(Date date)
{
    return calendar::civilFromDay(calendar::split(date.serial).day).month;
}

int Day(Date date)
{
    return calendar::civilFromDay(calendar::split(date.serial).day).day;
}

int Hour(Date date)
{
    return calendar::split(date.serial).seconds / 3600;
}

int Minute(Date date)
{
    return calendar::split(date.serial).seconds / 60 % 60;
}

int Second(Date date)
{
    return calendar::split(date.serial).seconds % 60;
}

int Weekday(Date date, int firstDayOfWeek)
{
    return calendar::weekday(calendar::split(date.serial).day, calendar::resolveFirstDayOfWeek(firstDayOfWeek));
}

QString WeekdayName(int weekday, bool abbreviate, int firstDayOfWeek)
{
    const int firstDay = calendar::resolveFirstDayOfWeek(firstDayOfWeek);
    if (weekday < 1 || weekday > 7)
        raise(err::InvalidProcedureCall);
    // Turns a weekday counted from firstDayOfWeek into an index from Sunday, the order of the
    // regional name lists: with Monday first (2), weekday 1 gives (0 + 1) % 7 = 1, Monday, and
    // weekday 7 gives 7 % 7 = 0, Sunday.
    const int fromSunday = (weekday - 1 + firstDay - 1) % 7;
    const RegionalSettings &settings = regional();
    return (abbreviate ? settings.dayAbbreviations : settings.dayNames).value(fromSunday);
}

QString MonthName(int month, bool abbreviate)
{
    if (month < 1 || month > 12)
        raise(err::InvalidProcedureCall);
    const RegionalSettings &settings = regional();
    return (abbreviate ? settings.monthAbbreviations : settings.monthNames).value(month - 1);
}

Date DateValue(const QString &text)
{
    const auto parsed = datetext::parse(text, regional());
    if (!parsed)
        raise(err::TypeMismatch);
    // A text with only a time has no day and gives serial 0, 30/12/1899.
    return Date{double(parsed->day.value_or(0))};
}

Date TimeValue(const QString &text)
{
    const auto parsed = datetext::parse(text, regional());
    if (!parsed)
        raise(err::TypeMismatch);
    // A text with only a date has no seconds and gives midnight.
    return Date{calendar::join(0, parsed->seconds.value_or(0.0))};
}

QDate toQDate(Date date)
{
    const CivilDate c = calendar::civilFromDay(calendar::split(date.serial).day);
    return QDate(c.year, c.month, c.day);
}

Date fromQDate(QDate date)
{
    if (!date.isValid())
        raise(err::TypeMismatch);
    return checkedDate(calendar::dayFromCivil(date.year(), date.month(), date.day()), 0);
}

QDateTime toQDateTime(Date date)
{
    const DayTime t = calendar::split(date.serial);
    // QTime takes whole hours, minutes and seconds from the split seconds of the day.
    return QDateTime(toQDate(date), QTime(t.seconds / 3600, t.seconds / 60 % 60, t.seconds % 60));
}

Date fromQDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        raise(err::TypeMismatch);
    // Converted to local time first, so a UTC or offset QDateTime yields the local wall-clock
    // date; milliseconds are kept as a fraction of the seconds.
    const QDateTime local = dateTime.toLocalTime();
    const QDate d = local.date();
    const double seconds = local.time().msecsSinceStartOfDay() / 1000.0;
    return checkedDate(calendar::dayFromCivil(d.year(), d.month(), d.day()), seconds);
}

} // namespace vb
