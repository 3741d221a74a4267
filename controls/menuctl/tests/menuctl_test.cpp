/*
 * Tests the menu control end to end on a real Qt form: a menu bar with one menu of an action with
 * a shortcut, a checked action, a separator and a last action, and a control given one red
 * 16-pixel image mapped to the first caption. Popups are opened and grabbed as images, so the
 * checks read pixel colours and action geometry after the control has drawn and measured them.
 * Further tests cover the per-window hook mark and which of the control's properties are stored.
 */
#include "menuctl/menuctl.h"

#include "ui/propertybag.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using menuctl::clsMenuHook;

QIcon IconoRojo(int lado)
{
    QPixmap pixmap(lado, lado);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

QRgb Rgb(menuctl::Color color)
{
    // Expected colours pass through ctldraw::TraducirColor before being unpacked, so that
    // expectations written with ui::sys constants compare alike with grabbed pixels.
    const menuctl::Color c = ctldraw::TraducirColor(color);
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

class Formulario : public testing::Test {
protected:
    void SetUp() override
    {
        form.resize(400, 300);
        barra = new QMenuBar(&form);
        archivo = barra->addMenu(QStringLiteral("&Archivo"));
        abrir = archivo->addAction(QStringLiteral("&Abrir"));
        abrir->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
        marcada = archivo->addAction(QStringLiteral("&Barra de estado"));
        marcada->setCheckable(true);
        marcada->setChecked(true);
        archivo->addSeparator();
        salir = archivo->addAction(QStringLiteral("&Salir"));
        control = new menuctl::menuctl(&form);
        control->setImageList({IconoRojo(16)});
        // The icon map ignores case, so this lower-case caption still gives the "&Abrir" action
        // image 0.
        control->SetIconIndexItem(QStringLiteral("&abrir"), 0);
        control->Init();
        form.show();
        QTest::qWait(0);
    }
    // Hiding the menu ends its loop, so the hook mark set while a popup is open does not carry
    // over into the next test.
    void TearDown() override { archivo->hide(); }

    QImage Abrir(QMenu *menu, QAction *activa = nullptr)
    {
        // Opens the popup at a fixed point of the form and lets it lay out. It then optionally
        // makes one action active and grabs the popup as an image.
        menu->popup(form.mapToGlobal(QPoint(20, 40)));
        QTest::qWait(0);
        if (activa)
            menu->setActiveAction(activa);
        return menu->grab().toImage();
    }

    QWidget form;
    QMenuBar *barra = nullptr;
    QMenu *archivo = nullptr;
    QAction *abrir = nullptr;
    QAction *marcada = nullptr;
    QAction *salir = nullptr;
    menuctl::menuctl *control = nullptr;
};

TEST_F(Formulario, PopupsRenderFlatWithTheIconColumnSelectionAndIcons)
{
    const QImage imagen = Abrir(archivo, abrir);
    const QRect item = archivo->actionGeometry(abrir);
    const int medio = item.center().y();
    // Left of the selection (which starts two pixels in) the icon column shows.
    EXPECT_EQ(imagen.pixel(1, medio + 1), Rgb(0xD5DDE1));
    // Inside the selection, the fill is the highlight colour blended with the button face at
    // weight 128.
    EXPECT_EQ(imagen.pixel(item.width() - 10, medio),
              Rgb(ctldraw::MezclarColores(ui::sys::Highlight, ui::sys::ButtonFace, 128)));
    // The selected icon is drawn one pixel up and left of its place.
    EXPECT_EQ(imagen.pixel(4, item.top() + 4), qRgb(255, 0, 0));
    // The frame's top line, in the border colour, above the first item.
    EXPECT_EQ(imagen.pixel(10, 0), qRgb(0, 0, 0));
}

TEST_F(Formulario, ItemsAreMeasuredByTheIconCellAndTheLastIsOnePixelHigher)
{
    Abrir(archivo);
    // The text's height and two, and at least the image height.
    const int celda = control->CeldaIcono();
    EXPECT_EQ(celda, std::max(QFontMetrics(control->Font()).height() + 2, 16));
    // Items with text are the cell plus four pixels high and the separator is three. The last item
    // is one pixel higher than the others.
    EXPECT_EQ(archivo->actionGeometry(abrir).height(), celda + 4);
    EXPECT_EQ(archivo->actionGeometry(marcada).height(), celda + 4);
    EXPECT_EQ(archivo->actionGeometry(archivo->actions().at(2)).height(), 3);
    EXPECT_EQ(archivo->actionGeometry(salir).height(), celda + 5);
    // The hook lives while the menu is open, and ends with the menu loop.
    EXPECT_TRUE(form.property(clsMenuHook::kMarcaGancho).isValid());
    archivo->hide();
    EXPECT_FALSE(form.property(clsMenuHook::kMarcaGancho).isValid());
}

TEST_F(Formulario, ImagesBelowSixteenPixelsGiveACellOfEighteenWhateverTheFont)
{
    QFont grande = form.font();
    grande.setPointSize(28);
    control->setFont(grande);
    control->setImageList({IconoRojo(12)}, 12);
    Abrir(archivo);
    // A 12-pixel image list fixes the cell at 18 even though the large font would need more, and
    // the item is 18 + 4 = 22.
    EXPECT_EQ(control->CeldaIcono(), 18);
    EXPECT_EQ(archivo->actionGeometry(abrir).height(), 22);
}

TEST_F(Formulario, MenusCreatedLaterAndCaptionsChangedBetweenLoopsAreServed)
{
    auto *contextual = new QMenu(&form);
    QAction *uno = contextual->addAction(QStringLiteral("Uno"));
    QTest::qWait(0);
    Abrir(contextual);
    // A one-item popup: not one pixel higher.
    EXPECT_EQ(contextual->actionGeometry(uno).height(), control->CeldaIcono() + 4);
    const int ancho = contextual->width();
    contextual->hide();
    uno->setText(QStringLiteral("Uno con un texto mucho más largo"));
    Abrir(contextual);
    // The second opening measures the changed caption again, so the popup grows rather than
    // keeping the first loop's width.
    EXPECT_GT(contextual->width(), ancho);
    contextual->hide();
}

TEST_F(Formulario, TheMenuBarIsDrawnOnTheButtonFace)
{
    const QImage imagen = barra->grab().toImage();
    const QRect item = barra->actionGeometry(archivo->menuAction());
    EXPECT_EQ(imagen.pixel(item.left() + 1, item.top() + 1), Rgb(ui::sys::ButtonFace));
    // Bar items are at least 20 pixels high, or the icon cell's height when that is taller.
    EXPECT_EQ(item.height(), std::max(20, control->CeldaIcono()));
    // Wide enough for the caption inside the painter's insets.
    EXPECT_GE(item.width(),
              QFontMetrics(control->Font())
                      .boundingRect(QRect(), Qt::TextShowMnemonic, QStringLiteral("&Archivo"))
                      .width()
                  + 8);
}

TEST(MenuHook, OneHookPerWindowAndUnInitWithoutTheMarkDoesNothing)
{
    QWidget host;
    clsMenuHook primero;
    clsMenuHook segundo;
    // The first Init puts the mark on the host. A second hook on the same window leaves that mark
    // as it is.
    primero.Init(&host, true);
    const QVariant marca = host.property(clsMenuHook::kMarcaGancho);
    segundo.Init(&host, false); // only the thread's flag changes
    EXPECT_EQ(host.property(clsMenuHook::kMarcaGancho), marca);
    EXPECT_TRUE(clsMenuHook::DejarPopups());
    // UnInit does nothing while the mark is absent. Once the mark is put back, the next UnInit
    // removes it.
    host.setProperty(clsMenuHook::kMarcaGancho, QVariant());
    primero.UnInit();
    host.setProperty(clsMenuHook::kMarcaGancho, marca);
    primero.UnInit();
    EXPECT_FALSE(host.property(clsMenuHook::kMarcaGancho).isValid());
}

TEST(MenuCtlPropiedades, OnlyChangedColoursAreStoredAndReadBack)
{
    QWidget host;
    menuctl::menuctl control(&host);
    ui::PropertyBag bolsa;
    control.WriteProperties(bolsa);
    // A fresh control writes nothing: each property is stored only when it differs from its
    // default.
    EXPECT_TRUE(bolsa.isEmpty());
    control.setMenuBorderColor(ui::sys::ButtonShadow);
    control.setBlendeIconMenu(false);
    control.WriteProperties(bolsa);
    // Two changed properties give exactly two stored names.
    EXPECT_EQ(bolsa.names().size(), 2);
    EXPECT_TRUE(bolsa.contains(QStringLiteral("BlendIconMenu")));
    menuctl::menuctl otro(&host);
    otro.ReadProperties(bolsa);
    EXPECT_EQ(otro.MenuBorderColor(), ui::sys::ButtonShadow);
    EXPECT_FALSE(otro.BlendeIconMenu());
    // Reading the bag back restores the stored values and leaves the rest at their defaults, such
    // as the white active text colour.
    EXPECT_EQ(otro.MenuForeColorActive(), 0xFFFFFF);
}

} // namespace
