#pragma once

#include "calendar.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace vb {
struct RegionalSettings;
}

// Dates to and from text with the regional settings.
namespace vb::datetext {

// Appends a date/time in a regional pattern (d dd ddd dddd M MM MMM MMMM y yy yyyy H HH h hh
// m mm s ss t tt, 'quoted' literals).
void appendPattern(QString &out, QStringView pattern, calendar::DayTime value,
                   const RegionalSettings &settings);
// CStr's text of a Date: the short date, the time, or both (a day-0 date shows only its time,
// midnight only the date).
QString general(double serial, const RegionalSettings &settings);

// A date and/or time read from text: day/month/year in the order of the short date pattern
// (swapped when that gives no valid date), year first when it has four digits, month names
// (regional, full or abbreviated, and English ones), two-digit years in 1930–2029, a time
// "h:mm[:ss[.fff]]" with an optional AM/PM designator (so database texts such as
// "2023-03-15 10:30:00.000" read too).
struct ParsedDateTime {
    std::optional<int64_t> day;
    std::optional<double> seconds; // of the day
    double serial() const { return calendar::join(day.value_or(0), seconds.value_or(0)); }
};
std::optional<ParsedDateTime> parse(QStringView text, const RegionalSettings &settings);

} // namespace vb::datetext
