/*
 * Tests ValidarArticulos in two parts. The first compares the article total with account lines
 * under rounding formats. The second uses a stored document 900 and checks which line changes are
 * refused by stock group, moment, state, relations and pending quantities. Documento builds lines
 * in memory and keeps them alive for the test, so the raw pointers handed to the validator stay
 * valid.
 */
#include "fixture.h"

#include "docmaster/common/parametros.h"
#include "docmaster/records/lineas.h"
#include "docmaster/validation/articulos.h"
#include "docmaster/validation/mensajes.h"

#include "vb/conversion.h"

namespace docmaster::prueba {
namespace {

// The lines of one document, kept alive with the test.
class Documento {
public:
    // The reference owns the new line; the pointer pushed into `articulos` stays valid while
    // `m_refs` holds it.
    clsDArticulo &articulo(int16_t key, int32_t articulo, double cantidad, double neto,
                           double descuento = 0)
    {
        vb::DispatchRef ref(new clsDArticulo);
        auto &linea = static_cast<clsDArticulo &>(*ref);
        linea.IDKey = key;
        linea.Articulo = articulo;
        linea.Cantidad = vb::CCur(vb::Variant(cantidad));
        linea.ImporteNeto = neto;
        linea.Descuento = descuento;
        m_refs.push_back(ref);
        articulos.push_back(&linea);
        return linea;
    }
    clsDCuenta &cuenta(int32_t cuenta, double importe, bool debe)
    {
        vb::DispatchRef ref(new clsDCuenta);
        auto &linea = static_cast<clsDCuenta &>(*ref);
        linea.Cuenta = cuenta;
        linea.ImporteComp = importe;
        linea.VaAlDebe = debe;
        m_refs.push_back(ref);
        cuentas.push_back(&linea);
        return linea;
    }

    std::vector<clsDArticulo *> articulos;
    std::vector<clsDCuenta *> cuentas;

private:
    // Owns every line; `articulos` and `cuentas` only point into these objects.
    std::vector<vb::DispatchRef> m_refs;
};

TEST_F(BaseDemo, TheArticleTotalMatchesTheMainAccountTheDebitSideOrOneLine)
{
    // `principal` is the amount of account 500, passed as the main account, and `otra` is account
    // 600. With "0.00", 18.00 and 18.01 pass while 18.02 fails; 18.004 passes under "#,##0.00".
    struct Caso {
        double principal;
        double otra;
        const char *redondeo;
        bool pasa;
    } casos[] = {
        {18.00, 50, "0.00", true}, {18.01, 50, "0.00", true},      {18.02, 50, "0.00", false},
        {0, 18.00, "0.00", true},  {18.004, 50, "#,##0.00", true},
    };
    for (const Caso &caso : casos) {
        Documento doc;
        doc.articulo(1, 10, 2, 10, 1);
        doc.cuenta(500, caso.principal, false);
        // Account 600 is on the debit side only when the main account is 0, so in that case it is
        // the whole debit side and the one line that can match.
        doc.cuenta(600, caso.otra, caso.principal == 0);
        // An extra debit line of 1 keeps the debit side and any single line from matching, so only
        // account 500 can make these cases pass.
        if (caso.principal != 0)
            doc.cuenta(700, 1, true);
        QString error;
        EXPECT_EQ(ValidarArticulos(*conexion, 0, 0, 1, 0, doc.articulos, doc.cuentas, 500,
                                   QString::fromLatin1(caso.redondeo), error),
                  caso.pasa ? 1 : 0)
            << caso.principal;
        EXPECT_EQ(error, caso.pasa ? QString() : MensajeValidacion(124));
    }
    // Without account lines nothing is compared.
    Documento sinCuentas;
    sinCuentas.articulo(1, 10, 2, 10);
    // Preset, so the check shows that the validator clears the error on success.
    QString error = QStringLiteral("antes");
    EXPECT_EQ(ValidarArticulos(*conexion, 0, 0, 1, 0, sinCuentas.articulos, {}, 500, {}, error), 1);
    EXPECT_EQ(error, QString());
}

// A stored document 900 in state 1 with two article lines, one with a memo.
class Cambios : public BaseDemo {
protected:
    void SetUp() override
    {
        BaseDemo::SetUp();
        // Only states 0 and 1 are normal, so the state 9 used later skips the check.
        ParametroGeneral(QStringLiteral("EstadosNormales"), QStringLiteral("0,1"));
        ejecutar(QStringLiteral(
            "INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComEstado) "
            "VALUES (900, 1, 1, 1, 1)"));
        ejecutar(QStringLiteral(
            "INSERT INTO ComprobanteArticulo (CArComprobante, CArID, CArArticulo, CArVariedad, "
            "CArCantidad, CArEstado, CArFalta1, CArFalta2, CArImporteNeto, CArRecetaImpuesto, "
            "CArDescuento) VALUES (900, 1, 10, 0, 2, 0, 2, 2, 10, 0, 0), "
            "(900, 2, 11, 0, 1, 0, 1, 1, 5, 0, 0)"));
        ejecutar(
            QStringLiteral("INSERT INTO ComprobanteArticuloMemo (CAMComprobante, CAMID, CAMMemo) "
                           "VALUES (900, 2, 'Rojo')"));
        // Stored in reverse key order with blanks around the memo, which the stored lines hold as
        // 'Rojo' with keys 1 and 2.
        doc.articulo(2, 11, 1, 5).Memo = QStringLiteral("  Rojo ");
        doc.articulo(1, 10, 2, 10);
    }

    uint8_t validar(uint8_t grupo, uint8_t momento = 0, uint8_t estado = 1)
    {
        // No account lines and main account 0, so only the line changes are checked; the result is
        // 1 to pass, 0 to refuse.
        return ValidarArticulos(*conexion, 900, momento, grupo, estado, doc.articulos, {}, 0, {},
                                error);
    }

    Documento doc;
    QString error;
};

TEST_F(Cambios, UnchangedLinesInAnyOrderAlwaysPass)
{
    ejecutar(QStringLiteral(
        "INSERT INTO RelacionDocs (RelDoc1, RelDoc2, RelTipo, RelEstado) VALUES (5, 900, 1, 0)"));
    // Marks every line as moved on both sides while a formal relation is active, yet unchanged
    // lines still pass.
    ejecutar(QStringLiteral("UPDATE ComprobanteArticulo SET CArFalta1 = 0, CArFalta2 = 0"));
    for (uint8_t grupo : {0, 1, 4})
        EXPECT_EQ(validar(grupo), 1) << int(grupo);
}

TEST_F(Cambios, ChangedLinesAreRefusedByRelationThenByGoodsMoved)
{
    // Index 1 is key 1, whose stored quantity is 2.
    doc.articulos[1]->Cantidad = vb::CCur(vb::Variant(3));
    // Nothing moved yet, or no stock group and no formal relation: any change passes.
    EXPECT_EQ(validar(1), 1);
    // Marks key 1 as moved, after which group 1 refuses with 145, moment 2 passes and group 4
    // refuses with 139.
    ejecutar(QStringLiteral(
        "UPDATE ComprobanteArticulo SET CArFalta1 = 1, CArFalta2 = 0 WHERE CArID = 1"));
    EXPECT_EQ(validar(0), 1);

    EXPECT_EQ(validar(1), 0);
    EXPECT_EQ(error, MensajeValidacion(145));
    EXPECT_EQ(validar(1, 2), 1);
    EXPECT_EQ(validar(4), 0);
    EXPECT_EQ(error, MensajeValidacion(139));
    // A state that is not normal skips the check.
    EXPECT_EQ(validar(1, 0, 9), 1);

    // A removed relation does not count; an active formal one refuses first.
    ejecutar(QStringLiteral(
        "INSERT INTO RelacionDocs (RelDoc1, RelDoc2, RelTipo, RelEstado) VALUES (900, 5, 0, 9)"));
    EXPECT_FALSE(HayRelacionActiva(*conexion, 900, 0));
    EXPECT_EQ(validar(0), 1);
    ejecutar(QStringLiteral("UPDATE RelacionDocs SET RelTipo = 1, RelEstado = 0"));
    EXPECT_TRUE(HayRelacionActiva(*conexion, 900, 1));
    EXPECT_FALSE(HayRelacionActiva(*conexion, 900, 3));
    EXPECT_EQ(validar(0), 0);
    EXPECT_EQ(error, MensajeValidacion(138));
}

TEST_F(Cambios, AnAddedLineOrANullColumnCountsAsAChange)
{
    // Every line now counts as moved at the origin, so any change is refused for group 1.
    ejecutar(QStringLiteral("UPDATE ComprobanteArticulo SET CArFalta1 = 0"));
    doc.articulo(3, 12, 1, 1);
    EXPECT_EQ(validar(1), 0);
    doc.articulos.pop_back();
    EXPECT_EQ(validar(1), 1);
    ejecutar(QStringLiteral("UPDATE ComprobanteArticulo SET CArEstado = NULL WHERE CArID = 1"));
    EXPECT_EQ(validar(1), 0);
    EXPECT_EQ(error, MensajeValidacion(145));

    // Without the memo table the validator's query fails, which shows up as result 9 and an error
    // text naming ValidarArticulos.
    ejecutar(QStringLiteral("DROP TABLE ComprobanteArticuloMemo"));
    EXPECT_EQ(validar(1), 9);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error - ValidarArticulos\r\n")));
}

} // namespace
} // namespace docmaster::prueba
