// Delete rules, the delete's transaction and codes drawn by several workstations at once.
#include "fixture.h"

#include "crudform/clsambgenerico.h"
#include "crudform/modeliminar.h"
#include "crudform/recursos.h"

#include "db/dbsetup.h"
#include "db/resultset.h"
#include "vb/conversion.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <atomic>
#include <thread>

namespace crudform::prueba {
namespace {

// Each test runs against the demo database the BaseDemo fixture opens, and reads the dialog
// service's recorded boxes, errors and queued answers through `dialogos`.
class Eliminar : public BaseDemo {
protected:
    // Stores one delete rule for table `vista`: `orden` places it among that table's rules,
    // `consulta` is the check whose rows make it apply, `mensaje` the text shown and `sentencia`
    // the statement run when it applies.
    void regla(const QString &vista, int orden, const QString &consulta, const QString &mensaje,
               const QString &sentencia)
    {
        // A null QString becomes SQL NULL, so passing QString() stores a rule with no message or
        // no statement; an empty but non-null string would be stored as text instead.
        const vb::Variant valores[]
            = {vb::Variant(vista), vb::Variant(int16_t(orden)), vb::Variant(consulta),
               mensaje.isNull() ? vb::Variant::null() : vb::Variant(mensaje),
               sentencia.isNull() ? vb::Variant::null() : vb::Variant(sentencia)};
        // The five values bind by position to the five placeholders, in the order of the column
        // list.
        conexion->execute(
            "INSERT INTO genForaneas (ForTablaAControlar, ForOrdenSQL, ForSQLForanea, "
            "ForMensaje, ForSQLUpdate) VALUES (?, ?, ?, ?, ?)",
            valores);
    }
    // Every delete in these tests goes through the library's EliminarRegistro with the same last
    // two arguments; only the view, table and code vary.
    ResultadoEliminar eliminar(int16_t vista, const QString &nombre, int32_t codigo)
    {
        return EliminarRegistro(*conexion, vista, nombre, codigo, "Lista", 1);
    }
};

// The expected result tells which path the delete took: Rechazado, Eliminado or NoEncontrado.
TEST_F(Eliminar, RulesRefuseAskOrCleanUpBeforeTheDelete)
{
    // A unit used by articles is refused with the rule's message.
    EXPECT_EQ(eliminar(72, "UnidadesMedidas", 1), ResultadoEliminar::Rechazado);
    // The refusal is the only box shown, and no question comes before it.
    ASSERT_EQ(dialogos.mensajes.size(), 1u);
    // 48 is the buttons value that every refusal in these tests expects.
    EXPECT_EQ(dialogos.mensajes[0].botones, 48);
    // Nothing was deleted: the unit count stays at the demo's two.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM UnidadesMedidas"), 2);

    // A brand in use asks; No keeps all, Yes takes the brand off its articles first.
    const int conMarca = contar("SELECT COUNT(*) FROM Articulo WHERE ArtMarca = 1");
    // Counted before the delete so the later total can be checked against it.
    const int sinMarca = contar("SELECT COUNT(*) FROM Articulo WHERE ArtMarca IS NULL");
    ASSERT_GT(conMarca, 0) << "the demo puts brand 1 on some articles";
    // The queued answers are taken one per question: the first delete gets 7 (No) and the second
    // gets 6 (Yes), as the comment above tells.
    dialogos.respuestas = {7, 6};
    EXPECT_EQ(eliminar(71, "Marcas", 1), ResultadoEliminar::Rechazado);
    // The brand's question uses the buttons value 292, not the refusal's 48.
    EXPECT_EQ(dialogos.mensajes.back().botones, 292);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Articulo WHERE ArtMarca = 1"), conMarca);
    // The same rule asks again; with the Yes answer the delete goes through.
    EXPECT_EQ(eliminar(71, "Marcas", 1), ResultadoEliminar::Eliminado);
    // Every article that had brand 1 now has no brand. For example, 3 with the brand and 2 without
    // give 5 without.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Articulo WHERE ArtMarca IS NULL"), sinMarca + conMarca);
    // Brand 1 was the only one, so none remain.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Marcas"), 0);

    // System books and books with entries stay; a book of one's own goes.
    EXPECT_EQ(eliminar(108, "genLibros", 3), ResultadoEliminar::Rechazado);
    // Book 3 is refused by the system-book rule.
    EXPECT_EQ(dialogos.mensajes.back().texto, "Los libros del sistema no se pueden eliminar.");
    // Book 1 is refused by the rule for books with entries.
    EXPECT_EQ(eliminar(108, "genLibros", 1), ResultadoEliminar::Rechazado);
    EXPECT_EQ(dialogos.mensajes.back().texto, "El libro tiene asientos registrados: no se puede eliminar.");
    // Book 9 is neither a system book nor used, so no rule stops it.
    conexion->execute("INSERT INTO genLibros (LibCodigo, LibNombre) VALUES (9, 'Gastos')");
    EXPECT_EQ(eliminar(108, "genLibros", 9), ResultadoEliminar::Eliminado);
    // A second delete of the same code finds nothing to delete.
    EXPECT_EQ(eliminar(108, "genLibros", 9), ResultadoEliminar::NoEncontrado);
    // Refusals and questions go to `mensajes`; any error box would land in `errores` and fail here
    // with its text.
    EXPECT_TRUE(dialogos.errores.isEmpty()) << qPrintable(dialogos.errores.join("\n"));
}

// Every list whose codes other tables keep refuses to delete a code in use, with its message.
TEST_F(Eliminar, ACodeOtherTablesKeepIsNotDeleted)
{
    // One list whose codes another table keeps.
    struct Caso {
        // The list's view, which is passed to the delete and used as CTeIDTipoVista.
        int16_t vista;
        // The table name the delete is given.
        const char *nombre;
        // The statement that puts the code in use. %1 is the case's code and %2 a second code,
        // five above it, for a row that must not collide.
        const char *uso;
        // The refusal text expected once the code is in use.
        const char *mensaje;
    };
    const Caso casos[] = {
        {14, "cceProyectos",
         "INSERT INTO genMovFrecuentesLineas (MFLIDMovimiento, MFLOrden, MFLCuenta, MFLProyecto, "
         "MFLDebe) VALUES (3, %1, 22, %1, 1)",
         "El proyecto figura en movimientos frecuentes: no se puede eliminar."},
        {14, "cceProyectos",
         "INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDProyecto) VALUES "
         "(500, 22, %1)",
         "El proyecto figura en comprobantes: no se puede eliminar."},
        {15, "cceDepartamentos",
         "INSERT INTO genMovFrecuentesLineas (MFLIDMovimiento, MFLOrden, MFLCuenta, "
         "MFLDepartamento, MFLDebe) VALUES (3, %1, 22, %1, 1)",
         "El centro de costo figura en movimientos frecuentes: no se puede eliminar."},
        {15, "cceDepartamentos",
         "INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDDepartamento) "
         "VALUES (500, 22, %1)",
         "El centro de costo figura en comprobantes: no se puede eliminar."},
        {10, "genClasificacionesEntes",
         "INSERT INTO genEntes (EntID, EntGuardarComo, EntClasificacion) VALUES (%1, 'X', %1)",
         "Hay contactos de esta categoría: no se puede eliminar."},
        {10, "genClasificacionesEntes",
         "UPDATE genParametros SET ParValor = %1 WHERE ParNombre = 'defClasificacionClientes'",
         "Es la categoría de contacto predeterminada: no se puede eliminar."},
        {10, "genClasificacionesEntes",
         "INSERT INTO PorcentajedeDescuento (PDeEmpresa, PDeCategoriaCliente, "
         "PDeCategoriaDescuento) VALUES (1, %1, 1)",
         "La categoría tiene porcentajes de descuento: no se puede eliminar."},
        {78, "CatImpClientes",
         "INSERT INTO CatImpuestosRecetas (IReEmpresa, IReCatImpTipoArts, IReCatImpClientes, "
         "IReReceta) VALUES (1, 1, %1, 0)",
         "La categoría figura en las recetas de impuestos: no se puede eliminar."},
        {78, "CatImpClientes",
         "INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeValor1) "
         "VALUES (10, %2, 'Con impuestos', %1)",
         "Hay categorías de contactos con esta categoría de impuestos: no se puede eliminar."},
        {79, "CatImpTipoArticulo",
         "INSERT INTO CatImpuestosRecetas (IReEmpresa, IReCatImpTipoArts, IReCatImpClientes, "
         "IReReceta) VALUES (1, %1, 1, 0)",
         "La categoría figura en las recetas de impuestos: no se puede eliminar."},
        {17, "cceTasasImpuestos",
         "INSERT INTO RecetaTasasImpuesto (RTaIdReceta, RTaIdTasa) VALUES (1, %1)",
         "La tasa figura en recetas de impuestos: no se puede eliminar."},
        {17, "cceTasasImpuestos",
         "INSERT INTO cceTasasImpRubro (TIREmpresa, TIRTasa, TIRRubro) VALUES (1, %1, 1)",
         "La tasa tiene rubros contables asignados: no se puede eliminar."},
        {84, "genCatDescuento", "UPDATE Articulo SET ArtCatDescuento = %1 WHERE ArtID = 1",
         "Hay artículos de esta categoría de descuento: no se puede eliminar."},
        {84, "genCatDescuento",
         "INSERT INTO genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeValor2) "
         "VALUES (10, %2, 'Con descuento', %1)",
         "Hay categorías de contactos con esta categoría de descuento: no se puede eliminar."},
        {84, "genCatDescuento",
         "INSERT INTO PorcentajedeDescuento (PDeEmpresa, PDeCategoriaCliente, "
         "PDeCategoriaDescuento) VALUES (1, 1, %1)",
         "La categoría tiene porcentajes de descuento: no se puede eliminar."},
        {77, "Sucursales",
         "INSERT INTO TipoComprobanteValores (TCVTipoComprobante, TCVSucursal) VALUES (1, %1)",
         "La sucursal tiene configuraciones de comprobantes: no se puede eliminar."},
        {77, "Sucursales",
         "INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo) VALUES (%1, 1, "
         "%1, 2)",
         "La sucursal tiene comprobantes: no se puede eliminar."},
        {77, "Sucursales",
         "INSERT INTO MovimientosStock (MStFecha, MStArticulo, MStLocal, MStCantidad) VALUES "
         "('2026-01-01', 1, %1, 1)",
         "La sucursal tiene movimientos de stock: no se puede eliminar."},
        {9, "genRamos", "UPDATE cceEmpresas SET EmpGiro = %1 WHERE EmpID = 1",
         "Hay empresas de este giro: no se puede eliminar."},
        {70, "EstadosStock",
         "INSERT INTO MovimientosStock (MStFecha, MStArticulo, MStEstado, MStCantidad) VALUES "
         "('2026-01-01', 1, %1, 1)",
         "El estado tiene movimientos de stock: no se puede eliminar."},
        {70, "EstadosStock",
         "INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArEstado) VALUES "
         "(500, %1, 1, %1)",
         "El estado figura en comprobantes: no se puede eliminar."},
        {70, "EstadosStock",
         "UPDATE genParametros SET ParValor = %1 WHERE ParNombre = 'defEstadoStock'",
         "Es el estado de stock predeterminado: no se puede eliminar."},
        {72, "UnidadesMedidas",
         "UPDATE genParametros SET ParValor = %1 WHERE ParNombre = 'defUMedida'",
         "Es la unidad de medida predeterminada: no se puede eliminar."},
    };
    // Each case has a code of its own, so what the earlier cases left in use counts for none.
    int32_t codigo = 900;
    // Codes run 910, 920, 930…, one per case. So the ninth case (view 78, second row) uses 990,
    // and its %2 entry in view 10 gets code 995 with CTeValor1 990.
    for (const Caso &c : casos) {
        // Names the failing case by its use statement in any assertion message.
        SCOPED_TRACE(c.uso);
        codigo += 10;
        // The list entry itself, inserted twice: once to show an unused code deletes, and once
        // again to be refused.
        const QString lista = QStringLiteral("INSERT INTO genCodigoTexto (CTeIDTipoVista, "
                                             "CTeCodigo, CTeTextoCorto, CTeValor1) VALUES (%1, "
                                             "%2, 'En uso', 1)")
                                  .arg(c.vista)
                                  .arg(codigo);
        // Unused, the code goes; in use, it stays with the rule's message.
        conexion->execute(lista);
        // No use statement has run yet, so the entry goes.
        EXPECT_EQ(eliminar(c.vista, c.nombre, codigo), ResultadoEliminar::Eliminado);
        conexion->execute(lista);
        // The use is inserted only after the first delete, so it refers to the re-inserted entry.
        conexion->execute(QString::fromUtf8(c.uso).arg(codigo).arg(codigo + 5));
        // Now the case's rule finds the code in use.
        EXPECT_EQ(eliminar(c.vista, c.nombre, codigo), ResultadoEliminar::Rechazado);
        // Asserted so the message checks below never read past an empty list.
        ASSERT_FALSE(dialogos.mensajes.empty());
        EXPECT_EQ(dialogos.mensajes.back().texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(dialogos.mensajes.back().botones, 48);
        // The entry survived the refusal: exactly one row with that view and code.
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM genCodigoTexto WHERE "
                                        "CTeIDTipoVista = %1 AND CTeCodigo = %2")
                             .arg(c.vista)
                             .arg(codigo)),
                  1);
    }
    // No case reached an error box; a rule that could not run would show up here.
    EXPECT_TRUE(dialogos.errores.isEmpty()) << qPrintable(dialogos.errores.join("\n"));
}

TEST_F(Eliminar, ASelectStatementDeletesItsRowsAndMalformedRulesAreDropped)
{
    // The rates of a tax go with it once the user agrees (lower-case "select" counts).
    conexion->execute("DELETE FROM genForaneas WHERE ForTablaAControlar = 'cceImpuestos'");
    // The earlier delete removed the table's stored rules, so only these four apply. The statement
    // starts with lower-case "select" and is still treated as a select whose rows are deleted.
    regla("cceImpuestos", 1,
          "Select TImCodigo From cceTasasImpuestos Where TImIDImpuesto = [prmID]",
          "¿Eliminar también sus tasas?",
          "select * From genCodigoTexto Where CTeIDTipoVista = 17 And CTeValor1 = [prmID]");
    // The check reads a table that does not exist, so it cannot run; the count below expects this
    // rule dropped.
    regla("cceImpuestos", 2, "Select * From NoExiste Where x = [prmID]", "nunca", QString());
    // [prmIDx] is not an accepted placeholder, so this rule is dropped as well.
    regla("cceImpuestos", 3, "Select 1 From cceImpuestos Where ImpCodigo = [prmIDx]", "nunca",
          QString());
    // [prmID1] is accepted, so this rule is kept even with no message.
    regla(
        "cceImpuestos", 4,
        "Select ImpCodigo From cceImpuestos Where ImpCodigo = [prmID] And 0 = [prmID1] - [prmID1]",
        QString(), " UPDATE cceImpuestos SET ImpNombre = 'no corre'");
    // Of the four rules, only the first and the last are kept when the rules are read.
    EXPECT_EQ(CargarTablasForaneas(*conexion, "cceImpuestos", "Impuestos").size(), 2u);
    EXPECT_EQ(eliminar(16, "cceImpuestos", 1), ResultadoEliminar::Eliminado);
    // Only the first kept rule asks; the last one has no message and shows no box.
    EXPECT_EQ(dialogos.mensajes.size(), 1u); // the second kept rule has no message: no question
    // After the Yes, the select statement's rows are gone, so no rates of the tax remain.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cceTasasImpuestos"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cceImpuestos"), 0);
    EXPECT_TRUE(dialogos.errores.isEmpty()) << qPrintable(dialogos.errores.join("\n"));

    // An unclosed placeholder bracket fails the check.
    EXPECT_FALSE(ValidarSQLRegla(*conexion, "Select 1 Where 1 = [prmID"));
    // Placeholder names match regardless of case, and a numbered suffix such as 2 is accepted.
    EXPECT_TRUE(ValidarSQLRegla(*conexion, "Select 1 Where [PRMID] = [prmid2]"));
}

// Delete rules are statements stored in the database: whoever can store one must not reach
// another database through it, neither in the check nor in the statement the delete runs.
TEST_F(Eliminar, StoredRulesCannotAttachAnotherDatabase)
{
    // The file an ATTACH would create, placed next to the test database.
    const QString otra = QDir(QFileInfo(archivo).path()).filePath(QStringLiteral("otra.db"));
    const QString attach = QStringLiteral("ATTACH DATABASE '%1' AS otra").arg(otra);
    // As a check, the ATTACH itself is expected to be dropped when the rules are read.
    regla("Marcas", 2, attach, "nunca", QString());
    // Here the ATTACH hides after a harmless UPDATE in the statement the delete runs, and the rule
    // has no message, so it asks nothing.
    regla("Marcas", 3, "Select 1 From Marcas Where MarCodigo = [prmID]", QString(),
          "UPDATE Marcas SET MarNombre = MarNombre WHERE 0 = [prmID]; " + attach);
    // Two rules remain: the demo's own rule for Marcas and this order-3 rule.
    EXPECT_EQ(CargarTablasForaneas(*conexion, "Marcas", "Marcas").size(), 2u)
        << "a check that cannot run is dropped when the rules are read";
    // One Yes, for the demo rule's question.
    dialogos.respuestas = {6};
    // The statement holding the ATTACH is refused, and the whole delete with it.
    EXPECT_EQ(eliminar(71, "Marcas", 1), ResultadoEliminar::Rechazado);
    ASSERT_EQ(dialogos.errores.size(), 1);
    // The error box names the function that ran the rule's statement.
    EXPECT_TRUE(dialogos.errores[0].startsWith("Error en la función 'EfectuarAccionTabla'."));
    EXPECT_TRUE(dialogos.errores[0].contains(
        "Un script no puede abrir ni cerrar otra base de datos (ATTACH o DETACH)."))
        << qPrintable(dialogos.errores[0]);
    // Neither check creates the other file.
    EXPECT_FALSE(QFileInfo::exists(otra));
    // The connection has no database attached under that name.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM pragma_database_list WHERE name = 'otra'"), 0);
    // The brand is still there.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Marcas"), 1);
}

TEST_F(Eliminar, AFailingRuleLeavesEverythingAsItWas)
{
    // The first rule clears the articles' brand; the second one's statement fails.
    regla("Marcas", 2, "Select 1 From Marcas Where MarCodigo = [prmID]", QString(),
          "UPDATE NoExiste SET x = [prmID]");
    // Counted before, to prove that the first rule's clearing is undone.
    const int conMarca = contar("SELECT COUNT(*) FROM Articulo WHERE ArtMarca = 1");
    ASSERT_GT(conMarca, 0) << "the demo puts brand 1 on some articles";
    // Yes to the first rule's question, so its UPDATE runs before the second rule fails.
    dialogos.respuestas = {6};
    EXPECT_EQ(eliminar(71, "Marcas", 1), ResultadoEliminar::Rechazado);
    ASSERT_EQ(dialogos.errores.size(), 1);
    EXPECT_TRUE(dialogos.errores[0].startsWith("Error en la función 'EfectuarAccionTabla'."));
    // The articles keep their brand, so the first rule's UPDATE did not stay once the second
    // failed.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Articulo WHERE ArtMarca = 1"), conMarca);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Marcas"), 1);
}

// While the delete asks or refuses, another workstation saves: no transaction is open then,
// and the delete still checks the rules again before it goes.
TEST_F(Eliminar, AnotherWorkstationSavesWhileTheQuestionIsOpen)
{
    // A second connection to the same file plays the other workstation.
    db::Connection otra(dbsetup::connectString(archivo));
    int guardados = 0;
    // The dialog service calls this each time it shows a box, while the delete is waiting on the
    // user.
    dialogos.alMostrar = [&] {
        // Each box must come with no transaction open on the deleting connection.
        EXPECT_EQ(conexion->transactionDepth(), 0) << "a box is shown inside a transaction";
        int32_t codigo = 0;
        // A write lock still held here would make this wait and fail with "database is locked".
        EXPECT_EQ(AgregarValor(otra, 71, "Marcas", QStringLiteral("Marca %1").arg(++guardados),
                               codigo),
                  1);
    };
    // The first Marcas delete is answered No and the third Yes. The unit delete in between is
    // refused without a question.
    dialogos.respuestas = {7, 6};
    EXPECT_EQ(eliminar(71, "Marcas", 1), ResultadoEliminar::Rechazado); // No
    EXPECT_EQ(eliminar(72, "UnidadesMedidas", 1), ResultadoEliminar::Rechazado); // refused
    EXPECT_EQ(eliminar(71, "Marcas", 1), ResultadoEliminar::Eliminado); // Yes
    // One save per box: three deletes showed one box each.
    EXPECT_EQ(guardados, 3);
    // Worked count: the demo's one brand, plus three saved, minus the one deleted, gives 3.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Marcas"), 3);

    // A record that becomes used while the question is open is refused after all.
    conexion->execute("INSERT INTO genLibros (LibCodigo, LibNombre) VALUES (9, 'Gastos')");
    // This rule refuses book 9 only once its name is 'Usado'.
    regla("genLibros", 9, "Select 1 From genLibros Where LibCodigo = [prmID] And LibNombre = 'Usado'",
          "Ya se usa.", QString());
    // Order 0 asks first. Its statement selects no rows (1 = 0), so agreeing removes nothing
    // extra.
    regla("genLibros", 0, "Select 1 From genLibros Where LibCodigo = [prmID]", "¿Seguro?",
          "Select * From genCodigoTexto Where 1 = 0 And CTeCodigo = [prmID]");
    // Replaces the save hook: now the other workstation marks the book as used while the question
    // is open.
    dialogos.alMostrar = [&] {
        if (dialogos.mensajes.back().texto == "¿Seguro?")
            otra.execute("UPDATE genLibros SET LibNombre = 'Usado' WHERE LibCodigo = 9");
    };
    // The rules are checked again after the answer, so the new use is caught.
    EXPECT_EQ(eliminar(108, "genLibros", 9), ResultadoEliminar::Rechazado);
    EXPECT_EQ(dialogos.mensajes.back().texto, "Ya se usa.");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM genLibros WHERE LibCodigo = 9"), 1);
}

TEST_F(Eliminar, TwoWorkstationsAddingToOneListNeverShareACode)
{
    // Codes each workstation asks for.
    constexpr int kPorPuesto = 25;
    // Each thread pushes only into its own vector, so the two need no lock.
    std::vector<int32_t> codigos[2];
    // Atomic because both threads may count a failure.
    std::atomic<int> fallas{0};
    auto puesto = [&](int n) {
        // Each workstation has its own connection, as separate processes would.
        db::Connection propia(dbsetup::connectString(archivo));
        for (int i = 0; i < kPorPuesto; ++i) {
            int32_t codigo = 0;
            try {
                // Only a call that returns 1 counts as a save and gives a code.
                if (AgregarValor(propia, 71, "Marcas", QStringLiteral("Marca %1-%2").arg(n).arg(i),
                                 codigo)
                    == 1)
                    codigos[n].push_back(codigo);
            } catch (const vb::Error &) {
                // A thrown vb::Error (for example a lock timeout) counts as a failure instead of
                // ending the thread.
                ++fallas;
            }
        }
    };
    std::thread a(puesto, 0);
    std::thread b(puesto, 1);
    // Both threads must finish before their vectors are read.
    a.join();
    b.join();
    QSet<int32_t> todos;
    for (const auto &lista : codigos)
        for (int32_t c : lista)
            todos.insert(c);
    // No save failed.
    EXPECT_EQ(fallas, 0);
    // All 50 requests saved.
    EXPECT_EQ(codigos[0].size() + codigos[1].size(), 2u * kPorPuesto);
    // The set holds 50 codes only if no code was handed to both workstations.
    EXPECT_EQ(todos.size(), 2 * kPorPuesto);
    // 51 distinct codes: the demo's brand 1 plus the 50 new ones.
    EXPECT_EQ(contar("SELECT COUNT(DISTINCT MarCodigo) FROM Marcas"), 2 * kPorPuesto + 1);
}

} // namespace
} // namespace crudform::prueba
