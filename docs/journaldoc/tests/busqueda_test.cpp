// The find-entries dialog driven with the keyboard, its checks, the books list, and the find
// keys of the document (Control+B and F3) over the demo company.
#include "aplicacionprueba.h"
#include "hostprueba.h"

#include "docs/journaldoc/busquedaasientos.h"
#include "docs/journaldoc/librosasientos.h"

#include "calcctl/calcctl.h"
#include "datectl/vymdate.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace journaldoc::testing {
namespace {

// Each test gets a new search dialog. It holds a callback that logs every searched text and
// answers with whatever `eleccion` holds at that moment, and one that logs help keys.
class BusquedaTest : public ConAplicacion<DocumentoTest> {
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        // The shared window is unloaded and the shared fields reset before each test, so nothing
        // kept from an earlier find leaks in.
        BusquedaAsientos::Descargar();
        BusquedaAsientos::Campos() = CamposBusqueda{};
        // The help test later expects this key to reach the help callback unchanged.
        campos.claveAplicacion = QStringLiteral("VYM01");
        ventana = std::make_unique<frmFind>(*host, campos, [this](const QString &texto) {
            textosBuscados << texto;
            return eleccion;
        }, [this](const QString &clave) { ayudas << clave; });
        ventana->show();
        ventana->activateWindow();
        // Keyboard events need the dialog to be the active window, so SetUp stops the test here if
        // it never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    }

    // The shared window is unloaded again, because the Control+B test checks for it through
    // BusquedaAsientos::Ventana.
    void TearDown() override { BusquedaAsientos::Descargar(); }

    QWidget *foco() const { return QApplication::focusWidget(); }
    // The field that holds the focus, by its name ("" for none).
    QString campoEnfocado() const
    {
        // The first loop climbs from the focus to the dialog's named direct child, so a focus
        // inside a composite box reports the box. The second loop reports flat buttons by caption,
        // which is why a path can end in "&Aceptar".
        for (QWidget *w = foco(); w; w = w->parentWidget())
            if (!w->objectName().isEmpty() && w->parentWidget() == ventana.get())
                return w->objectName();
        for (QWidget *w = foco(); w; w = w->parentWidget())
            if (auto *b = qobject_cast<ui::vymButtonFlat *>(w))
                return b->Caption();
        return {};
    }
    // Enter goes to whichever widget holds the focus, the way a user would press it.
    void enter() { QTest::keyClick(foco(), Qt::Key_Return); }

    // The dialog writes into this by reference: OK sets `aceptado` and fills `criterios`.
    CamposBusqueda campos;
    std::unique_ptr<frmFind> ventana;
    // The search callback returns this value, so tests set it before pressing Enter on the account
    // box.
    EleccionCuenta eleccion;
    QStringList textosBuscados;
    QStringList ayudas;
};

TEST_F(BusquedaTest, TheDialogLoadsEmptyWithItsCaptionsAndLists)
{
    EXPECT_EQ(ventana->windowTitle(), "Búsqueda de Asientos");
    EXPECT_EQ(ventana->cfCriterio().ListCount(), 2);
    EXPECT_EQ(ventana->cfCriterio().ListIndex(), 0);
    EXPECT_EQ(ventana->cfCriterio().List(1), "Coincidencia en alguno de los filtros ingresados");
    EXPECT_EQ(ventana->cfEstado().ListCount(), 3);
    EXPECT_EQ(ventana->cfEstado().ItemData(2), 3);
    // The state list has three items but none is selected at load.
    EXPECT_EQ(ventana->cfEstado().ListIndex(), -1);
    EXPECT_FALSE(ventana->odInicio().HasValue());
    EXPECT_FALSE(ventana->odFin().HasValue());
    EXPECT_FALSE(ventana->ocImporte().HasValue());
    EXPECT_EQ(ventana->bfOK().Caption(), "&Aceptar");
    // Every book, by name, with its code.
    const int libros = vb::CLng(valor(QStringLiteral("Select Count(*) From genLibros")));
    EXPECT_EQ(ventana->cfLibro().ListCount(), libros);
    // The alphabetically first name sits at index 0, so the list is sorted by name; the name is
    // trimmed before lookup.
    const int primero = ventana->cfLibro().FindItem(
        vb::CStr(valor("Select LibNombre From genLibros Order By LibNombre")).trimmed());
    EXPECT_EQ(primero, 0);
    EXPECT_EQ(ventana->cfLibro().Text(), "");
    // Buttons right-aligned on the strip: help 80 twips from the edge, 100 between them.
    EXPECT_NEAR(ventana->bfHelp().geometry().right() + 1, (6090 - 80) / 15, 1);
    EXPECT_LT(ventana->bfOK().x(), ventana->bfCancel().x());
}

TEST_F(BusquedaTest, EnterWalksTheFieldsSkippingEmptyOnesAndOkHandsBackTheCriteria)
{
    ventana->cfCriterio().setFocus();
    // With the start date empty, Enter skips the end date. With the lower amount empty, it skips
    // the upper one and goes straight to OK.
    const QStringList esperado = {"odInicio", "cfLibro", "cfEstado", "tLeyenda", "tCuenta",
                                  "ocImporte", "&Aceptar"};
    QStringList recorrido;
    for (int i = 0; i < esperado.size(); ++i) {
        // The state and the legend are filled on the way, so they become the only real criteria.
        if (campoEnfocado() == u"cfEstado")
            ventana->cfEstado().setListIndex(2);
        if (campoEnfocado() == u"tLeyenda")
            QTest::keyClicks(foco(), "  Pago ");
        enter();
        recorrido << campoEnfocado();
    }
    EXPECT_EQ(recorrido, esperado);
    enter(); // on OK
    EXPECT_TRUE(ventana->isHidden());
    EXPECT_TRUE(campos.aceptado);
    const CriteriosBusqueda &c = campos.criterios;
    // Match mode 0 means every filter must match.
    EXPECT_TRUE(c.todos);
    // List index 2 carries item data 3.
    EXPECT_EQ(c.estado, 3);
    // The legend is handed back untrimmed.
    EXPECT_EQ(c.leyenda, "  Pago ");
    EXPECT_EQ(c.fechaDesde, "");
    EXPECT_EQ(c.fechaHasta, "");
    EXPECT_EQ(c.libro, 0);
    EXPECT_EQ(c.cuenta, 0);
    EXPECT_EQ(c.importeDesde, 0);
    // The account box was empty when passed, so the search callback never ran.
    EXPECT_TRUE(textosBuscados.isEmpty()) << "a blank account box searches nothing";
    EXPECT_TRUE(host->dialogos.infos.empty());
}

TEST_F(BusquedaTest, ALaterFirstDateIsRefusedWith849AndEqualOrSingleDatesPass)
{
    ventana->odInicio().setValue(vb::DateSerial(2026, 3, 10));
    ventana->odFin().setValue(vb::DateSerial(2026, 3, 9));
    ventana->odFin().setFocus();
    enter();
    // Enter on the end date refuses an end before the start with one message and sends the focus
    // back to the start date.
    ASSERT_EQ(host->dialogos.infos.size(), 1u);
    EXPECT_EQ(host->dialogos.infos[0].prompt, "La fecha hasta es mayor al inicio.");
    EXPECT_EQ(host->dialogos.infos[0].buttons, 48);
    EXPECT_EQ(host->dialogos.infos[0].title, "Ingreso de Asientos");
    EXPECT_EQ(campoEnfocado(), "odInicio");

    // OK refuses the same and the dialog stays.
    ventana->Aceptar();
    EXPECT_EQ(host->dialogos.infos.size(), 2u);
    EXPECT_FALSE(ventana->isHidden());
    EXPECT_FALSE(campos.aceptado);

    ventana->odInicio().setFocus();
    enter();
    // Once a start date is filled, Enter no longer skips the end date.
    EXPECT_EQ(campoEnfocado(), "odFin");
    ventana->odFin().setValue(vb::DateSerial(2026, 3, 10));
    // Equal dates pass, and the focus moves on to the book.
    enter();
    EXPECT_EQ(campoEnfocado(), "cfLibro");
    // A start date alone is valid; the missing end comes back as an empty string.
    ventana->odFin().Clear();
    ventana->Aceptar();
    EXPECT_TRUE(campos.aceptado);
    // The expected text is built with the same date-to-string conversion as the dialog, so the
    // check does not depend on the date format.
    EXPECT_EQ(campos.criterios.fechaDesde, vb::CStr(vb::Variant(vb::DateSerial(2026, 3, 10))));
    EXPECT_EQ(campos.criterios.fechaHasta, "");
    EXPECT_EQ(host->dialogos.infos.size(), 2u);
}

TEST_F(BusquedaTest, OnlyRealCriteriaCountAndCancelKeepsTheLastAcceptedOnes)
{
    // The match mode, a blank legend and a zero amount are no criteria.
    ventana->cfCriterio().setListIndex(1);
    QTest::keyClicks(&ventana->tLeyenda(), "   ");
    ventana->ocImporte().setText(vb::Variant(0.0));
    ventana->Aceptar();
    EXPECT_FALSE(campos.aceptado);
    EXPECT_FALSE(campos.criterios.todos);
    EXPECT_EQ(campos.criterios.leyenda, "");

    // A lower amount above the upper one is handed back as typed.
    ventana->ocImporte().setText(vb::Variant(500.0));
    ventana->ocImporte2().setText(vb::Variant(100.0));
    ventana->Aceptar();
    EXPECT_TRUE(campos.aceptado);
    EXPECT_EQ(campos.criterios.importeDesde, 500);
    EXPECT_EQ(campos.criterios.importeHasta, 100);

    // OK hid the dialog, so it is shown again before the cancel checks.
    ventana->show();
    ventana->ocImporte().setText(vb::Variant(7.0));
    QTest::keyClick(&ventana->tLeyenda(), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_FALSE(ventana->isHidden()) << "Escape with Shift does nothing";
    // A plain Escape cancels and hides the dialog. The criteria stay those of the last OK, so the
    // 7 just typed is not kept.
    QTest::keyClick(&ventana->tLeyenda(), Qt::Key_Escape);
    EXPECT_TRUE(ventana->isHidden());
    EXPECT_FALSE(campos.aceptado);
    EXPECT_EQ(campos.criterios.importeDesde, 500);

    ventana->MostrarAyuda();
    EXPECT_EQ(ayudas, QStringList{"VYM01"});
}

TEST_F(BusquedaTest, ABookMustBeOneOfTheListAndAnAccountOneTheSearchChose)
{
    ventana->cfLibro().setFocus();
    // Enter on a book name not in the list keeps the focus and selects the whole text for
    // retyping.
    QTest::keyClicks(foco(), "Zzz ningun libro");
    enter();
    EXPECT_EQ(campoEnfocado(), "cfLibro");
    EXPECT_EQ(ventana->cfLibro().SelLength(), int(ventana->cfLibro().Text().size()));
    ventana->cfLibro().setListIndex(0);
    enter();
    EXPECT_EQ(campoEnfocado(), "cfEstado");

    // An id above 32767 comes back whole; the box shows the account and its project.
    const int32_t id = vb::CLng(valor("Select Min(CueID) From cceCuentas Where CueEsCarpeta = 0"));
    const QString codigo = vb::CStr(valor(QStringLiteral("Select CueCodigo From cceCuentas Where CueID = %1").arg(id)));
    ventana->tCuenta().setFocus();
    QTest::keyClicks(foco(), "caja");
    // An id of 0 means the search chose nothing.
    eleccion = {0, 0, 0, {}, {}};
    enter();
    // The search receives exactly the typed text.
    EXPECT_EQ(textosBuscados, QStringList{"caja"});
    EXPECT_EQ(campoEnfocado(), "tCuenta") << "nothing chosen: the focus stays";
    // Adding 40000 gives an id with no matching account row, so the choice is refused and the
    // typed text stays.
    eleccion = {id + 40000, 2, 3, "Obra", "Ventas"};
    enter();
    EXPECT_EQ(campoEnfocado(), "tCuenta") << "an id that is no account: the focus stays";
    EXPECT_EQ(ventana->tCuenta().text(), "caja");
    eleccion = {id, 2, 3, "Obra", "Ventas"};
    enter();
    EXPECT_EQ(campoEnfocado(), "ocImporte");
    // An accepted account shows its code, then " - " and more text.
    EXPECT_TRUE(ventana->tCuenta().text().startsWith(codigo + " - "));
    // The criteria take the account, project and department at once, before any OK.
    EXPECT_EQ(campos.criterios.cuenta, id);
    EXPECT_EQ(campos.criterios.proyecto, 2);
    EXPECT_EQ(campos.criterios.departamento, 3);

    // Back in the box, Enter goes on without a search; typing drops the account.
    ventana->tCuenta().setFocus();
    // Enter on a box that already holds a chosen account does not search again; the count stays at
    // 3.
    enter();
    EXPECT_EQ(textosBuscados.size(), 3);
    ventana->tCuenta().setFocus();
    // Any keystroke drops the chosen account and its project.
    QTest::keyClick(foco(), Qt::Key_X);
    EXPECT_EQ(campos.criterios.cuenta, 0);
    EXPECT_EQ(campos.criterios.proyecto, 0);
    // Leaving the box now searches the typed text.
    ventana->tLeyenda().setFocus();
    // Events are processed so the focus-out handling runs before the count is checked.
    QApplication::processEvents();
    EXPECT_EQ(textosBuscados.size(), 4);
}

TEST_F(BusquedaTest, TheBooksListCanLeaveOutTheSystemBooks)
{
    ui::vymComboFlat combo;
    // The stale item must go: after loading, the count matches the database exactly.
    combo.AddItem("viejo");
    // With true, the five system books from the configuration are left out.
    CargarComboLibros(*host, combo, true);
    const LibrosSistema &l = host->cfg.libros;
    const QString propios = QStringLiteral("Select Count(*) From genLibros Where LibCodigo Not In (%1, %2, %3, %4, %5)")
                                .arg(l.resumen).arg(l.apertura).arg(l.diferenciaCambio)
                                .arg(l.primeraApertura).arg(l.cierre);
    EXPECT_EQ(combo.ListCount(), vb::CLng(valor(propios)));
    for (int i = 0; i < combo.ListCount(); ++i) {
        const int32_t codigo = combo.ItemData(i);
        EXPECT_TRUE(codigo != l.resumen && codigo != l.apertura && codigo != l.diferenciaCambio
                    && codigo != l.primeraApertura && codigo != l.cierre)
            << codigo;
        // Names are listed without padding.
        EXPECT_EQ(combo.List(i), combo.List(i).trimmed());
    }

    // Dropping the view makes the books query fail. The failure is reported once as an error and
    // does not throw out of the call.
    conexion->execute("Drop View genLibros");
    CargarComboLibros(*host, combo, false);
    ASSERT_EQ(host->dialogos.errores.size(), 1u);
    EXPECT_EQ(host->dialogos.errores[0].prompt, "Error al cargar el combo de libros.");
}

// The document's find: Control+B shows the dialog, F3 repeats the find without it, also after
// the window was unloaded at a document's shut-down.
TEST_F(BusquedaTest, ControlBFindsByLegendAndF3RepeatsTheLastFind)
{
    // The fixture's own dialog is destroyed, so only the document's shared window takes part.
    ventana.reset();
    BusquedaAsientos busquedaDocumento(*host, [](const QString &) { return EleccionCuenta{}; },
                                       [](const QString &) {});
    VistasAsientos documento(*host, grilla, busquedaDocumento);
    // This is the first entry whose legend starts with the searched words and whose state is not
    // 9.
    const int32_t pago = vb::CLng(valor("Select Min(AsiID) From cceAsientos Where AsiLeyenda Like 'Pago de servicios%' And AsiEstado <> 9"));
    ASSERT_GT(pago, 0);

    int mostrada = 0;
    // TeclaBusqueda shows the dialog and returns only after it closes. A zero-time timer therefore
    // acts from inside that wait: it fills the legend and accepts, and counts each showing.
    auto responder = [&](const QString &leyenda) {
        QTimer::singleShot(0, [&mostrada, leyenda] {
            frmFind *f = BusquedaAsientos::Ventana();
            ASSERT_NE(f, nullptr);
            ++mostrada;
            f->tLeyenda().setText(leyenda);
            f->Aceptar();
        });
    };
    responder(QStringLiteral("Pago de serv*"));
    // The star in "Pago de serv*" matches the rest of the legend.
    EXPECT_TRUE(TeclaBusqueda(*host, documento, Qt::Key_B, Qt::ControlModifier, true));
    EXPECT_EQ(mostrada, 1);
    // SetUp cleared the shared fields, so this key was filled in when the document showed the
    // dialog.
    EXPECT_EQ(BusquedaAsientos::Campos().claveAplicacion, "VYM01");
    // The results are shown in the custom view.
    EXPECT_EQ(documento.Vista(), kVistaPersonalizada);
    EXPECT_TRUE(grilla.ids().contains(pago));

    // F3 repeats with the kept criteria and shows no dialog.
    conexion->execute(QStringLiteral("Update cceAsientos Set AsiLeyenda = 'Otra cosa' Where AsiID = %1").arg(pago));
    EXPECT_TRUE(TeclaBusqueda(*host, documento, Qt::Key_F3, Qt::NoModifier, true));
    EXPECT_EQ(mostrada, 1);
    EXPECT_FALSE(grilla.ids().contains(pago));

    // Control+F3 and a disabled find link leave the key alone.
    EXPECT_FALSE(TeclaBusqueda(*host, documento, Qt::Key_F3, Qt::ControlModifier, true));
    EXPECT_FALSE(TeclaBusqueda(*host, documento, Qt::Key_B, Qt::ControlModifier, false));

    // Unloaded: the next show loads empty boxes, but F3 still uses the kept legend.
    BusquedaAsientos::Descargar();
    EXPECT_EQ(BusquedaAsientos::Ventana(), nullptr);
    conexion->execute(QStringLiteral("Update cceAsientos Set AsiLeyenda = 'Pago de servicios' Where AsiID = %1").arg(pago));
    // After unloading, Shift+F3 still repeats with the kept legend and does not create a window.
    EXPECT_TRUE(TeclaBusqueda(*host, documento, Qt::Key_F3, Qt::ShiftModifier, true));
    EXPECT_TRUE(grilla.ids().contains(pago));
    EXPECT_EQ(BusquedaAsientos::Ventana(), nullptr);

    // On a view, F3 opens the dialog; cancelled, nothing is loaded.
    documento.setVista(kVistaRecientes);
    const auto antes = grilla.ids();
    QTimer::singleShot(0, [&mostrada] {
        frmFind *f = BusquedaAsientos::Ventana();
        ASSERT_NE(f, nullptr);
        ++mostrada;
        EXPECT_EQ(f->tLeyenda().text(), "");
        f->Cancelar();
    });
    EXPECT_TRUE(TeclaBusqueda(*host, documento, Qt::Key_F3, Qt::NoModifier, true));
    EXPECT_EQ(mostrada, 2);
    EXPECT_EQ(grilla.ids(), antes);
}

} // namespace
} // namespace journaldoc::testing
