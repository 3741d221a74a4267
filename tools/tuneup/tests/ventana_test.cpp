// The assistant window offscreen: steps, redirects, the "do not show again" box, Finish, Escape.
#include "prueba.h"

#include "../frmasistente.h"
#include "../lanzadores.h"

#include "db/connection.h"
#include "grid/flexgrid.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"
#include "ui/vymhiperlink.h"
#include "vb/conversion.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace tuneup::prueba {
namespace {

// Fixture that opens the assistant window on the fixture's session and finds its controls by name;
// the helpers read results back from the test database.
class Ventana : public BaseAsistente {
protected:
    // Shown at once: the tests ask isVisible of the window and its check box, and Qt reports a
    // child as visible only while its window is shown.
    std::unique_ptr<frmAsistente> abrir()
    {
        auto ventana = std::make_unique<frmAsistente>(sesion, lanzadores);
        ventana->show();
        return ventana;
    }
    void clic(frmAsistente &v, const char *boton)
    {
        // The name must belong to a vymButtonFlat, since the static cast does not check it.
        static_cast<ui::vymButtonFlat *>(v.control(QString::fromLatin1(boton)))->Click();
    }
    bool habilitado(frmAsistente &v, const char *control)
    {
        return v.control(QString::fromLatin1(control))->isEnabled();
    }
    QCheckBox *noMostrar(frmAsistente &v)
    {
        return static_cast<QCheckBox *>(v.control("chkNoMostrar"));
    }
    // EmpAdvertencia of company 1 as text: "NULL" while never set, "0" after these tests switch
    // the assistant off.
    QString advertencia()
    {
        return columna("SELECT EmpAdvertencia FROM cceEmpresas WHERE EmpID = 1");
    }

    // Any creation by id through these launchers throws vb::Error 429 built with that id.
    Lanzadores lanzadores{
        sesion, [](const QString &id) -> vb::DispatchRef { throw vb::Error(429, {}, id); }, {}};
};

// With no step skipped, Next walks from 2 to 15 one step at a time; Previous is off only on step
// 1, Next only on 15, and OK stays on from step 2.
TEST_F(Ventana, NextPreviousAndFinishThroughFifteenSteps)
{
    // A new company has no articles and no opening entry, so no step is skipped.
    sesion.empresa = nuevaEmpresa(7);
    auto v = abrir();
    ASSERT_EQ(v->cantidadPasos(), 15);
    EXPECT_EQ(v->windowTitle(), "T1:Nueva [p] S.A.[p1][p2]");
    EXPECT_EQ(v->pasoActual(), 1);
    EXPECT_FALSE(habilitado(*v, "bAnterior"));
    for (int paso = 2; paso <= 15; ++paso) {
        clic(*v, "bSiguiente");
        ASSERT_EQ(v->pasoActual(), paso);
        EXPECT_TRUE(habilitado(*v, "bAnterior"));
        EXPECT_EQ(habilitado(*v, "bSiguiente"), paso < 15);
        EXPECT_TRUE(habilitado(*v, "bOK"));
    }
    clic(*v, "bAnterior");
    EXPECT_EQ(v->pasoActual(), 14);
    // Any error box shown during the walk is printed with the failure.
    EXPECT_TRUE(dialogos.errores.isEmpty()) << dialogos.errores.join('\n').toStdString();
    // The spy exists before OK is pressed, so the one Descargado it sends is counted; the window
    // is then hidden, while v still holds it.
    QSignalSpy fin(v.get(), &frmAsistente::Descargado);
    clic(*v, "bOK");
    EXPECT_EQ(fin.count(), 1);
    EXPECT_FALSE(v->isVisible());
}

// Under the key VYM01 the assistant has four steps; step 2 fills the bank-account grid, 3 rows
// with text 204 in row 0.
TEST_F(Ventana, AccountingKeyHasFourStepsAndLoadsTheAccountGrids)
{
    sesion.appKey = "VYM01";
    auto v = abrir();
    ASSERT_EQ(v->cantidadPasos(), 4);
    clic(*v, "bSiguiente");
    auto *bancos = static_cast<grid::FlexGrid *>(v->control("grdCtasBancos"));
    EXPECT_EQ(bancos->Rows(), 3);
    EXPECT_EQ(bancos->TextMatrix(0, 0), "T204:[p][p1][p2]");
    clic(*v, "bSiguiente");
    clic(*v, "bSiguiente");
    EXPECT_EQ(v->pasoActual(), 4) << "four steps never redirect to the fifth";
    EXPECT_FALSE(habilitado(*v, "bSiguiente"));
    // The balances grid has more than one row once step 4 is shown.
    auto *saldos = static_cast<grid::FlexGrid *>(v->control("grdSaldosCtas"));
    EXPECT_GT(saldos->Rows(), 1);
}

TEST_F(Ventana, OpeningEntryLeadsFromStepFourToFiveAndArticlesFromTwelveToThirteen)
{
    // The lowest book among company 1's entries in state 1 becomes the opening book; with no such
    // entry columna gives "NULL", and the parameter is set to Null.
    const QString libro
        = columna("SELECT MIN(AsiTipo) FROM cceAsientos WHERE AsiEmpresa = 1 AND AsiEstado = 1");
    sesion.cnn->execute("UPDATE genParametros SET ParValor = " + libro
                        + " WHERE ParNombre = 'sis_LibroAsientoApertura'");
    auto v = abrir();
    // Asked for step 4, the window moves on to 5 the first time; going back with Previous shows 4
    // itself.
    v->MostrarPaso(4);
    EXPECT_EQ(v->pasoActual(), 5);
    clic(*v, "bAnterior");
    EXPECT_EQ(v->pasoActual(), 4) << "the second visit shows the page";

    // The demo company has articles, so step 12 gives way to 13, and the link on 13 leads back to
    // 12.
    v->MostrarPaso(12);
    EXPECT_EQ(v->pasoActual(), 13);
    static_cast<ui::vymHiperLink *>(v->control("lblIngresarArticulos"))->Click();
    EXPECT_EQ(v->pasoActual(), 12);
}

// Accounts 4 and 21 get a reference setting of 0 and EmpAdvertencia is 1: the box shows ticked on
// step 1, and OK writes 0 without asking anything.
TEST_F(Ventana, CompleteSetUpTicksTheBoxAndFinishSwitchesTheAssistantOff)
{
    sesion.appKey = "VYM01";
    sesion.cnn->execute(
        "INSERT INTO cceCuentasDatosAdicionales (CDAIdCuenta, CDAReferencia) VALUES (4, 0)");
    sesion.cnn->execute(
        "INSERT INTO cceCuentasDatosAdicionales (CDAIdCuenta, CDAReferencia) VALUES (21, 0)");
    sesion.cnn->execute("UPDATE cceEmpresas SET EmpAdvertencia = 1 WHERE EmpID = 1");
    auto v = abrir();
    EXPECT_TRUE(noMostrar(*v)->isVisible());
    EXPECT_TRUE(noMostrar(*v)->isChecked());
    clic(*v, "bOK");
    EXPECT_EQ(advertencia(), "0");
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
}

TEST_F(Ventana, IncompleteSetUpAsksBeforeTheBoxIsTicked)
{
    sesion.appKey = "VYM01";
    auto v
        = abrir(); // EmpAdvertencia Null: the assistant is on; a bank lacks its reference setting
    // The box's tag reads "2" here, and the box stays hidden on every step but the last.
    EXPECT_EQ(v->tagNoMostrar(), "2");
    EXPECT_FALSE(noMostrar(*v)->isVisible());
    for (int i = 0; i < 3; ++i)
        clic(*v, "bSiguiente");
    ASSERT_TRUE(noMostrar(*v)->isVisible()) << "only on the last step";
    // Answer 7 to the question, which is text 16, leaves the box unticked; the later answer 6
    // ticks it.
    dialogos.respuestas = {7};
    noMostrar(*v)->click();
    EXPECT_FALSE(noMostrar(*v)->isChecked());
    ASSERT_EQ(dialogos.mensajes.size(), 1);
    EXPECT_EQ(dialogos.mensajes[0], "T16:[p][p1][p2]");
    clic(*v, "bAnterior");
    // Leaving the last step hides the box again.
    EXPECT_FALSE(noMostrar(*v)->isVisible());
    clic(*v, "bSiguiente");
    dialogos.respuestas = {6};
    noMostrar(*v)->click();
    EXPECT_TRUE(noMostrar(*v)->isChecked());
    clic(*v, "bOK");
    EXPECT_EQ(advertencia(), "0");
}

TEST_F(Ventana, AssistantAlreadyOffNeverShowsTheBoxAndEscapeCloses)
{
    // With the assistant already off, no step shows the box; Next is pressed until it turns off on
    // step 15.
    sesion.cnn->execute("UPDATE cceEmpresas SET EmpAdvertencia = 0 WHERE EmpID = 1");
    auto v = abrir();
    while (habilitado(*v, "bSiguiente")) {
        EXPECT_FALSE(noMostrar(*v)->isVisible());
        clic(*v, "bSiguiente");
    }
    EXPECT_EQ(v->pasoActual(), 15);
    QSignalSpy fin(v.get(), &frmAsistente::Descargado);
    // The key press needs an active window. Focus goes to the branch combo, so Escape is tested
    // from inside a control; it closes the window and leaves EmpAdvertencia at 0.
    QApplication::setActiveWindow(v.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    QWidget *foco = v->control("cmbSucursales");
    foco->setFocus();
    QTest::keyClick(foco, Qt::Key_Escape);
    EXPECT_EQ(fin.count(), 1);
    EXPECT_EQ(advertencia(), "0");
}

TEST_F(Ventana, MarkingTickedBanksReloadsTheGrid)
{
    sesion.appKey = "VYM01";
    auto v = abrir();
    clic(*v, "bSiguiente");
    auto *bancos = static_cast<grid::FlexGrid *>(v->control("grdCtasBancos"));
    auto *marcar = static_cast<ui::vymHiperLink *>(v->control("lblABMCtasBancos(1)"));
    // With no bank row ticked, the link writes no reference rows.
    marcar->Click(); // nothing ticked: nothing written
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cceCuentasDatosAdicionales WHERE CDAReferencia = 0"), 0);
    // Ticking row 1 in column 0 and then pressing the link stores the row's setting and reloads
    // the grid: column 2 reads "No maneja referencias" and the tick is gone.
    bancos->setCell(grid::cpChecked, 1, 0, 1, 0, vb::Variant(int32_t(grid::checkChecked)));
    marcar->Click();
    EXPECT_EQ(bancos->TextMatrix(1, 2), "No maneja referencias");
    EXPECT_EQ(vb::CLng(bancos->Cell(grid::cpChecked, 1, 0)), grid::checkUnchecked);
}

// On step 7, picking the last recipe and pressing Next stores its item data as defRecetaImpuesto.
// Once genParametros is dropped, saving fails: the window stays on 7 and an error box names
// sav_ValidarPaso.
TEST_F(Ventana, StepSevenKeepsTheDefaultRecipeOrStaysWhenItCannot)
{
    sesion.empresa = nuevaEmpresa(7);
    auto v = abrir();
    while (v->pasoActual() < 7)
        clic(*v, "bSiguiente");
    auto *recetas = static_cast<ui::vymComboFlat *>(v->control("cmbPRMReceta"));
    ASSERT_GT(recetas->ListCount(), 0) << "a new company gets its default recipes";
    recetas->setListIndex(recetas->ListCount() - 1);
    const int32_t receta = recetas->ItemData(recetas->ListCount() - 1);
    clic(*v, "bSiguiente");
    EXPECT_EQ(v->pasoActual(), 8);
    // contar reads the stored ParValor as a number.
    EXPECT_EQ(contar("SELECT ParValor FROM genParametros WHERE ParNombre = 'defRecetaImpuesto'"),
              receta);

    clic(*v, "bAnterior");
    ASSERT_EQ(v->pasoActual(), 7);
    sesion.cnn->execute("DROP TABLE genParametros");
    recetas->setListIndex(0);
    clic(*v, "bSiguiente");
    EXPECT_EQ(v->pasoActual(), 7);
    ASSERT_FALSE(dialogos.errores.isEmpty());
    EXPECT_TRUE(dialogos.errores.last().startsWith("Error sav_ValidarPaso: "))
        << dialogos.errores.last().toStdString();
}

// The article import and the report designer are programs of the suite that this system does
// not install: their links say so in the box every missing part shows.
TEST_F(Ventana, ArticleImportAndReportDesignerLinksSayTheyAreNotInstalled)
{
    // The program runner records each command and reports failure, as when the programs are
    // missing.
    utilidades.programasArrancan = false;
    sesion.empresa = nuevaEmpresa(7);
    auto v = abrir();
    v->MostrarPaso(12);
    ASSERT_EQ(v->pasoActual(), 12);
    // On the option's button, at its left: the rest of its row is no part of it.
    QWidget *importar = v->control("optIngresarArticulos(2)");
    // Clicked 6 pixels from the left edge, where the option's button is; this picks the import
    // option and enables its link.
    QTest::mouseClick(importar, Qt::LeftButton, {}, QPoint(6, importar->height() / 2));
    ASSERT_TRUE(v->control("lblArticuloABM(2)")->isEnabled());
    QTest::mouseClick(v->control("lblArticuloABM(2)"), Qt::LeftButton);
    ASSERT_EQ(utilidades.ejecutados.size(), 1);
    v->MostrarPaso(14);
    EXPECT_EQ(v->pasoActual(), 14);
    QTest::mouseClick(v->control("lblABMReportes"), Qt::LeftButton);

    ASSERT_EQ(utilidades.ejecutados.size(), 2);
    // The import gets the company and session key as EMP=7|KEY=VYM04; the designer gets empty
    // arguments, so its command ends in a space.
    EXPECT_TRUE(utilidades.ejecutados[0].endsWith("Aplicaciones/itemloader.exe EMP=7|KEY=VYM04"))
        << utilidades.ejecutados[0].toStdString();
    EXPECT_TRUE(utilidades.ejecutados[1].endsWith("Aplicaciones/layoutstudio.exe "));
    EXPECT_EQ(dialogos.errores.join('\n').toStdString(),
              "Esta función (la importación de artículos) pertenece a un componente de la suite "
              "que no se instala con este sistema.\n"
              "Esta función (el diseñador de reportes) pertenece a un componente de la suite que "
              "no se instala con este sistema.");
}

} // namespace
} // namespace tuneup::prueba
