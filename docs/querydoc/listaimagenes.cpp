/*
 * Exposes the document's menu pictures to the report script as automation objects. ListaImagenes
 * holds the pictures. Its ListImages property returns a wrapper that holds a reference to the
 * list; the wrapper's Item builds a ListImage for a 1-based index, and that ListImage's Picture
 * wraps its image in a grid CellPicture. The pictures are rendered at kLado, and ImageWidth and
 * ImageHeight report that same size.
 */
#include "listaimagenes.h"

#include "grid/cellpicture.h"
#include "ui/imageset.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace querydoc {

namespace {

using automation::Args;
using vb::Variant;

// Side of each picture, used both to render the pictures and as the value of ImageWidth and
// ImageHeight.
constexpr int kLado = 16;

// ListImages: the list's pictures by their 1-based index (the default member Item), and Count.
class ListImages : public automation::Object<ListImages> {
public:
    explicit ListImages(vb::DispatchRef lista) : m_lista(std::move(lista)) {}
    static const automation::Members<ListImages> &members();

    const QList<QImage> &imagenes() const
    {
        // The cast holds because the only place that builds a ListImages passes the ListaImagenes
        // itself.
        return static_cast<const ListaImagenes &>(*m_lista).imagenes();
    }

private:
    vb::DispatchRef m_lista; // keeps the image list alive while the script holds its pictures
};

// One ListImage: its Index and its Picture.
class ListImage : public automation::Object<ListImage> {
public:
    ListImage(int indice, QImage imagen) : m_indice(indice), m_imagen(std::move(imagen)) {}
    static const automation::Members<ListImage> &members();

private:
    int m_indice;
    QImage m_imagen;
};

const automation::Members<ListImages> &ListImages::members()
{
    static const auto table = automation::Members<ListImages>(QStringLiteral("ListImages"))
        .property(QStringLiteral("Count"),
                  [](ListImages &l, Args a) {
                      a.expect(0, 0);
                      return Variant(static_cast<int32_t>(l.imagenes().size()));
                  })
        .property(QStringLiteral("Item"),
                  [](ListImages &l, Args a) {
                      a.expect(1, 1);
                      const int32_t indice = vb::CLng(a.at(0));
                      // Index 1 maps to the first picture; 0, a negative value or anything past
                      // Count raises SubscriptOutOfRange. Each call makes a new ListImage for the
                      // picture at indice - 1.
                      if (indice < 1 || indice > l.imagenes().size())
                          vb::raise(vb::err::SubscriptOutOfRange, QStringLiteral("ListImages"));
                      return Variant(vb::DispatchRef(new ListImage(indice, l.imagenes()[indice - 1])));
                  })
        .defaultMember(QStringLiteral("Item"));
    return table;
}

const automation::Members<ListImage> &ListImage::members()
{
    static const auto table = automation::Members<ListImage>(QStringLiteral("ListImage"))
        .property(QStringLiteral("Index"),
                  [](ListImage &i, Args a) {
                      a.expect(0, 0);
                      return Variant(static_cast<int32_t>(i.m_indice));
                  })
        .objectProperty(QStringLiteral("Picture"), [](ListImage &i, Args) {
            return Variant(vb::DispatchRef(new grid::CellPicture(i.m_imagen)));
        });
    return table;
}

} // namespace

QList<QImage> ListaImagenes::imagenesDelDocumento()
{
    const ui::ImageSet &menus = ui::ImageSet::queryMenus();
    QList<QImage> imagenes;
    // Pictures follow the order of the QueryMenus drawings, each one taken from the menu image set
    // at kLado.
    for (const ui::icons::IconDrawing &dibujo :
         ui::icons::drawingsOf(ui::icons::ImageList::QueryMenus))
        imagenes << menus.pixmap(dibujo.id, kLado).toImage();
    return imagenes;
}

const automation::Members<ListaImagenes> &ListaImagenes::members()
{
    static const auto table = [] {
        automation::Members<ListaImagenes> m(QStringLiteral("ImageList"));
        m.objectProperty(QStringLiteral("ListImages"), [](ListaImagenes &l, Args) {
            // The wrapper holds a reference to this list, so the list stays alive while the script
            // holds the collection.
            return Variant(vb::DispatchRef(new ListImages(vb::DispatchRef(&l))));
        });
        // Both size properties share one getter, which returns kLado as an Integer.
        for (const QString &nombre : {QStringLiteral("ImageWidth"), QStringLiteral("ImageHeight")})
            m.property(nombre, [](ListaImagenes &, Args a) {
                a.expect(0, 0);
                return Variant(static_cast<int16_t>(kLado));
            });
        return m;
    }();
    return table;
}

} // namespace querydoc
