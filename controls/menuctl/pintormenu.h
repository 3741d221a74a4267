#pragma once

#include "menuctl/lienzo.h"
#include "menuctl/mapaiconos.h"

#include <QString>

namespace menuctl {

// The window commands of a window's system menu, drawn with line glyphs instead of icons.
enum ComandoVentana : int {
    SC_MINIMIZE = -4064,
    SC_MAXIMIZE = -4048,
    SC_CLOSE = -4000,
    SC_RESTORE = -3808,
};

// The colours and switches the painter reads from its control.
struct AspectoMenu {
    Color MenuBackColor = ui::sys::ButtonFace;
    Color MenuForeColorActive = 0xFFFFFF;
    Color MenuForeColorInactive = 0;
    Color MenuBorderColor = 0;
    bool BlendeIconMenu = true;
    // Mode "0": the system draws no flat menus, so the painter adds the popup's frame lines.
    bool modoPlano0 = true;
    // The display has more than 256 colours (the pressed menu-bar item gets its shaded frame).
    bool altoColor = true;
    int celdaIcono = 18; // side of the icon square, pixels
    int altoImagen = 16;
};

// One item of an open popup as the painter needs it. W and H are the item's size; the
// painter draws on a surface of W + 2 by H + 2 with the item's top-left corner at (0, 0).
struct ItemPopup {
    int W = 0;
    int H = 0;
    QString Caption;
    QString Shortcut;
    bool separador = false;
    bool deshabilitado = false;
    bool marcado = false;
    bool submenu = false;
    bool predeterminado = false; // the default item: bold caption on the icon-column colour
    bool seleccionado = false;
    bool antes = false;   // the popup has items above this one
    bool despues = false; // and below it
    int comando = 0;      // a ComandoVentana, or 0
};

struct ItemBarra {
    int W = 0;
    int H = 0;
    QString Caption;
    bool resaltado = false; // hot: the pointer is over it
    bool presionado = false;
    bool gris = false;
};

// The painting rules of the flat menus' items: every item is composed on the surface in item
// coordinates and then copied whole to the menu.
class PintorMenu {
public:
    PintorMenu(const AspectoMenu &aspecto, const MapaIconos &iconos)
        : m_aspecto(aspecto), m_iconos(iconos)
    {
    }

    void DrawPopupItem(const ItemPopup &item, Lienzo &lienzo) const;
    void DrawMenuBarItem(const ItemBarra &item, Lienzo &lienzo) const;

    // The image index an item shows: the window command itself for those, else the icon
    // registered for its caption, else -1.
    int IndiceIcono(const ItemPopup &item) const;

private:
    void DrawItemText(Lienzo &l, const QString &texto, const Rect &r, int formato,
                      bool deshabilitado, bool seleccionado, bool negrita,
                      bool forzarInactivo) const;
    Color ColorMarca(bool seleccionado, bool deshabilitado) const;
    void DrawCheckGlyph(Lienzo &l, Rect r, bool seleccionado, bool deshabilitado) const;
    void DrawPopupBorder(Lienzo &l, int W, int H, bool antes, bool despues) const;
    void DrawFrame(Lienzo &l, const Rect &r) const;
    void DrawPressedFrame(Lienzo &l, const Rect &r) const;
    void DrawSystemGlyph(Lienzo &l, const Rect &r, int comando, bool deshabilitado) const;
    void FillIconColumn(Lienzo &l, const Rect &r) const;
    Color ColorColumnaIconos() const;

    const AspectoMenu &m_aspecto;
    const MapaIconos &m_iconos;
};

} // namespace menuctl
