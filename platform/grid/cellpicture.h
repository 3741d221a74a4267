#pragma once

#include "automation/object.h"

#include <QImage>

namespace grid {

// A picture as scripts hand it around (an image list's ListImage.Picture): an opaque object the
// grid's Cell(flexcpPicture) takes with Set. It publishes no members of its own.
class CellPicture : public automation::Object<CellPicture> {
public:
    explicit CellPicture(QImage image) : m_image(std::move(image)) {}
    static const automation::Members<CellPicture> &members();

    const QImage &image() const { return m_image; }

private:
    QImage m_image;
};

} // namespace grid
