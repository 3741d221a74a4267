#pragma once

#include <cstdint>

// Calendar arithmetic on day numbers counted from 30/12/1899 (VB's day 0), proleptic Gregorian.
namespace vb::calendar {

struct CivilDate {
    int year = 1899;
    int month = 12;
    int day = 30;
};

// A Date serial taken apart: the day number and the time of day in whole seconds (rounded, as
// VB shows times; 23:59:59.6 moves to the next day). A serial no calendar reaches raises 6.
struct DayTime {
    int64_t day = 0;
    int seconds = 0;
};

constexpr int kSecondsPerDay = 86400;
constexpr int64_t kMinDay = -657434; // 01/01/0100
constexpr int64_t kMaxDay = 2958465; // 31/12/9999

bool isLeapYear(int year);
int daysInMonth(int year, int month);
int64_t dayFromCivil(int year, int month, int day); // month and day must be valid
CivilDate civilFromDay(int64_t day);

DayTime split(double serial);
double join(int64_t day, double secondsOfDay);
inline double join(DayTime t) { return join(t.day, t.seconds); }
bool dayInRange(int64_t day);

// VB's two-digit year window: 0–29 are 2000–2029, 30–99 are 1930–1999.
int expandYear(int year);

// VB's constants with 0 resolved to the regional settings.
int resolveFirstDayOfWeek(int firstDayOfWeek);
int resolveFirstWeekOfYear(int firstWeekOfYear);
// 1..7, counted from firstDayOfWeek (1 = Sunday … 7 = Saturday, already resolved).
int weekday(int64_t day, int firstDayOfWeek);
// Week of the year by VB's rules; days before the first week belong to the previous year's last.
int weekOfYear(int64_t day, int firstDayOfWeek, int firstWeekOfYear);

} // namespace vb::calendar
