/*
 * Tests the helpers that relate the article lines of two documents by the pair of groups the
 * documents belong to. Pure helpers split a quantity between two lines, pick the column and sign
 * rules for a pair, build SQL filter fragments and list the passes of a level. On the demo
 * database, the list builders return "article:quantity" text, and a pair with no relation gives
 * zero or empty text.
 */
#include "fixture.h"

#include "docmaster/relations/pendientes.h"

#include "vb/conversion.h"

namespace docmaster::prueba {
namespace {

// Goes through a Variant, so expected values are built with the same Currency conversion as the
// results.
vb::Currency c(double valor)
{
    return vb::CCur(vb::Variant(valor));
}

TEST(Pendientes, AQuantitySplitsBetweenTheTwoLinesByThePair)
{
    // With groups 1 and 2, lines of 3 and 10, and a quantity of 5, the expectation is 3 and 2.
    // With groups 1 and 1, both results are the smaller line, 3, whichever side holds it. A
    // negative first line of -8 takes -5 and leaves 0 for the second.
    struct Caso {
        uint8_t g1, g2;
        double c1, c2, q, r1, r2;
    } casos[] = {
        {1, 2, 3, 10, 5, 3, 2},  {1, 2, -8, 10, 5, -5, 0}, {2, 1, 10, 3, 5, 2, 3},
        {2, 2, 3, 7, 5, 3, 5},   {1, 1, 3, 7, 5, 3, 3},    {1, 1, 7, 3, 5, 3, 3},
        {1, 3, -4, 9, 5, -4, 5},
    };
    for (const Caso &k : casos) {
        vb::Currency r1, r2;
        RepartirCantidades(k.g1, k.g2, c(k.c1), c(k.c2), c(k.q), r1, r2);
        EXPECT_EQ(r1, c(k.r1)) << int(k.g1) << int(k.g2) << " " << k.c1 << "/" << k.c2;
        EXPECT_EQ(r2, c(k.r2)) << int(k.g1) << int(k.g2) << " " << k.c1 << "/" << k.c2;
    }
}

TEST(Pendientes, ColumnsSignsAndFiltersOfEachPair)
{
    const vb::Currency f1 = c(1), f2 = c(2);
    EXPECT_EQ(CantidadARelacionar(1, 2, 1, f1, f2), f1);
    EXPECT_EQ(CantidadARelacionar(1, 2, 2, f1, f2), f2);
    EXPECT_EQ(CantidadARelacionar(2, 1, 2, f1, f2), f2);
    EXPECT_EQ(CantidadARelacionar(2, 1, 1, f1, f2), f1);
    // The pair 2 and 3 relates nothing, so the result is 0. The filter for that pair below is
    // empty too.
    EXPECT_EQ(CantidadARelacionar(2, 3, 2, f1, f2), vb::Currency{0});
    EXPECT_EQ(CantidadARelacionar(3, 2, 3, f1, f2), f2);

    bool falta1 = false, falta2 = false;
    ColumnasFaltaAfectadas(1, 2, 1, falta1, falta2);
    EXPECT_TRUE(falta1);
    EXPECT_FALSE(falta2);
    // For groups 3 and 1, both outputs end up false.
    ColumnasFaltaAfectadas(3, 1, 1, falta1, falta2);
    EXPECT_FALSE(falta1);
    EXPECT_FALSE(falta2);
    falta1 = true;
    ColumnasFaltaAfectadas(2, 3, 2, falta1, falta2);
    EXPECT_TRUE(falta1);

    EXPECT_TRUE(SignosCompatibles(1, 2, 1, 1, c(3), c(4)));
    // Opposite signs are refused for groups 1 and 2 but accepted for 1 and 1. Groups 2 and 2
    // refuse two positive amounts unless one of them is zero.
    EXPECT_FALSE(SignosCompatibles(1, 2, 1, -1, c(3), c(4)));
    EXPECT_TRUE(SignosCompatibles(1, 1, 1, -1, c(3), c(4)));
    EXPECT_FALSE(SignosCompatibles(2, 2, 1, 1, c(3), c(4)));
    EXPECT_TRUE(SignosCompatibles(2, 2, 1, 1, c(0), c(4)));

    // Only the document on the group-2 side gets the Abs(CArFalta2) > 0 condition.
    EXPECT_EQ(FiltroPendientes(10, 20, 1, 2),
              " ((CArComprobante = 10) OR (CArComprobante = 20 And Abs(CArFalta2) > 0))");
    EXPECT_EQ(FiltroPendientes(10, 20, 2, 1),
              " ((CArComprobante = 10 And Abs(CArFalta2) > 0) OR (CArComprobante = 20))");
    EXPECT_EQ(FiltroRelacionados(10, 20, 2, 2),
              " CArComprobante IN (10,20) And Abs(CArCantidad - CArFalta2) > 0");
    EXPECT_EQ(FiltroPendientes(10, 20, 2, 3), "");

    // "111" gives one pass at level 1 and two at level 2. No text gives eight passes. "1" gives
    // four passes, every one of them by variety.
    EXPECT_EQ(PasadasNivel(QStringLiteral("111"), 1, 1).size(), 1u);
    EXPECT_EQ(PasadasNivel(QString(), 1, 1).size(), 8u);
    EXPECT_EQ(PasadasNivel(QStringLiteral("111"), 1, 2).size(), 2u);
    const auto soloVariedad = PasadasNivel(QStringLiteral("1"), 1, 1);
    ASSERT_EQ(soloVariedad.size(), 4u);
    for (const PasadaNivel &p : soloVariedad)
        EXPECT_TRUE(p.variedad);
}

// An order 800 (group 3), an invoice 900 (group 1) and a delivery note 901 (group 2) of the demo.
class Listas : public BaseDemo {
protected:
    void SetUp() override
    {
        BaseDemo::SetUp();
        ejecutar(QStringLiteral(
            "INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo) VALUES "
            "(900, 1, 1, 1), (901, 1, 1, 6)"));
    }
    // Numbers go into the SQL through QString::arg with no quoting.
    void linea(int32_t doc, int16_t id, int32_t articulo, double cantidad, double falta1,
               double falta2)
    {
        ejecutar(QStringLiteral("INSERT INTO ComprobanteArticulo (CArComprobante, CArID, "
                                "CArArticulo, CArCantidad, CArFalta1, "
                                "CArFalta2) VALUES (%1, %2, %3, %4, %5, %6)")
                     .arg(doc)
                     .arg(id)
                     .arg(articulo)
                     .arg(cantidad)
                     .arg(falta1)
                     .arg(falta2));
    }
};

TEST_F(Listas, PendingAndCarriedQuantitiesPerArticle)
{
    linea(900, 1, 7, 10, 10, 10);
    linea(901, 1, 7, 6, 6, 4);
    linea(900, 2, 8, 3, 3, 3);
    linea(901, 2, 9, 3, 3, 3);
    // Only article 7 is on both documents, so articles 8 and 9 are left out. A last argument of
    // -1, or the pair 2 and 3, gives an empty list.
    EXPECT_EQ(CantidadesPendientes(*conexion, 900, 901, 1, 2, 1, 1), "7:4");
    EXPECT_EQ(CantidadesPendientes(*conexion, 900, 901, 1, 2, 1, -1), "");
    EXPECT_EQ(CantidadesPendientes(*conexion, 900, 901, 2, 3, 1, 1), "");
    EXPECT_EQ(CantidadesRelacionadas(*conexion, 900, 901, 1, 2, 1, 1, true), "7:6");

    // Without formal relations to delivery notes the list stays as given.
    EXPECT_EQ(DocumentosRelacionadosStock(*conexion, 900, QStringLiteral("7:4"), 1, 1), "7:4");
    // The note carried 2 of the invoice's 10 units: at most 8 remain.
    ejecutar(QStringLiteral(
        "UPDATE ComprobanteArticulo SET CArFalta1 = 8 WHERE CArComprobante = 900 AND CArID = 1"));
    ejecutar(QStringLiteral(
        "INSERT INTO RelacionDocs (RelDoc1, RelDoc2, RelTipo, RelEstado) VALUES (900, 901, 1, 0)"));
    // Asking for 9 is capped at the 8 still pending on the invoice, while asking for 3 keeps 3.
    EXPECT_EQ(DocumentosRelacionadosStock(*conexion, 900, QStringLiteral("7:9"), 1, 1), "7:8");
    EXPECT_EQ(DocumentosRelacionadosStock(*conexion, 900, QStringLiteral("7:3"), 1, 1), "7:3");
}

} // namespace
} // namespace docmaster::prueba
