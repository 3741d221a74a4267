#pragma once

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

// Format patterns compiled once into token lists; the script engine and the grid format the same
// few patterns millions of times.
namespace vb::formatpattern {

enum class TokenKind : uint8_t {
    Literal,
    // numbers
    DigitZero, DigitHash, DecimalPoint, Thousands, Percent, Exponent,
    // dates and times
    Day, Weekday, WeekOfYear, Month, Minute, Quarter, DayOfYear, Year, Hour, Second,
    LongTime, GeneralDate, AmPm, DateSeparator, TimeSeparator,
    // strings
    CharOrSpace, CharOrNothing, Lower, Upper, LeftToRight,
};

enum class AmPmStyle : uint8_t { Upper, Lower, UpperLetter, LowerLetter, Regional };

struct Token {
    TokenKind kind = TokenKind::Literal;
    uint8_t width = 1;        // letters in the token (dd = 2, yyyy = 4); exponent: 1 shows "+"
    bool capitalised = false; // "Mmmm": the name with a capital first letter
    AmPmStyle amPm = AmPmStyle::Upper;
    QString text;             // literals
};

// What a number section asks for, worked out when the pattern is compiled.
struct NumberLayout {
    int integerPlaceholders = 0;
    int minInteger = 0;       // placeholders from the first 0 on
    int fractionPlaceholders = 0;
    int minFraction = 0;      // up to the last 0 after the point
    int percent = 0;          // each % multiplies by 100
    int scaleThousands = 0;   // each comma right after the last integer digit divides by 1000
    bool group = false;
    bool scientific = false;
    int exponentMinDigits = 0;
    int lastIntegerToken = -1;

    NumberLayout() = default;
    explicit NumberLayout(const std::vector<Token> &tokens);
};

enum class SectionKind : uint8_t { Literal, Number, Date, String };

struct Section {
    SectionKind kind = SectionKind::Literal;
    std::vector<Token> tokens;
    bool twelveHour = false; // an AM/PM token switches hours to 1–12
    NumberLayout layout;     // number sections only
};

struct Pattern {
    std::vector<Section> sections;
    bool isString() const;
    bool isDate() const;
};

std::shared_ptr<const Pattern> compile(const QString &pattern);
// The compiled pattern from a small per-thread cache.
std::shared_ptr<const Pattern> cached(const QString &pattern);

} // namespace vb::formatpattern
