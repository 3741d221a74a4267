#pragma once

#include "menuctl/lienzo.h"

#include <QFont>
#include <QIcon>
#include <QList>

class QPainter;

namespace menuctl {

// The painter's operations on a real surface: lines pixel by pixel without their end point,
// texts in the control's font, the symbol marks drawn as shapes the size of the symbol font,
// and the images of the control's image list.
class LienzoQt : public Lienzo {
public:
    LienzoQt(QPainter &painter, const QFont &fuente, const QFont &fuenteGlifos,
             const QList<QIcon> &imagenes);

    void Rellenar(const Rect &rect, Color color) override;
    void Linea(QPoint desde, QPoint hasta, Color color) override;
    void Pixel(int x, int y, Color color) override;
    void Texto(const QString &texto, const Rect &rect, int formato, Color color,
               bool negrita) override;
    void DibujarGlifo(Glifo glifo, const Rect &rect, Color color) override;
    int AltoGlifo() const override;
    void Imagen(int indice, int x, int y, int lado, AspectoIcono aspecto) override;

private:
    QPainter &m_painter;
    QFont m_fuente;
    QFont m_fuenteGlifos;
    const QList<QIcon> &m_imagenes;
};

} // namespace menuctl
