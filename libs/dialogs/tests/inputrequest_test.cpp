/*
 * Tests the non-visual helpers behind the input box. takeInputKind reads and strips the prefix
 * that picks a date or amount control, initialValue turns the remaining default into the control's
 * starting value, and answerText writes a value back as text. The value tests run under Spanish
 * regional settings, which the fixture saves and restores.
 */
#include "dialogs/inputrequest.h"

#include "vb/datetime.h"
#include "vb/regional.h"

#include <gtest/gtest.h>

namespace {

using dialogs::InputKind;

struct PrefixCase {
    const char *defaultValue;
    InputKind kind;
    const char *remaining;
};

class InputKinds : public testing::TestWithParam<PrefixCase> {};

TEST_P(InputKinds, PrefixChoosesTheKindAndIsRemoved)
{
    const PrefixCase &c = GetParam();
    QString value = QString::fromUtf8(c.defaultValue);
    EXPECT_EQ(dialogs::takeInputKind(value), c.kind);
    EXPECT_EQ(value, QString::fromUtf8(c.remaining));
}

// Prefixes match in any case, but only at the very start and only with their colon. Only the first
// prefix is taken, so a second one stays in the value.
INSTANTIATE_TEST_SUITE_P(
    Defaults, InputKinds,
    testing::Values(PrefixCase{"vymdate:01/02/2024", InputKind::Date, "01/02/2024"},
                    PrefixCase{"VYMDATE:hoy", InputKind::Date, "hoy"},
                    PrefixCase{"calcctl:12.5", InputKind::Amount, "12.5"},
                    PrefixCase{"CalcCtl:", InputKind::Amount, ""},
                    PrefixCase{"calcctl:vymdate:1", InputKind::Amount, "vymdate:1"},
                    PrefixCase{" vymdate:1", InputKind::Text, " vymdate:1"},
                    PrefixCase{"total calcctl:5", InputKind::Text, "total calcctl:5"},
                    PrefixCase{"vymdate", InputKind::Text, "vymdate"},
                    PrefixCase{"", InputKind::Text, ""}),
    [](const testing::TestParamInfo<PrefixCase> &info) { return "row" + std::to_string(info.index); });

struct RegionalFixture : testing::Test {
    void SetUp() override
    {
        saved = vb::regional();
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
    }
    void TearDown() override { vb::setRegional(saved); }
    vb::RegionalSettings saved;
};

using InputValues = RegionalFixture;

TEST_F(InputValues, AmountDefaultIsHandedOnAsWrittenForTheAmountBoxToRead)
{
    // A number would lose the decimal places the caller wrote ("39.600" is a rate of three).
    for (const QString &text : {QStringLiteral("39.600"), QStringLiteral(" 12.5 pesos")}) {
        // The amount default stays a string, spaces and words included.
        const vb::Variant initial = dialogs::initialValue(InputKind::Amount, text);
        ASSERT_TRUE(initial.isString());
        EXPECT_EQ(initial.asString(), text);
    }
}

TEST_F(InputValues, DateDefaultIsReadWithTheWorkstationDateSettings)
{
    const vb::Variant date = dialogs::initialValue(InputKind::Date, "31/12/2024");
    ASSERT_EQ(date.type(), vb::VarType::Date);
    EXPECT_EQ(date.asDate(), vb::DateSerial(2024, 12, 31));
    // Text that does not read as a date gives an empty value.
    EXPECT_TRUE(dialogs::initialValue(InputKind::Date, "no es fecha").isEmpty());
}

TEST_F(InputValues, AnswersInTheWorkstationForms)
{
    EXPECT_EQ(dialogs::answerText(vb::Variant(vb::DateSerial(2024, 2, 1))), "01/02/2024");
    EXPECT_EQ(dialogs::answerText(vb::Variant(1234567.5)), "1234567,5");
    // Dates answer in day/month/year, numbers with a comma decimal, and an empty value answers
    // nothing.
    EXPECT_EQ(dialogs::answerText(vb::Variant()), "");
}

} // namespace
