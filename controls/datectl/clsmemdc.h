#pragma once

#include <QImage>

class QPainter;

namespace ctldraw {

// An off-screen drawing surface: a window composes a whole frame here and shows it with one
// block copy, so it never flickers. The surface only grows; a window of constant size keeps
// reusing the same one.
class clsMemDC {
public:
    // The surface to draw on; nullptr while none exists.
    QImage *hDC() { return m_surface.isNull() ? nullptr : &m_surface; }
    const QImage *hDC() const { return m_surface.isNull() ? nullptr : &m_surface; }
    int Width() const { return m_width; }
    // Enlarges the surface (rebuilding it, content lost) when w exceeds the current width.
    void setWidth(int w);
    int Height() const { return m_height; }
    void setHeight(int h);
    // Copies a rectangle of the surface to the same place on the destination; a Width or
    // Height of -1 stands for the surface's own and is replaced by it.
    void CopyToHdc(QPainter &destination, int Left, int Top, int &Width, int &Height) const;

private:
    void CreateSurface(int w, int h);
    void DestroySurface();

    QImage m_surface;
    int m_width = 0;
    int m_height = 0;
};

} // namespace ctldraw
