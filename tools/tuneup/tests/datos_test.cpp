// The assistant's database routines and status loaders on a fresh demo database.
#include "prueba.h"

#include "../cargadores.h"
#include "../configuracion.h"
#include "../valorespordefecto.h"

#include "db/connection.h"
#include "vb/conversion.h"

#include <stdexcept>
#include <thread>

namespace tuneup::prueba {
namespace {

// The database tests share the fixture's fresh demo database, company 1 and the fake dialogs and
// utilities; they add no members of their own.
class Datos : public BaseAsistente {};

// For a company with no branch, the branch loader creates the default branch, named by text 42,
// and registers this workstation under it. The cash price type is created only once, however often
// its check runs.
TEST_F(Datos, DefaultBranchWorkstationAndCashPriceForANewCompany)
{
    // The new company 7 starts with no branches, so none of the defaults exist yet.
    sesion.empresa = nuevaEmpresa(7);
    // With no branch, registering the workstation answers false and writes nothing, as the count
    // of zero below confirms.
    EXPECT_FALSE(InsertarTerminal(sesion)) << "no branch yet";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Terminales WHERE TerNombre LIKE '%estacion-prueba%'"),
              0);

    // Loading the branches page at index 0 is the step that inserts the default branch and the
    // workstation here.
    Cargadores cargadores(sesion);
    const Cambios c = cargadores.CargarValoresSucursales(0);
    // TextoPrueba gives every text as "T<n>:" followed by its three markers, so this name is text
    // 42 with no marker replaced.
    EXPECT_EQ(columna("SELECT SucNombre FROM Sucursales WHERE SucEmpresa = 7"), "T42:[p][p1][p2]");
    // Looked up trimmed, stored as the workstation component gave it.
    EXPECT_EQ(columna("SELECT TerNombre FROM Terminales WHERE TerSucursal IN "
                      "(SELECT SucID FROM Sucursales WHERE SucEmpresa = 7)"),
              " estacion-prueba ");
    // buscar answers null for a control the loader leaves out of its changes, so this assertion
    // guards the dereferences that follow.
    ASSERT_NE(c.buscar("optSucursales(0)"), nullptr);
    EXPECT_TRUE(*c.buscar("optSucursales(0)")->marcado);
    // Text 23 with "[p]" replaced by the count of workstations: 1, the one just registered.
    EXPECT_EQ(*c.buscar("lblPuestosTrabajo(0)")->texto, "T23:1[p1][p2]");
    // A second registration finds the trimmed name under the company's branch and answers true
    // without adding a row; the count of 1 shows this.
    EXPECT_TRUE(InsertarTerminal(sesion)) << "already registered";
    EXPECT_EQ(
        contar("SELECT COUNT(*) FROM Terminales WHERE LTRIM(RTRIM(TerNombre)) = 'estacion-prueba'"),
        1);

    // Run twice to show that the second call adds neither a second price type nor a second format
    // row.
    ValidarTipoPrecioContado(sesion);
    ValidarTipoPrecioContado(sesion);
    // The cash type (TPrTipo 1) is named by text 74, with its markers left as they are.
    EXPECT_EQ(columna("SELECT TPrNombre FROM TipodePrecio WHERE TPrEmpresa = 7 AND TPrTipo = 1"),
              "T74:[p][p1][p2]");
    const QString tipo = columna("SELECT TPrID FROM TipodePrecio WHERE TPrEmpresa = 7");
    // The format row holds the fixed "2,3,5|" followed by the new price type's key. Company 7 has
    // exactly one type, so the column helper answers that single key.
    EXPECT_EQ(columna("SELECT FLPFormato FROM FormatoLDP WHERE FLPEmpresa = 7"), "2,3,5|" + tipo);
    // The joined error boxes become the failure message, so any box that appeared is visible in
    // the output.
    EXPECT_TRUE(dialogos.errores.isEmpty()) << dialogos.errores.join('\n').toStdString();
}

// An error from outside the runtime gets the routine's box too, with its own text.
TEST_F(Datos, AnyErrorGetsTheRoutinesBox)
{
    // A std::runtime_error has no number, so the box shows only its own text. A vb::Error shows
    // "number - description" instead.
    sesion.reportar(QStringLiteral("sav_ValidarPaso"), std::runtime_error("sin espacio"));
    sesion.reportar(QStringLiteral("sav_ValidarPaso"), vb::Error(91, QStringLiteral("Sin objeto")));
    ASSERT_EQ(dialogos.errores.size(), 2);
    EXPECT_EQ(dialogos.errores[0], "Error sav_ValidarPaso: sin espacio");
    EXPECT_EQ(dialogos.errores[1], "Error sav_ValidarPaso: 91 - Sin objeto");
}

// A company with two branches and no workstation: nothing is inserted and the second option is
// marked.
TEST_F(Datos, TwoBranchesWithoutWorkstationInsertNoneAndRefreshLeavesTheOptions)
{
    sesion.empresa = nuevaEmpresa(8);
    sesion.cnn->execute(
        "INSERT INTO Sucursales (SucID, SucEmpresa, SucNombre, SucTipo) VALUES (81, 8, 'A', 1)");
    sesion.cnn->execute(
        "INSERT INTO Sucursales (SucID, SucEmpresa, SucNombre, SucTipo) VALUES (82, 8, 'B', 1)");
    Cargadores cargadores(sesion);
    Cambios c = cargadores.CargarValoresSucursales(0);
    // With more than one branch, optSucursales(1) is the marked option rather than
    // optSucursales(0).
    EXPECT_TRUE(*c.buscar("optSucursales(1)")->marcado);
    // No workstation is registered, so "[p]" becomes 0.
    EXPECT_EQ(*c.buscar("lblPuestosTrabajo(0)")->texto, "T23:0[p1][p2]");
    // A load at index 1 leaves both option controls out of its changes, so the page keeps whatever
    // the first load set.
    c = cargadores.CargarValoresSucursales(1);
    EXPECT_EQ(c.buscar("optSucursales(0)"), nullptr);
    EXPECT_EQ(c.buscar("optSucursales(1)"), nullptr);
}

// Two threads, each with its own session copy and connection, run the three default routines for
// company 9 at the same time. Each table still ends with exactly one row for the company.
TEST_F(Datos, TwoWorkstationsRunningTheDefaultsAtOnceStoreOneRowEach)
{
    nuevaEmpresa(9);
    // The lambda copies the fixture's session, so each thread changes only its own cnn and
    // empresa. The utilities and dialogs pointers still point to the fixture's fakes, which is
    // where errors would be recorded.
    auto correr = [this] {
        SesionAsistente otra = sesion;
        // A second connection to the same database file, so the two runs are separate database
        // sessions.
        otra.cnn = otraConexion();
        otra.empresa = 9;
        InsertarSucursal(otra);
        InsertarTerminal(otra);
        ValidarTipoPrecioContado(otra);
    };
    // Both threads start before either is joined, so their routines may interleave.
    std::thread a(correr);
    std::thread b(correr);
    a.join();
    b.join();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Sucursales WHERE SucEmpresa = 9"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Terminales WHERE TerSucursal IN "
                     "(SELECT SucID FROM Sucursales WHERE SucEmpresa = 9)"),
              1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM TipodePrecio WHERE TPrEmpresa = 9"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM FormatoLDP WHERE FLPEmpresa = 9"), 1);
    EXPECT_TRUE(dialogos.errores.isEmpty()) << dialogos.errores.join('\n').toStdString();
}

// contadorFalla makes the table counter answer -1. NuevaClave turns that into error 8000, so each
// routine shows its box and leaves no row behind.
TEST_F(Datos, AFailedKeyIsReportedAndLeavesNothingHalfWritten)
{
    sesion.empresa = nuevaEmpresa(10);
    utilidades.contadorFalla = true;
    // The branch insertion answers false when its key fails.
    EXPECT_FALSE(InsertarSucursal(sesion));
    // The price-type check also needs a key, fails the same way and produces the second box.
    ValidarTipoPrecioContado(sesion);
    ASSERT_EQ(dialogos.errores.size(), 2);
    // The box quotes the counter function's -1 result after the 8000 number.
    EXPECT_EQ(dialogos.errores[0],
              "Error InsertarSucursal: 8000 - Resultado de la función get_TableCounter = -1");
    EXPECT_TRUE(dialogos.errores[1].startsWith("Error ValidarTipoPrecioContado: 8000"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Sucursales WHERE SucEmpresa = 10"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM TipodePrecio WHERE TPrEmpresa = 10"), 0);
}

// The derivation of categories, recipes and combinations from the one tax of the demo
// (IVA: 22 and 10), starting from its first category and first recipe.
struct Derivacion {
    // The case's name, which the instantiation's name generator uses as the test-name suffix.
    const char *nombre;
    const char *preparar;      // statements run first, ";"-separated
    int categorias;            // CatImpTipoArticulo rows after the run
    int recetas;               // RecetasImpuestos rows
    const char *combinaciones; // the company's combinations: "category/customer/recipe", sorted
};

// Parameterized over the Derivacion rows. Each case first runs its preparation statements on the
// fixture's demo database.
class DerivacionTabla : public BaseAsistente, public ::testing::WithParamInterface<Derivacion> {};

TEST_P(DerivacionTabla, Resultado)
{
    const Derivacion &d = GetParam();
    // SkipEmptyParts turns an empty preparation into no statements and drops the empty piece after
    // a trailing ";".
    for (const QString &sql : QString::fromUtf8(d.preparar).split(';', Qt::SkipEmptyParts))
        sesion.cnn->execute(sql);
    ValidoImpuestosYRecetas(sesion);
    ValidoImpuestosYRecetas(sesion); // a second run finds the first state gone
    EXPECT_TRUE(dialogos.errores.isEmpty()) << dialogos.errores.join('\n').toStdString();
    // These counts cover the whole tables, not only company 1; only the combinations query below
    // filters by company.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CatImpTipoArticulo"), d.categorias);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RecetasImpuestos"), d.recetas);
    // The query builds one "category/customer/recipe" string per combination of company 1. columna
    // joins the rows with "|", so no rows give an empty string.
    EXPECT_EQ(
        columna(
            "SELECT CAST(IReCatImpTipoArts AS varchar) + '/' + CAST(IReCatImpClientes AS varchar) "
            "+ '/' + CAST(IReReceta AS varchar) FROM CatImpuestosRecetas WHERE IReEmpresa = 1 "
            "ORDER BY IReCatImpTipoArts, IReReceta"),
        QString::fromUtf8(d.combinaciones));
}

// Expected results after two runs. With the category counter moved to 2, no category is derived
// but the recipes still are, and their combinations carry category 0. A second tax stops all
// derivation and leaves no combination. A combination of company 5 does not count for company 1.
// An existing combination of company 1 is kept as the only one, though categories and recipes are
// still derived.
INSTANTIATE_TEST_SUITE_P(
    Asistente, DerivacionTabla,
    ::testing::Values(
        // One category per rate (2, 3) and one recipe per rate (2, 3); customer category 2 is
        // left out; the first category gets its combination without a recipe.
        Derivacion{"EstadoInicial", "", 3, 3, "1/1/0|2/1/2|3/1/3"},
        Derivacion{
            "CategoriaNoEsLaPrimera",
            "UPDATE genAutonumerico SET AutContador = 2 WHERE AutTabla = 'CatImpTipoArticulo'", 1,
            3, "0/1/2|0/1/3|1/1/0"},
        Derivacion{"DosImpuestos",
                   "INSERT INTO cceImpuestos (ImpCodigo, ImpNombre, ImpPosTblReceta) VALUES (2, "
                   "'IMESI', 2)",
                   1, 1, ""},
        Derivacion{"CombinacionesDeOtraEmpresaNoCuentan",
                   "INSERT INTO cceEmpresas (EmpID, EmpNombre, EmpMonedaContabilidad) VALUES (5, "
                   "'Otra', 1);"
                   "INSERT INTO CatImpuestosRecetas (IReEmpresa, IReCatImpTipoArts, "
                   "IReCatImpClientes, IReReceta) VALUES (5, 1, 1, 1)",
                   3, 3, "1/1/0|2/1/2|3/1/3"},
        Derivacion{"YaTieneCombinaciones",
                   "INSERT INTO CatImpuestosRecetas (IReEmpresa, IReCatImpTipoArts, "
                   "IReCatImpClientes, IReReceta) VALUES (1, 1, 1, 1)",
                   3, 3, "1/1/1"}),
    [](const ::testing::TestParamInfo<Derivacion> &info) {
        // Googletest requires suffixes made of letters, digits and underscores, which the case
        // names follow.
        return std::string(info.param.nombre);
    });

// With rate 2 changed to 10.5, the third category and recipe carry it. The names use the comma
// decimal of the Spanish settings that the test environment pins.
TEST_F(Datos, DerivedRowsCarryTheRate)
{
    sesion.cnn->execute("UPDATE cceTasasImpuestos SET TImTasa = 10.5 WHERE TImCodigo = 2");
    ValidoImpuestosYRecetas(sesion);
    EXPECT_EQ(columna("SELECT CIANombre FROM CatImpTipoArticulo ORDER BY CIACodigo"),
              "Artículo gravado al 22%|Artículo gravado al 22%|Artículo gravado al 10,5%");
    EXPECT_EQ(columna("SELECT CIAAbreviacion FROM CatImpTipoArticulo WHERE CIACodigo = 3"),
              "Gravado 10,5%");
    // Scaling by 1000 and casting to int compares without float text: a coefficient of 1.105 (1 +
    // 10.5/100) reads 1105, and RImImp1 of 0.105 reads 105.
    EXPECT_EQ(
        columna("SELECT CAST(RImCoefNeteo * 1000 AS int) FROM RecetasImpuestos WHERE RImID = 3"),
        "1105");
    EXPECT_EQ(columna("SELECT CAST(RImImp1 * 1000 AS int) FROM RecetasImpuestos WHERE RImID = 3"),
              "105");
    // The derived recipe's rate link points at rate 2.
    EXPECT_EQ(columna("SELECT RTaIdTasa FROM RecetaTasasImpuesto WHERE RTaIdReceta = 3"), "2");
}

// A position of 11 in the recipe table makes the recipe insertion fail. Only one box appears, and
// the categories and combinations return to their initial state: one category, no combination.
TEST_F(Datos, AFailedDerivationUndoesTheWholeRun)
{
    sesion.cnn->execute("UPDATE cceImpuestos SET ImpPosTblReceta = 11 WHERE ImpCodigo = 1");
    ValidoImpuestosYRecetas(sesion);
    ASSERT_EQ(dialogos.errores.size(), 1);
    EXPECT_TRUE(dialogos.errores[0].startsWith("Error InsertarRecetaImpuestos: "))
        << dialogos.errores[0].toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CatImpTipoArticulo"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CatImpuestosRecetas"), 0);
}

// The taxes page's texts and red flags follow the number of taxes and how many rates are assigned
// to groups.
TEST_F(Datos, TaxesPageTextsAndColours)
{
    Cargadores cargadores(sesion);
    Cambios c = cargadores.CargarValoresImpuestos(0);
    // With one tax, text 32 has "[p]" replaced by its name, IVA.
    EXPECT_EQ(*c.buscar("lblImpuestos")->texto, "T32:IVA[p1][p2]");
    EXPECT_FALSE(*c.buscar("lblImpuestos")->rojo);
    // With a single tax, lblTasas(0) is hidden and lblTasas(1) lists that tax's rates,
    // comma-separated, in place of "[p1]".
    EXPECT_FALSE(*c.buscar("lblTasas(0)")->visible);
    EXPECT_EQ(*c.buscar("lblTasas(1)")->texto, "T36:[p]IVA básico, IVA mínimo[p2]");
    // No rate is assigned to a group yet (cceTasasImpRubro is empty), so text 40 is shown in red.
    EXPECT_EQ(*c.buscar("lblTasasCFG")->texto, "T40:[p][p1][p2]");
    EXPECT_TRUE(*c.buscar("lblTasasCFG")->rojo);

    sesion.cnn->execute(
        "INSERT INTO cceTasasImpRubro (TIREmpresa, TIRTasa, TIRRubro) VALUES (1, 1, 11)");
    // With one of the two rates assigned, the text becomes 39 and is no longer red. With both
    // assigned it becomes 38.
    c = cargadores.CargarValoresImpuestos(1);
    EXPECT_EQ(*c.buscar("lblTasasCFG")->texto, "T39:[p][p1][p2]");
    EXPECT_FALSE(*c.buscar("lblTasasCFG")->rojo);
    sesion.cnn->execute(
        "INSERT INTO cceTasasImpRubro (TIREmpresa, TIRTasa, TIRRubro) VALUES (1, 2, 11)");
    EXPECT_EQ(*cargadores.CargarValoresImpuestos(2).buscar("lblTasasCFG")->texto,
              "T38:[p][p1][p2]");

    // Adding a second tax switches lblImpuestos to text 33, with the count 2 in "[p]" and the
    // names in "[p1]". lblTasas(0) then names, in red, the new tax, which has no rate rows.
    sesion.cnn->execute("INSERT INTO cceImpuestos (ImpCodigo, ImpNombre) VALUES (2, 'IMESI')");
    c = cargadores.CargarValoresImpuestos(0);
    EXPECT_EQ(*c.buscar("lblImpuestos")->texto, "T33:[p]2IMESI, IVA");
    EXPECT_EQ(*c.buscar("lblTasas(0)")->texto, "T35:[p]IMESI[p2]");
    EXPECT_TRUE(*c.buscar("lblTasas(0)")->rojo);
    EXPECT_TRUE(*c.buscar("lblTTasas")->visible);
}

TEST_F(Datos, ArticleAndAttributeLoaders)
{
    Cargadores cargadores(sesion);
    Cambios c = cargadores.CargarValoresAtributosArticulos(0);
    // The unit names replace "[p1]" in text 122, and the one brand's count replaces "[p1]" in text
    // 113.
    EXPECT_EQ(*c.buscar("lblUMedida(1)")->texto, "T122:[p]Kilogramo, Unidad[p2]");
    EXPECT_EQ(*c.buscar("lblMarcas(1)")->texto, "T113:[p]1[p2]");
    // lblMarcas(2) stays hidden while a brand exists. After the brands are deleted, the index-2
    // load turns lblMarcas(1) red and shows lblMarcas(2).
    EXPECT_FALSE(*c.buscar("lblMarcas(2)")->visible);
    sesion.cnn->execute("DELETE FROM Marcas");
    c = cargadores.CargarValoresAtributosArticulos(2);
    EXPECT_EQ(c.buscar("lblUMedida(1)"), nullptr) << "units are not re-read";
    EXPECT_TRUE(*c.buscar("lblMarcas(1)")->rojo);
    EXPECT_TRUE(*c.buscar("lblMarcas(2)")->visible);

    // Called first so that cantidadArticulos holds the company's article count, which text 185
    // shows below.
    cargadores.CargarValoresArticulos();
    ASSERT_GT(cargadores.cantidadArticulos(), 0);
    // With no prices at all, lblPrecios(1) is shown in red and text 184 is chosen.
    sesion.cnn->execute("DELETE FROM Precios");
    c = cargadores.CargarValoresPrecios();
    EXPECT_TRUE(*c.buscar("lblPrecios(1)")->visible);
    EXPECT_TRUE(*c.buscar("lblPrecios(1)")->rojo);
    EXPECT_EQ(*c.buscar("lblPrecios(2)")->texto, "T184:[p][p1][p2]");
    // Gives every article of company 1 one price, so lblPrecios(1) is hidden and text 185 carries
    // the article count.
    sesion.cnn->execute("INSERT INTO Precios (PreArticulo, PreTipoPrecio, PrePrecio) "
                        "SELECT ArtID, 1, 10 FROM Articulo WHERE ArtEmpresa = 1");
    c = cargadores.CargarValoresPrecios();
    EXPECT_FALSE(*c.buscar("lblPrecios(1)")->visible);
    EXPECT_EQ(*c.buscar("lblPrecios(2)")->texto,
              "T185:[p]" + QString::number(cargadores.cantidadArticulos()) + "[p2]");
}

TEST_F(Datos, RecipePageKeepsTheChoiceOrFallsBackToTheDefault)
{
    Cargadores cargadores(sesion);
    // A default recipe of 2 is selected when no earlier choice is passed.
    cargadores.setRecetaDefecto(2);
    // std::nullopt as the second argument means no recipe was chosen before.
    Cambios c = cargadores.CargarValoresImpuestosArticulos(0, std::nullopt);
    ASSERT_TRUE(c.lista.has_value());
    // One list item for each of the three recipes.
    EXPECT_EQ(c.lista->items.size(), 3u);
    EXPECT_EQ(c.lista->seleccion, 2);
    EXPECT_FALSE(*c.buscar("lblPRMReceta")->rojo);
    EXPECT_TRUE(*c.buscar("optImpuestosArt(1)")->marcado);
    EXPECT_EQ(*c.buscar("lblRecetas")->texto, "T56:[p][p1][p2]");
    // Three recipes and combinations of the company: text 60.
    EXPECT_EQ(*c.buscar("lblRelacionesCIR")->texto, "T60:[p][p1][p2]");
    // An earlier choice of 3 still exists, so it is kept.
    c = cargadores.CargarValoresImpuestosArticulos(1, 3);
    EXPECT_EQ(c.lista->seleccion, 3);
    c = cargadores.CargarValoresImpuestosArticulos(1, 99);
    EXPECT_EQ(c.lista->seleccion, 2) << "a deleted choice falls back to the default";
    // -1 means no default. With the missing choice 99, nothing is selected and lblPRMReceta turns
    // red.
    cargadores.setRecetaDefecto(-1);
    c = cargadores.CargarValoresImpuestosArticulos(1, 99);
    EXPECT_FALSE(c.lista->seleccion.has_value());
    EXPECT_TRUE(*c.buscar("lblPRMReceta")->rojo);
}

TEST_F(Datos, AccountGridRows)
{
    Cargadores cargadores(sesion);
    // Index 1 selects the bank accounts, shown in grdCtasBancos.
    Cambios c = cargadores.CargoValoresCuentas(1);
    ASSERT_TRUE(c.cuentas.has_value());
    ASSERT_EQ(c.cuentas->size(), 2u);
    // By name: the dollar bank first, without a reference setting (red); the peso bank's is shown.
    EXPECT_EQ(c.cuentas->at(0).cuenta, "1.3 Banco caja de ahorro en dólares");
    EXPECT_TRUE(c.cuentas->at(0).cuentaRoja);
    EXPECT_EQ(c.cuentas->at(0).referencia, "");
    EXPECT_EQ(c.cuentas->at(1).referencia, "Bancos");
    EXPECT_FALSE(c.cuentas->at(1).cuentaRoja);
    EXPECT_EQ(c.grilla, "grdCtasBancos");

    // The routine takes a comma-separated list of account ids. Marking the dollar bank shows "No
    // maneja referencias" and clears its red.
    GrabarCtasNoManejanReferencia(sesion, QString::number(c.cuentas->at(0).id));
    c = cargadores.CargoValoresCuentas(1);
    EXPECT_EQ(c.cuentas->at(0).referencia, "No maneja referencias");
    EXPECT_FALSE(c.cuentas->at(0).cuentaRoja);

    // 250000 is formatted with the Spanish settings as "250.000,00". The dollar account's zero
    // balance shows as "0.00", and its row is red, which the loop marks with "!".
    sesion.cnn->execute("UPDATE cceCuentas SET CueSaldo = 250000 WHERE CueID = 3");
    c = cargadores.CargoValoresCuentas(3);
    QStringList saldos;
    for (const FilaCuenta &f : *c.cuentas)
        saldos << f.cuenta + '=' + f.saldo + (f.filaRoja ? "!" : "");
    EXPECT_TRUE(saldos.contains("1.2 Banco cuenta corriente=250.000,00"))
        << saldos.join(';').toStdString();
    EXPECT_TRUE(saldos.contains("1.3 Banco caja de ahorro en dólares=0.00!"))
        << saldos.join(';').toStdString();

    sesion.cnn->execute("UPDATE cceCuentas SET CueSaldo = 1234.5678 WHERE CueID = 2");
    // With key VYM03, the cash balance keeps four decimals: 1234.5678 shows as "1.234,5678".
    sesion.appKey = "VYM03";
    c = cargadores.CargoValoresCuentas(3);
    saldos.clear();
    for (const FilaCuenta &f : *c.cuentas)
        saldos << f.cuenta + '=' + f.saldo;
    EXPECT_TRUE(saldos.contains("Caja=1.234,5678")) << saldos.join(';').toStdString();

    // Index 7 has no grid, so error 91 appears in CargoValoresCuentas' box.
    c = cargadores.CargoValoresCuentas(7);
    ASSERT_EQ(dialogos.errores.size(), 1);
    EXPECT_TRUE(dialogos.errores[0].startsWith("Error CargoValoresCuentas: 91"));
}

TEST_F(Datos, MarkingIsAllOrNothing)
{
    // The "x" is not a number, so error 13 is raised and nothing from the list is written. The
    // query over accounts 3 and 4 still answers only the one existing row, holding 3.
    GrabarCtasNoManejanReferencia(sesion, "3,4,x");
    ASSERT_EQ(dialogos.errores.size(), 1);
    EXPECT_TRUE(dialogos.errores[0].startsWith("Error GrabarCtasNoManejanReferencia: 13"));
    EXPECT_EQ(
        columna("SELECT CDAReferencia FROM cceCuentasDatosAdicionales WHERE CDAIdCuenta IN (3, 4)"),
        "3");
    // A list of valid ids sets both accounts' reference to 0.
    GrabarCtasNoManejanReferencia(sesion, "3,4");
    EXPECT_EQ(
        columna("SELECT CDAReferencia FROM cceCuentasDatosAdicionales WHERE CDAIdCuenta IN (3, 4) "
                "ORDER BY CDAIdCuenta"),
        "0|0");
}

TEST_F(Datos, CompletionCheckForBothKeys)
{
    // Key VYM04 on the demo data is already complete when checked from tag "1".
    EXPECT_TRUE(ValidarConfiguracionInicial(sesion, "1").completa);

    sesion.appKey = "VYM01";
    // Key VYM01 from tag "0" is incomplete and answers tag "2". After accounts 4 and 21 are marked
    // as having no reference, the check from "2" is complete and answers tag "0".
    Verificacion v = ValidarConfiguracionInicial(sesion, "0");
    EXPECT_FALSE(v.completa);
    EXPECT_EQ(v.tag, "2");
    GrabarCtasNoManejanReferencia(sesion, "4,21");
    v = ValidarConfiguracionInicial(sesion, "2");
    EXPECT_TRUE(v.completa);
    EXPECT_EQ(v.tag, "0");

    sesion.appKey = "VYM04";
    // For VYM04, deriving the taxes and assigning one rate to a group makes the check complete.
    // Deleting the combinations makes it incomplete again, at tag "2".
    ValidoImpuestosYRecetas(sesion);
    sesion.cnn->execute(
        "INSERT INTO cceTasasImpRubro (TIREmpresa, TIRTasa, TIRRubro) VALUES (1, 1, 11)");
    EXPECT_TRUE(ValidarConfiguracionInicial(sesion, "0").completa);
    sesion.cnn->execute("DELETE FROM CatImpuestosRecetas");
    v = ValidarConfiguracionInicial(sesion, "0");
    EXPECT_FALSE(v.completa);
    EXPECT_EQ(v.tag, "2");
}

TEST_F(Datos, OpeningEntryCheck)
{
    // Without either opening-book parameter the check answers false and shows no box.
    sesion.cnn->execute("DELETE FROM genParametros WHERE ParNombre IN ('sis_LibroAsientoApertura', "
                        "'sis_LibroAsientoPrimeraApertura')");
    EXPECT_FALSE(ValidarAsientoSI(sesion));
    EXPECT_TRUE(dialogos.errores.isEmpty());

    sesion.cnn->execute(
        "INSERT INTO genParametros (ParNombre, ParValor) VALUES ('sis_LibroAsientoApertura', 2)");
    const QString libro
        = columna("SELECT MIN(AsiTipo) FROM cceAsientos WHERE AsiEmpresa = 1 AND AsiEstado = 1");
    // The parameter is set to the smallest entry type among company 1's entries in state 1. Those
    // entries make the check true; setting them to state 0 makes it false.
    sesion.cnn->execute("UPDATE genParametros SET ParValor = " + libro
                        + " WHERE ParNombre = 'sis_LibroAsientoApertura'");
    EXPECT_TRUE(ValidarAsientoSI(sesion));
    sesion.cnn->execute("UPDATE cceAsientos SET AsiEstado = 0 WHERE AsiTipo = " + libro);
    EXPECT_FALSE(ValidarAsientoSI(sesion));
}

TEST_F(Datos, ParameterReadAndWrite)
{
    vb::Variant valor;
    // Mode 1 reads a parameter. A missing one answers false and leaves -1 in valor.
    EXPECT_FALSE(ValorParametro(sesion, 1, "prmPruebaAsistente", valor));
    EXPECT_EQ(vb::CLng(valor), -1);
    valor = vb::Variant(int32_t(3));
    // Mode 2 writes. The second write replaces the first, so the read that follows answers 5.
    ValorParametro(sesion, 2, "prmPruebaAsistente", valor);
    valor = vb::Variant(int32_t(5));
    ValorParametro(sesion, 2, "prmPruebaAsistente", valor);
    EXPECT_TRUE(ValorParametro(sesion, 1, "prmPruebaAsistente", valor));
    EXPECT_EQ(vb::CLng(valor), 5);
}

} // namespace
} // namespace tuneup::prueba
