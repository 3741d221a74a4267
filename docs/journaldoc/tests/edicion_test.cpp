#include "hostprueba.h"

#include "docs/journaldoc/edicionasientos.h"

#include "grid/gridengine.h"

namespace journaldoc::testing {
namespace {

constexpr int16_t kPesos = 1;
constexpr int16_t kDolares = 2;
constexpr int kEscape = 27;

// The journal document's registering as the editor sees it: a saved entry takes the given key
// and state in every row, as the library's registering leaves it.
class DocumentoFalso : public DocumentoEdicion {
public:
    explicit DocumentoFalso(ModeloAsientos &grilla) : m_grilla(grilla) {}

    bool TieneDerecho(const QString &letra) override { return derechos.contains(letra); }
    void MostrarVistaEdicion() override { ++vistas; }
    int32_t GrabarAsientoActual(bool cierra) override
    {
        grabados.push_back(cierra);
        if (idGrabado == 0)
            return 0;
        AsientoActual &a = m_grilla.Actual();
        if (a.id <= 0)
            m_grilla.CambiarClaveAsiento(idGrabado);
        a.estado = cierra ? 1 : 2;
        m_grilla.setDato(a.filaCabezal, kColHaber, vb::Variant(a.estado));
        return a.id;
    }
    bool GrabarCabezalActual() override { return ++cabezales, true; }
    void UnificarTasasAsiento() override { ++unificadas; }
    bool AgendarAsiento(bool) override { return false; }
    void EliminarAsientoTransaccion(int32_t) override {}
    void RecargarAsiento(int32_t id, int) override { recargados.push_back(id); }
    void CargarComboLibros(ComboCabezal &libros) override
    {
        libros.items = {{QStringLiteral("Diario"), 1}, {QStringLiteral("Ventas"), 7}};
    }
    int16_t LibroPorDefecto() const override { return 7; }
    QString UsuariosAutorizan() override { return QStringLiteral("3|Ana\r5|Luis\r"); }
    bool AsientoVerificado(int32_t) override { return false; }
    void Enfocar(FocoEdicion f) override { foco = f; }

    QString derechos = QStringLiteral("AM");
    int32_t idGrabado = 55;
    std::vector<bool> grabados;
    std::vector<int32_t> recargados;
    int vistas = 0, cabezales = 0, unificadas = 0;
    FocoEdicion foco = FocoEdicion::Grilla;

private:
    ModeloAsientos &m_grilla;
};

CuentaLinea cuenta(int32_t id, int16_t moneda = kPesos, const QString &cerrada = {})
{
    CuentaLinea c;
    c.id = id;
    c.moneda = moneda;
    c.texto = QStringLiteral("Cuenta %1").arg(id);
    c.fechaCerrada = cerrada;
    return c;
}

class EdicionTest : public DocumentoTest {
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        AjustesGrilla ajustes;
        ajustes.monedaContable = kPesos;
        ajustes.datoMoneda = [](int16_t) { return FormatosMoneda{}; };
        modelo = std::make_unique<ModeloAsientos>(engine, ajustes);
        documento = std::make_unique<DocumentoFalso>(*modelo);
        linea = std::make_unique<LineaModelo>(kPesos, ajustes.datoMoneda);
        linea->Modelo().GetTCME = [this](int16_t m) { return modelo->TasaCambioMonedaCuenta(m); };
        linea->Modelo().TasaCambio = [this](int16_t, int16_t) { return cotizacion; };
        cabezal.autoriza.visible = false;
        editor = std::make_unique<EdicionAsientos>(*modelo, *host, *documento, cabezal, *linea);
    }

    // A stored entry of today with its lines, then the new-entry row.
    void asiento(int32_t id, const std::vector<RenglonAsiento> &lineas)
    {
        AsientoActual &a = modelo->Actual();
        a = AsientoActual{};
        a.id = id;
        a.estado = 1;
        a.libro = 1;
        a.fecha = vb::Today();
        a.leyenda = QStringLiteral("Cobro");
        a.filaCabezal = modelo->Rows();
        modelo->InsertarFila(a.filaCabezal);
        modelo->EscribirFilaCabezal(QStringLiteral("Diario"));
        for (RenglonAsiento r : lineas) {
            r.fila = modelo->Rows();
            modelo->InsertarFila(r.fila);
            modelo->EscribirFilaLinea(r);
        }
        modelo->AgregarFilaNuevoAsiento();
        modelo->LimpiarAsientoActual();
    }

    static RenglonAsiento local(int32_t id, bool debe, double importe, const QString &cerrada = {})
    {
        RenglonAsiento r;
        r.debe = debe;
        r.textoCuenta = QStringLiteral("Cuenta %1").arg(id);
        r.clave = {id, 0, 0, kPesos, 0};
        r.importeMonedaCuenta = importe;
        r.fechaCerrada = cerrada;
        return r;
    }

    // Types a line in the line editor and commits it.
    void teclear(bool debe, const CuentaLinea &c, double importe)
    {
        linea->SetCuenta(debe, c);
        linea->setImporteCta(importe);
        editor->AceptarLinea();
    }

    // Column 0 or 1 of each row below the titles, "D:" debit, "H:" credit.
    QStringList filas() const
    {
        QStringList r;
        for (int f = 1; f < modelo->Rows(); ++f) {
            const QString d = modelo->Texto(f, kColCuenta), h = modelo->Texto(f, kColHaberCuenta);
            r << (!d.isEmpty() && !modelo->Texto(f, kColDebe).isEmpty() ? "D:" + d
                  : !modelo->Texto(f, kColHaber).isEmpty()              ? "H:" + h
                  : modelo->EsFilaCabezal(f)                            ? QStringLiteral("cabezal")
                                                                        : d);
        }
        return r;
    }

    grid::GridEngine engine;
    std::unique_ptr<ModeloAsientos> modelo;
    std::unique_ptr<DocumentoFalso> documento;
    std::unique_ptr<LineaModelo> linea;
    CabezalAsiento cabezal;
    std::unique_ptr<EdicionAsientos> editor;
    double cotizacion = 1;
};

TEST_F(EdicionTest, ANewEntryIsRegisteredAtTheCommitThatBalancesIt)
{
    modelo->AgregarFilaNuevoAsiento();
    editor->NuevoAsiento();
    ASSERT_GT(modelo->MarcaEdicion(), 0);
    EXPECT_TRUE(cabezal.visible);
    EXPECT_TRUE(linea->Visible());
    EXPECT_EQ(documento->foco, FocoEdicion::Fecha);
    // The default book is offered.
    EXPECT_EQ(cabezal.libros.DatoSeleccionado(), 7);
    cabezal.leyenda = QStringLiteral("  Venta contado ");

    teclear(true, cuenta(10), 100);
    EXPECT_TRUE(documento->grabados.empty());
    EXPECT_EQ(modelo->Actual().id, -1);
    EXPECT_EQ(modelo->Actual().leyenda, QStringLiteral("Venta contado"));
    // The next row is edited without the header, the open difference offered on it.
    EXPECT_FALSE(cabezal.visible);
    EXPECT_TRUE(linea->Visible());
    EXPECT_EQ(linea->CajaEnfocada(), 1);
    linea->SetCuenta(false, cuenta(20));
    linea->Modelo().OfrecerDiferencia();
    EXPECT_DOUBLE_EQ(linea->Modelo().importe.Valor(), 100);
    editor->AceptarLinea();

    EXPECT_EQ(documento->grabados, std::vector<bool>{true});
    EXPECT_EQ(filas(), (QStringList{"cabezal", "D:Cuenta 10", "H:Cuenta 20", "Nuevo Asiento"}));
    EXPECT_EQ(NumeroDato(modelo->Dato(2, kColCuenta)), 55);
    EXPECT_LT(modelo->MarcaEdicion(), 0);
    EXPECT_EQ(modelo->IconoFila(1), QStringLiteral("asiento"));
    EXPECT_EQ(modelo->Texto(0, kColCuenta), host->Texto(68));
    EXPECT_EQ(modelo->Actual().id, 0);
}

TEST_F(EdicionTest, AStoredEntryLeftUnbalancedShowsItsDifferenceRowAndEscapeStoresIt)
{
    asiento(7, {local(10, true, 100), local(20, false, 100)});
    modelo->setRow(2);
    editor->AgregarCuenta();
    ASSERT_EQ(modelo->MarcaEdicion(), 4);
    teclear(true, cuenta(30), 30);

    // The panel moved onto the difference row, which holds the missing 30 on the credit side.
    EXPECT_EQ(modelo->MarcaEdicion(), 5);
    EXPECT_EQ(TextoDato(modelo->Dato(5, kColHaberCuenta)), kClaveRenglonVacio);
    EXPECT_DOUBLE_EQ(engine.value(5, kColHaber), 30);
    EXPECT_TRUE(documento->grabados.empty());

    editor->TeclaEdicion('a');
    EXPECT_EQ(modelo->MarcaEdicion(), 5);
    editor->TeclaEdicion(kEscape);
    EXPECT_EQ(documento->grabados, std::vector<bool>{false});
    EXPECT_EQ(filas(), (QStringList{"cabezal", "D:Cuenta 10", "D:Cuenta 30", "H:Cuenta 20",
                                    "H:................?", "Nuevo Asiento"}));
    EXPECT_LT(modelo->MarcaEdicion(), 0);
}

TEST_F(EdicionTest, TheAddAccountCommandReusesTheDifferenceRow)
{
    asiento(7, {local(10, true, 100), local(20, false, 60)});
    modelo->setRow(1);
    modelo->CargarAsientoActual();
    modelo->ActualizarAsiento();
    modelo->LimpiarAsientoActual();
    const int filasAntes = modelo->Rows();
    modelo->setRow(2);
    editor->AgregarCuenta();
    EXPECT_EQ(modelo->MarcaEdicion(), 4);
    EXPECT_EQ(modelo->Rows(), filasAntes + 1); // only the spare row
    // Committing the difference row with an account balances the entry and registers it.
    teclear(false, cuenta(40), 40);
    EXPECT_EQ(documento->grabados, std::vector<bool>{true});
    EXPECT_EQ(filas(), (QStringList{"cabezal", "D:Cuenta 10", "H:Cuenta 20", "H:Cuenta 40",
                                    "Nuevo Asiento"}));
}

TEST_F(EdicionTest, RefusedLinesWriteNothing)
{
    const QString cierre = vb::CStr(vb::Variant(vb::Today()));
    asiento(7, {local(10, true, 100, cierre), local(20, false, 100)});
    modelo->setRow(3);
    editor->AgregarCuenta();
    const QStringList antes = filas();

    // A second line of an account closed on the entry's date.
    teclear(true, cuenta(10), 5);
    ASSERT_EQ(host->dialogos.infos.size(), 1u);
    EXPECT_EQ(host->dialogos.infos[0].prompt, host->Texto(815));
    EXPECT_EQ(linea->CajaEnfocada(), 1);
    EXPECT_EQ(filas(), antes);

    // The same amount on the other side of an existing account cancels out.
    linea->InitRegistro();
    teclear(true, cuenta(20), 100);
    EXPECT_EQ(filas(), antes);
    EXPECT_EQ(linea->CajaEnfocada(), 1);

    // An incomplete line goes back to the box that failed.
    linea->InitRegistro();
    linea->SetCuenta(true, cuenta(30));
    editor->AceptarLinea();
    EXPECT_EQ(linea->CajaEnfocada(), 3);
    EXPECT_EQ(filas(), antes);
    EXPECT_TRUE(documento->grabados.empty());
}

TEST_F(EdicionTest, AForeignLineTypedOnlyInTheAccountingCurrencyIsAsked819)
{
    modelo->AgregarFilaNuevoAsiento();
    editor->NuevoAsiento();
    cotizacion = 0;
    linea->SetCuenta(true, cuenta(11, kDolares));
    linea->setImporteCta(0);
    linea->setImporteTC(0);
    linea->setImporteMC(150);
    host->dialogos.respuestas = {7};
    const QStringList antes = filas();
    editor->AceptarLinea();
    ASSERT_EQ(host->dialogos.infos.size(), 1u);
    EXPECT_EQ(host->dialogos.infos[0].prompt, host->Texto(819));
    EXPECT_EQ(host->dialogos.infos[0].buttons, 308);
    EXPECT_EQ(filas(), antes);
    EXPECT_GT(modelo->MarcaEdicion(), 0);
}

TEST_F(EdicionTest, ASecondRateOfACurrencyAsks832And833)
{
    RenglonAsiento dolares = local(11, true, 2000);
    dolares.clave.moneda = kDolares;
    dolares.importeMonedaCuenta = 100;
    dolares.importe = 2000;
    dolares.tasa = 20;
    asiento(7, {dolares, local(20, false, 2000)});
    modelo->setRow(2);
    editor->AgregarCuenta();
    linea->SetCuenta(true, cuenta(12, kDolares));
    EXPECT_DOUBLE_EQ(linea->Modelo().tasa.Valor(), 20); // the entry's own rate
    linea->setImporteCta(10);
    linea->Modelo().tasa.valor = 21;
    linea->Modelo().ConvertirImportes(ModeloLinea::kTasa);
    host->dialogos.respuestas = {6, 6};
    editor->AceptarLinea();

    ASSERT_EQ(host->dialogos.infos.size(), 2u);
    const QString &pregunta = host->dialogos.infos[0].prompt;
    EXPECT_EQ(host->dialogos.infos[0].buttons, 35);
    EXPECT_TRUE(pregunta.contains(QStringLiteral("21,000"))) << pregunta.toStdString();
    EXPECT_TRUE(pregunta.contains(QStringLiteral("20,0909"))) << pregunta.toStdString();
    EXPECT_FALSE(pregunta.contains(QStringLiteral("[p"))) << pregunta.toStdString();
    EXPECT_EQ(host->dialogos.infos[1].prompt, host->Texto(833));
    // Yes and Yes: every dollar line keeps its pesos and takes 21.
    EXPECT_NEAR(NumeroDato(modelo->Dato(2, kColImporteME)), 2000.0 / 21, 1e-9);
    EXPECT_DOUBLE_EQ(engine.value(2, kColDebe), 2000);
    EXPECT_EQ(modelo->Texto(2, kColTasa), vb::Format(vb::Variant(21.0), "#,##0.000"));
}

TEST_F(EdicionTest, ALineWithBothAccountsIsAWholeEntry)
{
    for (const int32_t id : {42, 0}) {
        SCOPED_TRACE(id);
        engine.setRows(1);
        modelo->LimpiarAsientoActual();
        modelo->AgregarFilaNuevoAsiento();
        documento->idGrabado = id;
        editor->NuevoAsiento();
        linea->SetCuenta(false, cuenta(20));
        teclear(true, cuenta(10), 100);
        if (id != 0) {
            EXPECT_EQ(filas(), (QStringList{"cabezal", "D:Cuenta 10", "H:Cuenta 20",
                                            "Nuevo Asiento"}));
            EXPECT_LT(modelo->MarcaEdicion(), 0);
        } else {
            // Not saved: the two rows go and an empty heading row is left to edit.
            EXPECT_EQ(modelo->Rows(), 3);
            EXPECT_EQ(modelo->Actual().id, 0);
            EXPECT_EQ(modelo->MarcaEdicion(), 1);
            EXPECT_TRUE(modelo->Texto(1, kColHaberCuenta).isEmpty());
            EXPECT_EQ(NumeroDato(modelo->Dato(1, kColCuenta)), 0);
        }
    }
}

TEST_F(EdicionTest, EditModeRefusesSystemBooksAndRestoresTheStoredLegend)
{
    asiento(7, {local(10, true, 100), local(20, false, 100)});
    modelo->setRow(1);
    editor->EditarFila(0);
    ASSERT_EQ(modelo->MarcaEdicion(), 1);
    EXPECT_EQ(cabezal.leyenda, QStringLiteral("Cobro"));
    EXPECT_FALSE(linea->Visible());
    EXPECT_EQ(modelo->IconoFila(1), QStringLiteral("edicion"));
    // Enter without a change leaves edit mode without saving.
    editor->SeguirCabezal();
    EXPECT_LT(modelo->MarcaEdicion(), 0);
    EXPECT_EQ(documento->cabezales, 0);
    EXPECT_EQ(modelo->IconoFila(1), QStringLiteral("asiento"));

    // A closing-book entry is not edited here.
    modelo->FijarTipoVerificadorFila(1, host->cfg.libros.cierre, 0);
    modelo->setRow(2);
    editor->EditarFila('5', kColDebe);
    EXPECT_EQ(modelo->MarcaEdicion(), -2);
    EXPECT_FALSE(linea->Visible());

    // Without the modify right nothing happens at all.
    modelo->FijarTipoVerificadorFila(1, 1, 0);
    documento->derechos = QStringLiteral("A");
    editor->EditarFila('5', kColDebe);
    EXPECT_EQ(modelo->MarcaEdicion(), -2);
    documento->derechos = QStringLiteral("M");
    editor->EditarFila('5', kColDebe);
    EXPECT_EQ(modelo->MarcaEdicion(), 2);
    EXPECT_EQ(linea->CaracterRecibido(), '5');
    EXPECT_EQ(linea->CajaEnfocada(), kColDebe + 1);
    EXPECT_DOUBLE_EQ(linea->Modelo().importe.Valor(), 100);
}

TEST_F(EdicionTest, TheAuthoriserListFollowsTheCompanySetting)
{
    editor->CargarAutoriza();
    EXPECT_TRUE(cabezal.autoriza.items.empty());
    host->cfg.valoresUsuarioYAutoriza = QStringLiteral("01");
    host->cfg.multiusuario = true;
    editor->CargarAutoriza();
    ASSERT_EQ(cabezal.autoriza.items.size(), 2u);
    EXPECT_EQ(cabezal.autoriza.items[1], std::make_pair(QStringLiteral("Luis"), 5));
}

} // namespace
} // namespace journaldoc::testing
