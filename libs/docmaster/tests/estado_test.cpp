/*
 * Checks ValidarEstadoComprobante, which decides whether a stored document may go from its current
 * state to a destination state and fills an EstadoGuardado with what it read. Each test writes
 * rows straight into the demo database through ejecutar, calls validar and compares the 1 or 0 it
 * returns and the error text with MensajeValidacion codes. Steps add or remove one obstacle at a
 * time, so the message that wins shows which rule is checked first. ExistenCobranzasPosteriores is
 * also called directly on payment rows.
 */
#include "fixture.h"

#include "docmaster/common/parametros.h"
#include "docmaster/validation/estado.h"
#include "docmaster/validation/mensajes.h"

#include "vb/conversion.h"

namespace docmaster::prueba {
namespace {

class Estado : public BaseDemo {
protected:
    // The base SetUp empties the settings store, so the general parameters are loaded again after
    // it.
    void SetUp() override
    {
        BaseDemo::SetUp();
        CargarParametrosGenerales(*conexion);
    }

    // Document 900 of type `tipo` (6: delivery note without configuration, 1: automatic cash
    // invoice, 2: credit invoice numbered by hand, 5: receipt) in state `estado`, numbered.
    void documento(int tipo, int estado, const char *numero = "'X-1'", int32_t id = 900)
    {
        // `numero` goes into the SQL as written, so callers pass a quoted literal or NULL; every
        // document is dated 10 March 2026.
        ejecutar(QStringLiteral("INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, "
                                "ComTipo, ComFecha, ComEstado, "
                                "ComNumero) VALUES (%1, 1, 1, %2, '20260310', %3, %4)")
                     .arg(id)
                     .arg(tipo)
                     .arg(estado)
                     .arg(QString::fromLatin1(numero)));
    }

    uint8_t validar(int16_t destino, uint8_t moverStock = 0, int32_t id = 900)
    {
        // Cleared first so that a message left by an earlier call can never match the expected
        // one.
        error.clear();
        // Gives 1 when the change is allowed and 0 when it is refused, with `error` holding the
        // message.
        return ValidarEstadoComprobante(*conexion, 1, 1, id, destino, moverStock, datos, error);
    }

    EstadoGuardado datos;
    QString error;
};

TEST_F(Estado, AllowedTransitionsByTheCurrentState)
{
    // Current state, destination and whether the change passes; for example from state 1 both 9
    // and 4 pass while 0 and -1 are refused, and -9 and -4 pass from 1 just like 9 and 4.
    struct Caso {
        int actual;
        int16_t destino;
        bool permitido;
    } casos[] = {{1, 9, true},  {1, 4, true},  {1, 0, false}, {1, -1, false}, {0, 0, false},
                 {3, 9, true},  {3, 0, true},  {3, -1, true}, {3, 4, false},  {9, -1, true},
                 {9, 0, true},  {9, 4, false}, {4, 9, true},  {4, 0, true},   {4, -1, false},
                 {7, 9, false}, {1, -9, true}, {1, -4, true}};
    for (const Caso &caso : casos) {
        // Emptied for every case so that document 900 exists only once.
        ejecutar(QStringLiteral("DELETE FROM cceComprobantes"));
        documento(6, caso.actual);
        EXPECT_EQ(validar(caso.destino), caso.permitido ? 1 : 0)
            << caso.actual << "->" << caso.destino;
        // An allowed change leaves the error empty; every refusal in this table gives message 130.
        EXPECT_EQ(error, caso.permitido ? QString() : MensajeValidacion(130))
            << caso.actual << "->" << caso.destino;
        // The current state is read from the stored row whether or not the change passes.
        EXPECT_EQ(datos.EstadoActual, caso.actual);
    }
}

TEST_F(Estado, TheDocumentItselfCanForbidAnyChange)
{
    // No document 900 exists yet, which gives message 131.
    EXPECT_EQ(validar(9), 0);
    EXPECT_EQ(error, MensajeValidacion(131));

    documento(6, 0);
    // A non-zero ComAsiento is expected to refuse with 132.
    ejecutar(QStringLiteral("UPDATE cceComprobantes SET ComAsiento = 3"));
    EXPECT_EQ(validar(9), 0);
    EXPECT_EQ(error, MensajeValidacion(132));
    // A process row pointing at document 900 through ProIDCompPF changes the answer for
    // destination 9 to 158, while destination -9 still stops on 132.
    ejecutar(QStringLiteral(
        "INSERT INTO Procesos (ProID, ProIDCompMP, ProIDCompPF) VALUES (1, NULL, 900)"));
    EXPECT_EQ(validar(9), 0);
    EXPECT_EQ(error, MensajeValidacion(158));
    EXPECT_EQ(validar(-9), 0);
    EXPECT_EQ(error, MensajeValidacion(132));

    // A number required by hand and never given keeps it out of force; any text will do.
    ejecutar(QStringLiteral("DELETE FROM cceComprobantes"));
    // A credit invoice in state 3 with a NULL number is refused with 155; the empty string that
    // follows passes.
    documento(2, 3, "NULL");
    EXPECT_EQ(validar(0), 0);
    EXPECT_EQ(error, MensajeValidacion(155));
    ejecutar(QStringLiteral("UPDATE cceComprobantes SET ComNumero = ''"));
    EXPECT_EQ(validar(0), 1) << error.toStdString();
}

TEST_F(Estado, AutomaticNumbersClosedAccountsGoodsAndRelations)
{
    // An automatic cash invoice in state 1 refuses going to 9 with 137, and its Modalidad is read
    // as 3.
    documento(1, 1);
    EXPECT_EQ(validar(9), 0);
    EXPECT_EQ(error, MensajeValidacion(137));
    EXPECT_EQ(datos.Modalidad, 3);
    // From state 4, going to 9 gives 135 instead.
    ejecutar(QStringLiteral("UPDATE cceComprobantes SET ComEstado = 4"));
    EXPECT_EQ(validar(9), 0);
    EXPECT_EQ(error, MensajeValidacion(135));
    ejecutar(QStringLiteral("UPDATE cceComprobantes SET ComEstado = 9"));
    // From 9 the return to force passes.
    EXPECT_EQ(validar(0), 1) << error.toStdString();
    // A second invoice of the same type, dated ten days later and numbered A-0000: its return to
    // force is refused with a message ending in "(A-1)".
    documento(1, 1, "'A-0000'", 901);
    ejecutar(QStringLiteral("UPDATE cceComprobantes SET ComFecha = '20260320' WHERE ComID = 901"));
    EXPECT_EQ(validar(0), 0);
    EXPECT_TRUE(error.endsWith(QStringLiteral("(A-1)"))) << error.toStdString();

    ejecutar(QStringLiteral("DELETE FROM cceComprobantes"));
    documento(6, 1);
    // Links document 900 to account 2 through reference 70, whose state 11 makes annulment fail
    // with 128 naming the account "1.1 Caja".
    ejecutar(QStringLiteral("INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, "
                            "CCuIDReferencia) VALUES (900, 2, 70)"));
    ejecutar(QStringLiteral("INSERT INTO cceReferencias (RefID, RefIDCuenta, RefImporte, RefFecha, "
                            "RefVencimiento, RefEstado) "
                            "VALUES (70, 2, 1, '20260101', '20260101', 11)"));
    EXPECT_EQ(validar(9), 0);
    EXPECT_EQ(error, MensajeValidacion(128, QStringLiteral("1.1 Caja")));
    // State 10 on the reference lets the annulment pass.
    ejecutar(QStringLiteral("UPDATE cceReferencias SET RefEstado = 10"));
    EXPECT_EQ(validar(9), 1);
    // Account 2 closed on the document's own date refuses with 127.
    ejecutar(QStringLiteral("UPDATE cceCuentas SET CueFechaCerrada = '20260310' WHERE CueID = 2"));
    EXPECT_EQ(validar(9), 0);
    EXPECT_EQ(error, MensajeValidacion(127, QStringLiteral("1.1 Caja")));
    ejecutar(QStringLiteral("UPDATE cceCuentas SET CueFechaCerrada = NULL"));

    // A goods line with 1 of 2 units still pending blocks annulment with 133, unless moverStock is
    // 1.
    ejecutar(QStringLiteral("INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, "
                            "CArCantidad, CArFalta1, CArFalta2) "
                            "VALUES (900, 1, 1, 2, 1, 2)"));
    EXPECT_EQ(validar(9), 0);
    EXPECT_EQ(error, MensajeValidacion(133));
    EXPECT_EQ(validar(9, 1), 1);

    // A type 3 relation to document 5 still refuses, with 134, even when stock is moved.
    ejecutar(QStringLiteral(
        "INSERT INTO RelacionDocs (RelDoc1, RelDoc2, RelTipo, RelEstado) VALUES (5, 900, 3, 0)"));
    EXPECT_EQ(validar(9, 1), 0);
    EXPECT_EQ(error, MensajeValidacion(134));
}

TEST_F(Estado, ARelatedReceiptMayOnlyLeaveWhileNoLaterCollectionPaidTheCredit)
{
    // Receipt 900, credit invoice 800 and a second receipt 901; the type 1 relation ties the
    // invoice to receipt 900, which marks ReciboRelacionado and lets 9 and 4 pass.
    documento(5, 1);
    documento(2, 1, "'F-1'", 800);
    documento(5, 1, "'R-2'", 901);
    ejecutar(QStringLiteral(
        "INSERT INTO RelacionDocs (RelDoc1, RelDoc2, RelTipo, RelEstado) VALUES (800, 900, 1, 0)"));
    EXPECT_EQ(validar(9), 1) << error.toStdString();
    EXPECT_TRUE(datos.ReciboRelacionado);
    EXPECT_EQ(validar(4), 1);

    // Invoice 800 paid by receipt 900 in installment 1 and by receipt 901 in installment 2: 900
    // has a later collection, 901 none, so leaving with 4 is now refused with 150.
    ejecutar(QStringLiteral(
        "INSERT INTO cceComprobantePago (CPaComprobante, CPaReciboNota, CPaCuota, CPaOrden) "
        "VALUES (800, 900, 1, 1), (800, 901, 2, 2)"));
    EXPECT_TRUE(ExistenCobranzasPosteriores(*conexion, 900, 800));
    EXPECT_FALSE(ExistenCobranzasPosteriores(*conexion, 901, 0));
    EXPECT_EQ(validar(4), 0);
    EXPECT_EQ(error, MensajeValidacion(150));
}

} // namespace
} // namespace docmaster::prueba
