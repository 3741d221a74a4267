/*
 * Converts between the control's colour value (red in the low byte, then green, then blue) and
 * Qt's QRgb, and darkens such values channel by channel. PaintShadow reads each pixel of the
 * popup's right and bottom bands from the captured screen behind it, darkens it by a factor that
 * depends on its band depth and its distance from the band's ends, and writes it into the popup
 * image.
 */
#include "sombra.h"

namespace menuctl {

namespace {

ctldraw::Color DeQRgb(QRgb rgb)
{
    return qRed(rgb) + 256 * qGreen(rgb) + 65536 * qBlue(rgb);
}

QRgb AQRgb(ctldraw::Color color)
{
    return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

} // namespace

ctldraw::Color DarkenColor(int factor, ctldraw::Color color)
{
    // With factor 75, a channel of 200 becomes 200 - 15000 / 255 = 200 - 58 = 142; factor 0 leaves
    // it unchanged.
    const auto oscurecer = [factor](int c) { return c - (factor * c) / 255; };
    const int red = oscurecer((color / 1) % 256);
    const int green = oscurecer((color / 256) % 256);
    const int blue = oscurecer((color / 65536) % 256);
    return red + 256 * green + 65536 * blue;
}

void PaintShadow(const QImage &detras, QImage &ventana)
{
    const int W = ventana.width();
    const int H = ventana.height();
    const auto pintar = [&](int x, int y, int factor) {
        // Pixels that fall outside either image are skipped, so a popup smaller than the band is
        // never written out of range.
        if (x < 0 || y < 0 || x >= W || y >= H || !detras.valid(x, y))
            return;
        const ctldraw::Color fondo = DeQRgb(detras.pixel(x, y));
        ventana.setPixel(x, y, AQRgb(factor == 0 ? fondo : DarkenColor(factor, fondo)));
    };
    for (int j = 1; j <= kAnchoSombra; ++j) {
        const int x = W - j;
        for (int fila = 0; fila < H; ++fila) {
            // j = 1 is the outermost column, with factor 15; j = 5 lies next to the body and gets
            // 75. Rows 4 to 7 ramp up: at j = 5, row 5 gets 3 * 5 * 2 = 30. The last four rows
            // ramp down to 3 * j.
            int factor = 15 * j;
            if (fila <= 3)
                factor = 0;
            else if (fila <= 7)
                factor = 3 * j * (fila - 3);
            else if (fila >= H - 4)
                factor = 3 * j * (H - fila);
            pintar(x, fila, factor);
        }
    }
    for (int i = 1; i <= kAnchoSombra; ++i) {
        const int y = H - i;
        // Columns stop at W - 6, so the corner belongs to the right band, which fades it. The
        // bottom band has no fade at its far end.
        for (int columna = 0; columna <= W - 6; ++columna) {
            int factor = 15 * i;
            if (columna <= 3)
                factor = 0;
            else if (columna <= 7)
                factor = 3 * i * (columna - 3);
            pintar(columna, y, factor);
        }
    }
}

} // namespace menuctl
