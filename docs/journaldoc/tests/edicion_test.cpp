/*
 * Drives the entry editor through the fixture's grid model, fake document, header and line editor,
 * and checks what each command leaves behind: the grid rows read through filas(), the edit mark,
 * the calls the fake document logged and the dialogs the host recorded. Most tests either open a
 * new entry with AgregarFilaNuevoAsiento then NuevoAsiento, or build a stored entry with asiento()
 * and place the row before AgregarCuenta or EditarFila. Lines are then typed with teclear or set
 * on the line editor and committed with AceptarLinea. Answers to dialogs are queued in
 * host->dialogos.respuestas before the call that asks.
 */
#include "edicionprueba.h"

namespace journaldoc::testing {
namespace {

TEST_F(EdicionTest, ANewEntryIsRegisteredAtTheCommitThatBalancesIt)
{
    // NuevoAsiento works on the spare row appended here, and a positive edit mark afterwards shows
    // that a row is being edited.
    modelo->AgregarFilaNuevoAsiento();
    editor->NuevoAsiento();
    ASSERT_GT(modelo->MarcaEdicion(), 0);
    EXPECT_TRUE(cabezal.visible);
    EXPECT_TRUE(linea->Visible());
    EXPECT_EQ(documento->foco, FocoEdicion::Fecha);
    // The default book is offered.
    EXPECT_EQ(cabezal.libros.DatoSeleccionado(), 7);
    // The surrounding spaces are there to check that the stored legend is trimmed, as the
    // assertion below shows.
    cabezal.leyenda = QStringLiteral("  Venta contado ");

    // One debit of 100 leaves the entry unbalanced, so nothing is stored yet and the entry keeps
    // id -1.
    teclear(true, cuenta(10), 100);
    EXPECT_TRUE(documento->grabados.empty());
    EXPECT_EQ(modelo->Actual().id, -1);
    EXPECT_EQ(modelo->Actual().leyenda, QStringLiteral("Venta contado"));
    // The next row is edited without the header, the open difference offered on it.
    EXPECT_FALSE(cabezal.visible);
    EXPECT_TRUE(linea->Visible());
    EXPECT_EQ(linea->CajaEnfocada(), 1);
    linea->SetCuenta(false, cuenta(20));
    // The open difference is the 100 debit, so the credit line is offered 100.
    linea->Modelo().OfrecerDiferencia();
    EXPECT_DOUBLE_EQ(linea->Modelo().importe.Valor(), 100);
    editor->AceptarLinea();

    // Exactly one store is made, with cierra true; DocumentoFalso turns that into state 1.
    EXPECT_EQ(documento->grabados, std::vector<bool>{true});
    EXPECT_EQ(filas(), (QStringList{"cabezal", "D:Cuenta 10", "H:Cuenta 20", "Nuevo Asiento"}));
    // The line rows carry the key 55, which is DocumentoFalso's default idGrabado written by
    // CambiarClaveAsiento.
    EXPECT_EQ(NumeroDato(modelo->Dato(2, kColCuenta)), 55);
    EXPECT_LT(modelo->MarcaEdicion(), 0);
    EXPECT_EQ(modelo->IconoFila(1), QStringLiteral("asiento"));
    EXPECT_EQ(modelo->Texto(0, kColCuenta), host->Texto(68));
    // After the commit no entry is current, so the id is back to 0 and the edit mark is negative.
    EXPECT_EQ(modelo->Actual().id, 0);
}

TEST_F(EdicionTest, AStoredEntryLeftUnbalancedShowsItsDifferenceRowAndEscapeStoresIt)
{
    // Rows: 1 header, 2 debit 10, 3 credit 20, 4 new-entry row, so the spare row is 4.
    asiento(7, {local(10, true, 100), local(20, false, 100)});
    modelo->setRow(2);
    editor->AgregarCuenta();
    ASSERT_EQ(modelo->MarcaEdicion(), 4);
    // Debits become 130 against 100 of credit, so an extra credit row for the missing 30 appears
    // at row 5.
    teclear(true, cuenta(30), 30);

    // The panel moved onto the difference row, which holds the missing 30 on the credit side.
    EXPECT_EQ(modelo->MarcaEdicion(), 5);
    EXPECT_EQ(TextoDato(modelo->Dato(5, kColHaberCuenta)), kClaveRenglonVacio);
    EXPECT_DOUBLE_EQ(engine.value(5, kColHaber), 30);
    EXPECT_TRUE(documento->grabados.empty());

    // A typed key on the difference row keeps the editor on row 5.
    editor->TeclaEdicion('a');
    EXPECT_EQ(modelo->MarcaEdicion(), 5);
    // Escape stores the unbalanced entry with cierra false, and the difference row stays in the
    // grid.
    editor->TeclaEdicion(kEscape);
    EXPECT_EQ(documento->grabados, std::vector<bool>{false});
    EXPECT_EQ(filas(), (QStringList{"cabezal", "D:Cuenta 10", "D:Cuenta 30", "H:Cuenta 20",
                                    "H:................?", "Nuevo Asiento"}));
    EXPECT_LT(modelo->MarcaEdicion(), 0);
}

TEST_F(EdicionTest, TheAddAccountCommandReusesTheDifferenceRow)
{
    // A 100 debit against a 60 credit leaves 40 open.
    asiento(7, {local(10, true, 100), local(20, false, 60)});
    modelo->setRow(1);
    modelo->CargarAsientoActual();
    modelo->ActualizarAsiento();
    modelo->LimpiarAsientoActual();
    // The count is taken after the entry has been loaded, updated and cleared, so it measures only
    // what AgregarCuenta adds.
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
    // Today's date as a string marks account 10 as closed on the entry's date.
    const QString cierre = vb::CStr(vb::Variant(vb::Today()));
    asiento(7, {local(10, true, 100, cierre), local(20, false, 100)});
    modelo->setRow(3);
    editor->AgregarCuenta();
    const QStringList antes = filas();

    // A second line of an account closed on the entry's date.
    teclear(true, cuenta(10), 5);
    // The refusal shows message 815, keeps focus on box 1 and leaves the rows unchanged.
    ASSERT_EQ(host->dialogos.infos.size(), 1u);
    EXPECT_EQ(host->dialogos.infos[0].prompt, host->Texto(815));
    EXPECT_EQ(linea->CajaEnfocada(), 1);
    EXPECT_EQ(filas(), antes);

    // The same amount on the other side of an existing account cancels out.
    linea->InitRegistro();
    // A 100 debit to account 20 would cancel its 100 credit, so the line is refused.
    teclear(true, cuenta(20), 100);
    EXPECT_EQ(filas(), antes);
    EXPECT_EQ(linea->CajaEnfocada(), 1);

    // An incomplete line goes back to the box that failed.
    linea->InitRegistro();
    // An account without an amount is refused, and focus moves to box 3.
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
    // The TasaCambio lambda returns cotizacion, so a zero quote leaves no rate to convert with.
    cotizacion = 0;
    linea->SetCuenta(true, cuenta(11, kDolares));
    linea->setImporteCta(0);
    linea->setImporteTC(0);
    linea->setImporteMC(150);
    // Answering 7 (No) keeps the line out of the grid while the entry stays in edit mode.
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
    // A dollar line of 100 at rate 20 makes 2000 pesos.
    RenglonAsiento dolares = local(11, true, 2000);
    dolares.clave.moneda = kDolares;
    dolares.importeMonedaCuenta = 100;
    dolares.importe = 2000;
    dolares.tasa = 20;
    asiento(7, {dolares, local(20, false, 2000)});
    modelo->setRow(2);
    editor->AgregarCuenta();
    linea->SetCuenta(true, cuenta(12, kDolares));
    // With no quote set, the rate offered is the one the entry's dollar line already uses.
    EXPECT_DOUBLE_EQ(linea->Modelo().tasa.Valor(), 20); // the entry's own rate
    linea->setImporteCta(10);
    linea->Modelo().tasa.valor = 21;
    linea->Modelo().ConvertirImportes(ModeloLinea::kTasa);
    // Two answers of 6 (Yes) are queued, one for the rate question and one for message 833.
    host->dialogos.respuestas = {6, 6};
    editor->AceptarLinea();

    ASSERT_EQ(host->dialogos.infos.size(), 2u);
    const QString &pregunta = host->dialogos.infos[0].prompt;
    EXPECT_EQ(host->dialogos.infos[0].buttons, 35);
    EXPECT_TRUE(pregunta.contains(QStringLiteral("21,000"))) << pregunta.toStdString();
    // 20,0909 matches the entry's 2210 pesos over its 110 dollars once the new line is counted.
    EXPECT_TRUE(pregunta.contains(QStringLiteral("20,0909"))) << pregunta.toStdString();
    // No unreplaced placeholder may remain in the prompt.
    EXPECT_FALSE(pregunta.contains(QStringLiteral("[p"))) << pregunta.toStdString();
    EXPECT_EQ(host->dialogos.infos[1].prompt, host->Texto(833));
    // Yes and Yes: every dollar line keeps its pesos and takes 21.
    EXPECT_NEAR(NumeroDato(modelo->Dato(2, kColImporteME)), 2000.0 / 21, 1e-9);
    EXPECT_DOUBLE_EQ(engine.value(2, kColDebe), 2000);
    EXPECT_EQ(modelo->Texto(2, kColTasa), vb::Format(vb::Variant(21.0), "#,##0.000"));
}

TEST_F(EdicionTest, ALineWithBothAccountsIsAWholeEntry)
{
    // id 42 shows the stored path. id 0 makes GrabarAsientoActual report that nothing was saved.
    for (const int32_t id : {42, 0}) {
        SCOPED_TRACE(id);
        // Each pass starts from the titles row alone.
        engine.setRows(1);
        modelo->LimpiarAsientoActual();
        modelo->AgregarFilaNuevoAsiento();
        documento->idGrabado = id;
        editor->NuevoAsiento();
        // With both a credit and a debit account on one line, that line forms a whole entry.
        linea->SetCuenta(false, cuenta(20));
        teclear(true, cuenta(10), 100);
        if (id != 0) {
            EXPECT_EQ(filas(),
                      (QStringList{"cabezal", "D:Cuenta 10", "H:Cuenta 20", "Nuevo Asiento"}));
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
    // Column 0 of the header row puts the header in edit mode with the stored legend and the line
    // editor hidden.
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
    // Only "A" remains, without "M", so the edit is refused.
    documento->derechos = QStringLiteral("A");
    editor->EditarFila('5', kColDebe);
    EXPECT_EQ(modelo->MarcaEdicion(), -2);
    documento->derechos = QStringLiteral("M");
    // With the right, the typed '5' is passed to the line editor, and focus lands on the box one
    // past kColDebe with the stored 100 loaded.
    editor->EditarFila('5', kColDebe);
    EXPECT_EQ(modelo->MarcaEdicion(), 2);
    EXPECT_EQ(linea->CaracterRecibido(), '5');
    EXPECT_EQ(linea->CajaEnfocada(), kColDebe + 1);
    EXPECT_DOUBLE_EQ(linea->Modelo().importe.Valor(), 100);
}

TEST_F(EdicionTest, TheAuthoriserListFollowsTheCompanySetting)
{
    cabezal.autoriza.visible = true;
    // With the company setting unset, the authoriser list stays empty and is hidden even though it
    // started visible.
    editor->CargarAutoriza();
    EXPECT_TRUE(cabezal.autoriza.items.empty());
    EXPECT_FALSE(cabezal.autoriza.visible);
    // Both the setting and multiusuario are needed before the list is filled from
    // UsuariosAutorizan's "id|name" lines.
    host->cfg.valoresUsuarioYAutoriza = QStringLiteral("01");
    host->cfg.multiusuario = true;
    editor->CargarAutoriza();
    EXPECT_TRUE(cabezal.autoriza.visible);
    ASSERT_EQ(cabezal.autoriza.items.size(), 2u);
    EXPECT_EQ(cabezal.autoriza.items[1], std::make_pair(QStringLiteral("Luis"), 5));
}

} // namespace
} // namespace journaldoc::testing

#include "docs/journaldoc/buscarcuenta.h"

namespace journaldoc::testing {
namespace {

TEST_F(DocumentoTest, TheChosenAccountIsReadFromTheChartAndAClosedOneIsRefused)
{
    EleccionCuenta eleccion;
    // The picker lambda returns whatever eleccion holds at call time, so each step below changes
    // only eleccion.
    BuscarCuenta buscar(*host, [&](const QString &) { return eleccion; });
    const vb::Date fecha = vb::DateSerial(2026, 3, 15);
    // An eleccion with no id set yields no account and no dialog.
    EXPECT_FALSE(buscar.Buscar(QStringLiteral("x"), fecha)) << "nothing chosen";

    eleccion.id = 4; // the dollar bank account
    eleccion.proyecto = 2;
    const std::optional<CuentaLinea> dolares = buscar.Buscar(QStringLiteral("1.3"), fecha);
    ASSERT_TRUE(dolares);
    EXPECT_EQ(dolares->id, 4);
    EXPECT_EQ(dolares->moneda, 2);
    EXPECT_EQ(dolares->proyecto, 2);
    EXPECT_EQ(dolares->texto, QStringLiteral("1.3 - Banco caja de ahorro en dólares"));

    eleccion.id = 1;
    // A folder is refused silently; the empty dialog list confirms that no message was shown.
    EXPECT_FALSE(buscar.Buscar(QStringLiteral("1"), fecha)) << "a folder";
    EXPECT_TRUE(host->dialogos.infos.empty());

    // Closed at the end of 2025: refused for a 2025 entry, taken for a 2026 one.
    eleccion.id = 15;
    // An entry dated on the closing day itself is refused with message 854, while a later date is
    // accepted.
    EXPECT_FALSE(buscar.Buscar(QStringLiteral("1.5"), vb::DateSerial(2025, 12, 31)));
    ASSERT_EQ(host->dialogos.infos.size(), 1u);
    EXPECT_EQ(host->dialogos.infos[0].prompt, host->Texto(854));
    const std::optional<CuentaLinea> muebles = buscar.Buscar(QStringLiteral("1.5"), fecha);
    ASSERT_TRUE(muebles);
    EXPECT_EQ(muebles->moneda, 1);
    EXPECT_EQ(vb::CDate(vb::Variant(muebles->fechaCerrada)).serial,
              vb::DateSerial(2025, 12, 31).serial);
}

} // namespace
} // namespace journaldoc::testing

namespace journaldoc::testing {
namespace {

TEST_F(EdicionTest, AnAccountTypedResolvesThroughThePickerAndADollarLineTakesTheQuote)
{
    int32_t elegida = 4;
    // The picker answers with elegida, read at call time.
    BuscarCuenta buscar(*host, [&](const QString &) { return EleccionCuenta{.id = elegida}; });
    modelo->AgregarFilaNuevoAsiento();
    editor->NuevoAsiento();
    linea->setFechaAsiento(vb::DateSerial(2026, 12, 10));
    // The quote the line takes comes from cotizacion through the TasaCambio lambda.
    cotizacion = 40.112;
    ASSERT_TRUE(linea->ResolverCuenta(true, QStringLiteral("1.3"), buscar));
    EXPECT_TRUE(linea->CuentaIngresadaAlDebe());
    EXPECT_EQ(linea->Modelo().debe.moneda, kDolares);
    EXPECT_TRUE(linea->Modelo().tasa.habilitada);
    EXPECT_DOUBLE_EQ(linea->Modelo().tasa.Valor(), 40.112);

    // The same account on the credit side is refused and leaves that side empty.
    ASSERT_TRUE(linea->Modelo().permitirDosCuentas);
    // The credit side is refused because it repeats the debit account, and the debit's currency
    // stays selected.
    EXPECT_FALSE(linea->ResolverCuenta(false, QStringLiteral("1.3"), buscar));
    EXPECT_FALSE(linea->CuentaIngresadaAlHaber());
    EXPECT_EQ(linea->Modelo().Seleccionada(), kDolares);

    linea->Modelo().importe.valor = 10; // typed
    linea->Modelo().ConvertirImportes(ModeloLinea::kImporte);
    editor->AceptarLinea();
    EXPECT_TRUE(host->dialogos.infos.empty());
    // 10 dollars at 40.112 gives 401.12 pesos on the debit, with no dialog shown.
    EXPECT_DOUBLE_EQ(engine.value(2, kColDebe), 401.12);
    EXPECT_NEAR(NumeroDato(modelo->Dato(2, kColImporteME)), 10, 1e-9);
}

} // namespace
} // namespace journaldoc::testing

namespace journaldoc::testing {
namespace {

TEST_F(EdicionTest, ABalancedEntryDatedAfterTodayOffersTheSchedule)
{
    modelo->AgregarFilaNuevoAsiento();
    editor->NuevoAsiento();
    // A date three days ahead makes the balanced entry ask to schedule, message 807.
    cabezal.fecha = vb::CDate(vb::Variant(vb::Today().serial + 3));
    linea->SetCuenta(false, cuenta(20));
    // Answering 6 (Yes) leads to one AgendarAsiento call after the store.
    host->dialogos.respuestas = {6};
    teclear(true, cuenta(10), 100);
    ASSERT_EQ(documento->grabados, std::vector<bool>{true});
    ASSERT_EQ(host->dialogos.infos.size(), 1u);
    EXPECT_EQ(host->dialogos.infos[0].prompt, host->Texto(807));
    EXPECT_EQ(host->dialogos.infos[0].buttons, 36);
    EXPECT_EQ(documento->agendados, 1);
    EXPECT_EQ(modelo->Actual().id, 0);
}

} // namespace
} // namespace journaldoc::testing
