/*
 * Turns Variants into text for VB's Format, FormatNumber, FormatCurrency, FormatPercent and
 * FormatDateTime, reading the regional settings on each call. Format unwraps objects to their
 * default value and handles an empty pattern and the named formats. Any other pattern is compiled
 * through formatpattern::cached, and the chosen section goes to renderString, renderDate or
 * renderNumber by the pattern's kind. Numbers travel as numbertext::Digits, a sign plus decimal
 * digits with a point position, rounded before layout so the shown digits and the sign agree.
 * Number text is built in a stack TextBuffer and copied into a QString once.
 */
#include "format.h"

#include "calendar.h"
#include "conversion.h"
#include "datetext.h"
#include "error.h"
#include "formatpattern.h"
#include "numbertext.h"
#include "regional.h"

#include <QVarLengthArray>

#include <cmath>

namespace vb {

using formatpattern::AmPmStyle;
using formatpattern::NumberLayout;
using formatpattern::Pattern;
using formatpattern::Section;
using formatpattern::SectionKind;
using formatpattern::Token;
using formatpattern::TokenKind;
using numbertext::Digits;

namespace {

// ---- Numbers ------------------------------------------------------------------------------

// Separators and grouping for a fixed-point rendering.
struct NumberStyle {
    QChar decimal;
    QChar thousands;
    bool group = true;
    // False drops the zero before the point, giving ".5" for 0.5.
    bool leadingZero = true;
};

// Numbers are built in a stack buffer and copied into their QString once: Format and
// FormatNumber run per grid cell.
using TextBuffer = QVarLengthArray<QChar, 64>;

void put(TextBuffer &out, QChar c)
{
    out.append(c);
}

void put(TextBuffer &out, QStringView text)
{
    out.append(text.data(), text.size());
}

// Digits [from, to) of the `shown` digits before the point, with a separator between thousands
// (none when `thousands` is null).
void appendIntegerDigits(TextBuffer &out, const Digits &d, int shown, int from, int to, QChar thousands)
{
    // Integer digits are read at negative indices relative to the point, -shown for the leftmost
    // and -1 for the units. After each digit, `left` counts the digits still to its right; a
    // separator follows when that is a positive multiple of 3. For 1234567, shown 7, separators
    // follow i = 0 and i = 3, giving 1,234,567.
    for (int i = from; i < to; ++i) {
        put(out, QLatin1Char(d.digitAt(i - shown)));
        const int left = shown - 1 - i;
        if (!thousands.isNull() && left > 0 && left % 3 == 0)
            put(out, thousands);
    }
}

// FormatNumber and its kin: fixed decimals, optional grouping, sign or parentheses.
QString fixedNumber(Digits d, int decimals, bool parens, const NumberStyle &style)
{
    // Rounding comes first so the sign and zero tests see the shown value: -0.004 with 2 decimals
    // prints 0.00 with no minus.
    d.roundTo(decimals);
    const bool negative = d.negative && !d.isZero();
    TextBuffer out;
    if (negative)
        put(out, parens ? u'(' : u'-');
    // At least one integer digit unless leadingZero is off and there are decimals: 0 with no
    // decimals is "0", 0.5 with leadingZero off is ".5".
    const int shown = std::max(d.integerDigits(), style.leadingZero || decimals == 0 ? 1 : 0);
    appendIntegerDigits(out, d, shown, 0, shown, style.group ? style.thousands : QChar());
    if (decimals > 0) {
        put(out, style.decimal);
        for (int i = 0; i < decimals; ++i)
            put(out, QLatin1Char(d.digitAt(i)));
    }
    if (negative && parens)
        put(out, u')');
    return QString(out.constData(), out.size());
}

Digits digitsOf(const Variant &value)
{
    switch (value.type()) {
    // Integer types and Currency keep their exact digits; a Boolean True counts as -1.
    case VarType::Byte: return Digits::fromInteger(value.asByte());
    case VarType::Integer: return Digits::fromInteger(value.asInteger());
    case VarType::Long: return Digits::fromInteger(value.asLong());
    case VarType::Currency: return Digits::fromCurrency(value.asCurrency());
    case VarType::Boolean: return Digits::fromInteger(value.asBool() ? -1 : 0);
    // A Single is read with a digit count of 7 instead of the Double default.
    case VarType::Single: return Digits::fromDouble(value.asSingle(), 7);
    case VarType::Empty: return Digits{};
    default: return Digits::fromDouble(CDbl(value));
    }
}

Digits scaledDigits(const Variant &value, const NumberLayout &layout)
{
    // Without percent signs or thousands scaling the value keeps digitsOf's exact digits;
    // otherwise it goes through a Double.
    if (layout.percent == 0 && layout.scaleThousands == 0)
        return digitsOf(value);
    double x = CDbl(value);
    // Each percent multiplies by 100 and each scaling step divides by 1000: one of each turns
    // 12345 into 1234.5.
    x *= std::pow(100.0, layout.percent);
    x /= std::pow(1000.0, layout.scaleThousands);
    return Digits::fromDouble(x);
}

void renderNumber(TextBuffer &out, const Section &section, Digits d, bool withSign, const RegionalSettings &settings)
{
    const NumberLayout &layout = section.layout;
    int exponent = 0;
    // The mantissa keeps as many integer digits as the pattern has integer placeholders (at least
    // one), and the exponent takes the rest. For 12345 with "0.00E+00", point 5 gives exponent 4
    // and mantissa 1.2345, rounded to 1.23, so 1.23E+04. Zero skips this and keeps exponent 0.
    if (layout.scientific && !d.isZero()) {
        const int mantissaDigits = std::max(layout.integerPlaceholders, 1);
        exponent = d.point - mantissaDigits;
        d.point = mantissaDigits;
        d.roundTo(layout.fractionPlaceholders);
        if (d.point > mantissaDigits) { // 9.99 rounded up to 10.0
            exponent += d.point - mantissaDigits;
            d.point = mantissaDigits;
        }
    } else {
        d.roundTo(layout.fractionPlaceholders);
    }
    // A negative value that rounds to zero prints no minus; withSign is false when a separate
    // negative section supplies its own sign.
    if (withSign && d.negative && !d.isZero())
        put(out, u'-');

    // At least layout.minInteger digits show before the point and layout.minFraction after it,
    // more when the value has them.
    const int shownInteger = std::max(d.integerDigits(), layout.minInteger);
    const int shownFraction = std::max(std::max(0, d.count - d.point), layout.minFraction);
    int placeholder = 0;  // integer placeholders passed so far
    int fraction = 0;     // fraction placeholders passed so far
    bool afterPoint = false;
    bool inExponent = false;
    int nextDigit = 0;    // index into the shown integer digits
    // Writes the integer digits not yet written, up to index upTo, grouped with the regional
    // separator when the layout groups. nextDigit only moves forward, so a later flush never
    // repeats digits.
    auto emitIntegerDigit = [&](int upTo) {
        appendIntegerDigits(out, d, shownInteger, nextDigit, upTo, layout.group ? settings.thousandsSeparator : QChar());
        nextDigit = std::max(nextDigit, upTo);
    };
    for (const Token &t : section.tokens) {
        switch (t.kind) {
        case TokenKind::DigitZero:
        case TokenKind::DigitHash:
            // Placeholders after the exponent print nothing; its digit count comes from
            // exponentMinDigits.
            if (inExponent)
                break;
            if (!afterPoint) {
                ++placeholder;
                // The first placeholder takes the digits the pattern has no room for.
                const int slotsLeft = layout.integerPlaceholders - placeholder;
                // With "#0" and 12345, the first placeholder writes "1234" (shownInteger 5 less
                // the one slot left) and the second writes "5", so literals between placeholders
                // land between the right digits.
                emitIntegerDigit(std::max(0, shownInteger - slotsLeft));
            } else {
                // A fraction placeholder prints the next digit while any remain to be shown, so
                // places beyond both the digits and layout.minFraction print nothing.
                if (fraction < shownFraction)
                    put(out, QLatin1Char(d.digitAt(fraction)));
                ++fraction;
            }
            break;
        case TokenKind::DecimalPoint:
            // Only the first point counts; the remaining integer digits are flushed before the
            // separator.
            if (!afterPoint) {
                emitIntegerDigit(shownInteger);
                afterPoint = true;
                put(out, settings.decimalSeparator);
            }
            break;
        // Grouping comes from layout.group, so the thousands tokens themselves print nothing.
        case TokenKind::Thousands: break;
        case TokenKind::Percent: put(out, u'%'); break;
        // The token's case picks E or e. A negative exponent always gets a minus; a non-negative
        // one gets a plus only when the token's width is 1. The digits are zero-padded to
        // layout.exponentMinDigits.
        case TokenKind::Exponent: {
            emitIntegerDigit(shownInteger);
            inExponent = true;
            put(out, t.text.front().isUpper() ? u'E' : u'e');
            if (exponent < 0)
                put(out, u'-');
            else if (t.width == 1)
                put(out, u'+');
            QString digits;
            numbertext::appendInteger(digits, std::abs(exponent), layout.exponentMinDigits);
            put(out, digits);
            break;
        }
        default: put(out, t.text); break;
        }
    }
    // Flushes integer digits not yet written when no point or exponent followed the last
    // placeholder.
    emitIntegerDigit(shownInteger);
}

// ---- Dates -----------------------------------------------------------------------------

QString capitalisedIf(const QString &name, bool capital)
{
    // Raises only the first character, for tokens marked capitalised; the rest keeps the regional
    // text's case.
    if (!capital || name.isEmpty())
        return name;
    return name.front().toUpper() + name.mid(1);
}


void renderDate(QString &out, const Section &section, double serial, int firstDayOfWeek, int firstWeekOfYear,
                const RegionalSettings &settings)
{
    // Split once; every token reads the same day, civil date and seconds.
    const calendar::DayTime t = calendar::split(serial);
    const calendar::CivilDate c = calendar::civilFromDay(t.day);
    const int hour = t.seconds / 3600;
    for (const Token &token : section.tokens) {
        switch (token.kind) {
        case TokenKind::Day:
            // Widths 1–2 print the day number, padded to the width; 3 and 4 the abbreviated or
            // full day name; 5 the short date pattern; wider ones the long date pattern.
            if (token.width <= 2) {
                numbertext::appendInteger(out, c.day, token.width);
            } else if (token.width <= 4) {
                // Day names are indexed from Sunday, so the Sunday-first weekday less one is the
                // list index whatever firstDayOfWeek is; only the Weekday and WeekOfYear tokens
                // use that argument.
                const int wd = calendar::weekday(t.day, 1) - 1;
                out += capitalisedIf(token.width == 3 ? settings.dayAbbreviations.value(wd) : settings.dayNames.value(wd),
                                     token.capitalised);
            } else {
                datetext::appendPattern(out, token.width == 5 ? settings.shortDatePattern : settings.longDatePattern, t,
                                        settings);
            }
            break;
        case TokenKind::Weekday: numbertext::appendInteger(out, calendar::weekday(t.day, firstDayOfWeek)); break;
        case TokenKind::WeekOfYear:
            numbertext::appendInteger(out, calendar::weekOfYear(t.day, firstDayOfWeek, firstWeekOfYear));
            break;
        case TokenKind::Month:
            if (token.width <= 2)
                numbertext::appendInteger(out, c.month, token.width);
            else
                out += capitalisedIf(token.width == 3 ? settings.monthAbbreviations.value(c.month - 1)
                                                      : settings.monthNames.value(c.month - 1),
                                     token.capitalised);
            break;
        case TokenKind::Minute: numbertext::appendInteger(out, t.seconds / 60 % 60, token.width); break;
        case TokenKind::Second: numbertext::appendInteger(out, t.seconds % 60, token.width); break;
        // On the twelve-hour clock, 0 maps to (0 + 11) % 12 + 1 = 12, 13 to 1 and 12 stays 12.
        case TokenKind::Hour: numbertext::appendInteger(out, section.twelveHour ? (hour + 11) % 12 + 1 : hour, token.width); break;
        case TokenKind::Quarter: numbertext::appendInteger(out, (c.month - 1) / 3 + 1); break;
        case TokenKind::DayOfYear: numbertext::appendInteger(out, int(t.day - calendar::dayFromCivil(c.year, 1, 1) + 1)); break;
        case TokenKind::Year:
            // A two-digit year is the last two digits zero-padded, 2005 giving 05; any other width
            // prints the full year.
            if (token.width == 2)
                numbertext::appendInteger(out, c.year % 100, 2);
            else
                numbertext::appendInteger(out, c.year);
            break;
        case TokenKind::LongTime: datetext::appendPattern(out, settings.timePattern, t, settings); break;
        case TokenKind::GeneralDate: out += datetext::general(serial, settings); break;
        case TokenKind::AmPm: {
            const bool am = hour < 12;
            switch (token.amPm) {
            case AmPmStyle::Upper: out += am ? QLatin1String("AM") : QLatin1String("PM"); break;
            case AmPmStyle::Lower: out += am ? QLatin1String("am") : QLatin1String("pm"); break;
            case AmPmStyle::UpperLetter: out += am ? u'A' : u'P'; break;
            case AmPmStyle::LowerLetter: out += am ? u'a' : u'p'; break;
            case AmPmStyle::Regional: out += am ? settings.amDesignator : settings.pmDesignator; break;
            }
            break;
        }
        case TokenKind::DateSeparator: out += settings.dateSeparator; break;
        case TokenKind::TimeSeparator: out += settings.timeSeparator; break;
        // Literals and any other token print their own text.
        default: out += token.text; break;
        }
    }
}

// ---- Strings -----------------------------------------------------------------------------

void renderString(QString &out, const Section &section, QString text)
{
    // The first pass counts the placeholders, applies lower or upper case to the whole text and
    // notes left-to-right filling; the second pass lays the text out.
    int placeholders = 0;
    bool leftToRight = false;
    for (const Token &t : section.tokens) {
        if (t.kind == TokenKind::CharOrSpace || t.kind == TokenKind::CharOrNothing)
            ++placeholders;
        else if (t.kind == TokenKind::Lower)
            text = text.toLower();
        else if (t.kind == TokenKind::Upper)
            text = text.toUpper();
        else if (t.kind == TokenKind::LeftToRight)
            leftToRight = true;
    }
    // With no placeholders every literal comes first and the whole text follows, wherever the
    // literals stand in the pattern.
    if (placeholders == 0) {
        for (const Token &t : section.tokens) {
            if (t.kind == TokenKind::Literal)
                out += t.text;
        }
        out += text;
        return;
    }
    const int length = int(text.size());
    // Right to left: the last placeholder takes the last character and the first placeholder
    // takes whatever does not fit. Left to right (!): the other way round.
    const int missing = std::max(0, placeholders - length);
    // Right to left, three placeholders and "ab" give missing 1: the first is empty (a space for a
    // char-or-space one) and the others take a and b. Two placeholders and "abcd" give the first 4
    // - 2 + 1 = 3 characters, "abc", then "d". Left to right, "ab" in three fills the first two
    // and leaves the third empty.
    int next = 0;
    int placeholder = 0;
    for (const Token &t : section.tokens) {
        if (t.kind != TokenKind::CharOrSpace && t.kind != TokenKind::CharOrNothing) {
            if (t.kind == TokenKind::Literal)
                out += t.text;
            continue;
        }
        ++placeholder;
        const bool empty = leftToRight ? placeholder > length : placeholder <= missing;
        if (empty) {
            if (t.kind == TokenKind::CharOrSpace)
                out += u' ';
            continue;
        }
        int take = 1;
        if (!leftToRight && placeholder == 1)
            take = length - placeholders + 1;
        else if (leftToRight && placeholder == placeholders)
            take = length - next;
        out += QStringView(text).mid(next, take);
        next += take;
    }
}

// ---- Named formats -----------------------------------------------------------------------

enum class Named {
    None, GeneralNumber, Currency, Fixed, Standard, Percent, Scientific, YesNo, TrueFalse, OnOff,
    GeneralDate, LongDate, MediumDate, ShortDate, LongTime, MediumTime, ShortTime
};

// Named formats are matched without regard to case; Named::None sends Format on to the pattern
// compiler.
Named namedFormat(const QString &pattern)
{
    static const struct {
        QLatin1String name;
        Named named;
    } table[] = {
        {QLatin1String("General Number"), Named::GeneralNumber}, {QLatin1String("Currency"), Named::Currency},
        {QLatin1String("Fixed"), Named::Fixed},                   {QLatin1String("Standard"), Named::Standard},
        {QLatin1String("Percent"), Named::Percent},               {QLatin1String("Scientific"), Named::Scientific},
        {QLatin1String("Yes/No"), Named::YesNo},                  {QLatin1String("True/False"), Named::TrueFalse},
        {QLatin1String("On/Off"), Named::OnOff},                  {QLatin1String("General Date"), Named::GeneralDate},
        {QLatin1String("Long Date"), Named::LongDate},            {QLatin1String("Medium Date"), Named::MediumDate},
        {QLatin1String("Short Date"), Named::ShortDate},          {QLatin1String("Long Time"), Named::LongTime},
        {QLatin1String("Medium Time"), Named::MediumTime},        {QLatin1String("Short Time"), Named::ShortTime},
    };
    // Format runs in hot loops: compare only names of the pattern's length.
    for (const auto &row : table) {
        if (row.name.size() == pattern.size() && pattern.compare(row.name, Qt::CaseInsensitive) == 0)
            return row.named;
    }
    return Named::None;
}

// The value a number pattern works on: strings that read as numbers become Doubles, Dates their
// serial; nothing when the value is no number.
std::optional<Variant> asNumber(const Variant &value)
{
    // Strings are tried as numbers before dates, so "12" stays the number 12; Empty becomes the
    // Integer 0.
    switch (value.type()) {
    case VarType::String:
        if (const auto n = parseNumber(value.asString()))
            return Variant(*n);
        if (const auto d = parseDate(value.asString()))
            return Variant(d->serial);
        return std::nullopt;
    case VarType::Date: return Variant(value.asDate().serial);
    case VarType::Empty: return Variant(int16_t(0));
    // Other types, Null included, pass unchanged; Format deals with Null before calling.
    default: return value;
    }
}

std::optional<double> asDateSerial(const Variant &value)
{
    // The reverse order of asNumber: a string that reads as a date is taken as one, and only
    // otherwise as a number through CDate. Empty is serial 0, 30/12/1899.
    switch (value.type()) {
    case VarType::String:
        if (const auto d = parseDate(value.asString()))
            return d->serial;
        if (const auto n = parseNumber(value.asString()))
            return CDate(*n).serial;
        return std::nullopt;
    case VarType::Empty: return 0.0;
    default: return CDate(value).serial;
    }
}

QString formatNamed(Named named, const Variant &value, const RegionalSettings &settings)
{
    // Each helper falls back to CStr when the value is not a date or not a number, so such values
    // print as their own text.
    auto dateText = [&](const QString &pattern) {
        const auto serial = asDateSerial(value);
        if (!serial)
            return CStr(value);
        QString out;
        datetext::appendPattern(out, pattern, calendar::split(*serial), settings);
        return out;
    };
    auto choice = [&](const char16_t *yes, const char16_t *no) {
        const auto n = asNumber(value);
        if (!n)
            return CStr(value);
        return QString::fromUtf16(CDbl(*n) != 0.0 ? yes : no);
    };
    auto number = [&](auto format) {
        const auto n = asNumber(value);
        return n ? format(*n) : CStr(value);
    };
    switch (named) {
    // A Boolean becomes a Double first so it prints as the number -1 or 0.
    case Named::GeneralNumber: return number([](const Variant &n) { return CStr(n.type() == VarType::Boolean ? Variant(CDbl(n)) : n); });
    case Named::Currency: return number([](const Variant &n) { return FormatCurrency(n); });
    // Fixed is two decimals with a leading digit, no parentheses and no grouping; Standard differs
    // only by grouping.
    case Named::Fixed: return number([](const Variant &n) { return FormatNumber(n, 2, kTristateTrue, kTristateFalse, kTristateFalse); });
    case Named::Standard: return number([](const Variant &n) { return FormatNumber(n, 2, kTristateTrue, kTristateFalse, kTristateTrue); });
    case Named::Percent: return number([](const Variant &n) { return FormatPercent(n, 2, kTristateTrue, kTristateFalse, kTristateFalse); });
    // Scientific is the ordinary pattern 0.00E+00 run through Format itself.
    case Named::Scientific: return Format(value, QStringLiteral("0.00E+00"));
    // The yes/no texts are the interface's Spanish ones; any nonzero number picks the first.
    case Named::YesNo: return choice(u"Sí", u"No");
    case Named::TrueFalse: return choice(u"Verdadero", u"Falso");
    case Named::OnOff: return choice(u"Activado", u"Desactivado");
    case Named::GeneralDate: {
        const auto serial = asDateSerial(value);
        return serial ? datetext::general(*serial, settings) : CStr(value);
    }
    case Named::LongDate: return dateText(settings.longDatePattern);
    // Medium date and the medium and short times use fixed patterns, not regional ones.
    case Named::MediumDate: return dateText(QStringLiteral("dd'-'MMM'-'yy"));
    case Named::ShortDate: return dateText(settings.shortDatePattern);
    case Named::LongTime: return dateText(settings.timePattern);
    case Named::MediumTime: return dateText(QStringLiteral("hh:mm tt"));
    case Named::ShortTime: return dateText(QStringLiteral("HH:mm"));
    case Named::None: break;
    }
    return CStr(value);
}

// ---- Sections ----------------------------------------------------------------------------

const Section *sectionAt(const Pattern &pattern, std::size_t index)
{
    // Null past the last section; the callers check the section count before asking.
    if (index >= pattern.sections.size())
        return nullptr;
    const Section &s = pattern.sections[index];
    // An empty section borrows the first one.
    return s.tokens.empty() ? &pattern.sections.front() : &s;
}

QString literalText(const Section &section)
{
    QString out;
    for (const Token &t : section.tokens)
        out += t.text;
    return out;
}

QString formatNumberPattern(const Pattern &pattern, const Variant &number, const RegionalSettings &settings)
{
    // The first section's layout decides the sign and zero tests, before any other section's
    // scaling.
    const Section &first = pattern.sections.front();
    Digits d = scaledDigits(number, first.layout);
    const bool zero = d.isZero();
    const Section *section = &first;
    bool withSign = true;
    // Negative values take the second section and zero values the third, when present. The zero
    // test sees the value before rounding, so 0.004 with "0;-0;Nil" takes the first section and
    // prints 0.
    if (d.negative && pattern.sections.size() >= 2) {
        section = sectionAt(pattern, 1);
        // A distinct negative section prints no minus of its own: -5 with "0;(0)" gives "(5)". An
        // empty second section borrows the first and keeps the minus.
        withSign = section == &first;
    } else if (zero && pattern.sections.size() >= 3) {
        section = sectionAt(pattern, 2);
    }
    // Rescaled for the chosen section, whose percent and scaling can differ from the first's.
    if (section != &first)
        d = scaledDigits(number, section->layout);
    if (!withSign)
        d.negative = false;
    switch (section->kind) {
    case SectionKind::Date: {
        QString out;
        // A date section renders the number as a Date with Sunday first and the week of 1 January,
        // not the caller's arguments.
        renderDate(out, *section, CDate(number).serial, 1, 1, settings);
        return out;
    }
    case SectionKind::Literal: return literalText(*section); // "Sí";"No": the text stands for the number
    default: {
        TextBuffer text;
        renderNumber(text, *section, d, withSign, settings);
        return QString(text.constData(), text.size());
    }
    }
}

} // namespace

QString Format(const Variant &value, const QString &pattern, int firstDayOfWeek, int firstWeekOfYear)
{
    const RegionalSettings &settings = regional();
    // An object is formatted through its default value.
    if (value.isObject())
        return Format(defaultValue(value), pattern, firstDayOfWeek, firstWeekOfYear);
    if (pattern.isEmpty())
        return value.isNull() || value.isEmpty() ? QString() : CStr(value);
    if (const Named named = namedFormat(pattern); named != Named::None)
        return value.isNull() ? QString() : formatNamed(named, value, settings);

    const auto compiled = formatpattern::cached(pattern);
    const Pattern &p = *compiled;
    QString out;
    if (p.isString()) {
        // Null, Empty and an empty string use the second section when the pattern has one.
        const bool emptyText = value.isNull() || value.isEmpty() || (value.isString() && value.asString().isEmpty());
        if (emptyText && p.sections.size() >= 2) {
            renderString(out, p.sections[1], QString());
            return out;
        }
        renderString(out, p.sections.front(), value.isNull() ? QString() : CStr(value));
        return out;
    }
    if (value.isNull())
        return p.sections.size() >= 4 ? literalText(p.sections[3]) : QString();
    if (p.isDate()) {
        const auto serial = asDateSerial(value);
        // A value that reads as no date prints as CStr; the same holds below for numbers.
        if (!serial)
            return CStr(value);
        out.reserve(pattern.size() + 16);
        renderDate(out, p.sections.front(), *serial, calendar::resolveFirstDayOfWeek(firstDayOfWeek),
                   calendar::resolveFirstWeekOfYear(firstWeekOfYear), settings);
        return out;
    }
    const auto number = asNumber(value);
    if (!number)
        return CStr(value);
    return formatNumberPattern(p, *number, settings);
}

namespace {

bool tristate(int value, bool regionalDefault)
{
    // kTristateUseDefault takes the regional default; any other value is true unless it is
    // kTristateFalse.
    return value == kTristateUseDefault ? regionalDefault : value != kTristateFalse;
}

std::optional<Digits> numberArgument(const Variant &value)
{
    // Null gives no digits, and the Format* functions then return an empty string; strings are
    // converted through CDbl first.
    if (value.isNull())
        return std::nullopt;
    return digitsOf(value.isString() ? Variant(CDbl(value)) : value);
}

} // namespace

QString FormatNumber(const Variant &value, int digitsAfter, int includeLeadingDigit, int useParensForNegative,
                     int groupDigits)
{
    const RegionalSettings &settings = regional();
    const auto d = numberArgument(value);
    if (!d)
        return {};
    const NumberStyle style{settings.decimalSeparator, settings.thousandsSeparator,
                            tristate(groupDigits, settings.numberGrouping),
                            tristate(includeLeadingDigit, settings.numberLeadingZero)};
    // A negative digitsAfter takes the regional number of decimals; parentheses default to off,
    // not to a regional setting.
    return fixedNumber(*d, digitsAfter < 0 ? settings.numberDigits : digitsAfter,
                       tristate(useParensForNegative, false), style);
}

QString FormatCurrency(const Variant &value, int digitsAfter, int includeLeadingDigit, int useParensForNegative,
                       int groupDigits)
{
    const RegionalSettings &settings = regional();
    const auto d = numberArgument(value);
    if (!d)
        return {};
    // Currency uses its own separators and groups by default, whatever numberGrouping says.
    const NumberStyle style{settings.currencyDecimalSeparator, settings.currencyThousandsSeparator,
                            tristate(groupDigits, true), tristate(includeLeadingDigit, settings.numberLeadingZero)};
    const bool parens = tristate(useParensForNegative, false);
    // The amount is formatted with a plain minus, which is stripped so the sign can go outside the
    // symbol: -1234.5 with the symbol after, spaced, '.' grouping and ',' decimal becomes
    // "-1.234,50 €", or "(1.234,50 €)" with parentheses.
    QString amount = fixedNumber(*d, digitsAfter < 0 ? settings.currencyDigits : digitsAfter, false, style);
    const bool negative = amount.startsWith(u'-');
    if (negative)
        amount.remove(0, 1);
    const QString space = settings.currencySpaced ? QStringLiteral(" ") : QString();
    QString out = settings.currencySymbolFirst ? settings.currencySymbol + space + amount
                                               : amount + space + settings.currencySymbol;
    if (negative)
        out = parens ? u'(' + out + u')' : u'-' + out;
    return out;
}

QString FormatPercent(const Variant &value, int digitsAfter, int includeLeadingDigit, int useParensForNegative,
                      int groupDigits)
{
    if (value.isNull())
        return {};
    // Scaled by 100 through a Double before FormatNumber, then '%' appended: 0.125 with 1 decimal
    // and a '.' decimal gives "12.5%".
    return FormatNumber(Variant(CDbl(value) * 100.0), digitsAfter, includeLeadingDigit, useParensForNegative,
                        groupDigits)
        + u'%';
}

QString FormatDateTime(const Variant &value, int namedFormat)
{
    if (value.isNull())
        return {};
    const RegionalSettings &settings = regional();
    const double serial = CDate(value).serial;
    const calendar::DayTime t = calendar::split(serial);
    QString out;
    // Named formats by number; short time uses the fixed HH:mm, and any other number raises 5.
    switch (namedFormat) {
    case kGeneralDate: return datetext::general(serial, settings);
    case kLongDate: datetext::appendPattern(out, settings.longDatePattern, t, settings); break;
    case kShortDate: datetext::appendPattern(out, settings.shortDatePattern, t, settings); break;
    case kLongTime: datetext::appendPattern(out, settings.timePattern, t, settings); break;
    case kShortTime: datetext::appendPattern(out, QStringLiteral("HH:mm"), t, settings); break;
    default: raise(err::InvalidProcedureCall);
    }
    return out;
}

} // namespace vb
