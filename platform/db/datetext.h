#pragma once

#include "vb/variant.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace db {

// Dates are stored as text: "yyyy-mm-dd" for a date without time, "yyyy-mm-dd hh:mm:ss" (and
// ".zzz" when there are milliseconds) otherwise. Reading also accepts "yyyymmdd" (the literal
// form that suits both engines), a "T" between date and time, and a time without seconds.
std::optional<vb::Date> parseDateText(QStringView text);
// The same for UTF-8 text as the engine hands it over, without building a string: for the
// per-row and per-comparison paths. Text of 32 bytes or more is no stored form.
std::optional<vb::Date> parseDateUtf8(QByteArrayView text);
// Whether the text has the shape of a stored form (digits and separators in their places),
// whatever the values: such texts order as their dates do where the day parts differ.
bool hasStoredDateShape(QByteArrayView text);
QString dateText(vb::Date date);

// The same date as calendar parts, for the SQL date functions.
struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};
DateParts toParts(vb::Date date);
vb::Date fromParts(const DateParts &parts);

} // namespace db
