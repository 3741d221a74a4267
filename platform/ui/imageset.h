#pragma once

#include "icontable.h"

#include <QIcon>
#include <QPixmap>

#include <map>
#include <optional>

namespace ui {

// A window's icons by number, as its image list holds them: the drawings of one of the system's
// image lists (icontable.cpp) and the images a module registers, which take precedence. A number
// the set has no image for shows no picture.
class ImageSet {
public:
    // A set of registered images only.
    ImageSet() = default;
    explicit ImageSet(icons::ImageList drawn) : m_list(drawn) {}

    // The main window's list, which draws every icon number of the shell's commands.
    static ImageSet &shared();
    // The list of the record windows' commands and the query document's grid menus.
    static const ImageSet &recordCommands();
    static const ImageSet &queryMenus();
    // The list of the comment window's classification commands.
    static const ImageSet &comments();
    // Whether the main window's list has a drawing for `id`.
    static bool draws(int id);

    bool hasImage(int id) const;
    // A transparent square when the set has no image for `id`.
    QPixmap pixmap(int id, int size = 16) const;
    // A null icon when the set has no image for `id`, so that entries show none.
    QIcon icon(int id) const;
    void add(int id, const QIcon &icon);
    void remove(int id);
    bool isRegistered(int id) const { return m_icons.count(id) > 0; }

private:
    const icons::IconDrawing *drawing(int id) const;

    std::optional<icons::ImageList> m_list;
    std::map<int, QIcon> m_icons;
    // The set's own drawings, painted once: bars redraw every control's icon on each rebuild.
    mutable std::map<int, QIcon> m_drawn;
};

} // namespace ui
