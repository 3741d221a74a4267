/*
 * Drives the header strip (CabezalVista) and the line strip (LineaVista) with the keyboard over an
 * editor fixture. Typing and Enter write into the shared header record `cabezal`, hand the focus
 * to the line editor, commit a stored header, or register a balanced entry. SetUp adds the
 * new-entry row and starts a new entry before Mostrar fills the boxes. Each test therefore begins
 * on an empty header with the default book and today's date. The edit mark (`MarcaEdicion`) tells
 * the state: it is positive while a row is being edited and negative once editing has ended.
 */
#include "aplicacionprueba.h"
#include "edicionprueba.h"

#include "docs/journaldoc/cabezalvista.h"
#include "docs/journaldoc/lineavista.h"

#include "calcctl/calcctl.h"

#include "datectl/vymdate.h"
#include "ui/vymcomboflat.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace journaldoc::testing {
namespace {

class CabezalTest : public ConAplicacion<EdicionTest> {
protected:
    void SetUp() override
    {
        EdicionTest::SetUp();
        // The strip gets its message texts from the host by number.
        vista = std::make_unique<CabezalVista>(cabezal, *editor,
                                               [this](int n) { return host->Texto(n); });
        // The new-entry row must exist before NuevoAsiento, and Mostrar must copy the new header
        // into the boxes before the strip is shown.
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
    // A positive mark means the new entry is now being edited.
    EXPECT_GT(modelo->MarcaEdicion(), 0);
}

TEST_F(CabezalTest, TheDayCannotBeLeftEmptyAndReachesTheLineEditorWhenLeft)
{
    ASSERT_TRUE(linea->Visible());
    vista->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(vista.get()));
    QLineEdit *dia = vista->Fecha()->findChild<QLineEdit *>();
    ASSERT_NE(dia, nullptr);
    dia->setFocus();
    // Clearing the date leaves the day box empty; Tab must then be refused.
    vista->Fecha()->Clear();
    QTest::keyClick(dia, Qt::Key_Tab);
    // The test waits until the focus is back in the day box instead of checking it at once.
    EXPECT_TRUE(QTest::qWaitFor([dia] { return dia->hasFocus(); }));

    const vb::Date otro = vb::DateSerial(2026, 3, 10);
    vista->Fecha()->setValue(otro);
    // With a valid date, leaving the box copies it both to the line editor's entry date and to the
    // header record.
    QTest::keyClick(dia, Qt::Key_Tab);
    EXPECT_EQ(linea->FechaAsiento().serial, otro.serial);
    EXPECT_EQ(cabezal.fecha->serial, otro.serial);
}

TEST_F(CabezalTest, WhatIsChangedWithoutEnterIsKept)
{
    vista->Leyenda()->setFocus();
    QTest::keyClicks(vista->Leyenda(), QStringLiteral("Cobro en efectivo"));
    // Each keystroke already updates the header record; no Enter is needed.
    EXPECT_EQ(cabezal.leyenda, QStringLiteral("Cobro en efectivo"));
    // Picks any index other than the current one, so the change is real; the assert below needs at
    // least two books for that.
    const int otro = vista->Libros()->currentIndex() == 0 ? 1 : 0;
    ASSERT_GT(vista->Libros()->count(), 1);
    vista->Libros()->setListIndex(otro);
    EXPECT_EQ(cabezal.libros.seleccion, otro);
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
    // Reopening the saved entry's header shows the header strip, with the line editor hidden.
    vista->Mostrar();
    ASSERT_TRUE(vista->isVisible());
    EXPECT_FALSE(linea->Visible());

    vista->Leyenda()->setFocus();
    vista->Leyenda()->selectAll();
    QTest::keyClicks(vista->Leyenda(), QStringLiteral("Otra leyenda"));
    QTest::keyClick(vista->Leyenda(), Qt::Key_Return);
    // Enter on a stored header commits it once (`cabezales` counts commits), ends editing
    // (negative mark) and hides the strip. Reloading the row from the model proves the new legend
    // was written.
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

TEST_F(CabezalTest, ADollarLineTypedWithTheKeyboardIsCommitted)
{
    // The fake search maps "1.3" to account 4 and "4.1" to account 11. Any other text gives id 0,
    // which means nothing was chosen.
    BuscarCuenta buscar(*host, [](const QString &texto) {
        return EleccionCuenta{.id = texto == QStringLiteral("1.3")   ? 4
                                    : texto == QStringLiteral("4.1") ? 11
                                                                     : 0};
    });
    std::vector<int> mensajes;
    // Accepting a line commits it through the editor and shows the header again, keys go to the
    // editor, and messages are recorded by number so the test can require none.
    LineaVista vistaLinea(
        *linea, buscar,
        [this] {
            editor->AceptarLinea();
            vista->Mostrar();
        },
        [this](int tecla) { editor->TeclaEdicion(tecla); },
        [&mensajes](int n) { mensajes.push_back(n); });
    // With this rate, 10 units in the foreign currency come to 10 × 40.112 = 401.12 in the
    // accounting currency.
    cotizacion = 40.112;
    vistaLinea.Mostrar();
    vistaLinea.show();
    ASSERT_TRUE(vistaLinea.isVisible());

    QTest::keyClicks(vistaLinea.Debe(), QStringLiteral("1.2x"));
    QTest::keyClick(vistaLinea.Debe(), Qt::Key_Return);
    // "1.2x" makes the fake search return 0, so no debit account is set.
    EXPECT_FALSE(linea->CuentaIngresadaAlDebe()) << "no account is named so";
    vistaLinea.Debe()->clear();
    QTest::keyClicks(vistaLinea.Debe(), QStringLiteral("1.3"));
    QTest::keyClick(vistaLinea.Debe(), Qt::Key_Return);
    ASSERT_TRUE(linea->CuentaIngresadaAlDebe());
    // A new entry's line may carry a credit account too: Enter on the empty box moves on.
    QTest::keyClick(vistaLinea.Haber(), Qt::Key_Return);
    QTest::keyClicks(vistaLinea.Importe()->findChild<QLineEdit *>(), QStringLiteral("10"));
    QTest::keyClick(vistaLinea.Importe()->findChild<QLineEdit *>(), Qt::Key_Return);
    // The accounting-currency amount is derived as soon as the amount is entered: 10 × 40.112 =
    // 401.12.
    EXPECT_DOUBLE_EQ(linea->Modelo().importeMC.Valor(), 401.12);
    // Enter through the rate and the converted amount accepts the line.
    QTest::keyClick(vistaLinea.Tasa()->findChild<QLineEdit *>(), Qt::Key_Return);
    QTest::keyClick(vistaLinea.ImporteMC()->findChild<QLineEdit *>(), Qt::Key_Return);

    EXPECT_TRUE(mensajes.empty());
    EXPECT_DOUBLE_EQ(engine.value(2, kColDebe), 401.12);
    // Row 2 holds the line, with 401.12 in the debit column and the 10 typed in the
    // foreign-currency column.
    EXPECT_NEAR(NumeroDato(modelo->Dato(2, kColImporteME)), 10, 1e-9);
    // The entry does not balance yet: the next line is being edited, its boxes empty.
    EXPECT_EQ(modelo->MarcaEdicion(), 3);
    vistaLinea.Mostrar();
    EXPECT_TRUE(vistaLinea.Debe()->text().isEmpty());

    // The credit line is offered the missing amount and its Enter registers the entry.
    QTest::keyClick(vistaLinea.Debe(), Qt::Key_Return);
    QTest::keyClicks(vistaLinea.Haber(), QStringLiteral("4.1"));
    QTest::keyClick(vistaLinea.Haber(), Qt::Key_Return);
    ASSERT_TRUE(linea->CuentaIngresadaAlHaber());
    EXPECT_DOUBLE_EQ(vistaLinea.Importe()->Text(), 401.12);
    QTest::keyClick(vistaLinea.Importe()->findChild<QLineEdit *>(), Qt::Key_Return);
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(documento->grabados, std::vector<bool>{true});
    EXPECT_LT(modelo->MarcaEdicion(), 0);
}

} // namespace
} // namespace journaldoc::testing
