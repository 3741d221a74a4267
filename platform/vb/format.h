#pragma once

#include "variant.h"

#include <QString>

namespace vb {

// VB's Tristate arguments of FormatNumber and its kin.
constexpr int kTristateTrue = -1;
constexpr int kTristateFalse = 0;
constexpr int kTristateUseDefault = -2;

// FormatDateTime's named formats.
constexpr int kGeneralDate = 0;
constexpr int kLongDate = 1;
constexpr int kShortDate = 2;
constexpr int kLongTime = 3;
constexpr int kShortTime = 4;

// VB6's Format: named formats ("Currency", "Short Date" ...), numeric patterns
// (0 # . , % E+ E- literals "quoted" \x, up to four sections positive;negative;zero;Null), date
// and time tokens (d … dddddd, w ww, m … mmmm, q, y yy yyyy, h hh n nn s ss, ttttt, c, AM/PM am/pm
// A/P a/p AMPM; a name token written with a capital first letter, as "Mmmm" or "Dddd", gives the
// name with a capital), and string patterns (@ & < > !). Names and separators come from the
// regional settings. firstDayOfWeek and firstWeekOfYear take VB's constants (0 = regional).
// An empty pattern gives CStr's text; Null and Empty give "" (or the fourth section for Null).
QString Format(const Variant &value, const QString &pattern = {}, int firstDayOfWeek = 1,
               int firstWeekOfYear = 1);

// digitsAfter -1 means the regional number of digits; the others take the Tristate constants.
// Null gives ""; a text that is no number raises 13.
QString FormatNumber(const Variant &value, int digitsAfter = -1, int includeLeadingDigit = -2,
                     int useParensForNegative = -2, int groupDigits = -2);
QString FormatCurrency(const Variant &value, int digitsAfter = -1, int includeLeadingDigit = -2,
                       int useParensForNegative = -2, int groupDigits = -2);
QString FormatPercent(const Variant &value, int digitsAfter = -1, int includeLeadingDigit = -2,
                      int useParensForNegative = -2, int groupDigits = -2);
QString FormatDateTime(const Variant &value, int namedFormat = kGeneralDate);

} // namespace vb
