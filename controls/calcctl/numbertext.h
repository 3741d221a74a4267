#pragma once

#include <QString>

#include <optional>

namespace calcctl {

// Numbers as the user reads and types them, under the regional number settings.

// The standard text of a double: at most 15 significant digits, the regional decimal
// separator, no grouping.
QString numberText(double value);
// The number a text stands for (grouping separators accepted); nullopt when it is none or
// when it does not fit a double.
std::optional<double> readNumber(const QString &text);
// The number written with a display pattern such as "#,##0.00".
QString formatNumber(double value, const QString &pattern);
// The decimal places a display pattern shows for a positive number: the digit placeholders after
// the point of its first section; 0 without a point.
int patternDecimals(const QString &pattern);
// The display pattern with `decimals` decimal places (zeros) in each of its sections, the rest
// of it as it was.
QString withDecimals(const QString &pattern, int decimals);

} // namespace calcctl
