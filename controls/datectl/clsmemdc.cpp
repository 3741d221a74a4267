#include "clsmemdc.h"

#include <QPainter>

#include <algorithm>

namespace ctldraw {

void clsMemDC::setWidth(int w)
{
    if (w > m_width)
        CreateSurface(w, m_height);
}

void clsMemDC::setHeight(int h)
{
    if (h > m_height)
        CreateSurface(m_width, h);
}

void clsMemDC::CreateSurface(int w, int h)
{
    DestroySurface();
    // A zero dimension still gets a one-pixel surface, so that setting the width and then the
    // height builds the full surface on the second call.
    QImage surface(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    if (surface.isNull())
        return; // out of memory: no surface, sizes stay 0
    surface.fill(Qt::black);
    m_surface = std::move(surface);
    m_width = w;
    m_height = h;
}

void clsMemDC::DestroySurface()
{
    m_surface = QImage();
    m_width = 0;
    m_height = 0;
}

void clsMemDC::CopyToHdc(QPainter &destination, int Left, int Top, int &Width, int &Height) const
{
    if (Width == -1)
        Width = m_width;
    if (Height == -1)
        Height = m_height;
    if (m_surface.isNull() || Width <= 0 || Height <= 0)
        return;
    destination.drawImage(QPoint(Left, Top), m_surface, QRect(Left, Top, Width, Height));
}

} // namespace ctldraw
