#pragma once

#include <QString>

namespace grid {

// A cell text read as a number with VB's rules and the regional separators; false when the
// text is not a number (an empty text is not one).
bool readNumber(const QString &text, double &number);

// A cell text as a column with `pattern` shows it: numbers and dates through VB's Format,
// anything else unchanged.
QString formatCellText(const QString &text, const QString &pattern);

} // namespace grid
