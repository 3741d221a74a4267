/*
 * Carries out the Lienzo operations on a QPainter. Fills and text go to the ctldraw helpers, lines
 * and pixels are drawn one pixel at a time, the two menu marks are drawn as vector paths sized
 * from the symbol font, and icons come from the given list. Colours are first translated from
 * system colours to RGB.
 */
#include "lienzoqt.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdlib>

namespace menuctl {

namespace {

// A colour that TraducirColor returns as -1 is painted white.
QColor Color_(Color color)
{
    const Color rgb = ctldraw::TraducirColor(color);
    return ui::toQColor(rgb == -1 ? 0xFFFFFF : rgb);
}

} // namespace

LienzoQt::LienzoQt(QPainter &painter, const QFont &fuente, const QFont &fuenteGlifos,
                   const QList<QIcon> &imagenes)
    : m_painter(painter), m_fuente(fuente), m_fuenteGlifos(fuenteGlifos), m_imagenes(imagenes)
{
}

void LienzoQt::Rellenar(const Rect &rect, Color color)
{
    ctldraw::PintarRectangulo(m_painter, color, rect);
}

// Example: from (0,0) to (3,0), dx is 3, dy is 0 and sx is 1, so x = 0, 1 and 2 are painted and
// the loop stops at 3.
void LienzoQt::Linea(QPoint desde, QPoint hasta, Color color)
{
    // Bresenham's walk, stopping before the end point.
    const QColor c = Color_(color);
    int x = desde.x();
    int y = desde.y();
    const int dx = std::abs(hasta.x() - x);
    const int dy = -std::abs(hasta.y() - y);
    const int sx = x < hasta.x() ? 1 : -1;
    const int sy = y < hasta.y() ? 1 : -1;
    int error = dx + dy;
    while (x != hasta.x() || y != hasta.y()) {
        m_painter.fillRect(x, y, 1, 1, c);
        const int doble = 2 * error;
        // The error term decides, step by step, whether x, y or both advance, so diagonal lines
        // keep every pixel connected.
        if (doble >= dy) {
            error += dy;
            x += sx;
        }
        if (doble <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void LienzoQt::Pixel(int x, int y, Color color)
{
    m_painter.fillRect(x, y, 1, 1, Color_(color));
}

void LienzoQt::Texto(const QString &texto, const Rect &rect, int formato, Color color, bool negrita)
{
    QFont fuente = m_fuente;
    fuente.setBold(negrita);
    ctldraw::DibujarTexto(m_painter, texto, rect, formato, color, fuente);
}

int LienzoQt::AltoGlifo() const
{
    return QFontMetrics(m_fuenteGlifos).height();
}

void LienzoQt::DibujarGlifo(Glifo glifo, const Rect &rect, Color color)
{
    // The marks are drawn as shapes: the symbol font they were designed in is not installed
    // everywhere. Their size follows the symbol font's, centred in the rectangle.
    const int lado = std::max(5, QFontMetrics(m_fuenteGlifos).ascent() / 2);
    const QPointF centro((rect.Left + rect.Right) / 2.0, (rect.Top + rect.Bottom) / 2.0);
    // save and restore keep the antialiasing, pen and brush from carrying over to the painter's
    // later drawing.
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    if (glifo == Glifo::Verificacion) {
        QPainterPath marca;
        // The check runs from the middle left down to a low point, then up to the upper right,
        // stroked 2 pixels wide.
        marca.moveTo(centro + QPointF(-lado / 2.0, 0));
        marca.lineTo(centro + QPointF(-lado / 6.0, lado / 3.0));
        marca.lineTo(centro + QPointF(lado / 2.0, -lado / 3.0));
        m_painter.setPen(QPen(Color_(color), 2.0));
        m_painter.drawPath(marca);
    } else {
        QPainterPath flecha;
        // The arrow is a filled triangle pointing right, lado tall and lado/2 wide.
        flecha.moveTo(centro + QPointF(-lado / 4.0, -lado / 2.0));
        flecha.lineTo(centro + QPointF(lado / 4.0, 0));
        flecha.lineTo(centro + QPointF(-lado / 4.0, lado / 2.0));
        flecha.closeSubpath();
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(Color_(color));
        m_painter.drawPath(flecha);
    }
    m_painter.restore();
}

void LienzoQt::Imagen(int indice, int x, int y, int lado, AspectoIcono aspecto)
{
    // A missing image leaves the item without its icon.
    if (indice < 0 || indice >= m_imagenes.size() || lado <= 0)
        return;
    const QIcon &icono = m_imagenes.at(indice);
    if (aspecto == AspectoIcono::Sombra) {
        // Converting to premultiplied ARGB lets the SourceIn fill recolour only the icon's opaque
        // pixels, keeping its outline and alpha.
        QImage sombra = icono.pixmap(lado, lado)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter p(&sombra);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(sombra.rect(), Color_(ui::sys::ButtonShadow));
        p.end();
        m_painter.drawImage(QPoint(x, y), sombra);
        return;
    }
    const QIcon::Mode modo
        = aspecto == AspectoIcono::Deshabilitado ? QIcon::Disabled : QIcon::Normal;
    m_painter.drawPixmap(x, y, icono.pixmap(lado, lado, modo));
}

} // namespace menuctl
