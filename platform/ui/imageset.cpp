#include "imageset.h"

#include "icontable.h"

#include <QPainter>

namespace ui {

namespace {

QColor fallbackColor(int id)
{
    // Spread the numbers over the hue circle, with even lightness, so neighbours differ.
    const int hue = static_cast<int>((static_cast<unsigned>(id) * 137u) % 360u);
    return QColor::fromHsl(hue, 120, 95);
}

// A number the set has no drawing for: a tile of its own colour with its last digits.
void paintTile(QPainter &p, int id)
{
    const QColor tile = fallbackColor(id);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(tile.darker(140), 0.8));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont f = p.font();
    f.setPixelSize(7);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QString::number(id % 100));
}

} // namespace

ImageSet &ImageSet::shared()
{
    static ImageSet set;
    return set;
}

bool ImageSet::draws(int id)
{
    return icons::findDrawing(id) != nullptr;
}

QPixmap ImageSet::pixmap(int id, int size) const
{
    if (const auto it = m_icons.find(id); it != m_icons.end())
        return it->second.pixmap(size, size);

    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.scale(size / 16.0, size / 16.0);
    if (const icons::IconDrawing *drawing = icons::findDrawing(id))
        icons::paintIcon(p, drawing->symbol, drawing->tone, drawing->badge);
    else
        paintTile(p, id);
    return pixmap;
}

QIcon ImageSet::icon(int id) const
{
    if (const auto it = m_icons.find(id); it != m_icons.end())
        return it->second;
    QIcon &icon = m_drawn[id];
    if (icon.isNull()) {
        // Whole multiples of the 16-unit grid keep the strokes on pixel edges.
        for (int size : {16, 32, 48})
            icon.addPixmap(pixmap(id, size));
    }
    return icon;
}

void ImageSet::add(int id, const QIcon &icon)
{
    m_icons[id] = icon;
}

void ImageSet::remove(int id)
{
    m_icons.erase(id);
}

} // namespace ui
