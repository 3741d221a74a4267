#include "fixture.h"

#include "docmaster/common/parametros.h"
#include "docmaster/save/stock.h"

#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace docmaster::prueba {
namespace {

// Document 900 of branch 1: two units of article 1 with half a unit pending, and two units of
// article 3, a combo of three units of article 2 each.
class Stock : public BaseDemo {
protected:
    void SetUp() override
    {
        BaseDemo::SetUp();
        CargarParametrosGenerales(*conexion);
        ejecutar(QStringLiteral("UPDATE Articulo SET ArtEsCombo = 1 WHERE ArtID = 3"));
        ejecutar(QStringLiteral("INSERT INTO ArticuloCombo (ACoCombo, ACoArticulo, ACoVariedad, "
                                "ACoCantidad) VALUES (3, 2, 0, 3)"));
        ejecutar(QStringLiteral(
            "INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComEstado) "
            "VALUES (900, 1, 1, 1, 1)"));
        ejecutar(QStringLiteral(
            "INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, "
            "CArCantidad, CArEstado, CArFalta1, CArFalta2) VALUES (900, 1, 1, 0, 2, 0, 0.5, 2), "
            "(900, 2, 3, 0, 2, 0, 0, 2)"));
    }

    // "article/branch/state:quantity" per non-zero balance of the ledger.
    QString saldos()
    {
        auto f = conexion->openResultset(QStringLiteral(
            "SELECT MStArticulo, MStLocal, MStEstado, SUM(MStCantidad) FROM MovimientosStock "
            "GROUP BY MStArticulo, MStLocal, MStEstado HAVING SUM(MStCantidad) <> 0 ORDER BY 1, 2, "
            "3"));
        QStringList salida;
        for (; !f->eof(); f->moveNext())
            salida << QStringLiteral("%1/%2/%3:%4")
                          .arg(vb::CLng(f->value(0)))
                          .arg(vb::CLng(f->value(1)))
                          .arg(vb::CLng(f->value(2)))
                          .arg(vb::CDbl(f->value(3)));
        return salida.join(QLatin1Char(' '));
    }

    QString pendientes()
    {
        auto f = conexion->openResultset(
            QStringLiteral("SELECT CArFalta1, CArFalta2 FROM ComprobanteArticulo WHERE "
                           "CArComprobante = 900 ORDER BY CArID"));
        QStringList salida;
        for (; !f->eof(); f->moveNext())
            salida << QStringLiteral("%1/%2").arg(vb::CDbl(f->value(0))).arg(vb::CDbl(f->value(1)));
        return salida.join(QLatin1Char(' '));
    }
};

TEST_F(Stock, TheProcedureMovesDeliveredAndPendingGoodsAndItsUndoNetsToZero)
{
    MoverStockComprobante(*conexion, 900, 1, 7, false);
    // A cash invoice takes the goods out (sign -1): 1.5 delivered at branch 1, 0.5 still owed,
    // and the combo as six units of its component.
    EXPECT_EQ(saldos(), "1/-1/1:-0.5 1/1/0:-1.5 2/1/0:-6");
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT MIN(MStUsuario) FROM MovimientosStock"))), 7);
    MoverStockComprobante(*conexion, 900, 1, 7, true);
    EXPECT_EQ(saldos(), "");

    // Before the settings are loaded the logging argument is missing and the server refuses.
    VaciarParametrosGenerales();
    EXPECT_THROW(MoverStockComprobante(*conexion, 900, 1, 7, false), vb::Error);
}

TEST_F(Stock, ATransferLeavesTheOriginReachesTheDestinationAndComesBack)
{
    ejecutar(QStringLiteral("UPDATE ComprobanteArticulo SET CArFalta1 = CArCantidad"));
    MoverStockArticulos(*conexion, 900, 1, 2, 7, false);
    EXPECT_EQ(saldos(), "1/1/0:-2 1/2/0:2 2/1/0:-6 2/2/0:6");
    EXPECT_EQ(pendientes(), "0/0 0/0");

    MoverStockArticulos(*conexion, 900, 1, 2, 7, true);
    EXPECT_EQ(saldos(), "");
    EXPECT_EQ(pendientes(), "2/2 2/2");

    // Without a destination only the origin side moves and only its pending quantity follows.
    MoverStockArticulos(*conexion, 900, 1, 0, 7, false);
    EXPECT_EQ(pendientes(), "0/2 0/2");
}

} // namespace
} // namespace docmaster::prueba
