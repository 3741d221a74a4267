#pragma once

#include "automation/object.h"

#include <QImage>
#include <QList>

namespace querydoc {

// The document's image list as the report script reaches it ("imgIcons"): its pictures counted
// from 1 through ListImages, each with its Index and its Picture, which the grid's
// Cell(flexcpPicture) takes with Set; ImageWidth and ImageHeight give the pictures' size.
class ListaImagenes : public automation::Object<ListaImagenes> {
public:
    explicit ListaImagenes(QList<QImage> imagenes) : m_imagenes(std::move(imagenes)) {}
    // The pictures of the document's menus, in the order of their numbers.
    static QList<QImage> imagenesDelDocumento();

    static const automation::Members<ListaImagenes> &members();
    const QList<QImage> &imagenes() const { return m_imagenes; }

private:
    QList<QImage> m_imagenes;
};

} // namespace querydoc
