#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace grid {

// A cell text read as a number with VB's rules and the regional separators; false when the
// text is not a number (an empty text is not one).
bool readNumber(const QString &text, double &number);

// A cell text as a column with `pattern` shows it: numbers and dates through VB's Format,
// anything else unchanged.
QString formatCellText(const QString &text, const QString &pattern);

// A number as the workstation shows one: the regional thousands separator in groups of three,
// the decimal separator, the currency symbol before or after, and the negative forms "-1",
// "1-" and "(1)". `format` is a spreadsheet number format that shows the value the same way.
// A text with a leading zero ("007", "0001-0002") or a grouping that is not in threes ("1.1")
// is a code, not a number.
struct ShownNumber {
    double value = 0;
    QByteArray format;
};
std::optional<ShownNumber> readShownNumber(const QString &text);

} // namespace grid
