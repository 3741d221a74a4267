/*
 * Validates typed text against the regional decimal and thousands separators one character at a
 * time, then leaves the conversion to parseNumber on the trimmed text.
 */
#include "typednumber.h"

#include "conversion.h"
#include "regional.h"

namespace vb {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<double> parseTypedNumber(QStringView text)
{
    const RegionalSettings &settings = regional();
    const QChar decimal = settings.decimalSeparator;
    const QChar thousands = settings.thousandsSeparator;
    text = text.trimmed();
    const qsizetype size = text.size();
    qsizetype pos = 0;
    if (pos < size && (text[pos] == u'-' || text[pos] == u'+'))
        ++pos;

    const qsizetype start = pos;
    int separators = 0;
    int run = 0; // digits since the start or the last thousands separator
    for (; pos < size; ++pos) {
        const QChar c = text[pos];
        if (isAsciiDigit(c)) {
            ++run;
        } else if (c == thousands && c != decimal) {
            const bool groupFits
                = separators == 0 ? run >= 1 && run <= 3 && text[start] != u'0' : run == 3;
            if (!groupFits)
                return std::nullopt;
            ++separators;
            run = 0;
        } else {
            break;
        }
    }
    // The last group must also have three digits: "12.34,5" ends with run 2 and is refused.
    if (separators > 0 && run != 3)
        return std::nullopt;
    const bool anyIntegerDigit = pos > start;

    bool pointed = false;
    bool anyFractionDigit = false;
    if (pos < size && text[pos] == decimal) {
        pointed = true;
        for (++pos; pos < size && isAsciiDigit(text[pos]); ++pos)
            anyFractionDigit = true;
    }
    if (!anyIntegerDigit && !anyFractionDigit)
        return std::nullopt;

    if (pos < size && (text[pos] == u'E' || text[pos] == u'e')) {
        ++pos;
        if (pos < size && (text[pos] == u'-' || text[pos] == u'+'))
            ++pos;
        const qsizetype exponentStart = pos;
        while (pos < size && isAsciiDigit(text[pos]))
            ++pos;
        if (pos == exponentStart)
            return std::nullopt;
    }
    if (pos != size)
        return std::nullopt;

    const bool pointLike = thousands == u'.' || thousands == u',';
    // "1.234" has one separator and no decimal, so it is refused; "1.234.567", with two, passes,
    // as does "1 234" when the thousands separator is a blank.
    if (separators == 1 && !pointed && pointLike)
        return std::nullopt;

    return parseNumber(text);
}

} // namespace vb
