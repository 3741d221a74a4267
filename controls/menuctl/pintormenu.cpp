/*
 * Paints single menu items onto a Lienzo. DrawPopupItem composes a popup item from its background,
 * icon column, selection box, check mark or image, caption, right-aligned shortcut and submenu
 * arrow, plus its slice of the popup border in flat mode 0. DrawMenuBarItem paints a bar item
 * highlighted, pressed or plain, with its caption. Colours come from the shared AspectoMenu and
 * the system colours, mixed with MezclarColores. Icons come from the caption map, except that
 * window commands are drawn as fixed line glyphs. Each item is drawn from 0,0 on a surface W+2 by
 * H+2, so lines may reach past W and H.
 */
#include "pintormenu.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace menuctl {

namespace {

using namespace ctldraw;

constexpr Color kButtonFace = ui::sys::ButtonFace;
constexpr Color kButtonShadow = ui::sys::ButtonShadow;
constexpr Color kHighlight = ui::sys::Highlight;
constexpr Color kHighlight3D = ui::sys::Highlight3D;
constexpr Color kDarkShadow3D = ui::sys::DarkShadow3D;
constexpr Color kWindowBackground = ui::sys::WindowBackground;
constexpr Color kIconColumn = 0xD5DDE1; // RGB(225, 221, 213)

using Trazo = std::vector<QPoint>;

// Draws each stroke as a polyline from the origin; the last point of a stroke is not painted.
void Trazar(Lienzo &l, QPoint origen, const std::vector<Trazo> &trazos, Color color)
{
    for (const Trazo &trazo : trazos)
        for (size_t i = 1; i < trazo.size(); ++i)
            l.Linea(origen + trazo[i - 1], origen + trazo[i], color);
}

struct GlifoVentana {
    std::vector<Trazo> principal;
    std::vector<Trazo> realce; // drawn first, only for a disabled item
};

const GlifoVentana *GlifoDe(int comando)
{
    // Points are offsets from DrawSystemGlyph's origin; a y of -1 reaches one row above it.
    static const GlifoVentana minimizar{{{{6, 7}, {14, 7}}, {{6, 6}, {14, 6}}},
                                        {{{14, 7}, {14, 8}, {6, 8}}}};
    static const GlifoVentana maximizar{{{{5, -1}, {14, -1}, {14, 8}, {5, 8}, {5, 0}, {14, 0}}},
                                        {{{15, 0}, {15, 9}, {6, 9}, {6, 1}, {15, 1}}}};
    static const GlifoVentana cerrar{
        {{{5, -1}, {14, 8}},
         {{13, -1}, {4, 8}},
         {{5, 0}, {13, 8}},
         {{6, -1}, {14, 7}},
         {{12, -1}, {4, 7}},
         {{13, 0}, {5, 8}}},
        {{{7, -1}, {10, 2}}, {{14, -1}, {14, 0}, {11, 3}, {14, 6}, {14, 7}}, {{6, 8}, {10, 4}}}};
    static const GlifoVentana restaurar{
        {{{7, 1},
          {7, -1},
          {14, -1},
          {14, 4},
          {12, 4},
          {12, 2},
          {5, 2},
          {5, 7},
          {12, 7},
          {12, 3},
          {5, 3}},
         {{8, 0}, {14, 0}}},
        {{{8, 1}, {13, 1}},
         {{13, 3}, {13, 4}, {6, 4}, {6, 8}, {13, 8}, {13, 5}, {15, 5}, {15, -1}}}};
    // Only these four window commands have a glyph. Any other value gives null, which
    // EsComandoVentana and DrawSystemGlyph treat as no glyph.
    switch (comando) {
    case SC_MINIMIZE:
        return &minimizar;
    case SC_MAXIMIZE:
        return &maximizar;
    case SC_CLOSE:
        return &cerrar;
    case SC_RESTORE:
        return &restaurar;
    default:
        return nullptr;
    }
}

bool EsComandoVentana(int comando)
{
    return GlifoDe(comando) != nullptr;
}

} // namespace

Color PintorMenu::ColorColumnaIconos() const
{
    // The default button-face background gets a fixed column colour; any other background is mixed
    // with button face at weight 128.
    return m_aspecto.MenuBackColor == kButtonFace
               ? kIconColumn
               : MezclarColores(m_aspecto.MenuBackColor, kButtonFace, 128);
}

void PintorMenu::FillIconColumn(Lienzo &l, const Rect &r) const
{
    l.Rellenar(r, ColorColumnaIconos());
}

int PintorMenu::IndiceIcono(const ItemPopup &item) const
{
    // For a window command the command value itself is returned. DrawPopupItem draws it as a line
    // glyph only when it is below -1, and -1 means no icon.
    if (EsComandoVentana(item.comando))
        return item.comando;
    return m_iconos.Buscar(item.Caption);
}

void PintorMenu::DrawFrame(Lienzo &l, const Rect &r) const
{
    // A flat rectangle (Top >= Bottom, as separators pass) gets only its top line: dark shadow on
    // the default background, button face on others. A real box is outlined in highlight.
    Color pen = kHighlight;
    if (r.Top >= r.Bottom)
        pen = m_aspecto.MenuBackColor == kButtonFace ? kDarkShadow3D : kButtonFace;
    // Lines omit their end point, so the edges stop at Right-1 and Bottom-1, inside the exclusive
    // rectangle.
    l.Linea({r.Left, r.Top}, {r.Right - 1, r.Top}, pen);
    if (r.Top < r.Bottom) {
        l.Linea({r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, pen);
        l.Linea({r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1}, pen);
        l.Linea({r.Left, r.Bottom - 1}, {r.Left, r.Top}, pen);
    }
}

Color PintorMenu::ColorMarca(bool seleccionado, bool deshabilitado) const
{
    if (deshabilitado)
        return kButtonShadow;
    return seleccionado ? m_aspecto.MenuForeColorActive : m_aspecto.MenuForeColorInactive;
}

void PintorMenu::DrawItemText(Lienzo &l, const QString &texto, const Rect &r, int formato,
                              bool deshabilitado, bool seleccionado, bool negrita,
                              bool forzarInactivo) const
{
    Color color;
    const Color fondo = m_aspecto.MenuBackColor;
    if (deshabilitado) {
        // Disabled text is button shadow on button face, window and white backgrounds, and button
        // face on any other.
        if (fondo == kButtonFace || fondo == kWindowBackground || fondo == 0xFFFFFF)
            color = kButtonShadow;
        else
            color = kButtonFace;
    } else {
        // forzarInactivo keeps the inactive colour even for a selected item; bar items pass it.
        color = seleccionado && !forzarInactivo ? m_aspecto.MenuForeColorActive
                                                : m_aspecto.MenuForeColorInactive;
    }
    l.Texto(texto, r, formato, color, negrita);
}

void PintorMenu::DrawCheckGlyph(Lienzo &l, Rect r, bool seleccionado, bool deshabilitado) const
{
    const int alto = l.AltoGlifo();
    // The glyph is centred only when the rect is more than a pixel taller than it. With height 20
    // and glyph 12, the offset is 4, Top moves down 4 and Bottom up 3.
    if (alto + 1 < r.height()) {
        const int desplazamiento = static_cast<int>(std::nearbyint((r.height() - alto) / 2.0));
        r.Top += desplazamiento;
        r.Bottom = r.Bottom - desplazamiento + 1;
    }
    l.DibujarGlifo(Glifo::Verificacion, r, ColorMarca(seleccionado, deshabilitado));
}

void PintorMenu::DrawSystemGlyph(Lienzo &l, const Rect &r, int comando, bool deshabilitado) const
{
    const GlifoVentana *glifo = GlifoDe(comando);
    if (!glifo)
        return;
    // Centred for an 8-pixel height: a height of 22 puts the origin at Top+7.
    const QPoint origen(r.Left, r.Top + (r.height() - 8) / 2);
    // A disabled glyph draws its highlight strokes first, then its main strokes in shadow over
    // them.
    if (deshabilitado) {
        Trazar(l, origen, glifo->realce, kHighlight3D);
        Trazar(l, origen, glifo->principal, kButtonShadow);
    } else {
        Trazar(l, origen, glifo->principal, m_aspecto.MenuBorderColor);
    }
}

// Each item paints its own slice of the border. The top line goes only on the first item and the
// bottom line only on the last: at row H when there are several items, at H+1 for a lone one.
// Middle items draw sides only.
void PintorMenu::DrawPopupBorder(Lienzo &l, int W, int H, bool antes, bool despues) const
{
    const Color pen = m_aspecto.MenuBorderColor;
    // Drawn upward, so its unpainted end point (0,0) is then covered by the top line or the pixel.
    l.Linea({0, H + 2}, {0, 0}, pen);
    if (!antes)
        l.Linea({0, 0}, {W + 1, 0}, pen);
    else
        l.Pixel(0, 0, pen);
    if (despues) {
        l.Linea({W + 1, 0}, {W + 1, H + 1}, pen);
        l.Pixel(W + 1, H + 1, pen);
    } else if (antes) {
        l.Linea({W + 1, 0}, {W + 1, H}, pen);
        l.Linea({W + 1, H}, {0, H}, pen);
    } else {
        l.Linea({W + 1, 0}, {W + 1, H + 1}, pen);
        l.Linea({W + 1, H + 1}, {0, H + 1}, pen);
    }
}

void PintorMenu::DrawPopupItem(const ItemPopup &item, Lienzo &l) const
{
    const int W = item.W;
    const int H = item.H;
    const int celda = m_aspecto.celdaIcono;
    const Rect superficie{0, 0, W + 2, H + 2};

    // A default item fills its whole surface with the icon-column colour instead of the
    // background.
    if (item.predeterminado)
        FillIconColumn(l, superficie);
    else
        l.Rellenar(superficie, m_aspecto.MenuBackColor);
    // Blending paints the icon column, celda+4 wide, over the background.
    if (m_aspecto.BlendeIconMenu)
        FillIconColumn(l, {0, 0, celda + 4, H + 2});

    Rect rc{0, 1, W, H};
    if (item.separador) {
        // Centres the line in the item: H 3 gives y 2. It starts at celda+6, right of the icon
        // column.
        const int y = (H - 3) / 2 + 2;
        DrawFrame(l, {celda + 6, y, W - 1, y});
    } else {
        const bool sel = item.seleccionado;
        const bool dis = item.deshabilitado;
        if (sel && !dis) {
            Rect r = rc;
            // Flat mode 0 moves the selection box one pixel down and two right; otherwise it moves
            // one right only. Items other than the last also lose their bottom row.
            if (m_aspecto.modoPlano0) {
                r.Top += 1;
                r.Left += 2;
            } else {
                r.Left += 1;
            }
            if (!item.despues)
                r.Bottom -= 1;
            l.Rellenar(r, MezclarColores(kHighlight, m_aspecto.MenuBackColor, 128));
            DrawFrame(l, r);
        }

        const int icono = IndiceIcono(item);
        const int altoImg = m_aspecto.altoImagen;
        if (item.marcado) {
            // The check box is the icon cell from (2,2), inset by one on every side: celda 18 and
            // H 22 give {3,3,19,20}. It is one pixel wider when an image replaces the tick.
            Rect r = Rect{2, 2, celda + 2, H - 1}.inflated(-1, -1);
            if (icono > -1)
                r.Right += 1;
            const Color relleno
                = sel ? MezclarColores(kHighlight, m_aspecto.MenuBackColor, 128)
                      : MezclarColores(kHighlight,
                                       MezclarColores(m_aspecto.MenuBackColor, kButtonFace, 128),
                                       40);
            l.Rellenar(r, relleno);
            DrawFrame(l, r);
            if (icono == -1) {
                DrawCheckGlyph(l, r, sel, dis);
            } else {
                // The image is centred in the box, counting the box's edges inclusively.
                const int x = r.Left + ((r.Right - r.Left + 1) - altoImg) / 2;
                const int y = r.Top + ((r.Bottom - r.Top + 1) - altoImg) / 2;
                l.Imagen(icono, x, y, altoImg,
                         dis ? AspectoIcono::Deshabilitado : AspectoIcono::Normal);
            }
        } else if (icono > -1) {
            // Centres the image in the icon column: celda 18, image 16 and H 22 give x 4, y 4.
            const int x = ((celda + 4) - altoImg) / 2 + 1;
            const int y = 1 + (H - altoImg) / 2;
            if (dis) {
                l.Imagen(icono, x, y, altoImg, AspectoIcono::Deshabilitado);
            } else if (sel) {
                l.Imagen(icono, x + 1, y, altoImg, AspectoIcono::Sombra);
                l.Imagen(icono, x - 1, y - 1, altoImg, AspectoIcono::Normal);
            } else {
                l.Imagen(icono, x, y, altoImg, AspectoIcono::Normal);
            }
        } else if (icono < -1) {
            // Values below -1 come from IndiceIcono as window commands.
            DrawSystemGlyph(l, {0, 0, celda + 4, H + 2}, icono, dis);
        }

        // The caption's left edge follows the item height, H+6, not the icon cell.
        Rect r{H + 6, 1, W, H};
        DrawItemText(l, item.Caption, r, DT_VCENTER | DT_SINGLELINE, dis, sel, item.predeterminado,
                     false);
        if (!item.Shortcut.isEmpty()) {
            // The shortcut is right-aligned to end 16 pixels before W; the left edge of -8 only
            // widens the box.
            r.Left = -8;
            r.Right = W - 16;
            DrawItemText(l, item.Shortcut, r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE, dis, sel,
                         false, false);
        }
        if (item.submenu) {
            // The arrow takes the last 16 pixels of r, whose right edge is W, or W-16 when there
            // is a shortcut.
            r.Left = r.Right - 16;
            l.DibujarGlifo(Glifo::Flecha, r, ColorMarca(sel, dis));
        }
    }

    // The border is drawn last, over the background and the selection.
    if (m_aspecto.modoPlano0)
        DrawPopupBorder(l, W, H, item.antes, item.despues);
}

void PintorMenu::DrawPressedFrame(Lienzo &l, const Rect &r) const
{
    const Color pen
        = m_aspecto.modoPlano0 ? m_aspecto.MenuBorderColor : MezclarColores(0, kButtonShadow, 128);
    // The outline sits two pixels left of r, with its sides at Left-2 and Right-3.
    const QPoint puntos[] = {{r.Left - 2, r.Bottom},
                             {r.Left - 2, r.Top},
                             {r.Right - 3, r.Top},
                             {r.Right - 3, r.Bottom},
                             {r.Left - 2, r.Bottom}};
    for (int i = 1; i < 5; ++i)
        l.Linea(puntos[i - 1], puntos[i], pen);
    // Three vertical lines right of the outline, each starting a row lower with a smaller mix
    // weight (128, 64, 32), fade out toward the right.
    l.Linea({r.Right - 2, r.Top + 4}, {r.Right - 2, r.Bottom}, MezclarColores(0, kButtonFace, 128));
    l.Linea({r.Right - 1, r.Top + 5}, {r.Right - 1, r.Bottom}, MezclarColores(0, kButtonFace, 64));
    l.Linea({r.Right, r.Top + 6}, {r.Right, r.Bottom}, MezclarColores(0, kButtonFace, 32));
    FillIconColumn(l, {r.Left - 1, r.Top + 1, r.Right - 3, r.Bottom});
}

void PintorMenu::DrawMenuBarItem(const ItemBarra &item, Lienzo &l) const
{
    const int W = item.W;
    const int H = item.H;
    // The whole surface starts in button face, whatever MenuBackColor is.
    l.Rellenar({0, 0, W + 2, H + 2}, kButtonFace);
    Rect r2{2, 0, W, H};
    if (item.resaltado) {
        l.Rellenar({2, 1, W, H}, MezclarColores(kHighlight, m_aspecto.MenuBackColor, 80));
        if (!m_aspecto.modoPlano0)
            r2.Top = 1;
        DrawFrame(l, r2);
    } else if (item.presionado) {
        // A pressed item gets the gradient frame in high colour, a sunken edge in flat mode 0
        // otherwise, and nothing else.
        if (m_aspecto.altoColor) {
            DrawPressedFrame(l, r2);
        } else if (m_aspecto.modoPlano0) {
            // The sunken outer edge: shadow on the top and left, light on the bottom and right.
            l.Linea({r2.Left, r2.Bottom - 1}, {r2.Left, r2.Top}, kButtonShadow);
            l.Linea({r2.Left, r2.Top}, {r2.Right - 1, r2.Top}, kButtonShadow);
            l.Linea({r2.Left, r2.Bottom - 1}, {r2.Right - 1, r2.Bottom - 1}, kHighlight3D);
            l.Linea({r2.Right - 1, r2.Bottom - 1}, {r2.Right - 1, r2.Top - 1}, kHighlight3D);
        }
    }
    // The caption sits one pixel inside the item box and four more pixels in from its left.
    r2 = r2.inflated(-1, -1);
    r2.Left += 4;
    DrawItemText(l, item.Caption, r2, DT_VCENTER | DT_SINGLELINE, item.gris, item.resaltado, false,
                 true);
}

} // namespace menuctl
