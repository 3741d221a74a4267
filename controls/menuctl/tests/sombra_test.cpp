/*
 * Checks DarkenColor on fixed colors, and PaintShadow by painting from a uniform gray background
 * into a transparent image the popup's size, then sampling its right and bottom bands.
 */
#include "menuctl/sombra.h"

#include <gtest/gtest.h>

namespace {

using menuctl::DarkenColor;

TEST(Sombra, DarkenColorTakesTheFactorsShareOfEachChannel)
{
    EXPECT_EQ(DarkenColor(0, 0x806040), 0x806040);
    // 255 - floor(75 * 255 / 255) = 180; 128 - floor(75 * 128 / 255) = 91; 16 - 4 = 12.
    EXPECT_EQ(DarkenColor(75, 0x1080FF), 12 * 65536 + 91 * 256 + 180);
    EXPECT_EQ(DarkenColor(255, 0xFFFFFF), 0);
}

TEST(Sombra, TheBandFadesInAndIsDarkestNextToThePopup)
{
    const int W = 40, H = 30;
    QImage detras(W, H, QImage::Format_RGB32);
    detras.fill(qRgb(200, 200, 200));
    QImage ventana(W, H, QImage::Format_ARGB32);
    ventana.fill(Qt::transparent);
    menuctl::PaintShadow(detras, ventana);

    // Gray 200 darkened the DarkenColor way: factor 75 gives 200 - 15000 / 255 = 200 - 58 = 142.
    const auto gris = [](int factor) {
        const int c = 200 - factor * 200 / 255;
        return qRgb(c, c, c);
    };
    struct Caso {
        int x, y, factor;
    };
    // An x of W-1 or W-5 samples the right band, and a y of H-1 or H-5 samples the bottom one.
    for (const Caso &c :
         {Caso{W - 1, 2, 0}, Caso{W - 1, 5, 3 * 1 * 2}, Caso{W - 5, 5, 3 * 5 * 2},
          Caso{W - 5, 12, 75}, Caso{W - 1, 12, 15}, Caso{W - 5, H - 2, 3 * 5 * 2},
          Caso{2, H - 1, 0}, Caso{6, H - 5, 3 * 5 * 3}, Caso{20, H - 5, 75}, Caso{20, H - 1, 15}}) {
        EXPECT_EQ(ventana.pixel(c.x, c.y), gris(c.factor)) << c.x << "," << c.y;
    }
    // The popup's body is left alone.
    EXPECT_EQ(qAlpha(ventana.pixel(W - 6, 10)), 0);
    EXPECT_EQ(qAlpha(ventana.pixel(10, H - 6)), 0);
}

} // namespace
