/*
 * Drives a transfer object entirely through the late-bound helpers. The fixture creates it from
 * the automation registry and writes its connection and header properties. Each check then saves
 * with Grabar or calls ValidarDatos and reads the Error property. The stored Traslados row is read
 * back as one text, so one comparison covers origin, destination, carrier and the verified flag.
 */
#include "fixture.h"
#include "latebound.h"

#include "docmaster/validation/mensajes.h"

#include "automation/registry.h"
#include "db/rdobinding.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace docmaster::prueba {
namespace {

// Transfer document 900 of branch 1 to branch 2 with one line of two units, none received.
class Traslado : public BaseDemo {
protected:
    void SetUp() override
    {
        BaseDemo::SetUp();
        // Document 900 is inserted first, so the IDTraslado written below names a stored header of
        // type 6.
        ejecutar(QStringLiteral(
            "INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComEstado) "
            "VALUES (900, 1, 1, 6, 1)"));
        traslado = automation::Registry::instance().create(
            QStringLiteral("ZEZEdevevidovov.clsDTraslado"));
        // Every property is written before any method runs, and the object uses the fixture's own
        // connection, so rows the test inserts are visible to it.
        escribir(traslado, "ConexionRDO", db::connectionObject(conexion));
        escribir(traslado, "IDTraslado", int32_t(900));
        escribir(traslado, "LocalOrigen", int16_t(1));
        escribir(traslado, "LocalDestino", int16_t(2));
        escribir(traslado, "Transportista", int16_t(0));
    }

    QString fila()
    {
        // ISNULL turns empty carrier and verified columns into the word Null. After the first
        // save, with carrier 0 written, the row reads 1/2/Null/Null, so a carrier of 0 is stored
        // as NULL.
        return vb::CStr(valor(QStringLiteral(
            "SELECT CAST(TraLocalOrigen AS varchar(5)) + '/' + CAST(TraLocalDestino AS "
            "varchar(5)) + '/' + ISNULL(CAST(TraTransportista AS varchar(5)), 'Null') + '/' "
            "+ ISNULL(CAST(TraVerificado AS varchar(5)), 'Null') FROM Traslados")));
    }

    // Returns the number of a vb::Error raised by the call, or 0 when it returns normally; any
    // other exception type passes through to the test.
    int errorDe(const std::function<void()> &llamada)
    {
        try {
            llamada();
        } catch (const vb::Error &e) {
            return e.number();
        }
        return 0;
    }

    vb::DispatchRef traslado;
};

TEST_F(Traslado, TheOriginNeverChangesAndTheDestinationOnlyUntilGoodsArrive)
{
    EXPECT_EQ(llamar(traslado, "Grabar").asLong(), 0);
    EXPECT_EQ(fila(), "1/2/Null/Null");

    ejecutar(
        QStringLiteral("INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, "
                       "CArVariedad, CArEstado, "
                       "CArCantidad, CArFalta1, CArFalta2) VALUES (900, 1, 1, 0, 0, 2, 2, 2)"));
    escribir(traslado, "LocalDestino", int16_t(3));
    escribir(traslado, "Transportista", int16_t(4));
    escribir(traslado, "Verificado", uint8_t(1));
    EXPECT_EQ(llamar(traslado, "Grabar").asLong(), 0);
    EXPECT_EQ(fila(), "1/3/4/1");

    // The goods move, and so the destination is fixed from now on.
    llamar(traslado, "TrasladarMercaderia",
           {vb::Variant(int16_t(1)), vb::Variant(int32_t(900)), vb::Variant(int16_t(1)),
            vb::Variant(int16_t(3)), vb::Variant(int16_t(7))});
    // After the move the Error property holds the method's name rather than being empty, and local
    // 3 gains the line's two units.
    EXPECT_EQ(leer(traslado, "Error").asString(), "TrasladarMercaderia");
    EXPECT_EQ(vb::CDbl(valor(QStringLiteral(
                  "SELECT SUM(MStCantidad) FROM MovimientosStock WHERE MStLocal = 3"))),
              2);
    // Once stock has moved, both going back to destination 2 and changing the origin to 5 are
    // refused by ValidarDatos with message 201, which returns 0 rather than raising.
    escribir(traslado, "LocalDestino", int16_t(2));
    EXPECT_EQ(llamar(traslado, "ValidarDatos").asByte(), 0);
    EXPECT_EQ(leer(traslado, "Error").asString(), MensajeValidacion(201));
    escribir(traslado, "LocalOrigen", int16_t(5));
    EXPECT_EQ(llamar(traslado, "ValidarDatos").asByte(), 0);
    EXPECT_EQ(leer(traslado, "Error").asString(), MensajeValidacion(201));
    escribir(traslado, "LocalDestino", int16_t(3));
    // With the destination back at 3 but the origin still 5, Grabar raises a vb::Error instead of
    // returning and Error holds message 200, so the row keeps its last saved values.
    EXPECT_EQ(errorDe([&] { llamar(traslado, "Grabar"); }), 8009);
    EXPECT_EQ(leer(traslado, "Error").asString(), MensajeValidacion(200));
    EXPECT_EQ(fila(), "1/3/4/1");
}

} // namespace
} // namespace docmaster::prueba
