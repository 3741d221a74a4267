#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>

// The one place that turns VB colour longs into Qt colours, so a system colour looks the same
// in a grid, a flat button and a printed page.
namespace vbcolor {

// Colours travel through the system as VB longs: 0x00BBGGRR for a fixed colour, or
// 0x80000000 + index for a system colour that follows the desktop theme.
using VbColor = int32_t;

constexpr VbColor rgb(int red, int green, int blue)
{
    return static_cast<VbColor>((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF));
}

constexpr VbColor systemColor(int index)
{
    return static_cast<VbColor>(0x80000000u | (static_cast<uint32_t>(index) & 0x00FFFFFFu));
}

constexpr bool isSystemColor(VbColor color)
{
    return (static_cast<uint32_t>(color) & 0xFF000000u) == 0x80000000u;
}

// The system colour indexes callers name most.
namespace sys {
constexpr VbColor ScrollBars = systemColor(0);
constexpr VbColor Desktop = systemColor(1);
constexpr VbColor ActiveTitleBar = systemColor(2);
constexpr VbColor InactiveTitleBar = systemColor(3);
constexpr VbColor MenuBar = systemColor(4);
constexpr VbColor WindowBackground = systemColor(5);
constexpr VbColor WindowFrame = systemColor(6);
constexpr VbColor MenuText = systemColor(7);
constexpr VbColor WindowText = systemColor(8);
constexpr VbColor TitleBarText = systemColor(9);
constexpr VbColor ActiveBorder = systemColor(10);
constexpr VbColor InactiveBorder = systemColor(11);
constexpr VbColor ApplicationWorkspace = systemColor(12);
constexpr VbColor Highlight = systemColor(13);
constexpr VbColor HighlightText = systemColor(14);
constexpr VbColor ButtonFace = systemColor(15);
constexpr VbColor ButtonShadow = systemColor(16);
constexpr VbColor GrayText = systemColor(17);
constexpr VbColor ButtonText = systemColor(18);
constexpr VbColor InactiveCaptionText = systemColor(19);
constexpr VbColor Highlight3D = systemColor(20);
constexpr VbColor DarkShadow3D = systemColor(21);
constexpr VbColor Light3D = systemColor(22);
constexpr VbColor InfoText = systemColor(23);
constexpr VbColor InfoBackground = systemColor(24);
} // namespace sys

// System colours come from the palette: roles in the palette's current colour group, so a
// disabled or inactive widget paints as Qt's own widgets do, except the slots that name a
// state themselves (inactive title bar, grey text). An index with no slot gives the window
// colour. Fixed colours ignore the palette.
QColor toQColor(VbColor color, const QPalette &palette);
// The same with the application's palette.
QColor toQColor(VbColor color);
// Always a fixed colour; alpha is dropped.
VbColor fromQColor(const QColor &color);

} // namespace vbcolor
