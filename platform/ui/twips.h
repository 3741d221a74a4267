#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

namespace ui {

// Form geometry in the system is given in twips; the screen is taken at 96 dpi.
constexpr int kTwipsPerPixel = 15;

inline int twipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

constexpr double pixelsToTwips(int pixels)
{
    return static_cast<double>(pixels) * kTwipsPerPixel;
}

inline QPoint twipsToPixels(double x, double y)
{
    return {twipsToPixels(x), twipsToPixels(y)};
}

inline QRect twipsToPixels(double left, double top, double width, double height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

} // namespace ui
