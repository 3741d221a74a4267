/*
 * Checks the date arithmetic behind the rules. SiguienteOcurrencia steps one occurrence at a time,
 * and the weekday and month helpers place a date within a week or month. occurrencesInRange lists
 * a range from a known occurrence, and countOrLastOccurrence either counts the occurrences up to
 * an end or finds the date of a given occurrence. ClosedForms checks that countOrLastOccurrence
 * agrees with the step-by-step count of ContarOcurrencias. StuckRules checks that rules which
 * never move forward end every walk with error 5. Dates are built and compared as formatted text
 * through the testdates helpers.
 */
#include "recurrence/frequency.h"
#include "recurrence/occurrence.h"
#include "testdates.h"

#include "vb/error.h"

#include <gtest/gtest.h>

namespace recurrence {
namespace {

using testing::at;
using testing::dates;
using testing::texts;

// SiguienteOcurrencia applied again and again from `from` gives `chain`.
struct StepCase {
    const char *name;
    const char *frecuencia;
    const char *from;
    // Its length gives both the number of steps taken and the dates expected.
    std::initializer_list<const char *> chain;
};

class NextOccurrence : public ::testing::TestWithParam<StepCase> {};

TEST_P(NextOccurrence, StepsThroughTheChain)
{
    const StepCase &c = GetParam();
    QList<vb::Date> walked;
    vb::Date d = at(c.from);
    // Each step starts from the date the previous step gave, not from the original start.
    for (std::size_t i = 0; i < c.chain.size(); ++i) {
        d = SiguienteOcurrencia(QString::fromLatin1(c.frecuencia), d);
        walked.append(d);
    }
    EXPECT_EQ(texts(walked), texts(dates(c.chain)));
}

// A daily fixed time always moves on a day, even from an earlier hour of the same day; every 3
// days from the 1st gives the 4th. A repeated window steps within the day up to and including its
// end, then restarts at the window start the next day. Weekly without a mask steps whole
// intervals, 6 March to 20 March for 2 weeks; with a mask it goes to the next ticked day. A yearly
// rule from 29 February lands on 28 February, and a type outside 0 to 3 only moves to the rule's
// time on the same day.
const StepCase kSteps[] = {
    {"DailyFixedTimeNeverSameDay", "000001009000000000", "2024-03-01 08:00", {"2024-03-02 09:00", "2024-03-03 09:00"}},
    {"DailyEvery3", "000003009000000000", "2024-03-01 09:00", {"2024-03-04 09:00"}},
    {"RepeatedWindowEndIsInside", "000001130109001900", "2024-03-01 18:30", {"2024-03-01 19:00", "2024-03-02 09:00"}},
    {"RepeatedBeforeWindowStart", "000001101209001900", "2024-03-01 07:00", {"2024-03-01 08:00"}},
    {"WeeklyNoMaskEvery2", "100002010000000000", "2024-03-06 10:00", {"2024-03-20 10:00"}},
    {"WeeklySaturdayEvery2", "106402009000000000", "2024-03-09 09:00", {"2024-03-23 09:00", "2024-04-06 09:00"}},
    {"WeeklyMondayWednesday", "101001009000000000", "2024-03-06 09:00", {"2024-03-11 09:00", "2024-03-13 09:00"}},
    // Interval 2 with a mask: only every other week is active, whichever days the mask has.
    {"WeeklyFridaySaturdayEvery2", "109602009000000000", "2024-03-08 09:00", {"2024-03-09 09:00", "2024-03-22 09:00", "2024-03-23 09:00"}},
    {"WeeklyMondaySaturdayEvery2", "106602009000000000", "2024-03-04 09:00", {"2024-03-09 09:00", "2024-03-18 09:00"}},
    {"WeeklyMondayWednesdayEvery2", "101002009000000000", "2024-03-06 09:00", {"2024-03-18 09:00", "2024-03-20 09:00"}},
    {"WeeklyRepeatedStaysOnMaskDay", "101001101209001900", "2024-03-04 10:00", {"2024-03-04 11:00"}},
    {"MonthlyDay31", "213101009000000000", "2024-01-31 09:00",
     {"2024-02-29 09:00", "2024-03-02 09:00", "2024-03-31 09:00", "2024-04-30 09:00", "2024-05-01 09:00", "2024-05-31 09:00"}},
    {"MonthlySameDayStaysAt29", "200001009000000000", "2024-01-31 09:00", {"2024-02-29 09:00", "2024-03-29 09:00"}},
    {"MonthlyDay15AfterIt", "211501010000000000", "2024-01-20 10:00", {"2024-02-15 10:00"}},
    {"MonthlyLastDay", "230001009000000000", "2024-01-15 08:00", {"2024-01-31 09:00", "2024-02-29 09:00", "2024-03-31 09:00"}},
    {"MonthlyLastFriday", "225601009000000000", "2024-03-01 09:00", {"2024-03-29 09:00", "2024-04-26 09:00"}},
    {"MonthlySecondTuesday", "222301009000000000", "2024-03-12 09:00", {"2024-04-09 09:00"}},
    {"MonthlySecondTuesdayEvery2", "222302009000000000", "2024-03-12 09:00", {"2024-05-14 09:00"}},
    {"YearlyFrom29February", "300001009000000000", "2024-02-29 09:00", {"2025-02-28 09:00", "2026-02-28 09:00"}},
    // A repetition within the day stays on the day; the month or year steps once it ends.
    {"MonthlyRepeatedWithinTheDay", "200001101209001900", "2024-01-15 18:00", {"2024-01-15 19:00", "2024-02-15 09:00"}},
    {"YearlyRepeatedWithinTheDay", "300001130109001900", "2024-03-01 18:30", {"2024-03-01 19:00", "2025-03-01 09:00"}},
    {"UnknownTypeOnlyMovesTheTime", "500001009000000000", "2024-03-01 08:00", {"2024-03-01 09:00"}},
};

INSTANTIATE_TEST_SUITE_P(Occurrence, NextOccurrence, ::testing::ValuesIn(kSteps),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Occurrence, MaskAndMonthRoutines)
{
    // Saturday 9 March 2024 is a mask day itself; from Tuesday 12 the week has no Monday left,
    // so with interval 2 the next is the Monday two weeks on.
    EXPECT_EQ(texts({SiguienteDiaSemana("106602009000000000", at("2024-03-09 09:00"))}), texts(dates({"2024-03-09 09:00"})));
    EXPECT_EQ(texts({SiguienteDiaSemana("100202009000000000", at("2024-03-12"))}), texts(dates({"2024-03-25"})));
    // March 2024 has five Fridays, February four; the first Sunday of September 2024 is the 1st.
    EXPECT_EQ(texts({DiaSemanaDelMes(5, 6, at("2024-03-10 07:30"))}), texts(dates({"2024-03-29 07:30"})));
    EXPECT_EQ(texts({DiaSemanaDelMes(5, 6, at("2024-02-10"))}), texts(dates({"2024-02-23"})));
    EXPECT_EQ(texts({DiaSemanaDelMes(1, 1, at("2024-09-20"))}), texts(dates({"2024-09-01"})));
    // A subtype that is no digit reads as 0, so the date moves one month on, keeping its day.
    EXPECT_EQ(texts({SiguienteMes("2x0001009000000000", at("2024-09-20"))}), texts(dates({"2024-10-20"})));
}

// known is an occurrence the walk starts from, end an optional last date, and from and to the
// bounds of the range.
struct RangeCase {
    const char *name;
    const char *frecuencia;
    const char *known;
    const char *end; // empty for none
    const char *from;
    const char *to;
    std::initializer_list<const char *> expected;
};

class RangeWalk : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeWalk, ListsTheOccurrencesInTheRange)
{
    const RangeCase &c = GetParam();
    // An empty end text in the table stands for no end, passed as an empty optional.
    std::optional<vb::Date> end;
    if (*c.end)
        end = at(c.end);
    EXPECT_EQ(texts(occurrencesInRange(QString::fromLatin1(c.frecuencia), at(c.known), end, at(c.from), at(c.to))),
              texts(dates(c.expected)));
}

// A range wholly before the known occurrence is empty, and a known date inside the range is listed
// first. A walk from long before the range skips ahead and lands on the range start when the
// interval allows: every 3 days from 1 March reaches 10 March. The to date counts as a whole day,
// since 09:00 on 7 March is listed though the bound is that day's midnight. An end cuts the list
// on its own date.
const RangeCase kRanges[] = {
    {"KnownAfterRangeStartComesFirst", "000001009000000000", "2024-03-05 09:00", "", "2024-03-01", "2024-03-07",
     {"2024-03-05 09:00", "2024-03-06 09:00", "2024-03-07 09:00"}},
    {"RangeBeforeKnownIsEmpty", "000001009000000000", "2024-03-10 09:00", "", "2024-03-01", "2024-03-05", {}},
    {"DailySkipLandsOnRangeStart", "000003009000000000", "2024-03-01 09:00", "", "2024-03-10", "2024-03-12", {"2024-03-10 09:00"}},
    {"DailyEveryDaySkip", "000001009000000000", "2020-01-01 09:00", "", "2024-03-10", "2024-03-11", {"2024-03-10 09:00", "2024-03-11 09:00"}},
    {"EndCutsTheRange", "000001009000000000", "2024-03-01 09:00", "2024-03-03 09:00", "2024-03-01", "2024-03-10",
     {"2024-03-01 09:00", "2024-03-02 09:00", "2024-03-03 09:00"}},
    {"WeeklyNoMaskSkip", "100001009000000000", "2024-01-01 09:00", "", "2024-03-01", "2024-03-15", {"2024-03-04 09:00", "2024-03-11 09:00"}},
    {"WeeklyMaskWalked", "101001009000000000", "2024-02-26 09:00", "", "2024-03-01", "2024-03-10", {"2024-03-04 09:00", "2024-03-06 09:00"}},
    {"MonthlyWalked", "211501009000000000", "2023-01-15 09:00", "", "2024-03-01", "2024-05-31", {"2024-03-15 09:00", "2024-04-15 09:00", "2024-05-15 09:00"}},
};

INSTANTIATE_TEST_SUITE_P(Occurrence, RangeWalk, ::testing::ValuesIn(kRanges),
                         [](const auto &info) { return std::string(info.param.name); });

// A count of 0 asks for the number of occurrences up to end. Any other count asks for the date of
// that occurrence, with the start as the first, and the count comes back lower, 3 becoming 2 in
// these rows.
struct CountCase {
    const char *name;
    const char *frecuencia;
    const char *start;
    int count;
    const char *end;
    int expectedCount;
    const char *expectedEnd;
};

class Counts : public ::testing::TestWithParam<CountCase> {};

TEST_P(Counts, GiveTheCountOrTheLastDate)
{
    const CountCase &c = GetParam();
    int count = c.count;
    vb::Date end = at(c.end);
    EXPECT_TRUE(countOrLastOccurrence(QString::fromLatin1(c.frecuencia), at(c.start), count, end));
    EXPECT_EQ(count, c.expectedCount);
    EXPECT_EQ(texts({end}), texts(dates({c.expectedEnd})));
}

// Daily from 1 to 10 January counts ten. Every 4 days over the same span counts three and moves
// the end back to 9 January, its last occurrence. With a Monday and Wednesday mask, an end on
// Tuesday 12 March moves forward to Wednesday 13 and counts four. Where a date is asked for, the
// end given, 1 January 2000, is only overwritten.
const CountCase kCounts[] = {
    {"DailyCount", "000001009000000000", "2024-01-01 09:00", 0, "2024-01-10 09:00", 10, "2024-01-10 09:00"},
    {"DailyEvery4Count", "000004009000000000", "2024-01-01 09:00", 0, "2024-01-10 09:00", 3, "2024-01-09 09:00"},
    {"DailyThird", "000002009000000000", "2024-01-01 09:00", 3, "2000-01-01", 2, "2024-01-05 09:00"},
    {"WeeklyNoMaskCount", "100002009000000000", "2024-01-01 09:00", 0, "2024-02-12 09:00", 4, "2024-02-12 09:00"},
    {"WeeklyMaskWalks", "101001009000000000", "2024-03-04 09:00", 0, "2024-03-18 09:00", 5, "2024-03-18 09:00"},
    {"WeeklyMaskWalksToFirstAfterEnd", "101001009000000000", "2024-03-04 09:00", 0, "2024-03-12 09:00", 4, "2024-03-13 09:00"},
    {"MonthlyThird", "200001009000000000", "2024-01-15 09:00", 3, "2000-01-01", 2, "2024-03-15 09:00"},
    {"MonthlyMonthEndCount", "200001009000000000", "2024-01-31 09:00", 0, "2024-02-01 09:00", 1, "2024-01-31 09:00"},
    {"MonthlySameMonthCount", "200001009000000000", "2024-01-10 09:00", 0, "2024-01-20 09:00", 1, "2024-01-10 09:00"},
    {"MonthlyDayDDMovesTheStart", "211501009000000000", "2024-01-20 09:00", 2, "2000-01-01", 1, "2024-02-15 09:00"},
    {"MonthlyLastDayWalks", "230001009000000000", "2024-01-31 09:00", 3, "2000-01-01", 2, "2024-03-31 09:00"},
    {"YearlyCount", "300001009000000000", "2020-05-01 09:00", 0, "2024-06-01 09:00", 5, "2024-05-01 09:00"},
};

INSTANTIATE_TEST_SUITE_P(Occurrence, Counts, ::testing::ValuesIn(kCounts),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Counts, UnknownTypeChangesNothing)
{
    int count = 0;
    vb::Date end = at("2024-01-10");
    // Type 5 answers false and leaves the count and the end as they were.
    EXPECT_FALSE(countOrLastOccurrence("500001009000000000", at("2024-01-01"), count, end));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(texts({end}), texts(dates({"2024-01-10"})));
}

// The closed forms answer what the walk answers, for every rule they cover.
class ClosedForms : public ::testing::TestWithParam<const char *> {};

TEST_P(ClosedForms, AgreeWithTheWalk)
{
    const QString frecuencia = QString::fromLatin1(GetParam());
    const vb::Date start = at("2024-01-10 09:00");
    // For each occurrence q, the closed form must give the walk's date and count, and counting up
    // to that date must give back q.
    for (int q = 1; q <= 14; ++q) {
        int walkedCount = q;
        vb::Date walkedEnd = start;
        ContarOcurrencias(frecuencia, start, walkedCount, walkedEnd);
        int closedCount = q;
        vb::Date closedEnd = start;
        countOrLastOccurrence(frecuencia, start, closedCount, closedEnd);
        ASSERT_EQ(texts({closedEnd}), texts({walkedEnd})) << "occurrence " << q;
        ASSERT_EQ(closedCount, walkedCount);

        int count = 0;
        vb::Date end = walkedEnd;
        countOrLastOccurrence(frecuencia, start, count, end);
        EXPECT_EQ(count, q) << "count up to occurrence " << q;
        EXPECT_EQ(texts({end}), texts({walkedEnd}));
    }
}

// Daily, weekly without a mask, monthly same-day and day 10, and yearly, with intervals from 1 to
// 4.
INSTANTIATE_TEST_SUITE_P(Occurrence, ClosedForms,
                         ::testing::Values("000001009000000000", "000003009000000000", "100002009000000000",
                                           "200001009000000000", "200003009000000000", "211002009000000000",
                                           "300001009000000000", "300004009000000000"),
                         [](const auto &info) { return std::string(info.param); });

// Rules that do not move forward end every walk with error 5 instead of running forever.
class StuckRules : public ::testing::TestWithParam<const char *> {};

TEST_P(StuckRules, EndEveryWalkWithAnError)
{
    const QString frecuencia = QString::fromLatin1(GetParam());
    // A walk that returns fails the case; each of the three walks is tried on its own.
    const auto expectError5 = [](const std::function<void()> &walk, const char *which) {
        try {
            walk();
            ADD_FAILURE() << which << " ended without an error";
        } catch (const vb::Error &e) {
            EXPECT_EQ(e.number(), vb::err::InvalidProcedureCall) << which;
        }
    };
    expectError5([&] { nextOccurrences(frecuencia, at("2024-01-01"), 3); }, "next-n walk");
    // No end is given, so only the range bounds this walk.
    expectError5([&] { occurrencesInRange(frecuencia, at("2024-01-01"), {}, at("2024-01-01"), at("2024-12-31")); }, "range walk");
    expectError5([&] {
        int count = 0;
        vb::Date end = at("2024-12-31");
        ContarOcurrencias(frecuencia, at("2024-01-01"), count, end);
    }, "count");
}

INSTANTIATE_TEST_SUITE_P(Occurrence, StuckRules,
                         ::testing::Values("000000009000000000", // daily, interval 0
                                           "200000009000000000", // monthly, interval 0
                                           "300000009000000000", // yearly, interval 0
                                           "101000009000000000", // weekly mask, interval 0
                                           "500001009000000000", // type outside 0-3
                                           "250001009000000000", // monthly subtype outside 0-3
                                           "1-0101009000000000"), // negative mask
                         [](const auto &info) {
                             // gtest parameter names allow only letters, digits and underscores,
                             // so the minus of the negative mask becomes m.
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', 'm');
                             return name;
                         });

TEST(Occurrence, NextNWalkListsFromTheDayAfter)
{
    // Listing starts after the given date, so a start that is itself an occurrence is not listed.
    EXPECT_EQ(texts(nextOccurrences("000001009000000000", at("2024-03-01 09:00"), 2)),
              texts(dates({"2024-03-02 09:00", "2024-03-03 09:00"})));
}

TEST(Occurrence, TimeThatIsNoTimeOfDayIsATypeMismatch)
{
    // 25:00, and an hour too large for any integer.
    for (const char *frecuencia : {"000001025000000000", "00000101e260000000"}) {
        try {
            // The step itself raises the error, so the rule's fixed time is checked when the step
            // is taken.
            SiguienteOcurrencia(frecuencia, at("2024-03-01"));
            ADD_FAILURE() << frecuencia << " was taken as a time of day";
        } catch (const vb::Error &e) {
            EXPECT_EQ(e.number(), vb::err::TypeMismatch) << frecuencia;
        }
    }
}

} // namespace
} // namespace recurrence
