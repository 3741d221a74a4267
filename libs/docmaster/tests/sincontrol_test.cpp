/*
 * Tests RelacionarDocumentosSinControl and EliminarRelacionSinControl, which relate two documents
 * without an article list by settling every pending quantity, along with the helpers EstaEnLista
 * and CombosDelDocumento. The SinControl fixture connects one clsFunciones object and inserts
 * invoice 900 and delivery note 901, each with one 5-unit line. faltas prints each line's pending
 * pair ordered by document, and pendienteEnStock sums the stock ledger at branch -1.
 */
#include "fixture.h"

#include "docmaster/common/parametros.h"
#include "docmaster/relations/clsfunciones.h"
#include "docmaster/relations/stocklinea.h"
#include "docmaster/validation/mensajes.h"

#include "db/resultset.h"
#include "vb/conversion.h"

namespace docmaster::prueba {
namespace {

// An invoice 900 (group 1) and a delivery note 901 (group 2) of five units of article 1 each,
// and an order 902 of a class of group 3.
class SinControl : public BaseDemo {
protected:
    void SetUp() override
    {
        BaseDemo::SetUp();
        funciones.setConexionRDO(conexion);
        ejecutar(QStringLiteral(
            "INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComEstado) "
            "VALUES (900, 1, 1, 1, 1), (901, 1, 1, 6, 1)"));
        for (int doc : {900, 901})
            ejecutar(QStringLiteral("INSERT INTO ComprobanteArticulo (CArComprobante, CArID, "
                                    "CArArticulo, CArVariedad, "
                                    "CArEstado, CArCantidad, CArFalta1, CArFalta2) VALUES (%1, 1, "
                                    "1, 0, 0, 5, 5, 5)")
                         .arg(doc));
    }

    // One "falta1/falta2" entry per line, with document 900 first.
    QString faltas()
    {
        auto f = conexion->openResultset(QStringLiteral(
            "SELECT CArFalta1, CArFalta2 FROM ComprobanteArticulo ORDER BY CArComprobante"));
        QStringList salida;
        for (; !f->eof(); f->moveNext())
            salida << vb::CStr(f->value(0)) + QLatin1Char('/') + vb::CStr(f->value(1));
        return salida.join(QLatin1Char(' '));
    }

    // ISNULL turns the sum over no rows into 0.
    double pendienteEnStock()
    {
        return vb::CDbl(valor(QStringLiteral(
            "SELECT ISNULL(SUM(MStCantidad), 0) FROM MovimientosStock WHERE MStLocal = -1")));
    }

    clsFunciones funciones;
};

TEST_F(SinControl, RelatingSettlesEveryPendingQuantityAndRemovingGivesItBack)
{
    // Relating a document to itself is refused with message 146.
    EXPECT_EQ(funciones.RelacionarDocumentosSinControl(900, 900), 0);
    EXPECT_EQ(funciones.Error(), MensajeValidacion(146));
    // A document id with no row, 999, makes the call answer 0.
    EXPECT_EQ(funciones.RelacionarDocumentosSinControl(900, 999), 0);
    // With true as the third argument the call answers 1 and changes nothing.
    EXPECT_EQ(funciones.RelacionarDocumentosSinControl(900, 901, true), 1);
    EXPECT_EQ(faltas(), "5/5 5/5");

    EXPECT_EQ(funciones.RelacionarDocumentosSinControl(900, 901), 1)
        << funciones.Error().toStdString();
    // The invoice's first quantity and the note's second go to 0.
    EXPECT_EQ(faltas(), "0/5 5/0");
    // The invoice's pending goods leave what it still owed.
    EXPECT_EQ(pendienteEnStock(), 5);
    // The relation row is written with type 3.
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT RelTipo FROM RelacionDocs"))), 3);
    // Relating again answers 1 but adds no second pending movement; the sum stays at 5.
    EXPECT_EQ(funciones.RelacionarDocumentosSinControl(900, 901), 1);
    EXPECT_EQ(pendienteEnStock(), 5);

    // A live relation between 901 and another document, 950, blocks the removal with message 147.
    ejecutar(QStringLiteral(
        "INSERT INTO RelacionDocs (RelDoc1, RelDoc2, RelTipo, RelEstado) VALUES (901, 950, 1, 0)"));
    EXPECT_EQ(funciones.EliminarRelacionSinControl(900, 901), 0);
    EXPECT_EQ(funciones.Error(), MensajeValidacion(147));
    // Marking that relation as removed lifts the block.
    ejecutar(
        QStringLiteral("UPDATE RelacionDocs SET RelEstado = 9, RelTipo = 0 WHERE RelDoc2 = 950"));

    // Removal restores 5/5, brings the pending stock back to 0, sets the row's state to 9 and logs
    // one history row.
    EXPECT_EQ(funciones.EliminarRelacionSinControl(900, 901), 1) << funciones.Error().toStdString();
    EXPECT_EQ(faltas(), "5/5 5/5");
    EXPECT_EQ(pendienteEnStock(), 0);
    EXPECT_EQ(
        vb::CLng(valor(QStringLiteral("SELECT RelEstado FROM RelacionDocs WHERE RelDoc2 = 901"))),
        9);
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "SELECT COUNT(*) FROM sysLogs WHERE SLoTipo = 2 AND SLoCodigo2 = 901"))),
              1);
}

TEST_F(SinControl, PairsOutsideTheSixChangeNothingAndCombosAreListed)
{
    // A delivery note (group 2) and a receipt (group 0) relate nothing.
    ejecutar(QStringLiteral("INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, "
                            "ComTipo, ComEstado) VALUES (902, 1, 1, 5, 1)"));
    // A pair outside the handled groups answers 0 in both modes and writes no relation row.
    EXPECT_EQ(funciones.RelacionarDocumentosSinControl(901, 902, true), 0);
    EXPECT_EQ(funciones.RelacionarDocumentosSinControl(901, 902), 0);
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT COUNT(*) FROM RelacionDocs"))), 0);

    // EstaEnLista matches whole comma-separated items: 12 is found in "112,12,120" but not in
    // "112,120", and an empty list matches nothing.
    EXPECT_TRUE(EstaEnLista(QStringLiteral("112,12,120"), 12));
    EXPECT_FALSE(EstaEnLista(QStringLiteral("112,120"), 12));
    EXPECT_FALSE(EstaEnLista(QString(), 12));
    // Makes combo 1 consist of 3 units of article 2, and document 900's line is of article 1.
    ejecutar(QStringLiteral("INSERT INTO ArticuloCombo (ACoCombo, ACoArticulo, ACoVariedad, "
                            "ACoCantidad) VALUES (1, 2, 0, 3)"));
    EXPECT_EQ(CombosDelDocumento(*conexion, 900), "1");
    // A combo moves as its components.
    EXPECT_EQ(funciones.RelacionarDocumentosSinControl(900, 901), 1);
    // The 5 units of the line move as 5 × 3 = 15 units of article 2.
    EXPECT_EQ(vb::CDbl(valor(QStringLiteral(
                  "SELECT SUM(MStCantidad) FROM MovimientosStock WHERE MStArticulo = 2"))),
              15);
}

} // namespace
} // namespace docmaster::prueba
