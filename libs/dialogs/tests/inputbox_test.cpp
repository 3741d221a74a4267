/*
 * Tests the input box through clsDialog::MsgInPut, with HeldValueControl registered as the factory
 * for date and amount controls, so that value handling can be checked without typing into real
 * controls. The registration happens once for the suite. Each test then arranges its action with
 * whenOpen and calls ask, which shows the box and returns the answer. Checks cover the text box,
 * cancelling, titles in each language, the prefixes that pick a control, the refusal of a nested
 * box, and the box's layout.
 */
#include "boxtesting.h"

#include "dialogs/clsdialog.h"
#include "dialogs/frminputbox.h"

#include "common/inputcontrol.h"
#include "ui/vymbuttonflat.h"
#include "vb/datetime.h"
#include "vb/regional.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

namespace {

using boxtesting::whenOpen;
using dialogs::frmInPutBox;

// Stands in for the date and amount controls: holds what it is given, or nothing.
class HeldValueControl : public common::InputControl {
public:
    // The line edit is parented to the given widget, so it appears in the box; the value is kept
    // apart from its text.
    explicit HeldValueControl(QWidget *parent) : m_edit(new QLineEdit(parent)) {}
    QWidget *widget() override { return m_edit; }
    vb::Variant value() const override { return m_value; }
    void setValue(const vb::Variant &v) override { m_value = v; }
    QString text() const override { return m_edit->text(); }
    // Return in the edit reaches the box's handler as key code 13.
    void onKeyPress(std::function<void(int)> handler) override
    {
        QObject::connect(m_edit, &QLineEdit::returnPressed, m_edit,
                         [handler = std::move(handler)] { handler(13); });
    }

private:
    QLineEdit *m_edit;
    vb::Variant m_value;
};

struct InputBoxTest : testing::Test {
    // Registered once for the suite, so every date or amount box below builds a HeldValueControl.
    static void SetUpTestSuite()
    {
        for (auto kind : {common::InputControlKind::Date, common::InputControlKind::Amount}) {
            common::InputControls::registerFactory(
                kind, [](QWidget *parent) { return std::make_unique<HeldValueControl>(parent); });
        }
    }
    void SetUp() override
    {
        saved = vb::regional();
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
    }
    void TearDown() override { vb::setRegional(saved); }

    QString ask(std::function<void(frmInPutBox *)> act, QString *defaultValue = nullptr,
                const QString &title = QStringLiteral("Ingreso"), const QString &prompt = "¿Valor?")
    {
        whenOpen<frmInPutBox>(std::move(act));
        return dialog.MsgInPut(prompt, title, defaultValue);
    }
    // The cast holds only because of the factories registered in SetUpTestSuite.
    static HeldValueControl *held(frmInPutBox *box)
    {
        return static_cast<HeldValueControl *>(box->valueControl());
    }

    vb::RegionalSettings saved;
    dialogs::clsDialog dialog;
};

TEST_F(InputBoxTest, TextBoxSelectsTheDefaultSoTypingReplacesIt)
{
    QString value = "viejo";
    bool modal = false;
    const QString answer = ask(
        [&](frmInPutBox *box) {
            modal = box->isModal();
            EXPECT_EQ(box->prmType(), dialogs::InputKind::Text);
            // The text box has the focus with the default selected, so typing replaces it.
            EXPECT_EQ(box->focusWidget(), box->textInput());
            EXPECT_EQ(box->textInput()->selectedText(), "viejo");
            QTest::keyClicks(box->textInput(), "nuevo");
            QTest::keyClick(box->textInput(), Qt::Key_Return);
        },
        &value);
    EXPECT_TRUE(modal);
    EXPECT_EQ(answer, "nuevo");
}

// Cancel by click or by Return, and closing the box, all answer an empty string even with a
// default present.
TEST_F(InputBoxTest, CancelAndClosingAnswerNothing)
{
    QString value = "algo";
    EXPECT_EQ(ask([](frmInPutBox *box) { QTest::mouseClick(box->cancelButton(), Qt::LeftButton); }, &value), "");
    EXPECT_EQ(ask([](frmInPutBox *box) {
                  box->cancelButton()->setFocus();
                  QTest::keyClick(box->cancelButton(), Qt::Key_Return);
              }, &value), "");
    EXPECT_EQ(ask([](frmInPutBox *box) {
                  // Escape in the text box does not close the box, so the test closes it itself.
                  QTest::keyClick(box->textInput(), Qt::Key_Escape);
                  EXPECT_TRUE(box->isVisible());
                  box->close();
              }, &value), "");
}

// In language 2 the design title Ingreso becomes Input only on an exact match; INGRESO is kept as
// given.
TEST_F(InputBoxTest, TitleInTheSetsLanguage)
{
    auto titleOf = [this](const QString &title) {
        QString shown;
        ask([&](frmInPutBox *box) {
            shown = box->windowTitle() + "|" + box->okButton()->Caption() + "|" + box->cancelButton()->Caption();
            box->close();
        }, nullptr, title);
        return shown;
    };
    EXPECT_EQ(titleOf("Ingreso"), "Ingreso|&Aceptar|&Cancelar");
    EXPECT_EQ(titleOf(""), "|&Aceptar|&Cancelar");
    dialog.setMsgIdioma(2);
    EXPECT_EQ(titleOf("Ingreso"), "Input|&Ok|&Cancel");
    EXPECT_EQ(titleOf("INGRESO"), "INGRESO|&Ok|&Cancel");
}

TEST_F(InputBoxTest, DatePrefixInCapitalsSelectsTheDateBoxAndLeavesTheCallersValue)
{
    QString value = "VYMDATE:01/02/2024";
    vb::Variant initial;
    const QString answer = ask(
        [&](frmInPutBox *box) {
            EXPECT_EQ(box->prmType(), dialogs::InputKind::Date);
            EXPECT_FALSE(box->textInput());
            initial = held(box)->value();
            // The date control sits at its design position in the box.
            EXPECT_EQ(box->valueControl()->widget()->pos(), QPoint(8, 64));
            box->okButton()->setFocus();
            QTest::keyClick(box->okButton(), Qt::Key_Return);
        },
        &value);
    // The caller's string loses its prefix, and the control receives it read as 1 February 2024.
    EXPECT_EQ(value, "01/02/2024");
    EXPECT_EQ(initial.asDate(), vb::DateSerial(2024, 2, 1));
    EXPECT_EQ(answer, "01/02/2024");
}

TEST_F(InputBoxTest, EmptyDateAnswersNothingAndEnterInTheControlAnswers)
{
    QString value = "vymdate:";
    // An empty date confirmed with OK answers nothing.
    EXPECT_EQ(ask([](frmInPutBox *box) { QTest::mouseClick(box->okButton(), Qt::LeftButton); }, &value), "");
    value = "vymdate:no es fecha";
    EXPECT_EQ(ask([](frmInPutBox *box) {
                  // A default that is not a date leaves the control empty. Enter in the control
                  // then answers the value it holds, in day/month/year form.
                  EXPECT_TRUE(held(box)->value().isEmpty());
                  held(box)->setValue(vb::Variant(vb::DateSerial(2023, 12, 31)));
                  QTest::keyClick(box->valueControl()->widget(), Qt::Key_Enter);
              }, &value), "31/12/2023");
}

TEST_F(InputBoxTest, AmountControlGetsTheDefaultTextAndAnswersInTheWorkstationForm)
{
    QString value = "calcctl:1234,56";
    vb::Variant initial;
    const QString answer = ask(
        [&](frmInPutBox *box) {
            initial = held(box)->value();
            held(box)->setValue(vb::Variant(1500.25));
            QTest::mouseClick(box->okButton(), Qt::LeftButton);
        },
        &value);
    // The amount control receives the default text as written. The answer is the held number in
    // comma form, so 1500.25 answers 1500,25.
    EXPECT_EQ(initial.asString(), "1234,56");
    EXPECT_EQ(value, "1234,56");
    EXPECT_EQ(answer, "1500,25");
}

TEST_F(InputBoxTest, PrefixAfterTheFirstCharacterIsText)
{
    QString value = "x vymdate:1";
    // A prefix that is not at the start is plain text and comes back unchanged.
    EXPECT_EQ(ask([](frmInPutBox *box) { QTest::keyClick(box->textInput(), Qt::Key_Return); }, &value),
              "x vymdate:1");
}

TEST_F(InputBoxTest, SecondInputBoxIsRefused)
{
    QString nested = "unset";
    ask([&](frmInPutBox *box) {
        // The nested call returns an empty string at once instead of opening a second box.
        nested = dialog.MsgInPut("otra");
        box->close();
    });
    EXPECT_EQ(nested, "");
}

TEST_F(InputBoxTest, ShortMessageKeepsTheDesignSizeAndTallOneGrowsTheBox)
{
    frmInPutBox shortBox;
    shortBox.setPrmMessage("Nombre:");
    ASSERT_TRUE(shortBox.load());
    // A one-line prompt keeps the box at its design size, with the text input at its design place.
    EXPECT_EQ(shortBox.size(), QSize(351, 92));
    EXPECT_EQ(shortBox.textInput()->geometry(), QRect(12, 64, 325, 19));

    frmInPutBox tallBox;
    tallBox.setPrmMessage(QString("Una línea de texto larga. ").repeated(20));
    ASSERT_TRUE(tallBox.load());
    const int textHeight = tallBox.textRect().height();
    ASSERT_GT(textHeight, 40);
    // The input sits 24 below the message's height, and the box ends 12 below the 19-high input.
    // For example, a 60-high message puts the input at 84 and makes the box 115 high.
    EXPECT_EQ(tallBox.textInput()->y(), textHeight + 24);
    EXPECT_EQ(tallBox.height(), textHeight + 24 + 19 + 12);
}

} // namespace
