/*
 * Serves a window's icons by number: images a module registers with add() come first, and
 * otherwise the drawing from the set's image list is painted. The four built-in sets are
 * function-local statics, built on first use. icon() paints a drawing only once and keeps it in
 * m_drawn, while pixmap() paints a new one on each call.
 */
#include "imageset.h"

#include <QPainter>

namespace ui {

ImageSet &ImageSet::shared()
{
    static ImageSet set(icons::ImageList::Main);
    return set;
}

const ImageSet &ImageSet::recordCommands()
{
    static const ImageSet set(icons::ImageList::RecordCommands);
    return set;
}

const ImageSet &ImageSet::queryMenus()
{
    static const ImageSet set(icons::ImageList::QueryMenus);
    return set;
}

const ImageSet &ImageSet::comments()
{
    static const ImageSet set(icons::ImageList::Comments);
    return set;
}

// Static, so it always looks in the main list, whatever set the caller holds.
bool ImageSet::draws(int id)
{
    return icons::findDrawing(id) != nullptr;
}

// A default-constructed set has no list, so it never has a drawing and shows only registered
// images.
const icons::IconDrawing *ImageSet::drawing(int id) const
{
    return m_list ? icons::findDrawing(id, *m_list) : nullptr;
}

bool ImageSet::hasImage(int id) const
{
    return isRegistered(id) || drawing(id) != nullptr;
}

QPixmap ImageSet::pixmap(int id, int size) const
{
    if (const auto it = m_icons.find(id); it != m_icons.end())
        return it->second.pixmap(size, size);

    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    if (const icons::IconDrawing *drawn = drawing(id)) {
        QPainter p(&pixmap);
        // Drawings use a 16-unit grid, so a 32-pixel request scales by 2 and a 48-pixel one by 3.
        p.scale(size / 16.0, size / 16.0);
        icons::paintIcon(p, drawn->symbol, drawn->tone, drawn->badge);
    }
    return pixmap;
}

QIcon ImageSet::icon(int id) const
{
    // Registered images are checked before the cache, so add() overrides a cached drawing. After
    // remove(), the drawing shows again.
    if (const auto it = m_icons.find(id); it != m_icons.end())
        return it->second;
    if (!drawing(id))
        return {};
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
