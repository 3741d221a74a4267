/*
 * Tests CambiarEstadoANoNormal on the fixture invoice. State 9 marks the document, its reference
 * and its relation, drops its payments, clears the paying receipt's zero-balance flag, writes one
 * log and reverses the stock it had moved. State -1 deletes every row of the document but moves no
 * stock, and keeps a reference that another document still uses. A failure thrown partway through
 * is undone only when the caller rolls back its own transaction.
 */
#include "fixture.h"

#include "docmaster/common/parametros.h"
#include "docmaster/relations/nonormal.h"
#include "docmaster/save/stock.h"

#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace docmaster::prueba {
namespace {

// A cash invoice 900 in force with its stock applied, an account line carrying reference 70, a
// memo, a serial number, a comment, a credit, a relation with receipt 901, which paid it.
class NoNormal : public BaseDemo {
protected:
    void SetUp() override
    {
        BaseDemo::SetUp();
        // The state change runs after the general parameters are loaded from the demo database.
        CargarParametrosGenerales(*conexion);
        // Both documents start in state 1 with ComSaldoCero set, so the first test can watch the
        // receipt's flag become null. The credit, payment, serial, memo, comment and relation rows
        // all point at 900, so the deletion test can check that each of them goes.
        for (const char *sql :
             {"INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComEstado) "
              "VALUES (900, 1, 1, 1, 1), "
              "(901, 1, 1, 5, 1)",
              "UPDATE cceComprobantes SET ComSaldoCero = 1",
              "INSERT INTO cceReferencias (RefID, RefIDCuenta, RefImporte, RefFecha, "
              "RefVencimiento) VALUES (70, 2, 100, "
              "'20260310', '20260310')",
              "INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, "
              "CCuImporteCuenta) VALUES "
              "(900, 2, 70, 100)",
              "INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, "
              "CArEstado, CArCantidad, "
              "CArFalta1, CArFalta2) VALUES (900, 1, 1, 0, 0, 2, 0, 2)",
              "INSERT INTO ComprobanteArticuloMemo (CAMComprobante, CAMID, CAMMemo) VALUES (900, "
              "1, 'rojo')",
              "INSERT INTO ComprobanteNumeroSerie (CNSComprobante, CNSId, CNSNumeroSerie) VALUES "
              "(900, 1, 'S1')",
              "INSERT INTO Comentarios (ComID, ComTipo, ComIDTipo) VALUES (90001, 3, 900)",
              "INSERT INTO Creditos (CreFactura, CreTipoPrecio) VALUES (900, 1)",
              "INSERT INTO cceComprobantePago (CPaComprobante, CPaReciboNota, CPaCuota) VALUES "
              "(900, 901, 1)",
              "INSERT INTO RelacionDocs (RelDoc1, RelDoc2, RelTipo, RelEstado) VALUES (900, 901, "
              "1, 0)"})
            ejecutar(QString::fromLatin1(sql));
        // Applies the invoice's stock, so annulling has a movement to reverse and deleting leaves
        // a non-zero sum behind.
        MoverStockComprobante(*conexion, 900, 1, 1, false);
    }

    // Reads the first column of the first row and converts it with CLng. The tests use it for
    // counts and for states alike.
    int32_t contar(const char *sql) { return vb::CLng(valor(QString::fromLatin1(sql))); }
};

TEST_F(NoNormal, AnnullingUndoesReferencesPaymentsRelationsAndStock)
{
    // Moves invoice 900 to state 9.
    CambiarEstadoANoNormal(*conexion, 900, 9, 1, 1, 1, 1, false);
    EXPECT_EQ(contar("SELECT ComEstado FROM cceComprobantes WHERE ComID = 900"), 9);
    // The reference takes the document's new state and gets a state date.
    EXPECT_EQ(contar("SELECT RefEstado FROM cceReferencias"), 9);
    EXPECT_FALSE(valor(QStringLiteral("SELECT RefFechaEstado FROM cceReferencias")).isNull());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cceComprobantePago"), 0);
    EXPECT_TRUE(valor(QStringLiteral("SELECT ComSaldoCero FROM cceComprobantes WHERE ComID = 901"))
                    .isNull());
    EXPECT_EQ(contar("SELECT RelEstado FROM RelacionDocs"), 9);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM sysLogs WHERE SLoTipo = 2"), 1);
    // The sum returns to zero only if the annulment posted the reverse of the movement applied in
    // SetUp.
    EXPECT_EQ(vb::CDbl(valor(QStringLiteral("SELECT SUM(MStCantidad) FROM MovimientosStock"))), 0);
    // Annulling keeps the article lines; only deletion removes them.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ComprobanteArticulo"), 1);
}

TEST_F(NoNormal, DeletingRemovesEveryRowOfTheDocumentAndKeepsASharedReference)
{
    // Document 800 also points at reference 70, so the reference is shared and must outlive
    // invoice 900. The test expects the surviving row to have amount 0 and a null state.
    ejecutar(QStringLiteral("INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, "
                            "ComTipo, ComEstado) VALUES (800, 1, 1, 1, 0)"));
    ejecutar(QStringLiteral("INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, "
                            "CCuIDReferencia, CCuImporteCuenta) "
                            "VALUES (800, 2, 70, 40)"));
    // State -1 asks for deletion instead of a new state.
    CambiarEstadoANoNormal(*conexion, 900, -1, 1, 1, 1, 1, false);
    EXPECT_EQ(vb::CDbl(valor(QStringLiteral("SELECT RefImporte FROM cceReferencias"))), 0);
    EXPECT_TRUE(valor(QStringLiteral("SELECT RefEstado FROM cceReferencias")).isNull());
    // Streaming the query text into the failure message names the table that still has rows.
    for (const char *tabla :
         {"SELECT COUNT(*) FROM cceComprobantes WHERE ComID = 900",
          "SELECT COUNT(*) FROM cceComprobanteCuenta WHERE CCuIDComprobante = 900",
          "SELECT COUNT(*) FROM ComprobanteArticulo",
          "SELECT COUNT(*) FROM ComprobanteArticuloMemo", "SELECT COUNT(*) FROM RelacionDocs",
          "SELECT COUNT(*) FROM ComprobanteNumeroSerie",
          "SELECT COUNT(*) FROM Comentarios WHERE ComTipo = 3 AND ComIDTipo = 900",
          "SELECT COUNT(*) FROM Creditos", "SELECT COUNT(*) FROM cceComprobantePago"})
        EXPECT_EQ(contar(tabla), 0) << tabla;
    // A deletion moves no stock.
    EXPECT_NE(vb::CDbl(valor(QStringLiteral("SELECT SUM(MStCantidad) FROM MovimientosStock"))), 0);
}

TEST_F(NoNormal, AFailureMidwayLeavesTheCallersTransactionToUndoEverything)
{
    // The test opens the transaction itself, so any work done before the throw is still pending
    // and can be rolled back.
    conexion->beginTrans();
    // After the store is emptied, only the list of normal states is set again, and the state
    // change is expected to throw vb::Error.
    VaciarParametrosGenerales();
    ParametroGeneral(QStringLiteral("EstadosNormales"), QStringLiteral("0,1"));
    EXPECT_THROW(CambiarEstadoANoNormal(*conexion, 900, 9, 1, 1, 1, 1, false), vb::Error);
    // Every check below shows the original rows, so nothing the call did reached the database
    // outside this transaction.
    conexion->rollbackTrans();
    EXPECT_EQ(contar("SELECT ComEstado FROM cceComprobantes WHERE ComID = 900"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cceComprobantePago"), 1);
    EXPECT_EQ(contar("SELECT RelEstado FROM RelacionDocs"), 0);
}

} // namespace
} // namespace docmaster::prueba
