#include "vbcolor.h"

#include <QGuiApplication>

#include <array>

namespace vbcolor {

namespace {

// How one desktop colour slot is played by a palette. Current stands for the palette's own
// current colour group.
struct PaletteSlot {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    int lighterPercent = 100;
};

constexpr auto Cur = QPalette::Current;

// By system colour index; the roles are the ones Qt itself fills from these slots where it
// reads them from a desktop, and the nearest stand-in where it does not.
constexpr std::array<PaletteSlot, 31> kSlots = {{
    {Cur, QPalette::Mid},                                 // 0 scroll bars
    {Cur, QPalette::Dark},                                // 1 desktop
    {QPalette::Active, QPalette::Highlight},              // 2 active title bar
    {QPalette::Inactive, QPalette::Highlight},            // 3 inactive title bar
    {Cur, QPalette::Button},                              // 4 menu bar
    {Cur, QPalette::Base},                                // 5 window background
    {Cur, QPalette::Shadow},                              // 6 window frame
    {Cur, QPalette::ButtonText},                          // 7 menu text
    {Cur, QPalette::Text},                                // 8 window text
    {Cur, QPalette::HighlightedText},                     // 9 title bar text
    {Cur, QPalette::Mid},                                 // 10 active border
    {Cur, QPalette::Midlight},                            // 11 inactive border
    {Cur, QPalette::Dark},                                // 12 application workspace (as an MDI area)
    {Cur, QPalette::Highlight},                           // 13 highlight
    {Cur, QPalette::HighlightedText},                     // 14 highlight text
    {Cur, QPalette::Button},                              // 15 button face
    {Cur, QPalette::Dark},                                // 16 button shadow
    {QPalette::Disabled, QPalette::Text},                 // 17 grey text
    {Cur, QPalette::ButtonText},                          // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText},      // 19 inactive caption text
    {Cur, QPalette::Light},                               // 20 3D highlight
    {Cur, QPalette::Shadow},                              // 21 3D dark shadow
    {Cur, QPalette::Midlight},                            // 22 3D light
    {Cur, QPalette::ToolTipText},                         // 23 info text
    {Cur, QPalette::ToolTipBase},                         // 24 info background
    {Cur, QPalette::Window},                              // 25 no slot on any desktop
    {Cur, QPalette::Link},                                // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight, 130},         // 27 gradient of the active caption
    {QPalette::Inactive, QPalette::Highlight, 130},       // 28 gradient of the inactive caption
    {Cur, QPalette::Highlight},                           // 29 menu highlight
    {Cur, QPalette::Window},                              // 30 flat menu bar
}};

} // namespace

QColor toQColor(VbColor color, const QPalette &palette)
{
    const auto value = static_cast<uint32_t>(color);
    if (!isSystemColor(color))
        return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    const uint32_t index = value & 0x00FFFFFFu;
    if (index >= kSlots.size())
        return palette.color(QPalette::Window);
    const PaletteSlot &slot = kSlots[index];
    const QColor played = palette.color(slot.group, slot.role);
    // lighter() goes through HSV and back, which may move an exact colour by a step.
    return slot.lighterPercent == 100 ? played : played.lighter(slot.lighterPercent);
}

QColor toQColor(VbColor color)
{
    return toQColor(color, QGuiApplication::palette());
}

VbColor fromQColor(const QColor &color)
{
    const QColor c = color.toRgb();
    return rgb(c.red(), c.green(), c.blue());
}

} // namespace vbcolor
