/*
 * Checks the VB date functions under the regional settings, where dates print day first and
 * weekday and month names are in Spanish. It covers DateAdd, DateDiff, DateSerial, TimeSerial,
 * DatePart, the part and name functions, and the value and Qt conversions. Most dates are built by
 * the helper at, which starts from DateSerial and adds the seconds of the time of day. Results are
 * compared as CStr text, so a failure shows a readable date rather than a serial.
 */
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include "vbtest.h"

#include <gtest/gtest.h>

using vb::Date;

namespace {

Date at(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    // Adding serials would go the wrong way before 30/12/1899, where the time counts forward
    // from a negative day.
    return vb::DateAdd(QStringLiteral("s"), h * 3600 + n * 60 + s, vb::DateSerial(y, m, d));
}

// Compares through CStr, so two serials count as equal whenever they print alike to the second.
std::string text(Date d)
{
    return vb::CStr(d).toStdString();
}

TEST(DateTime, DateAddClampsToTheMonthEnd)
{
    struct Row {
        const char *interval;
        double number;
        Date from, expected;
    };
    // Month, quarter and year steps keep the day where it exists and otherwise fall to the month's
    // last day: 31 January plus one month gives 28 February, or 29 in 2024. "M" works like "m".
    // "y" and "w" add days and "ww" adds weeks. Adding 86400 seconds to 29/12/1899 6:00 gives
    // 30/12/1899 6:00. A day count of 1.6 adds 2 days.
    const Row rows[] = {
        {"m", 1, at(2023, 1, 31), at(2023, 2, 28)},
        {"m", 1, at(2024, 1, 31, 10, 30), at(2024, 2, 29, 10, 30)},
        {"m", -1, at(2024, 3, 31), at(2024, 2, 29)},
        {"M", 13, at(2023, 1, 31), at(2024, 2, 29)},
        {"yyyy", 1, at(2024, 2, 29), at(2025, 2, 28)},
        {"yyyy", 4, at(2024, 2, 29), at(2028, 2, 29)},
        {"q", 1, at(2023, 11, 30), at(2024, 2, 29)},
        {"d", -1, at(2024, 3, 1), at(2024, 2, 29)},
        {"y", 365, at(2023, 1, 1), at(2024, 1, 1)},
        {"w", 2, at(2024, 1, 1), at(2024, 1, 3)},
        {"ww", 1, at(2024, 12, 28), at(2025, 1, 4)},
        {"h", 25, at(2023, 12, 31, 23), at(2024, 1, 2, 0)},
        {"n", -1, at(2000, 1, 1), at(1999, 12, 31, 23, 59)},
        {"s", 86400, at(1899, 12, 29, 6), at(1899, 12, 30, 6)},
        {"d", 1.6, at(2024, 1, 1), at(2024, 1, 3)},
    };
    for (const Row &r : rows) {
        const Date got = vb::DateAdd(QString::fromLatin1(r.interval), r.number, r.from);
        EXPECT_EQ(text(got), text(r.expected)) << r.interval << " " << r.number << " from " << text(r.from);
    }
    // An unknown interval raises an invalid procedure call, as does a result past year 9999 or
    // before year 100.
    EXPECT_EQ(vbErrorOf([] { vb::DateAdd(QStringLiteral("x"), 1, at(2024, 1, 1)); }), vb::err::InvalidProcedureCall);
    EXPECT_EQ(vbErrorOf([] { vb::DateAdd(QStringLiteral("yyyy"), 1, at(9999, 6, 1)); }), vb::err::InvalidProcedureCall);
    EXPECT_EQ(vbErrorOf([] { vb::DateAdd(QStringLiteral("d"), -1, at(100, 1, 1)); }), vb::err::InvalidProcedureCall);
}

TEST(DateTime, DateDiffCountsBoundaries)
{
    struct Row {
        const char *interval;
        Date a, b;
        int64_t expected;
        // 1 starts weeks on Sunday, as the Saturday-to-Sunday row below shows.
        int firstDayOfWeek = 1;
    };
    // DateDiff counts the boundaries crossed, not the time that passed. 31 December to 1 January
    // is one year, while 1 January to 31 December of the same year is 0. "w" counts whole
    // seven-day spans. "ww" counts first days of the week passed, not counting the start date, and
    // the count is negative when the first date is later.
    const Row rows[] = {
        {"yyyy", at(2023, 12, 31), at(2024, 1, 1), 1},
        {"yyyy", at(2023, 1, 1), at(2023, 12, 31), 0},
        {"yyyy", at(2024, 1, 1), at(2023, 12, 31), -1},
        {"q", at(2023, 3, 31), at(2023, 4, 1), 1},
        {"m", at(2024, 1, 31), at(2024, 2, 1), 1},
        {"m", at(2023, 12, 1), at(2021, 11, 30), -25},
        {"d", at(2024, 1, 1, 23, 59), at(2024, 1, 2, 0, 1), 1},
        {"d", at(2024, 1, 1), at(2024, 1, 1, 23, 59), 0},
        {"y", at(2024, 1, 1), at(2025, 1, 1), 366},
        {"w", at(2024, 1, 1), at(2024, 1, 8), 1},
        {"w", at(2024, 1, 1), at(2024, 1, 7), 0},
        {"ww", at(2024, 1, 6), at(2024, 1, 7), 1},    // Saturday to Sunday
        {"ww", at(2024, 1, 6), at(2024, 1, 7), 0, 2}, // weeks from Monday
        {"ww", at(2024, 1, 7), at(2024, 1, 13), 0},   // from a Sunday, Saturday is not a boundary
        {"ww", at(2024, 1, 7), at(2024, 1, 14), 1},
        {"ww", at(2024, 1, 14), at(2024, 1, 7), -1},
        {"h", at(2024, 1, 1, 10, 59), at(2024, 1, 1, 11, 0), 1},
        {"n", at(2024, 1, 1, 10, 0, 59), at(2024, 1, 1, 10, 1, 0), 1},
        {"s", at(2024, 1, 1), at(2024, 1, 2), 86400},
        {"h", at(1899, 12, 29, 23), at(1899, 12, 30, 1), 2},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(vb::DateDiff(QString::fromLatin1(r.interval), r.a, r.b, r.firstDayOfWeek), r.expected)
            << r.interval << " " << text(r.a) << " to " << text(r.b);
    }
    // A first day of the week above 7 is rejected.
    EXPECT_EQ(vbErrorOf([] { vb::DateDiff(QStringLiteral("d"), at(2024, 1, 1), at(2024, 1, 2), 8); }),
              vb::err::InvalidProcedureCall);
}

TEST(DateTime, SerialsRollOver)
{
    struct Row {
        Date got, expected;
    };
    // Out-of-range parts carry over. Day 30 of February 2024 is 1 March, month 13 is January of
    // the next year, and day or month 0 steps back one. Negative months and days count further
    // back. Years 0 to 29 map to the 2000s and 30 to 99 to the 1900s. TimeSerial past 24 hours
    // moves to the day after the origin, and negative minutes borrow from the hour.
    const Row rows[] = {
        {vb::DateSerial(2024, 2, 30), at(2024, 3, 1)},
        {vb::DateSerial(2023, 13, 1), at(2024, 1, 1)},
        {vb::DateSerial(2024, 3, 0), at(2024, 2, 29)},
        {vb::DateSerial(2024, 0, 1), at(2023, 12, 1)},
        {vb::DateSerial(2024, -11, -1), at(2022, 12, 30)},
        {vb::DateSerial(29, 1, 1), at(2029, 1, 1)},
        {vb::DateSerial(30, 1, 1), at(1930, 1, 1)},
        {vb::DateSerial(99, 12, 31), at(1999, 12, 31)},
        {vb::TimeSerial(25, 0, 0), at(1899, 12, 31, 1)},
        {vb::TimeSerial(12, -15, 0), at(1899, 12, 30, 11, 45)},
        {vb::TimeSerial(0, 0, 90), at(1899, 12, 30, 0, 1, 30)},
    };
    for (const Row &r : rows)
        EXPECT_EQ(text(r.got), text(r.expected));
    // Serial 0 is the origin, 30/12/1899. 2000-01-01 is 36526 days later, and 6 hours is a quarter
    // of a day.
    EXPECT_DOUBLE_EQ(vb::DateSerial(1899, 12, 30).serial, 0.0);
    EXPECT_DOUBLE_EQ(vb::DateSerial(2000, 1, 1).serial, 36526.0);
    EXPECT_DOUBLE_EQ(vb::TimeSerial(6, 0, 0).serial, 0.25);
    EXPECT_EQ(vbErrorOf([] { vb::DateSerial(10000, 1, 1); }), vb::err::InvalidProcedureCall);
}

TEST(DateTime, PartsWeeksAndNames)
{
    const Date fri = at(2021, 1, 1, 13, 45, 30);
    // The two 2s ask for weeks from Monday and a first week of at least four days. Under those
    // rules Friday 1 January 2021 falls in week 53 of the previous year.
    EXPECT_EQ(vb::DatePart(QStringLiteral("ww"), fri, 2, 2), 53); // ISO-like: belongs to 2020
    EXPECT_EQ(vb::DatePart(QStringLiteral("ww"), at(2021, 1, 4), 2, 2), 1);
    EXPECT_EQ(vb::DatePart(QStringLiteral("ww"), fri, 1, 1), 1);
    EXPECT_EQ(vb::DatePart(QStringLiteral("ww"), at(2021, 1, 3), 1, 3), 1); // first full week from Sunday 3rd
    // 2024 is a leap year, so 31 December is day 366.
    EXPECT_EQ(vb::DatePart(QStringLiteral("y"), at(2024, 12, 31)), 366);
    EXPECT_EQ(vb::DatePart(QStringLiteral("q"), at(2024, 7, 1)), 3);
    // With weeks from Sunday a Friday is day 6, and with weeks from Monday it is day 5. 0 takes
    // the regional setting, which is Monday.
    EXPECT_EQ(vb::DatePart(QStringLiteral("w"), fri), 6);
    EXPECT_EQ(vb::DatePart(QStringLiteral("w"), fri, 2), 5);
    EXPECT_EQ(vb::DatePart(QStringLiteral("n"), fri), 45);
    EXPECT_EQ(vb::Year(fri), 2021);
    EXPECT_EQ(vb::Month(fri), 1);
    EXPECT_EQ(vb::Day(fri), 1);
    EXPECT_EQ(vb::Hour(fri), 13);
    EXPECT_EQ(vb::Minute(fri), 45);
    EXPECT_EQ(vb::Second(fri), 30);
    // The serial -1.25 reads as 29 December at 6:00, because the time counts forward from the
    // negative day.
    EXPECT_EQ(vb::Day(Date{-1.25}), 29);
    EXPECT_EQ(vb::Hour(Date{-1.25}), 6);
    EXPECT_EQ(vb::Weekday(fri), 6);
    EXPECT_EQ(vb::Weekday(fri, 0), 5); // regional weeks start on Monday
    // Day 1 is named after the given first day of the week: domingo from Sunday, and lunes from
    // Monday (2). With 0, the regional Monday start makes day 3 Wednesday.
    EXPECT_EQ(vb::WeekdayName(1), QStringLiteral("domingo"));
    EXPECT_EQ(vb::WeekdayName(1, false, 2), QStringLiteral("lunes"));
    EXPECT_EQ(vb::WeekdayName(3, true, 0), QStringLiteral("mié"));
    EXPECT_EQ(vb::MonthName(12, true), QStringLiteral("dic"));
    EXPECT_EQ(vb::MonthName(3), QStringLiteral("marzo"));
    EXPECT_EQ(vbErrorOf([] { vb::MonthName(13); }), vb::err::InvalidProcedureCall);
    EXPECT_EQ(vbErrorOf([] { vb::WeekdayName(0); }), vb::err::InvalidProcedureCall);
}

TEST(DateTime, ValuesAndQtConversions)
{
    // DateValue drops the time and TimeValue drops the date.
    EXPECT_EQ(vb::DateValue(QStringLiteral("15/03/2023 10:30")).serial, 45000.0);
    EXPECT_DOUBLE_EQ(vb::TimeValue(QStringLiteral("15/03/2023 18:00")).serial, 0.75);
    EXPECT_EQ(vbErrorOf([] { vb::DateValue(QStringLiteral("mañana")); }), vb::err::TypeMismatch);
    // The Qt round trips hold across years 100 to 9999, including a date before the origin.
    for (const QDate d : {QDate(100, 1, 1), QDate(1899, 12, 29), QDate(2024, 2, 29), QDate(9999, 12, 31)})
        EXPECT_EQ(vb::toQDate(vb::fromQDate(d)), d);
    const QDateTime dt(QDate(2024, 5, 6), QTime(7, 8, 9));
    EXPECT_EQ(vb::toQDateTime(vb::fromQDateTime(dt)), dt);
    EXPECT_EQ(text(vb::fromQDateTime(dt)), "06/05/2024 7:08:09");
    // An invalid QDate raises a type mismatch. A serial far beyond the calendar overflows when its
    // year is read.
    EXPECT_EQ(vbErrorOf([] { vb::fromQDate(QDate()); }), vb::err::TypeMismatch);
    EXPECT_EQ(vbErrorOf([] { vb::Year(Date{1e300}); }), vb::err::Overflow);
    const Date now = vb::Now();
    // Today is the whole-day part of Now, and TimeNow carries no day part.
    EXPECT_EQ(vb::Today().serial, std::floor(now.serial));
    EXPECT_LT(vb::TimeNow().serial, 1.0);
}

} // namespace
