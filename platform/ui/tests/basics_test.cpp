/*
 * Unit tests for the small helpers: colour packing and palette-based system colours, twip
 * conversion, key code mapping, the one-shot timer, and the property bag's dropping of default
 * values and its binary round trip.
 */
#include "ui/colors.h"
#include "ui/keycodes.h"
#include "ui/oneshottimer.h"
#include "ui/propertybag.h"
#include "ui/twips.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace ui;

TEST(Colors, FixedColoursAreBgrLongs)
{
    // Red lands in the low byte, so rgb(0x12, 0x34, 0x56) packs to 0x563412, and toQColor and
    // fromQColor undo that.
    EXPECT_EQ(rgb(255, 0, 0), 0x0000FF);
    EXPECT_EQ(rgb(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(toQColor(0x563412), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(fromQColor(QColor(0x12, 0x34, 0x56)), 0x563412);
    EXPECT_FALSE(isSystemColor(0xFFFFFF));
}

TEST(Colors, SystemColoursFollowThePalette)
{
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Text, QColor(4, 5, 6));
    palette.setColor(QPalette::Highlight, QColor(7, 8, 9));
    // Values with the high bit set name palette roles: 0x8000000F resolves to the given palette's
    // Button colour and 0x80000008 to its Text colour.
    EXPECT_TRUE(isSystemColor(sys::ButtonFace));
    EXPECT_EQ(sys::ButtonFace, static_cast<VbColor>(0x8000000F));
    EXPECT_EQ(toQColor(static_cast<VbColor>(0x8000000F), palette), QColor(1, 2, 3));
    EXPECT_EQ(toQColor(static_cast<VbColor>(0x80000008), palette), QColor(4, 5, 6));
    EXPECT_EQ(toQColor(sys::Highlight, palette), QColor(7, 8, 9));
}

TEST(Twips, FifteenTwipsPerPixel)
{
    // 1440 twips are 96 pixels; 7 and 8 twips lie either side of half a pixel, so conversion
    // rounds to nearest. Back again, 73 px × 15 = 1095 twips.
    EXPECT_EQ(twipsToPixels(1440), 96);
    EXPECT_EQ(twipsToPixels(7), 0);
    EXPECT_EQ(twipsToPixels(8), 1);
    EXPECT_EQ(pixelsToTwips(73), 1095);
    // Each of x, y, width and height is divided by 15: 4560→304, 120→8, 1215→81, 330→22.
    EXPECT_EQ(twipsToPixels(4560, 120, 1215, 330), QRect(304, 8, 81, 22));
}

TEST(KeyCodes, QtKeysMapToVbCodesAndBack)
{
    const std::pair<int, int> cases[] = {{Qt::Key_Return, 13}, {Qt::Key_A, 65},
                                         {Qt::Key_F1, 112},    {Qt::Key_F12, 123},
                                         {Qt::Key_Delete, 46}, {Qt::Key_Escape, 27}};
    for (const auto &[qt, code] : cases) {
        EXPECT_EQ(vbKeyCode(qt), code) << qt;
        // Return is checked one way only.
        if (qt != Qt::Key_Return) {
            EXPECT_EQ(qtKey(code), qt) << code;
        }
    }
    // Shift with Alt gives the single combined value 5.
    EXPECT_EQ(vbShiftState(Qt::ShiftModifier | Qt::AltModifier), 5);
}

TEST(OneShotTimer, FiresOnceWithItsTagAndDisablesItself)
{
    OneShotTimer timer;
    QString seenTag;
    bool enabledInHandler = true;
    int fired = 0;
    QObject::connect(&timer, &OneShotTimer::Timer, [&] {
        ++fired;
        seenTag = timer.Tag();
        enabledInHandler = timer.Enabled();
    });
    timer.start(1, QStringLiteral("Cargar"));
    EXPECT_TRUE(timer.Enabled());
    // Waits for the event rather than a fixed time: a busy machine may deliver it late.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired > 0; }, 5000));
    // The extra wait gives a second firing time to show up.
    QTest::qWait(20);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(seenTag, "Cargar");
    // The timer is already disabled when its handler runs.
    EXPECT_FALSE(enabledInHandler);

    timer.setInterval(1);
    timer.setEnabled(true);
    // Disabled before its interval passes, it never fires, so the count stays 1.
    timer.setEnabled(false);
    QTest::qWait(30);
    EXPECT_EQ(fired, 1);
}

TEST(PropertyBag, StoresOnlyWhatDiffersFromTheDefaultAndRoundTrips)
{
    PropertyBag bag;
    bag.WriteProperty("Caption", QStringLiteral("Aceptar"), QStringLiteral(""));
    bag.WriteProperty("BackColor", int32_t(0x8000000F), int32_t(0x8000000F));
    bag.WriteProperty("Importe", vb::Currency{125000}, vb::Currency{0});
    // BackColor equals its default and is not stored, leaving only Caption and Importe.
    EXPECT_FALSE(bag.contains("BackColor"));
    EXPECT_EQ(bag.names().size(), 2);
    // The lookup ignores case, and an absent name returns the caller's default, here 7.
    EXPECT_EQ(bag.ReadProperty("backcolor", int32_t(7)).asLong(), 7);

    bag.WriteProperty("caption", QStringLiteral(""), QStringLiteral(""));
    EXPECT_FALSE(bag.contains("Caption")); // back to its default: forgotten

    const auto loaded = PropertyBag::load(bag.save());
    ASSERT_TRUE(loaded.has_value());
    // After a save and load, names still ignore case.
    EXPECT_EQ(loaded->ReadProperty("IMPORTE").asCurrency().scaled, 125000);
    EXPECT_FALSE(PropertyBag::load(QByteArray("garbage")).has_value());
    // Truncated data is rejected as well as foreign bytes.
    EXPECT_FALSE(PropertyBag::load(bag.save().chopped(3)).has_value());
}
