/*
 * Tests the drawing helpers and the off-screen surface. Colour translation, clamping and mixing
 * are checked on plain values. Rectangle fills, chevrons and surface copies are checked pixel by
 * pixel on small images.
 */
#include "datectl/clsmemdc.h"
#include "datectl/drawing.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace ctldraw;

TEST(DrawingColors, SystemColoursTranslateAndOthersPass)
{
    // -1 and plain RGB values pass through unchanged; a system colour resolves to the RGB Qt gives
    // for it.
    EXPECT_EQ(ColorSistema(-1), -1);
    EXPECT_EQ(ColorSistema(ui::rgb(192, 192, 192)), ui::rgb(192, 192, 192));
    EXPECT_EQ(ColorSistema(ui::sys::ButtonFace), ui::fromQColor(ui::toQColor(ui::sys::ButtonFace)));
    EXPECT_EQ(TraducirColor(ui::rgb(1, 2, 3)), ui::rgb(1, 2, 3));
    EXPECT_EQ(TraducirColor(-1), -1);
    EXPECT_EQ(TraducirColor(static_cast<Color>(0x800000FFu)), -1); // no such system colour
}

TEST(DrawingColors, AjustarColorClampsEachChannel)
{
    // Each channel is shifted and clamped to 0..255 on its own: 240 + 31 stops at 255, 16 - 32
    // stops at 0, and 48 + 13 gives 61.
    EXPECT_EQ(AjustarColor(ui::rgb(240, 240, 240), 31), ui::rgb(255, 255, 255));
    EXPECT_EQ(AjustarColor(ui::rgb(16, 16, 16), -32), 0);
    EXPECT_EQ(AjustarColor(ui::rgb(48, 32, 16), 13), ui::rgb(61, 45, 29));
}

TEST(DrawingColors, MezclarColoresWeighsByAlfa)
{
    // The first colour weighs alfa/255 and the second the rest: white over black at 128 gives 128
    // per channel.
    EXPECT_EQ(MezclarColores(ui::rgb(255, 255, 255), 0, 128), ui::rgb(128, 128, 128));
    const Color a = ui::rgb(10, 200, 30);
    const Color b = ui::rgb(250, 5, 99);
    EXPECT_EQ(MezclarColores(a, b, 255), a);
    EXPECT_EQ(MezclarColores(a, b, 0), b);
    // A colour that cannot be translated mixes as white.
    EXPECT_EQ(MezclarColores(-1, 0, 255), ui::rgb(255, 255, 255));
}

TEST(DrawingPaint, PintarRectanguloFillsRightAndBottomExclusive)
{
    QImage image(6, 6, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QBrush before(Qt::green);
    painter.setBrush(before);
    // Rect is left, top, right, bottom with right and bottom excluded, so only columns 1 to 3 and
    // rows 1 to 2 turn red.
    PintarRectangulo(painter, ui::rgb(255, 0, 0), Rect{1, 1, 4, 3});
    EXPECT_EQ(painter.brush(), before);
    painter.end();
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(3, 2), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(4, 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255));
}

TEST(DrawingPaint, ChevronIsATwoPixelV)
{
    QImage image(10, 6, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DibujarChevron(painter, 1, 7, 0, 0);
    painter.end();
    const auto black = [&](int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); };
    // The arms are two pixels wide on the top row, at x 1-2 and 6-7, and meet at (4, 3).
    EXPECT_TRUE(black(1, 0) && black(2, 0) && black(6, 0) && black(7, 0));
    EXPECT_FALSE(black(3, 0));
    EXPECT_TRUE(black(4, 3)); // the tip
    EXPECT_FALSE(black(4, 4));
}

TEST(MemorySurface, GrowsOnlyAndCopiesWhole)
{
    clsMemDC surface;
    // A new surface has no image; setWidth and setHeight grow it but never shrink it, so asking
    // for 80 keeps width 100 and the same image.
    EXPECT_EQ(surface.hDC(), nullptr);
    surface.setWidth(100);
    surface.setHeight(50);
    ASSERT_NE(surface.hDC(), nullptr);
    EXPECT_EQ(surface.Width(), 100);
    EXPECT_EQ(surface.Height(), 50);
    const QImage *before = surface.hDC();
    surface.setWidth(80);
    EXPECT_EQ(surface.Width(), 100);
    EXPECT_EQ(surface.hDC(), before);

    {
        QPainter painter(surface.hDC());
        PintarRectangulo(painter, ui::rgb(0, 0, 255), Rect{0, 0, 100, 50});
    }
    QImage window(100, 50, QImage::Format_RGB32);
    window.fill(Qt::white);
    QPainter painter(&window);
    int width = -1;
    int height = -1;
    // CopyToHdc copies the whole surface and reports its size through the out parameters.
    surface.CopyToHdc(painter, 0, 0, width, height);
    painter.end();
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 50);
    EXPECT_EQ(window.pixel(99, 49), qRgb(0, 0, 255));
}

} // namespace
