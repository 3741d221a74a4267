/*
 * Exercises clsDComprobante::ValidarDatos on a document built in memory by the fixture, and in the
 * last test through the late-bound call path. nuevoDocumento replaces any previous document with
 * the balanced default, so a test may call it between cases. guardar adds a stored row 900 and
 * copies its stamp so the document matches that row. Results are 1 for a pass, 0 for a refusal
 * with the message in Error, and 9 for a failure whose text names the failing routine.
 */
#include "fixture.h"
#include "latebound.h"

#include "docmaster/records/clsdcomprobante.h"
#include "docmaster/validation/mensajes.h"

#include "db/rdobinding.h"
#include "vb/conversion.h"
#include "vb/datetime.h"

namespace docmaster::prueba {
namespace {

// A cash invoice of the demo company (type 1, branch 1, pesos, automatic numbering, main account
// Ventas): Caja on the debit side, Ventas on the credit side, two units of article 1 at 50.
class Validar : public BaseDemo {
public:
    void SetUp() override
    {
        BaseDemo::SetUp();
        nuevoDocumento();
    }

    void nuevoDocumento()
    {
        // Replaces the document held by ref, so each case of a loop starts from the same default.
        ref = vb::DispatchRef(new clsDComprobante);
        doc().setConexionRDO(conexion);
        doc().Empresa = 1;
        doc().Sucursal = 1;
        doc().Tipo = 1;
        doc().Moneda = 1;
        doc().Estado = 1;
        doc().Fecha = vb::DateSerial(2026, 3, 10);
        doc().ImporteTotal = vb::CCur(vb::Variant(100));
        cuenta(2, 100, true);
        cuenta(11, 100, false);
        articulo(1, 2, 50);
    }

    clsDComprobante &doc() { return static_cast<clsDComprobante &>(*ref); }

    // Sets only account, amount and side; currency, project and department keep their defaults.
    clsDCuenta &cuenta(int32_t id, double importe, bool debe)
    {
        vb::DispatchRef linea(new clsDCuenta);
        auto &c = static_cast<clsDCuenta &>(*linea);
        c.Cuenta = id;
        c.ImporteComp = importe;
        c.VaAlDebe = debe;
        doc().Cuentas().add(vb::Variant(linea));
        return c;
    }

    clsDArticulo &articulo(int32_t id, double cantidad, double neto)
    {
        vb::DispatchRef linea(new clsDArticulo);
        auto &a = static_cast<clsDArticulo &>(*linea);
        // IDKey follows the number of articles already added, giving 1 for the first and 2 for the
        // next.
        a.IDKey = static_cast<int16_t>(doc().Articulos().count() + 1);
        a.Articulo = id;
        a.Cantidad = vb::CCur(vb::Variant(cantidad));
        a.ImporteNeto = neto;
        doc().Articulos().add(vb::Variant(linea));
        return a;
    }

    // Stores the document as 900 with a modification stamp.
    void guardar(int tipo = 1, int estado = 1)
    {
        ejecutar(
            QStringLiteral(
                "INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComFecha, "
                "ComMoneda, ComTotal, ComTC, ComEstado, ComFechaModificacion) VALUES (900, 1, 1, "
                "%1, "
                "'20260310', 1, 100, 1, %2, '20260310 10:00:00')")
                .arg(tipo)
                .arg(estado));
        // ID and Tipo are set to match the row, and Modificado is read back from it, so the stamp
        // comparison passes until a test changes either side.
        doc().ID = 900;
        doc().Tipo = tipo;
        doc().Modificado
            = vb::CDate(valor(QStringLiteral("SELECT ComFechaModificacion FROM cceComprobantes")));
    }

    vb::DispatchRef ref;
};

TEST_F(Validar, AValidDocumentGetsItsLineDataAndItsAccountsGrouped)
{
    cuenta(2, 0, true).Proyecto = 1;
    cuenta(1, 5, true); // a folder: dropped
    articulo(1, 0, 0);
    // ValidarDatos turns ID -57 into ID 0 with IDPrefijado 57, and fills the context from the
    // type: numbering mode, main account 11, stock moment and rounding mask.
    doc().ID = -57;
    doc().Estado = 5;
    EXPECT_EQ(doc().ValidarDatos(), 1) << doc().Error().toStdString();
    EXPECT_EQ(doc().ID, 0);
    EXPECT_EQ(doc().IDPrefijado, 57);
    EXPECT_EQ(doc().contexto.ModalidadNumeracion, 3);
    EXPECT_EQ(doc().contexto.CuentaPrincipal, 11);
    EXPECT_EQ(doc().contexto.MueveStockMomento, 1);
    EXPECT_EQ(doc().contexto.Redondeo, "#,##0.00");

    // Of four lines the folder line of account 1 is dropped. Three remain because the zero Caja
    // line with project 1 is not merged with the other Caja line, but the two Caja lines end up
    // next to each other.
    const auto cuentas = doc().lineasCuenta();
    ASSERT_EQ(cuentas.size(), 3u);
    const bool cajaJunta
        = cuentas[0]->Cuenta == cuentas[1]->Cuenta || cuentas[1]->Cuenta == cuentas[2]->Cuenta;
    EXPECT_TRUE(cajaJunta);
    for (const clsDCuenta *c : cuentas)
        EXPECT_EQ(c->NombreCuenta, c->Cuenta == 2 ? "Caja" : "Ventas");
    const auto articulos = doc().lineasArticulo();
    // The article with quantity 0 does not move stock; the first one does.
    EXPECT_TRUE(articulos[0]->MueveStock);
    EXPECT_FALSE(articulos[1]->MueveStock);
}

TEST_F(Validar, HeaderRefusalsInTheirOrder)
{
    struct Caso {
        const char *que;
        std::function<void(Validar &)> preparar;
        int32_t codigo;
    } casos[] = {
        {"no collection", [](Validar &t) { escribir(t.ref, "Cuentas", vb::Variant::nothing()); },
         126},
        {"no type", [](Validar &t) { t.doc().Tipo = 0; }, 102},
        {"number required by hand",
         [](Validar &t) {
             t.doc().Tipo = 2;
             t.doc().Numero = QStringLiteral("  ");
         },
         102},
        {"only a folder line",
         [](Validar &t) {
             t.doc().reemplazarLineasCuenta({});
             t.cuenta(1, 100, true);
         },
         144},
        {"rate of the accounting currency", [](Validar &t) { t.doc().TipoCambio = 1.0000001; },
         125},
    };
    // Each case starts from a fresh document and makes one change, so each code is the refusal for
    // that change alone. A rate off 1 by 0.0000001 in the accounting currency is already refused
    // with 125.
    for (const Caso &caso : casos) {
        nuevoDocumento();
        caso.preparar(*this);
        EXPECT_EQ(doc().ValidarDatos(), 0) << caso.que;
        EXPECT_EQ(doc().Error(), MensajeValidacion(caso.codigo))
            << caso.que << ": " << doc().Error().toStdString();
    }
    nuevoDocumento();
    // A number required but not given passes while the state is not normal.
    doc().Tipo = 2;
    doc().Estado = 5;
    EXPECT_EQ(doc().ValidarDatos(), 1) << doc().Error().toStdString();
}

TEST_F(Validar, AStoredDocumentIsComparedWithItsRow)
{
    guardar();
    EXPECT_EQ(doc().ValidarDatos(), 1)
        << doc().Error().toStdString() << " " << doc().Modificado.serial;

    const vb::Date leido = doc().Modificado;
    // A stamp other than the stored one is refused with 141, and the read value is then put back.
    doc().Modificado = vb::DateSerial(2026, 3, 10);
    EXPECT_EQ(doc().ValidarDatos(), 0);
    EXPECT_EQ(doc().Error(), MensajeValidacion(141));
    doc().Modificado = leido;

    // A NULL stamp in the row makes ValidarDatos fail with 9 instead of refusing.
    ejecutar(QStringLiteral("UPDATE cceComprobantes SET ComFechaModificacion = NULL"));
    EXPECT_EQ(doc().ValidarDatos(), 9);
    EXPECT_TRUE(doc().Error().startsWith(QStringLiteral("Error - ValidarDatos\r\n94 - ")));

    ejecutar(QStringLiteral(
        "UPDATE cceComprobantes SET ComFechaModificacion = '20260310 10:00:00', ComAsiento = 4"));
    // Currency{1000001} is scaled by ten thousand, so the total becomes 100.0001. Row 900 was
    // stored without cceComprobanteCuenta lines, which is why restoring the total leaves 152.
    doc().ImporteTotal = vb::Currency{1000001};
    EXPECT_EQ(doc().ValidarDatos(), 0);
    EXPECT_EQ(doc().Error(), MensajeValidacion(152)) << doc().Error().toStdString();
    // In a summary entry only the stored account lines decide.
    doc().ImporteTotal = vb::CCur(vb::Variant(100));
    EXPECT_EQ(doc().ValidarDatos(), 0);
    EXPECT_EQ(doc().Error(), MensajeValidacion(152)) << doc().Error().toStdString();

    // With stored state 9 and no summary entry, ValidarDatos returns 0 yet keeps the error text
    // set before the call.
    ejecutar(QStringLiteral("UPDATE cceComprobantes SET ComEstado = 9, ComAsiento = NULL"));
    doc().error() = QStringLiteral("antes");
    EXPECT_EQ(doc().ValidarDatos(), 0);
    EXPECT_EQ(doc().Error(), "antes") << doc().Error().toStdString();
}

TEST_F(Validar, AStoredCreditSaleWithPaymentsMayNotChange)
{
    guardar(2);
    doc().Numero = QStringLiteral("0001-1");
    EXPECT_EQ(doc().ValidarDatos(), 1) << doc().Error().toStdString();
    // Document 901 of type 5 pays instalment 1 of 900, and this payment row makes the stored type
    // 2 sale refuse with 153.
    ejecutar(QStringLiteral("INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, "
                            "ComTipo) VALUES (901, 1, 1, 5)"));
    ejecutar(QStringLiteral("INSERT INTO cceComprobantePago (CPaComprobante, CPaReciboNota, "
                            "CPaCuota) VALUES (900, 901, 1)"));
    EXPECT_EQ(doc().ValidarDatos(), 0);
    EXPECT_EQ(doc().Error(), MensajeValidacion(153));
}

TEST_F(Validar, TheRulesOfTheLinesDecideLast)
{
    // A new automatic number behind a later document's.
    doc().Estado = 0;
    ejecutar(QStringLiteral(
        "INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComFecha, "
        "ComNumero) VALUES (901, 1, 1, 1, '20260320', 'A-0000')"));
    // Only the start of message 154 is compared, because its end carries the date and number
    // filled in.
    EXPECT_EQ(doc().ValidarDatos(), 0);
    EXPECT_TRUE(doc().Error().startsWith(MensajeValidacion(154).left(20)))
        << doc().Error().toStdString();
    // The text of that refusal does not refuse the record once the number is in order.
    ejecutar(QStringLiteral("DELETE FROM cceComprobantes"));
    EXPECT_EQ(doc().ValidarDatos(), 1) << doc().Error().toStdString();

    doc().lineasCuenta()[0]->ImporteComp = 90;
    EXPECT_EQ(doc().ValidarDatos(), 0);
    EXPECT_TRUE(doc().Error().startsWith(QStringLiteral("Existe una diferencia de $")))
        << doc().Error().toStdString();

    doc().lineasCuenta()[0]->ImporteComp = 100;
    // A net of 40 makes the articles total 80 against 100 on the main account, on the debit lines
    // and on each line, so the article check refuses with 124.
    doc().lineasArticulo()[0]->ImporteNeto = 40;
    EXPECT_EQ(doc().ValidarDatos(), 0);
    EXPECT_EQ(doc().Error(), MensajeValidacion(124));

    // Nothing to load at all is a failure of the loader.
    doc().reemplazarLineasCuenta({});
    doc().Articulos().remove(vb::Variant(int32_t(1)));
    // With no account lines and no articles left, the result is 9 from
    // CargarCamposParaValidaciones.
    EXPECT_EQ(doc().ValidarDatos(), 9);
    EXPECT_TRUE(
        doc().Error().startsWith(QStringLiteral("Error - CargarCamposParaValidaciones\r\n")));
}

TEST_F(Validar, LateBoundCallersValidateToo)
{
    EXPECT_EQ(llamar(ref, "ValidarDatos").asByte(), 1);
    // A company of 0 is refused with 102, the same as through a direct call.
    doc().Empresa = 0;
    EXPECT_EQ(llamar(ref, "ValidarDatos").asByte(), 0);
    EXPECT_EQ(leer(ref, "Error").asString(), MensajeValidacion(102));
}

} // namespace
} // namespace docmaster::prueba
