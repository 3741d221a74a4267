#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"
#include "ui/vymhiperlink.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace ui;

namespace {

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
    EXPECT_EQ(combo.NewIndex(), 2);
    EXPECT_EQ(combo.ItemData(1), 22);
    EXPECT_EQ(combo.ItemData(2), 0);
    EXPECT_EQ(combo.FindItem("febrero"), 1);
    EXPECT_EQ(combo.FindData(11), 0);
    EXPECT_LT(combo.FindItem("Abril"), 0);
    EXPECT_LT(combo.FindData(99), 0);

    combo.AddItem("Cero", 0);
    EXPECT_EQ(combo.NewIndex(), 0);
    EXPECT_EQ(combo.List(1), "Enero");
    combo.setItemData(0, -5);
    EXPECT_EQ(combo.FindData(-5), 0);
    combo.RemoveItem(0);
    combo.RemoveItem(42); // out of range: ignored
    EXPECT_EQ(combo.ListCount(), 3);
}

TEST_F(ComboFixture, SettingListIndexFromCodeFiresClick)
{
    QSignalSpy clicks(&combo, &vymComboFlat::Click);
    combo.setListIndex(1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(combo.Text(), "Febrero");
    combo.setListIndex(-1);
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.Text(), "");

    combo.setText("Marzo");
    EXPECT_EQ(combo.ListIndex(), 2);
    combo.setText("");
    EXPECT_EQ(combo.ListIndex(), -1);
}

TEST_F(ComboFixture, KeyPressSetToZeroSwallowsTheKey)
{
    combo.setEditable(true);
    combo.setText("");
    QSignalSpy changes(&combo, &vymComboFlat::Change);
    QObject::connect(&combo, &vymComboFlat::KeyPress, [](int &keyAscii) {
        if (keyAscii == 'x')
            keyAscii = 0;
        else if (keyAscii == 'a')
            keyAscii = 'A';
    });
    QTest::keyClicks(&combo, "bxa");
    EXPECT_EQ(combo.Text(), "bA");
    EXPECT_EQ(changes.count(), 2);
    combo.lineEdit()->setSelection(0, 1);
    EXPECT_EQ(combo.SelStart(), 0);
    EXPECT_EQ(combo.SelLength(), 1);
    EXPECT_EQ(combo.SelText(), "b");
}

TEST(FlatButton, EnterClicksUnlessAKeyHandlerSwallowsIt)
{
    vymButtonFlat button;
    button.setCaption("&Aceptar");
    QSignalSpy clicks(&button, &vymButtonFlat::Click);
    QTest::keyClick(&button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);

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
    link.resize(80, 20);
    QSignalSpy clicks(&link, &vymHiperLink::Click);
    QTest::mouseClick(&link, Qt::LeftButton);
    link.setEnabled(false);
    QTest::mouseClick(&link, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}
