/*
 * Checks the filter panel through its named children. Each test builds a 600 by 300 host with the
 * panel at 10,10, 400 by 60 pixels, shown, then drives the setters, Expandir and Contraer, or real
 * mouse clicks. It checks the state, heights in twips, the ExpandirContraer and ClickTitle
 * signals, child visibility and geometry, colours and the property bag round trip. Positions
 * compare through the twips conversion, which these numbers take as 15 twips per pixel, as 500
 * pixels giving 7500 twips shows.
 */
#include "filterctl/ctrfiltros.h"
#include "filterctl/figura.h"

#include "ui/propertybag.h"
#include "ui/twips.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using filterctl::ctrFiltros;
using filterctl::Figura;

class Panel : public testing::Test {
protected:
    void SetUp() override
    {
        host.resize(600, 300);
        panel = new ctrFiltros(&host);
        panel->setGeometry(10, 10, 400, 60);
        // Showing the host matters: isVisible is true only when every ancestor is shown, so the
        // visibility checks depend on it.
        host.show();
    }
    template <typename T> T *part(const char *name) const
    {
        // Parts are found by object name, so the panel must name its children as these tests spell
        // them; a missing one is reported with that name.
        T *child = panel->findChild<T *>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    bool shown(const char *name) const { return part<QWidget>(name)->isVisible(); }
    // Twips of the panel's width, as its layout computes in.
    double W() const { return ui::pixelsToTwips(panel->width()); }

    QWidget host;
    ctrFiltros *panel = nullptr;
};

TEST_F(Panel, StartsOpenWithTheCloseButtonShown)
{
    EXPECT_EQ(panel->State(), ctrFiltros::sOpen);
    EXPECT_TRUE(shown("picContraer"));
    EXPECT_FALSE(shown("picAmpliar"));
    EXPECT_TRUE(shown("shBordeImagen"));
    EXPECT_EQ(panel->Caption(), "Filtros");
    EXPECT_EQ(part<QLabel>("lbTitFiltros")->text(), "Filtros");
    EXPECT_EQ(panel->HeightMax(), 850);
    EXPECT_EQ(part<QLabel>("lbTitFiltros")->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(Panel, CollapsesToTheTitleStripAndRaisesTheEventEveryTime)
{
    QSignalSpy spy(panel, &ctrFiltros::ExpandirContraer);
    panel->Contraer();
    // Called twice on purpose: Contraer does not check the state, so each call raises the signal
    // again.
    panel->Contraer();
    EXPECT_EQ(panel->State(), ctrFiltros::sClose);
    // 390 twips is kAlturaTitulo, the 26-pixel title strip.
    EXPECT_EQ(panel->Height(), 390);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toDouble(), 390);
    EXPECT_EQ(spy.at(1).at(0).toDouble(), 390);

    EXPECT_FALSE(shown("picContraer"));
    ASSERT_TRUE(shown("picAmpliar"));
    EXPECT_EQ(part<QWidget>("picAmpliar")->pos(), ui::twipsToPixels(W() - 360, 85));
}

TEST_F(Panel, ExpandsToHeightMaxWithoutRoundingItAway)
{
    panel->Contraer();
    panel->setHeightMax(2000);
    EXPECT_EQ(panel->Height(), 390) << "HeightMax waits for the next Expandir";
    QSignalSpy spy(panel, &ctrFiltros::ExpandirContraer);
    panel->Expandir();
    EXPECT_EQ(panel->State(), ctrFiltros::sOpen);
    EXPECT_EQ(panel->Height(), 2000);
    // 2000 twips is 133 pixels, which converts back to 1995, yet Height still reports the 2000
    // given because the pixel height matches it.
    EXPECT_EQ(panel->height(), ui::twipsToPixels(2000));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toDouble(), 2000);
    EXPECT_TRUE(shown("picContraer"));
    EXPECT_FALSE(shown("picAmpliar"));
}

TEST_F(Panel, LaysOutTheStripAndTheBodyFrameOnEveryResize)
{
    panel->setHeight(1500);
    // The resize keeps the 100-pixel height (1500 twips) and widens to 500, which lays the
    // children out again.
    panel->resize(500, panel->height());
    const QWidget *strip = part<QWidget>("picHeaderFiltros");
    EXPECT_EQ(strip->geometry(), QRect(0, 0, 500, 26));
    EXPECT_EQ(part<QWidget>("lbTitFiltros")->pos(), QPoint(8, 5));
    // The top frame runs 8 pixels below the 26-pixel strip, and the header line is the strip's
    // last pixel row, at 25.
    EXPECT_EQ(part<QWidget>("shFiltroTop")->geometry(), QRect(0, 0, 500, 26 + 8));
    EXPECT_EQ(part<QWidget>("lnBottonHeaderFiltros")->geometry(), QRect(0, 25, 500, 1));
    const QRect button = part<QWidget>("picContraer")->geometry();
    EXPECT_EQ(button, QRect(ui::twipsToPixels(7500 - 360), ui::twipsToPixels(85), 14, 13));
    EXPECT_EQ(part<QWidget>("shBordeImagen")->geometry(), button.adjusted(-1, -1, 1, 1));
    // The body frame starts at 380 twips, just above the strip's 390, and is 1500 - 390 twips
    // tall.
    EXPECT_EQ(part<QWidget>("shCtrlFiltros")->geometry(),
              ui::twipsToPixels(0, 380, 7500, 1500 - 390));

    // The host's filter fields, children of the panel, lie above the body frame.
    auto *field = new QLabel(QStringLiteral("Desde"), panel);
    field->setGeometry(10, 40, 80, 20);
    field->show();
    // childAt returns the topmost widget at (15, 45), inside the body frame's area; getting the
    // field shows the frames do not cover it.
    EXPECT_EQ(panel->childAt(15, 45), field);
}

TEST_F(Panel, WithoutTheExpandButtonStillOpensAndCloses)
{
    // With the button hidden the title turns back to an arrow cursor, yet both calls still change
    // the height and raise the signal, Expandir returning to the default 850.
    panel->setShowExpand(false);
    EXPECT_EQ(part<QLabel>("lbTitFiltros")->cursor().shape(), Qt::ArrowCursor);
    QSignalSpy spy(panel, &ctrFiltros::ExpandirContraer);
    panel->Contraer();
    EXPECT_EQ(panel->State(), ctrFiltros::sClose);
    EXPECT_EQ(panel->Height(), 390);
    panel->Expandir();
    EXPECT_EQ(panel->Height(), 850);
    EXPECT_EQ(spy.count(), 2);
    for (const char *name : {"picContraer", "picAmpliar", "shBordeImagen"})
        EXPECT_FALSE(shown(name)) << name;
}

TEST_F(Panel, TitleClickOnlyReportsAndTheButtonsToggle)
{
    QSignalSpy title(panel, &ctrFiltros::ClickTitle);
    QSignalSpy changed(panel, &ctrFiltros::ExpandirContraer);
    const double before = panel->Height();
    // A title click emits ClickTitle only; it neither toggles the state nor raises
    // ExpandirContraer.
    QTest::mouseClick(part<QWidget>("lbTitFiltros"), Qt::LeftButton);
    EXPECT_EQ(title.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(panel->State(), ctrFiltros::sOpen);
    EXPECT_EQ(panel->Height(), before);

    // Each button is clicked while it is the shown one: the close button first, then the expand
    // button that collapsing reveals.
    QTest::mouseClick(part<QWidget>("picContraer"), Qt::LeftButton);
    EXPECT_EQ(panel->State(), ctrFiltros::sClose);
    QTest::mouseClick(part<QWidget>("picAmpliar"), Qt::LeftButton);
    EXPECT_EQ(panel->State(), ctrFiltros::sOpen);
    EXPECT_EQ(panel->Height(), 850);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(title.count(), 1);
}

TEST_F(Panel, BorderColourReachesEveryFrameAndForeColourOnlyTheTitle)
{
    const char *frames[]
        = {"shFiltroTop", "lnBottonHeaderFiltros", "shBordeImagen", "shCtrlFiltros"};
    panel->setBorderColor(0x0000FF);
    for (const char *name : frames)
        EXPECT_EQ(part<Figura>(name)->BorderColor(), 0x0000FF) << name;
    // shWhite keeps the white back colour: the border colour does not reach it.
    EXPECT_EQ(part<Figura>("shWhite")->BorderColor(), ctrFiltros::kBackColor);

    auto *title = part<QLabel>("lbTitFiltros");
    const QColor strip = part<QWidget>("picHeaderFiltros")->palette().color(QPalette::Window);
    panel->setForeColor(0x00FF00);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    // The fore colour touches only the title text: the strip's background and the frames stay as
    // they were.
    EXPECT_EQ(part<QWidget>("picHeaderFiltros")->palette().color(QPalette::Window), strip);
    for (const char *name : frames)
        EXPECT_EQ(part<Figura>(name)->BorderColor(), 0x0000FF) << name;

    panel->setBackColorHeader(0x102030);
    for (const char *name : {"picHeaderFiltros", "lbTitFiltros", "picContraer", "picAmpliar"})
        EXPECT_EQ(part<QWidget>(name)->palette().color(QPalette::Window), QColor(0x30, 0x20, 0x10))
            << name;
}

TEST_F(Panel, SavesOnlyWhatDiffersFromTheDefaultsAndLoadsItBack)
{
    QSignalSpy changed(panel, &ctrFiltros::PropertyChanged);
    panel->setBorderColor(ctrFiltros::kBorderColor);
    panel->setBackColor(ctrFiltros::kBackColor);
    // Setting a property to its default still emits PropertyChanged, yet leaves nothing to write.
    EXPECT_EQ(changed.count(), 2);
    ui::PropertyBag defaults;
    panel->WriteProperties(defaults);
    EXPECT_TRUE(defaults.isEmpty()) << defaults.names().join(u',').toStdString();

    panel->setCaption(QStringLiteral("Período"));
    panel->setHeightMax(1725);
    panel->setForeColor(0x112233);
    panel->setShowExpand(false);
    QFont font = panel->Font();
    font.setBold(true);
    panel->setFont(font);
    ui::PropertyBag bag;
    panel->WriteProperties(bag);
    const auto saved = ui::PropertyBag::load(bag.save());
    ASSERT_TRUE(saved.has_value());

    ctrFiltros other(&host);
    other.ReadProperties(*saved);
    EXPECT_EQ(other.Caption(), "Período");
    EXPECT_EQ(other.findChild<QLabel *>("lbTitFiltros")->text(), "Período");
    EXPECT_EQ(other.HeightMax(), 1725);
    EXPECT_EQ(other.ForeColor(), 0x112233);
    // The border was only set to its default, so nothing of it was written and the new panel keeps
    // its own; reading the bag leaves the panel open.
    EXPECT_EQ(other.BorderColor(), ctrFiltros::kBorderColor);
    EXPECT_FALSE(other.ShowExpand());
    EXPECT_TRUE(other.Font().bold());
    EXPECT_EQ(other.State(), ctrFiltros::sOpen);
}

} // namespace
