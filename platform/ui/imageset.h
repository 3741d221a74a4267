#pragma once

#include <QIcon>
#include <QPixmap>

#include <map>

namespace ui {

// The system's icons by number. Known command numbers get a drawn symbol; every other number
// gets a tile in a colour of its own with its last digits, so that each command is told apart.
// Modules may register their own images under a number; those take precedence.
class ImageSet {
public:
    // The set every module draws from.
    static ImageSet &shared();

    QPixmap pixmap(int id, int size = 16) const;
    QIcon icon(int id) const;
    void add(int id, const QIcon &icon);
    void remove(int id);
    bool isRegistered(int id) const { return m_icons.count(id) > 0; }

private:
    std::map<int, QIcon> m_icons;
};

} // namespace ui
