#pragma once

#include "variant.h"

#include <QString>

namespace vb {

enum class CompareMode { Binary = 0, Text = 1 };

// VB's operators on Variants. Arithmetic keeps the wider operand type (Byte < Integer < Long <
// Single < Double < Currency; Single with Long gives Double), moves up a type when Byte, Integer,
// Long or Single overflow and raises 6 when Double or Currency do; Boolean counts as Integer,
// Empty as 0 of the other operand's type, a String as a Double (13 when it is not numeric).
// Null in gives Null out. Adding to or subtracting from a Date gives a Date; Date - Date a Double.
Variant add(const Variant &a, const Variant &b); // two Strings concatenate
Variant subtract(const Variant &a, const Variant &b);
Variant multiply(const Variant &a, const Variant &b);
Variant divide(const Variant &a, const Variant &b);    // Double (Single for Single operands); 11 on x/0, 6 on 0/0
Variant intDivide(const Variant &a, const Variant &b); // operands rounded half to even; Byte, Integer or Long
Variant mod(const Variant &a, const Variant &b);       // sign of the dividend
Variant power(const Variant &a, const Variant &b);     // Double
Variant negate(const Variant &a);
Variant concat(const Variant &a, const Variant &b);    // &: Null counts as "" unless both are Null
// A value where a number is required (the bounds of a For), read as arithmetic reads an operand:
// Empty and Boolean become Integers, a String its number as a Double (13 when it is not numeric);
// numbers, Currency and Dates stay as they are; Null raises 94.
Variant toNumber(const Variant &a);

// Boolean for two Booleans, bitwise otherwise (Byte, Integer or Long); Null as VB's
// three-valued logic (Null And False is False, Null Or True is True).
Variant logicalAnd(const Variant &a, const Variant &b);
Variant logicalOr(const Variant &a, const Variant &b);
Variant logicalXor(const Variant &a, const Variant &b);
Variant logicalEqv(const Variant &a, const Variant &b);
Variant logicalImp(const Variant &a, const Variant &b);
Variant logicalNot(const Variant &a);

// Comparisons give a Boolean, or Null when either side is Null. Numbers (and Booleans, Dates,
// Empty) compare by value, Strings by code unit (Binary) or without regard to case (Text); a number
// is less than a String; Empty equals 0 and "".
Variant equal(const Variant &a, const Variant &b, CompareMode mode = CompareMode::Binary);
Variant notEqual(const Variant &a, const Variant &b, CompareMode mode = CompareMode::Binary);
Variant less(const Variant &a, const Variant &b, CompareMode mode = CompareMode::Binary);
Variant lessEqual(const Variant &a, const Variant &b, CompareMode mode = CompareMode::Binary);
Variant greater(const Variant &a, const Variant &b, CompareMode mode = CompareMode::Binary);
Variant greaterEqual(const Variant &a, const Variant &b, CompareMode mode = CompareMode::Binary);
// -1, 0 or 1 for two non-Null values (94 for Null), by the rules above.
int compare(const Variant &a, const Variant &b, CompareMode mode = CompareMode::Binary);
// Two texts as VB compares them: Binary by UTF-16 code unit; Text without regard to case, in
// Spanish dictionary order ("a" = "A" < "á" < "b"), accents still telling texts apart.
int compareStrings(const QString &a, const QString &b, CompareMode mode = CompareMode::Binary);

} // namespace vb
