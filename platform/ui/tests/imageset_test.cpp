#include "ui/icontable.h"
#include "ui/imageset.h"

#include <gtest/gtest.h>

#include <QImage>

namespace ui {
namespace {

// Share of the square that the image covers with opaque pixels.
double coverage(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 128;
    return double(opaque) / (image.width() * image.height());
}

TEST(ImageSet, EveryTabledNumberIsDrawnAndOtherNumbersShowNoPicture)
{
    const ImageSet &set = ImageSet::shared();
    const std::vector<int> ids = icons::drawnIds();
    ASSERT_GT(ids.size(), 150u);
    for (int id : ids) {
        EXPECT_TRUE(ImageSet::draws(id)) << id;
        for (int size : {16, 32}) {
            const QPixmap pixmap = set.pixmap(id, size);
            ASSERT_EQ(pixmap.size(), QSize(size, size)) << id;
            // Something is drawn, and it is not the full square of a numbered tile.
            EXPECT_GT(coverage(pixmap), 0.03) << id << " at " << size;
            EXPECT_LT(coverage(pixmap), 0.85) << id << " at " << size;
        }
    }
    for (int id : {0, 42, 9999}) {
        EXPECT_FALSE(ImageSet::draws(id)) << id;
        EXPECT_EQ(coverage(set.pixmap(id, 16)), 0.0) << id;
        EXPECT_TRUE(set.icon(id).isNull()) << id;
    }
}

TEST(ImageSet, EachWindowsListDrawsItsOwnNumbersOnly)
{
    // The record windows' commands, the query document's grid menus and the comment window's
    // classification menu have pictures of their own; a number from another window's list is not borrowed from the main window's.
    const std::pair<const ImageSet *, std::vector<int>> lists[] = {
        {&ImageSet::recordCommands(), {3, 4, 5, 6, 7, 8, 10, 13, 14, 15, 17, 18}},
        {&ImageSet::queryMenus(), {81, 82, 83, 84, 85, 100, 101, 102, 103, 104, 105}},
        {&ImageSet::comments(), {24, 25}},
    };
    for (const auto &[set, ids] : lists) {
        for (int id : ids) {
            EXPECT_TRUE(set->hasImage(id)) << id;
            EXPECT_GT(coverage(set->pixmap(id, 16)), 0.03) << id;
            EXPECT_LT(coverage(set->pixmap(id, 16)), 0.85) << id;
        }
        EXPECT_FALSE(set->hasImage(1004));
        EXPECT_TRUE(set->icon(1004).isNull());
    }
    EXPECT_TRUE(ImageSet().icon(3).isNull());
}

TEST(ImageSet, ARegisteredImageTakesPrecedenceUntilRemoved)
{
    ImageSet set(icons::ImageList::Main);
    const QIcon drawn = set.icon(1004);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    set.add(1004, QIcon(red));
    EXPECT_EQ(set.pixmap(1004).toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(set.icon(1004).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    set.remove(1004);
    EXPECT_NE(set.pixmap(1004).toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(set.icon(1004).cacheKey(), drawn.cacheKey()); // drawn once, then reused
    EXPECT_FALSE(set.isRegistered(1004));
}

} // namespace
} // namespace ui
