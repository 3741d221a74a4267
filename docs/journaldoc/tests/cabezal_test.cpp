#include "edicionprueba.h"

#include "docs/journaldoc/cabezalvista.h"

#include "datectl/vymdate.h"
#include "ui/vymcomboflat.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace journaldoc::testing {
namespace {

class CabezalTest : public EdicionTest {
protected:
    static void SetUpTestSuite()
    {
        if (!qApp) {
            static int argc = 1;
            static char name[] = "journaldoc_edit_ui_tests";
            static char *argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }

    void SetUp() override
    {
        EdicionTest::SetUp();
        vista = std::make_unique<CabezalVista>(cabezal, *editor,
                                               [this](int n) { return host->Texto(n); });
        modelo->AgregarFilaNuevoAsiento();
        editor->NuevoAsiento();
        vista->Mostrar();
        vista->show();
    }

    std::unique_ptr<CabezalVista> vista;
};

TEST_F(CabezalTest, EnterWalksTheHeaderIntoTheLineEditor)
{
    EXPECT_EQ(vista->Libros()->currentText(), QStringLiteral("Ventas")); // the default book
    EXPECT_EQ(vista->Fecha()->Value().serial, vb::Today().serial);
    vista->Leyenda()->setFocus();
    QTest::keyClicks(vista->Leyenda(), QStringLiteral("Venta contado"));
    QTest::keyClick(vista->Leyenda(), Qt::Key_Return);
    // The line editor lies under the strip: the focus goes into its first box.
    EXPECT_EQ(linea->CajaEnfocada(), 1);
    EXPECT_EQ(cabezal.leyenda, QStringLiteral("Venta contado"));
    EXPECT_GT(modelo->MarcaEdicion(), 0);
}

TEST_F(CabezalTest, EnterOnAStoredHeaderCommitsItAndEscapeFinishesTheEntry)
{
    // A balanced new entry, then its header edited again.
    teclear(true, cuenta(10), 100);
    linea->SetCuenta(false, cuenta(20));
    linea->setImporteCta(100);
    editor->AceptarLinea();
    ASSERT_EQ(documento->grabados, std::vector<bool>{true});
    modelo->setRow(1);
    editor->EditarFila(0);
    vista->Mostrar();
    ASSERT_TRUE(vista->isVisible());
    EXPECT_FALSE(linea->Visible());

    vista->Leyenda()->setFocus();
    vista->Leyenda()->selectAll();
    QTest::keyClicks(vista->Leyenda(), QStringLiteral("Otra leyenda"));
    QTest::keyClick(vista->Leyenda(), Qt::Key_Return);
    EXPECT_EQ(documento->cabezales, 1);
    EXPECT_LT(modelo->MarcaEdicion(), 0);
    EXPECT_FALSE(vista->isVisible());
    modelo->setRow(1);
    modelo->CargarAsientoActual();
    EXPECT_EQ(modelo->Actual().leyenda, QStringLiteral("Otra leyenda"));

    // Escape in the legend leaves edit mode.
    modelo->setRow(2);
    editor->EditarFila(0);
    modelo->setRow(1);
    editor->TerminarEdicion();
    modelo->setRow(1);
    editor->EditarFila(0);
    vista->Mostrar();
    ASSERT_GT(modelo->MarcaEdicion(), 0);
    QTest::keyClick(vista->Leyenda(), Qt::Key_Escape);
    EXPECT_LT(modelo->MarcaEdicion(), 0);
}

} // namespace
} // namespace journaldoc::testing
