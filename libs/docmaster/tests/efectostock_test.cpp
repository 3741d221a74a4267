// A document's stock through its whole life: what its save moves, a re-save, an annulment and
// its return into force move or undo, so the ledger never holds a movement the document did not
// make.

#include "fixture.h"

#include "docmaster/common/parametros.h"
#include "docmaster/records/clsdcomprobante.h"
#include "docmaster/relations/clsfunciones.h"

#include "db/resultset.h"
#include "doctypecfg/valorescfg.h"
#include "vb/conversion.h"
#include "vb/datetime.h"

#include <array>
#include <string>

namespace docmaster::prueba {
namespace {

constexpr int32_t kRemito = 6;

// The delivery note of the demo, with or without settings at the head office: without them the
// type is not set up to move stock.
class EfectoStock : public BaseDemo, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        BaseDemo::SetUp();
        CargarParametrosGenerales(*conexion);
        if (GetParam()) {
            const std::array<vb::Variant, 1> valores{
                vb::Variant(doctypecfg::ValoresCFGDefecto(false))};
            conexion->execute(QStringLiteral("INSERT INTO TipoComprobanteValores "
                                             "(TCVTipoComprobante, TCVSucursal, TCVValoresCFG) "
                                             "VALUES (6, 1, ?)"),
                              valores);
        }
        funciones.setConexionRDO(conexion);
        remito.setConexionRDO(conexion);
        remito.Empresa = 1;
        remito.Sucursal = 1;
        remito.Tipo = kRemito;
        remito.Moneda = 1;
        remito.Usuario = 3;
        remito.Fecha = vb::DateSerial(2026, 3, 10);
        vb::DispatchRef linea(new clsDArticulo);
        articulo = static_cast<clsDArticulo *>(linea.get());
        articulo->IDKey = 1;
        articulo->Articulo = 1;
        cantidad(4);
        remito.Articulos().add(vb::Variant(linea));
    }

    void cantidad(double unidades)
    {
        articulo->Cantidad = vb::CCur(vb::Variant(unidades));
        articulo->Falta1 = articulo->Cantidad;
        articulo->Falta2 = articulo->Cantidad;
    }

    // Saves with the stock switch on, as the stored document stands.
    uint8_t grabar()
    {
        if (remito.ID != 0)
            remito.Modificado = vb::CDate(valor(
                QStringLiteral("SELECT ComFechaModificacion FROM cceComprobantes WHERE ComID = %1")
                    .arg(remito.ID)));
        return remito.Grabar(true, 1);
    }

    uint8_t cambiar(int16_t estado)
    {
        return funciones.CambiarEstadoADocumento(QStringLiteral("VYM04"), 1, 1, remito.ID, estado,
                                                 3);
    }

    // The stock of article 1 at the head office, and how many balances of the ledger are not 0.
    std::string existencias()
    {
        return QStringLiteral("%1 (%2)")
            .arg(vb::CDbl(valor(QStringLiteral("SELECT ISNULL(SUM(MStCantidad), 0) FROM "
                                               "MovimientosStock WHERE MStArticulo = 1 AND "
                                               "MStLocal = 1"))))
            .arg(vb::CLng(valor(QStringLiteral(
                "SELECT COUNT(*) FROM (SELECT MStArticulo FROM MovimientosStock GROUP BY "
                "MStArticulo, MStLocal, MStEstado HAVING ABS(SUM(MStCantidad)) > 0.00001) s"))))
            .toStdString();
    }

    clsFunciones funciones;
    vb::DispatchRef documento{new clsDComprobante};
    clsDComprobante &remito = static_cast<clsDComprobante &>(*documento);
    clsDArticulo *articulo = nullptr;
};

TEST_P(EfectoStock, AnnullingAndRestoringUndoAndRedoWhatTheSaveMoved)
{
    const bool mueve = GetParam();
    const auto movido = [&](int unidades) {
        return mueve ? std::to_string(-unidades) + " (1)" : std::string("0 (0)");
    };
    ASSERT_EQ(grabar(), 1) << remito.Error().toStdString();
    EXPECT_EQ(existencias(), movido(4));

    // Changed lines: the stored ones are undone and the new ones moved, by the same rule.
    cantidad(5);
    ASSERT_EQ(grabar(), 1) << remito.Error().toStdString();
    EXPECT_EQ(existencias(), movido(5));

    ASSERT_EQ(cambiar(9), 1) << funciones.Error().toStdString();
    EXPECT_EQ(existencias(), "0 (0)");
    ASSERT_EQ(cambiar(0), 1) << funciones.Error().toStdString();
    EXPECT_EQ(existencias(), movido(5));
    ASSERT_EQ(cambiar(4), 1) << funciones.Error().toStdString();
    EXPECT_EQ(existencias(), "0 (0)");
}

// The type's settings at the branch change between the save and the annulment: the annulment
// gives back what the save moved, not what the settings would have moved.
TEST_P(EfectoStock, AnnullingAfterTheSettingsChangedUndoesWhatTheSaveMoved)
{
    const bool mueve = GetParam();
    ASSERT_EQ(grabar(), 1) << remito.Error().toStdString();
    const std::string guardado = existencias();
    EXPECT_EQ(guardado, mueve ? "-4 (1)" : "0 (0)");
    if (mueve) {
        ejecutar(QStringLiteral("DELETE FROM TipoComprobanteValores WHERE TCVTipoComprobante = 6 "
                                "AND TCVSucursal = 1"));
    } else {
        const std::array<vb::Variant, 1> valores{vb::Variant(doctypecfg::ValoresCFGDefecto(false))};
        conexion->execute(QStringLiteral("INSERT INTO TipoComprobanteValores "
                                         "(TCVTipoComprobante, TCVSucursal, TCVValoresCFG) "
                                         "VALUES (6, 1, ?)"),
                          valores);
    }
    ASSERT_EQ(cambiar(9), 1) << funciones.Error().toStdString();
    EXPECT_EQ(existencias(), "0 (0)");
}

INSTANTIATE_TEST_SUITE_P(DeliveryNote, EfectoStock, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "TypeSetUpToMoveStock" : "TypeWithoutSettings";
                         });

} // namespace
} // namespace docmaster::prueba
