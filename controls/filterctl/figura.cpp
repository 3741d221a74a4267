/*
 * Paints one thin panel border in its stored colour; changing the colour repaints it at once.
 */
#include "figura.h"

#include <QPainter>

namespace filterctl {

Figura::Figura(Forma forma, QWidget *parent) : QWidget(parent), m_forma(forma)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Figura::setBorderColor(ui::VbColor color)
{
    m_borderColor = color;
    update();
}

void Figura::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor color = ui::toQColor(m_borderColor);
    if (m_forma == Forma::Linea) {
        painter.fillRect(rect(), color);
        return;
    }
    painter.setPen(color);
    // Shrunk by one pixel because a one-pixel pen draws past the rectangle's right and bottom
    // edges.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace filterctl
