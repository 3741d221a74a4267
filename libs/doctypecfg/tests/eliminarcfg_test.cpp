/*
 * Tests when deleting a document type's configuration for a branch is allowed or refused, and what
 * a confirmed delete leaves behind: the row is removed, or only its numbering value is kept while
 * a receipt still names the type. It also tests a few small routines. The Eliminar fixture runs on
 * BaseDemo's database and keeps a clsCFGTipos alive for each test.
 */
#include "fixture.h"

#include "doctypecfg/clscfgtipos.h"
#include "doctypecfg/eliminarcfg.h"
#include "doctypecfg/rutinas.h"
#include "doctypecfg/valorescfg.h"

#include "db/resultset.h"
#include "vb/conversion.h"

#include <QObject>

namespace doctypecfg::prueba {
namespace {

class Eliminar : public BaseDemo {
protected:
    void SetUp() override
    {
        BaseDemo::SetUp();
        // The library's texts are there while one of its public objects is.
        tipos = std::make_unique<clsCFGTipos>();
    }
    // Releases the library object before BaseDemo tears down, which is the reverse of SetUp's
    // order.
    void TearDown() override
    {
        tipos.reset();
        BaseDemo::TearDown();
    }

    // Reads the type's configuration string for branch 1, or "<sin fila>" when there is no row, so
    // a deleted row is told apart from an empty string.
    QString valores(int tipo)
    {
        auto rs = conexion->openResultset(
            QStringLiteral("Select TCVValoresCFG From TipoComprobanteValores "
                           "Where TCVSucursal = 1 And TCVTipoComprobante = %1")
                .arg(tipo));
        return rs->eof() ? QStringLiteral("<sin fila>") : vb::CStr(rs->value(0));
    }

    std::unique_ptr<clsCFGTipos> tipos;
};

TEST_F(Eliminar, PuedeEliminarSegunOtrosTiposYDocumentos)
{
    // The receipt is the only receipt type of branch 1; document types have company.
    EXPECT_FALSE(PuedeEliminarCFG(5, 1, kClaseRecibos, 0, *conexion));
    EXPECT_TRUE(PuedeEliminarCFG(5, 1, kClaseRecibos, 1, *conexion));
    EXPECT_TRUE(PuedeEliminarCFG(3, 1, kClaseTipos, 0, *conexion));
    // Once a stored document has type 3, the same arguments no longer allow deleting type 3.
    ejecutar(
        QStringLiteral("INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, "
                       "ComPasadoEn, ComNumero) VALUES (1, 1, 1, 3, 1, 10)"));
    EXPECT_FALSE(PuedeEliminarCFG(3, 1, kClaseTipos, 0, *conexion));
    EXPECT_TRUE(PuedeEliminarCFG(3, 2, kClaseTipos, 1, *conexion));
}

TEST_F(Eliminar, UnaNotaQueUsaUnReciboQuedaConSuNumeracion)
{
    // The fake dialog returns this value for yes/no prompts, since 292 & 0xF is 4; with 7 the
    // delete returns false and the row stays.
    dialogos.respuestaSiNo = 7;
    EXPECT_FALSE(EliminarCFGSucursal(3, QStringLiteral("Nota de crédito"), 1, *conexion,
                                     QStringLiteral("Título"), 9));
    EXPECT_EQ(dialogos.mensajes.first(),
              QStringLiteral("¿Seguro que desea eliminar la configuración del tipo de comprobante "
                             "“Nota de crédito” para esta sucursal? | 292 | Título"));
    const QString antes = valores(3);

    dialogos.respuestaSiNo = 6;
    // The receipt names the credit note in its field 18.
    EXPECT_TRUE(EliminarCFGSucursal(3, QStringLiteral("Nota de crédito"), 1, *conexion,
                                    QStringLiteral("Título"), 9));
    // The row is kept, and its string becomes seventeen separators followed by the numbering-mode
    // value taken from the old string.
    EXPECT_EQ(valores(3), QString(17, u'|') + ValorCFG2(antes, COM_ModalidadNumeracion));

    // The cash invoice is nobody's note; the receipt's classification is looked up.
    EXPECT_TRUE(EliminarCFGSucursal(1, QStringLiteral("Factura contado"), 1, *conexion,
                                    QStringLiteral("Título"), 1));
    EXPECT_EQ(valores(1), QStringLiteral("<sin fila>"));
    EXPECT_TRUE(EliminarCFGSucursal(5, QStringLiteral("Recibo"), 1, *conexion,
                                    QStringLiteral("Título"), 0));
    EXPECT_EQ(valores(5), QStringLiteral("<sin fila>"));
    // With the receipt gone nobody names the debit note, and a second delete finds nothing.
    EXPECT_TRUE(EliminarCFGSucursal(4, QStringLiteral("Nota de débito"), 1, *conexion,
                                    QStringLiteral("Título"), 7));
    EXPECT_FALSE(EliminarCFGSucursal(4, QStringLiteral("Nota de débito"), 1, *conexion,
                                     QStringLiteral("Título"), 7));
}

TEST(Rutinas, PequenasConversiones)
{
    EXPECT_EQ(ValorATexto(vb::Variant::null()), QString());
    EXPECT_EQ(ValorATexto(int32_t(12)), QStringLiteral("12"));
    EXPECT_EQ(ArmarNombreCuenta(QStringLiteral("1.1"), QStringLiteral("Caja"), true),
              QStringLiteral("1.1 Caja"));
    EXPECT_EQ(ArmarNombreCuenta(QStringLiteral("1.1"), QStringLiteral("Caja"), false),
              QStringLiteral("Caja"));
    // A sign and surrounding spaces are accepted; empty or blank text, decimal or grouping
    // separators and trailing letters are rejected.
    const std::pair<const char *, bool> enteros[]
        = {{"", false},    {"   ", false}, {"12", true},     {" -7 ", true},
           {"1,5", false}, {"1.5", false}, {"1.000", false}, {"12a", false}};
    for (const auto &[texto, esperado] : enteros)
        EXPECT_EQ(ValidarEntero(QString::fromUtf8(texto)), esperado) << texto;
}

TEST(Rutinas, ElPropietarioSeGuardaYSeDevuelve)
{
    QObject ventana;
    QObject duenio;
    // Each call returns the owner stored before it: none, then duenio, then none again. The Qt
    // parent of ventana is never set.
    EXPECT_EQ(EstablecerVentanaPadre(&ventana, &duenio), nullptr);
    EXPECT_EQ(EstablecerVentanaPadre(&ventana, nullptr), &duenio);
    EXPECT_EQ(EstablecerVentanaPadre(&ventana, &duenio), nullptr);
    EXPECT_EQ(ventana.parent(), nullptr);
}

} // namespace
} // namespace doctypecfg::prueba
