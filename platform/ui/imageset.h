#pragma once

#include <QIcon>
#include <QPixmap>

#include <map>

namespace ui {

// The system's icons by number. Every icon number of the shell's commands has a drawing of its
// own (icontable.cpp); any other number gets a tile in a colour of its own with its last digits,
// so that each command is still told apart. Modules may register their own images under a
// number; those take precedence.
class ImageSet {
public:
    // The set every module draws from.
    static ImageSet &shared();
    // Whether the set has a drawing of its own for `id` (rather than a numbered tile).
    static bool draws(int id);

    QPixmap pixmap(int id, int size = 16) const;
    QIcon icon(int id) const;
    void add(int id, const QIcon &icon);
    void remove(int id);
    bool isRegistered(int id) const { return m_icons.count(id) > 0; }

private:
    std::map<int, QIcon> m_icons;
    // The set's own drawings, painted once: bars redraw every control's icon on each rebuild.
    mutable std::map<int, QIcon> m_drawn;
};

} // namespace ui
