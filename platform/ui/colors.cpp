#include "colors.h"

#include <QGuiApplication>

namespace ui {

namespace {

QColor paletteColor(int index, const QPalette &p)
{
    using R = QPalette::ColorRole;
    switch (index) {
    case 0: return p.color(R::Mid);                                  // scroll bars
    case 1: return p.color(R::Dark);                                 // desktop
    case 2: return p.color(QPalette::Active, R::Highlight);          // active title bar
    case 3: return p.color(QPalette::Inactive, R::Highlight);        // inactive title bar
    case 4: return p.color(R::Button);                               // menu bar
    case 5: return p.color(R::Base);                                 // window background
    case 6: return p.color(R::Shadow);                               // window frame
    case 7: return p.color(R::ButtonText);                           // menu text
    case 8: return p.color(R::Text);                                 // window text
    case 9: return p.color(R::HighlightedText);                      // title bar text
    case 10: return p.color(R::Mid);                                 // active border
    case 11: return p.color(R::Midlight);                            // inactive border
    case 12: return p.color(R::Dark);                                // application workspace
    case 13: return p.color(R::Highlight);
    case 14: return p.color(R::HighlightedText);
    case 15: return p.color(R::Button);                              // button face
    case 16: return p.color(R::Dark);                                // button shadow
    case 17: return p.color(QPalette::Disabled, R::Text);            // gray text
    case 18: return p.color(R::ButtonText);
    case 19: return p.color(QPalette::Inactive, R::HighlightedText); // inactive caption text
    case 20: return p.color(R::Light);                               // button highlight
    case 21: return p.color(R::Shadow);                              // 3D dark shadow
    case 22: return p.color(R::Midlight);                            // 3D light
    case 23: return p.color(R::ToolTipText);
    case 24: return p.color(R::ToolTipBase);
    case 26: return p.color(R::Link);                                // hot-tracked item
    case 27: return p.color(QPalette::Active, R::Highlight).lighter(130);   // gradient active caption
    case 28: return p.color(QPalette::Inactive, R::Highlight).lighter(130); // gradient inactive caption
    case 29: return p.color(R::Highlight);                           // menu highlight
    case 30: return p.color(R::Window);                              // menu bar (flat menus)
    default: return p.color(R::Window);
    }
}

} // namespace

QColor toQColor(VbColor color)
{
    return toQColor(color, QGuiApplication::palette());
}

QColor toQColor(VbColor color, const QPalette &palette)
{
    if (isSystemColor(color))
        return paletteColor(static_cast<int>(static_cast<uint32_t>(color) & 0xFF), palette);
    const auto value = static_cast<uint32_t>(color);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

VbColor fromQColor(const QColor &color)
{
    const QColor c = color.toRgb();
    return rgb(c.red(), c.green(), c.blue());
}

} // namespace ui
