/*
 * Tests for the flat combo box, flat button, hyperlink, tab control, control array, check box and
 * the focus-leaving helper. Each test drives a widget through setters or through real key and
 * mouse events, then checks the signals it raised and the state it ends in. ComboFixture rebuilds
 * a three-entry combo for every combo test: two entries carry data and one does not. The focus
 * tests show and activate a real window first, because focus changes only reach widgets in the
 * active window.
 */
#include "ui/checkbox.h"
#include "ui/focusrules.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"
#include "ui/controlarray.h"
#include "ui/tabcontrol.h"
#include "ui/vymhiperlink.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolButton>
#include <QTest>

using namespace ui;

namespace {

// Each TEST_F gets a fresh combo. "Marzo" is added without data, so ItemData(2) reads back 0.
struct ComboFixture : ::testing::Test {
    vymComboFlat combo;
    void SetUp() override
    {
        combo.AddItemData("Enero", 11);
        combo.AddItemData("Febrero", 22);
        combo.AddItem("Marzo");
    }
};

} // namespace

TEST_F(ComboFixture, ItemsCarryDataAndFindsFailBelowZero)
{
    EXPECT_EQ(combo.ListCount(), 3);
    // NewIndex is the position of the entry added last, so it is 2 after "Marzo".
    EXPECT_EQ(combo.NewIndex(), 2);
    EXPECT_EQ(combo.ItemData(1), 22);
    EXPECT_EQ(combo.ItemData(2), 0);
    // "febrero" finds "Febrero", so the text search ignores case; a miss only has to be negative.
    EXPECT_EQ(combo.FindItem("febrero"), 1);
    EXPECT_EQ(combo.FindData(11), 0);
    EXPECT_LT(combo.FindItem("Abril"), 0);
    EXPECT_LT(combo.FindData(99), 0);

    // AddItem with an index inserts at that position: "Enero" moves to 1 and NewIndex becomes 0.
    combo.AddItem("Cero", 0);
    EXPECT_EQ(combo.NewIndex(), 0);
    EXPECT_EQ(combo.List(1), "Enero");
    combo.setItemData(0, -5);
    EXPECT_EQ(combo.FindData(-5), 0);
    // Removing the inserted entry brings the count back to three. Removing index 42 must neither
    // throw nor change the count.
    combo.RemoveItem(0);
    combo.RemoveItem(42); // out of range: ignored
    EXPECT_EQ(combo.ListCount(), 3);
}

TEST_F(ComboFixture, AddingEntriesChoosesNothing)
{
    // Filling the list in SetUp selects no entry.
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
    combo.Clear();
    combo.AddItemData("Otra", 7);
    EXPECT_EQ(combo.ListIndex(), -1) << "the first entry of a cleared list is not chosen either";
    combo.setListIndex(0);
    // Inserting at 0 shifts the chosen entry to index 1, yet Text still shows it.
    combo.AddItem("Antes", 0);
    EXPECT_EQ(combo.Text(), "Otra") << "a choice made stays with its entry";

    // An editable combo keeps its typed text when entries are added, and no entry becomes chosen.
    vymComboFlat editable;
    editable.setEditable(true);
    editable.setText("escrito");
    editable.AddItem("Uno");
    EXPECT_EQ(editable.ListIndex(), -1);
    EXPECT_EQ(editable.Text(), "escrito");
}

TEST_F(ComboFixture, SettingListIndexFromCodeFiresClick)
{
    QSignalSpy clicks(&combo, &vymComboFlat::Click);
    // A change of ListIndex made from code raises Click once, just as a user choice would.
    combo.setListIndex(1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(combo.Text(), "Febrero");
    combo.setListIndex(-1);
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.Text(), "");

    // Setting text that equals an entry's text selects that entry.
    combo.setText("Marzo");
    EXPECT_EQ(combo.ListIndex(), 2);
    combo.setText("");
    EXPECT_EQ(combo.Text(), "") << "blanking the text";
    EXPECT_EQ(combo.ListIndex(), 2) << "keeps the choice";
    combo.setListIndex(2);
    EXPECT_EQ(combo.Text(), "Marzo") << "choosing again shows it";
}

TEST_F(ComboFixture, KeyPressSetToZeroSwallowsTheKey)
{
    combo.setEditable(true);
    combo.setText("");
    QSignalSpy changes(&combo, &vymComboFlat::Change);
    // The handler gets the key by reference. Setting it to 0 drops the key; any other value
    // replaces it.
    QObject::connect(&combo, &vymComboFlat::KeyPress, [](int &keyAscii) {
        if (keyAscii == 'x')
            keyAscii = 0;
        else if (keyAscii == 'a')
            keyAscii = 'A';
    });
    // For "bxa", "b" is kept, "x" is dropped and "a" arrives as "A". The result is "bA", and
    // Change fires once for each key that reached the text.
    QTest::keyClicks(&combo, "bxa");
    EXPECT_EQ(combo.Text(), "bA");
    EXPECT_EQ(changes.count(), 2);
    // The Sel* accessors read the selection of the embedded line edit.
    combo.lineEdit()->setSelection(0, 1);
    EXPECT_EQ(combo.SelStart(), 0);
    EXPECT_EQ(combo.SelLength(), 1);
    EXPECT_EQ(combo.SelText(), "b");
}

TEST(FlatButton, EnterClicksUnlessAKeyHandlerSwallowsIt)
{
    vymButtonFlat button;
    // Return clicks the button; the caption's "&" marker does not affect this.
    button.setCaption("&Aceptar");
    QSignalSpy clicks(&button, &vymButtonFlat::Click);
    QTest::keyClick(&button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);

    // A KeyDown handler that zeroes key code 13 stops Return from clicking. A mouse click still
    // clicks, so the count reaches 2.
    QObject::connect(&button, &vymButtonFlat::KeyDown, [](int &keyCode, int) {
        if (keyCode == 13)
            keyCode = 0;
    });
    QTest::keyClick(&button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 2);
}

TEST(HiperLink, DisabledLinkDoesNotClick)
{
    vymHiperLink link;
    link.setCaption("Asientos");
    // The size gives QTest a real area to click in.
    link.resize(80, 20);
    QSignalSpy clicks(&link, &vymHiperLink::Click);
    QTest::mouseClick(&link, Qt::LeftButton);
    link.setEnabled(false);
    QTest::mouseClick(&link, Qt::LeftButton);
    // Only the click made while the link was enabled counts.
    EXPECT_EQ(clicks.count(), 1);
}

TEST(TabControl, CloseCanBeCancelledAndAPseudoTabCancelsItsClick)
{
    TabControl tabs;
    tabs.resize(400, 300);
    QWidget first, second;
    tabs.InsertItem(0, "Consulta", &first)->setTag("0");
    tabs.InsertItem(1, "Ventas", &second)->setTag("1");
    // Inserting at 9 with only two tabs puts the pseudo tab last, so ItemCount is 3.
    TabControlItem *add = tabs.InsertItem(9, "");
    add->setPseudo(true);
    tabs.setShowCloseButton(true);
    tabs.show();
    ASSERT_EQ(tabs.ItemCount(), 3);
    // The first tab inserted becomes the selected one.
    EXPECT_EQ(tabs.Selected()->Tag(), "0");

    tabs.setSelectedItem(1);
    EXPECT_TRUE(second.isVisible());
    EXPECT_FALSE(first.isVisible());
    // The selected tab's page alone is visible and fills ClientRect exactly.
    EXPECT_EQ(second.geometry(), tabs.ClientRect());

    bool cancelClose = true;
    std::vector<int> buttons;
    QObject::connect(&tabs, &TabControl::NavigateButtonClick, [&](int button, bool &cancel) {
        buttons.push_back(button);
        cancel = cancelClose;
    });
    // The close button is found as the tab control's QToolButton child.
    auto *close = tabs.findChild<QToolButton *>();
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(tabs.ItemCount(), 3); // cancelled
    cancelClose = false;
    QTest::mouseClick(close, Qt::LeftButton);
    // Both close clicks, the cancelled one and the accepted one, report button 2.
    EXPECT_EQ(buttons, (std::vector<int>{2, 2}));
    ASSERT_EQ(tabs.ItemCount(), 2);
    // After the close, the first tab is still the one tagged "0".
    EXPECT_EQ(tabs.Item(0)->Tag(), "0");

    QObject::connect(&tabs, &TabControl::BeforeItemClick, [&](TabControlItem *item, bool &cancel) {
        cancel = item->Pseudo();
    });
    tabs.setSelectedItem(0);
    auto *bar = tabs.findChild<QTabBar *>();
    // Tab 1 is now the pseudo tab. The handler cancels the click, so "0" stays selected.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(tabs.Selected()->Tag(), "0");
}

TEST(ControlArray, LoadCopiesElementZeroAndMissingElementsRaise)
{
    QWidget form;
    auto *first = new vymButtonFlat(&form);
    first->setCaption("&Opciones");
    first->setBackColor(rgb(10, 20, 30));
    first->setGeometry(8, 4, 80, 24);
    // Element 0 is the control handed to the constructor. Load copies its caption, colour and
    // geometry but leaves the copy hidden.
    ControlArray<vymButtonFlat> bMenu(first);

    vymButtonFlat *second = bMenu.Load(2);
    EXPECT_EQ(second->Index(), 2);
    EXPECT_EQ(second->Caption(), "&Opciones");
    EXPECT_EQ(second->BackColor(), rgb(10, 20, 30));
    EXPECT_EQ(second->geometry(), first->geometry());
    EXPECT_TRUE(second->isHidden());
    // Loading index 2 leaves a gap at 1, so only 0 and 2 exist.
    EXPECT_EQ(bMenu.indexes(), (std::vector<int>{0, 2}));

    // Gives the number of the vb::Error that the call throws, or 0 when it throws nothing.
    auto errorOf = [](auto &&call) {
        try {
            call();
        } catch (const vb::Error &error) {
            return error.number();
        }
        return 0;
    };
    // Reading a missing element, loading an index that already exists and unloading element 0 each
    // raise their own error number.
    EXPECT_EQ(errorOf([&] { bMenu(1); }), 340);
    EXPECT_EQ(errorOf([&] { bMenu.Load(2); }), 360);
    EXPECT_EQ(errorOf([&] { bMenu.Unload(0); }), 362);
    bMenu.Unload(2);
    EXPECT_FALSE(bMenu.exists(2));
    // After element 2 is unloaded, UBound falls back to element 0.
    EXPECT_EQ(bMenu.UBound(), 0);
}

TEST(FlatCombo, ValidateCanKeepTheFocus)
{
    QWidget form;
    auto *combo = new vymComboFlat(&form);
    combo->setEditable(true);
    auto *next = new vymButtonFlat(&form);
    next->move(0, 40);
    next->setFocus();
    form.show();
    form.activateWindow();
    // Focus events only flow once the window is really active, so the test waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    QSignalSpy gotFocus(combo, &vymComboFlat::GotFocus);
    QSignalSpy lostFocus(combo, &vymComboFlat::LostFocus);
    bool refuse = true;
    // While refuse is true, Validate cancels every attempt to move the focus away.
    QObject::connect(combo, &vymComboFlat::Validate, [&](bool &cancel) { cancel = refuse; });
    combo->setFocus();
    EXPECT_EQ(gotFocus.count(), 1);

    next->setFocus();
    QTest::qWait(20);
    EXPECT_TRUE(combo->hasFocus()); // refused: the focus came back
    // A refused leave raises no LostFocus.
    EXPECT_EQ(lostFocus.count(), 0);

    refuse = false;
    next->setFocus();
    // Once Validate allows it, the focus moves and LostFocus fires exactly once.
    EXPECT_EQ(lostFocus.count(), 1);
    EXPECT_TRUE(next->hasFocus());
}

TEST(CheckBox, AClickTicksOrClearsAndOnlyCodeGreys)
{
    CheckBox box(QStringLiteral("Incluir borradores"));
    box.show();
    // Clicks at the centre land on the box. Each click toggles the value between 1 and 0.
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.rect().center());
    EXPECT_EQ(box.Value(), 1);
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.rect().center());
    EXPECT_EQ(box.Value(), 0);
    // Only code can set the grey value 2, and setValue reports success.
    EXPECT_TRUE(box.setValue(2));
    EXPECT_EQ(box.checkState(), Qt::PartiallyChecked);
    // A click from the grey state ticks the box.
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(box.Value(), 1) << "the space bar is a click too";
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.rect().center());
    EXPECT_EQ(box.Value(), 0);
    // 3 is refused: setValue returns false and the value stays 0.
    EXPECT_FALSE(box.setValue(3));
    EXPECT_EQ(box.Value(), 0);
}

// Real focus changes between two windows.
TEST(FocusRules, OnlyMovingToAnotherControlOfTheWindowIsLeaving)
{
    QWidget form;
    auto *box = new QLineEdit(&form);
    auto *next = new QLineEdit(&form);
    next->move(0, 40);
    QWidget other;
    int leaving = 0;
    // Counts each event that leavesForAnotherControl treats as leaving. It returns false, so the
    // line edit still gets every event.
    struct Watch : QObject {
        QLineEdit *box;
        int *count;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (leavesForAnotherControl(*box, *event))
                ++*count;
            return false;
        }
    } watch;
    watch.box = box;
    watch.count = &leaving;
    box->installEventFilter(&watch);
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    box->setFocus();
    QApplication::processEvents();

    other.show();
    other.activateWindow(); // Alt+Tab
    QTRY_COMPARE(QApplication::activeWindow(), &other);
    // Switching to another window does not count as leaving.
    EXPECT_EQ(leaving, 0);
    form.activateWindow();
    QTRY_VERIFY(box->hasFocus());

    next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Tabbing to a sibling control of the same window counts once.
    EXPECT_EQ(leaving, 1);

    box->setFocus();
    QApplication::processEvents();
    box->hide(); // the page is left
    QApplication::processEvents();
    box->show();
    box->setFocus();
    QApplication::processEvents();
    form.close(); // the window closes
    QApplication::processEvents();
    // Hiding the control and closing the window are not counted, so the total stays at 1.
    EXPECT_EQ(leaving, 1);
}
