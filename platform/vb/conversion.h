#pragma once

#include "variant.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace vb {

// VB's conversion functions. Null raises 94, a value of the wrong kind 13, a value out of the
// target's range 6. Strings are read with the regional settings in force (decimal and thousands
// separators, short date order); Empty is 0 or "". Objects convert through their default member.
bool CBool(const Variant &value);
uint8_t CByte(const Variant &value);   // half to even
int16_t CInt(const Variant &value);    // half to even
int32_t CLng(const Variant &value);    // half to even
float CSng(const Variant &value);
double CDbl(const Variant &value);
Currency CCur(const Variant &value);   // four decimals, half to even
Date CDate(const Variant &value);
// Numbers with up to 15 significant digits (Single 7) and the regional decimal separator,
// dates with the short date pattern and the time pattern, Booleans "Verdadero"/"Falso".
QString CStr(const Variant &value);

// The number at the start of a text, always with "." as the decimal point, skipping blanks,
// tabs and line feeds; "&H" and "&O" prefixes; 0 when there is none.
double Val(const QString &text);
bool IsNumeric(const Variant &value);
bool IsDate(const Variant &value);

// Keep the value's type (strings become Double); Null gives Null.
Variant Int(const Variant &value); // toward minus infinity
Variant Fix(const Variant &value); // toward zero
Variant Round(const Variant &value, int decimals = 0); // half to even; decimals < 0 raises 5
Variant Abs(const Variant &value);
int Sgn(const Variant &value);

// The value of an object's default member, followed while it gives objects (91 for Nothing,
// 13 for a chain that never ends in a value); any other value as it is.
Variant defaultValue(const Variant &value);

// The readers behind the conversions, for callers that must not raise: a text as a number or a
// date the way CDbl and CDate read it; nothing when it is not one.
std::optional<double> parseNumber(QStringView text);
std::optional<Currency> parseCurrency(QStringView text);
std::optional<Date> parseDate(QStringView text);

// Dates: 1 January 100 to 31 December 9999, VB's range.
constexpr double kMinDateSerial = -657434.0;
constexpr double kMaxDateSerial = 2958465.99999;

} // namespace vb
