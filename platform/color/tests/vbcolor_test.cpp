/*
 * Tests vbcolor's conversions: fixed colours as 0x00BBGGRR longs both ways, each system index
 * against the palette group and role it reads, and indexes without a slot falling back to the
 * window colour. tellTalePalette gives every role in every group a distinct colour, so a wrong
 * lookup shows as a mismatch.
 */
#include "color/vbcolor.h"

#include <gtest/gtest.h>

using namespace vbcolor;

namespace {

// Every role of every group a colour of its own, and Inactive as the current group, so a
// slot read from the wrong role or the wrong group shows.
QPalette tellTalePalette()
{
    QPalette palette;
    for (int group : {QPalette::Active, QPalette::Disabled, QPalette::Inactive}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole)
                continue;
            // Red follows the role (10 + 11 × role) and green the group (40 + 70 × group), so
            // Inactive (2) colours all have green 180 and each role differs in red.
            palette.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                             QColor(10 + role * 11, 40 + group * 70, 200));
        }
    }
    // Current then resolves to Inactive, so a slot meant for the current group gives a different
    // colour from one fixed to Active.
    palette.setCurrentColorGroup(QPalette::Inactive);
    return palette;
}

} // namespace

TEST(VbColor, FixedColoursRoundTripAsBgrLongs)
{
    // The low byte is red: 0x0000FF is pure red, and 0x563412 splits into red 0x12, green 0x34 and
    // blue 0x56.
    const struct {
        VbColor value;
        QColor qt;
    } rows[] = {
        {0x000000, QColor(0, 0, 0)},
        {0xFFFFFF, QColor(255, 255, 255)},
        {0x0000FF, QColor(255, 0, 0)},
        {0x563412, QColor(0x12, 0x34, 0x56)},
        {rgb(0, 0, 192), QColor(0, 0, 192)},
    };
    const QPalette palette = tellTalePalette();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_FALSE(isSystemColor(row.value));
        EXPECT_EQ(toQColor(row.value, palette), row.qt);
        EXPECT_EQ(fromQColor(row.qt), row.value);
    }
    EXPECT_EQ(rgb(0x12, 0x34, 0x56), 0x563412);
    // Hue 0 at full saturation and value is pure red; the alpha of 10 does not reach the long.
    EXPECT_EQ(fromQColor(QColor::fromHsv(0, 255, 255, 10)), rgb(255, 0, 0))
        << "any colour spec comes back as RGB; alpha is dropped";
}

TEST(VbColor, EachSystemIndexPlaysItsPaletteRole)
{
    constexpr auto Cur = QPalette::Inactive; // the palette's current group in this test
    const struct {
        VbColor value;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    } rows[] = {
        {sys::ScrollBars, Cur, QPalette::Mid},
        {sys::Desktop, Cur, QPalette::Dark},
        {sys::ActiveTitleBar, QPalette::Active, QPalette::Highlight},
        {sys::InactiveTitleBar, QPalette::Inactive, QPalette::Highlight},
        {sys::MenuBar, Cur, QPalette::Button},
        {sys::WindowBackground, Cur, QPalette::Base},
        {sys::WindowFrame, Cur, QPalette::Shadow},
        {sys::MenuText, Cur, QPalette::ButtonText},
        {sys::WindowText, Cur, QPalette::Text},
        {sys::TitleBarText, Cur, QPalette::HighlightedText},
        {sys::ActiveBorder, Cur, QPalette::Mid},
        {sys::InactiveBorder, Cur, QPalette::Midlight},
        {sys::ApplicationWorkspace, Cur, QPalette::Dark},
        {sys::Highlight, Cur, QPalette::Highlight},
        {sys::HighlightText, Cur, QPalette::HighlightedText},
        {sys::ButtonFace, Cur, QPalette::Button},
        {sys::ButtonShadow, Cur, QPalette::Dark},
        {sys::GrayText, QPalette::Disabled, QPalette::Text},
        {sys::ButtonText, Cur, QPalette::ButtonText},
        {sys::InactiveCaptionText, QPalette::Inactive, QPalette::HighlightedText},
        {sys::Highlight3D, Cur, QPalette::Light},
        {sys::DarkShadow3D, Cur, QPalette::Shadow},
        {sys::Light3D, Cur, QPalette::Midlight},
        {sys::InfoText, Cur, QPalette::ToolTipText},
        {sys::InfoBackground, Cur, QPalette::ToolTipBase},
        {systemColor(26), Cur, QPalette::Link},
        {systemColor(29), Cur, QPalette::Highlight},
        {systemColor(30), Cur, QPalette::Window},
    };
    const QPalette palette = tellTalePalette();
    for (const auto &row : rows) {
        // Traces only the index, the low byte of the value.
        SCOPED_TRACE(static_cast<uint32_t>(row.value) & 0xFF);
        EXPECT_TRUE(isSystemColor(row.value));
        EXPECT_EQ(toQColor(row.value, palette), palette.color(row.group, row.role));
    }
    EXPECT_EQ(sys::ButtonFace, static_cast<VbColor>(0x8000000F));
    // 27 and 28 are compared through lighter(130) itself rather than a fixed colour, since
    // lightening goes through HSV and may shift a step.
    EXPECT_EQ(toQColor(systemColor(27), palette),
              palette.color(QPalette::Active, QPalette::Highlight).lighter(130));
    EXPECT_EQ(toQColor(systemColor(28), palette),
              palette.color(QPalette::Inactive, QPalette::Highlight).lighter(130));
}

TEST(VbColor, IndexesWithoutASlotGiveTheWindowColour)
{
    const QPalette palette = tellTalePalette();
    const QColor window = palette.color(QPalette::Window);
    // 25 has a slot that plays Window, and 31 is the first index past the table. 0x105 shows that
    // the index uses all 24 low bits rather than wrapping to 5.
    for (uint32_t index : {25u, 31u, 0xFFu, 0x100u, 0x105u, 0xFFFFFFu}) {
        SCOPED_TRACE(index);
        const auto value = static_cast<VbColor>(0x80000000u | index);
        EXPECT_TRUE(isSystemColor(value));
        EXPECT_EQ(toQColor(value, palette), window);
    }
}
