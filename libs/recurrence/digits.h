#pragma once

#include <QString>

// The two number patterns of the frequency string, until the runtime's Format is linked here.
namespace recurrence {

// A whole number through a pattern of zeros ("00", "000", "0000"): at least that many digits.
QString zeroPadded(long long value, int digits);
// Format(text, "00:00"): a numeric text as a number of at least four digits with a ":" before
// the last two ("930" gives "09:30"); any other text unchanged.
QString formatHourMinute(const QString &digits);

} // namespace recurrence
