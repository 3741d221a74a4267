#include "vb/regional.h"
#include "vb/typednumber.h"

#include <gtest/gtest.h>

#include <QString>

#include <optional>

namespace {

struct Typed {
    const char16_t *text;
    std::optional<double> value;
};

void expectReadings(const std::initializer_list<Typed> &cases)
{
    for (const Typed &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(vb::parseTypedNumber(text), c.value) << qPrintable(text);
    }
}

class TypedNumber : public ::testing::Test {
protected:
    void TearDown() override { vb::setRegional(vb::RegionalSettings::spanishDefaults()); }
    static void useSeparators(QChar decimal, QChar thousands)
    {
        vb::RegionalSettings settings = vb::RegionalSettings::spanishDefaults();
        settings.decimalSeparator = decimal;
        settings.thousandsSeparator = thousands;
        vb::setRegional(settings);
    }
};

TEST_F(TypedNumber, SpanishNotationPassesAndWhatCouldBeScaledIsRefused)
{
    expectReadings({
        {u"10,5", 10.5},
        {u"1.234,5", 1234.5},
        {u"-1.234,5", -1234.5},
        {u"+7", 7.0},
        {u"1234,5", 1234.5},
        {u",5", 0.5},
        {u"0,125", 0.125},
        {u"  12 ", 12.0},
        {u"1.234.567", 1234567.0},
        {u"1,5E+20", 1.5e20}, // as CStr writes what it cannot show plainly
        {u"1E-05", 1e-5},
        // A point that may be a decimal point typed with the other key.
        {u"10.5", std::nullopt},
        {u"1.234", std::nullopt},
        {u"12.500", std::nullopt},
        {u"0.125", std::nullopt},
        {u"1,234.5", std::nullopt},
        // Thousands separators out of their places.
        {u"1.23,4", std::nullopt},
        {u"12.34,5", std::nullopt},
        {u"1..234", std::nullopt},
        {u"01.234,5", std::nullopt},
        {u"1.234,5.6", std::nullopt},
        {u"10,5,1", std::nullopt},
        // No number at all, or more than one.
        {u"abc", std::nullopt},
        {u"", std::nullopt},
        {u"-", std::nullopt},
        {u",", std::nullopt},
        {u"1E", std::nullopt},
        {u"5%", std::nullopt},
        {u"(5)", std::nullopt},
        {u"1 234", std::nullopt},
    });
}

TEST_F(TypedNumber, OtherWorkstationsReadTheirOwnNotation)
{
    useSeparators(u'.', u',');
    expectReadings({
        {u"10.5", 10.5},
        {u"1,234.5", 1234.5},
        {u"1,234", std::nullopt},
        {u"10,5", std::nullopt},
        {u"1.234,5", std::nullopt},
    });
    // A blank between the thousands is never taken for a decimal point.
    useSeparators(u',', u' ');
    expectReadings({{u"1 234", 1234.0}, {u"1 234,5", 1234.5}, {u"12 34", std::nullopt}});
}

} // namespace
