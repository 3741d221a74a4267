// The options window offscreen: its pages by edition, the first tab, rights, the values it
// loads, Apply, OK and Cancel through the entry class, the default combos kept with their lists,
// the terminals changing the branch and the history deletion.
#include "fixture.h"

#include "listsetup/clsopciones.h"
#include "listsetup/frmopciones.h"
#include "listsetup/sesionopciones.h"

#include "db/connection.h"
#include "suite/clspreferencias.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace listsetup;

namespace opcionestest {
namespace {

// Looks up the window's controls by object name, lists its visible tabs and drives its buttons and
// its modal run.
class Ventana : public OpcionesTest {
protected:
    // A missing control is recorded as a failure naming it, but the null pointer is still returned
    // to the caller.
    template <class T> static T *hijo(QWidget &ventana, const char *nombre)
    {
        T *control = ventana.findChild<T *>(QLatin1String(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    // Collects the titles of the tabs whose isTabVisible is true, in tab order; hidden tabs still
    // count in tabs->count().
    static QStringList solapasVisibles(QWidget &ventana)
    {
        auto *tabs = hijo<QTabWidget>(ventana, "tabConfiguracion");
        QStringList visibles;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                visibles.append(tabs->tabText(i));
        return visibles;
    }
    // Emits the button's Click signal directly, so a press works without showing the window or
    // sending mouse events.
    static void pulsar(QWidget &ventana, const char *boton)
    {
        emit hijo<ui::vymButtonFlat>(ventana, boton)->Click();
    }
    // Reads a preference of user 1 through a new store on the test's connection, so it sees what
    // the window saved.
    QString preferencia(const QString &clave) const
    {
        clsPreferencias store;
        store.setConexion(conexion.get());
        store.setUsuario(1);
        return store.LeerValor(clave);
    }
    // Runs the entry class's Opciones with `accion` done on the open window.
    uint8_t opciones(clsOpciones &entrada, std::function<void(frmOpciones &)> accion)
    {
        // Opciones blocks in a modal window. The zero-delay timer runs the action once that
        // window's event loop is running and the window is the active modal widget.
        QTimer::singleShot(0, [accion] {
            auto *ventana = qobject_cast<frmOpciones *>(QApplication::activeModalWidget());
            ASSERT_NE(ventana, nullptr);
            accion(*ventana);
            // If the action left the window open, it is rejected, which ends the modal loop so
            // that Opciones returns.
            if (ventana->isVisible())
                ventana->reject();
        });
        return entrada.Opciones();
    }
};

TEST_F(Ventana, PagesAndGroupsFollowTheEdition)
{
    struct Caso {
        const char *clave;
        QStringList solapas;
        bool avanzados;
        bool libros;
        bool comentarios;
        bool impuestos;
        bool recetas;
    };
    const QStringList comunes{"Datos Contactos", "Vista de Contactos", "Cotizaciones"};
    // Each key is listed with the tab titles expected to be visible and with which of five groups
    // are shown.
    const Caso casos[] = {
        {"vym01",
         QStringList{"Comprobantes e Impuestos"} + comunes + QStringList{"Tareas", "Otros"}, true,
         true, true, true, false},
        {"VYM02",
         QStringList{"Comprobantes e Impuestos"} + comunes + QStringList{"Tareas", "Otros"}, false,
         false, false, true, false},
        // The books and comments groups stand on the page hidden under this key.
        {"VYM03", QStringList{"Comprobantes"} + comunes + QStringList{"Otros"}, false, true, true,
         false, false},
        {"VYM04",
         QStringList{"Facturación", "Comprobantes e Impuestos", "Precios y Descuentos", "Stock"}
             + comunes + QStringList{"Tareas", "Otros"},
         true, false, true, true, true},
    };
    // Keys are given in either case. The last expectation compares contexto().clave() with
    // "VYM04", so only the fourth key shows the longer classification text.
    for (const Caso &c : casos) {
        contexto().appKey = QLatin1String(c.clave);
        frmOpciones ventana;
        ventana.Cargar();
        EXPECT_EQ(solapasVisibles(ventana), c.solapas) << c.clave;
        EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Organizar Datos"));
        EXPECT_EQ(!hijo<QWidget>(ventana, "lblAvanzados")->isHidden(), c.avanzados) << c.clave;
        EXPECT_EQ(!hijo<QWidget>(ventana, "lblLibros")->isHidden(), c.libros) << c.clave;
        EXPECT_EQ(!hijo<QWidget>(ventana, "lblClasificaciones")->isHidden(), c.comentarios)
            << c.clave;
        EXPECT_EQ(!hijo<QWidget>(ventana, "lblimpuestos")->isHidden(), c.impuestos) << c.clave;
        EXPECT_EQ(!hijo<QWidget>(ventana, "picRecetas")->isHidden(), c.recetas) << c.clave;
        // Loading never enables Apply, and cmbTPOcultar holds four entries under every key.
        EXPECT_FALSE(hijo<QWidget>(ventana, "btnAplicar")->isEnabled()) << c.clave;
        EXPECT_EQ(hijo<ui::vymComboFlat>(ventana, "cmbTPOcultar")->ListCount(), 4);
        EXPECT_EQ(hijo<QLabel>(ventana, "lblIngreseClasificacion")
                      ->text()
                      .endsWith(QStringLiteral("contactos, artículos o comprobantes.")),
                  contexto().clave() == QLatin1String("VYM04"));
    }
}

TEST_F(Ventana, TheRequestedPageIsSelectedAndAnUnknownOneFails)
{
    // ActivarTab chooses the page that opens: 0, 7 and 8 give the titles paired with them here,
    // and 9 makes Cargar throw vb::Error.
    const std::pair<int, const char *> casos[]
        = {{0, "Datos Contactos"}, {7, "Otros"}, {8, "Tareas"}};
    for (const auto &[pagina, titulo] : casos) {
        frmOpciones ventana;
        ventana.ActivarTab = uint8_t(pagina);
        ventana.Cargar();
        auto *tabs = hijo<QTabWidget>(ventana, "tabConfiguracion");
        EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QLatin1String(titulo));
    }
    frmOpciones ventana;
    ventana.ActivarTab = 9;
    EXPECT_THROW(ventana.Cargar(), vb::Error);
}

TEST_F(Ventana, RightsEnableTheirControls)
{
    contexto().appKey = QStringLiteral("VYM04");
    // Only two letters are granted: "E" for MovimientosStock and " T " for Impuestos. With them,
    // the history button, the recipe combo and the contacts label are enabled, while the
    // stock-movement box and the three billing controls stay disabled.
    seguridad.letters = {{"MovimientosStock", "E"}, {"Impuestos", " T "}};
    frmOpciones ventana;
    ventana.Cargar();
    EXPECT_TRUE(hijo<QWidget>(ventana, "btnBorrarHistorial")->isEnabled());
    EXPECT_FALSE(hijo<QWidget>(ventana, "chkMovStock")->isEnabled());
    EXPECT_TRUE(hijo<QWidget>(ventana, "cmbRecetaDefecto")->isEnabled());
    EXPECT_TRUE(hijo<QWidget>(ventana, "lblCContactosDefecto")->isEnabled());
    for (const char *nombre : {"cmbFactTipoComprobante", "cmbUMedidaDefecto", "chkFactVariedad"})
        EXPECT_FALSE(hijo<QWidget>(ventana, nombre)->isEnabled()) << nombre;
}

TEST_F(Ventana, StoredValuesAreShownAndLoadingLeavesNothingPending)
{
    // Stores the alerts list "12,1" and the tasks-panel setting "7_abc_2" for user 1 before the
    // window reads them.
    clsPreferencias store;
    store.setConexion(conexion.get());
    store.setUsuario(1);
    store.GrabarValor(QStringLiteral("AlertasOff"), QStringLiteral("12,1"));
    store.GrabarValor(QStringLiteral("panel_tareaspendientes"), QStringLiteral("7_abc_2"));
    store.Guardar();
    frmOpciones ventana;
    ventana.Cargar();
    // The list "12,1" includes 1, and the alerts box loads unchecked.
    EXPECT_FALSE(hijo<QCheckBox>(ventana, "chkAlertas")->isChecked());
    // The panel setting's underscore-separated fields give 7 days, then "abc", which is not a
    // number and so shows the height 320, and then 2 as tpMovFrecAjenos.
    EXPECT_EQ(hijo<QLineEdit>(ventana, "txtTPDiasFuturos")->text(), QStringLiteral("7"));
    EXPECT_EQ(hijo<QLineEdit>(ventana, "txtTPAltoVentana")->text(), QStringLiteral("320"));
    auto *ocultar = hijo<ui::vymComboFlat>(ventana, "cmbTPOcultar");
    EXPECT_FALSE(ocultar->isHidden()); // multi-user demo under the accounting key
    EXPECT_EQ(ocultar->Text(), QStringLiteral("Sólo asientos"));
    EXPECT_TRUE(hijo<QWidget>(ventana, "chkTPOcultar")->isHidden());
    EXPECT_EQ(ventana.ajustes().tpDiasFuturos, 7);
    EXPECT_EQ(ventana.ajustes().tpMovFrecAjenos, 2);
    auto *aplicar = hijo<ui::vymButtonFlat>(ventana, "btnAplicar");
    EXPECT_FALSE(aplicar->isEnabled());
    // Only a user change, here a click on the alerts box, enables Apply.
    hijo<QCheckBox>(ventana, "chkAlertas")->click();
    EXPECT_TRUE(aplicar->isEnabled());
}

TEST_F(Ventana, BillingValuesAndDefaultsAreLoaded)
{
    contexto().appKey = QStringLiteral("VYM04");
    // The text "12" drives the three billing boxes one character each: "1" gives Checked, "2"
    // gives PartiallyChecked, and the missing third character gives Unchecked.
    ejecutar(QStringLiteral(
        "Update genParametros Set ParTexto = '12' Where ParNombre = 'com_NivelAsociacion'"));
    ejecutar(
        QStringLiteral("Update genParametros Set ParValor = 2 Where ParNombre = 'defUMedida'"));
    ejecutar(QStringLiteral(
        "Update genParametros Set ParValor = 99 Where ParNombre = 'defEstadoStock'"));
    frmOpciones ventana;
    ventana.Cargar();
    EXPECT_EQ(hijo<QCheckBox>(ventana, "chkFactVariedad")->checkState(), Qt::Checked);
    EXPECT_EQ(hijo<QCheckBox>(ventana, "chkFactEstado")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(hijo<QCheckBox>(ventana, "chkFactImporte")->checkState(), Qt::Unchecked);
    // The stored unit 2 selects the item with data 2 and is copied to the Tag as text.
    auto *unidades = hijo<ui::vymComboFlat>(ventana, "cmbUMedidaDefecto");
    EXPECT_EQ(unidades->ItemData(unidades->ListIndex()), 2);
    EXPECT_EQ(unidades->Tag(), QStringLiteral("2"));
    // A stored default no longer in the list shows the first entry, whose id goes to the Tag.
    auto *estados = hijo<ui::vymComboFlat>(ventana, "cmbEdoStockDefecto");
    EXPECT_EQ(estados->ListIndex(), 0);
    EXPECT_EQ(estados->Tag(), QString::number(estados->ItemData(0)));
    // Filling the combos with their stored defaults does not enable Apply, and loading shows no
    // error.
    EXPECT_FALSE(hijo<QWidget>(ventana, "btnAplicar")->isEnabled());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}

TEST_F(Ventana, ApplyWritesOkClosesAndCancelKeepsWhatWasApplied)
{
    contexto() = {}; // the entry class writes the session
    clsOpciones entrada;
    // Opciones returns 0 without a connection, and again without a company, before any window
    // opens.
    EXPECT_EQ(entrada.Opciones(), 0); // no connection: nothing shown
    entrada.setConexionRDO(conexion);
    entrada.setQKEYAPP(QStringLiteral("vym01"));
    entrada.setUsuario(1);
    EXPECT_EQ(entrada.Opciones(), 0); // no company
    entrada.setIDEmpresa(1);
    // "101" differs from the seeded "000", so the check after the saves can tell that it was left
    // alone.
    ejecutar(QStringLiteral(
        "Update genParametros Set ParTexto = '101' Where ParNombre = 'com_NivelAsociacion'"));
    // This row supplies the branch 2 asserted after the first Opciones call.
    ejecutar(QStringLiteral("Insert Into genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, "
                            "CTeValor1) Values (86, 50, 'PC O''Brien', 2)"));

    EXPECT_EQ(opciones(entrada,
                       [](frmOpciones &v) {
                           hijo<QLineEdit>(v, "txtTPDiasFuturos")->setText(QStringLiteral("5"));
                           hijo<QLineEdit>(v, "txtTPAltoVentana")->setText(QStringLiteral("100"));
                           hijo<QCheckBox>(v, "chkAlertas")->setChecked(false);
                           // Apply writes the values but leaves the window open, and the height of
                           // 100 comes back as 320.
                           pulsar(v, "btnAplicar");
                           EXPECT_TRUE(v.isVisible());
                           EXPECT_EQ(hijo<QLineEdit>(v, "txtTPAltoVentana")->text(),
                                     QStringLiteral("320"));
                           hijo<QLineEdit>(v, "txtTPDiasFuturos")->setText(QStringLiteral("9"));
                           // Cancel after Apply keeps the applied 5 and drops the 9 typed since,
                           // and Opciones still returns 1.
                           pulsar(v, "btnCancelar");
                       }),
              1);
    EXPECT_EQ(entrada.TPDiasFuturos(), 5);
    EXPECT_EQ(entrada.TPAltoVentana(), 320);
    EXPECT_EQ(entrada.EmpresasAlertasOFF(), QStringLiteral("1"));
    // The preference joins the days, the height and a third field of 0 with underscores.
    EXPECT_EQ(preferencia(QStringLiteral("panel_tareaspendientes")), QStringLiteral("5_320_0"));
    // Under the accounting key no billing parameter is written.
    EXPECT_EQ(vb::CStr(valor(QStringLiteral(
                  "Select ParTexto From genParametros Where ParNombre = 'com_NivelAsociacion'"))),
              QStringLiteral("101"));
    // The workstation's branch became the session's.
    EXPECT_EQ(entrada.IDSucursal(), 2);

    EXPECT_EQ(opciones(entrada,
                       [](frmOpciones &v) {
                           EXPECT_EQ(hijo<QLineEdit>(v, "txtTPDiasFuturos")->text(),
                                     QStringLiteral("5"));
                           hijo<QLineEdit>(v, "txtTPDiasFuturos")->setText(QStringLiteral("3"));
                           // OK saves the 3 and closes the window, so the timer action has nothing
                           // left to reject.
                           pulsar(v, "btnAceptar");
                           EXPECT_FALSE(v.isVisible());
                       }),
              1);
    EXPECT_EQ(entrada.TPDiasFuturos(), 3);
    EXPECT_EQ(preferencia(QStringLiteral("panel_tareaspendientes")), QStringLiteral("3_320_0"));

    // An unknown page makes Opciones return 9 and show one error, headed by the routine's name and
    // the window caption.
    entrada.setActivarTab(9);
    EXPECT_EQ(entrada.Opciones(), 9);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith("Error - Opciones|Organizar Datos|9 - "));
}

TEST_F(Ventana, AFailingSaveKeepsTheWindowOpenAndTheRowsAsBefore)
{
    contexto().appKey = QStringLiteral("VYM04");
    // fallarAlActualizar is set on defUMedida so that the save started by OK fails.
    fallarAlActualizar(QStringLiteral("defUMedida"));
    seguridad.letters = {{"MovimientosStock", "T"}};
    frmOpciones ventana;
    ventana.Cargar();
    ventana.show();
    hijo<QCheckBox>(ventana, "chkMovStock")->setChecked(true);
    pulsar(ventana, "btnAceptar");
    // After the failure, the window stays open and one error names AplicarCambios. com_HacerLogs
    // still reads 0, and Apply stays enabled so the change can be saved again.
    EXPECT_TRUE(ventana.isVisible());
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith("Error - AplicarCambios|Organizar Datos|"));
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "Select ParValor From genParametros Where ParNombre = 'com_HacerLogs'"))),
              0);
    EXPECT_TRUE(hijo<QWidget>(ventana, "btnAplicar")->isEnabled());
}

TEST_F(Ventana, ADefaultComboIsSavedBeforeItsListAndRefilledAfter)
{
    contexto().appKey = QStringLiteral("VYM04");
    seguridad.letters = {{"Articulos", "T"}};
    // The class registered under this name reports idmodificado 1, and its calls are recorded in
    // log.
    registrar(QStringLiteral("ABMGenerico.clsAMBGenerico"),
              {{QStringLiteral("idmodificado"), vb::Variant(int32_t(1))}});
    frmOpciones ventana;
    ventana.Cargar();
    auto *unidades = hijo<ui::vymComboFlat>(ventana, "cmbUMedidaDefecto");
    const int otra = unidades->FindData(2);
    // Selecting unit 2 and pressing the list button asks whether to take that unit as the default.
    // The answer 1 saves defUMedida as 2 and updates the Tag before the list editor is called.
    unidades->setListIndex(otra);
    dialogs.answers = {1}; // OK: take it as the default
    pulsar(ventana, "btnUMedida");
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_TRUE(dialogs.infos[0].contains(QStringLiteral("Ha seleccionado otra unidad de medida")));
    EXPECT_TRUE(dialogs.infos[0].endsWith(QStringLiteral("|33|ATENCIÓN")));
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "Select ParValor From genParametros Where ParNombre = 'defUMedida'"))),
              2);
    EXPECT_EQ(unidades->Tag(), QStringLiteral("2"));
    EXPECT_TRUE(log.contains(QStringLiteral("clsAMBGenerico Call ActivarABM(72,0,)")));

    // The unit selected is gone from the list when it comes back: the first one is shown, the
    // Tag keeps the stored id.
    ejecutar(
        QStringLiteral("Delete From genCodigoTexto Where CTeIDTipoVista = 72 And CTeCodigo = 2"));
    dialogs.answers = {2}; // Cancel would go back to the stored default: nothing is asked now
    pulsar(ventana, "btnUMedida");
    // The count stays at one, so no question was shown for this press.
    EXPECT_EQ(dialogs.infos.size(), 1);
    EXPECT_EQ(unidades->ListIndex(), 0);
    EXPECT_EQ(unidades->Tag(), QStringLiteral("2"));
}

TEST_F(Ventana, TerminalsMovingTheWorkstationChangeTheBranch)
{
    contexto().appKey = QStringLiteral("VYM04");
    contexto().sucursal = 1;
    seguridad.letters = {{"ConfigurarComprobantes", "T"}};
    registrar(QStringLiteral("ABMGenerico.clsAMBGenerico"),
              {{QStringLiteral("idmodificado"), vb::Variant(int32_t(1))}});
    frmOpciones ventana;
    ventana.Cargar();
    auto *tipos = hijo<ui::vymComboFlat>(ventana, "cmbFactTipoComprobante");
    ejecutar(QStringLiteral("Insert Into genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, "
                            "CTeValor1) Values (86, 50, 'PC O''Brien', 2)"));
    // With the row of value 2 present, the terminals button sets the session's branch to 2. The
    // document-type combo is refilled with nothing selected and stays enabled.
    pulsar(ventana, "btnTerminales");
    EXPECT_EQ(contexto().sucursal, 2);
    EXPECT_EQ(tipos->ListIndex(), -1);
    EXPECT_TRUE(tipos->isEnabled());

    ejecutar(
        QStringLiteral("Delete From genCodigoTexto Where CTeIDTipoVista = 86 And CTeCodigo = 50"));
    // Once the row is gone, the branch falls to 0 and the combo is emptied and disabled, while its
    // label stays enabled.
    pulsar(ventana, "btnTerminales");
    EXPECT_EQ(contexto().sucursal, 0);
    EXPECT_EQ(tipos->ListCount(), 0);
    EXPECT_FALSE(tipos->isEnabled());
    EXPECT_TRUE(hijo<QWidget>(ventana, "lblFactTCompDefecto")->isEnabled());
}

TEST_F(Ventana, HistoryOfTheBranchOrTheCompanyIsDeletedAfterAsking)
{
    contexto().sucursal = 2;
    // Inserts two log rows of type 1 for company 1, one for branch 1 and one for branch 2.
    for (const char *fila : {"1, 1, 1", "1, 1, 2"})
        ejecutar(QStringLiteral("Insert Into sysLogs (SLoFecha, SLoTipo, SLoEmpresa, SLoLocal) "
                                "Values ('2026-01-01', %1)")
                     .arg(QLatin1String(fila)));
    frmOpciones ventana;
    ventana.Cargar();
    dialogs.answers = {2}; // Cancel
    // Each call shows one question, as the two recorded infos after these two calls show.
    ventana.ConfirmarBorrarHistorial();
    dialogs.answers = {7}; // No: the branch only
    ventana.ConfirmarBorrarHistorial();
    ASSERT_EQ(dialogs.infos.size(), 2);
    EXPECT_TRUE(dialogs.infos[1].contains(QStringLiteral("“Sucursal Norte”")));
    EXPECT_TRUE(dialogs.infos[1].endsWith(QStringLiteral("|547|Organizar Datos")));
    // Only the branch 2 row is gone, so one row of type 1 remains.
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("Select Count(*) From sysLogs Where SLoTipo = 1"))), 1);

    contexto().sucursal = 0;
    // With no branch set, two OK answers are queued, and the company's whole history of type 1 is
    // deleted.
    dialogs.answers = {1, 1};
    ventana.ConfirmarBorrarHistorial();
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("Select Count(*) From sysLogs Where SLoTipo = 1"))), 0);
}

} // namespace
} // namespace opcionestest

namespace opcionestest {
namespace {

TEST_F(Ventana, EnterMovesOnToTheNextShownFieldOnly)
{
    struct Caso {
        const char *clave;
        const char *destino; // null: the focus stays
    };
    // Return in the days field moves focus to the next field shown under each key: the combo for
    // vym01 and the check box for VYM02. Under VYM03 no next field is shown, so the focus stays
    // put.
    for (const Caso &c :
         {Caso{"vym01", "cmbTPOcultar"}, Caso{"VYM02", "chkTPOcultar"}, Caso{"VYM03", nullptr}}) {
        contexto().appKey = QLatin1String(c.clave);
        frmOpciones ventana;
        ventana.ActivarTab = 8;
        ventana.Cargar();
        ventana.show();
        // The window is made active so that focusWidget reports the focus moved by the key press
        // while running offscreen.
        QApplication::setActiveWindow(&ventana);
        auto *dias = hijo<QLineEdit>(ventana, "txtTPDiasFuturos");
        dias->setFocus();
        QTest::keyClick(dias, Qt::Key_Return);
        QWidget *esperado = c.destino ? hijo<QWidget>(ventana, c.destino) : dias;
        EXPECT_EQ(QApplication::focusWidget(), esperado) << c.clave;
    }
}

TEST_F(Ventana, AValueOutOfRangeStopsTheLoadingWithItsMessage)
{
    clsPreferencias store;
    store.setConexion(conexion.get());
    store.setUsuario(1);
    // The third field, -1, is out of range, so loading stops with one error from
    // InicializarValoresControles.
    store.GrabarValor(QStringLiteral("panel_tareaspendientes"), QStringLiteral("2_320_-1"));
    store.Guardar();
    frmOpciones ventana;
    ventana.Cargar();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(
        dialogs.errors[0].startsWith("Error - InicializarValoresControles|Organizar Datos|6 - "))
        << dialogs.errors[0].toStdString();
}

} // namespace
} // namespace opcionestest
