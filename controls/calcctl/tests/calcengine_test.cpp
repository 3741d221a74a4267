/*
 * Drives the calculator engine from keystrokes and checks what it asks of its window.
 * `RecordingView` stands in for the window and logs every key highlight, display text and close
 * request. `Calculator` wires an engine to that view, sets comma as the decimal separator and dot
 * as the thousands separator, and starts it. A table of key sequences checks the last display, the
 * closed state and `ReturnPress`. Separate tests cover the running display, parentheses, the
 * opening amount and key, overflow, clicking outside and keypad separators.
 */
#include "calcctl/calcengine.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using calcctl::CalcEngine;

// Records what the engine asks of its window.
class RecordingView : public calcctl::CalcEngineView {
public:
    // Each call is logged as a (key, pressed) pair, so the order of press and release can be
    // compared later.
    void showKey(int key, bool pressed) override { keys.append({key, pressed}); }
    // Pauses are ignored, so the tests run without waiting.
    void pause(int) override {}
    void display(const QString &text) override { displays << text; }
    // Close requests are counted rather than acted on, so a test can check the engine asked at
    // most once.
    void closeWindow() override { ++closes; }

    QList<std::pair<int, bool>> keys;
    QStringList displays;
    int closes = 0;
};

// Binds one engine to its own recording view; each test builds a fresh one, so no state leaks
// between cases.
struct Calculator {
    RecordingView view;
    // `view` is declared before `engine`, so it is constructed first and the pointer handed to the
    // engine refers to a live object.
    CalcEngine engine{&view};

    // The separators and amount are set before `Start`, which receives the opening key (empty by
    // default).
    explicit Calculator(double amount = 0, const QString &opening = {})
    {
        engine.setsDecimalSep(",");
        engine.setsThousandSep(".");
        engine.setprmValor(amount);
        engine.Start(opening);
    }
    // Feeds the characters one at a time, as separate key presses, and returns the calculator so
    // calls can be chained.
    Calculator &type(const QString &keys)
    {
        for (const QChar c : keys)
            engine.TeclaCaracter(c);
        return *this;
    }
    // Returns an empty string when the engine has displayed nothing yet.
    QString shown() const { return view.displays.isEmpty() ? QString() : view.displays.last(); }
};

struct SequenceCase {
    const char *name;
    const char *keys;
    // The last `Display` text expected after the keys; `closed` and `returnPress` are the expected
    // engine flags.
    const char *shown; // the last Display text
    bool closed;
    bool returnPress;
};

class KeySequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(KeySequence, EndsWithTheExpectedDisplay)
{
    const SequenceCase &c = GetParam();
    Calculator calc;
    calc.type(QString::fromUtf8(c.keys));
    EXPECT_EQ(calc.shown(), QString::fromUtf8(c.shown));
    EXPECT_EQ(calc.engine.isClosed(), c.closed);
    EXPECT_EQ(calc.engine.ReturnPress(), c.returnPress);
    // However the sequence ends, the window must not be asked to close twice.
    EXPECT_LE(calc.view.closes, 1);
}

// Each row is named after its `name` field, so a failure reports the case by name.
INSTANTIATE_TEST_SUITE_P(
    Table, KeySequence,
    testing::Values(
        SequenceCase{"Precedence", "2+3*4-5=", "9", true, true},
        SequenceCase{"ParenthesisAfterDeferredProduct", "12+3*(4-1)=", "21", true, true},
        SequenceCase{"ParenthesisFirst", "2*(3+4)+1=", "15", true, true},
        SequenceCase{"FifteenDigitIntermediate", "1/3*3=", "0,999999999999999", true, true},
        SequenceCase{"ReplacedOperator", "2+3*-4=", "1", true, true},
        SequenceCase{"EqualsAfterPlus", "5+=", "5", true, true},
        SequenceCase{"EqualsAfterTimes", "5*=", "0", true, true},
        SequenceCase{"DivisionByZeroAtEquals", "5/=", "División por cero", true, false},
        SequenceCase{"DivisionByZeroAtOperator", "5/0+", "División por cero", true, false},
        SequenceCase{"EmptyParentheses", "()=", "0", true, true},
        SequenceCase{"EqualsWaitsForOpenParenthesis", "(2=", "(2", false, false},
        SequenceCase{"EnterIsEquals", "4*5\r", "20", true, true},
        SequenceCase{"DecimalEntry", "1,5+1,25=", "2,75", true, true},
        SequenceCase{"OneSeparatorOnly", ",,", "0,", false, false},
        SequenceCase{"SignThenBackspace", "5S\b", "0", false, false},
        SequenceCase{"BackspaceRestoresOperand", "7+\b5", "75", false, false},
        SequenceCase{"EscapeClearsThenCloses", "5+\x1b\x1b", "0", true, false},
        SequenceCase{"EscapeOnZeroClosesAtOnce", "0+\x1b", "0+", true, false},
        SequenceCase{"LowerCaseClear", "12+3c", "0", false, false},
        SequenceCase{"CloseWithoutOpenDoesNothing", ")", "0", false, false}),
    [](const testing::TestParamInfo<SequenceCase> &info) { return std::string(info.param.name); });

// The first display, "0", comes from `Start`. After "-" the deferred product and the sum are
// folded in: 3*4 is 12, and 2+12 shows as "14-".
TEST(CalcEngine, RunningExpressionShowsEveryStep)
{
    Calculator calc;
    calc.type("2+3*4-5=");
    EXPECT_EQ(calc.view.displays,
              QStringList({"0", "2", "2+", "2+3", "2+3*", "2+3*4", "14-", "14-5", "9"}));
    EXPECT_DOUBLE_EQ(calc.engine.prmValor(), 9);
}

TEST(CalcEngine, ClosedParenthesisFoldsIntoTheDisplay)
{
    Calculator calc;
    calc.type("12+3*(4-1");
    EXPECT_EQ(calc.shown(), "12+3*(4-1");
    calc.type(")");
    EXPECT_EQ(calc.shown(), "12+9");
    calc.type("5,");
    // Once ")" has folded a value in, digits and the decimal key are ignored until an operator
    // follows.
    EXPECT_EQ(calc.shown(), "12+9") << "digits and the decimal key are ignored after )";
}

TEST(CalcEngine, NestedParenthesesAndTheSignOfAClosedValue)
{
    Calculator calc;
    calc.type("((2+3))");
    EXPECT_EQ(calc.engine.iModo(), CalcEngine::mcCierraParentesis);
    EXPECT_DOUBLE_EQ(calc.engine.dValorParcial(), 5);
    EXPECT_EQ(calc.engine.parentesisAbiertos(), 0);
    calc.type("S");
    EXPECT_DOUBLE_EQ(calc.engine.dValorParcial(), -5);

    Calculator dangling;
    dangling.type("(2+)");
    // A dangling "+" inside the parentheses is dropped, so the closed value is the 2 entered
    // before it.
    EXPECT_DOUBLE_EQ(dangling.engine.dValorParcial(), 2);
}

TEST(CalcEngine, OpenParenthesisOnlyWhereAnOperandIsExpected)
{
    Calculator afterDigit;
    afterDigit.type("7(");
    EXPECT_EQ(afterDigit.engine.parentesisAbiertos(), 0);
    // After a digit the "(" is refused: no parenthesis is counted, and the last key shown is not
    // code 17.
    EXPECT_TRUE(afterDigit.view.keys.isEmpty() || afterDigit.view.keys.last().first != 17);

    Calculator afterZero;
    afterZero.type("0(");
    EXPECT_EQ(afterZero.engine.parentesisAbiertos(), 1);

    Calculator afterOperator;
    afterOperator.type("7+(");
    EXPECT_EQ(afterOperator.engine.parentesisAbiertos(), 1);
    EXPECT_EQ(afterOperator.engine.iModo(), CalcEngine::mcAbreParentesis);
}

TEST(CalcEngine, EmptyParenthesesLeaveOperatorMode)
{
    Calculator calc;
    calc.type("()");
    EXPECT_EQ(calc.engine.iModo(), CalcEngine::mcOperador);
    EXPECT_EQ(calc.engine.sEntrada(), "0");
}

TEST(CalcEngine, RefusedOpeningParenthesisKeepsTheAmountIdle)
{
    // While the opening amount 150 stands, the opening "(" is refused. A later digit extends the
    // amount, so "5" makes "1505".
    Calculator calc(150, "(");
    EXPECT_EQ(calc.engine.iModo(), CalcEngine::mcInactivo);
    EXPECT_EQ(calc.engine.parentesisAbiertos(), 0);
    calc.type("+");
    EXPECT_EQ(calc.engine.iModo(), CalcEngine::mcInactivo) << "operators wait for a digit";
    calc.type("5");
    EXPECT_EQ(calc.engine.sEntrada(), "1505");
    EXPECT_EQ(calc.engine.iModo(), CalcEngine::mcNumero);
}

TEST(CalcEngine, OpeningOperatorIsReplayed)
{
    // An opening operator is applied to the amount at once, so the display starts at "150+" and
    // 150+50 gives 200.
    Calculator calc(150, "+");
    EXPECT_EQ(calc.shown(), "150+");
    calc.type("50=");
    EXPECT_EQ(calc.shown(), "200");
}

TEST(CalcEngine, OverflowGivesErrorWithoutMessageAndKeepsTheWindowOpen)
{
    // 300 nines multiplied by themselves go past the range of a double, so the result becomes
    // "Error".
    const QString big(300, QLatin1Char('9'));
    Calculator calc;
    calc.type(big + "*" + big + "*");
    EXPECT_EQ(calc.engine.sResultado(), "Error");
    EXPECT_FALSE(calc.engine.isClosed());
    // While the result is "Error", typed digits must add no display.
    const qsizetype shownBefore = calc.view.displays.size();
    calc.type("5");
    EXPECT_EQ(calc.view.displays.size(), shownBefore) << "nothing is shown while the result is Error";
    calc.type("C2+2=");
    EXPECT_EQ(calc.shown(), "4") << "C starts a clean calculation";
}

TEST(CalcEngine, UnreadableEntryAbortsWithError)
{
    Calculator calc;
    // A 400-digit entry cannot be read as a number. Unlike the overflow case, this closes the
    // window without a return press.
    calc.type(QString(400, QLatin1Char('9')) + "+");
    EXPECT_EQ(calc.shown(), "Error");
    EXPECT_TRUE(calc.engine.isClosed());
    EXPECT_FALSE(calc.engine.ReturnPress());
}

TEST(CalcEngine, ClickOutsideHandsBackTheCurrentValue)
{
    struct Case {
        const char *keys;
        const char *value;
    } cases[] = {
        {"2+3*4", "14"},   // the deferred product and the sum are applied
        {"2+3*", "5"},     // the dangling operator is dropped
        {"5+", "5"},
        {"2+(3", "2"},     // what stands inside open parentheses is dropped
        {"(2+3)", "5"},
        {"1,5", "1,5"},
    };
    // Each case uses a new calculator, because `ClicFuera` leaves the engine closed.
    for (const Case &c : cases) {
        Calculator calc;
        calc.type(c.keys);
        calc.engine.ClicFuera();
        EXPECT_EQ(calc.shown(), c.value) << c.keys;
        EXPECT_TRUE(calc.engine.isClosed());
        EXPECT_FALSE(calc.engine.ReturnPress());
    }
}

TEST(CalcEngine, KeysAreShownPressedThenReleased)
{
    Calculator calc;
    calc.type("7+");
    using Key = std::pair<int, bool>;
    // Each character is highlighted and then released: the test expects "7" as code 7 and "+" as
    // code 15.
    EXPECT_EQ(calc.view.keys, QList<Key>({{7, true}, {7, false}, {15, true}, {15, false}}));
}

TEST(CalcEngine, ThousandsSeparatorTypesTheDecimalOnlyFromTheKeypad)
{
    Calculator calc;
    // From the main keyboard "." is the thousands separator and is ignored inside the entry.
    calc.type("1.");
    EXPECT_EQ(calc.engine.sEntrada(), "1");
    // With the second argument set, the same character types the decimal separator, giving "1,".
    calc.engine.TeclaCaracter('.', true);
    EXPECT_EQ(calc.engine.sEntrada(), "1,");
}

} // namespace
