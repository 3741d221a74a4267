/*
 * Formats Date values with the regional date and time patterns and reads date and time text for
 * CDate and IsDate. appendPattern walks a pattern in runs of one letter, and general joins the
 * short date and time patterns, leaving out a zero day or a zero time. parse splits text into
 * numbers, words, colons and second fractions, sends each number to the time or to the date, takes
 * month names and AM/PM words, and leaves dateFromNumbers to place day, month and year by the
 * short date pattern's order, trying the swapped order when the first gives no valid date.
 */
#include "datetext.h"

#include "numbertext.h"
#include "regional.h"

#include <QDate>

#include <array>

namespace vb::datetext {

using calendar::CivilDate;
using calendar::DayTime;

namespace {

int runLength(QStringView pattern, qsizetype pos)
{
    // pos must index the pattern; the run counts the letter at pos and each equal letter after it.
    const QChar c = pattern[pos];
    int n = 1;
    while (pos + n < pattern.size() && pattern[pos + n] == c)
        ++n;
    return n;
}

const std::array<const char *, 12> kEnglishMonths = {"january", "february", "march", "april", "may", "june",
                                                     "july", "august", "september", "october", "november", "december"};

} // namespace

void appendPattern(QString &out, QStringView pattern, DayTime value, const RegionalSettings &settings)
{
    const CivilDate date = calendar::civilFromDay(value.day);
    const int hour = value.seconds / 3600;
    const int minute = value.seconds / 60 % 60;
    const int second = value.seconds % 60;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            // Text between single quotes is copied without them; an unclosed quote copies the rest
            // of the pattern, and two adjacent quotes add nothing.
            const qsizetype close = pattern.indexOf(u'\'', i + 1);
            const qsizetype stop = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const int n = runLength(pattern, i);
        switch (c.unicode()) {
        case u'd':
            if (n <= 2)
                numbertext::appendInteger(out, date.day, n);
            else {
                // Weekday counted from Sunday minus one, so index 0 is Sunday in the day lists;
                // value gives an empty string for a missing entry.
                const int wd = calendar::weekday(value.day, 1) - 1;
                out += n == 3 ? settings.dayAbbreviations.value(wd) : settings.dayNames.value(wd);
            }
            break;
        case u'M':
            if (n <= 2)
                numbertext::appendInteger(out, date.month, n);
            else
                out += n == 3 ? settings.monthAbbreviations.value(date.month - 1)
                              : settings.monthNames.value(date.month - 1);
            break;
        case u'y':
            // One or two y's give the last two digits, three or more the full year in four digits.
            if (n <= 2)
                numbertext::appendInteger(out, date.year % 100, n);
            else
                numbertext::appendInteger(out, date.year, 4);
            break;
        case u'H': numbertext::appendInteger(out, hour, std::min(n, 2)); break;
        // Twelve-hour clock: hour 0 shows 12, 13 shows 1, 12 stays 12.
        case u'h': numbertext::appendInteger(out, (hour + 11) % 12 + 1, std::min(n, 2)); break;
        case u'm': numbertext::appendInteger(out, minute, std::min(n, 2)); break;
        case u's': numbertext::appendInteger(out, second, std::min(n, 2)); break;
        case u't': {
            const QString &designator = hour < 12 ? settings.amDesignator : settings.pmDesignator;
            out += n == 1 ? designator.left(1) : designator;
            break;
        }
        default: out += pattern.mid(i, n); break;
        }
        i += n;
    }
}

QString general(double serial, const RegionalSettings &settings)
{
    const DayTime value = calendar::split(serial);
    QString out;
    out.reserve(20);
    // Day 0 with a time shows only the time, a whole day shows only the date, and day 0 at
    // midnight shows the date of day 0.
    if (value.day != 0 || value.seconds == 0)
        appendPattern(out, settings.shortDatePattern, value, settings);
    if (value.seconds != 0) {
        if (!out.isEmpty())
            out += u' ';
        appendPattern(out, settings.timePattern, value, settings);
    }
    return out;
}

namespace {

struct Token {
    enum Kind { Number, Word, Colon, Fraction };
    explicit Token(Kind k) : kind(k) {}
    Kind kind;
    // value is the number read, or milliseconds for a Fraction; digits counts the digits read,
    // which tells years written in full from two-digit ones.
    int value = 0;
    int digits = 0;
    QString word; // lower case, without dots and blanks
};

bool isDateSeparator(QChar c)
{
    return c == u'/' || c == u'-' || c == u'.' || c == u',' || c == u' ' || c == u'\t';
}

std::optional<std::vector<Token>> tokenize(QStringView text)
{
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c.isDigit()) {
            Token t(Token::Number);
            // Nine digits at most keep the value within int; a longer run splits, so "1234567890"
            // becomes two numbers.
            while (i < text.size() && text[i].isDigit() && t.digits < 9) {
                t.value = t.value * 10 + text[i].digitValue();
                ++t.digits;
                ++i;
            }
            tokens.push_back(t);
        } else if (c.isLetter()) {
            Token t(Token::Word);
            // Designators such as "a. m." and "p.m." read as one word.
            while (i < text.size() && (text[i].isLetter() || text[i] == u'.'
                                       || (text[i] == u' ' && i + 1 < text.size() && text[i + 1].isLetter()
                                           && t.word.size() == 1 && text[i - 1] == u'.'))) {
                // Dots are consumed but dropped, and a blank is taken only after one letter and a
                // dot, so "a. m." becomes "am".
                if (text[i].isLetter())
                    t.word += text[i].toLower();
                ++i;
            }
            tokens.push_back(t);
        } else if ((c == u'.' || c == u',') && tokens.size() >= 2 && tokens.back().kind == Token::Number
                   && tokens[tokens.size() - 2].kind == Token::Colon && i + 1 < text.size() && text[i + 1].isDigit()) {
            // Fractions of a second after "h:mm:ss"; milliseconds are kept.
            Token t(Token::Fraction);
            // Digits weigh 100, 10 and 1, so ".5" is 500 milliseconds; from the fourth digit the
            // weight is 0 and further digits add nothing.
            int scale = 100;
            for (++i; i < text.size() && text[i].isDigit(); ++i, scale /= 10)
                t.value += scale * text[i].digitValue();
            tokens.push_back(t);
        } else if (c == u':') {
            tokens.emplace_back(Token::Colon);
            ++i;
        } else if (isDateSeparator(c)) {
            // Blanks, tabs, slashes, hyphens and stray dots or commas only separate tokens; any
            // other character rejects the whole text.
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return tokens;
}

// `word` is already lower case; the names are compared in place, as CDate and IsDate run per
// grid cell and lower-casing every name would allocate on each call.
bool isName(const QString &word, const QString &name)
{
    return word.compare(name, Qt::CaseInsensitive) == 0;
}

int monthOfName(const QString &word, const RegionalSettings &settings)
{
    for (int m = 0; m < 12; ++m) {
        // Regional names come first; English full names and their first three letters follow, so
        // "sep" and "september" both give 9.
        if (isName(word, settings.monthNames.value(m)) || isName(word, settings.monthAbbreviations.value(m)))
            return m + 1;
        const QLatin1String english(kEnglishMonths[m]);
        if (word == english || (word.size() == 3 && english.startsWith(word)))
            return m + 1;
    }
    return 0;
}

bool isDayName(const QString &word, const RegionalSettings &settings)
{
    for (int d = 0; d < 7; ++d) {
        if (isName(word, settings.dayNames.value(d)) || isName(word, settings.dayAbbreviations.value(d)))
            return true;
    }
    return false;
}

QString plainDesignator(const QString &designator)
{
    // Keeps only letters, lower-cased, so a regional "a. m." compares equal to the token word
    // built for it.
    QString out;
    for (QChar c : designator) {
        if (c.isLetter())
            out += c.toLower();
    }
    return out;
}

// Order of day, month and year in the short date pattern, as "dmy".
std::array<char, 3> fieldOrder(const QString &pattern)
{
    std::array<char, 3> order{};
    int n = 0;
    for (QChar c : pattern) {
        // Runs of a letter collapse to one entry: "dd/MM/yyyy" gives d, m, y.
        const char f = c == u'd' ? 'd' : c == u'M' ? 'm' : c == u'y' ? 'y' : 0;
        if (f && n < 3 && (n == 0 || order[n - 1] != f))
            order[n++] = f;
    }
    if (n != 3)
        return {'d', 'm', 'y'};
    return order;
}

std::optional<int64_t> makeDay(int year, int month, int day)
{
    // Year 0 passes this test, but years before 100 fail the range check below; the day is checked
    // against the month, so 29/02/2023 gives nothing.
    if (month < 1 || month > 12 || day < 1 || year < 0 || year > 9999)
        return std::nullopt;
    if (day > calendar::daysInMonth(year, month))
        return std::nullopt;
    const int64_t result = calendar::dayFromCivil(year, month, day);
    if (!calendar::dayInRange(result))
        return std::nullopt;
    return result;
}

int yearOf(const Token &t)
{
    // Two digits or fewer use the two-digit window: "24" is 2024, while "024" stays 24 and falls
    // outside the range.
    return t.digits <= 2 ? calendar::expandYear(t.value) : t.value;
}

std::optional<int64_t> dateFromNumbers(const std::vector<Token> &numbers, int namedMonth,
                                       const RegionalSettings &settings)
{
    // Text without a year takes the current year, so the result depends on today's date.
    const int currentYear = QDate::currentDate().year();
    if (namedMonth != 0) {
        if (numbers.size() == 2) {
            // With a named month, a number of more than two digits or above 31 is the year: "15
            // march 2024" and "2024 march 15" both give 15 March 2024.
            if (numbers[0].digits > 2 || numbers[0].value > 31)
                return makeDay(yearOf(numbers[0]), namedMonth, numbers[1].value);
            return makeDay(yearOf(numbers[1]), namedMonth, numbers[0].value);
        }
        if (numbers.size() == 1) {
            if (numbers[0].digits > 2 || numbers[0].value > 31)
                return makeDay(yearOf(numbers[0]), namedMonth, 1);
            return makeDay(currentYear, namedMonth, numbers[0].value);
        }
        return std::nullopt;
    }
    const auto order = fieldOrder(settings.shortDatePattern);
    if (numbers.size() == 3) {
        // A leading number of three or more digits means year, month, day in that order.
        if (numbers[0].digits > 2)
            return makeDay(yearOf(numbers[0]), numbers[1].value, numbers[2].value);
        int year = 0, month = 0, day = 0;
        for (int i = 0; i < 3; ++i) {
            if (order[i] == 'y')
                year = yearOf(numbers[i]);
            else if (order[i] == 'm')
                month = numbers[i].value;
            else
                day = numbers[i].value;
        }
        if (auto d = makeDay(year, month, day))
            return d;
        // Swapped day and month as a fallback: with d/m/y, "12/25/2024" fails as month 25 and
        // reads as 25 December 2024.
        return makeDay(year, day, month);
    }
    if (numbers.size() == 2) {
        const bool dayFirst = std::find(order.begin(), order.end(), 'd') < std::find(order.begin(), order.end(), 'm');
        const int a = numbers[0].value;
        const int b = numbers[1].value;
        // Two short numbers are day and month of the current year, in pattern order first and
        // swapped second.
        if (numbers[1].digits <= 2 && numbers[0].digits <= 2) {
            if (auto d = dayFirst ? makeDay(currentYear, b, a) : makeDay(currentYear, a, b))
                return d;
            if (auto d = dayFirst ? makeDay(currentYear, a, b) : makeDay(currentYear, b, a))
                return d;
        }
        // Month and year ("12/2024").
        if (numbers[0].digits > 2)
            return makeDay(yearOf(numbers[0]), b, 1);
        // Otherwise the pair is month and year with day 1: "12/2024" gives 1 December 2024, and a
        // first number of more than two digits is the year.
        return makeDay(yearOf(numbers[1]), a, 1);
    }
    return std::nullopt;
}

} // namespace

std::optional<ParsedDateTime> parse(QStringView text, const RegionalSettings &settings)
{
    const auto tokens = tokenize(text);
    if (!tokens || tokens->empty())
        return std::nullopt;
    // Designators are reduced once to the letters a token word holds.
    const QString am = plainDesignator(settings.amDesignator);
    const QString pm = plainDesignator(settings.pmDesignator);

    std::vector<Token> dateNumbers;
    int namedMonth = 0;
    int timeParts[3] = {0, 0, 0};
    int timeCount = 0;
    int meridiem = 0; // 1 AM, 2 PM
    int milliseconds = 0;
    const std::vector<Token> &t = *tokens;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const Token &token = t[i];
        if (token.kind == Token::Number) {
            const bool startsTime = i + 1 < t.size() && t[i + 1].kind == Token::Colon;
            const bool continuesTime = i > 0 && t[i - 1].kind == Token::Colon;
            if (startsTime || continuesTime) {
                // A number after a colon continues the time and one before a colon starts it; a
                // second time group or a fourth part rejects the text, so "10:30 11:15" gives
                // nothing.
                if (timeCount == 3 || (startsTime && !continuesTime && timeCount > 0))
                    return std::nullopt;
                timeParts[timeCount++] = token.value;
            } else if (i + 1 < t.size() && t[i + 1].kind == Token::Word && timeCount == 0
                       && (t[i + 1].word == am || t[i + 1].word == pm || t[i + 1].word == u"am"
                           || t[i + 1].word == u"pm")) {
                timeParts[timeCount++] = token.value; // "10 PM"
            } else {
                if (dateNumbers.size() == 3)
                    return std::nullopt;
                dateNumbers.push_back(token);
            }
        } else if (token.kind == Token::Fraction) {
            if (timeCount != 3)
                return std::nullopt;
            milliseconds = token.value;
        } else if (token.kind == Token::Colon) {
            // A colon must sit between two numbers, so "10:" and ":30" are rejected.
            if (i == 0 || t[i - 1].kind != Token::Number || i + 1 == t.size() || t[i + 1].kind != Token::Number)
                return std::nullopt;
        } else {
            const QString &w = token.word;
            // The single letters a and p are taken as designators too.
            if (w == am || w == u"am" || w == u"a") {
                meridiem = 1;
            } else if (w == pm || w == u"pm" || w == u"p") {
                meridiem = 2;
            } else if (const int m = monthOfName(w, settings)) {
                if (namedMonth != 0)
                    return std::nullopt;
                namedMonth = m;
            } else if (w != u"de" && w != u"t" && !isDayName(w, settings)) {
                return std::nullopt;
            }
        }
    }

    ParsedDateTime result;
    if (timeCount > 0) {
        int hour = timeParts[0];
        if (meridiem != 0) {
            if (hour < 1 || hour > 12)
                return std::nullopt;
            // A designator needs an hour from 1 to 12: 12 AM becomes 0, 12 PM stays 12, 3 PM
            // becomes 15; a designator without any time rejects the text.
            hour = hour % 12 + (meridiem == 2 ? 12 : 0);
        }
        if (hour > 23 || timeParts[1] > 59 || timeParts[2] > 59)
            return std::nullopt;
        result.seconds = hour * 3600 + timeParts[1] * 60 + timeParts[2] + milliseconds / 1000.0;
    } else if (meridiem != 0) {
        return std::nullopt;
    }
    if (!dateNumbers.empty() || namedMonth != 0) {
        result.day = dateFromNumbers(dateNumbers, namedMonth, settings);
        if (!result.day)
            return std::nullopt;
    }
    // Text that gives neither a date nor a time is rejected; a time alone leaves day unset.
    if (!result.day && !result.seconds)
        return std::nullopt;
    return result;
}

} // namespace vb::datetext
