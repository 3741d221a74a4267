#include "fakes.h"

#include "ribbon/documentcommands.h"
#include "ribbon/enabling.h"
#include "ribbon/ribbonbuilder.h"

#include "ui/commandbar.h"
#include "ui/commandbars.h"
#include "ui/imageset.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <set>

namespace ribbon {
namespace {

using ui::ControlType;

// Labels, combo boxes and edits show no icon.
bool muestraIcono(const ui::CommandBarControl &c)
{
    return c.Type() != ControlType::Label && c.Type() != ControlType::ComboBox
           && c.Type() != ControlType::Edit;
}

void recoger(const ui::CommandBarControls &controles, std::set<int> &iconos)
{
    for (const ui::CommandBarControl *c : controles) {
        if (muestraIcono(*c))
            iconos.insert(c->IconId());
        if (const ui::CommandBar *popup = c->PopupBar())
            recoger(popup->Controls(), iconos);
    }
}

// Every icon number the shell can put on screen: the built ribbon with its popups, the
// application menu, the quick-access bar and the status bar, the icon the preview toggle takes,
// the icons the enabling rules set and the administration icons of a hosted document's group.
std::set<int> iconosDelShell()
{
    QWidget form;
    testing::FakeDialogs dialogs;
    ui::CommandBars bars(&form);
    const auto texto = [](int32_t id) { return QString::number(id); };
    const RibbonConstruido construido = ConfigurarRibbon(bars, texto, 0, dialogs);

    std::set<int> iconos;
    ui::RibbonBar &ribbon = *construido.ribbon;
    for (int t = 0; t < ribbon.TabCount(); ++t)
        for (int g = 0; g < ribbon.Tab(t)->GroupCount(); ++g)
            recoger(ribbon.Tab(t)->Group(g)->Controls(), iconos);
    iconos.insert(ribbon.SystemButton()->IconId());
    recoger(ribbon.SystemButton()->PopupBar()->Controls(), iconos);
    recoger(ribbon.QuickAccessControls(), iconos);
    for (int p = 0; p < bars.statusBar().PaneCount(); ++p)
        if (const int icono = bars.statusBar().Pane(p)->IconId(); icono > 0)
            iconos.insert(icono);

    ComandosDocumento(bars, texto, [](const vb::Variant &) {}, dialogs)
        .ConfigurarMenuImpresion(false);
    iconos.insert(bars.FindControl(2011)->IconId());

    EstadoSesion autoriza;
    autoriza.idUsuario = 1;
    autoriza.multiUsuario = true;
    autoriza.idEmpresa = 1;
    autoriza.clase = 1;
    autoriza.valoresUsuarioYAutoriza = QStringLiteral("01");
    for (const Regla &r : ReglasHabilitacion(autoriza))
        if (r.icono)
            iconos.insert(r.icono);

    for (int numero = 1; numero <= 36; ++numero)
        if (const int icono = IDControlAdministracion(numero))
            iconos.insert(icono);
    return iconos;
}

TEST(IconCoverage, EveryIconTheShellShowsHasADrawingOfItsOwn)
{
    const std::set<int> iconos = iconosDelShell();
    // The collection must reach every corner named above, or the test proves little.
    for (int muestra : {101, 108, 1075, 1091, 1183, 1210, 2040, 2066, 5000, 1214})
        EXPECT_TRUE(iconos.count(muestra)) << muestra;

    QStringList sinDibujo;
    for (int icono : iconos)
        if (!ui::ImageSet::draws(icono))
            sinDibujo << QString::number(icono);
    EXPECT_TRUE(sinDibujo.isEmpty()) << "sin dibujo propio: " << sinDibujo.join(", ").toStdString();
}

} // namespace
} // namespace ribbon
