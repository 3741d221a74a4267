/*
 * Tests PintorMenu without drawing anything: Grabadora implements Lienzo by writing each operation
 * as one line of text, so a test paints an item and compares the lines, or the lines that contain
 * a colour or an operation name. The Pintor fixture holds an AspectoMenu with a distinct border
 * colour and an icon map, and builds a new painter on every Pintar call, so changes made to either
 * between calls show in the next paint. The cases cover popup frames by position, selection,
 * disabled and checked items, icons, default items, shortcuts, separators, window command glyphs,
 * bar items and the icon map's rules.
 */
#include "menuctl/pintormenu.h"

#include "vb/error.h"

#include <QStringList>

#include <gtest/gtest.h>

// Readable failures: the recorded operations are texts.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << text.toStdString();
}

namespace {

using namespace menuctl;
using ctldraw::MezclarColores;

QString Hex(Color c)
{
    // Lower-case hex without padding: 0 prints as "0" and 0x123456 as "123456", and expected lines
    // must use the same form.
    return QStringLiteral("%1").arg(static_cast<uint32_t>(c), 0, 16);
}

// Records what the painter draws, one line of text per operation.
class Grabadora : public Lienzo {
public:
    QStringList ops;

    void Rellenar(const Rect &r, Color c) override
    {
        ops << QStringLiteral("rellenar %1,%2,%3,%4 %5")
                   .arg(r.Left)
                   .arg(r.Top)
                   .arg(r.Right)
                   .arg(r.Bottom)
                   .arg(Hex(c));
    }
    void Linea(QPoint a, QPoint b, Color c) override
    {
        ops << QStringLiteral("linea %1,%2>%3,%4 %5")
                   .arg(a.x())
                   .arg(a.y())
                   .arg(b.x())
                   .arg(b.y())
                   .arg(Hex(c));
    }
    void Pixel(int x, int y, Color c) override
    {
        ops << QStringLiteral("pixel %1,%2 %3").arg(x).arg(y).arg(Hex(c));
    }
    void Texto(const QString &t, const Rect &r, int f, Color c, bool negrita) override
    {
        ops << QStringLiteral("texto %1 %2,%3,%4,%5 f%6 %7%8")
                   .arg(t)
                   .arg(r.Left)
                   .arg(r.Top)
                   .arg(r.Right)
                   .arg(r.Bottom)
                   .arg(f)
                   .arg(Hex(c))
                   .arg(negrita ? QStringLiteral(" negrita") : QString());
    }
    void DibujarGlifo(Glifo g, const Rect &r, Color c) override
    {
        ops << QStringLiteral("glifo %1 %2,%3,%4,%5 %6")
                   .arg(g == Glifo::Verificacion ? QStringLiteral("b") : QStringLiteral("4"))
                   .arg(r.Left)
                   .arg(r.Top)
                   .arg(r.Right)
                   .arg(r.Bottom)
                   .arg(Hex(c));
    }
    // A fixed glyph height of 10 keeps the centred offsets in the expected lines predictable.
    int AltoGlifo() const override { return 10; }
    void Imagen(int i, int x, int y, int lado, AspectoIcono a) override
    {
        // This table is indexed by the AspectoIcono value, so the enum's order must stay normal,
        // disabled, shadow.
        static const char *aspectos[] = {"normal", "deshabilitado", "sombra"};
        ops << QStringLiteral("imagen %1 %2,%3 %4 %5")
                   .arg(i)
                   .arg(x)
                   .arg(y)
                   .arg(lado)
                   .arg(QLatin1String(aspectos[int(a)]));
    }

    // Returns the lines that contain prefijo anywhere, not only at their start.
    QStringList con(const QString &prefijo) const { return ops.filter(prefijo); }
};

constexpr Color kCara = ui::sys::ButtonFace;
constexpr Color kSombra = ui::sys::ButtonShadow;
constexpr Color kResalte = ui::sys::Highlight;
// The distinct border colour lets a filter on its hex pick out exactly what is drawn in the border
// colour.
constexpr Color kBorde = 0x123456;

class Pintor : public testing::Test {
protected:
    Pintor() { aspecto.MenuBorderColor = kBorde; }

    QStringList Pintar(const ItemPopup &item)
    {
        Grabadora g;
        // The painter holds aspecto and iconos by reference, so it sees them as they are at this
        // call.
        PintorMenu(aspecto, iconos).DrawPopupItem(item, g);
        return g.ops;
    }
    static ItemPopup Item(bool antes = false, bool despues = false)
    {
        ItemPopup item;
        // With W 100 and H 22 the surface is 102 by 24, the sizes seen in the expected frame lines
        // and fills.
        item.W = 100;
        item.H = 22;
        item.Caption = QStringLiteral("&Abrir");
        item.antes = antes;
        item.despues = despues;
        return item;
    }

    AspectoMenu aspecto;
    MapaIconos iconos;
};

// The frame lines of mode "0" by the item's neighbours: W = 100, H = 22.
struct CasoMarco {
    const char *nombre;
    bool antes, despues;
    QStringList lineas; // every border line and pixel in the border colour, in order
};

class MarcoPorVecinos : public Pintor, public testing::WithParamInterface<CasoMarco> {};

TEST_P(MarcoPorVecinos, DrawsTheLinesItsPlaceInThePopupNeeds)
{
    const CasoMarco &caso = GetParam();
    const QStringList ops = Pintar(Item(caso.antes, caso.despues));
    // Only the lines in the border colour are compared, so fills and text do not affect these
    // cases.
    EXPECT_EQ(ops.filter(Hex(kBorde)), caso.lineas);
}

// In each case the left line runs from the surface's bottom, 24, up to the top. An item with one
// above gets only a corner pixel at (0,0) instead of the top line. An item with one below ends its
// right side at 23 with a pixel. The last item closes at y 22, and a lone item closes at 23.
INSTANTIATE_TEST_SUITE_P(
    Menu, MarcoPorVecinos,
    testing::Values(CasoMarco{"Primero",
                              false,
                              true,
                              {"linea 0,24>0,0 123456", "linea 0,0>101,0 123456",
                               "linea 101,0>101,23 123456", "pixel 101,23 123456"}},
                    CasoMarco{"Medio",
                              true,
                              true,
                              {"linea 0,24>0,0 123456", "pixel 0,0 123456",
                               "linea 101,0>101,23 123456", "pixel 101,23 123456"}},
                    CasoMarco{"Ultimo",
                              true,
                              false,
                              {"linea 0,24>0,0 123456", "pixel 0,0 123456",
                               "linea 101,0>101,22 123456", "linea 101,22>0,22 123456"}},
                    CasoMarco{"Unico",
                              false,
                              false,
                              {"linea 0,24>0,0 123456", "linea 0,0>101,0 123456",
                               "linea 101,0>101,23 123456", "linea 101,23>0,23 123456"}}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(Pintor, ModeOneDrawsNoFrameAndStartsTheSelectionFurtherLeftAndHigher)
{
    ItemPopup item = Item(false, true);
    item.seleccionado = true;
    const Color seleccion = MezclarColores(kResalte, kCara, 128);
    const QString relleno = QStringLiteral("rellenar %1 ") + Hex(seleccion);

    // In mode 0 the fill starts at (2,2), inside the frame lines; in mode 1 it starts at (1,1).
    EXPECT_TRUE(Pintar(item).contains(relleno.arg("2,2,100,22")));
    aspecto.modoPlano0 = false;
    const QStringList ops = Pintar(item);
    EXPECT_TRUE(ops.contains(relleno.arg("1,1,100,22")));
    EXPECT_TRUE(ops.filter(Hex(kBorde)).isEmpty());
    // Without an item after it, the selection stops one pixel short of the bottom.
    item.despues = false;
    EXPECT_TRUE(Pintar(item).contains(relleno.arg("1,1,100,21")));
}

TEST_F(Pintor, ASelectedDisabledItemHasNoSelectionAndADisabledCaption)
{
    ItemPopup item = Item();
    item.seleccionado = true;
    item.deshabilitado = true;
    const QStringList ops = Pintar(item);
    EXPECT_TRUE(ops.filter(Hex(MezclarColores(kResalte, kCara, 128))).isEmpty());
    // The disabled caption keeps its place and format, right of the icon column at x 28, and takes
    // the shadow colour on the default background.
    EXPECT_EQ(ops.filter("texto"), QStringList{"texto &Abrir 28,1,100,22 f36 " + Hex(kSombra)});
}

TEST_F(Pintor, DisabledCaptionColourFollowsTheBackground)
{
    ItemPopup item = Item();
    item.deshabilitado = true;
    // White and the window background give the shadow colour. Another background, here green,
    // gives the button face.
    for (const auto &[fondo, esperado] : {std::pair<Color, Color>{0xFFFFFF, kSombra},
                                          {ui::sys::WindowBackground, kSombra},
                                          {0x00FF00, kCara}}) {
        aspecto.MenuBackColor = fondo;
        EXPECT_TRUE(Pintar(item).filter("texto").first().endsWith(Hex(esperado)))
            << Hex(fondo).toStdString();
    }
}

TEST_F(Pintor, ACheckedItemShowsItsIconInsideTheBoxOrElseTheCheckMark)
{
    ItemPopup item = Item();
    item.marcado = true;
    // Cell 18: box (3,3)-(19,20); the mark of height 10 is centred: offset 4 (7 / 2 = 3.5,
    // halves to even).
    QStringList ops = Pintar(item);
    EXPECT_EQ(ops.filter("glifo"), QStringList{"glifo b 3,7,19,17 0"});
    EXPECT_TRUE(ops.filter("imagen").isEmpty());

    // Registering the caption in upper case still matches "&Abrir".
    iconos.SetIconIndexItem(QStringLiteral("&ABRIR"), 3);
    ops = Pintar(item);
    EXPECT_TRUE(ops.filter("glifo").isEmpty());
    // The box grows one pixel right; the 16-pixel icon is centred in it.
    EXPECT_EQ(ops.filter("imagen"), QStringList{"imagen 3 4,4 16 normal"});
}

TEST_F(Pintor, ASelectedIconStandsOutOfItsShadow)
{
    iconos.SetIconIndexItem(QStringLiteral("&Abrir"), 2);
    ItemPopup item = Item();
    // Unselected, the icon is at (4,4). Selected, a shadow is drawn one pixel right of that and
    // the icon one pixel up and left, at (3,3). Disabled, it returns to (4,4) with the disabled
    // look.
    EXPECT_EQ(Pintar(item).filter("imagen"), QStringList{"imagen 2 4,4 16 normal"});
    item.seleccionado = true;
    EXPECT_EQ(Pintar(item).filter("imagen"),
              (QStringList{"imagen 2 5,4 16 sombra", "imagen 2 3,3 16 normal"}));
    item.deshabilitado = true;
    EXPECT_EQ(Pintar(item).filter("imagen"), QStringList{"imagen 2 4,4 16 deshabilitado"});
}

TEST_F(Pintor, TheDefaultItemIsBoldOnTheIconColumnColour)
{
    ItemPopup item = Item();
    item.predeterminado = true;
    const QStringList ops = Pintar(item);
    // The whole 102 by 24 surface is filled first with the icon column colour, D5DDE1 on the
    // default background.
    EXPECT_EQ(ops.first(), "rellenar 0,0,102,24 d5dde1");
    EXPECT_TRUE(ops.filter("texto").first().endsWith(" negrita"));
    // Another background blends the icon column from it and the button face.
    aspecto.MenuBackColor = 0xFFFFFF;
    EXPECT_EQ(Pintar(item).first(),
              "rellenar 0,0,102,24 " + Hex(MezclarColores(0xFFFFFF, kCara, 128)));
}

TEST_F(Pintor, ShortcutsAreRightAlignedAndSubmenusGetTheArrow)
{
    ItemPopup item = Item();
    item.Shortcut = QStringLiteral("Ctrl+A");
    item.submenu = true;
    const QStringList ops = Pintar(item);
    // The shortcut's rectangle ends at x 84, sixteen pixels short of the caption's right edge, and
    // the submenu arrow takes x 68 to 84 on the same rows.
    EXPECT_EQ(ops.filter("texto"),
              (QStringList{"texto &Abrir 28,1,100,22 f36 0", "texto Ctrl+A -8,1,84,22 f38 0"}));
    EXPECT_EQ(ops.filter("glifo"), QStringList{"glifo 4 68,1,84,22 0"});
}

TEST_F(Pintor, SeparatorsAreALineRightOfTheIconColumn)
{
    ItemPopup item = Item(true, true);
    item.separador = true;
    item.H = 3;
    const QStringList ops = Pintar(item);
    // With H 3 the line lies at y 2 and runs from x 24, past the icon column, to x 98, in the 3D
    // dark shadow colour.
    EXPECT_TRUE(ops.contains("linea 24,2>98,2 " + Hex(ui::sys::DarkShadow3D)));
    EXPECT_TRUE(ops.filter("texto").isEmpty());
}

TEST_F(Pintor, WindowCommandsGetLineGlyphsAndNoIconLookUp)
{
    iconos.SetIconIndexItem(QStringLiteral("&Cerrar"), 1);
    ItemPopup item = Item();
    item.Caption = QStringLiteral("&Cerrar");
    item.comando = SC_CLOSE;
    QStringList ops = Pintar(item);
    // A window command's icon comes from the command itself, so the caption's registered icon is
    // ignored and no image is drawn.
    EXPECT_TRUE(ops.filter("imagen").isEmpty());
    // Origin (0, (24 - 8) / 2 = 8); six strokes in the border colour.
    const QStringList trazos = ops.filter(Hex(kBorde)).filter("linea").mid(0, 6);
    EXPECT_EQ(trazos.first(), "linea 5,7>14,16 123456");
    EXPECT_EQ(trazos.last(), "linea 13,8>5,16 123456");

    item.deshabilitado = true;
    item.comando = SC_MINIMIZE;
    ops = Pintar(item).filter("linea");
    // Disabled, the glyph's strokes come first in the 3D highlight colour, one pixel lower than
    // the same strokes drawn after them in the shadow colour.
    EXPECT_EQ(ops.mid(0, 4), (QStringList{"linea 14,15>14,16 " + Hex(ui::sys::Highlight3D),
                                          "linea 14,16>6,16 " + Hex(ui::sys::Highlight3D),
                                          "linea 6,15>14,15 " + Hex(kSombra),
                                          "linea 6,14>14,14 " + Hex(kSombra)}));
}

TEST_F(Pintor, MenuBarItemsHotAndPressed)
{
    ItemBarra item;
    item.W = 40;
    item.H = 20;
    item.Caption = QStringLiteral("&Archivo");
    item.resaltado = true;
    Grabadora hot;
    PintorMenu(aspecto, iconos).DrawMenuBarItem(item, hot);
    // A hot bar item first fills its 42 by 22 surface with the button face, then fills from (2,1)
    // to (40,20) with the highlight blended into the face at weight 80.
    EXPECT_EQ(hot.ops.mid(0, 2),
              (QStringList{"rellenar 0,0,42,22 " + Hex(kCara),
                           "rellenar 2,1,40,20 " + Hex(MezclarColores(kResalte, kCara, 80))}));
    // The bar's text is always the inactive colour, even when hot.
    EXPECT_EQ(hot.ops.last(), "texto &Archivo 7,1,39,19 f36 0");

    item.resaltado = false;
    item.presionado = true;
    Grabadora pressed;
    PintorMenu(aspecto, iconos).DrawMenuBarItem(item, pressed);
    // Pressed, the frame's left line in the border colour follows the first fill, and the inside
    // from (1,1) gets the icon column colour.
    EXPECT_EQ(pressed.ops.at(1), "linea 0,20>0,0 123456");
    EXPECT_TRUE(pressed.ops.contains("rellenar 1,1,37,20 d5dde1"));
}

TEST(MapaIconos, CaptionsIgnoreCaseAndTheLastIndexWins)
{
    MapaIconos mapa;
    mapa.SetIconIndexItem(QStringLiteral("&Grabar"), 1);
    mapa.SetIconIndexItem(QStringLiteral("&GRABAR"), 4);
    // A later registration that differs only in case replaces the earlier index.
    EXPECT_EQ(mapa.Buscar(QStringLiteral("&grabar")), 4);
    EXPECT_EQ(mapa.Buscar(QStringLiteral("Grabar")), -1); // the mnemonic is part of the caption
    // Index -1 removes the caption, and removing a caption that has no icon raises
    // InvalidProcedureCall.
    mapa.SetIconIndexItem(QStringLiteral("&grabar"), -1);
    EXPECT_EQ(mapa.Buscar(QStringLiteral("&Grabar")), -1);
    try {
        mapa.SetIconIndexItem(QStringLiteral("&grabar"), -1);
        ADD_FAILURE() << "removing a caption without an icon must fail";
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.number(), vb::err::InvalidProcedureCall);
    }
}

} // namespace
