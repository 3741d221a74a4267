#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>

// The few VB runtime readings and date steps this library needs, gathered in one place so that
// they follow platform/vb (Val, IsNumeric, CInt, Format, DateSerial, DateAdd, DateDiff, Weekday,
// CStr and CDate of dates) by editing this file alone.
namespace recurrence::vbbridge {

// Val: the number read from the leading digits of a text, blanks skipped; 0 when there are none.
double val(const QString &text);
// IsNumeric of a text.
bool isNumeric(const QString &text);
// CInt of a text: rounds half to even; raises 13 for a text that is not a number, 6 on overflow.
int16_t cint(const QString &text);
// A whole number through a pattern of zeros ("00", "000", "0000"): at least that many digits.
QString zeroPadded(long long value, int digits);
// Format(text, "00:00"): a numeric text as a number with at least four digits and a ":" before
// the last two ("930" gives "09:30"); any other text unchanged.
QString formatHourMinute(const QString &digits);

// Calendar parts and steps with VB's month-end rules.
int year(vb::Date d);
int month(vb::Date d);
int day(vb::Date d);
// 1 Sunday to 7 Saturday.
int weekday(vb::Date d);
// DateSerial: an excess day or month rolls over into the following month or year.
vb::Date dateSerial(int year, int month, int day);
// The calendar day of d at hh:mm:ss; raises 13 when the time is not a time of day.
vb::Date atTime(vb::Date d, int hours, int minutes, int seconds = 0);
// The time of day of d in seconds since midnight.
int secondsOfDay(vb::Date d);
vb::Date addSeconds(vb::Date d, long long seconds);
vb::Date addDays(vb::Date d, long long days);
// Months and years keep the day and clamp it to the last day of the target month.
vb::Date addMonths(vb::Date d, long long months);
vb::Date addYears(vb::Date d, long long years);
// Midnights, month boundaries and year boundaries from a to b (negative when b is earlier).
long long dayDiff(vb::Date a, vb::Date b);
long long monthDiff(vb::Date a, vb::Date b);
long long yearDiff(vb::Date a, vb::Date b);
// Date values ordered on the time line (VB's serials of dates before 1900 are not monotonic).
bool earlier(vb::Date a, vb::Date b);

// The general date text: the regional short date, and the time when it is not midnight.
QString generalDate(vb::Date d);
// CDate of a text; false when the text is not a date.
bool parseDate(const QString &text, vb::Date &result);

} // namespace recurrence::vbbridge

namespace recurrence::vbbridge {

// Conversions of arguments that arrive as Variants (CStr, CDbl, IsDate, CDate).
QString cstr(const vb::Variant &value);
// Raises 13 for a value that is not a number.
double cdbl(const vb::Variant &value);
bool isDate(const vb::Variant &value);
// Raises 13 for a value that is not a date.
vb::Date cdate(const vb::Variant &value);

} // namespace recurrence::vbbridge
