#include "gridcolor.h"

#include <array>

namespace grid {

QColor toQColor(VbColor color, const QPalette &palette)
{
    if (!isSystemColor(color)) {
        const auto bgr = static_cast<uint32_t>(color);
        return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    }
    // The desktop's system colour slots, by index, mapped to the palette roles that play them.
    static constexpr std::array<QPalette::ColorRole, 25> roles = {
        QPalette::Button,          // scroll bars
        QPalette::Window,          // desktop
        QPalette::Highlight,       // active title bar
        QPalette::Mid,             // inactive title bar
        QPalette::Window,          // menu bar
        QPalette::Base,            // window background
        QPalette::Shadow,          // window frame
        QPalette::WindowText,      // menu text
        QPalette::Text,            // window text
        QPalette::HighlightedText, // title bar text
        QPalette::Button,          // active border
        QPalette::Button,          // inactive border
        QPalette::Mid,             // application workspace
        QPalette::Highlight,       // highlight
        QPalette::HighlightedText, // highlight text
        QPalette::Button,          // button face
        QPalette::Dark,            // button shadow
        QPalette::PlaceholderText, // grey text
        QPalette::ButtonText,      // button text
        QPalette::WindowText,      // inactive caption text
        QPalette::Light,           // 3D highlight
        QPalette::Shadow,          // 3D dark shadow
        QPalette::Midlight,        // 3D light
        QPalette::ToolTipText,     // info text
        QPalette::ToolTipBase,     // info background
    };
    const uint32_t index = static_cast<uint32_t>(color) & 0xFFu;
    if (index >= roles.size())
        return palette.color(QPalette::Window);
    return palette.color(QPalette::Active, roles[index]);
}

VbColor fromQColor(const QColor &color)
{
    return static_cast<VbColor>((color.blue() & 0xFF) << 16 | (color.green() & 0xFF) << 8
                                | (color.red() & 0xFF));
}

} // namespace grid
