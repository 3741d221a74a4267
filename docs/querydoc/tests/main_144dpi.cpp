// Runs the tests with fonts at 144 dpi on a screen that Qt does not scale: text half as large
// again in the same pixels, the hardest case for fixed geometry. (With Qt's scaling on, 144 dpi
// scales everything alike, which the 96 dpi programs already cover.)
#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "144");
    QApplication app(argc, argv);
    if (qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()) != 144) {
        std::fprintf(stderr, "The platform does not take the font resolution of QT_FONT_DPI.\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
