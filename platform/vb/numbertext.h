#pragma once

#include "variant.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace vb {
struct RegionalSettings;
}

// Numbers to and from text, without heap allocation on the way.
namespace vb::numbertext {

// A number read from text: its significant digits (ASCII) and a power of ten.
// value = digits × 10^exponent, negated when `negative`.
struct ParsedNumber {
    static constexpr int kMaxDigits = 40; // further integer digits only raise the exponent
    char digits[kMaxDigits] = {};
    int count = 0;
    int exponent = 0;
    bool negative = false;
    // &H and &O literals carry their value directly (VB gives them Integer or Long range).
    std::optional<int64_t> integer;

    double toDouble() const;
    std::optional<Currency> toCurrency() const;
};

// The text as CDbl reads it: blanks around, sign before or after, parentheses for negative,
// the regional thousands and decimal separators, E or D exponent, the currency symbol, &H/&O.
std::optional<ParsedNumber> parseRegional(QStringView text, const RegionalSettings &settings);
// The plainest regional numbers, as amounts are written ("-1.234,56"), read without the general
// path of parseRegional: an optional leading minus, digits with thousands separators after the
// first digit, at most one decimal separator followed by 1 to 15 digits, 15 significant digits at
// most. The value is exactly parseRegional's (digits ÷ 10^decimals, both exact, is correctly
// rounded as parseRegional's decimal conversion is); any other text gives nothing, not even those
// parseRegional reads, and goes the general way.
std::optional<double> parsePlain(QStringView text, const RegionalSettings &settings);
// VB's Val.
double parseVal(QStringView text);
// What Val reads, as digits: a full stop for the decimal point whatever the regional settings,
// so that a number a database writes as text is taken exactly (toCurrency) or as a Double.
ParsedNumber parseValNumber(QStringView text);

// Appends a non-negative integer with at least `minDigits` digits (leading zeros).
void appendInteger(QString &out, int value, int minDigits = 1);

// A Double that is a whole number of hundredths, as the amounts of the books are, as that
// Currency: finite, under 1E13 in magnitude, and the double nearest to that many hundredths.
// Rounded to 15 significant digits such a double gives its hundredths exactly (half its ulp is
// below half a unit of the 15th digit, and hundredths are whole units of it below 1E13), so its
// text and digits are the Currency's, without printing the double.
std::optional<Currency> exactAmount(double value);

// CStr's text of a Double (15 significant digits) or a Single (7): plain notation within
// the precision, "1,5E+20" and "1E-05" outside it. Amounts (exactAmount) take a shortcut.
QString fromDouble(double value, int significantDigits, QChar decimalSeparator);
// fromDouble's way for any value, printing the double.
QString fromDoubleGeneral(double value, int significantDigits, QChar decimalSeparator);
QString fromCurrency(Currency value, QChar decimalSeparator);

// A decimal form of a value for Format: the digits of |value|, no leading zeros, with the
// decimal point after `point` digits (point may be negative or beyond count).
struct Digits {
    static constexpr int kMaxDigits = 24;
    char digits[kMaxDigits] = {};
    int count = 0;
    int point = 0;
    bool negative = false;

    // 15 significant digits as VB keeps for a Double (7 for a Single); amounts (exactAmount)
    // take a shortcut.
    static Digits fromDouble(double value, int significantDigits = 15);
    // fromDouble's way for any value, printing the double.
    static Digits fromDoubleGeneral(double value, int significantDigits);
    static Digits fromInteger(int64_t value);
    static Digits fromCurrency(Currency value);
    bool isZero() const { return count == 0; }
    // Rounds half away from zero, keeping `decimals` digits after the point.
    void roundTo(int decimals);
    // The digit at a position relative to the point (0 = first after it, -1 = last before it).
    char digitAt(int position) const;
    int integerDigits() const { return point > 0 ? point : 0; }
};

} // namespace vb::numbertext
