/*
 * Exercises clsFunciones::CambiarEstadoADocumento and ValidarCambioEstado against the demo
 * database. Each test inserts document 900 with one account line on reference 70 through
 * documento, calls cambiar with a target state, and then reads stored columns back through campo.
 * The cases are a refusal that writes nothing, a change that renumbers the document and moves
 * stock, a locked database answered through the retry dialog, and an autonumber that cannot give a
 * number. The last test writes plain states and ends by deleting the document with -1.
 */
#include "fixture.h"

#include "docmaster/common/parametros.h"
#include "docmaster/relations/clsfunciones.h"
#include "docmaster/validation/mensajes.h"

#include "db/dbsetup.h"
#include "db/resultset.h"
#include "vb/conversion.h"

namespace docmaster::prueba {
namespace {

class CambioEstado : public BaseDemo {
protected:
    void SetUp() override
    {
        BaseDemo::SetUp();
        // Done after the base SetUp, so funciones works on the fixture's conexion in every test of
        // this class.
        funciones.setConexionRDO(conexion);
    }

    // Document 900 of `tipo` in `estado`, with an account line on reference 70.
    void documento(int tipo, int estado)
    {
        // ComProveedor is filled with 999999 so the first test can see it cleared to Null when the
        // document returns to state 0.
        ejecutar(
            QStringLiteral(
                "INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComFecha, "
                "ComEstado, "
                "ComNumero, ComProveedor) VALUES (900, 1, 1, %1, '20260310', %2, 'A-0077', 999999)")
                .arg(tipo)
                .arg(estado));
        // The reference starts in the same state as the document; the first test rewrites it to
        // drive the check that runs before the change.
        ejecutar(QStringLiteral("INSERT INTO cceReferencias (RefID, RefIDCuenta, RefImporte, "
                                "RefFecha, RefVencimiento, RefEstado) "
                                "VALUES (70, 2, 100, '20260310', '20260310', %1)")
                     .arg(estado));
        ejecutar(QStringLiteral(
            "INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDReferencia, "
            "CCuImporteCuenta) VALUES (900, 2, 70, 100)"));
    }

    uint8_t cambiar(int16_t estado)
    {
        // The arguments are fixed: key VYM04, 1 and 1, document 900, and 3, which the first test
        // later finds in ComUsuarioModificacion.
        return funciones.CambiarEstadoADocumento(QStringLiteral("VYM04"), 1, 1, 900, estado, 3);
    }

    // The SQL is read as Latin-1 text, so queries passed here must stay ASCII.
    vb::Variant campo(const char *sql) { return valor(QString::fromLatin1(sql)); }

    clsFunciones funciones;
};

TEST_F(CambioEstado, BackIntoForceWithANewNumberOpenReferencesAndStock)
{
    documento(1, 9);
    // One stock line with quantity 2, used below to check the stock movement.
    ejecutar(
        QStringLiteral("INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, "
                       "CArVariedad, CArEstado, "
                       "CArCantidad, CArFalta1, CArFalta2) VALUES (900, 1, 1, 0, 0, 2, 0, 2)"));
    // A processed reference is refused by the check before anything is written.
    ejecutar(QStringLiteral("UPDATE cceReferencias SET RefEstado = 11"));
    // Result 0 is a refusal: message 128 names the account, and neither the document's state nor
    // the type's counter TCVNumero moves.
    EXPECT_EQ(cambiar(0), 0);
    EXPECT_EQ(funciones.Error(), MensajeValidacion(128, QStringLiteral("1.1 Caja")));
    EXPECT_EQ(vb::CLng(campo("SELECT ComEstado FROM cceComprobantes")), 9);
    EXPECT_EQ(vb::CLng(campo("SELECT TCVNumero FROM TipoComprobanteValores WHERE "
                             "TCVTipoComprobante = 1 AND TCVSucursal = 1")),
              0);

    ejecutar(QStringLiteral("UPDATE cceReferencias SET RefEstado = 9"));
    // With the reference back at 9, the same change succeeds with 1.
    EXPECT_EQ(cambiar(0), 1) << funciones.Error().toStdString();
    EXPECT_EQ(vb::CLng(campo("SELECT ComEstado FROM cceComprobantes")), 0);
    // The counter read as 0 above gives the new number A-1, which replaces A-0077.
    EXPECT_EQ(vb::CStr(campo("SELECT ComNumero FROM cceComprobantes")), "A-1");
    EXPECT_TRUE(campo("SELECT ComProveedor FROM cceComprobantes").isNull());
    EXPECT_EQ(vb::CLng(campo("SELECT ComUsuarioModificacion FROM cceComprobantes")), 3);
    // The reference state is cleared to Null along with the document's change.
    EXPECT_TRUE(campo("SELECT RefEstado FROM cceReferencias").isNull());
    // The line's quantity 2 leaves local 1 as a movement of -2.
    EXPECT_EQ(vb::CDbl(campo("SELECT SUM(MStCantidad) FROM MovimientosStock WHERE MStLocal = 1")),
              -2);
}

// Another workstation holds the write lock while the state changes: the user may try again
// once it is done, and the change then goes through.
TEST_F(CambioEstado, ABusyDatabaseOffersToTryTheChangeAgain)
{
    documento(6, 1);
    // A second connection to the same file opens a transaction and writes, so it holds the write
    // lock until it commits.
    db::Connection otra(dbsetup::connectString(dir.filePath(QStringLiteral("demo.db"))));
    otra.beginTrans();
    otra.execute(QStringLiteral("UPDATE genParametros SET ParValor = ParValor "
                                "WHERE ParNombre = 'sis_MultiUsuario'"));
    dialogos.respuesta = 4; // Retry
    // The callback checks that the question comes with no transaction open on conexion, then
    // commits the other connection so the retry finds the lock free.
    dialogos.alMostrar = [&] {
        EXPECT_EQ(conexion->transactionDepth(), 0) << "the question is asked inside a transaction";
        otra.commitTrans();
    };
    EXPECT_EQ(cambiar(4), 1) << funciones.Error().toStdString();
    ASSERT_EQ(dialogos.mensajes.size(), 1);
    EXPECT_TRUE(dialogos.mensajes[0].contains(
        QStringLiteral("no se pudo guardar el cambio de estado del comprobante.\r\n\r\n")))
        << "the user typed nothing that the window would keep";
    // The retried change is stored, so the document ends in state 4.
    EXPECT_EQ(vb::CLng(campo("SELECT ComEstado FROM cceComprobantes")), 4);
}

TEST_F(CambioEstado, NoNumberMeansNoChange)
{
    documento(1, 9);
    // An empty series with the counter already at its limit of 5 leaves no number to give.
    ejecutar(QStringLiteral(
        "UPDATE TipoComprobanteValores SET TCVSerie = '', TCVNumero = 5, TCVNumeroTope = 5 "
        "WHERE TCVTipoComprobante = 1"));
    // Result 9 marks an error rather than a refusal (0); the number stays A-0077.
    EXPECT_EQ(cambiar(0), 9);
    EXPECT_TRUE(funciones.Error().contains(QStringLiteral("8000 - Error - Autonumérico")))
        << funciones.Error().toStdString();
    EXPECT_EQ(vb::CStr(campo("SELECT ComNumero FROM cceComprobantes")), "A-0077");
}

TEST_F(CambioEstado, OutOfForceAndThePlainWrite)
{
    documento(6, 1);
    // Validation alone, from state 1 to 0, is refused with message 130.
    EXPECT_EQ(funciones.ValidarCambioEstado(QStringLiteral("VYM04"), 1, 1, 900, 0, 1), 0);
    EXPECT_EQ(funciones.Error(), MensajeValidacion(130));
    // From 1 to 4 the reference follows the document into state 4.
    EXPECT_EQ(cambiar(4), 1) << funciones.Error().toStdString();
    EXPECT_EQ(vb::CLng(campo("SELECT ComEstado FROM cceComprobantes")), 4);
    EXPECT_EQ(vb::CLng(campo("SELECT RefEstado FROM cceReferencias")), 4);

    // From 4 to 9 the state is only written; a reference another document in force still uses
    // keeps its state.
    ejecutar(QStringLiteral("INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, "
                            "ComTipo, ComEstado) VALUES (800, 1, 1, 6, 1)"));
    // Document 800, in state 1, also points at reference 70.
    ejecutar(QStringLiteral("INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, "
                            "CCuIDReferencia, CCuImporteCuenta) "
                            "VALUES (800, 2, 70, 10)"));
    EXPECT_EQ(cambiar(9), 1) << funciones.Error().toStdString();
    EXPECT_EQ(vb::CLng(campo("SELECT ComEstado FROM cceComprobantes WHERE ComID = 900")), 9);
    EXPECT_EQ(vb::CLng(campo("SELECT RefEstado FROM cceReferencias")), 4);

    // Target -1 removes the document row itself.
    EXPECT_EQ(cambiar(-1), 1) << funciones.Error().toStdString();
    EXPECT_EQ(vb::CLng(campo("SELECT COUNT(*) FROM cceComprobantes WHERE ComID = 900")), 0);
}

} // namespace
} // namespace docmaster::prueba
