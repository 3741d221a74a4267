#pragma once

#include "datectl/drawing.h"

#include <QImage>

namespace menuctl {

// Width of the soft shadow at the right and bottom of a flat popup, pixels.
constexpr int kAnchoSombra = 5;

// Darkens each channel c of an RGB colour to c - floor(f * c / 255).
ctldraw::Color DarkenColor(int factor, ctldraw::Color color);

// Paints the popup's shadow band into `ventana` (the whole popup, window coordinates) from
// `detras`, what the screen shows behind the popup at the same place and size. The band is the
// last five columns and rows; nothing else of `ventana` is touched. The column and row next to
// the popup's body are the darkest; along each band the first four pixels show the screen
// unchanged and the next four fade in, and the right band fades out over its last four.
void PaintShadow(const QImage &detras, QImage &ventana);

} // namespace menuctl
