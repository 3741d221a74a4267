// Draws every icon of the set at 16 and 32 pixels, each with its number, into the PNG file given
// as the first argument, so that the whole set can be looked over at once.
#include "ui/icontable.h"
#include "ui/imageset.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: ui_iconsheet archivo.png\n");
        return 2;
    }
    const std::vector<int> ids = ui::icons::drawnIds();
    constexpr int kColumns = 12, kCellWidth = 84, kCellHeight = 62;
    const int rows = (static_cast<int>(ids.size()) + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kCellWidth, rows * kCellHeight, QImage::Format_ARGB32);
    sheet.fill(QColor(0xF3F5F8));
    QPainter p(&sheet);
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    for (size_t i = 0; i < ids.size(); ++i) {
        const int x = static_cast<int>(i % kColumns) * kCellWidth;
        const int y = static_cast<int>(i / kColumns) * kCellHeight;
        p.drawPixmap(x + 10, y + 14, ui::ImageSet::shared().pixmap(ids[i], 16));
        p.drawPixmap(x + 36, y + 6, ui::ImageSet::shared().pixmap(ids[i], 32));
        p.setPen(QColor(0x5B6B7B));
        p.drawText(QRect(x, y + 42, kCellWidth, 16), Qt::AlignCenter, QString::number(ids[i]));
    }
    p.end();
    return sheet.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
