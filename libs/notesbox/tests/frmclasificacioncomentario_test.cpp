#include "fixture.h"

#include "notesbox/frmclasificacioncomentario.h"
#include "notesbox/selectorcolor.h"

#include "color/vbcolor.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "grid/flexgrid.h"
#include "grid/tests/paintedcell.h"
#include "ui/commandbars.h"
#include "vb/conversion.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace notesboxtest {
namespace {

using notesbox::frmClasificacionComentario;
using F = frmClasificacionComentario;

constexpr int32_t kGris = vbcolor::rgb(224, 224, 224);

class ListaClasificacionesTest : public NotesboxTest {
protected:
    std::unique_ptr<F> abrir(int32_t id = 0, const QString &nombre = {})
    {
        auto w = std::make_unique<F>();
        w->setConneccion(connection.get());
        w->IDClasificacion = id;
        w->NombreClasificacion = nombre;
        w->setAppKey(QStringLiteral("VYM02"));
        w->show();
        return w;
    }
    static bool habilitado(const F &w, int comando)
    {
        return w.barras()->FindAction(comando)->Enabled();
    }
    static QString habilitados(const F &w)
    {
        QString s;
        for (const int c : {F::Nuevo, F::Modificar, F::Eliminar, F::Grabar, F::Cancelar})
            s += habilitado(w, c) ? QString::number(c) : QStringLiteral("-");
        return s;
    }
    static int32_t celda(const grid::FlexGrid &g, int setting, int row, int col)
    {
        return vb::CLng(g.Cell(setting, vb::Variant(row), vb::Variant(col), vb::Variant(row),
                               vb::Variant(col)));
    }
    static int32_t colorDe(const QLabel *label, QPalette::ColorRole role)
    {
        return vbcolor::fromQColor(label->palette().color(role));
    }
    static QString colorCelda(const grid::FlexGrid &g, int setting, int row, int col)
    {
        return vbcolor::toQColor(celda(g, setting, row, col)).name();
    }
};

TEST_F(ListaClasificacionesTest, BrowsingAndEditingStatesAndColoursSavedAsShown)
{
    auto w = abrir();
    grid::FlexGrid *g = w->grilla();
    ASSERT_EQ(g->Rows(), 6);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("Cobranza")); // name order
    EXPECT_FALSE(w->editando());
    EXPECT_EQ(habilitados(*w), QStringLiteral("345--"));
    EXPECT_FALSE(w->nombre()->isEnabled());
    EXPECT_TRUE(g->isEnabled());
    EXPECT_EQ(colorDe(w->fondoMuestra(), QPalette::Window), kGris); // browsing shows grey

    // Modify: the row's colours go to the selectors and the sample; the sample cells grey.
    w->AccionModificar();
    EXPECT_TRUE(w->editando());
    EXPECT_EQ(habilitados(*w), QStringLiteral("---67"));
    EXPECT_FALSE(g->isEnabled());
    EXPECT_EQ(w->nombre()->text(), QStringLiteral("Cobranza"));
    EXPECT_EQ(w->selectorFondo()->Color(), 14480860);
    EXPECT_EQ(colorDe(w->textoMuestra(), QPalette::WindowText), 25600);
    EXPECT_EQ(celda(*g, grid::cpBackColor, 1, 2), kGris);
    EXPECT_EQ(celda(*g, grid::cpForeColor, 1, 2), 0);

    // Cancel restores them and keeps the row.
    w->AccionCancelar();
    EXPECT_FALSE(w->editando());
    EXPECT_EQ(celda(*g, grid::cpBackColor, 1, 2), 14480860);
    EXPECT_EQ(celda(*g, grid::cpForeColor, 1, 2), 25600);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_TRUE(w->nombre()->text().isEmpty());

    // New: white and black; the colours picked in the pop-ups are what is saved.
    w->AccionNuevo();
    EXPECT_EQ(w->IDClasificacion, 0);
    EXPECT_EQ(w->selectorFondo()->Color(), vbcolor::rgb(255, 255, 255));
    EXPECT_EQ(w->selectorLetra()->Color(), 0);
    auto *amarillo = w->selectorFondo()->findChild<QToolButton *>(QStringLiteral("muestra34"));
    ASSERT_NE(amarillo, nullptr);
    amarillo->click();
    w->selectorLetra()->findChild<QToolButton *>(QStringLiteral("muestra5"))->click();
    EXPECT_EQ(colorDe(w->fondoMuestra(), QPalette::Window), vbcolor::rgb(255, 255, 153));
    EXPECT_EQ(colorDe(w->textoMuestra(), QPalette::WindowText), vbcolor::rgb(0, 0, 128));
    w->nombre()->setText(QStringLiteral("  Proveedores "));
    QTest::keyClick(w->nombre(), Qt::Key_Return); // Enter in the name box saves
    EXPECT_FALSE(w->editando());
    EXPECT_EQ(dialogs.infos.last().prompt, texto(113));
    EXPECT_EQ(g->TextMatrix(g->Row(), 1), QStringLiteral("Proveedores"));
    EXPECT_EQ(celda(*g, grid::cpBackColor, g->Row(), 2), vbcolor::rgb(255, 255, 153));
    auto rs = connection->openResultset(
        "SELECT CCoColorFondo, CCoColorFuente FROM ClasificacionComentarios WHERE CCoCodigo = 6");
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(vb::CLng(rs->value(0)), vbcolor::rgb(255, 255, 153));
    EXPECT_EQ(vb::CLng(rs->value(1)), vbcolor::rgb(0, 0, 128));

    // "Auto" gives black letters back; Ctrl+C in the name box cancels.
    w->AccionNuevo();
    w->selectorLetra()->setColor(vbcolor::rgb(255, 0, 0));
    w->selectorLetra()->menu()->actions().first()->trigger();
    EXPECT_EQ(colorDe(w->textoMuestra(), QPalette::WindowText), 0);
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->nombre()->setFocus();
    QTest::keyClick(w->nombre(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(w->editando());

    w->close();
    EXPECT_EQ(w->IDClasificacion, 6); // the classification saved last
}

// The row the commands act on is marked on screen; Delete removes the row the user sees marked.
TEST_F(ListaClasificacionesTest, TheCurrentRowIsMarkedAndDeleteActsOnIt)
{
    auto w = abrir();
    grid::FlexGrid *g = w->grilla();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    g->setFocus();
    const QColor oro(255, 215, 0);
    const auto fondoNombre = [g](int row) { return grid::paintedCell(*g, row, 1).back; };
    ASSERT_EQ(g->TextMatrix(1, 1), QStringLiteral("Cobranza"));
    EXPECT_EQ(fondoNombre(1), oro);
    EXPECT_NE(fondoNombre(2), oro);
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(fondoNombre(2), oro);
    EXPECT_NE(fondoNombre(1), oro);
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(fondoNombre(1), oro);

    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(dialogs.infos.last().prompt, texto(102));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ClasificacionComentarios WHERE CCoNombre = 'Cobranza'"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ClasificacionComentarios"), 4);
}

// The gold mark of the current row leaves its sample cell alone: the sample shows the row's
// stored colours, or grey while editing, wherever the user moves; the name on gold is readable.
TEST_F(ListaClasificacionesTest, TheMarkedRowsSampleShowsItsOwnColoursAndItsNameReads)
{
    auto w = abrir();
    grid::FlexGrid *g = w->grilla();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    g->setFocus();
    const auto muestraPropia = [&](int row) {
        SCOPED_TRACE(g->TextMatrix(row, 1).toStdString());
        const grid::PaintedCell muestra = grid::paintedCell(*g, row, 2);
        EXPECT_EQ(muestra.back.name(), colorCelda(*g, grid::cpBackColor, row, 2));
        EXPECT_EQ(muestra.darkest.name(), colorCelda(*g, grid::cpForeColor, row, 2));
        const grid::PaintedCell nombre = grid::paintedCell(*g, row, 1);
        // Dark letters on the gold.
        EXPECT_EQ(nombre.back.name(), QStringLiteral("#ffd700"));
        EXPECT_LT(nombre.darkest.lightness(), 64);
    };
    ASSERT_EQ(g->TextMatrix(1, 1), QStringLiteral("Cobranza"));
    EXPECT_EQ(grid::paintedCell(*g, 1, 2).back.name(), QStringLiteral("#dcf5dc")); // as stored
    muestraPropia(1);
    QTest::keyClick(g, Qt::Key_Right);
    QTest::keyClick(g, Qt::Key_Right);
    muestraPropia(1);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(2, 2).center());
    EXPECT_EQ(g->Row(), 2);
    muestraPropia(2);

    // Editing greys every sample, the marked row's too; cancelling gives their colours back.
    w->AccionModificar();
    EXPECT_EQ(grid::paintedCell(*g, 2, 2).back.name(), QStringLiteral("#e0e0e0"));
    EXPECT_EQ(grid::paintedCell(*g, 1, 2).back.name(), QStringLiteral("#e0e0e0"));
    w->AccionCancelar();
    muestraPropia(2);
}

TEST_F(ListaClasificacionesTest, OpeningModesAndRefusals)
{
    // An existing id: editing it at once, the header cell current.
    auto w = abrir(2);
    EXPECT_TRUE(w->editando());
    EXPECT_EQ(w->grilla()->Row(), 0);
    EXPECT_EQ(w->nombre()->text(), QStringLiteral("Cobranza"));
    EXPECT_EQ(celda(*w->grilla(), grid::cpBackColor, 1, 2), kGris);
    // A blank name is refused with text 106, a taken one with 107.
    w->nombre()->setText(QStringLiteral("   "));
    w->AccionGrabar();
    EXPECT_EQ(dialogs.infos.last().prompt, texto(106));
    w->nombre()->setText(QStringLiteral("reclamo "));
    w->AccionGrabar();
    EXPECT_EQ(dialogs.infos.last().prompt, texto(107));
    EXPECT_TRUE(w->editando());
    w->close();
    EXPECT_EQ(w->IDClasificacion, 0);

    // An id that is not there: browsing. A proposed name: editing a new one.
    EXPECT_FALSE(abrir(99)->editando());
    auto nuevo = abrir(0, QStringLiteral("Mayoristas"));
    EXPECT_TRUE(nuevo->editando());
    EXPECT_EQ(nuevo->nombre()->text(), QStringLiteral("Mayoristas"));

    // Deleting one in use is refused; an unused one goes.
    auto lista = abrir();
    lista->grilla()->setRow(lista->grilla()->FindRow(vb::Variant(QStringLiteral("General")), 1, 1));
    lista->AccionEliminar();
    EXPECT_EQ(dialogs.infos.last().prompt, texto(103));
    EXPECT_EQ(lista->grilla()->Rows(), 6);
    lista->grilla()->setRow(1); // Cobranza, unused
    lista->AccionEliminar();
    EXPECT_EQ(lista->grilla()->Rows(), 5);
}

TEST_F(ListaClasificacionesTest, EachHeaderTogglesItsOwnSortOrder)
{
    auto w = abrir();
    grid::FlexGrid *g = w->grilla();
    const int y = g->rowHeightPx(0) / 2;
    const auto clic
        = [&](int x) { QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(x, y)); };
    const int nombre = 10; // the code column is hidden
    const int formato = g->colWidthPx(1) + 10;
    clic(nombre);
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("Cobranza"));
    clic(nombre);
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("Seguimiento"));
    EXPECT_EQ(g->ExplorerBar(), 5);
    clic(formato);
    EXPECT_EQ(g->ExplorerBar(), 1); // no indicator on the colour column
    clic(nombre);
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("Cobranza"));
}

} // namespace
} // namespace notesboxtest
