#pragma once

#include "vb/variant.h"

#include <QString>

namespace dialogs {

// The three kinds of the input box; the number is the box's own prmType.
enum class InputKind : uint8_t { Text = 0, Date = 1, Amount = 2 };

// Chooses the kind by the prefix of `defaultValue` ("vymdate:" date, "calcctl:" amount, looked
// for only at the first character and without regard to case) and removes that prefix from it.
InputKind takeInputKind(QString &defaultValue);

// The initial value of a date or amount box from the default text: a date read with the
// workstation's date settings, empty when the default is no date; for an amount the text itself,
// which the amount box reads with a full stop as decimal point and shows with the decimal places
// it writes.
vb::Variant initialValue(InputKind kind, const QString &defaultValue);

// The answer of a date or amount box: the date in the workstation's short date form, the amount
// in its number form without thousands separators; "" when the control holds no value.
QString answerText(const vb::Variant &value);

} // namespace dialogs
