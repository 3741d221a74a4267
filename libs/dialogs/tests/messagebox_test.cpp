/*
 * Tests the flat message box through clsDialog::MsgInfo, and its layout on boxes that are never
 * shown. Styles are sums of values that choose the buttons, the icon, the default button and a
 * help button. Answers are numbers as the expectations give them: Aceptar answers 1, Si 6, No 7,
 * and a title-bar close 0. Each behaviour test arranges its answer with whenOpen and then calls
 * show. The layout tests build and load a box directly and compare its geometry, with widths
 * capped at 62 percent of the primary screen's width.
 */
#include "boxtesting.h"

#include "dialogs/clsdialog.h"
#include "dialogs/frminputbox.h"
#include "dialogs/frmmsgboxflat.h"
#include "dialogs/textmeasure.h"

#include "ui/vymbuttonflat.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

namespace {

using boxtesting::whenOpen;
using dialogs::frmMsgBoxFlat;

struct MessageBoxTest : testing::Test {

    // Shows a box with `style` and runs `act` on it; answers what MsgInfo answered.
    int show(int style, std::function<void(frmMsgBoxFlat *)> act, const QString &prompt = "¿Seguro?")
    {
        // The action is armed before MsgInfo blocks in its modal loop.
        whenOpen<frmMsgBoxFlat>(std::move(act));
        return dialog.MsgInfo(prompt, style);
    }
    static void key(frmMsgBoxFlat *box, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Keys go to the focused control, as from a user's keyboard, or to the box when nothing
        // has focus.
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, k, mods);
    }
    static QStringList captions(frmMsgBoxFlat *box)
    {
        QStringList list;
        // There are four button slots, and only the visible ones count.
        for (int slot = 0; slot < 4; ++slot) {
            if (box->button(slot)->isVisible())
                list << box->button(slot)->Caption();
        }
        return list;
    }

    dialogs::clsDialog dialog;
};

TEST_F(MessageBoxTest, PromptAloneShowsOneOkButtonUnderAttention)
{
    QString title;
    QStringList shown;
    bool modal = false;
    const int answer = show(0, [&](frmMsgBoxFlat *box) {
        title = box->windowTitle();
        shown = captions(box);
        modal = box->isModal();
        EXPECT_FALSE(box->iconImage()->isVisible());
        QTest::mouseClick(box->button(0), Qt::LeftButton);
    });
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(modal);
    EXPECT_EQ(title, "Atención");
    EXPECT_EQ(shown, QStringList({"&Aceptar"}));
    // Return on the only button answers it as well.
    EXPECT_EQ(show(0, [](frmMsgBoxFlat *box) { key(box, Qt::Key_Return); }), 1);
}

TEST_F(MessageBoxTest, EscapeClosesABoxWithOneAnswerAsEnterDoes)
{
    // Information, warning and plain boxes have only "Aceptar": Esc gives its answer.
    for (int style : {0, 16, 48, 64, 256}) {
        bool closed = false;
        EXPECT_EQ(show(style, [&closed](frmMsgBoxFlat *box) {
                      // For each of these styles, Escape on a box with only Aceptar closes it and
                      // answers 1.
                      QTest::keyClick(box->button(0), Qt::Key_Escape);
                      closed = !box->isVisible();
                  }),
                  1)
            << "style " << style;
        EXPECT_TRUE(closed) << "style " << style;
    }
    // With a choice to make, Esc chooses nothing.
    EXPECT_EQ(show(1, [](frmMsgBoxFlat *box) {
                  QTest::keyClick(box->button(0), Qt::Key_Escape);
                  // With two answers to choose from, Escape leaves the box open; the second button
                  // then answers 2.
                  EXPECT_TRUE(box->isVisible());
                  QTest::mouseClick(box->button(1), Qt::LeftButton);
              }),
              2);
}

TEST_F(MessageBoxTest, YesNoQuestionAnswersOnlyItsOwnKeysAndCannotBeClosed)
{
    const int answer = show(4 + 32, [](frmMsgBoxFlat *box) {
        EXPECT_EQ(captions(box), QStringList({"&Si", "&No"}));
        EXPECT_TRUE(box->iconImage()->isVisible());
        EXPECT_EQ(box->iconImage()->pos(), QPoint(12, 12));
        // The yes/no box has no close button, and the close() below is ignored; only S and N
        // answer it.
        EXPECT_FALSE(box->windowFlags() & Qt::WindowCloseButtonHint);
        for (Qt::Key ignored : {Qt::Key_A, Qt::Key_C, Qt::Key_Escape})
            key(box, ignored);
        box->close();
        EXPECT_TRUE(box->isVisible());
        key(box, Qt::Key_N);
    });
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(show(4 + 32, [](frmMsgBoxFlat *box) { key(box, Qt::Key_S); }), 6);
}

TEST_F(MessageBoxTest, DefaultButtonHoldsTheFocusAndEnterAnswersIt)
{
    // Style 3 plus 512 puts the focus on the third button, which Return answers as 2.
    EXPECT_EQ(show(3 + 512, [](frmMsgBoxFlat *box) {
                  EXPECT_EQ(box->focusWidget(), box->button(2));
                  key(box, Qt::Key_Return);
              }),
              2);
    EXPECT_EQ(show(2 + 48 + 256, [](frmMsgBoxFlat *box) {
                  EXPECT_EQ(box->focusWidget(), box->button(1));
                  EXPECT_EQ(box->button(1)->Caption(), "&Reintentar");
                  // Space presses the focused Reintentar button, answering 4.
                  key(box, Qt::Key_Space);
              }),
              4);
}

TEST_F(MessageBoxTest, HotKeysOfAbortRetryIgnore)
{
    // Each hot key answers its own button without a click.
    const std::pair<Qt::Key, int> keys[] = {{Qt::Key_R, 4}, {Qt::Key_A, 3}, {Qt::Key_O, 5}};
    for (const auto &[k, expected] : keys)
        EXPECT_EQ(show(2 + 48 + 256, [k = k](frmMsgBoxFlat *box) { key(box, k); }), expected);
}

TEST_F(MessageBoxTest, ModifiedLettersDoNothing)
{
    EXPECT_EQ(show(4, [](frmMsgBoxFlat *box) {
                  // A letter pressed with Shift or Control is ignored; only the bare S answers.
                  key(box, Qt::Key_S, Qt::ShiftModifier);
                  key(box, Qt::Key_N, Qt::ControlModifier);
                  EXPECT_TRUE(box->isVisible());
                  key(box, Qt::Key_S);
              }),
              6);
}

TEST_F(MessageBoxTest, ClosingFromTheTitleBarAnswersZero)
{
    EXPECT_EQ(show(1, [](frmMsgBoxFlat *box) { box->close(); }), 0);
}

TEST_F(MessageBoxTest, HelpButtonIsInertAndWidensTheBox)
{
    const int answer = show(16384 + 1, [](frmMsgBoxFlat *box) {
        EXPECT_EQ(captions(box).size(), 3);
        // The help button makes three buttons and widens the box. Clicking it neither answers nor
        // closes the box.
        EXPECT_GE(box->width(), 256); // three and a half button widths
        QTest::mouseClick(box->button(dialogs::kHelpSlot), Qt::LeftButton);
        EXPECT_TRUE(box->isVisible());
        key(box, Qt::Key_C);
    });
    EXPECT_EQ(answer, 2);
}

TEST_F(MessageBoxTest, SecondBoxOfTheSameKindIsRefusedButOtherKindsOpen)
{
    int nested = -1;
    QString typed;
    const int answer = show(0, [&](frmMsgBoxFlat *box) {
        // A second message box inside the first answers 0 at once, while an input box still opens
        // and answers.
        nested = dialog.MsgInfo("otra");
        whenOpen<dialogs::frmInPutBox>([](dialogs::frmInPutBox *input) {
            QTest::keyClicks(input->textInput(), "dentro");
            QTest::keyClick(input->textInput(), Qt::Key_Return);
        });
        typed = dialog.MsgInPut("¿Nombre?");
        QTest::mouseClick(box->button(0), Qt::LeftButton);
    });
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(typed, "dentro");
    EXPECT_EQ(answer, 1);
}

TEST_F(MessageBoxTest, TitleAndLanguage)
{
    auto titleOf = [this](const QString &title) {
        QString shown;
        whenOpen<frmMsgBoxFlat>([&](frmMsgBoxFlat *box) {
            shown = box->windowTitle() + "|" + box->button(0)->Caption();
            box->close();
        });
        dialog.MsgInfo("x", 0, title);
        return shown;
    };
    EXPECT_EQ(dialog.msgIdioma(), 0);
    // Only the exact design title, in capitals with its accent, is replaced by the language's
    // text. Other spellings stay as given, and an empty title shows as a single space.
    EXPECT_EQ(titleOf("ATENCIÓN"), "Atención|&Aceptar");
    EXPECT_EQ(titleOf("Atención"), "Atención|&Aceptar");
    EXPECT_EQ(titleOf("ATENCION"), "ATENCION|&Aceptar");
    EXPECT_EQ(titleOf(""), " |&Aceptar");
    dialog.setMsgIdioma(2);
    EXPECT_EQ(titleOf("ATENCIÓN"), "Attention|&Ok");
    dialog.setMsgIdioma(7);
    // An unknown language falls back to 1, which gives the Spanish texts.
    EXPECT_EQ(dialog.msgIdioma(), 1);
    EXPECT_EQ(titleOf("ATENCIÓN"), "Atención|&Aceptar");
}

TEST_F(MessageBoxTest, NewInstanceRestoresTheLook)
{
    dialog.setMsgBackColor(ui::rgb(255, 0, 0));
    dialog.setMsgFontSize(14);
    dialogs::clsDialog another;
    // Creating another instance resets the look on the existing one too, so the look is shared by
    // all instances.
    EXPECT_EQ(dialog.msgBackColor(), ui::sys::ButtonFace);
    EXPECT_EQ(dialog.msgFontSize(), 8);
    EXPECT_EQ(another.msgFont(), "tahoma");
}

// Layout, checked on the box itself before it is shown.
struct MessageLayoutTest : testing::Test {
    static int maxWidth()
    {
        // This is the widest a box may grow: 62 percent of the primary screen's width.
        return qRound(QGuiApplication::primaryScreen()->geometry().width() * 0.62);
    }
    std::unique_ptr<frmMsgBoxFlat> laidOut(int style, const QString &message, const QString &title)
    {
        auto box = std::make_unique<frmMsgBoxFlat>();
        box->setPrmSetButtonStyle(style);
        box->setPrmMessage(message);
        box->setPrmTitle(title);
        // load lays the box out without showing it, so its geometry can be read directly.
        box->load();
        return box;
    }
};

TEST_F(MessageLayoutTest, EmptyBoxIsOneAndAHalfButtonsWide)
{
    auto box = laidOut(0, "", "");
    // An empty message and title give a box one and a half button widths wide, with the button
    // below a 24-pixel margin.
    EXPECT_EQ(box->width(), 110);
    EXPECT_EQ(box->height(), frmMsgBoxFlat::kButtonHeight + 36);
    EXPECT_EQ(box->windowTitle(), " ");
    EXPECT_EQ(box->button(0)->geometry(), QRect(19, 24, 73, 25));
}

// The title is measured as the desktop draws it, so that the title bar does not cut it.
TEST_F(MessageLayoutTest, WideTitleWidensTheBoxUpToTheScreenShare)
{
    const QString title = QString("Un título bastante largo para la caja").repeated(1);
    auto box = laidOut(0, "Hola", title);
    // The box is as wide as the title bar needs for the title, but never wider than the screen
    // share.
    EXPECT_EQ(box->width(), std::min(dialogs::anchoBarraTitulo(title), maxWidth()));
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    // The title-bar measure counts the bold title text plus more than 100 pixels around it.
    EXPECT_GT(box->width(), QFontMetrics(titleFont).horizontalAdvance(title) + 100);
    auto app = laidOut(48, "Usuario incorrecto.", "Pelmo Zodavide 2009");
    EXPECT_GE(app->width(), dialogs::anchoBarraTitulo("Pelmo Zodavide 2009"));
    auto huge = laidOut(0, "Hola", title.repeated(20));
    EXPECT_EQ(huge->width(), maxWidth());
}

TEST_F(MessageLayoutTest, OneLineBesideTheIconIsCentredOnIt)
{
    auto box = laidOut(64, "Listo.", "t");
    const int lineHeight = QFontMetrics(box->font()).height();
    ASSERT_LT(lineHeight, frmMsgBoxFlat::kIconSize);
    // One line is centred on the 32-pixel icon: a 13-pixel line starts at 12 + qRound(9.5) = 22,
    // with the text's left edge at 59.
    EXPECT_EQ(box->textRect().top(), 12 + qRound((32 - lineHeight) / 2.0));
    EXPECT_EQ(box->textRect().left(), 59);
    EXPECT_EQ(box->height(), frmMsgBoxFlat::kButtonHeight + 36 + 32);
}

TEST_F(MessageLayoutTest, LongMessageWrapsWithinTheScreenShare)
{
    auto box = laidOut(0, QString("palabra ").repeated(200), "t");
    EXPECT_LE(box->width(), maxWidth());
    EXPECT_GT(box->textRect().height(), 3 * QFontMetrics(box->font()).height());
    // Without an icon, the height is the buttons' allowance plus the wrapped text's height.
    EXPECT_EQ(box->height(), frmMsgBoxFlat::kButtonHeight + 36 + box->textRect().height());
}

} // namespace
