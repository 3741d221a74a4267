// The input box with the real date and amount controls, typed into as a user would.
#include "boxtesting.h"

#include "dialogs/clsdialog.h"
#include "dialogs/frminputbox.h"

#include "common/inputcontrol.h"
#include "ui/vymbuttonflat.h"
#include "vb/regional.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <ostream>

namespace {

using boxtesting::whenOpen;
using dialogs::frmInPutBox;

// These are the three ways a user can confirm the box after typing.
enum class Confirm { EnterInTheControl, EnterOnOk, ClickOk };

// One parameter row: what the caller offers, what the user types and how they confirm, and the
// answer expected.
struct Typed {
    const char *name;
    const char *defaultValue; // the kind's prefix and the initial value
    const char *typed;        // typed over what the control shows
    Confirm confirm;
    const char *answer;
};
// Lets gtest name a row by its name in failure output.
void PrintTo(const Typed &c, std::ostream *out)
{
    *out << c.name;
}

// The boxes on a workstation with Spanish number and date settings.
class InputBox : public testing::Test {
protected:
    void SetUp() override
    {
        saved = vb::regional();
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
    }
    void TearDown() override { vb::setRegional(saved); }

    vb::RegionalSettings saved;
    dialogs::clsDialog dialog;
};

// Runs the input box test once for each Typed row.
class InputBoxWithControls : public InputBox,
                             public testing::WithParamInterface<Typed> {};

TEST_P(InputBoxWithControls, AnswersWhatWasTyped)
{
    const Typed &c = GetParam();
    QString value = QString::fromUtf8(c.defaultValue);
    bool found = false;
    whenOpen<frmInPutBox>(
        [&](frmInPutBox *box) {
            // The real controls carry a line edit somewhere inside their widget; keys go to it as
            // a user's would.
            QLineEdit *entry = box->valueControl()->widget()->findChild<QLineEdit *>();
            ASSERT_NE(entry, nullptr);
            // Selecting all makes the typed text replace any default the control shows.
            entry->selectAll();
            QTest::keyClicks(entry, QString::fromUtf8(c.typed));
            switch (c.confirm) {
            case Confirm::EnterInTheControl:
                QTest::keyClick(entry, Qt::Key_Return);
                break;
            case Confirm::EnterOnOk:
                box->okButton()->setFocus(Qt::TabFocusReason);
                QTest::keyClick(box->okButton(), Qt::Key_Return);
                break;
            case Confirm::ClickOk:
                box->okButton()->setFocus(Qt::MouseFocusReason);
                QTest::mouseClick(box->okButton(), Qt::LeftButton);
                break;
            }
            // Closing without an answer makes MsgInPut return, so the answer check fails instead
            // of the run hanging.
            if (box->isVisible())
                box->close(); // no answer was taken: the box must not stay open
        },
        &found);
    const QString answer = dialog.MsgInPut(QStringLiteral("¿Valor?"), QStringLiteral("Ingreso"), &value);
    // Without this check, an empty answer from a box that never opened could pass the rows that
    // expect nothing.
    ASSERT_TRUE(found);
    EXPECT_EQ(answer, QString::fromUtf8(c.answer));
}

// The date rows type day/month/year and get it back unchanged. The amount rows type a comma
// decimal and get it back in that same form. A date control left empty answers nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, InputBoxWithControls,
    testing::Values(
        Typed{"DateEnter", "vymdate:", "15/03/2024", Confirm::EnterInTheControl, "15/03/2024"},
        Typed{"DateOverDefaultEnter", "vymdate:01/02/2024", "28/02/2025", Confirm::EnterInTheControl,
              "28/02/2025"},
        Typed{"DateEnterOnOk", "vymdate:", "15/03/2024", Confirm::EnterOnOk, "15/03/2024"},
        Typed{"DateClickOk", "vymdate:", "15/03/2024", Confirm::ClickOk, "15/03/2024"},
        Typed{"DateNothingTyped", "vymdate:", "", Confirm::EnterInTheControl, ""},
        Typed{"AmountEnter", "calcctl:", "1234,5", Confirm::EnterInTheControl, "1234,5"},
        Typed{"AmountOverDefaultEnter", "calcctl:10", "2,25", Confirm::EnterInTheControl, "2,25"},
        Typed{"AmountClickOk", "calcctl:", "99", Confirm::ClickOk, "99"}),
    [](const testing::TestParamInfo<Typed> &info) { return std::string(info.param.name); });

TEST_F(InputBox, ARateOfferedInItsFormatIsShownSoAndEnterAnswersItWhole)
{
    struct Offer {
        const char *defaultValue;
        const char *shown;
        const char *answer;
    };
    // The unify command offers the rate with the decimal places of the rate format "#,##0.000".
    for (const Offer &o : {Offer{"calcctl:39.600", "39,600", "39,6"},
                           Offer{"calcctl:39.604", "39,604", "39,604"}}) {
        // Names the offer in failure output, since both offers run in one test.
        SCOPED_TRACE(o.defaultValue);
        QString value = QString::fromUtf8(o.defaultValue);
        QString shown;
        whenOpen<frmInPutBox>([&](frmInPutBox *box) {
            QLineEdit *entry = box->valueControl()->widget()->findChild<QLineEdit *>();
            ASSERT_NE(entry, nullptr);
            shown = entry->text();
            // Return with nothing typed answers the value as the control shows it.
            QTest::keyClick(entry, Qt::Key_Return);
            if (box->isVisible())
                box->close();
        });
        const QString answer
            = dialog.MsgInPut(QStringLiteral("Ingrese el valor"), QStringLiteral("Unificar"), &value);
        EXPECT_EQ(shown, QString::fromUtf8(o.shown));
        // The answer drops trailing zeros: 39,600 answers 39,6, while 39,604 stays whole.
        EXPECT_EQ(answer, QString::fromUtf8(o.answer));
    }
}

} // namespace
