#pragma once

#include "vb/variant.h"

#include <QString>

// The date steps of the occurrence calculation, over the VB runtime's date functions and their
// month-end rules.
namespace recurrence {

vb::Date addSeconds(vb::Date d, long long seconds);
vb::Date addDays(vb::Date d, long long days);
// Months and years keep the day and clamp it to the last day of the target month.
vb::Date addMonths(vb::Date d, long long months);
vb::Date addYears(vb::Date d, long long years);
// Midnights, month boundaries and year boundaries from a to b (negative when b is earlier).
long long dayDiff(vb::Date a, vb::Date b);
long long monthDiff(vb::Date a, vb::Date b);
long long yearDiff(vb::Date a, vb::Date b);
// a before b on the time line (VB's serials of dates before 1900 do not sort that way).
bool earlier(vb::Date a, vb::Date b);

// d's calendar day at hh:mm:ss; error 13 when that is not a time of day.
vb::Date atTime(vb::Date d, int hours, int minutes, int seconds = 0);
int secondsOfDay(vb::Date d);
vb::Date lastDayOfMonth(vb::Date d);

// The general date text: the regional short date, and the time when it is not midnight.
QString generalDate(vb::Date d);

} // namespace recurrence
