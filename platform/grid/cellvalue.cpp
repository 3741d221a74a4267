/*
 * Reads and formats grid cell texts with VB's conversion and regional rules. readNumber and
 * formatCellText hand the text to VB's number and date parsers. formatCellText tries a number
 * first, then a date, and leaves any other text as it was. readShownNumber takes a text apart by
 * hand: parentheses, currency symbol, sign, then the decimal and thousands separators. From those
 * parts it builds both the value and a spreadsheet number format that shows the value the same way
 * again.
 */
#include "cellvalue.h"

#include "vb/conversion.h"
#include "vb/format.h"
#include "vb/regional.h"

namespace grid {

bool readNumber(const QString &text, double &number)
{
    if (text.isEmpty())
        return false;
    // The parsed value is written to `number` only on success, so a failed read leaves the
    // caller's variable untouched.
    const std::optional<double> parsed = vb::parseNumber(text);
    if (!parsed)
        return false;
    number = *parsed;
    return true;
}

QString formatCellText(const QString &text, const QString &pattern)
{
    if (pattern.isEmpty() || text.isEmpty())
        return text;
    // A text that parses as both a number and a date is formatted as a number, because the number
    // parse is tried first.
    if (const std::optional<double> number = vb::parseNumber(text))
        return vb::Format(vb::Variant(*number), pattern);
    if (const std::optional<vb::Date> date = vb::parseDate(text))
        return vb::Format(vb::Variant(*date), pattern);
    return text;
}

} // namespace grid

namespace grid {

namespace {

// The spreadsheet's own code for a symbol: quoted, so letters in it are not format codes.
QByteArray quotedSymbol(const QString &symbol)
{
    return '"' + symbol.toUtf8() + '"';
}

} // namespace

std::optional<ShownNumber> readShownNumber(const QString &shown)
{
    const vb::RegionalSettings &regional = vb::regional();
    QString text = shown.trimmed();
    if (text.isEmpty())
        return std::nullopt;

    enum class Negative { None, Leading, Trailing, Parens } negative = Negative::None;
    // Parentheses are taken off first, so "($1,234)" leaves "$1,234". A minus sign is looked for
    // later, and only when there were no parentheses, so "(-5)" is not read as a number.
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
        negative = Negative::Parens;
        text = text.mid(1, text.size() - 2).trimmed();
    }
    QByteArray symbolBefore, symbolAfter;
    const QString &symbol = regional.currencySymbol;
    // The symbol is kept on the side where it was found, with one space in the format when the
    // text had one between symbol and number. For example "$ 5" gives a prefix of the quoted
    // symbol followed by a space.
    if (!symbol.isEmpty() && text.startsWith(symbol)) {
        text = text.mid(symbol.size());
        symbolBefore = quotedSymbol(symbol) + (text.startsWith(QLatin1Char(' ')) ? " " : "");
        text = text.trimmed();
    } else if (!symbol.isEmpty() && text.endsWith(symbol)) {
        text.chop(symbol.size());
        symbolAfter = (text.endsWith(QLatin1Char(' ')) ? " " : "") + quotedSymbol(symbol);
        text = text.trimmed();
    }
    if (negative == Negative::None && text.startsWith(QLatin1Char('-'))) {
        negative = Negative::Leading;
        text = text.mid(1);
    } else if (negative == Negative::None && text.endsWith(QLatin1Char('-'))) {
        negative = Negative::Trailing;
        text.chop(1);
    }

    const QChar thousands = regional.thousandsSeparator;
    const QChar decimal = regional.decimalSeparator;
    const qsizetype point = text.indexOf(decimal);
    const QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // A text that ends in the decimal separator, such as "12.", is not a number.
    if (point >= 0 && fraction.isEmpty())
        return std::nullopt;
    for (QChar c : fraction)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    const QStringList groups = whole.split(thousands);
    QString digits;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString &group = groups[i];
        // A lone group must be non-empty unless the text starts with the decimal separator (".5").
        // With separators, the first group holds 1 to 3 digits and each later one exactly 3. With
        // ',' as the separator, "1,234" passes and "12,34" fails.
        const bool sized = groups.size() == 1 ? !group.isEmpty() || point == 0
                         : i == 0           ? group.size() >= 1 && group.size() <= 3
                                            : group.size() == 3;
        if (!sized)
            return std::nullopt;
        for (QChar c : group)
            if (!c.isDigit() || c.unicode() > 127)
                return std::nullopt;
        digits += group;
    }
    // Leading zeros mark a code: "007" fails, while "0" and "0.5" pass because their whole part is
    // a single digit.
    if (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        return std::nullopt;

    bool ok = false;
    double value = (digits.isEmpty() ? QStringLiteral("0") : digits)
                       .append(QLatin1Char('.'))
                       .append(fraction.isEmpty() ? QStringLiteral("0") : fraction)
                       .toDouble(&ok);
    if (!ok)
        return std::nullopt;
    if (negative != Negative::None)
        value = -value;

    // For example "(1,234.50)" gives the value -1234.5 and the format "#,##0.00;(#,##0.00)". A
    // leading minus adds no second section to the format.
    QByteArray body = groups.size() > 1 ? "#,##0" : "0";
    if (!fraction.isEmpty())
        body += '.' + QByteArray(fraction.size(), '0');
    body = symbolBefore + body + symbolAfter;
    QByteArray format = body;
    if (negative == Negative::Parens)
        format += ";(" + body + ')';
    else if (negative == Negative::Trailing)
        format += ';' + body + '-';
    return ShownNumber{value, format};
}

} // namespace grid
