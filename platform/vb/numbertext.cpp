/*
 * Converts between text and numbers for the VB runtime. Parsing reads CDbl-style regional text and
 * Val text into a ParsedNumber, which holds up to 40 significant ASCII digits and a power of ten
 * (radix literals set its integer instead). The ParsedNumber then becomes a Double through
 * std::from_chars, or a Currency through exact 128-bit integer arithmetic. Output turns Doubles
 * and Currency values into CStr text, or into Digits that Format rounds and reads place by place.
 * The Double paths first try exactAmount when 15 significant digits are asked for. Whole
 * hundredths below 1E13 are then written from the Currency instead of printing the double.
 */
#include "numbertext.h"

#include "regional.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace vb::numbertext {

namespace {

bool isBlank(QChar c)
{
    // Space, tab and U+00A0 count as blanks for trimming and around signs and symbols in
    // parseRegional. Newlines do not, unlike the blank test inside parseValNumber.
    return c == u' ' || c == u'\t' || c == QChar(0xA0);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int hexValue(QChar c)
{
    // Gives 0–15 for any decimal or hex digit and -1 otherwise ('F' gives 15, 'g' gives -1).
    // Callers reject a result at or above their radix, so '8' ends an octal literal.
    if (isDigit(c))
        return c.unicode() - u'0';
    const char16_t l = c.toLower().unicode();
    return l >= u'a' && l <= u'f' ? l - u'a' + 10 : -1;
}

// &H and &O literals: up to four hex digits give an Integer, up to eight a Long (so &HFFFF is -1).
std::optional<int64_t> radixLiteral(QStringView text, qsizetype &pos, bool stopAtInvalid)
{
    // pos only moves on success, so a failed literal leaves the caller's position where it was.
    if (pos + 1 >= text.size() || text[pos] != u'&')
        return std::nullopt;
    const QChar kind = text[pos + 1].toUpper();
    const int radix = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
    if (radix == 0)
        return std::nullopt;
    qsizetype i = pos + 2;
    uint64_t value = 0;
    int digits = 0;
    for (; i < text.size(); ++i) {
        const int d = hexValue(text[i]);
        if (d < 0 || d >= radix)
            break;
        value = value * uint64_t(radix) + uint64_t(d);
        // Checked after every digit, so the running value stays below 2^36 and the uint64 cannot
        // wrap. More than 32 bits fails, for example nine significant hex digits.
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
        ++digits;
    }
    // With stopAtInvalid false (parseRegional), the digits must run to the end of the text. With
    // it true (Val), the literal ends at the first character that is not a digit of the radix.
    if (digits == 0 || (!stopAtInvalid && i != text.size()))
        return std::nullopt;
    pos = i;
    // Integer when the value fits 16 bits, hex written with at most four digits: &HFFFF gives
    // 65535 → int16 -1. &H0FFFF has five digits and stays Long 65535. &HFFFFFFFF becomes Long -1.
    if (value <= 0xFFFF && (radix == 16 ? digits <= 4 : value <= 0177777))
        return int64_t(int16_t(uint16_t(value)));
    return int64_t(int32_t(uint32_t(value)));
}

// Collects mantissa digits while skipping leading zeros.
void pushDigit(ParsedNumber &n, char d, bool afterPoint)
{
    // A leading zero is dropped, but after the point it still lowers the exponent: "0.05" leaves
    // digits "5" with exponent -2.
    if (n.count == 0 && d == '0') {
        if (afterPoint)
            --n.exponent;
        return;
    }
    // Past kMaxDigits, an integer digit only raises the exponent to keep the magnitude: 45 integer
    // digits keep 40 with exponent +5. Further fraction digits are dropped.
    if (n.count < ParsedNumber::kMaxDigits) {
        n.digits[n.count++] = d;
        if (afterPoint)
            --n.exponent;
    } else if (!afterPoint) {
        ++n.exponent;
    }
}

bool matchAt(QStringView text, qsizetype pos, QStringView word)
{
    // The match ignores case. An empty word never matches, so an empty currency symbol is never
    // consumed.
    return !word.isEmpty() && text.mid(pos).startsWith(word, Qt::CaseInsensitive);
}

} // namespace

double ParsedNumber::toDouble() const
{
    if (integer)
        return double(*integer);
    if (count == 0)
        return negative ? -0.0 : 0.0;
    // Builds ASCII "<digits>e<exponent>" for from_chars, which rounds correctly: digits "125" with
    // exponent -2 reads "125e-2" = 1.25. The buffer holds 40 digits, the 'e' and an int exponent.
    char buffer[kMaxDigits + 16];
    std::memcpy(buffer, digits, std::size_t(count));
    char *end = buffer + count;
    *end++ = 'e';
    end = std::to_chars(end, buffer + sizeof buffer, exponent).ptr;
    double value = 0.0;
    const auto result = std::from_chars(buffer, end, value);
    // from_chars leaves value untouched when out of range, so overflow is set to infinity and
    // underflow to zero here.
    if (result.ec == std::errc::result_out_of_range)
        value = exponent > 0 ? HUGE_VAL : 0.0;
    return negative ? -value : value;
}

std::optional<Currency> ParsedNumber::toCurrency() const
{
    if (integer)
        return Currency{*integer * Currency::scale};
    // digits × 10^(exponent + 4), rounded half to even.
    const int shift = exponent + 4;
    __int128 value = 0;
    const __int128 limit = __int128(INT64_MAX);
    // kept is how many digits land at or above the 1/10000 place. Digits "123456" with exponent -6
    // (0.123456) give shift -2 and kept 4, so value 1234. The next digit '5' has a non-zero digit
    // after it, so it rounds to 1235 (0.1235). When kept is negative, value stays 0 and no
    // rounding runs.
    const int kept = shift >= 0 ? count : count + shift;
    for (int i = 0; i < kept; ++i) {
        value = value * 10 + (digits[i] - '0');
        // Each step is checked against INT64_MAX in 128 bits, so too large an amount gives no
        // Currency instead of wrapping.
        if (value > limit)
            return std::nullopt;
    }
    for (int i = 0; i < shift; ++i) {
        value *= 10;
        if (value > limit)
            return std::nullopt;
    }
    if (kept >= 0 && kept < count) {
        const char first = digits[kept];
        bool rest = false;
        for (int i = kept + 1; i < count; ++i)
            rest = rest || digits[i] != '0';
        // Half to even: above 5 rounds up, and exactly 5 with only zeros after goes to the even
        // neighbour (2.5 ten-thousandths gives 2, 3.5 gives 4).
        if (first > '5' || (first == '5' && (rest || (value & 1) != 0)))
            ++value;
        if (value > limit)
            return std::nullopt;
    }
    // value never exceeds INT64_MAX, so negating it stays in range.
    return Currency{negative ? -int64_t(value) : int64_t(value)};
}

std::optional<ParsedNumber> parseRegional(QStringView text, const RegionalSettings &settings)
{
    qsizetype pos = 0;
    qsizetype end = text.size();
    while (pos < end && isBlank(text[pos]))
        ++pos;
    while (end > pos && isBlank(text[end - 1]))
        --end;
    // The view is cut at the trimmed end so that later end checks see no trailing blanks; pos
    // keeps the trimmed start.
    text = text.first(end);
    ParsedNumber n;
    if (pos == end)
        return std::nullopt;
    // A radix literal must be the whole trimmed text.
    if (text[pos] == u'&') {
        const auto literal = radixLiteral(text, pos, false);
        if (!literal)
            return std::nullopt;
        n.integer = literal;
        return n;
    }

    bool parens = false;
    bool signSeen = false;
    bool symbolSeen = false;
    auto skipBlanks = [&] {
        while (pos < end && isBlank(text[pos]))
            ++pos;
    };
    // The currency symbol and the sign are each taken at most once, before or after the number, in
    // either order: "$-5", "-$5", "5-" and "5 $" are all accepted.
    auto takeSymbol = [&] {
        if (!symbolSeen && matchAt(text, pos, settings.currencySymbol)) {
            pos += settings.currencySymbol.size();
            symbolSeen = true;
            skipBlanks();
        }
    };
    auto takeSign = [&] {
        if (!signSeen && pos < end && (text[pos] == u'-' || text[pos] == u'+')) {
            n.negative = text[pos] == u'-';
            signSeen = true;
            ++pos;
            skipBlanks();
        }
    };
    // An opening parenthesis means negative; a matching ')' is required at the end.
    if (text[pos] == u'(') {
        parens = true;
        ++pos;
        skipBlanks();
    }
    takeSymbol();
    takeSign();
    takeSymbol();

    bool anyDigit = false;
    bool afterPoint = false;
    for (; pos < end; ++pos) {
        const QChar c = text[pos];
        if (isDigit(c)) {
            pushDigit(n, char(c.unicode()), afterPoint);
            anyDigit = true;
        } else if (c == settings.decimalSeparator && !afterPoint) {
            afterPoint = true;
        } else if (c == settings.thousandsSeparator && !afterPoint && anyDigit) {
            continue;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (pos < end && (text[pos] == u'e' || text[pos] == u'E' || text[pos] == u'd' || text[pos] == u'D')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < end && (text[pos] == u'-' || text[pos] == u'+'))
            negativeExponent = text[pos++] == u'-';
        int exponent = 0;
        bool expDigit = false;
        for (; pos < end && isDigit(text[pos]); ++pos) {
            exponent = std::min(exponent * 10 + (text[pos].unicode() - u'0'), 100000);
            expDigit = true;
        }
        if (!expDigit)
            return std::nullopt;
        n.exponent += negativeExponent ? -exponent : exponent;
    }
    skipBlanks();
    takeSymbol();
    takeSign();
    takeSymbol();
    if (parens) {
        // A sign inside parentheses is rejected: "(5)" reads -5, "(-5)" fails.
        if (pos >= end || text[pos] != u')' || signSeen)
            return std::nullopt;
        n.negative = true;
        ++pos;
    }
    // Any character left over fails the whole parse.
    if (pos != end)
        return std::nullopt;
    return n;
}

std::optional<double> parsePlain(QStringView text, const RegionalSettings &settings)
{
    // parseRegional would take a currency symbol that begins like a number.
    const QString &symbol = settings.currencySymbol;
    // parseRegional would consume such a symbol before the digits, so this path could read the
    // same text differently; it declines and the general path decides.
    if (!symbol.isEmpty() && (isDigit(symbol[0]) || symbol[0] == u'-'))
        return std::nullopt;
    constexpr int kMaxDigits = 15; // below 2^53, and 10^15 is exact
    qsizetype pos = 0;
    // Only a leading minus is allowed here, with no plus, blanks or parentheses; other text goes
    // the general way.
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (negative)
        ++pos;
    if (pos == text.size() || !isDigit(text[pos]))
        return std::nullopt;
    // The characters in parseRegional's order of tests, so that separators that are also
    // digits or blanks mean the same here.
    uint64_t value = 0;
    int significant = 0;
    int decimals = 0;
    bool afterPoint = false;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (isDigit(c)) {
            value = value * 10 + (c.unicode() - u'0');
            // Leading zeros do not count. A 16th significant digit fails, so value stays below
            // 10^15 and converts to double exactly.
            if (value != 0 && ++significant > kMaxDigits)
                return std::nullopt;
            // Fraction digits, leading zeros included, are capped at 15 so that kPowers[decimals]
            // stays in range.
            if (afterPoint && ++decimals > kMaxDigits)
                return std::nullopt;
        } else if (c == settings.decimalSeparator && !afterPoint) {
            afterPoint = true;
        } else if (c == settings.thousandsSeparator && !afterPoint) {
            // The first character was checked to be a digit, so a separator here always follows
            // one; separators after the point fall through and fail.
            continue; // a digit came first
        } else {
            return std::nullopt;
        }
    }
    // A trailing decimal separator with no digits ("5,") is left to parseRegional.
    if (afterPoint && decimals == 0)
        return std::nullopt;
    static constexpr double kPowers[kMaxDigits + 1]
        = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // One division of two exact doubles is correctly rounded. "-1.234,56" with '.' grouping and
    // ',' decimal gives 123456 / 10^2 = 1234.56, then negated.
    const double magnitude = double(value) / kPowers[decimals];
    return negative ? -magnitude : magnitude;
}

double parseVal(QStringView text)
{
    return parseValNumber(text).toDouble();
}

ParsedNumber parseValNumber(QStringView text)
{
    const qsizetype size = text.size();
    qsizetype pos = 0;
    auto skipBlanks = [&] {
        // Val's blanks include LF and CR, and they are skipped between digits too: "1 2 3" reads
        // 123.
        while (pos < size && (text[pos] == u' ' || text[pos] == u'\t' || text[pos] == u'\n' || text[pos] == u'\r'))
            ++pos;
    };
    skipBlanks();
    if (pos < size && text[pos] == u'&') {
        ParsedNumber literal;
        // A malformed radix literal gives 0, and a valid one stops at its first bad digit: "&H1FZ"
        // reads 31.
        literal.integer = radixLiteral(text, pos, true).value_or(0);
        return literal;
    }
    ParsedNumber n;
    if (pos < size && (text[pos] == u'-' || text[pos] == u'+')) {
        n.negative = text[pos] == u'-';
        ++pos;
    }
    bool afterPoint = false;
    bool anyDigit = false;
    // Only '.' is a decimal point, and reading stops at the first other character: "12abc" gives
    // 12, and empty text gives 0.
    for (skipBlanks(); pos < size; ++pos, skipBlanks()) {
        const QChar c = text[pos];
        if (isDigit(c)) {
            pushDigit(n, char(c.unicode()), afterPoint);
            anyDigit = true;
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
        } else {
            break;
        }
    }
    // An exponent letter counts only after a digit; with no exponent digits the exponent adds 0,
    // so "1e" reads 1.
    if (anyDigit && pos < size
        && (text[pos] == u'e' || text[pos] == u'E' || text[pos] == u'd' || text[pos] == u'D')) {
        ++pos;
        skipBlanks();
        bool negativeExponent = false;
        if (pos < size && (text[pos] == u'-' || text[pos] == u'+'))
            negativeExponent = text[pos++] == u'-';
        int exponent = 0;
        for (skipBlanks(); pos < size && isDigit(text[pos]); ++pos, skipBlanks())
            exponent = std::min(exponent * 10 + (text[pos].unicode() - u'0'), 100000);
        n.exponent += negativeExponent ? -exponent : exponent;
    }
    return n;
}

void appendInteger(QString &out, int value, int minDigits)
{
    // Built backwards in a local buffer and appended at once: Format calls this per token.
    QChar buffer[24];
    QChar *end = buffer + std::size(buffer);
    QChar *p = end;
    // do-while so that 0 still writes "0". Example: value 7 with minDigits 2 gives "07". The
    // 24-character buffer bounds both loops.
    do {
        *--p = QChar(u'0' + char16_t(value % 10));
        value /= 10;
    } while (value > 0 && p > buffer);
    while (end - p < minDigits && p > buffer)
        *--p = u'0';
    out.append(p, end - p);
}

std::optional<Currency> exactAmount(double value)
{
    // Written as a negated comparison so that NaN fails too.
    if (!(std::fabs(value) < 1e13)) // NaN too
        return std::nullopt;
    const long long hundredths = std::llround(value * 100);
    // The round trip has to be exact: 0.1 gives 10 hundredths and 10/100 == 0.1, so it passes.
    // 1.0/3 gives 33, and 0.33 differs, so there is no amount.
    if (double(hundredths) / 100 != value)
        return std::nullopt;
    // Currency::scale / 100 turns hundredths into the Currency's scaled units.
    return Currency{hundredths * (Currency::scale / 100)};
}

QString fromDouble(double value, int significantDigits, QChar decimalSeparator)
{
    // Only the 15-digit (Double) request takes the amount shortcut; Single's 7 digits always print
    // the double.
    if (significantDigits == 15) {
        if (const auto amount = exactAmount(value))
            return fromCurrency(*amount, decimalSeparator);
    }
    return fromDoubleGeneral(value, significantDigits, decimalSeparator);
}

QString fromDoubleGeneral(double value, int significantDigits, QChar decimalSeparator)
{
    char buffer[40];
    // -0.0 compares equal to 0.0, and the assignment replaces it by +0.0 so that to_chars prints
    // "0".
    if (value == 0.0)
        value = 0.0; // no "-0"
    // General format with this precision works like printf's %g: plain notation within the
    // precision, scientific outside it, trailing zeros removed. The loop then maps "1.5e+20" to
    // "1,5E+20" for a ',' separator.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                      significantDigits);
    QString text(result.ptr - buffer, Qt::Uninitialized);
    QChar *out = text.data();
    for (const char *p = buffer; p != result.ptr; ++p) {
        const char c = *p;
        *out++ = c == '.' ? decimalSeparator : c == 'e' ? QChar(u'E') : QChar(QLatin1Char(c));
    }
    return text;
}

QString fromCurrency(Currency value, QChar decimalSeparator)
{
    // Built backwards in a local buffer and made a string at once: CStr of every amount of a
    // grid comes here.
    const bool negative = value.scaled < 0;
    // Negating as unsigned keeps INT64_MIN representable.
    const uint64_t magnitude
        = negative ? uint64_t(0) - uint64_t(value.scaled) : uint64_t(value.scaled);
    QChar buffer[32]; // sign, 15 integer digits, separator, 4 decimals
    QChar *const end = buffer + std::size(buffer);
    QChar *p = end;
    uint64_t fraction = magnitude % 10000;
    // The fraction's trailing zeros are skipped first: scaled 12345000 (1234.5) has fraction 5000,
    // which becomes decimals 1 and digit 5, giving "1234,5". A zero fraction writes no separator.
    if (fraction != 0) {
        int decimals = 4;
        for (; fraction % 10 == 0; fraction /= 10)
            --decimals;
        for (; decimals > 0; --decimals, fraction /= 10)
            *--p = QChar(u'0' + char16_t(fraction % 10));
        *--p = decimalSeparator;
    }
    uint64_t whole = magnitude / 10000;
    // do-while so that the integer part is at least "0", as in "0,25".
    do {
        *--p = QChar(u'0' + char16_t(whole % 10));
        whole /= 10;
    } while (whole != 0);
    if (negative)
        *--p = u'-';
    return QString(p, end - p);
}

Digits Digits::fromDouble(double value, int significantDigits)
{
    if (significantDigits == 15) {
        if (const auto amount = exactAmount(value))
            return fromCurrency(*amount);
    }
    return fromDoubleGeneral(value, significantDigits);
}

Digits Digits::fromDoubleGeneral(double value, int significantDigits)
{
    Digits d;
    // Negative zero is not treated as negative.
    d.negative = std::signbit(value) && value != 0.0;
    // Zero and non-finite values give count 0, which isZero reports.
    if (value == 0.0 || !std::isfinite(value))
        return d;
    char buffer[40];
    // Scientific with significantDigits - 1 decimals gives exactly that many rounded digits.
    // 1234.5 at 15 prints "1.23450000000000e+03". The loop collects the digits without the point,
    // the exponent gives point 4, and the trimmed result is "12345".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, significantDigits - 1);
    const char *p = buffer;
    const char *end = result.ptr;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.')
            d.digits[d.count++] = *p;
    }
    int exponent = 0;
    // from_chars does not take a leading '+', so it is stepped over.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    d.point = exponent + 1;
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    return d;
}

Digits Digits::fromInteger(int64_t value)
{
    Digits d;
    d.negative = value < 0;
    const uint64_t magnitude = d.negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    if (magnitude == 0)
        return d;
    // At most 19 digits, within kMaxDigits. Trailing zeros are stripped but point keeps the
    // magnitude: 1200 gives "12" with point 4.
    const auto result = std::to_chars(d.digits, d.digits + kMaxDigits, magnitude);
    d.count = int(result.ptr - d.digits);
    d.point = d.count;
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    return d;
}

Digits Digits::fromCurrency(Currency value)
{
    Digits d = fromInteger(value.scaled);
    // Scaled units are ten-thousandths: 12345 (1.2345) gives "12345" with point 1. Zero keeps
    // point 0.
    if (d.count > 0)
        d.point -= 4;
    return d;
}

void Digits::roundTo(int decimals)
{
    // Digits "12345" with point 1 (1.2345) and decimals 2 give keep 3. The dropped digit is '4',
    // so the result is "123" (1.23).
    const int keep = point + decimals; // digits that stay
    if (keep >= count)
        return;
    // keep below 0 means even the first digit is under half a unit of the last kept place, so the
    // value becomes zero. keep 0 can still round up: 0.06 to 1 decimal gives "1" with point 0
    // (0.1).
    if (keep < 0) {
        count = 0;
        return;
    }
    const bool up = digits[keep] >= '5';
    count = keep;
    if (up) {
        int i = count - 1;
        while (i >= 0 && digits[i] == '9')
            --i;
        if (i < 0) {
            // 999.5 → 1000: one digit more before the point.
            digits[0] = '1';
            count = 1;
            ++point;
        } else {
            ++digits[i];
            count = i + 1;
        }
    }
    // Rounding can leave trailing zeros or shorten the digits. "1295" with point 2 rounded to 1
    // decimal carries into the '2' and gives "13", which is 13. The strip keeps the
    // no-trailing-zeros form.
    while (count > 0 && digits[count - 1] == '0')
        --count;
}

char Digits::digitAt(int position) const
{
    const int index = point + position;
    // Places outside the stored digits read '0': with "12" and point 4, position -1 is index 3 and
    // gives '0'.
    return index >= 0 && index < count ? digits[index] : '0';
}

} // namespace vb::numbertext
