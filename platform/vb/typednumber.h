#pragma once

#include <QStringView>

#include <optional>

namespace vb {

// A number as a user types it into a field, read with the regional settings in force. Only the
// plain notation passes: an optional sign, digits with the thousands separator strictly between
// groups of three (the first group of one to three digits, not led by a zero), at most one decimal
// separator, and an optional exponent (as CStr writes very large and very small numbers). A text
// whose only separator is one thousands separator that is "." or "," is refused too: "10.500"
// may as well be ten and a half typed with the other key, and taking it for ten thousand five
// hundred would store it a thousand times too large. Blanks around the text are ignored; the
// value is the one CDbl gives the same text. Nothing for any other text, which CDbl may still read.
std::optional<double> parseTypedNumber(QStringView text);

} // namespace vb
