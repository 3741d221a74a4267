// The billing application's road through the demo company, by identifier and late-bound: a cash
// invoice numbered automatically, a credit invoice whose customer line carries its reference,
// its credit on instalments paid by a receipt and undone; an order served by an invoice that a
// delivery note delivers, the note then annulled and deleted; the database stays sound.

#include "fixture.h"
#include "latebound.h"

#include "docmaster/validation/mensajes.h"

#include "automation/registry.h"
#include "doctypecfg/valorescfg.h"
#include "db/dbsetup.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"

#include <QStringList>

namespace docmaster::prueba {
namespace {

// Creates a registered automation class by its prefixed name.
vb::DispatchRef crear(const char *clase)
{
    return automation::Registry::instance().create(QStringLiteral("ZEZEdevevidovov.")
                                                   + QString::fromLatin1(clase));
}

class Recorrido : public BaseDemo {
protected:
    // Builds a document for company 1, branch 1 and currency 1 on a fixed date, bound to the test
    // connection.
    vb::DispatchRef documento(int32_t tipo, double total)
    {
        const auto doc = crear("clsDComprobante");
        escribir(doc, "ConexionRDO", db::connectionObject(conexion));
        escribir(doc, "Empresa", int16_t(1));
        escribir(doc, "Sucursal", int32_t(1));
        escribir(doc, "Tipo", tipo);
        escribir(doc, "Moneda", int16_t(1));
        escribir(doc, "Fecha", vb::DateSerial(2026, 3, 10));
        escribir(doc, "ImporteTotal", total);
        return doc;
    }

    // Adds an account line to the document's Cuentas collection. The line is returned so a caller
    // can fill in its reference.
    vb::DispatchRef linea(const vb::DispatchRef &doc, int32_t cuenta, double importe, bool debe)
    {
        const auto l = crear("clsDCuenta");
        escribir(l, "Cuenta", cuenta);
        escribir(l, "ImporteComp", importe);
        escribir(l, "VaAlDebe", debe);
        llamar(leer(doc, "Cuentas").asObject(), "Add", {vb::Variant(l)});
        return l;
    }

    // Always uses key 1 and article 1, so each document has a single article line.
    void articulo(const vb::DispatchRef &doc, double cantidad, double neto)
    {
        const auto a = crear("clsDArticulo");
        escribir(a, "IDKey", int16_t(1));
        escribir(a, "Articulo", int32_t(1));
        escribir(a, "Cantidad", cantidad);
        escribir(a, "ImporteNeto", neto);
        // A new line still has all of it to deliver and to serve.
        escribir(a, "Falta1", cantidad);
        escribir(a, "Falta2", cantidad);
        llamar(leer(doc, "Articulos").asObject(), "Add", {vb::Variant(a)});
    }

    // Saves with the first argument true and the given stock flag. The result is read as a byte,
    // where 1 means success.
    uint8_t grabar(const vb::DispatchRef &doc, uint8_t moverStock = 1)
    {
        return llamar(doc, "Grabar", {vb::Variant(true), vb::Variant(moverStock)}).asByte();
    }

    // Every article line's pending quantities, and the stock ledger netted by article, branch and
    // state.
    std::string existencias()
    {
        // Lines are ordered by document and key, so two snapshots compare as plain text.
        QStringList salida;
        auto lineas = conexion->openResultset(QStringLiteral(
            "SELECT CArComprobante, CArID, CArFalta1, CArFalta2 FROM ComprobanteArticulo "
            "ORDER BY CArComprobante, CArID"));
        for (; !lineas->eof(); lineas->moveNext())
            salida << QStringLiteral("%1.%2: %3/%4")
                          .arg(vb::CStr(lineas->value(0)), vb::CStr(lineas->value(1)),
                               vb::CStr(lineas->value(2)), vb::CStr(lineas->value(3)));
        // The HAVING clause drops groups whose movements net to zero. A fully reversed document
        // therefore leaves no trace in the snapshot.
        auto mayor = conexion->openResultset(QStringLiteral(
            "SELECT MStArticulo, MStLocal, MStEstado, SUM(MStCantidad) FROM MovimientosStock "
            "GROUP BY MStArticulo, MStLocal, MStEstado HAVING ABS(SUM(MStCantidad)) > 0.00001 "
            "ORDER BY MStArticulo, MStLocal, MStEstado"));
        for (; !mayor->eof(); mayor->moveNext())
            salida << QStringLiteral("stock %1@%2/%3: %4")
                          .arg(vb::CStr(mayor->value(0)), vb::CStr(mayor->value(1)),
                               vb::CStr(mayor->value(2)), vb::CStr(mayor->value(3)));
        return salida.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(Recorrido, AnInvoiceOnCreditPaidByReceiptsAndUndone)
{
    const auto contado = documento(1, 100);
    linea(contado, 2, 100, true);
    linea(contado, 11, 100, false);
    articulo(contado, 2, 50);
    ASSERT_EQ(grabar(contado), 1) << leer(contado, "Error").asString().toStdString();
    // The cash invoice is given no number and receives A-1 from the counter.
    EXPECT_EQ(leer(contado, "Numero").asString(), "A-1");

    const auto credito = documento(2, 300);
    escribir(credito, "Numero", QStringLiteral("0001-00000001"));
    const auto deudores = linea(credito, 5, 300, true);
    const auto referencia = leer(deudores, "Referencia").asObject();
    // ID 0 asks for a new reference key when the invoice is saved.
    escribir(referencia, "ID", int32_t(0));
    escribir(referencia, "Cuenta", int32_t(5));
    escribir(referencia, "Numero", QStringLiteral("0001-00000001"));
    escribir(referencia, "Importe", 300.0);
    escribir(referencia, "Fecha", vb::DateSerial(2026, 3, 10));
    escribir(referencia, "Vencimiento", vb::DateSerial(2026, 6, 8));
    linea(credito, 11, 300, false);
    articulo(credito, 6, 50);
    ASSERT_EQ(grabar(credito), 1) << leer(credito, "Error").asString().toStdString();
    const int32_t factura = leer(credito, "ID").asLong();

    // Three instalments of 100 cover the 300 on credit, with nothing paid up front.
    const auto plan = crear("clsDCredito");
    escribir(plan, "ConexionRDO", db::connectionObject(conexion));
    escribir(plan, "IDDocumento", factura);
    escribir(plan, "TipoPrecio", int32_t(3));
    escribir(plan, "Cuotas", int16_t(3));
    escribir(plan, "ValorEntrega", 0.0);
    escribir(plan, "ValorCuota", 100.0);
    llamar(plan, "Grabar");

    // Receipt 9001 is inserted directly and is only used as the paying document.
    ejecutar(QStringLiteral("INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, "
                            "ComTipo, ComFecha, ComTotal, "
                            "ComEstado) VALUES (9001, 1, 1, 5, '20260410', 100, 1)"));
    const auto pagar = [&](int16_t cuota, double importe) {
        return llamar(plan, "GrabarPagoCuota",
                      {vb::Variant(factura), vb::Variant(int32_t(9001)), vb::Variant(cuota),
                       vb::Variant(importe), vb::Variant(0.0),
                       vb::Variant(vb::DateSerial(2026, 4, 10))})
            .asByte();
    };
    // Both calls succeed and between them leave two payment rows.
    EXPECT_EQ(pagar(0, 0), 1);
    EXPECT_EQ(pagar(1, 100), 1);
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT COUNT(*) FROM cceComprobantePago"))), 2);
    // Annulling by receipt removes every payment that receipt made and clears the credit's
    // CreVaCuota.
    llamar(plan, "AnularPagoCuota", {vb::Variant(int32_t(9001))});
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT COUNT(*) FROM cceComprobantePago"))), 0);
    EXPECT_TRUE(valor(QStringLiteral("SELECT CreVaCuota FROM Creditos")).isNull());

    // The connection is released before checkDatabase opens the file. An empty list means the
    // check reported nothing.
    conexion.reset();
    EXPECT_EQ(dbsetup::checkDatabase(dir.filePath(QStringLiteral("demo.db"))), QStringList());
}

TEST_F(Recorrido, AnOrderServedByAnInvoiceThatADeliveryNoteDelivers)
{
    const auto funciones = crear("clsFunciones");
    escribir(funciones, "ConexionRDO", db::connectionObject(conexion));
    const auto relacionar = [&](int32_t a, int32_t b) {
        return llamar(funciones, "RelacionarDocumentos", {vb::Variant(a), vb::Variant(b)}).asByte();
    };
    const auto cambiarEstado = [&](int32_t doc, int16_t estado) {
        return llamar(funciones, "CambiarEstadoADocumento",
                      {vb::Variant(QStringLiteral("VYM04")), vb::Variant(int16_t(1)),
                       vb::Variant(int16_t(1)), vb::Variant(doc), vb::Variant(estado),
                       vb::Variant(int32_t(3))})
            .asByte();
    };
    const auto error = [&] { return leer(funciones, "Error").asString().toStdString(); };
    // The demo leaves its delivery note unconfigured for the catalogue to offer; the head office
    // takes a new type's settings, under which the note moves its goods when it is saved.
    const vb::Variant valores(doctypecfg::ValoresCFGDefecto(false));
    conexion->execute(QStringLiteral("INSERT INTO TipoComprobanteValores (TCVTipoComprobante, "
                                     "TCVSucursal, TCVValoresCFG) VALUES (6, 1, ?)"),
                      {&valores, 1});

    // The order has total 0 and no account lines, only the article line.
    const auto pedido = documento(8, 0);
    articulo(pedido, 10, 50);
    ASSERT_EQ(grabar(pedido), 1) << leer(pedido, "Error").asString().toStdString();
    const auto factura = documento(1, 500);
    linea(factura, 2, 500, true);
    linea(factura, 11, 500, false);
    articulo(factura, 10, 50);
    // Its goods leave with the delivery note.
    ASSERT_EQ(grabar(factura, 0), 1) << leer(factura, "Error").asString().toStdString();
    const int32_t idPedido = leer(pedido, "ID").asLong();
    const int32_t idFactura = leer(factura, "ID").asLong();
    // Relating the invoice to the order brings the order's pending column to 0.
    ASSERT_EQ(relacionar(idFactura, idPedido), 1) << error();
    EXPECT_EQ(vb::CDbl(valor(QStringLiteral("SELECT SUM(CArFalta1) FROM ComprobanteArticulo "
                                            "WHERE CArComprobante = %1")
                                 .arg(idPedido))),
              0);
    // The snapshot is taken before the delivery note exists, so it holds the invoice and the order
    // only.
    const std::string antes = existencias();

    const auto remito = documento(6, 0);
    articulo(remito, 10, 50);
    ASSERT_EQ(grabar(remito), 1) << leer(remito, "Error").asString().toStdString();
    const int32_t idRemito = leer(remito, "ID").asLong();
    // Relating the note to the invoice brings the invoice's delivery column to 0, and the note's
    // own save has moved stock.
    ASSERT_EQ(relacionar(idFactura, idRemito), 1) << error();
    EXPECT_EQ(vb::CDbl(valor(QStringLiteral("SELECT CArFalta1 FROM ComprobanteArticulo "
                                            "WHERE CArComprobante = %1")
                                 .arg(idFactura))),
              0);
    EXPECT_NE(existencias(), antes);

    // Annulling the delivered note is refused while it is related; then it goes.
    EXPECT_EQ(cambiarEstado(idRemito, 9), 0);
    // The refusal is reported through the Error property as validation message 134.
    EXPECT_EQ(error(), MensajeValidacion(134).toStdString());
    ASSERT_EQ(llamar(funciones, "EliminarRelacion", {vb::Variant(idFactura), vb::Variant(idRemito)})
                  .asByte(),
              1)
        << error();
    ASSERT_EQ(cambiarEstado(idRemito, 9), 1) << error();
    // State -1 deletes the annulled note.
    ASSERT_EQ(cambiarEstado(idRemito, -1), 1) << error();
    EXPECT_TRUE(valor(QStringLiteral("SELECT ComID FROM cceComprobantes WHERE ComID = %1")
                          .arg(idRemito))
                    .isEmpty());
    // Equality with the snapshot covers both halves: the invoice's pending quantity is back, and
    // the note's stock no longer shows in the netted ledger.
    EXPECT_EQ(existencias(), antes);
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT COUNT(*) FROM RelacionDocs WHERE %1 IN "
                                            "(RelDoc1, RelDoc2)")
                                 .arg(idRemito))),
              0);
    // The order stays served by the invoice.
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT COUNT(*) FROM RelacionDocs WHERE RelEstado = 0 "
                                            "AND %1 IN (RelDoc1, RelDoc2) AND %2 IN (RelDoc1, "
                                            "RelDoc2)")
                                 .arg(idFactura)
                                 .arg(idPedido))),
              1);

    conexion.reset();
    EXPECT_EQ(dbsetup::checkDatabase(dir.filePath(QStringLiteral("demo.db"))), QStringList());
}

} // namespace
} // namespace docmaster::prueba
