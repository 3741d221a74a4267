/*
 * Tests clsFunciones::RelacionarDocumentos and EliminarRelacion on the demo database. These
 * methods move pending quantities (CArFalta1/CArFalta2) between the article lines of two
 * documents, write the relation row, move stock and, when both documents are of group 1, record a
 * down payment. The Relacionar fixture connects one clsFunciones object for each test and adds
 * document type 61. Its helpers insert document headers and lines and print the two pending
 * quantities of each line. Each test sets up its documents, calls the methods in sequence, and
 * then checks the return code, Error against MensajeValidacion texts, and the table contents.
 */
#include "fixture.h"

#include "docmaster/common/parametros.h"
#include "docmaster/relations/clsfunciones.h"
#include "docmaster/validation/mensajes.h"

#include "db/resultset.h"
#include "vb/conversion.h"

namespace docmaster::prueba {
namespace {

// Documents of the demo in force: 1 cash invoice (group 1, out), 3 credit note (group 1, in),
// 6 issued delivery note (group 2, out) and 61, a received delivery note (group 2, in).
class Relacionar : public BaseDemo {
protected:
    // The base setup runs first, so the connection exists before it is handed to funciones and
    // used for the insert.
    void SetUp() override
    {
        BaseDemo::SetUp();
        funciones.setConexionRDO(conexion);
        // Type 61, with classification 11, is the received delivery note named in the class
        // comment.
        ejecutar(QStringLiteral(
            "INSERT INTO cceTipoComprobante (TCoCodigo, TCoIDEmpresa, TCoNombre, TCoClasificacion) "
            "VALUES (61, 1, 'Remito recibido', 11)"));
    }

    // Inserts a header for company 1 and branch 1; by default the currency is 1, the total 0 and
    // the state 1.
    void documento(int32_t id, int tipo, double total = 0, int moneda = 1, int estado = 1)
    {
        ejecutar(QStringLiteral("INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, "
                                "ComTipo, ComMoneda, ComTotal, "
                                "ComEstado) VALUES (%1, 1, 1, %2, %3, %4, %5)")
                     .arg(id)
                     .arg(tipo)
                     .arg(moneda)
                     .arg(total)
                     .arg(estado));
    }

    // Inserts one line of article 1, variety 0, with a net amount of 10; cantidad is the line
    // quantity, and falta1 and falta2 are its two pending quantities.
    void linea(int32_t doc, int16_t id, double cantidad, double falta1, double falta2)
    {
        ejecutar(QStringLiteral("INSERT INTO ComprobanteArticulo (CArComprobante, CArID, "
                                "CArArticulo, CArVariedad, CArEstado, "
                                "CArCantidad, CArFalta1, CArFalta2, CArImporteNeto, CArDescuento) "
                                "VALUES (%1, %2, 1, 0, 0, %3, "
                                "%4, %5, 10, 0)")
                     .arg(doc)
                     .arg(id)
                     .arg(cantidad)
                     .arg(falta1)
                     .arg(falta2));
    }

    // Prints "falta1/falta2" for each line of doc, ordered by line id and joined with spaces.
    QString faltas(int32_t doc)
    {
        auto f = conexion->openResultset(
            QStringLiteral("SELECT CArFalta1, CArFalta2 FROM ComprobanteArticulo WHERE "
                           "CArComprobante = %1 ORDER BY CArID")
                .arg(doc));
        QStringList salida;
        for (; !f->eof(); f->moveNext())
            salida << vb::CStr(f->value(0)) + QLatin1Char('/') + vb::CStr(f->value(1));
        return salida.join(QLatin1Char(' '));
    }

    // Its Error holds the message of the last refused call.
    clsFunciones funciones;
};

TEST_F(Relacionar, RefusalsBeforeAnythingIsWritten)
{
    documento(900, 6);
    documento(901, 61, 0, 2);
    documento(902, 6, 0, 1, 9);
    linea(900, 1, 8, 8, 8);
    linea(901, 1, 8, 8, 8);
    // Relating a document to itself is refused with message 146.
    EXPECT_EQ(funciones.RelacionarDocumentos(900, 900), 0);
    EXPECT_EQ(funciones.Error(), MensajeValidacion(146));
    // Document 902 is in state 9, and the call is refused with the same message 146.
    EXPECT_EQ(funciones.RelacionarDocumentos(900, 902, QStringLiteral("1:1")), 0);
    EXPECT_EQ(funciones.Error(), MensajeValidacion(146));
    // With 901 in currency 2 and "001" as the fourth argument, the refusal is message 151.
    EXPECT_EQ(funciones.RelacionarDocumentos(900, 901, {}, QStringLiteral("001")), 0);
    EXPECT_EQ(funciones.Error(), MensajeValidacion(151));
    // A Procesos row that points at 901 makes the next attempt fail with message 159.
    ejecutar(QStringLiteral("INSERT INTO Procesos (ProID, ProIDCompMP) VALUES (1, 901)"));
    EXPECT_EQ(funciones.RelacionarDocumentos(900, 901), 0);
    EXPECT_EQ(funciones.Error(), MensajeValidacion(159));
    // None of the refused calls touched the pending quantities.
    EXPECT_EQ(faltas(900), "8/8");
}

TEST_F(Relacionar, AnArticleListCarriesExactlyItsQuantity)
{
    documento(900, 6);
    documento(901, 61);
    linea(900, 1, 8, 8, 8);
    linea(901, 1, 8, 8, 8);
    // Nothing carried yet: nothing to give back, and no relation row.
    EXPECT_EQ(funciones.EliminarRelacion(900, 901), 0);
    EXPECT_EQ(funciones.Error(), "");
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT COUNT(*) FROM RelacionDocs"))), 0);
    // With the fifth argument true the call answers 1 but leaves the pending quantities at 8/8.
    EXPECT_EQ(funciones.RelacionarDocumentos(900, 901, QStringLiteral("1:5"), {}, true), 1);
    EXPECT_EQ(faltas(900), "8/8");
    EXPECT_EQ(funciones.RelacionarDocumentos(900, 901, QStringLiteral("1:5")), 1)
        << funciones.Error().toStdString();
    EXPECT_EQ(faltas(900), "3/3");
    EXPECT_EQ(faltas(901), "3/3");
    // The relation row is written with type 1.
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT RelTipo FROM RelacionDocs"))), 1);
    // More than can be paired carries what can.
    EXPECT_EQ(funciones.RelacionarDocumentos(900, 901, QStringLiteral("1:50")), 1);
    // 50 units were asked for but only 3 were pending, so both quantities fall to 0.
    EXPECT_EQ(faltas(900), "0/0");
    // With nothing left pending, a further request is refused with message 151.
    EXPECT_EQ(funciones.RelacionarDocumentos(900, 901, QStringLiteral("1:1")), 0);
    EXPECT_EQ(funciones.Error(), MensajeValidacion(151));
}

TEST_F(Relacionar, ADeliveryNoteServesAnInvoiceAndMovesWhatTheInvoiceOwed)
{
    documento(900, 1);
    documento(901, 6);
    linea(900, 1, 5, 5, 5);
    linea(901, 1, 5, 5, 5);
    // Without a list, everything pending on the note is carried: the invoice's first quantity and
    // the note's second go from 5 to 0, and the other two stay at 5.
    EXPECT_EQ(funciones.RelacionarDocumentos(900, 901), 1) << funciones.Error().toStdString();
    EXPECT_EQ(faltas(900), "0/5");
    EXPECT_EQ(faltas(901), "5/0");
    // The invoice's 5 owed units appear as stock at branch -1 with state 1.
    EXPECT_EQ(vb::CDbl(valor(QStringLiteral("SELECT SUM(MStCantidad) FROM MovimientosStock WHERE "
                                            "MStLocal = -1 AND MStEstado = 1"))),
              5);
    // Nothing is left pending on the note: the list is empty.
    EXPECT_EQ(funciones.RelacionarDocumentos(900, 901), 0);
    // An empty list is refused with message 142, not the 151 of an explicit list that has run out.
    EXPECT_EQ(funciones.Error(), MensajeValidacion(142));
}

TEST_F(Relacionar, TwoGroupOneDocumentsRecordTheDownPaymentOnce)
{
    // Invoice total 100, credit note total 30.
    documento(900, 1, 100);
    documento(901, 3, 30);
    linea(900, 1, 10, 10, 10);
    linea(901, 1, 6, 6, 6);
    // Carrying 3 units leaves 10 − 3 = 7 on the invoice and 6 − 3 = 3 on the credit note.
    EXPECT_EQ(funciones.RelacionarDocumentos(900, 901, QStringLiteral("1:3")), 1)
        << funciones.Error().toStdString();
    EXPECT_EQ(faltas(900), "7/7");
    EXPECT_EQ(faltas(901), "3/3");
    // A second carry of 3 empties the credit note.
    EXPECT_EQ(funciones.RelacionarDocumentos(900, 901, QStringLiteral("1:3")), 1);
    EXPECT_EQ(faltas(901), "0/0");
    // After two carries there is still only one payment row with cuota 0, so the down payment was
    // written once.
    EXPECT_EQ(vb::CLng(valor(
                  QStringLiteral("SELECT COUNT(*) FROM cceComprobantePago WHERE CPaCuota = 0"))),
              1);
    // The assigned amount equals the credit note's total of 30; it is compared in absolute value,
    // so its sign is not checked.
    EXPECT_EQ(
        std::abs(vb::CDbl(valor(QStringLiteral("SELECT CPaAsignado FROM cceComprobantePago")))),
        30);
    // The credit note is marked with ComSaldoCero 1.
    EXPECT_EQ(vb::CLng(valor(
                  QStringLiteral("SELECT ComSaldoCero FROM cceComprobantes WHERE ComID = 901"))),
              1);
}

TEST_F(Relacionar, RemovingGivesBackWhatWasCarriedAndMovesTheStockBack)
{
    documento(900, 1);
    documento(901, 6);
    linea(900, 1, 5, 5, 5);
    linea(901, 1, 5, 5, 5);
    // ASSERT, because every later check depends on the relation being in place.
    ASSERT_EQ(funciones.RelacionarDocumentos(900, 901), 1);
    // A list that gives back part of it leaves the relation in force.
    EXPECT_EQ(funciones.EliminarRelacion(900, 901, QStringLiteral("1:2")), 1)
        << funciones.Error().toStdString();
    EXPECT_EQ(faltas(900), "2/5");
    EXPECT_EQ(faltas(901), "5/2");
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT RelEstado FROM RelacionDocs"))), 0);
    // Without a list, everything still carried is given back, and both documents return to 5/5.
    EXPECT_EQ(funciones.EliminarRelacion(900, 901), 1) << funciones.Error().toStdString();
    EXPECT_EQ(faltas(900), "5/5");
    EXPECT_EQ(faltas(901), "5/5");
    // The stock movements and their reversals sum to zero.
    EXPECT_EQ(vb::CDbl(valor(QStringLiteral("SELECT SUM(MStCantidad) FROM MovimientosStock"))), 0);
    // The relation row stays, with state 9, and exactly one history row of type 2 is logged.
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT RelEstado FROM RelacionDocs"))), 9);
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT COUNT(*) FROM sysLogs WHERE SLoTipo = 2"))), 1);

    documento(902, 6);
    // Removing a pair that was never related is refused with message 148.
    EXPECT_EQ(funciones.EliminarRelacion(900, 902), 0);
    EXPECT_EQ(funciones.Error(), MensajeValidacion(148));
}

TEST_F(Relacionar, RemovingARelationOfTwoGroupOneDocumentsTakesTheDownPaymentBack)
{
    documento(900, 1, 100);
    documento(901, 3, 30);
    linea(900, 1, 10, 10, 10);
    linea(901, 1, 6, 6, 6);
    ASSERT_EQ(funciones.RelacionarDocumentos(900, 901), 1);
    // Without a list, the credit note's whole 6 units are carried: 10 − 6 = 4.
    EXPECT_EQ(faltas(900), "4/4");
    // Giving back part of it keeps the relation in force, and its down payment with it.
    EXPECT_EQ(funciones.EliminarRelacion(900, 901, QStringLiteral("1:2")), 1)
        << funciones.Error().toStdString();
    // Giving back 2 units: 4 + 2 = 6.
    EXPECT_EQ(faltas(900), "6/6");
    EXPECT_EQ(vb::CLng(valor(
                  QStringLiteral("SELECT COUNT(*) FROM cceComprobantePago WHERE CPaCuota = 0"))),
              1);
    EXPECT_EQ(vb::CLng(valor(
                  QStringLiteral("SELECT ComSaldoCero FROM cceComprobantes WHERE ComID = 901"))),
              1);
    // Full removal returns the invoice to 10/10 and the credit note to 6/6, deletes every payment
    // row and leaves ComSaldoCero NULL.
    EXPECT_EQ(funciones.EliminarRelacion(900, 901), 1) << funciones.Error().toStdString();
    EXPECT_EQ(faltas(900), "10/10");
    EXPECT_EQ(faltas(901), "6/6");
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT COUNT(*) FROM cceComprobantePago"))), 0);
    EXPECT_TRUE(valor(QStringLiteral("SELECT ComSaldoCero FROM cceComprobantes WHERE ComID = 901"))
                    .isNull());
}

// Asked to answer for its own work inside the caller's transaction, a relation that fails undoes
// what it wrote and leaves the caller's own writes for the caller to commit.
TEST_F(Relacionar, AFailureInsideTheCallersTransactionUndoesOnlyTheRelation)
{
    documento(900, 6);
    documento(901, 61);
    linea(900, 1, 8, 8, 8);
    linea(901, 1, 8, 8, 8);
    // The trigger makes every insert into RelacionDocs fail, so the relation row cannot be
    // written.
    ejecutar(QStringLiteral("CREATE TRIGGER rechazo BEFORE INSERT ON RelacionDocs "
                            "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    conexion->beginTrans();
    // A write of the caller's own, made inside the caller's transaction before the call.
    ejecutar(QStringLiteral("UPDATE cceComprobantes SET ComTotal = 7 WHERE ComID = 900"));
    // In this case the method answers 9, with an Error text that starts with "Error IT".
    EXPECT_EQ(funciones.RelacionarDocumentos(900, 901, QStringLiteral("1:5")), 9);
    EXPECT_TRUE(funciones.Error().startsWith(QStringLiteral("Error IT")))
        << funciones.Error().toStdString();
    // The caller commits: its total of 7 is kept, while both documents' pending quantities are
    // back at 8/8.
    conexion->commitTrans();
    EXPECT_EQ(faltas(900), "8/8");
    EXPECT_EQ(faltas(901), "8/8");
    EXPECT_EQ(
        vb::CDbl(valor(QStringLiteral("SELECT ComTotal FROM cceComprobantes WHERE ComID = 900"))),
        7);
}

} // namespace
} // namespace docmaster::prueba
