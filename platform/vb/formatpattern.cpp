/*
 * Turns VB Format pattern strings into compiled sections of typed tokens and keeps the results in
 * a cache per thread. compile splits the pattern at semicolons that are outside quotes and not
 * escaped. compileSection tokenises each piece, chooses the section's kind from the tokens it
 * holds, and turns tokens of any other kind back into literal text. For number sections,
 * NumberLayout then reads the tokens to find placeholder counts, minimum digits, percent signs,
 * grouping and thousand scaling. cached hands out one shared compiled Pattern per pattern string
 * and compiles it only on first use.
 */
#include "formatpattern.h"

#include <QHash>

#include <algorithm>

namespace vb::formatpattern {

namespace {

bool startsWithCi(QStringView text, qsizetype pos, QLatin1String word)
{
    return text.mid(pos).startsWith(word, Qt::CaseInsensitive);
}

// Counts characters from pos that equal lower ignoring case, stopping at max; for "ddddddd" with
// max 6 it gives 6, so the seventh d starts a new token.
int runOf(QStringView text, qsizetype pos, char16_t lower, int max)
{
    int n = 0;
    while (pos + n < text.size() && n < max && text[pos + n].toLower() == QChar(lower))
        ++n;
    return n;
}

// Joins neighbouring literal text into one token, so "ab" followed by "c" becomes a single "abc"
// literal.
void appendLiteral(std::vector<Token> &tokens, QStringView text)
{
    if (!tokens.empty() && tokens.back().kind == TokenKind::Literal)
        tokens.back().text += text;
    else
        tokens.push_back(Token{TokenKind::Literal, 1, false, AmPmStyle::Upper, text.toString()});
}

// Relies on TokenKind listing number, date and string kinds in ranges that do not overlap; a
// Literal section keeps no special token.
bool belongsTo(TokenKind kind, SectionKind section)
{
    switch (section) {
    case SectionKind::Number: return kind >= TokenKind::DigitZero && kind <= TokenKind::Exponent;
    case SectionKind::Date: return kind >= TokenKind::Day && kind <= TokenKind::TimeSeparator;
    case SectionKind::String: return kind >= TokenKind::CharOrSpace;
    case SectionKind::Literal: return false;
    }
    return false;
}

// One section: every character becomes a token; the section's kind follows from what it holds.
Section compileSection(QStringView text)
{
    Section section;
    std::vector<Token> tokens;
    bool digits = false, dates = false, strings = false, numberSigns = false, caseFolds = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        // True for "Mmmm" but not "MMMM" or "mmmm"; only Day and Month tokens use it.
        const bool capitalised = c.isUpper() && i + 1 < text.size() && text[i + 1].isLower();
        int n = 1;
        // add sets n to the token's width, so the loop steps over the whole run in one go.
        auto add = [&](TokenKind kind, int width, bool capital = false) {
            n = width;
            tokens.push_back(Token{kind, uint8_t(width), capital, AmPmStyle::Upper, text.mid(i, width).toString()});
        };
        // An unclosed quote makes the rest of the section literal, and i then lands past the end.
        if (c == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            const qsizetype stop = close < 0 ? text.size() : close;
            appendLiteral(tokens, text.mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        // A trailing backslash adds an empty literal, and i passes the end, which ends the loop.
        if (c == u'\\') {
            appendLiteral(tokens, text.mid(i + 1, 1));
            i += 2;
            continue;
        }
        // Checked before single letters so the a, m and p are not read as tokens; the first
        // letter's case picks the style, so "A/P" gives UpperLetter.
        if (startsWithCi(text, i, QLatin1String("am/pm")) || startsWithCi(text, i, QLatin1String("a/p"))) {
            const bool full = startsWithCi(text, i, QLatin1String("am/pm"));
            add(TokenKind::AmPm, full ? 5 : 3);
            tokens.back().amPm = full ? (c.isUpper() ? AmPmStyle::Upper : AmPmStyle::Lower)
                                      : (c.isUpper() ? AmPmStyle::UpperLetter : AmPmStyle::LowerLetter);
            section.twelveHour = dates = true;
        } else if (startsWithCi(text, i, QLatin1String("ampm"))) {
            add(TokenKind::AmPm, 4);
            tokens.back().amPm = AmPmStyle::Regional;
            section.twelveHour = dates = true;
        } else {
            switch (c.toLower().unicode()) {
            case u'0': add(TokenKind::DigitZero, 1); digits = true; break;
            case u'#': add(TokenKind::DigitHash, 1); digits = true; break;
            case u'.': add(TokenKind::DecimalPoint, 1); numberSigns = true; break;
            case u',': add(TokenKind::Thousands, 1); numberSigns = true; break;
            case u'%': add(TokenKind::Percent, 1); numberSigns = true; break;
            case u'e':
                // An e without a sign is plain text; for Exponent, width is reused as a flag for
                // showing "+", while text keeps both characters.
                if (i + 1 < text.size() && (text[i + 1] == u'+' || text[i + 1] == u'-')) {
                    add(TokenKind::Exponent, 2);
                    tokens.back().width = text[i + 1] == u'+' ? 1 : 0; // 1: show "+" too
                } else {
                    appendLiteral(tokens, text.mid(i, 1));
                }
                break;
            case u'd': add(TokenKind::Day, runOf(text, i, u'd', 6), capitalised); dates = true; break;
            case u'w': {
                const int w = runOf(text, i, u'w', 2);
                // "w" is Weekday and "ww" is WeekOfYear; "www" gives WeekOfYear and then Weekday.
                add(w == 2 ? TokenKind::WeekOfYear : TokenKind::Weekday, w);
                dates = true;
                break;
            }
            case u'm': {
                const int m = runOf(text, i, u'm', 4);
                // m and mm right after an hour are minutes.
                TokenKind kind = TokenKind::Month;
                // Only m and mm can be minutes; the search skips literals and time separators, so
                // "h:mm" gives Minute and "mm/dd" gives Month.
                for (auto it = tokens.rbegin(); m <= 2 && it != tokens.rend(); ++it) {
                    if (it->kind == TokenKind::Literal || it->kind == TokenKind::TimeSeparator)
                        continue;
                    if (it->kind == TokenKind::Hour)
                        kind = TokenKind::Minute;
                    break;
                }
                add(kind, m, capitalised);
                dates = true;
                break;
            }
            case u'n': add(TokenKind::Minute, runOf(text, i, u'n', 2)); dates = true; break;
            case u'q': add(TokenKind::Quarter, 1); dates = true; break;
            case u'y': {
                const int y = runOf(text, i, u'y', 4);
                // "yyy" gets width 2, so only two characters are used up and the third y becomes a
                // DayOfYear token of its own.
                add(y == 1 ? TokenKind::DayOfYear : TokenKind::Year, y == 3 ? 2 : y);
                dates = true;
                break;
            }
            case u'h': add(TokenKind::Hour, runOf(text, i, u'h', 2)); dates = true; break;
            case u's': add(TokenKind::Second, runOf(text, i, u's', 2)); dates = true; break;
            case u't':
                // Only a run of five t's is a token; each shorter t is literal, and a sixth t
                // after five is literal too.
                if (runOf(text, i, u't', 5) == 5) {
                    add(TokenKind::LongTime, 5);
                    dates = true;
                } else {
                    appendLiteral(tokens, text.mid(i, 1));
                }
                break;
            case u'c': add(TokenKind::GeneralDate, 1); dates = true; break;
            case u'/': add(TokenKind::DateSeparator, 1); break;
            case u':': add(TokenKind::TimeSeparator, 1); break;
            case u'@': add(TokenKind::CharOrSpace, 1); strings = true; break;
            case u'&': add(TokenKind::CharOrNothing, 1); strings = true; break;
            case u'<': add(TokenKind::Lower, 1); caseFolds = true; break;
            case u'>': add(TokenKind::Upper, 1); caseFolds = true; break;
            case u'!': add(TokenKind::LeftToRight, 1); break;
            default: appendLiteral(tokens, text.mid(i, 1)); break;
            }
        }
        i += n;
    }
    // String tokens win first, then number content; "0.00 hh" is a Number section, so its "hh"
    // prints as text.
    if (strings || (caseFolds && !digits && !dates))
        section.kind = SectionKind::String;
    else if (digits || (numberSigns && !dates))
        section.kind = SectionKind::Number;
    else if (dates)
        section.kind = SectionKind::Date;
    // Outside their own kind of section, tokens show as the characters they came from.
    for (Token &t : tokens) {
        // A token outside its section's kind goes back to the characters it came from, merged with
        // the literals around it.
        if (t.kind == TokenKind::Literal || !belongsTo(t.kind, section.kind))
            appendLiteral(section.tokens, t.text);
        else
            section.tokens.push_back(std::move(t));
    }
    // An am/pm marker in a section that is not a date section is only text, so twelve-hour display
    // must not apply.
    if (section.kind != SectionKind::Date)
        section.twelveHour = false;
    if (section.kind == SectionKind::Number)
        section.layout = NumberLayout(section.tokens);
    return section;
}

} // namespace

// Reads the token list twice: first for placeholders and the exponent, then for what each comma
// means.
NumberLayout::NumberLayout(const std::vector<Token> &tokens)
{
    bool afterPoint = false;
    bool inExponent = false;
    int firstZero = -1;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TokenKind k = tokens[i].kind;
        const bool digit = k == TokenKind::DigitZero || k == TokenKind::DigitHash;
        if (k == TokenKind::Percent)
            ++percent;
        // After E, only zeros count as minimum exponent digits; percent signs have already been
        // counted above.
        if (inExponent) {
            if (k == TokenKind::DigitZero)
                ++exponentMinDigits;
            continue;
        }
        if (k == TokenKind::Exponent) {
            scientific = inExponent = true;
        } else if (k == TokenKind::DecimalPoint && !afterPoint) {
            afterPoint = true;
        } else if (digit && !afterPoint) {
            if (k == TokenKind::DigitZero && firstZero < 0)
                firstZero = integerPlaceholders;
            ++integerPlaceholders;
            lastIntegerToken = int(i);
        } else if (digit) {
            ++fractionPlaceholders;
            // minFraction is the position of the last fraction zero, so "0.#0" still shows 2
            // fraction digits.
            if (k == TokenKind::DigitZero)
                minFraction = fractionPlaceholders;
        }
    }
    minInteger = firstZero < 0 ? 0 : integerPlaceholders - firstZero;
    // Commas right after the last integer digit divide by a thousand each; any other comma
    // after the first integer digit turns grouping on.
    bool seenDigit = false;
    // Example "#,##0,,": lastIntegerToken is 4, so the comma at token 1 turns grouping on and the
    // commas at 5 and 6 give scaleThousands 2. A comma before any digit does nothing.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TokenKind k = tokens[i].kind;
        if (k == TokenKind::DecimalPoint || k == TokenKind::Exponent)
            break;
        if (k == TokenKind::DigitZero || k == TokenKind::DigitHash)
            seenDigit = true;
        if (k == TokenKind::Thousands && seenDigit) {
            if (int(i) > lastIntegerToken) {
                ++scaleThousands;
            } else {
                group = true;
            }
        }
    }
    // A scientific pattern with no zero after E still shows at least one exponent digit.
    if (exponentMinDigits == 0 && scientific)
        exponentMinDigits = 1;
}

// Judged by the first section alone.
bool Pattern::isString() const
{
    return !sections.empty() && sections.front().kind == SectionKind::String;
}

bool Pattern::isDate() const
{
    return !sections.empty() && sections.front().kind == SectionKind::Date;
}

std::shared_ptr<const Pattern> compile(const QString &pattern)
{
    auto compiled = std::make_shared<Pattern>();
    qsizetype start = 0;
    bool quoted = false;
    // Running to i == size closes the last section, so an empty pattern gives one empty section
    // and "0;" gives two.
    for (qsizetype i = 0; i <= pattern.size(); ++i) {
        if (i < pattern.size()) {
            const QChar c = pattern[i];
            // Inside quotes a backslash is not special, and an escaped character is skipped, so
            // "\;" does not split.
            if (c == u'"')
                quoted = !quoted;
            else if (c == u'\\' && !quoted && i + 1 < pattern.size())
                ++i; // a trailing backslash escapes nothing, and the last section still closes
            if (quoted || c != u';')
                continue;
        }
        // std::min keeps the length right on the final pass, where i equals the size.
        compiled->sections.push_back(compileSection(QStringView(pattern).mid(start, std::min(i, pattern.size()) - start)));
        start = i + 1;
    }
    return compiled;
}

std::shared_ptr<const Pattern> cached(const QString &pattern)
{
    // Per thread, so no locking; a program uses a few dozen patterns, so a full cache is simply
    // emptied rather than kept in use order.
    thread_local QHash<QString, std::shared_ptr<const Pattern>> cache;
    // The key is the exact string, so patterns that differ only in case are compiled and stored
    // apart.
    if (const auto it = cache.constFind(pattern); it != cache.constEnd())
        return it.value();
    // Clearing is safe for callers because they hold shared_ptrs, which keep their compiled
    // pattern alive.
    if (cache.size() >= 512)
        cache.clear();
    auto compiled = compile(pattern);
    cache.insert(pattern, compiled);
    return compiled;
}

} // namespace vb::formatpattern
