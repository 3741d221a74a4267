// The edit panel over the entries grid, driven with the mouse and the keyboard as a user does.
#include "aplicacionprueba.h"
#include "edicionprueba.h"

#include "docs/journaldoc/cabezalvista.h"
#include "docs/journaldoc/eventosgrilla.h"
#include "docs/journaldoc/lineavista.h"
#include "docs/journaldoc/paneledicion.h"

#include "calcctl/calcctl.h"
#include "grid/flexgrid.h"
#include "grid/gridfile.h"
#include "ui/propertybag.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>

namespace journaldoc::testing {
namespace {

constexpr int kTwips = 15;

class PanelTest : public ConAplicacion<EdicionTest> {
protected:
    void SetUp() override
    {
        EdicionTest::SetUp();
        // The same editor as the base's, over a grid widget's engine.
        editor.reset();
        AjustesGrilla ajustes;
        ajustes.monedaContable = kPesos;
        ajustes.datoMoneda = [](int16_t m) {
            FormatosMoneda f;
            f.simbolo = m == kDolares ? QStringLiteral("U$S") : QStringLiteral("$");
            return f;
        };
        ventana.resize(1000, 420);
        grid = new grid::FlexGrid(&ventana);
        grid->setGeometry(0, 0, 1000, 420);
        modelo = std::make_unique<ModeloAsientos>(grid->engine(), ajustes);
        documento = std::make_unique<DocumentoFalso>(*modelo);
        linea = std::make_unique<LineaModelo>(kPesos, ajustes.datoMoneda);
        linea->Modelo().GetTCME = [this](int16_t m) { return modelo->TasaCambioAsiento(m); };
        // Quoted as the rate service quotes: pesos to dollars is the inverse of dollars to pesos.
        linea->Modelo().TasaCambio = [this](int16_t de, int16_t) {
            return de == kPesos ? 1 / cotizacion : cotizacion;
        };
        editor = std::make_unique<EdicionAsientos>(*modelo, *host, *documento, cabezal, *linea);
        // The demo chart: "1.1" is a peso account, "1.3" a dollar account.
        buscar = std::make_unique<BuscarCuenta>(*host, [this](const QString &texto) {
            if (alElegir)
                alElegir();
            const int32_t id = texto == QStringLiteral("4.1")   ? 11
                               : texto == QStringLiteral("1.1") ? 2
                               : texto == QStringLiteral("1.3") ? 4
                                                                : 0;
            return EleccionCuenta{.id = id};
        });
        const auto textos = [this](int n) { return host->Texto(n); };
        panel = new PanelEdicion(*grid, *modelo, cabezal, *linea, &ventana);
        vistaCabezal = new CabezalVista(cabezal, *editor, textos, panel);
        vistaLinea = new LineaVista(
            *linea, *buscar,
            [this] {
                entregadas.push_back(linea->GetValorCuenta(linea->CuentaIngresadaAlDebe()));
                eventos->EditOK();
            },
            [this](int tecla) {
                editor->TeclaEdicion(tecla);
                refrescar();
            },
            [this](int n) { mensajes.push_back(n); }, panel);
        panel->setVistas(vistaCabezal, vistaLinea);
        eventos = new EventosGrilla(
            *grid, *modelo, *editor, cabezal, *vistaLinea, *panel, textos, [this] { refrescar(); },
            &ventana);
        eventos->eliminar = [this](bool entero) { eliminados.emplace_back(entero, modelo->Row()); };
        // The document follows the grid's cursor as it does.
        QObject::connect(grid, &grid::FlexGrid::RowColChange, &ventana, [this] {
            if (sincronizando)
                return;
            modelo->setRow(grid->Row());
            editor->CambioFila();
            refrescar();
        });
        ventana.show();
    }

    // What the document does after every change: the panel placed and shown as the editor left it.
    void refrescar()
    {
        panel->UbicarEdicion();
        vistaCabezal->Mostrar();
        vistaLinea->setVisible(linea->Visible());
        if (linea->Visible())
            vistaLinea->Mostrar();
        const int fila = std::clamp(modelo->Row(), modelo->FixedRows(), modelo->Rows() - 1);
        sincronizando = true;
        if (grid->Row() != fila)
            grid->Select(fila, 0);
        sincronizando = false;
    }

    // A point inside cell (fila, col) of the grid's viewport.
    QPoint celda(int fila, int col) const
    {
        return {grid->ColPos(col) / kTwips + 5, grid->RowPos(fila) / kTwips + 4};
    }
    void clic(int fila, int col = 0, Qt::MouseButton boton = Qt::LeftButton)
    {
        QTest::mouseClick(grid->viewport(), boton, {}, celda(fila, col));
    }
    void tecla(Qt::Key k, const QString &texto = {})
    {
        QKeyEvent pulsada(QEvent::KeyPress, k, Qt::NoModifier, texto);
        QApplication::sendEvent(grid, &pulsada);
    }
    // The panel's top as the viewport shows row `fila`.
    int topFila(int fila) const
    {
        return grid->viewport()->mapTo(&ventana, QPoint(0, grid->RowPos(fila) / kTwips)).y();
    }
    static QLineEdit *texto(calcctl::calcctl *caja) { return caja->findChild<QLineEdit *>(); }
    // A new entry opened with two clicks, the keyboard in its debit account box.
    void abrirNuevo()
    {
        modelo->AgregarFilaNuevoAsiento();
        clic(1);
        clic(1);
        ASSERT_EQ(modelo->MarcaEdicion(), 1);
        ventana.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        vistaLinea->Debe()->setFocus();
    }
    // Types `codigo` into the debit box and goes on with Enter to the amount box.
    void cuentaAlDebe(const QString &codigo)
    {
        QTest::keyClicks(vistaLinea->Debe(), codigo);
        QTest::keyClick(vistaLinea->Debe(), Qt::Key_Return);
        ASSERT_TRUE(vistaLinea->Haber()->hasFocus());
        QTest::keyClick(vistaLinea->Haber(), Qt::Key_Return);
        ASSERT_TRUE(texto(vistaLinea->Importe())->hasFocus());
    }
    // Types `valor` into an amount box and leaves it with Tab.
    void tabular(calcctl::calcctl *caja, const QString &valor)
    {
        texto(caja)->selectAll();
        QTest::keyClicks(texto(caja), valor);
        QTest::keyClick(texto(caja), Qt::Key_Tab);
        ASSERT_FALSE(texto(caja)->hasFocus());
    }
    static double valor(calcctl::calcctl *caja) { return caja->Text(); }

    QWidget ventana;
    grid::FlexGrid *grid = nullptr;
    std::unique_ptr<BuscarCuenta> buscar;
    PanelEdicion *panel = nullptr;
    CabezalVista *vistaCabezal = nullptr;
    LineaVista *vistaLinea = nullptr;
    EventosGrilla *eventos = nullptr;
    bool sincronizando = false;
    std::vector<ValorCuenta> entregadas;
    std::vector<int> mensajes;
    std::vector<std::pair<bool, int>> eliminados;
    // What the account picker does besides choosing.
    std::function<void()> alElegir;
};

TEST_F(PanelTest, TwoClicksOpenARowAndThePanelCoversIt)
{
    asiento(7, {local(10, true, 100), local(20, false, 100)});
    clic(2);
    EXPECT_EQ(modelo->MarcaEdicion(), -2);
    clic(3);
    EXPECT_EQ(modelo->MarcaEdicion(), -3) << "a click on another row only marks it";
    clic(3);
    ASSERT_EQ(modelo->MarcaEdicion(), 3);

    // A line of an entry whose heading row is in view: the line editor alone, over the row.
    ASSERT_TRUE(panel->isVisible());
    EXPECT_FALSE(vistaCabezal->isVisible());
    EXPECT_TRUE(vistaLinea->isVisible());
    EXPECT_EQ(panel->y(), topFila(3));
    EXPECT_EQ(grid->RowHeight(3), panel->Ubicacion().alto);
    // The boxes lie under their columns.
    EXPECT_EQ(vistaLinea->Importe()->x(), grid->ColPos(3) / kTwips);
    EXPECT_EQ(vistaLinea->Moneda()->geometry().right() + 1, grid->ColPos(3) / kTwips);
    EXPECT_EQ(vistaLinea->Haber()->x(), grid->ColPos(1) / kTwips);
    EXPECT_EQ(vistaLinea->Tasa()->x(), grid->ColPos(4) / kTwips);
    EXPECT_EQ(vistaLinea->Haber()->text(), QStringLiteral("Cuenta 20"));
    // Away from the focus a credit account lies behind the debit box, shown at its right end.
    ventana.setFocus();
    vistaLinea->Mostrar();
    EXPECT_EQ(vistaLinea->CuentaAlFrente(), 1);
    EXPECT_TRUE(vistaLinea->Haber()->alignment() & Qt::AlignRight);

    // A click on the grid finishes the editing; the heading row then opens the strip alone.
    clic(1);
    EXPECT_EQ(modelo->MarcaEdicion(), -1) << "the clicked row stays marked";
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(grid->RowHeight(3), ModeloAsientos::kAltoFilaMinimo);
    clic(1);
    ASSERT_EQ(modelo->MarcaEdicion(), 1);
    EXPECT_TRUE(vistaCabezal->isVisible());
    EXPECT_FALSE(vistaLinea->isVisible());
    EXPECT_EQ(panel->y(), topFila(1));

    // A double click opens a row at once.
    clic(3);
    ASSERT_LT(modelo->MarcaEdicion(), 0);
    // As the window system sends it: press, release, double click, release.
    clic(2);
    QMouseEvent doble(QEvent::MouseButtonDblClick, celda(2, 0),
                      grid->viewport()->mapToGlobal(celda(2, 0)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &doble);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, celda(2, 0));
    EXPECT_EQ(modelo->MarcaEdicion(), 2);
}

TEST_F(PanelTest, ANewEntryShowsTheStripAboveTheLine)
{
    modelo->AgregarFilaNuevoAsiento();
    clic(1);
    clic(1);
    ASSERT_EQ(modelo->MarcaEdicion(), 1);
    EXPECT_TRUE(vistaCabezal->isVisible());
    EXPECT_TRUE(vistaLinea->isVisible());
    EXPECT_LT(vistaCabezal->y(), vistaLinea->y());
    EXPECT_EQ(grid->RowHeight(1), panel->Ubicacion().alto);
    EXPECT_GE(vistaCabezal->Leyenda()->width() * kTwips, 800);

    // Enter through the strip puts the keyboard into the line editor's first box.
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    vistaCabezal->Leyenda()->setFocus();
    QTest::keyClick(vistaCabezal->Leyenda(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([this] { return vistaLinea->Debe()->hasFocus(); }));
}

// A header the database refuses (another workstation deleted or changed the entry) is not left in
// the grid as if it had been saved: the entry is read again as it is stored.
TEST_F(PanelTest, AHeaderTheDatabaseRefusesIsReadAgainAsStored)
{
    asiento(7, {local(10, true, 100), local(20, false, 100)});
    documento->cabezalGrabado = false;
    clic(1);
    clic(1);
    ASSERT_EQ(modelo->MarcaEdicion(), 1);
    ASSERT_TRUE(vistaCabezal->isVisible());
    ASSERT_FALSE(vistaLinea->isVisible());
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    QLineEdit *leyenda = vistaCabezal->Leyenda();
    leyenda->setFocus();
    leyenda->end(false);
    QTest::keyClicks(leyenda, QStringLiteral(" X"));
    QTest::keyClick(leyenda, Qt::Key_Return);
    EXPECT_EQ(documento->cabezales, 1);
    EXPECT_EQ(documento->recargados, std::vector<int32_t>{7});
    EXPECT_LT(modelo->MarcaEdicion(), 0);
    for (int r = 1; r < grid->Rows(); ++r)
        EXPECT_FALSE(grid->TextMatrix(r, 1).contains(QStringLiteral("Cobro X"))) << r;
}

TEST_F(PanelTest, AHeadingRowOutOfViewPutsTheStripUnderTheLine)
{
    std::vector<RenglonAsiento> lineas;
    for (int i = 0; i < 30; ++i)
        lineas.push_back(local(10 + i, i % 2 == 0, 100));
    asiento(7, lineas);
    grid->resize(1000, 200);
    grid->Select(20, 0);
    grid->setTopRow(15);
    ASSERT_FALSE(grid->RowIsVisible(1));
    ASSERT_TRUE(grid->RowIsVisible(20));
    modelo->setRow(20);
    editor->EditarFila(0);
    refrescar();
    ASSERT_EQ(modelo->MarcaEdicion(), 20);
    EXPECT_TRUE(vistaCabezal->isVisible());
    EXPECT_TRUE(vistaLinea->isVisible());
    EXPECT_GT(vistaCabezal->y(), vistaLinea->y());
    EXPECT_EQ(grid->RowHeight(20), panel->Ubicacion().alto);
}

TEST_F(PanelTest, KeysMarkAndOpenRows)
{
    asiento(7, {local(10, true, 100), local(20, false, 100)});
    grid->setFocus();
    grid->Select(1, 0);
    modelo->setMarcaEdicion(-1);
    tecla(Qt::Key_Down);
    EXPECT_EQ(modelo->MarcaEdicion(), -2);
    EXPECT_EQ(grid->Row(), 2);
    tecla(Qt::Key_Up);
    EXPECT_EQ(modelo->MarcaEdicion(), -1);
    tecla(Qt::Key_Down);
    // Enter on a marked row opens it.
    tecla(Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_EQ(modelo->MarcaEdicion(), 2);
    tecla(Qt::Key_Escape);
    EXPECT_LT(modelo->MarcaEdicion(), 0);

    // Typing on a marked row opens it: a digit over an amount column reaches the amount box, a
    // letter there opens the account box without the letter.
    struct Caso {
        int col;
        QString texto;
        int caja, caracter;
    };
    for (const Caso &c : {Caso{3, QStringLiteral("7"), 4, '7'}, Caso{3, QStringLiteral("a"), 1, 0},
                          Caso{0, QStringLiteral("b"), 1, 'b'}}) {
        grid->Select(2, c.col);
        modelo->setMarcaEdicion(-2);
        tecla(Qt::Key_A, c.texto);
        ASSERT_EQ(modelo->MarcaEdicion(), 2) << c.texto.toStdString();
        EXPECT_EQ(linea->CajaEnfocada(), c.caja) << c.texto.toStdString();
        EXPECT_EQ(linea->CaracterRecibido(), c.caracter) << c.texto.toStdString();
        tecla(Qt::Key_Escape);
    }
}

TEST_F(PanelTest, DeleteReachesTheDeleteRoutineOnEntriesAndLinesOnly)
{
    asiento(7, {local(10, true, 100), local(20, false, 70)});
    modelo->setRow(1);
    modelo->CargarAsientoActual();
    ASSERT_TRUE(modelo->FilaDiferencia(4, true));
    modelo->LimpiarAsientoActual();
    ASSERT_EQ(TextoDato(modelo->Dato(4, kColHaberCuenta)), kClaveRenglonVacio);
    grid->setFocus();
    for (int fila : {1, 2, 4, 5}) {
        grid->Select(fila, 0);
        tecla(Qt::Key_Delete);
    }
    // The heading row deletes the entry, the line its line; the difference and new-entry rows
    // are passed over.
    EXPECT_EQ(eliminados, (std::vector<std::pair<bool, int>>{{true, 1}, {false, 2}}));
}

TEST_F(PanelTest, TheEditMenuIsAskedForByKeyAndRightButton)
{
    asiento(7, {local(10, true, 100), local(20, false, 100)});
    QSignalSpy pedidos(eventos, &EventosGrilla::MenuEdicion);
    grid->setFocus();
    grid->Select(2, 0);
    tecla(Qt::Key_Menu);
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0][0].toInt(), 2);
    EXPECT_EQ(pedidos[0][1].toPoint(), grid->viewport()->mapToGlobal(celda(2, 0) - QPoint(5, 4)));

    clic(3, 1, Qt::RightButton);
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[1][0].toInt(), 3);
    EXPECT_EQ(grid->Row(), 3);

    // Not while a row is being edited.
    modelo->setRow(3);
    editor->EditarFila(0);
    tecla(Qt::Key_Menu);
    EXPECT_EQ(pedidos.size(), 2);
}

TEST_F(PanelTest, TheHeaderRowNamesTheFocusedBox)
{
    grid::GridEngine &e = grid->engine();
    const auto negritas = [&e] {
        QString r;
        for (int c = 0; c < 6; ++c) {
            const grid::CellFormat *f = e.look(0, c);
            r += f && f->bold == 1 ? QLatin1Char('B') : QLatin1Char('.');
        }
        return r;
    };
    struct Caso {
        int caja;
        QString cuenta, haberCuenta, negrita;
    };
    const Caso casos[] = {
        {1, host->Texto(65), QString(), QStringLiteral("B.....")},
        {2, QString(), host->Texto(66), QStringLiteral(".B....")},
        {4, host->Texto(68), QString(), QStringLiteral("...B..")},
        {5, host->Texto(68), QString(), QStringLiteral(".....B")},
        {6, host->Texto(68), QString(), QStringLiteral("......")},
    };
    for (const Caso &c : casos) {
        eventos->FilaTitulos(c.caja);
        EXPECT_EQ(e.text(0, 0), c.cuenta) << c.caja;
        EXPECT_EQ(e.text(0, 1), c.haberCuenta) << c.caja;
        EXPECT_EQ(e.text(0, 3), host->Texto(67)) << c.caja;
        EXPECT_EQ(negritas(), c.negrita) << c.caja;
    }
    eventos->MonedaResultadoTC(QStringLiteral("U$S"), QStringLiteral("/"));
    EXPECT_EQ(e.text(0, 5), host->Texto(61) + QStringLiteral("U$S"));
    EXPECT_EQ(e.text(0, 4), QStringLiteral("/") + host->Texto(63));
    eventos->MonedaResultadoTC(QStringLiteral("$"), QString());
    EXPECT_EQ(e.text(0, 4), host->Texto(63));
}

TEST_F(PanelTest, AnAccountAndAnAmountTypedWithEnterHandTheLineOver)
{
    ASSERT_NO_FATAL_FAILURE(abrirNuevo());
    QTest::keyClicks(vistaLinea->Debe(), QStringLiteral("4.1"));
    QTest::keyClick(vistaLinea->Debe(), Qt::Key_Return);
    ASSERT_TRUE(linea->CuentaIngresadaAlDebe()) << "resolved through the picker";
    EXPECT_EQ(linea->Modelo().debe.id, 11);
    // A new entry's line may take a credit account too: the keyboard moves on to it.
    EXPECT_TRUE(vistaLinea->Haber()->hasFocus());
    QTest::keyClick(vistaLinea->Haber(), Qt::Key_Return);
    EXPECT_EQ(vistaLinea->Moneda()->currentText(), QStringLiteral("$"));
    // An amount beyond what the journal stores is refused and stays to be corrected.
    QTest::keyClicks(texto(vistaLinea->Importe()), QStringLiteral("9999999999999999"));
    QTest::keyClick(texto(vistaLinea->Importe()), Qt::Key_Return);
    EXPECT_EQ(mensajes, std::vector<int>{937});
    EXPECT_TRUE(entregadas.empty());
    mensajes.clear();
    texto(vistaLinea->Importe())->selectAll();
    QTest::keyClicks(texto(vistaLinea->Importe()), QStringLiteral("250"));
    QTest::keyClick(texto(vistaLinea->Importe()), Qt::Key_Return);

    EXPECT_TRUE(mensajes.empty());
    ASSERT_EQ(entregadas.size(), 1u);
    EXPECT_EQ(entregadas[0].cuenta.id, 11);
    EXPECT_DOUBLE_EQ(entregadas[0].importeMonedaCuenta, 250);
    EXPECT_DOUBLE_EQ(grid->engine().value(2, kColDebe), 250);
    // The entry does not balance: the next row is being edited, the panel over it.
    ASSERT_EQ(modelo->MarcaEdicion(), 3);
    EXPECT_EQ(panel->y(), topFila(3));
}

TEST_F(PanelTest, AfterThePickerWindowTheAmountTakesTheKeysReadyToBeTypedOver)
{
    // The picker is a window of its own, and when it closes nothing may hand the keyboard back to
    // the document's window: the editor takes it back itself.
    modelo->AgregarFilaNuevoAsiento();
    clic(1);
    clic(1);
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    QWidget selector;
    alElegir = [&selector] {
        selector.show();
        selector.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&selector));
        selector.hide();
    };
    vistaLinea->Haber()->setFocus();
    QTest::keyClicks(vistaLinea->Haber(), QStringLiteral("4.1"));
    QTest::keyClick(vistaLinea->Haber(), Qt::Key_Return);
    ASSERT_EQ(linea->Modelo().haber.id, 11);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
    QLineEdit *importe = texto(vistaLinea->Importe());
    EXPECT_EQ(QApplication::focusWidget(), importe);
    // The header row names the amount, and what is typed replaces the offered amount.
    EXPECT_EQ(grid->TextMatrix(0, kColHaber), host->Texto(67));
    const grid::CellFormat *titulo = grid->engine().look(0, kColHaber);
    EXPECT_TRUE(titulo && titulo->bold == 1);
    QTest::keyClicks(importe, QStringLiteral("75"));
    EXPECT_EQ(importe->text(), QStringLiteral("75"));
}

TEST_F(PanelTest, AnAuthoriserIsChosenBeforeALineIsCommitted)
{
    host->cfg.valoresUsuarioYAutoriza = QStringLiteral("01");
    host->cfg.multiusuario = true;
    editor->CargarAutoriza();
    int enfocado = 0;
    eventos->enfocarAutoriza = [&enfocado] { ++enfocado; };
    modelo->AgregarFilaNuevoAsiento();
    clic(1);
    clic(1);
    ASSERT_EQ(modelo->MarcaEdicion(), 1);
    linea->SetCuenta(true, cuenta(10));
    linea->SetCuenta(false, cuenta(20));
    linea->setImporteCta(100);
    eventos->EditOK();
    EXPECT_EQ(enfocado, 1);
    EXPECT_TRUE(documento->grabados.empty()) << "the line waits for the authoriser";
    cabezal.autoriza.SeleccionarDato(5);
    eventos->EditOK();
    EXPECT_EQ(documento->grabados, std::vector<bool>{true});
}

TEST_F(PanelTest, AnUnbalancedLineMovesThePanelOntoTheDifferenceRowAndEscapeStoresIt)
{
    asiento(7, {local(10, true, 100), local(20, false, 100)});
    clic(2, 3);
    clic(2, 3);
    ASSERT_EQ(modelo->MarcaEdicion(), 2);
    QLineEdit *importe = texto(vistaLinea->Importe());
    importe->setFocus();
    importe->selectAll();
    QTest::keyClicks(importe, QStringLiteral("130"));
    QTest::keyClick(importe, Qt::Key_Return);

    const int diferencia = modelo->MarcaEdicion();
    ASSERT_GT(diferencia, 0);
    EXPECT_EQ(TextoDato(modelo->Dato(diferencia, kColHaberCuenta)), kClaveRenglonVacio);
    EXPECT_DOUBLE_EQ(grid->engine().value(diferencia, kColHaber), 30);
    EXPECT_EQ(panel->y(), topFila(diferencia));
    EXPECT_TRUE(documento->grabados.empty());

    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    vistaLinea->Debe()->setFocus();
    QTest::keyClick(vistaLinea->Debe(), Qt::Key_Escape);
    EXPECT_EQ(documento->grabados, std::vector<bool>{false}) << "stored incomplete";
    EXPECT_LT(modelo->MarcaEdicion(), 0);
    EXPECT_FALSE(panel->isVisible());
    // The focus leaving the editor keeps the grid's normal titles.
    grid->setFocus();
    EXPECT_EQ(grid->engine().text(0, kColDebe), host->Texto(69));
    EXPECT_EQ(grid->engine().text(0, kColHaber), host->Texto(70));
}

TEST_F(PanelTest, ADollarLineTypedWithTheKeyboardTakesTheCurrencyChosenAndTheAmountsLeftWithTab)
{
    cotizacion = 40;
    abrirNuevo();
    cuentaAlDebe(QStringLiteral("1.3"));
    ASSERT_EQ(linea->Modelo().debe.id, 4);
    EXPECT_EQ(vistaLinea->Moneda()->currentText(), QStringLiteral("U$S"));
    EXPECT_DOUBLE_EQ(valor(vistaLinea->Tasa()), 40);

    // An amount left with Tab stays, and the other amount follows it.
    tabular(vistaLinea->Importe(), QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(valor(vistaLinea->Importe()), 100);
    EXPECT_DOUBLE_EQ(valor(vistaLinea->ImporteMC()), 4000);
    // So does a rate.
    vistaLinea->Tasa()->setFocus();
    tabular(vistaLinea->Tasa(), QStringLiteral("41"));
    EXPECT_DOUBLE_EQ(valor(vistaLinea->Importe()), 100);
    EXPECT_DOUBLE_EQ(valor(vistaLinea->ImporteMC()), 4100);

    // The amount typed in pesos: chosen in the currency box and confirmed with Enter, the two
    // amounts stay with their currencies, and the rate of the day, now shown as pesos per
    // dollar, gives the dollars again.
    vistaLinea->Moneda()->setFocus();
    ASSERT_TRUE(vistaLinea->Moneda()->hasFocus());
    const int pesos = vistaLinea->Moneda()->FindData(kPesos);
    QTest::keyClick(vistaLinea->Moneda(), pesos == 0 ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EQ(vistaLinea->Moneda()->currentText(), QStringLiteral("$"));
    QTest::keyClick(vistaLinea->Moneda(), Qt::Key_Return);
    EXPECT_TRUE(texto(vistaLinea->Importe())->hasFocus());
    EXPECT_EQ(linea->Modelo().Seleccionada(), kPesos);
    EXPECT_EQ(linea->Modelo().Otra(), kDolares);
    EXPECT_DOUBLE_EQ(valor(vistaLinea->Importe()), 4100);
    EXPECT_DOUBLE_EQ(valor(vistaLinea->Tasa()), 40);
    EXPECT_EQ(linea->Modelo().operador, QStringLiteral("/"));
    EXPECT_DOUBLE_EQ(valor(vistaLinea->ImporteMC()), 102.5);

    // A peso amount left with Tab gives the dollars at the line's rate.
    tabular(vistaLinea->Importe(), QStringLiteral("8200"));
    EXPECT_DOUBLE_EQ(valor(vistaLinea->ImporteMC()), 205);
    texto(vistaLinea->ImporteMC())->setFocus();
    QTest::keyClick(texto(vistaLinea->ImporteMC()), Qt::Key_Return);
    ASSERT_EQ(entregadas.size(), 1u);
    EXPECT_EQ(entregadas[0].cuenta.id, 4);
    EXPECT_DOUBLE_EQ(entregadas[0].importeMonedaCuenta, 205);
    EXPECT_DOUBLE_EQ(entregadas[0].importe, 8200);
    EXPECT_TRUE(mensajes.empty());
}

// A stored dollar line opened by typing a digit over its amount: the digit starts a new amount,
// so the dollars follow it at the line's rate rather than the rate following a near amount.
TEST_F(PanelTest, ADigitTypedOverAStoredAmountStartsANewAmountAtTheLinesRate)
{
    RenglonAsiento dolares;
    dolares.debe = true;
    dolares.textoCuenta = QStringLiteral("1.3 - Banco U$S");
    dolares.clave = {4, 0, 0, kDolares, 0};
    dolares.importeMonedaCuenta = 100;
    dolares.tasa = 40;
    dolares.importe = 4000;
    asiento(7, {dolares, local(2, false, 4000)});
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    grid->setFocus();
    grid->Select(2, kColDebe);
    modelo->setMarcaEdicion(-2);
    tecla(Qt::Key_1, QStringLiteral("1"));
    ASSERT_EQ(modelo->MarcaEdicion(), 2);
    QLineEdit *importe = texto(vistaLinea->Importe());
    ASSERT_TRUE(QTest::qWaitFor([importe] { return importe->hasFocus(); }));
    EXPECT_EQ(linea->Modelo().Seleccionada(), kDolares);
    EXPECT_EQ(importe->text(), QStringLiteral("1"));
    EXPECT_EQ(importe->cursorPosition(), 1);
    EXPECT_DOUBLE_EQ(valor(vistaLinea->ImporteMC()), 4000) << "nothing converted yet";
    QTest::keyClicks(importe, QStringLiteral("01"));
    QTest::keyClick(importe, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(valor(vistaLinea->Importe()), 101);
    EXPECT_DOUBLE_EQ(valor(vistaLinea->Tasa()), 40);
    EXPECT_DOUBLE_EQ(valor(vistaLinea->ImporteMC()), 4040);

    // The amount typed in pesos divides by the rate; a later focus request keeps it so.
    vistaLinea->Moneda()->setFocus();
    const int pesos = vistaLinea->Moneda()->FindData(kPesos);
    QTest::keyClick(vistaLinea->Moneda(), pesos == 0 ? Qt::Key_Up : Qt::Key_Down);
    QTest::keyClick(vistaLinea->Moneda(), Qt::Key_Return);
    ASSERT_EQ(linea->Modelo().operador, QStringLiteral("/"));
    vistaLinea->SetFocusCtrl(1);
    ASSERT_TRUE(vistaLinea->Debe()->hasFocus());
    importe->setFocus();
    importe->selectAll();
    QTest::keyClicks(importe, QStringLiteral("8000"));
    QTest::keyClick(importe, Qt::Key_Tab);
    EXPECT_EQ(linea->Modelo().operador, QStringLiteral("/"));
    EXPECT_DOUBLE_EQ(valor(vistaLinea->ImporteMC()), 200);
}

// The account boxes overlap: an account is read in the part of its box the other one leaves.
TEST_F(PanelTest, TheLineEditorShowsTheAccountAndTheCurrencySymbolWhole)
{
    cotizacion = 40;
    abrirNuevo();
    cuentaAlDebe(QStringLiteral("1.3"));
    QLineEdit *debe = vistaLinea->Debe();
    QLineEdit *haber = vistaLinea->Haber();
    const QString rotulo = debe->text();
    ASSERT_GT(rotulo.size(), 8) << rotulo.toStdString();
    const QObjectList &cajas = vistaLinea->children();
    ASSERT_GT(cajas.indexOf(haber), cajas.indexOf(debe)) << "the credit box is in front";
    const int aLaVista = haber->x() - debe->x();
    EXPECT_GE(aLaVista, debe->fontMetrics().horizontalAdvance(rotulo) + 8)
        << rotulo.toStdString() << " in " << aLaVista << " pixels";
    // The grid's debit column is as wide as what the editor shows of the debit box.
    EXPECT_EQ(grid->ColPos(1) / kTwips, aLaVista);

    // The currency combo shows the whole symbol.
    ui::vymComboFlat *moneda = vistaLinea->Moneda();
    ASSERT_EQ(moneda->currentText(), QStringLiteral("U$S"));
    EXPECT_GE(moneda->width(), moneda->widthFor({QStringLiteral("U$S"), QStringLiteral("$")}));
}

TEST_F(PanelTest, ACorrectedAccountTakesItsOwnCurrencyAndLeavesNoAmountOfTheOldOne)
{
    cotizacion = 40;
    abrirNuevo();
    cuentaAlDebe(QStringLiteral("1.3"));
    QLineEdit *importe = texto(vistaLinea->Importe());
    QTest::keyClicks(importe, QStringLiteral("100"));
    QTest::keyClick(importe, Qt::Key_Return);
    ASSERT_DOUBLE_EQ(valor(vistaLinea->ImporteMC()), 4000);

    // Editing the found label discards the account, its currency and the three amounts.
    vistaLinea->Debe()->setFocus();
    vistaLinea->Debe()->selectAll();
    QTest::keyClicks(vistaLinea->Debe(), QStringLiteral("1.1"));
    EXPECT_EQ(linea->Modelo().debe.id, 0);
    EXPECT_EQ(vistaLinea->Debe()->text(), QStringLiteral("1.1"));
    EXPECT_EQ(vistaLinea->Moneda()->FindData(kDolares), -1);
    EXPECT_FALSE(vistaLinea->Importe()->HasValue());
    EXPECT_FALSE(vistaLinea->ImporteMC()->HasValue());
    EXPECT_FALSE(vistaLinea->Tasa()->isEnabled());

    // Leaving the box resolves what it holds.
    QTest::keyClick(vistaLinea->Debe(), Qt::Key_Tab);
    ASSERT_EQ(linea->Modelo().debe.id, 2);
    EXPECT_EQ(vistaLinea->Moneda()->currentText(), QStringLiteral("$"));
    importe->setFocus();
    QTest::keyClicks(importe, QStringLiteral("100"));
    QTest::keyClick(importe, Qt::Key_Return);
    ASSERT_EQ(entregadas.size(), 1u);
    EXPECT_EQ(entregadas[0].cuenta.id, 2);
    EXPECT_DOUBLE_EQ(entregadas[0].importeMonedaCuenta, 100);
    EXPECT_DOUBLE_EQ(grid->engine().value(2, kColDebe), 100);

    // A text that names no account keeps the keyboard in its box.
    vistaLinea->Haber()->setFocus();
    QTest::keyClicks(vistaLinea->Haber(), QStringLiteral("9.9"));
    QTest::keyClick(vistaLinea->Haber(), Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([this] { return vistaLinea->Haber()->hasFocus(); }));
    EXPECT_EQ(linea->Modelo().haber.id, 0);
}

TEST_F(PanelTest, AnEntryThatCannotBeReadWhenOpenedShowsItsBoxAndTheGridGoesOn)
{
    cabezal.autoriza.visible = true;
    documento->verificacionFalla = true;
    asiento(7, {local(10, true, 100), local(20, false, 100)});
    clic(1);
    clic(1);
    ASSERT_EQ(host->dialogos.errores.size(), 1u);
    EXPECT_EQ(host->dialogos.errores[0].prompt.left(29), QStringLiteral("Error al ingresar en edición."));
    EXPECT_LT(modelo->MarcaEdicion(), 0) << "the row counts as not being edited";

    // The grid still takes clicks and keys.
    documento->verificacionFalla = false;
    clic(2);
    clic(2);
    EXPECT_EQ(modelo->MarcaEdicion(), 2);
}

TEST_F(PanelTest, TheLineEditorKeepsItsLayoutAndShowsCurrencySymbols)
{
    ui::PropertyBag vacia;
    vistaLinea->ReadProperties(vacia);
    EXPECT_EQ(vistaLinea->Cajas().ancho, (std::array<int, 6>{1000, 1000, 1000, 1000, 1000, 1000}));
    EXPECT_EQ(vistaLinea->Cajas().left[1], 500);
    EXPECT_EQ(vistaLinea->HeightAllCtrl(), 315);

    CajasLinea cajas = vistaLinea->Cajas();
    cajas.ancho[0] = 2000;
    cajas.ancho[5] = 0;
    vistaLinea->setCajas(cajas);
    ui::PropertyBag bolsa;
    vistaLinea->WriteProperties(bolsa);
    EXPECT_EQ(bolsa.names().size(), 2) << "only what differs from the defaults";
    const QRect otroImporte = vistaLinea->ImporteMC()->geometry();
    cajas.left[5] = 3000;
    vistaLinea->setCajas(cajas);
    EXPECT_EQ(vistaLinea->ImporteMC()->geometry(), otroImporte) << "no width, no move";

    // Colours and font are kept with the layout; read back they are the editor's own.
    vistaLinea->setBackColor(ui::VbColor(0xC0FFC0));
    vistaLinea->setForeColor(ui::VbColor(0x800000));
    QFont fuente = vistaLinea->font();
    fuente.setPointSize(fuente.pointSize() + 3);
    fuente.setBold(true);
    vistaLinea->setFuente(fuente);
    // The text colour and the font reach the boxes; the back colour is the editor's alone.
    const QColor azul = ui::toQColor(ui::VbColor(0x800000));
    EXPECT_EQ(vistaLinea->Debe()->palette().color(QPalette::Text), azul);
    EXPECT_EQ(vistaLinea->Moneda()->ForeColor(), ui::VbColor(0x800000));
    EXPECT_EQ(vistaLinea->Tasa()->ForeColorDisplay(), ui::VbColor(0x800000));
    EXPECT_EQ(vistaLinea->ImporteMC()->font(), fuente);
    EXPECT_NE(vistaLinea->Haber()->palette().color(QPalette::Base),
              ui::toQColor(ui::VbColor(0xC0FFC0)));
    ui::PropertyBag guardada;
    vistaLinea->WriteProperties(guardada);
    for (const char *clave : {"BackColor", "ForeColor", "Font"})
        EXPECT_TRUE(guardada.names().contains(QString::fromLatin1(clave))) << clave;
    LineaVista otra(
        *linea, *buscar, [] {}, [](int) {}, [](int) {}, panel);
    otra.ReadProperties(guardada);
    EXPECT_EQ(otra.BackColor(), ui::VbColor(0xC0FFC0));
    EXPECT_EQ(otra.ForeColor(), ui::VbColor(0x800000));
    EXPECT_EQ(otra.font(), fuente);
    EXPECT_EQ(otra.palette().color(QPalette::Window), ui::toQColor(ui::VbColor(0xC0FFC0)));
    // A bag without them gives the defaults back.
    otra.ReadProperties(vacia);
    EXPECT_EQ(otra.BackColor(), ui::sys::ButtonFace);
    EXPECT_EQ(otra.ForeColor(), ui::sys::ButtonText);
    EXPECT_EQ(otra.font(), panel->font());

    // A dollar account pairs the line: the combo shows the symbols, not the ids.
    CuentaLinea dolares = cuenta(4, kDolares);
    linea->SetCuenta(false, dolares);
    vistaLinea->Mostrar();
    QStringList simbolos;
    for (int i = 0; i < vistaLinea->Moneda()->count(); ++i)
        simbolos << vistaLinea->Moneda()->itemText(i);
    EXPECT_TRUE(simbolos.contains(QStringLiteral("U$S"))) << simbolos.join(u',').toStdString();
    EXPECT_FALSE(simbolos.contains(QString::number(kDolares)));
}

} // namespace
} // namespace journaldoc::testing
