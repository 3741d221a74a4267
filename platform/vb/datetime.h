#pragma once

#include "variant.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace vb {

// VB's date functions. A Date is a day serial from 30/12/1899 with the time as a fraction; for
// days before it the fraction still counts forward (-1.25 is 29/12/1899 06:00).
// Intervals: "yyyy" year, "q" quarter, "m" month, "y" day of year, "d" day, "w" weekday,
// "ww" week, "h" hour, "n" minute, "s" second; an unknown interval raises 5.
// firstDayOfWeek: 0 regional, 1 Sunday … 7 Saturday. firstWeekOfYear: 0 regional,
// 1 the week of 1 January, 2 the first week of four days, 3 the first full week.
Date Now();
Date Today();   // VB's Date
Date TimeNow(); // VB's Time: today's time on 30/12/1899

// Out-of-range parts roll over into the next unit (month 13 is January of the next year,
// day 0 the last of the previous month); years 0–29 are 2000–2029 and 30–99 are 1930–1999.
// A result outside 100–9999 raises 5.
Date DateSerial(int year, int month, int day);
Date TimeSerial(int hour, int minute, int second);

// `number` is rounded to a whole number of intervals. Months keep the day, clamped to the end of
// the target month (31/01 + 1 month is 28 or 29/02); a result outside 100–9999 raises 5.
Date DateAdd(const QString &interval, double number, Date date);
// Counts interval boundaries crossed: "yyyy" counts new years, "ww" weeks starting on
// firstDayOfWeek, "w" whole weeks of seven days. firstWeekOfYear is checked but, as in VB, no
// interval depends on it.
int64_t DateDiff(const QString &interval, Date date1, Date date2, int firstDayOfWeek = 1,
                 int firstWeekOfYear = 1);
int DatePart(const QString &interval, Date date, int firstDayOfWeek = 1, int firstWeekOfYear = 1);

int Year(Date date);
int Month(Date date);
int Day(Date date);
int Hour(Date date);
int Minute(Date date);
int Second(Date date);
int Weekday(Date date, int firstDayOfWeek = 1);
// weekday counts from firstDayOfWeek; names from the regional settings.
QString WeekdayName(int weekday, bool abbreviate = false, int firstDayOfWeek = 1);
QString MonthName(int month, bool abbreviate = false);

// The date (time dropped) or the time (date dropped) of a text; 13 when it is neither.
Date DateValue(const QString &text);
Date TimeValue(const QString &text);

QDate toQDate(Date date);
Date fromQDate(QDate date);
QDateTime toQDateTime(Date date); // local time
Date fromQDateTime(const QDateTime &dateTime);

} // namespace vb
