/*
 * Tests InsertarRelacion, both as a free function and through the late-bound clsFunciones object,
 * and reads the results back from the RelacionDocs and sysLogs tables of the demo database. The
 * Relaciones fixture flattens those tables into short strings, so each expectation compares a
 * single line. The first test covers pair order, the history written on removal and bringing a
 * removed pair back. The second covers who owns the transaction and how failures reach the caller.
 */
#include "fixture.h"
#include "latebound.h"

#include "docmaster/relations/clsfunciones.h"
#include "docmaster/relations/relacion.h"

#include "automation/registry.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace docmaster::prueba {
namespace {

class Relaciones : public BaseDemo {
protected:
    // Writes each relation row as "doc1-doc2:type/state", sorted by pair and joined with spaces;
    // an empty string means there are no rows.
    QString relaciones()
    {
        auto filas = conexion->openResultset(
            QStringLiteral("SELECT RelDoc1, RelDoc2, RelTipo, RelEstado FROM RelacionDocs ORDER BY "
                           "RelDoc1, RelDoc2"));
        QStringList salida;
        for (; !filas->eof(); filas->moveNext())
            salida << QStringLiteral("%1-%2:%3/%4")
                          .arg(vb::CLng(filas->value(0)))
                          .arg(vb::CLng(filas->value(1)))
                          .arg(vb::CLng(filas->value(2)))
                          .arg(vb::CLng(filas->value(3)));
        return salida.join(QLatin1Char(' '));
    }
    // Writes only the sysLogs rows of type 2, in insertion order, each as six comma-joined fields:
    // type, company, branch, user, code 1 and code 2.
    QString logs()
    {
        auto filas = conexion->openResultset(QStringLiteral(
            "SELECT SLoTipo, SLoEmpresa, SLoLocal, SLoUsuario, SLoCodigo1, SLoCodigo2 FROM sysLogs "
            "WHERE SLoTipo = 2 ORDER BY SLoID"));
        QStringList salida;
        for (; !filas->eof(); filas->moveNext()) {
            QStringList campos;
            for (int i = 0; i < 6; ++i)
                campos << vb::CStr(filas->value(i));
            salida << campos.join(QLatin1Char(','));
        }
        return salida.join(QLatin1Char(' '));
    }
    // Error-text output argument of InsertarRelacion, reused by every call in a test.
    QString error;
};

TEST_F(Relaciones, OneRowPerPairInEitherOrderAndAHistoryRowPerRemoval)
{
    // Document 10 exists with company 1 and branch 3, so the log row for its removal carries 1,3;
    // pair 30-40 has no document row, and its log row shows 0,0.
    ejecutar(QStringLiteral("INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, "
                            "ComTipo) VALUES (10, 1, 3, 1)"));
    EXPECT_EQ(InsertarRelacion(*conexion, 20, 10, kRelacionFormal, 0, error), 1);
    // The reversed pair updates the same row instead of adding another, and the row keeps the type
    // of the last call, 3.
    EXPECT_EQ(InsertarRelacion(*conexion, 10, 20, kRelacionSinControl, 0, error), 1);
    EXPECT_EQ(relaciones(), "10-20:3/0");
    // Relations that are not removals write no history.
    EXPECT_EQ(logs(), "");

    EXPECT_EQ(InsertarRelacion(*conexion, 10, 20, kRelacionEliminada, 0, error), 1);
    // A pair that has no row yet is still recorded as removed: a row with type 0 and state 9, plus
    // a history row.
    EXPECT_EQ(InsertarRelacion(*conexion, 30, 40, kRelacionEliminada, 0, error), 1);
    EXPECT_EQ(InsertarRelacion(*conexion, 50, 60, 2, 0, error), 1);
    EXPECT_EQ(relaciones(), "10-20:0/9 30-40:0/9 50-60:2/0");
    // One history row per removal, in call order.
    EXPECT_EQ(logs(), "2,1,3,0,10,20 2,0,0,0,30,40");

    // Relating a removed pair again brings the same row back.
    EXPECT_EQ(InsertarRelacion(*conexion, 20, 10, kRelacionFormal, 0, error), 1);
    // The pair keeps a single row, now stored as 20-10 in the order of the latest call, with type
    // 1 and state 0.
    EXPECT_EQ(relaciones(), "20-10:1/0 30-40:0/9 50-60:2/0");
}

TEST_F(Relaciones, TheDocumentFunctionsOwnTheirTransactionAndMapTheirErrors)
{
    const auto funciones
        = automation::Registry::instance().create(QStringLiteral("ZEZEdevevidovov.clsFunciones"));
    escribir(funciones, "ConexionRDO", db::connectionObject(conexion));
    // Setting the connection loads the shared settings, which are read here through this object.
    EXPECT_EQ(leer(funciones, "GC_ESTADOS_NORMALES").asString(), "0,1");
    // The three-argument call with type 0 removes pair 1-2: it answers 1, and the row is stored
    // with state 9.
    EXPECT_EQ(llamar(funciones, "InsertarRelacion",
                     {vb::Variant(int32_t(1)), vb::Variant(int32_t(2)), vb::Variant(uint8_t(0))})
                  .asByte(),
              1);
    EXPECT_EQ(relaciones(), "1-2:0/9");

    // A failure in the history row undoes the relation row too.
    ejecutar(QStringLiteral("DROP TABLE sysLogs"));
    // On failure the method answers 0 and fills Error instead of throwing.
    EXPECT_EQ(llamar(funciones, "InsertarRelacion",
                     {vb::Variant(int32_t(3)), vb::Variant(int32_t(4)), vb::Variant(uint8_t(0))})
                  .asByte(),
              0);
    EXPECT_TRUE(leer(funciones, "Error")
                    .asString()
                    .startsWith(QStringLiteral("Error - InsertarRelacion: ")));
    EXPECT_EQ(relaciones(), "1-2:0/9");
    // A call with a fourth argument raises vb::Error through the late-bound dispatch and writes
    // nothing.
    EXPECT_THROW(llamar(funciones, "InsertarRelacion",
                        {vb::Variant(int32_t(3)), vb::Variant(int32_t(4)), vb::Variant(uint8_t(0)),
                         vb::Variant(uint8_t(0))}),
                 vb::Error);
    EXPECT_EQ(relaciones(), "1-2:0/9");

    // Inside the caller's transaction it joins it: the caller's rollback undoes the row.
    conexion->beginTrans();
    // Calls the typed method directly while the caller's transaction is open.
    auto &f = static_cast<clsFunciones &>(*funciones);
    EXPECT_EQ(f.InsertarRelacion(5, 6, kRelacionFormal), 1);
    conexion->rollbackTrans();
    EXPECT_EQ(relaciones(), "1-2:0/9");
}

} // namespace
} // namespace docmaster::prueba
