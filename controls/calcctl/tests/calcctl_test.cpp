/*
 * Drives the amount box and its pop-up calculator through simulated keys and mouse events, and
 * checks the display text, the selection, the caret and the values read back. The AmountBox
 * fixture gives every test a shown box with focus on its display, and start resets that display
 * between cases. Other tests check the keypad's rectangle table, painting on hover and press,
 * property storage, the input-control factory and the pattern helpers. The expected texts assume a
 * comma as the decimal separator and a full stop for grouping.
 */
#include "calcctl/calcctl.h"
#include "calcctl/frmcalculator.h"
#include "calcctl/numbertext.h"

#include "common/inputcontrol.h"
#include "ui/propertybag.h"
#include "vb/regional.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using calcctl::frmCalculator;

// The box is a member, so each test gets a fresh one. TearDown closes any calculator still open
// and flushes deferred deletions, so the self-deleting frmCalculator is gone before the box is
// destroyed.
class AmountBox : public testing::Test {
protected:
    void SetUp() override
    {
        box.resize(120, 22);
        box.show();
        box.display()->setFocus();
    }
    void TearDown() override
    {
        if (box.calculator())
            box.calculator()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QLineEdit *display() const { return box.display(); }
    // Keys go to the display line edit, where the box's key filter sees them.
    void type(const QString &keys) { QTest::keyClicks(display(), keys); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(display(), k, modifiers);
    }
    // Starts from a display holding exactly this text, caret at the end.
    void start(const QString &text)
    {
        // Closes a calculator left open by an earlier step, so the following keys reach the
        // display again.
        if (box.calculator())
            box.calculator()->close();
        display()->setText(text);
        display()->deselect();
        display()->end(false);
    }

    calcctl::calcctl box;
};

TEST_F(AmountBox, KeyFilter)
{
    struct Case {
        const char *before;
        const char *keys;
        const char *after;
    } cases[] = {
        {"", "0", "0"},         // the zero itself is swallowed, the display becomes "0"
        {"", "5", "5"},
        {"", ",", "0,"},
        {"12,5", ",", "12,5"},  // one decimal separator only
        {"12,5", ".", "12,5."}, // the thousands separator passes as typed
        {"12", "(", "12"},      // "(" on an amount opens nothing and is swallowed
        {"12", "x%", "12"},     // any other character is swallowed
        {",", "7", "0,7"},
        {"12", "-", "12-"},     // no minus sign is typed: it opens the calculator, which shows 12-
    };
    for (const Case &c : cases) {
        start(c.before);
        type(c.keys);
        EXPECT_EQ(display()->text(), c.after) << c.before << " + " << c.keys;
    }
}

TEST_F(AmountBox, DecimalOverASelectionStartsAgain)
{
    start("12,5");
    display()->selectAll();
    type(",");
    // A separator typed over a full selection replaces it and starts again at "0,", with the caret
    // after the separator (position 2).
    EXPECT_EQ(display()->text(), "0,");
    EXPECT_EQ(display()->cursorPosition(), 2);
}

TEST_F(AmountBox, KeypadDecimalTypesTheDecimalSeparator)
{
    start("12");
    // The keypad's period produces the regional decimal separator, so "12" becomes "12,".
    QTest::keyClick(display(), Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(display()->text(), "12,");
}

TEST_F(AmountBox, EnterFormatsAndClearKeysReset)
{
    struct Case {
        const char *before;
        const char *after;
    } cases[] = {{"1234,5", "1.234,50"}, {"abc", "0,00"}, {"", ""}, {"  ", "  "}};
    QList<int> pressed;
    QObject::connect(&box, &calcctl::calcctl::KeyPress, [&](int &c) { pressed << c; });
    for (const Case &c : cases) {
        start(c.before);
        key(Qt::Key_Return);
        EXPECT_EQ(display()->text(), c.after) << c.before;
    }
    // The KeyPress signal reports code 13 for every Enter, formatted or not.
    EXPECT_EQ(pressed, QList<int>({13, 13, 13, 13})) << "Enter reaches the host";

    // "c", "C" and Escape each reset the display to a selected "0".
    for (const QString k : {"c", "C", "\x1b"}) {
        start("1.234,50");
        type(k);
        EXPECT_EQ(display()->text(), "0");
        EXPECT_EQ(display()->selectedText(), "0");
    }
}

TEST_F(AmountBox, HostCanCancelAKey)
{
    // KeyPress hands over the character by reference; setting it to 0 cancels the key, so "171"
    // leaves only "11".
    QObject::connect(&box, &calcctl::calcctl::KeyPress, [](int &c) {
        if (c == '7')
            c = 0;
    });
    start("");
    type("171");
    EXPECT_EQ(display()->text(), "11");
}

TEST_F(AmountBox, TextIsTheNumberRoundedAsShown)
{
    start("1.234,567");
    // Text() reads the value rounded as displayed: 1234,567 under two decimals gives 1234.57.
    EXPECT_DOUBLE_EQ(box.Text(), 1234.57);
    start("letras");
    EXPECT_DOUBLE_EQ(box.Text(), 0);
    box.setText(3.0);
    EXPECT_EQ(display()->text(), "3,00");
    box.setText(QStringLiteral("1.500,5"));
    EXPECT_EQ(display()->text(), "1.500,50");
    box.setText(QStringLiteral("nada"));
    EXPECT_EQ(display()->text(), "0,00");
    // Changing the pattern redisplays the current value at once, here with three places.
    box.setFormato("0.000");
    EXPECT_EQ(display()->text(), "0,000");
    start("   ");
    // Blank text has no value, while "0" does; Clean empties the box again.
    EXPECT_FALSE(box.HasValue());
    start("0");
    EXPECT_TRUE(box.HasValue());
    box.Clean();
    EXPECT_FALSE(box.HasValue());
    EXPECT_DOUBLE_EQ(box.Text(), 0);
}

TEST_F(AmountBox, OperatorOpensTheCalculatorPrimed)
{
    start("");
    type("+");
    frmCalculator *calc = box.calculator();
    ASSERT_NE(calc, nullptr);
    EXPECT_TRUE(calc->isVisible());
    // An operator on an empty amount opens the calculator with 0 in front of the operator.
    EXPECT_EQ(display()->text(), "0+");

    start("150");
    type("*");
    calc = box.calculator();
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(display()->text(), "150*");
    // "\r" in the calculator evaluates 150*2 and closes it; the box shows 300,00 with the caret at
    // its end, position 6.
    QTest::keyClicks(calc, "2\r");
    EXPECT_EQ(box.calculator(), nullptr);
    EXPECT_EQ(display()->text(), "300,00") << "closing with Enter formats the result";
    EXPECT_EQ(display()->cursorPosition(), 6);
}

TEST_F(AmountBox, ParenthesisOpensTheCalculatorOnlyOnAnEmptyOrZeroAmount)
{
    start("0");
    type("(");
    ASSERT_NE(box.calculator(), nullptr);
    EXPECT_EQ(display()->text(), "(");
    // On a zero amount "(" starts an expression alone; (2+3)*2 gives 10,00.
    QTest::keyClicks(box.calculator(), "2+3)*2=");
    EXPECT_EQ(display()->text(), "10,00");
}

TEST_F(AmountBox, AltDownAndF4OpenTheCalculatorWithoutAKey)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    } cases[] = {{Qt::Key_Down, Qt::AltModifier, true},
                 {Qt::Key_F4, Qt::NoModifier, true},
                 {Qt::Key_F4, Qt::ShiftModifier, false},
                 {Qt::Key_F4, Qt::ControlModifier, false}};
    // Plain F4 and Alt+Down open the calculator, but Shift+F4 and Ctrl+F4 do not; in every case
    // the text stays "12".
    for (const auto &c : cases) {
        start("12");
        key(c.key, c.modifiers);
        EXPECT_EQ(box.calculator() != nullptr, c.opens) << c.key << " " << c.modifiers;
        EXPECT_EQ(display()->text(), "12");
    }
}

TEST_F(AmountBox, EscapeClosesTheCalculatorWithoutAResult)
{
    start("25,5");
    key(Qt::Key_F4);
    frmCalculator *calc = box.calculator();
    ASSERT_NE(calc, nullptr);
    // The first Escape clears the non-zero entry to 0 and keeps the calculator open; the second
    // closes it, and the box formats the 0.
    QTest::keyClick(calc, Qt::Key_Escape); // the amount is no zero: Escape clears first
    ASSERT_NE(box.calculator(), nullptr);
    EXPECT_EQ(display()->text(), "0");
    QTest::keyClick(calc, Qt::Key_Escape);
    EXPECT_EQ(box.calculator(), nullptr);
    EXPECT_EQ(display()->text(), "0,00") << "a numeric display is formatted";
}

TEST_F(AmountBox, ClickOutsideHandsBackTheCurrentValue)
{
    start("10");
    type("+");
    frmCalculator *calc = box.calculator();
    ASSERT_NE(calc, nullptr);
    QTest::keyClicks(calc, "5*2");
    // The release lands right of and above the window, so no key is held and the engine ends the
    // calculation. 10+5*2 gives 20, with the multiplication first.
    QTest::mouseClick(calc, Qt::LeftButton, {}, QPoint(calc->width() + 40, -10));
    EXPECT_EQ(box.calculator(), nullptr);
    EXPECT_EQ(display()->text(), "20,00");
}

TEST_F(AmountBox, DivisionByZeroMessageReachesTheDisplay)
{
    start("5");
    type("/");
    QTest::keyClicks(box.calculator(), "0=");
    EXPECT_EQ(box.calculator(), nullptr);
    // The error text reaches the display selected, and Text() reads it as 0.
    EXPECT_EQ(display()->text(), "División por cero");
    EXPECT_EQ(display()->selectedText(), "División por cero");
    EXPECT_DOUBLE_EQ(box.Text(), 0);
}

TEST_F(AmountBox, MouseOnCalculatorKeys)
{
    start("");
    key(Qt::Key_F4);
    frmCalculator *calc = box.calculator();
    ASSERT_NE(calc, nullptr);
    // The centre of a key's rectangle; for key 7, ((5+22)/2, (26+43)/2) = (13,34).
    const auto centre = [](int k) {
        const ctldraw::Rect r = frmCalculator::rectanguloTecla(k);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    QTest::mouseClick(calc, Qt::LeftButton, {}, centre(7));
    EXPECT_EQ(display()->text(), "7");
    // Pressed on 8, released on 9: nothing.
    QTest::mousePress(calc, Qt::LeftButton, {}, centre(8));
    QTest::mouseRelease(calc, Qt::LeftButton, {}, centre(9));
    EXPECT_EQ(display()->text(), "7");
    // A right click inside does nothing.
    QTest::mouseClick(calc, Qt::RightButton, {}, centre(5));
    EXPECT_EQ(display()->text(), "7");
    QTest::mouseClick(calc, Qt::LeftButton, {}, centre(calcctl::keyAdd));
    QTest::mouseClick(calc, Qt::LeftButton, {}, centre(3));
    QTest::mouseClick(calc, Qt::LeftButton, {}, centre(calcctl::keyEquals));
    EXPECT_EQ(box.calculator(), nullptr);
    EXPECT_EQ(display()->text(), "10,00");
}

TEST(CalculatorKeys, TableAndHitTest)
{
    using calcctl::frmCalculator;
    EXPECT_EQ(frmCalculator::rectanguloTecla(calcctl::keyClear), (ctldraw::Rect{5, 5, 43, 21}));
    EXPECT_EQ(frmCalculator::rectanguloTecla(calcctl::keyBackspace), (ctldraw::Rect{47, 5, 86, 21}));
    EXPECT_EQ(frmCalculator::rectanguloTecla(calcctl::keyEquals), (ctldraw::Rect{47, 110, 86, 127}));
    EXPECT_EQ(frmCalculator::rectanguloTecla(7), (ctldraw::Rect{5, 26, 22, 43}));
    EXPECT_EQ(frmCalculator::rectanguloTecla(3), (ctldraw::Rect{47, 68, 64, 85}));
    EXPECT_EQ(frmCalculator::rectanguloTecla(calcctl::keySign), (ctldraw::Rect{47, 89, 64, 106}));
    // (22,106) is the bottom-right corner of key 0, and x 24 lies in the gap between the columns
    // at 5 to 22 and 26 to 43.
    EXPECT_EQ(frmCalculator::BotonEnPunto(QPoint(22, 106)), 0) << "edges included";
    EXPECT_EQ(frmCalculator::BotonEnPunto(QPoint(24, 100)), -1) << "the gap between keys";
    EXPECT_EQ(frmCalculator::BotonEnPunto(QPoint(60, 120)), calcctl::keyEquals);
}

TEST(AmountSeparators, MonetarySeparatorsFollowTheNumberOnes)
{
    const vb::RegionalSettings saved = vb::regional();
    vb::RegionalSettings swapped = vb::RegionalSettings::spanishDefaults();
    // The currency separators are set opposite to the number separators.
    swapped.currencyDecimalSeparator = QLatin1Char('.');
    swapped.currencyThousandsSeparator = QLatin1Char(',');
    vb::setRegional(swapped);
    {
        calcctl::calcctl box;
        // The box uses the number separators, not the currency ones.
        EXPECT_EQ(box.decimalSeparator(), ",");
        EXPECT_EQ(box.thousandsSeparator(), ".");
    }
    // After the box is gone the process-wide currency separators read ',' and '.', so constructing
    // the box rewrote them; the saved settings are restored afterwards.
    EXPECT_EQ(vb::regional().currencyDecimalSeparator, QLatin1Char(','));
    EXPECT_EQ(vb::regional().currencyThousandsSeparator, QLatin1Char('.'));
    EXPECT_EQ(vb::regional().decimalSeparator, QLatin1Char(','));
    vb::setRegional(saved);
}

} // namespace

namespace {

QRgb facePixel(calcctl::calcctl &box)
{
    const QImage image = box.grab().toImage();
    // The sample point is just right of the display and 3 pixels down, on the button face between
    // its arrows.
    return image.pixel(box.display()->width() + 4, 3); // inside the button face, off the arrows
}

void sendMouse(QWidget *widget, QEvent::Type type, QPoint position, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // The buttons state is passed explicitly, so a move can carry no button and count as hover.
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QRgb adjusted(ctldraw::Color base, int delta)
{
    return ui::toQColor(ctldraw::AjustarColor(base, delta)).rgb();
}

} // namespace

TEST_F(AmountBox, ButtonFaceFollowsHoverAndPress)
{
    const ctldraw::Color face = ctldraw::ColorSistema(ui::sys::ButtonFace);
    const QPoint onButton(box.width() - 8, box.height() / 2);
    // The face follows the pointer: plain on entry, lightened by 13 on hover, darkened by 32 while
    // pressed, plain again after the click opens the calculator, and plain on Leave.
    EXPECT_EQ(facePixel(box), ui::toQColor(face).rgb());
    sendMouse(&box, QEvent::MouseMove, onButton, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(facePixel(box), adjusted(face, 13)) << "hover lightens";
    sendMouse(&box, QEvent::MouseButtonPress, onButton, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(facePixel(box), adjusted(face, -32)) << "pressing darkens";
    sendMouse(&box, QEvent::MouseButtonRelease, onButton, Qt::LeftButton, Qt::NoButton);
    ASSERT_NE(box.calculator(), nullptr) << "a click on the button opens the calculator";
    EXPECT_EQ(facePixel(box), ui::toQColor(face).rgb());
    box.calculator()->close();
    sendMouse(&box, QEvent::MouseMove, onButton, Qt::NoButton, Qt::NoButton);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&box, &leave);
    EXPECT_EQ(facePixel(box), ui::toQColor(face).rgb()) << "leaving restores the face";
}

TEST_F(AmountBox, PropertiesStoreOnlyWhatDiffersFromTheDefaults)
{
    ui::PropertyBag bag;
    box.WriteProperties(bag);
    // A fresh box writes only the operator colour it computed; a box loaded from the changed bag
    // must match every value written.
    EXPECT_EQ(bag.names(), QStringList({"BackColorOperator"}))
        << "a new box computes its operator colour; everything else is default";

    box.setFormato("#,##0.000");
    box.setText(2.5);
    box.setForeColorDisplay(ui::rgb(200, 0, 0));
    box.setSelGotFocus(false);
    ui::PropertyBag changed;
    box.WriteProperties(changed);
    calcctl::calcctl loaded;
    loaded.ReadProperties(changed);
    EXPECT_EQ(loaded.Formato(), "#,##0.000");
    EXPECT_EQ(loaded.display()->text(), "2,500");
    EXPECT_EQ(loaded.ForeColorDisplay(), ui::rgb(200, 0, 0));
    EXPECT_FALSE(loaded.SelGotFocus());
    EXPECT_EQ(loaded.BackColorOperator(), box.BackColorOperator());
}

TEST(AmountInputControl, OffersTheAmountToTheInputBox)
{
    QWidget parent;
    std::unique_ptr<common::InputControl> input
        = common::InputControls::create(common::InputControlKind::Amount, &parent);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->widget()->parentWidget(), &parent);
    // The amount control shows 1234.5 as 1.234,50, reads it back as a Double, and gives an empty
    // value for an empty Variant.
    input->setValue(1234.5);
    EXPECT_EQ(input->text(), "1.234,50");
    EXPECT_EQ(input->value().type(), vb::VarType::Double);
    EXPECT_DOUBLE_EQ(input->value().asDouble(), 1234.5);
    input->setValue(vb::Variant());
    EXPECT_TRUE(input->value().isEmpty());
}

TEST(AmountInputControl, ADefaultTextIsReadWithAFullStopAndShownWithTheDecimalPlacesItWrites)
{
    struct Case {
        const char *defaultText;
        const char *shown;
        double value;
    };
    // A rate in the format "#,##0.000" is offered and answered whole, not cut to the box's two
    // places; a default without a full stop keeps them.
    const Case cases[] = {{"39.600", "39,600", 39.6},       {"39.604", "39,604", 39.604},
                          {"-39.600", "(39,600)", -39.6},   {" 12.5 pesos", "12,5", 12.5},
                          {"1234,56", "1.234,00", 1234.0},  {"40", "40,00", 40.0},
                          {"abc", "0,00", 0.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.defaultText);
        QWidget parent;
        std::unique_ptr<common::InputControl> input
            = common::InputControls::create(common::InputControlKind::Amount, &parent);
        ASSERT_NE(input, nullptr);
        // Only the decimal places change: the negative section stays.
        static_cast<calcctl::calcctl *>(input->widget())->setFormato("#,##0.00;(#,##0.00)");
        input->setValue(vb::Variant(QString::fromUtf8(c.defaultText)));
        EXPECT_EQ(input->text(), c.shown);
        EXPECT_DOUBLE_EQ(input->value().asDouble(), c.value);
    }
}

TEST(DisplayPattern, DecimalPlacesAreReadAndChangedAloneInEverySection)
{
    struct Case {
        const char *pattern;
        int decimals;
        int changedTo;
        const char *changed;
    };
    // "0.0#" counts two places and its whole decimal span becomes zeros. A section with no digit
    // placeholder, such as "cero", stays as it is, and an empty pattern reads 0 and is left empty.
    const Case cases[] = {
        {"#,##0.00", 2, 3, "#,##0.000"},
        {"#,##0.000", 3, 0, "#,##0"},
        {"#,##0", 0, 2, "#,##0.00"},
        {"0.0#", 2, 4, "0.0000"},
        {"#,##0.00 \"U$S\"", 2, 4, "#,##0.0000 \"U$S\""},
        {"#,##0.0;(#,##0.00);\"cero\"", 1, 3, "#,##0.000;(#,##0.000);\"cero\""},
        {"", 0, 2, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(calcctl::patternDecimals(QString::fromUtf8(c.pattern)), c.decimals);
        EXPECT_EQ(calcctl::withDecimals(QString::fromUtf8(c.pattern), c.changedTo),
                  QString::fromUtf8(c.changed));
    }
}

TEST_F(AmountBox, FocusSelectsAllOrPutsTheCaretAtTheEnd)
{
    start("1.234,50");
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(display(), &in);
    // A mouse focus selects everything; with SelGotFocus off, a Tab focus puts the caret at the
    // end of the 8 characters.
    EXPECT_EQ(display()->selectedText(), "1.234,50");
    box.setSelGotFocus(false);
    display()->setCursorPosition(0);
    QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(display(), &tab);
    EXPECT_FALSE(display()->hasSelectedText());
    EXPECT_EQ(display()->cursorPosition(), 8);
}
