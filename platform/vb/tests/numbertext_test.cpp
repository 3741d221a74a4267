#include "vb/conversion.h"
#include "vb/numbertext.h"
#include "vb/regional.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string_view>
#include <vector>

namespace numbertext = vb::numbertext;
using numbertext::Digits;

namespace {

// The shortcuts for amounts must give what the general way gives, value for value; these compare
// them over edge cases and a large random sample, and check the shortcuts are taken at all.

void expectSameAsGeneral(double value, int significantDigits)
{
    // The message is only built on a failure: the trace of a passing value would cost more
    // than the comparison.
    auto shown = [&] {
        return testing::Message() << std::hexfloat << value << " to " << significantDigits;
    };
    EXPECT_EQ(numbertext::fromDouble(value, significantDigits, u','),
              numbertext::fromDoubleGeneral(value, significantDigits, u','))
        << shown();
    const Digits fast = Digits::fromDouble(value, significantDigits);
    const Digits general = Digits::fromDoubleGeneral(value, significantDigits);
    EXPECT_TRUE(std::string_view(fast.digits, std::size_t(fast.count))
                    == std::string_view(general.digits, std::size_t(general.count))
                && fast.point == general.point && fast.negative == general.negative)
        << shown();
}

TEST(NumberText, AmountsRenderAsTheGeneralWayAtItsEdges)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double edges[] = {0.0,
                            -0.0,
                            0.01,
                            -0.01,
                            0.1,
                            0.1 + 0.2,
                            0.3,
                            0.07,
                            1.005,
                            2.675,
                            99.995,
                            -0.005,
                            0.005,
                            0.015,
                            std::nextafter(0.01, 0.0),
                            std::nextafter(0.01, 1.0),
                            1234.56,
                            -1234.5,
                            1e12 + 0.01,
                            9999999999999.99,
                            -9999999999999.99,
                            std::nextafter(1e13, 0.0),
                            1e13,
                            -1e13,
                            1e13 + 0.01,
                            1e15,
                            123456789012345.0,
                            4503599627370496.0,
                            1e-5,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::quiet_NaN(),
                            inf,
                            -inf};
    for (const double value : edges) {
        expectSameAsGeneral(value, 15);
        expectSameAsGeneral(value, 7);
        expectSameAsGeneral(double(float(value)), 7);
    }
    EXPECT_EQ(numbertext::exactAmount(9999999999999.99), vb::Currency{99999999999999900});
    EXPECT_EQ(numbertext::exactAmount(-0.0), vb::Currency{0});
    EXPECT_FALSE(numbertext::exactAmount(0.1 + 0.2));
    EXPECT_FALSE(numbertext::exactAmount(1e13));
    EXPECT_FALSE(numbertext::exactAmount(-0.005));
}

TEST(NumberText, AmountsRenderAsTheGeneralWayOverARandomSample)
{
    std::mt19937_64 random(55);
    std::uniform_int_distribution<int> digitCount(1, 16);
    std::uniform_int_distribution<int> decimals(0, 2);
    std::uniform_int_distribution<uint64_t> bits;
    int amounts = 0;
    auto check = [&](double value) {
        amounts += numbertext::exactAmount(value).has_value();
        expectSameAsGeneral(value, 15);
    };
    for (int i = 0; i < 400'000; ++i) {
        // An amount of up to 16 digits with 0 to 2 decimals, as a book holds them, and its
        // neighbours, which are no amounts.
        const int64_t top = int64_t(std::pow(10.0, digitCount(random)));
        const int64_t units = int64_t(bits(random) % uint64_t(top)) * (bits(random) & 1 ? -1 : 1);
        const double amount = double(units) / std::pow(10.0, decimals(random));
        check(amount);
        check(std::nextafter(amount, 0.0));
        check(std::nextafter(amount, amount < 0 ? -HUGE_VAL : HUGE_VAL));
        // Any double at all, and a double of an amount's size.
        check(std::bit_cast<double>(bits(random)));
        check((double(bits(random) >> 11) / double(1ull << 53) - 0.5) * 2e13);
    }
    EXPECT_GT(amounts, 250'000); // the shortcut is taken, so the comparison proves something
}

struct Separators {
    char16_t decimal;
    char16_t thousands;
};

// Both settings the tests run under: Spain's and the English-speaking world's.
const Separators kSeparators[] = {{u',', u'.'}, {u'.', u','}};

vb::RegionalSettings settingsWith(Separators s)
{
    vb::RegionalSettings settings = vb::RegionalSettings::spanishDefaults();
    settings.decimalSeparator = s.decimal;
    settings.thousandsSeparator = s.thousands;
    return settings;
}

// The text in these settings: ',' stands for the decimal separator and '.' for the thousands one.
QString localised(QString text, Separators s)
{
    for (QChar &c : text)
        c = c == u',' ? QChar(s.decimal) : c == u'.' ? QChar(s.thousands) : c;
    return text;
}

// Whether the plain reader answered; when it does, parseRegional must read the same double,
// to the bit (-0 included).
bool expectSameAsRegional(const QString &text, const vb::RegionalSettings &settings)
{
    const std::optional<double> plain = numbertext::parsePlain(text, settings);
    if (!plain)
        return false;
    const auto general = numbertext::parseRegional(text, settings);
    EXPECT_TRUE(general) << text.toStdString();
    if (general) {
        EXPECT_EQ(std::bit_cast<uint64_t>(*plain), std::bit_cast<uint64_t>(general->toDouble()))
            << text.toStdString() << " " << *plain;
    }
    return true;
}

TEST(NumberText, PlainNumbersReadAsTheGeneralWayAtItsEdges)
{
    struct Row {
        const char16_t *text; // in Spain's separators
        bool plain;           // read by the plain reader rather than left to the general one
    };
    const Row rows[] = {
        {u"0", true},
        {u"-0", true},
        {u"-0,00", true},
        {u"1.234,56", true},
        {u"-1.234,56", true},
        // Thousands separators anywhere after a digit, as parseRegional takes them.
        {u"1.2.3,4", true},
        {u"1.", true},
        {u"1..000", true},
        {u"007,50", true},
        {u"999.999.999.999.999", true},
        {u"123456789012345", true},
        {u"1234567890123456", false}, // 16 significant digits
        {u"9007199254740993", false},
        {u"0,000000000000001", true},
        {u"0,0000000000000001", false}, // 16 decimals
        {u"0,30000000000000004", false},
        {u"9999999999999,99", true},
        {u"1,", false},
        {u",5", false},
        {u"-,5", false},
        {u".5", false},
        {u"-.5", false},
        {u"", false},
        {u"-", false},
        {u"--1", false},
        {u"+1", false},
        {u"1-", false},
        {u" 1", false},
        {u"1 ", false},
        {u"(1)", false},
        {u"1 €", false},
        {u"1E3", false},
        {u"1,5,5", false},
        {u"1,5.5", false},
        {u"&H10", false},
        {u"01/02/2024", false},
        {u"1\u0661", false}, // Arabic-Indic one
    };
    for (const Separators s : kSeparators) {
        const vb::RegionalSettings settings = settingsWith(s);
        for (const Row &r : rows) {
            const QString text = localised(QString::fromUtf16(r.text), s);
            EXPECT_EQ(expectSameAsRegional(text, settings), r.plain) << text.toStdString();
        }
    }
    // The grids' reader takes the shortcut and gives the same.
    EXPECT_EQ(vb::parseNumber(u"-1.234,56"), -1234.56);
    EXPECT_EQ(vb::parseNumber(u"1,5E3"), 1500);
}

// A currency symbol that begins like a number is parseRegional's to read.
TEST(NumberText, PlainNumbersLeaveASymbolLikeANumberToTheGeneralWay)
{
    vb::RegionalSettings settings = vb::RegionalSettings::spanishDefaults();
    for (const char16_t *symbol : {u"-", u"1"}) {
        settings.currencySymbol = QString::fromUtf16(symbol);
        EXPECT_FALSE(numbertext::parsePlain(u"-12", settings));
        EXPECT_FALSE(numbertext::parsePlain(u"12", settings));
    }
}

TEST(NumberText, PlainNumbersReadAsTheGeneralWayOverARandomSample)
{
    std::mt19937_64 random(55);
    std::uniform_int_distribution<int> integerDigits(1, 16);
    std::uniform_int_distribution<int> decimalDigits(0, 3);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> coin(0, 1);
    std::uniform_int_distribution<int> length(1, 12);
    const QString alphabet = QStringLiteral("0123456789-+,. E€()&H");
    std::uniform_int_distribution<int> letter(0, int(alphabet.size()) - 1);
    for (const Separators s : kSeparators) {
        const vb::RegionalSettings settings = settingsWith(s);
        constexpr int kSamples = 150'000;
        int read = 0;
        for (int i = 0; i < kSamples; ++i) {
            // An amount as the books write it, grouped or not.
            QString text = coin(random) ? QStringLiteral("-") : QString();
            const int whole = integerDigits(random);
            const bool grouped = coin(random);
            for (int d = 0; d < whole; ++d) {
                text += QChar(u'0' + digit(random));
                if (grouped && d + 1 < whole && (whole - d - 1) % 3 == 0)
                    text += u'.';
            }
            const int decimals = decimalDigits(random);
            if (decimals > 0)
                text += u',';
            for (int d = 0; d < decimals; ++d)
                text += QChar(u'0' + digit(random));
            text = localised(text, s);
            const bool answered = expectSameAsRegional(text, settings);
            read += answered;
            if (whole + decimals <= 15) { // within 15 digits: never declined
                EXPECT_TRUE(answered) << text.toStdString();
            }
            // The same with one character changed or dropped, and a text of any of the
            // characters numbers are written with.
            QString changed = text;
            const int at = int(random() % uint64_t(text.size()));
            if (coin(random))
                changed[at] = alphabet[letter(random)];
            else
                changed.remove(at, 1);
            expectSameAsRegional(changed, settings);
            QString any;
            for (int n = length(random); n > 0; --n)
                any += alphabet[letter(random)];
            expectSameAsRegional(any, settings);
        }
        EXPECT_GT(read, kSamples * 3 / 4);
    }
}

} // namespace
