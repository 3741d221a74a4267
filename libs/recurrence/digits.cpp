/*
 * Formats whole numbers with leading zeros, the sign kept ahead of the zeros, and turns numeric
 * text into a four-digit hh:mm after rounding it.
 */
#include "digits.h"

#include "vb/conversion.h"

#include <cmath>
#include <cstdlib>

namespace recurrence {

QString zeroPadded(long long value, int digits)
{
    const QString text = QString::number(std::llabs(value)).rightJustified(digits, u'0');
    return value < 0 ? u'-' + text : text;
}

QString formatHourMinute(const QString &digits)
{
    if (!vb::IsNumeric(vb::Variant(digits)))
        return digits;
    // 930.6 rounds to 931, is padded to 0931 and split as 09:31.
    const QString number = zeroPadded(std::llround(vb::CDbl(vb::Variant(digits))), 4);
    return number.left(number.size() - 2) + u':' + number.right(2);
}

} // namespace recurrence
