// The record rules of the list window, headless on the demo database.
#include "fixture.h"

#include "crudform/clsambgenerico.h"
#include "crudform/modeliminar.h"
#include "crudform/modlocal.h"
#include "crudform/recursos.h"
#include "crudform/registrolista.h"

#include "automation/registry.h"
#include "db/dbsetup.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "vb/conversion.h"

#include <array>

namespace crudform::prueba {
namespace {

// Builds list windows over the demo database and drives their save path as the window's buttons
// would, with every box answered by the fake dialogs.
class Registro : public BaseDemo {
protected:
    RegistroLista lista(int16_t vista, int16_t empresa = 1, const QString &appKey = "VYM01")
    {
        RegistroLista r(*conexion, vista, empresa, appKey, SeguridadFalsa::usuario);
        r.leerDefinicion();
        // Entry lists are loaded only for the value fields whose definition type is 2, and this
        // happens before the grid query is built.
        for (int n = 0; n < 3; ++n)
            if (r.definicion().campos[Valor1 + n].tipo() == 2)
                r.cargarLista(n);
        r.consultaGrilla();
        return r;
    }
    // A new record saved with the window's save (answering Yes to its question).
    bool grabarNuevo(RegistroLista &r, const ValoresCampos &v, int *foco = nullptr)
    {
        // State "1" with id 0 makes the save treat the values as a new record. The focus is copied
        // out only when the caller asks for it.
        r.setEstado("1");
        r.setIdValor(0);
        int f = -1;
        bool recargar = false;
        const bool ok = r.AccionGrabar(v, {}, f, recargar);
        if (foco)
            *foco = f;
        return ok;
    }
    ValoresCampos campos(const QString &texto1)
    {
        ValoresCampos v;
        v.texto1 = texto1;
        return v;
    }
    QString ultimoMensaje() const
    {
        return dialogos.mensajes.empty() ? QString() : dialogos.mensajes.back().texto;
    }
};

TEST_F(Registro, AccessRulesAskTheRightsOfTheirObjectAndCompany)
{
    struct Caso {
        const char *regla;
        const char *letras;
        bool concedido;
        const char *consulta; // the Permisos call, "" when none
        bool mensaje;
    };
    // Each case stores a rule "object|letters|flag" for view 71 and sets the letters the fake
    // grants. The expected query shows the company asked for: the caller's 4 when the flag is 1,
    // and 0 when it is 0. A missing or non-numeric flag is refused without asking. An empty letter
    // needs no rights, and lower-case letters still match.
    const Caso casos[] = {
        {"Empresa|M|1", "AME", true, "Empresa/4", false},
        {"Impuestos|M|0", "AME", true, "Impuestos/0", false},
        {"Empresa|M|1", "ame", true, "Empresa/4", false},
        {"Empresa|M|1", "", false, "Empresa/4", true},
        {"Empresa||1", "", true, "Empresa/4", false},
        {"Empresa|M", "AME", false, "", false},
        {"Empresa|M|x", "AME", false, "", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regla);
        conexion->execute("UPDATE ABMGenerico SET ABMValidarAcceso = ? WHERE ABMIDFormVista = 71",
                          std::array{vb::Variant(QString::fromUtf8(c.regla))});
        SeguridadFalsa::letras = QString::fromUtf8(c.letras);
        SeguridadFalsa::consultas.clear();
        dialogos.mensajes.clear();
        // -1 marks the user as not yet known.
        int32_t usuario = -1;
        EXPECT_EQ(ValidarAcceso(*conexion, 71, 4, "VYM01", usuario), c.concedido);
        EXPECT_EQ(SeguridadFalsa::consultas.join(","), QString::fromUtf8(c.consulta));
        // ASSERT, so the index below is read only when exactly one box was expected.
        ASSERT_EQ(dialogos.mensajes.size(), c.mensaje ? 1u : 0u);
        if (c.mensaje) {
            EXPECT_EQ(dialogos.mensajes[0].texto, "Ud. no tiene acceso a la aplicación “Marcas” .");
        }
    }
    // Without a rule the user is learnt once, only when still unknown.
    conexion->execute("UPDATE ABMGenerico SET ABMValidarAcceso = NULL WHERE ABMIDFormVista = 71");
    SeguridadFalsa::consultas.clear();
    int32_t usuario = -1;
    EXPECT_TRUE(ValidarAcceso(*conexion, 71, 1, "VYM01", usuario));
    EXPECT_EQ(usuario, 1);
    EXPECT_TRUE(ValidarAcceso(*conexion, 71, 1, "VYM01", usuario));
    // Two calls leave one recorded query, so the second call, with user 1 already known, asks
    // nothing.
    EXPECT_EQ(SeguridadFalsa::consultas, QStringList{"Contactos/0"});
    // A view without a definition is open; a missing view never reaches the database.
    EXPECT_TRUE(ValidarAcceso(*conexion, 999, 1, "VYM01", usuario));
}

TEST_F(Registro, TheClassIsCreatedByIdentifierAndAddsValuesOnce)
{
    // Both the crudform and the ABMGenerico identifiers must resolve to the class.
    for (const char *identificador : {"crudform.clsAMBGenerico", "ABMGenerico.clsAMBGenerico"})
        EXPECT_TRUE(
            automation::Registry::instance().isRegistered(QString::fromLatin1(identificador)))
            << identificador;
    vb::DispatchRef objeto = automation::Registry::instance().create("crudform.clsAMBGenerico");
    // Looks the member up by name on every call and passes the arguments as variants.
    auto llamar = [&](const char *miembro, vb::CallKind kind, std::vector<vb::Variant> args) {
        return objeto->invoke(objeto->memberId(QString::fromLatin1(miembro)), kind, args);
    };
    auto agregar = [&](int16_t vista, const QString &nombre, const QString &valor) {
        return vb::CInt(llamar("AddNew", vb::CallKind::Method,
                               {vb::Variant(vista), vb::Variant(nombre), vb::Variant(valor)}));
    };
    // AddNew answers 9 while the connection or the application key is missing, and also for view
    // 0, an empty name or an empty value. It answers 1 when it adds a row and 0 when it adds none.
    EXPECT_EQ(agregar(71, "Marcas", "Sin clave"), 9); // no connection yet
    llamar("Coneccion", vb::CallKind::PropertySet, {vb::Variant(db::connectionObject(conexion))});
    EXPECT_EQ(agregar(71, "Marcas", "Sin clave"), 9); // no application key yet
    llamar("AppKey", vb::CallKind::PropertyLet, {vb::Variant("VYM01")});
    EXPECT_EQ(agregar(0, "Marcas", "x"), 9);
    EXPECT_EQ(agregar(71, "", "x"), 9);
    EXPECT_EQ(agregar(71, "Marcas", ""), 9);

    EXPECT_EQ(agregar(71, "Marcas", "D'Agostino"), 1);
    const int32_t codigo = vb::CLng(llamar("IDModificado", vb::CallKind::PropertyGet, {}));
    EXPECT_EQ(codigo, 2); // the demo's counter stood at 1
    EXPECT_EQ(columna("SELECT MarNombre FROM Marcas WHERE MarCodigo = 2"), "D'Agostino");
    // The same name again returns 0 and leaves IDModificado on the earlier code.
    EXPECT_EQ(agregar(71, "Marcas", "D'Agostino"), 0);
    EXPECT_EQ(vb::CLng(llamar("IDModificado", vb::CallKind::PropertyGet, {})), codigo);
    // With the counter failing, nothing is inserted and no error is recorded on this path. The
    // table still holds the demo row and D'Agostino.
    UtilidadesPrueba::contadorFalla = true;
    EXPECT_EQ(agregar(71, "Marcas", "Otra"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Marcas"), 2);
    EXPECT_TRUE(dialogos.errores.isEmpty());
    // The window is not shown for a view below 1.
    EXPECT_FALSE(vb::CBool(llamar("ActivarABM", vb::CallKind::Method, {vb::Variant(int16_t(0))})));
}

TEST_F(Registro, PerCompanyListsSaveTheCompanyAndFindDuplicatesWithinIt)
{
    RegistroLista sucursales = lista(77, 2);
    EXPECT_TRUE(sucursales.listaPorEmpresa());
    EXPECT_TRUE(sucursales.consultaGrilla().contains("CTeValor1 = 2"));
    ValoresCampos v = campos("Sucursal Norte"); // company 1 has one; company 2 none
    // The list choice at position 1 carries code 2, which lands in SucTipo. The company, not
    // textoValor[0], fills SucEmpresa.
    v.listIndex[1] = 1;
    v.itemData[1] = 2;
    v.textoValor[0] = "77"; // written over by the company
    ASSERT_TRUE(grabarNuevo(sucursales, v)) << qPrintable(ultimoMensaje());
    EXPECT_EQ(sucursales.idModificado(), 3);
    EXPECT_EQ(columna("SELECT SucEmpresa FROM Sucursales WHERE SucID = 3"), "2");
    EXPECT_EQ(columna("SELECT SucTipo FROM Sucursales WHERE SucID = 3"), "2");
    EXPECT_FALSE(columna("SELECT Modificado FROM Sucursales WHERE SucID = 3").isEmpty());

    // The same values in company 1 meet its existing "Sucursal Norte", so the save stops with
    // focus on the short text.
    RegistroLista primera = lista(77, 1);
    int foco = -1;
    EXPECT_FALSE(grabarNuevo(primera, v, &foco));
    EXPECT_EQ(foco, TextoCorto);
    EXPECT_EQ(ultimoMensaje(),
              "Ya existe un registro con el valor «Sucursal Norte» en el campo «Sucursal».");
}

TEST_F(Registro, TheStampCheckFindsChangesAndDeletionsOfOthers)
{
    RegistroLista marcas = lista(71);
    ValoresCampos v;
    // CargoDatos fills v from record 1 before it is edited.
    ASSERT_TRUE(marcas.CargoDatos(1, v));
    EXPECT_EQ(v.texto1, "Genérica");
    marcas.setEstado("2");
    marcas.setIdValor(1);
    bool recargar = false;
    v.texto1 = "Genérica sin marca";
    EXPECT_TRUE(marcas.GrabarDatos(v, {}, recargar)); // the stored stamp was Null
    // Reloading picks up the stamp the first save wrote, so the next save passes and asks for no
    // reload.
    ASSERT_TRUE(marcas.CargoDatos(1, v));
    EXPECT_TRUE(marcas.GrabarDatos(v, {}, recargar)); // equal stamps
    EXPECT_FALSE(recargar);

    // Moving the stored stamp a day ahead stands for another workstation's edit. The save is
    // refused, asks for a reload and leaves the earlier name in Marcas.
    conexion->execute("UPDATE genCodigoTexto SET Modificado = DATEADD(day, 1, GETDATE()) "
                      "WHERE CTeIDTipoVista = 71 AND CTeCodigo = 1");
    v.texto1 = "Pisada";
    EXPECT_FALSE(marcas.GrabarDatos(v, {}, recargar));
    EXPECT_TRUE(recargar);
    EXPECT_EQ(ultimoMensaje(),
              "El registro fue modificado recientemente.\r\nSe actualizarán los datos.");
    EXPECT_EQ(columna("SELECT MarNombre FROM Marcas WHERE MarCodigo = 1"), "Genérica sin marca");

    // With the row gone, the save is refused with the deleted notice and writes nothing back.
    conexion->execute("DELETE FROM Marcas WHERE MarCodigo = 1");
    recargar = false;
    EXPECT_FALSE(marcas.GrabarDatos(v, {}, recargar));
    EXPECT_TRUE(recargar);
    EXPECT_EQ(ultimoMensaje(),
              "El registro fue eliminado recientemente.\r\nSe actualizarán los datos.");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Marcas"), 0);
}

TEST_F(Registro, RequiredNumericAndDuplicateChecksStopTheSave)
{
    RegistroLista tasas = lista(17);
    // Each case gives the name, the position of the chosen tax entry and the rate text, and
    // expects the field that takes focus and the box text.
    struct Caso {
        const char *nombre;
        int impuesto; // list position, -1 none
        const char *tasa;
        int foco;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"", 0, "5", TextoCorto, "Falta completar alguno de los datos obligatorios."},
        {"IVA cero", -1, "5", Valor2 - 1, "Falta completar alguno de los datos obligatorios."},
        {"IVA cero", 0, "  ", Valor3 - 1, "Falta completar alguno de los datos obligatorios."},
        {"IVA cero", 0, "abc", Valor3 - 1, "El valor del campo Porcentaje: debe ser numérico."},
        {"IVA básico", 0, "5", TextoCorto,
         "Ya existe un registro con el valor «IVA básico» en el campo «Tasa»."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ValoresCampos v = campos(QString::fromUtf8(c.nombre));
        v.listIndex[0] = c.impuesto;
        // The stored item is the chosen entry's code, or 0 when no entry is chosen.
        v.itemData[0] = c.impuesto < 0 ? 0 : tasas.entradas(0)[c.impuesto].first;
        v.textoValor[1] = QString::fromUtf8(c.tasa);
        int foco = -1;
        EXPECT_FALSE(grabarNuevo(tasas, v, &foco));
        EXPECT_EQ(foco, c.foco);
        EXPECT_EQ(ultimoMensaje(), QString::fromUtf8(c.mensaje));
    }
    // A blank short text counts as typed; a decimal comma is the regional separator.
    ValoresCampos v = campos("IVA cero");
    v.listIndex[0] = 0;
    v.itemData[0] = tasas.entradas(0)[0].first;
    // Read as a number through the pinned regional settings. The read-back text uses the same
    // comma.
    v.textoValor[1] = "10,5";
    ASSERT_TRUE(grabarNuevo(tasas, v));
    EXPECT_EQ(columna("SELECT TImTasa FROM cceTasasImpuestos WHERE TImNombre = 'IVA cero'"),
              "10,5");
    // One more than before this save, since every earlier case was refused.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cceTasasImpuestos"), 3);
    // Answering No to the question saves nothing.
    dialogos.respuestas = {7};
    v.texto1 = "IVA no";
    EXPECT_FALSE(grabarNuevo(tasas, v));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cceTasasImpuestos"), 3);
}

TEST_F(Registro, DuplicatesCompareBoundValuesAndTheChosenEntrysCode)
{
    RegistroLista marcas = lista(71);
    // The name holds a quote. Finding it again as a duplicate with no error recorded shows the
    // comparison handles the quote.
    ASSERT_TRUE(grabarNuevo(marcas, campos("D'Agostino")));
    int foco = -1;
    EXPECT_FALSE(grabarNuevo(marcas, campos("D'Agostino"), &foco));
    EXPECT_EQ(foco, TextoCorto);
    EXPECT_TRUE(dialogos.errores.isEmpty()) << qPrintable(dialogos.errores.join("\n"));

    // A list field marked unique is compared by the code the save stores, not by its text.
    conexion->execute("UPDATE ABMGenericoControles SET ACoDuplicado = 1 WHERE ACoIDFormVista = 70 "
                      "AND ACoKeyControl = 'Valor1'");
    RegistroLista estados = lista(70);
    ValoresCampos v = campos("En tránsito");
    v.listIndex[0] = 0; // "Disponible", code 1, which state 1 has
    v.itemData[0] = 1;
    v.textoLista[0] = "Disponible";
    EXPECT_FALSE(grabarNuevo(estados, v, &foco));
    EXPECT_EQ(foco, Valor1);
    EXPECT_EQ(ultimoMensaje(),
              "Ya existe un registro con el valor «Disponible» en el campo «Tipo».");
    v.listIndex[0] = 2; // "Otro", code 9: free
    v.itemData[0] = 9;
    EXPECT_TRUE(grabarNuevo(estados, v));

    // A test that cannot run refuses the save.
    conexion->execute("UPDATE ABMGenericoControles SET ACoDuplicado = 1 WHERE ACoIDFormVista = 72 "
                      "AND ACoKeyControl = 'Valor1'");
    RegistroLista unidades = lista(72);
    conexion->execute("DROP TRIGGER UnidadesMedidas_Insert");
    conexion->execute("ALTER TABLE genCodigoTexto RENAME COLUMN CTeValor1 TO CTeOtro");
    v = campos("Litro");
    v.textoValor[0] = "2";
    EXPECT_FALSE(grabarNuevo(unidades, v, &foco));
    EXPECT_EQ(dialogos.errores.size(), 1);
    EXPECT_TRUE(dialogos.errores[0].startsWith("Error en la función 'ValorDuplicado'."));
}

TEST_F(Registro, TheDefinitionsDuplicateStatementRefusesWithItsPlaceholdersFilled)
{
    // "localhost" already exists in branch 1, so the definition's duplicate statement refuses the
    // save with its generic text.
    RegistroLista terminales = lista(86);
    ValoresCampos v = campos("localhost");
    v.listIndex[0] = 0;
    v.itemData[0] = terminales.entradas(0)[0].first;
    EXPECT_FALSE(grabarNuevo(terminales, v));
    EXPECT_EQ(ultimoMensaje(),
              "Este registro no se puede grabar debido a que generaría valores duplicados.");
    v.texto1 = "caja'2";
    // A quote in the name fills the statement's placeholders without breaking it. Both names then
    // sit in branch 1 in insert order.
    EXPECT_TRUE(grabarNuevo(terminales, v)) << qPrintable(ultimoMensaje());
    EXPECT_EQ(columna("SELECT TerNombre FROM Terminales WHERE TerSucursal = 1 ORDER BY TerID"),
              "localhost|caja'2");
    // The record itself is no duplicate of its own: [Codigo] leaves it out.
    terminales.setEstado("2");
    terminales.setIdValor(1);
    ASSERT_TRUE(terminales.CargoDatos(1, v));
    EXPECT_TRUE(terminales.ValidarSQLDuplicados(v));
    // A statement that fails refuses with its own reason, not as a duplicate.
    terminales.setDefinicion([&] {
        DefinicionLista d = terminales.definicion();
        d.sqlDuplicados = "Select x From NoExiste";
        return d;
    }());
    const size_t avisos = dialogos.mensajes.size();
    EXPECT_FALSE(terminales.ValidarSQLDuplicados(v));
    EXPECT_EQ(dialogos.mensajes.size(), avisos);
    ASSERT_EQ(dialogos.errores.size(), 1);
    EXPECT_TRUE(dialogos.errores[0].startsWith("Error en la función 'ValidarSQLDuplicados'."))
        << qPrintable(dialogos.errores[0]);
}

// A value box keeps a text that is no number: the save names the field, whatever a duplicate
// statement would make of that text.
TEST_F(Registro, ANonNumberIsRefusedAsSuchBeforeTheDuplicateStatementRuns)
{
    RegistroLista tasas = lista(17);
    tasas.setDefinicion([&] {
        DefinicionLista d = tasas.definicion();
        // The statement would compare Valor2 with 0. The numeric check runs first, so "abc" gives
        // the numeric message with focus on Valor2.
        d.sqlDuplicados = "Select 1 Where [Valor2] = 0";
        return d;
    }());
    ValoresCampos v = campos("Tasa rara");
    v.listIndex[0] = 0;
    v.itemData[0] = tasas.entradas(0)[0].first;
    v.textoValor[1] = "abc";
    int foco = -1;
    EXPECT_FALSE(grabarNuevo(tasas, v, &foco));
    EXPECT_EQ(ultimoMensaje(), "El valor del campo Porcentaje: debe ser numérico.");
    EXPECT_EQ(foco, Valor2);
}

TEST_F(Registro, AWorkstationNameIsUniqueWithinItsBranchOnly)
{
    // What the set-up assistant leaves after a run for a second company on the same PC.
    conexion->execute("INSERT INTO Sucursales (SucIdTipoVista, SucID, SucEmpresa, SucNombre, "
                      "SucTipo) VALUES (77, 90, 2, 'Casa central', 1)");
    conexion->execute(
        "INSERT INTO Terminales (TerID, TerSucursal, TerNombre) VALUES (90, 90, 'localhost')");
    // Branch 90 of company 2 also has 'localhost', yet saving terminal 1 of branch 1 unchanged
    // passes. Uniqueness holds only within the branch.
    RegistroLista terminales = lista(86);
    ValoresCampos v;
    terminales.setEstado("2");
    terminales.setIdValor(1);
    ASSERT_TRUE(terminales.CargoDatos(1, v));
    ASSERT_EQ(v.texto1.trimmed(), "localhost");
    int foco = -1;
    bool recargar = false;
    EXPECT_TRUE(terminales.AccionGrabar(v, {}, foco, recargar)) << qPrintable(ultimoMensaje());

    // A name the statement cannot run with gets the database's reason, not "duplicados".
    v.texto1 = QStringLiteral("caja") + QChar(0) + QStringLiteral("x");
    const size_t avisos = dialogos.mensajes.size();
    EXPECT_FALSE(terminales.ValidarSQLDuplicados(v));
    EXPECT_EQ(dialogos.mensajes.size(), avisos);
    ASSERT_EQ(dialogos.errores.size(), 1);
    EXPECT_TRUE(dialogos.errores[0].startsWith("Error en la función 'ValidarSQLDuplicados'."));
}

TEST_F(Registro, ANewTaxTakesTheFirstFreeRecipePosition)
{
    struct Caso {
        std::vector<int> posiciones;
        int libre;
    };
    // The first gap among positions 1 to 10 wins: {1,2,4} gives 3, {2,3} gives 1 and none gives 1.
    // All ten taken gives -1, even with 11 also present.
    const Caso casos[] = {{{1, 2, 4}, 3},
                          {{2, 3}, 1},
                          {{}, 1},
                          {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, -1},
                          {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, -1}};
    for (const Caso &c : casos) {
        conexion->execute("DELETE FROM cceImpuestos");
        // Codes start at 101, so each inserted row has its own key.
        int codigo = 100;
        for (int p : c.posiciones)
            conexion->execute(
                QStringLiteral("INSERT INTO cceImpuestos (ImpCodigo, ImpNombre, ImpPosTblReceta) "
                               "VALUES (%1, 'I%1', %2)")
                    .arg(++codigo)
                    .arg(p));
        EXPECT_EQ(PosicionLibreTablaReceta(*conexion, "Impuestos"), c.libre);
    }
    // From the last case this leaves positions 1–3 and 5–10, nine taxes. IMESI takes 4, the next
    // save finds no slot and shows resource 118, and ten rows remain.
    conexion->execute("DELETE FROM cceImpuestos WHERE ImpPosTblReceta IN (4, 11)");
    RegistroLista impuestos = lista(16);
    ASSERT_TRUE(grabarNuevo(impuestos, campos("IMESI")));
    EXPECT_EQ(columna("SELECT ImpPosTblReceta FROM cceImpuestos WHERE ImpNombre = 'IMESI'"), "4");
    EXPECT_FALSE(grabarNuevo(impuestos, campos("Otro")));
    EXPECT_EQ(ultimoMensaje(), TextoRecurso(118));
    EXPECT_EQ(impuestos.idValor(), 0) << "the refused save's code stays with the record";
    EXPECT_NE(TextoRecurso(118), "1118");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cceImpuestos"), 10);
}

// The save's refusals are told after its transaction has ended: another workstation can save
// while the box is open.
TEST_F(Registro, AnotherWorkstationSavesWhileASaveRefusalIsOpen)
{
    db::Connection otra(dbsetup::connectString(archivo));
    int guardados = 0;
    // Runs at every box. It checks that the window's connection holds no transaction, then saves a
    // new brand through the other connection.
    dialogos.alMostrar = [&] {
        EXPECT_EQ(conexion->transactionDepth(), 0) << "a box is shown inside a transaction";
        int32_t codigo = 0;
        // The counter this test makes fail is this workstation's, not the other's.
        const bool falla = std::exchange(UtilidadesPrueba::contadorFalla, false);
        EXPECT_EQ(AgregarValor(otra, 71, "Marcas", QStringLiteral("Otra %1").arg(++guardados),
                               codigo),
                  1)
            << qPrintable(dialogos.mensajes.back().texto);
        // Restores the flag so this workstation's save still meets its failing counter.
        UtilidadesPrueba::contadorFalla = falla;
    };
    RegistroLista marcas = lista(71);
    ValoresCampos v;
    ASSERT_TRUE(marcas.CargoDatos(1, v));
    marcas.setEstado("2");
    marcas.setIdValor(1);
    // The other connection moves the stamp, so the next save is refused with the stamp notice.
    otra.execute("UPDATE genCodigoTexto SET Modificado = DATEADD(day, 1, GETDATE()) "
                 "WHERE CTeIDTipoVista = 71 AND CTeCodigo = 1");
    bool recargar = false;
    v.texto1 = "Pisada";
    EXPECT_FALSE(marcas.GrabarDatos(v, {}, recargar));
    UtilidadesPrueba::contadorFalla = true;
    // The failing counter makes the new save show its question and then an error, each a further
    // chance for the other save.
    EXPECT_FALSE(grabarNuevo(marcas, campos("Nueva")));
    UtilidadesPrueba::contadorFalla = false;
    EXPECT_GE(guardados, 3); // the question, the stamp's notice, the counter's error
    // Every save made from a box went through.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Marcas WHERE MarNombre LIKE 'Otra %'"), guardados);
}

// A save that meets another workstation's lock says what was not saved, keeps the values and
// saves them when the user tries again.
TEST_F(Registro, ABusyDatabaseOffersToTryTheSaveAgain)
{
    // The other connection writes inside an open transaction and holds the lock that the save will
    // meet.
    db::Connection otra(dbsetup::connectString(archivo));
    otra.beginTrans();
    otra.execute("UPDATE genParametros SET ParValor = ParValor WHERE ParNombre = 'sis_MultiUsuario'");
    dialogos.alMostrar = [&] {
        // 53 has Retry/Cancel in its low bits. Committing there frees the lock before the queued
        // Retry answer is returned.
        if (dialogos.mensajes.back().botones == 53 && otra.transactionDepth() > 0)
            otra.commitTrans();
    };
    dialogos.respuestas = {6, 4}; // Yes to the save's question, Retry
    RegistroLista marcas = lista(71);
    // Retry after the commit saves the kept values, so the save succeeds with one "Esperada" row.
    EXPECT_TRUE(grabarNuevo(marcas, campos("Esperada")));
    ASSERT_GE(dialogos.mensajes.size(), 2u);
    const auto &aviso = dialogos.mensajes.back();
    EXPECT_EQ(aviso.botones, 53);
    EXPECT_TRUE(aviso.texto.contains("no se pudo guardar el registro «Esperada»"))
        << qPrintable(aviso.texto);
    EXPECT_TRUE(dialogos.errores.isEmpty()) << qPrintable(dialogos.errores.join("\n"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Marcas WHERE MarNombre = 'Esperada'"), 1);
}

TEST_F(Registro, AFailingCounterWritesNothing)
{
    RegistroLista marcas = lista(71);
    UtilidadesPrueba::contadorFalla = true;
    EXPECT_FALSE(grabarNuevo(marcas, campos("Nueva")));
    ASSERT_EQ(dialogos.errores.size(), 1);
    // The counter's failure is reported with resource 508 and empty details, and Marcas keeps only
    // its demo row.
    EXPECT_EQ(dialogos.errores[0], TextoRecurso(508) + " | ");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Marcas"), 1);
}

TEST_F(Registro, ContactCategoriesKeepTheUsersLists)
{
    RegistroLista categorias = lista(10, 1, "VYM01");
    // The grid is limited to an In list of codes, which for user 1 is 1, 2 and 3.
    EXPECT_TRUE(categorias.consultaGrilla().contains("In (1,2,3)"));
    // Another application shows other fields: VYM01 the type, VYM04 the tax and discount ones.
    EXPECT_EQ(categorias.definicion().campos[Valor1].marca, "0");
    EXPECT_EQ(categorias.definicion().campos[Valor3].marca, "2");
    EXPECT_EQ(lista(10, 1, "VYM04").definicion().campos[Valor3].marca, "0");

    // Grid rows as (code, checked) pairs, sent with the save so it can update the stored lists
    // checked below.
    const std::vector<FilaGrilla> filas{{1, true}, {2, false}, {3, true}};
    ValoresCampos v = campos("Empleados");
    v.siNo = 1;
    categorias.setEstado("1");
    categorias.setIdValor(0);
    int foco;
    bool recargar;
    ASSERT_TRUE(categorias.AccionGrabar(v, filas, foco, recargar));
    EXPECT_EQ(columna("SELECT LisLista FROM genListas WHERE LisIDLista = 1 AND LisIDClave = 1"),
              "1,2,3,4");
    EXPECT_EQ(columna("SELECT LisLista FROM genListas WHERE LisIDLista = 2 AND LisIDClave = 1"),
              "2");

    // Another user does not see it, and may not add one of the same name.
    SeguridadFalsa::usuario = 7;
    RegistroLista ajena = lista(10);
    EXPECT_TRUE(ajena.consultaGrilla().contains("In (-1)"));
    EXPECT_TRUE(ajena.ChequearClasificacionDuplicada(0, "Empleados", {}));
    EXPECT_EQ(ultimoMensaje(),
              "Ya existe una clasificación de contactos “Empleados”. \r\nPosiblemente sólo "
              "existan contactos privados de otros usuarios con esta clasificación.");
    // With code 4 among the rows, the same check reports no duplicate.
    EXPECT_FALSE(ajena.ChequearClasificacionDuplicada(0, "Empleados", {{4, true}}));
}

} // namespace
} // namespace crudform::prueba
