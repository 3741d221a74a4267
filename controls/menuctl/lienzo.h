#pragma once

#include "datectl/drawing.h"

#include <QPoint>
#include <QString>

namespace menuctl {

using ctldraw::Color;
using ctldraw::Rect;

// The two marks of the menus' symbol font: the check mark of a checked item and the arrow of an
// item that opens a submenu.
enum class Glifo { Verificacion, Flecha };
// How an icon is drawn: as it is, greyed for a disabled item, or as the flat shadow a selected
// icon stands out of.
enum class AspectoIcono { Normal, Deshabilitado, Sombra };

// What the item painter draws on. The program draws on the control's off-screen surface; tests
// record the operations instead, so every painting rule can be checked without pixels. Colours
// arrive as the painter computed them (system colours untranslated), rectangles with exclusive
// right and bottom edges.
class Lienzo {
public:
    virtual ~Lienzo() = default;

    virtual void Rellenar(const Rect &rect, Color color) = 0;
    // A one-pixel line; like the system's line drawing, the end point is not painted.
    virtual void Linea(QPoint desde, QPoint hasta, Color color) = 0;
    virtual void Pixel(int x, int y, Color color) = 0;
    // Text with the text-drawing flags of ctldraw (DT_*); "&" marks a mnemonic.
    virtual void Texto(const QString &texto, const Rect &rect, int formato, Color color,
                       bool negrita)
        = 0;
    virtual void DibujarGlifo(Glifo glifo, const Rect &rect, Color color) = 0;
    // The height of the check mark in the symbol font, which centres it in its box.
    virtual int AltoGlifo() const = 0;
    // Image `indice` of the control's image list at (x, y), `lado` pixels square.
    virtual void Imagen(int indice, int x, int y, int lado, AspectoIcono aspecto) = 0;
};

} // namespace menuctl
