/*
 * Drives the credit object through late-bound calls. SetUp creates it from the automation registry
 * and gives it the fixture's connection; crear writes its properties and calls Grabar for sale
 * 900, and pagar calls GrabarPagoCuota for one receipt. After each step estado reads the Creditos
 * row and the cceComprobantePago rows as one string, so each expectation compares a whole state.
 * The tests cover paying instalments in order, partly or whole, a down payment, undoing payments
 * through AnularPagoCuota and DeshacerPagosRecibo, and rebuilding amounts from a note. The last
 * test covers clsFunciones::EliminarRelacionReciboCobro under a replaced permission check.
 */
#include "fixture.h"
#include "latebound.h"

#include "docmaster/common/recursos.h"
#include "docmaster/records/clsdcredito.h"
#include "docmaster/relations/clsfunciones.h"
#include "docmaster/validation/mensajes.h"

#include "automation/registry.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"

namespace docmaster::prueba {
namespace {

// A credit sale 900 of 10/03/2026 whose class keeps the paid amounts positive, three instalments
// of 100 thirty days apart (the first thirty days after the sale) and receipts 901 and 902.
class Credito : public BaseDemo {
protected:
    void SetUp() override
    {
        BaseDemo::SetUp();
        ejecutar(QStringLiteral(
            "INSERT INTO sisClasificacionComprobante (CCoCodigo, CCoNombre, CCoEmitido, "
            "CCoGrupoStock, "
            "CCoMueveStock, CCoMuevePesos, CCoVaAlDebe, CCoSignoStock, CCoSignoCtaCte) "
            "VALUES (90, 'Venta a plazo', 1, 0, 0, 1, 1, 1, 1)"));
        ejecutar(QStringLiteral(
            "INSERT INTO cceTipoComprobante (TCoCodigo, TCoIDEmpresa, TCoNombre, TCoClasificacion) "
            "VALUES (90, 1, 'Venta a plazo', 90)"));
        // Price types 51 and 53 come from 50 plus types 1 and 3; both have three instalments, the
        // first due 30 days after the sale and the rest every 30 days.
        for (int tipo : {1, 3})
            ejecutar(QStringLiteral("INSERT INTO TipoDePrecio (TPrID, TPrEmpresa, TPrListaPrecio, "
                                    "TPrTipo, TPrCuotas, "
                                    "TPrQDiasVtoEntrega, TPRQDiasVtoCuota1, TPrDistanciaCuotas) "
                                    "VALUES (%1, 1, 1, %2, 3, 0, 30, 30)")
                         .arg(50 + tipo)
                         .arg(tipo));
        // Receipts 901 and 902 are of type 5, dated one and two months after the sale.
        ejecutar(QStringLiteral("INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, "
                                "ComTipo, ComFecha, ComTotal, "
                                "ComEstado) VALUES (900, 1, 1, 90, '20260310', 300, 1), (901, 1, "
                                "1, 5, '20260410', 100, 1), "
                                "(902, 1, 1, 5, '20260510', 100, 1)"));
        // The object is reached only by name through the registry, so every property and method
        // below goes through escribir, leer and llamar.
        credito = automation::Registry::instance().create(
            QStringLiteral("ZEZEdevevidovov.clsDCredito"));
        // Set before any call, so the object works on the same database the fixture queries.
        escribir(credito, "ConexionRDO", db::connectionObject(conexion));
    }

    void crear(int32_t tipoPrecio, double entrega = 0)
    {
        escribir(credito, "IDDocumento", int32_t(900));
        escribir(credito, "TipoPrecio", tipoPrecio);
        escribir(credito, "Cuotas", int16_t(3));
        escribir(credito, "ValorCuota", 100.0);
        escribir(credito, "ValorEntrega", entrega);
        // 9 April is 30 days after 10 March, which matches the price types' first due date.
        escribir(credito, "ProximoVencimiento", vb::DateSerial(2026, 4, 9));
        llamar(credito, "Grabar");
    }

    uint8_t pagar(int32_t recibo, int16_t cuota, double importe)
    {
        // Every payment is dated 10 April, with 0.0 as the fifth argument; the byte result is read
        // as 1 for success and 9 for a refusal that sets Error.
        return llamar(credito, "GrabarPagoCuota",
                      {vb::Variant(int32_t(900)), vb::Variant(recibo), vb::Variant(cuota),
                       vb::Variant(importe), vb::Variant(0.0),
                       vb::Variant(vb::DateSerial(2026, 4, 10))})
            .asByte();
    }

    // CreVaCuota/CreUltimoPagoParcial/CreProximoVto, and the payments as cuota:amount:order.
    QString estado()
    {
        auto c = conexion->openResultset(
            QStringLiteral("SELECT CreVaCuota, CreUltimoPagoParcial, CreProximoVto FROM Creditos"));
        // Null first and third fields print as "Null"; the partial-payment field is printed
        // directly.
        QString texto
            = QStringLiteral("%1/%2/%3")
                  .arg(c->value(0).isNull() ? QStringLiteral("Null") : vb::CStr(c->value(0)))
                  .arg(vb::CStr(c->value(1)))
                  .arg(c->value(2).isNull() ? QStringLiteral("Null") : vb::CStr(c->value(2)));
        auto p = conexion->openResultset(QStringLiteral(
            "SELECT CPaCuota, CPaAsignado, CPaOrden FROM cceComprobantePago ORDER BY CPaOrden"));
        // Payments are listed by CPaOrden, so the string does not depend on row order in the
        // table.
        for (; !p->eof(); p->moveNext())
            texto += QStringLiteral(" %1:%2:%3")
                         .arg(vb::CStr(p->value(0)), vb::CStr(p->value(1)), vb::CStr(p->value(2)));
        return texto;
    }

    vb::DispatchRef credito;
};

TEST_F(Credito, InstalmentsArePaidInOrderPartlyOrWholeUntilTheCreditIsPaidOff)
{
    crear(51);
    // Price type 51 starts at instalment 0 with no partial payment and a first due date of
    // 09/04/2026.
    EXPECT_EQ(estado(), "0/0/09/04/2026");
    // Instalment 2 is refused while instalment 1 is the next one to pay.
    EXPECT_EQ(pagar(901, 2, 100), 9);
    EXPECT_EQ(leer(credito, "Error").asString(),
              "La cuota a pagar no coincide con la cuota siguiente.");

    EXPECT_EQ(pagar(901, 1, 40), 1);
    EXPECT_EQ(pagar(902, 1, 40), 1);
    // Two partial payments of 40 leave the count at 0 and set the partial flag; their orders, 1
    // and 2, follow the call order.
    EXPECT_EQ(estado(), "0/1/09/04/2026 1:40:1 1:40:2");
    EXPECT_EQ(ImporteAsignadoCuota(*conexion, 900, 1), 80);
    // A receipt cannot move on to instalment 2 while instalment 1 is unfinished.
    EXPECT_EQ(pagar(901, 2, 1), 9);
    // The same receipt paying the same instalment again is refused before anything changes.
    EXPECT_EQ(pagar(901, 1, 20), 9);
    EXPECT_EQ(leer(credito, "Error").asString(),
              "Ya existe una cobranza de la cuota «1» del comprobante ID: 900. ID Recibo: 901.");
    EXPECT_EQ(estado(), "0/1/09/04/2026 1:40:1 1:40:2");

    ejecutar(QStringLiteral("INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, "
                            "ComTipo, ComTotal) VALUES (903, 1, 1, 5, 20)"));
    // A third receipt's 20 completes 100 on instalment 1: the count goes to 1, the partial flag
    // clears and the due date moves 30 days, to 09/05/2026.
    EXPECT_EQ(pagar(903, 1, 20), 1);
    EXPECT_EQ(estado(), "1/0/09/05/2026 1:40:1 1:40:2 1:20:3");
    EXPECT_EQ(pagar(901, 2, 100), 1);
    EXPECT_EQ(pagar(902, 3, 100), 1);
    // Instalments 2 and 3 are paid whole: 3 of 3 are paid, there is no next due date, and the sale
    // gets ComSaldoCero 1.
    EXPECT_EQ(estado(), "3/0/Null 1:40:1 1:40:2 1:20:3 2:100:4 3:100:5");
    EXPECT_EQ(vb::CLng(valor(
                  QStringLiteral("SELECT ComSaldoCero FROM cceComprobantes WHERE ComID = 900"))),
              1);
    // There is one type-1 relation row for each of the three receipts 901, 902 and 903 that paid
    // 900.
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "SELECT COUNT(*) FROM RelacionDocs WHERE RelDoc1 = 900 AND RelTipo = 1"))),
              3);
    // Instalment -1 sums every payment: 40 + 40 + 20 + 100 + 100 = 300.
    EXPECT_EQ(ImporteAsignadoCuota(*conexion, 900, -1), 300);
}

TEST_F(Credito, APriceTypeWithDownPaymentStartsWithIt)
{
    crear(53, 50);
    // With a down payment of 50 the count starts at Null, because the down payment, instalment 0,
    // comes first.
    EXPECT_EQ(estado(), "Null/0/09/04/2026");
    // Instalment 1 is refused until the down payment is made.
    EXPECT_EQ(pagar(901, 1, 100), 9);
    EXPECT_EQ(pagar(901, 0, 50), 1);
    EXPECT_EQ(estado(), "0/0/09/04/2026 0:50:1");
    // Paying it twice is refused, and the message shows the down payment as instalment «E».
    EXPECT_EQ(pagar(901, 0, 50), 9);
    EXPECT_TRUE(leer(credito, "Error")
                    .asString()
                    .startsWith(QStringLiteral("Ya existe una cobranza de la cuota «E»")));

    // Due dates count from the day of the sale; none without a credit.
    EXPECT_EQ(CalcularVencimientoCuota(*conexion, 900, 3), vb::DateSerial(2026, 6, 8));
    // Instalment 3 of 900 falls 30 + 30 + 30 days after 10 March, on 8 June; document 901 has no
    // credit, so its date is empty.
    EXPECT_EQ(CalcularVencimientoCuota(*conexion, 901, 1), vb::Date{});
    // One payment is recorded, so the next order is 2.
    EXPECT_EQ(SiguienteOrdenPago(*conexion, 900), 2);
}

TEST_F(Credito, UndoingPaymentsTakesTheCreditBackInstalmentByInstalment)
{
    crear(51);
    ejecutar(QStringLiteral("INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, "
                            "ComTipo, ComFecha, ComTotal) "
                            "VALUES (903, 1, 1, 5, '20260520', 20)"));
    EXPECT_EQ(pagar(901, 1, 40), 1);
    // Receipt 902 pays on two instalments, which DeshacerPagosRecibo later undoes together.
    EXPECT_EQ(pagar(902, 1, 60), 1);
    EXPECT_EQ(pagar(902, 2, 100), 1);
    EXPECT_EQ(pagar(903, 3, 100), 1);
    EXPECT_EQ(estado(), "3/0/Null 1:40:1 1:60:2 2:100:3 3:100:4");

    // The paid-off credit opens again.
    llamar(credito, "AnularPagoCuota", {vb::Variant(int32_t(903))});
    // Annulling 903's payment reopens instalment 3: the count goes back to 2, the due date to
    // 08/06/2026, ComSaldoCero is cleared and 903's relation is set to state 9.
    EXPECT_EQ(estado(), "2/0/08/06/2026 1:40:1 1:60:2 2:100:3");
    EXPECT_TRUE(valor(QStringLiteral("SELECT ComSaldoCero FROM cceComprobantes WHERE ComID = 900"))
                    .isNull());
    EXPECT_EQ(
        vb::CLng(valor(QStringLiteral("SELECT RelEstado FROM RelacionDocs WHERE RelDoc2 = 903"))),
        9);

    // Two instalments of one receipt, the latest first; receipt 901 still pays on the first.
    DeshacerPagosRecibo(*conexion, 902, 900);
    // Undoing 902 removes instalment 2 and the 60 on instalment 1, leaving 901's 40 as a partial
    // payment dated on the day every pagar uses.
    EXPECT_EQ(estado(), "Null/1/09/04/2026 1:40:1");
    EXPECT_EQ(vb::CStr(valor(QStringLiteral("SELECT CreUltimoPago FROM Creditos"))), "10/04/2026");
    // With 0 in place of 900, receipt 901's payment is undone as well, and the credit is left as
    // it was first written.
    DeshacerPagosRecibo(*conexion, 901, 0);
    EXPECT_EQ(estado(), "Null/0/09/04/2026");
    EXPECT_TRUE(valor(QStringLiteral("SELECT CreUltimoPago FROM Creditos")).isNull());
    // With nothing paid, instalment 1 can again be paid whole.
    EXPECT_EQ(pagar(901, 1, 100), 1);
}

TEST_F(Credito, UndoingADownPaymentAndSpreadingANoteOverTheCredit)
{
    ejecutar(QStringLiteral("UPDATE TipoDePrecio SET TPrCuotas = 4 WHERE TPrID = 53"));
    crear(53, 100);
    // The credit is written again with four instalments after the first Grabar.
    escribir(credito, "Cuotas", int16_t(4));
    llamar(credito, "Grabar");
    EXPECT_EQ(pagar(901, 0, 100), 1);
    EXPECT_EQ(estado(), "0/0/09/04/2026 0:100:1");
    llamar(credito, "AnularPagoCuota", {vb::Variant(int32_t(901))});
    // Annulling the down payment brings the next due date back to the sale's own date, 10/03/2026.
    EXPECT_EQ(estado(), "Null/0/10/03/2026");

    // Note 902 is recorded directly as paying 50 on instalment 1.
    ejecutar(QStringLiteral("INSERT INTO cceComprobantePago (CPaComprobante, CPaReciboNota, "
                            "CPaCuota, CPaAsignado, CPaOrden) "
                            "VALUES (900, 902, 1, 50, 1)"));
    const auto valores = [&] {
        return vb::CStr(valor(QStringLiteral("SELECT CreValorEntrega FROM Creditos")))
               + QLatin1Char('/')
               + vb::CStr(valor(QStringLiteral("SELECT CreValorCuota FROM Creditos")));
    };
    llamar(credito, "ReconstruirCreditosPorNota",
           {vb::Variant(int32_t(902)), vb::Variant(uint8_t(1))});
    // With 1, entry and instalment both read 90; with 0 they return to 100.
    EXPECT_EQ(valores(), "90/90");
    llamar(credito, "ReconstruirCreditosPorNota",
           {vb::Variant(int32_t(902)), vb::Variant(uint8_t(0))});
    EXPECT_EQ(valores(), "100/100");
}

// Grants the letters held in letras only for key VYM04 and object CobranzaCreditos, and an empty
// string for any other request.
class PermisoCobranza : public common::SeguridadPrueba {
public:
    QString Permisos(db::Connection &, const QString &appKey, const QString &objeto,
                     int32_t) override
    {
        return appKey == QStringLiteral("VYM04") && objeto == QStringLiteral("CobranzaCreditos")
                   ? letras
                   : QString();
    }
    // Static, so a test can change the granted letters while the factory hands out new instances.
    static QString letras;
};
QString PermisoCobranza::letras;

TEST_F(Credito, AReceiptLeavesTheCreditsItCollectedOnlyWithTheRightAndNoLaterCollection)
{
    // From here on, every security object the code creates is a PermisoCobranza.
    setFabricaSeguridad([] { return std::make_unique<PermisoCobranza>(); });
    crear(51);
    EXPECT_EQ(pagar(901, 1, 100), 1);
    EXPECT_EQ(pagar(902, 2, 100), 1);
    // Receipt 901 is marked with ComSaldoCero so the later removal without the flag meets message
    // 150.
    ejecutar(QStringLiteral("UPDATE cceComprobantes SET ComSaldoCero = 1 WHERE ComID = 901"));
    clsFunciones funciones;
    funciones.setConexionRDO(conexion);

    PermisoCobranza::letras = QStringLiteral("AM");
    // Letters AM with the flag set are refused with 157; letters AME without the flag still meet
    // 150 for receipt 901.
    EXPECT_EQ(funciones.EliminarRelacionReciboCobro(901, 900, 5, true), 0);
    EXPECT_EQ(funciones.Error(), MensajeValidacion(157));
    PermisoCobranza::letras = QStringLiteral("AME");
    EXPECT_EQ(funciones.EliminarRelacionReciboCobro(901, 900, 5), 0);
    EXPECT_EQ(funciones.Error(), MensajeValidacion(150));

    // Receipt 902 with the flag returns 1, yet both payments are still there afterwards.
    EXPECT_EQ(funciones.EliminarRelacionReciboCobro(902, 0, 5, true), 1);
    EXPECT_EQ(estado(), "2/0/08/06/2026 1:100:1 2:100:2");
    // Without the flag, 902's payment on instalment 2 is removed.
    EXPECT_EQ(funciones.EliminarRelacionReciboCobro(902, 0, 5), 1)
        << funciones.Error().toStdString();
    EXPECT_EQ(funciones.EliminarRelacionReciboCobro(901, 900, 5), 1)
        << funciones.Error().toStdString();
    // With both receipts removed, the credit is back at its start, and 901's ComSaldoCero is
    // cleared with user 5 as its last modifier.
    EXPECT_EQ(estado(), "Null/0/09/04/2026");
    EXPECT_TRUE(valor(QStringLiteral("SELECT ComSaldoCero FROM cceComprobantes WHERE ComID = 901"))
                    .isNull());
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "SELECT ComUsuarioModificacion FROM cceComprobantes WHERE ComID = 901"))),
              5);

    // A receipt that does not exist fails inside the change and leaves nothing behind.
    EXPECT_EQ(funciones.EliminarRelacionReciboCobro(777, 0, 5), 9);
    // The failure returns 9 with the routine's name at the start of the message.
    EXPECT_TRUE(
        funciones.Error().startsWith(QStringLiteral("Error IT EliminarRelacionReciboCobro: ")));
}

} // namespace
} // namespace docmaster::prueba
