#include "docs/journaldoc/ubicacionedicion.h"

#include <gtest/gtest.h>

namespace journaldoc {
namespace {

// Six columns side by side from the left edge.
ColumnasGrilla columnas(std::array<int, 6> anchos, int cliente)
{
    ColumnasGrilla g;
    int pos = 0;
    for (int c = 0; c < 6; ++c) {
        g.pos[c] = pos;
        g.ancho[c] = anchos[c];
        pos += anchos[c];
    }
    g.anchoCliente = cliente;
    return g;
}

TEST(UbicacionTest, TheLineBoxesFollowTheGridColumns)
{
    const ColumnasGrilla g = columnas({3000, 3000, 1400, 1400, 1000, 1400}, 12000);
    const CajasLinea c = UbicarEditorLinea(g);
    // The currency box sits between the credit account and the credit-amount column.
    EXPECT_EQ(c.left[2] + c.ancho[2], g.pos[3]);
    EXPECT_EQ(c.ancho[2], kAnchoMoneda);
    EXPECT_EQ(c.left[1], g.pos[1]);
    EXPECT_EQ(c.left[1] + c.ancho[1], c.left[2]);
    // The debit box starts at the edge and reaches under the credit box.
    EXPECT_EQ(c.left[0], 0);
    EXPECT_GE(c.left[0] + c.ancho[0], c.left[1]);
    for (int caja : {3, 4}) {
        EXPECT_EQ(c.left[caja], g.pos[caja]);
        EXPECT_EQ(c.ancho[caja], g.ancho[caja]);
    }
    EXPECT_EQ(c.left[5] + c.ancho[5], g.anchoCliente);

    // A wider credit-amount column moves the boxes after it.
    const CajasLinea ancha = UbicarEditorLinea(columnas({3000, 3000, 1400, 2400, 1000, 1400}, 12000));
    EXPECT_EQ(ancha.ancho[3], 2400);
    EXPECT_EQ(ancha.left[4], c.left[4] + 1000);

    // A narrow credit column leaves the debit box wide enough to meet the credit box.
    const CajasLinea angosta = UbicarEditorLinea(columnas({3000, 500, 1400, 1400, 1000, 1400}, 12000));
    EXPECT_EQ(angosta.left[0] + angosta.ancho[0], angosta.left[1] + kAnchoMoneda);

    // Symbols wider than the usual box widen it to the left, at the credit box's cost; a
    // narrower need keeps the usual width.
    ColumnasGrilla simbolos = g;
    simbolos.anchoMoneda = 900;
    const CajasLinea moneda = UbicarEditorLinea(simbolos);
    EXPECT_EQ(moneda.ancho[2], 900);
    EXPECT_EQ(moneda.left[2] + moneda.ancho[2], g.pos[3]);
    EXPECT_EQ(moneda.left[1] + moneda.ancho[1], moneda.left[2]);
    simbolos.anchoMoneda = 300;
    EXPECT_EQ(UbicarEditorLinea(simbolos).ancho[2], kAnchoMoneda);
}

TEST(UbicacionTest, TheHeaderStripGivesTheLegendTheRoomLeft)
{
    PiezasCabezal p;
    p.ancho = {600, 1500, 600, 2000, 900, 0, 1200, 0};
    const PiezasCabezal sin = UbicarCabezal(p, 15000, false);
    EXPECT_EQ(sin.left[PiezasCabezal::kEtiquetaFecha], 60);
    EXPECT_EQ(sin.left[PiezasCabezal::kFecha], 60 + 600 + 60);
    EXPECT_EQ(sin.left[PiezasCabezal::kLeyenda] + sin.ancho[PiezasCabezal::kLeyenda], 15000);

    const PiezasCabezal con = UbicarCabezal(p, 15000, true);
    // The authoriser combo takes the book combo's width and ends at the strip's right edge.
    EXPECT_EQ(con.ancho[PiezasCabezal::kAutoriza], 2000);
    EXPECT_EQ(con.left[PiezasCabezal::kAutoriza] + con.ancho[PiezasCabezal::kAutoriza], 15000);

    // A strip narrower than its labels keeps an 800-twip legend that runs past its edge.
    EXPECT_EQ(UbicarCabezal(p, 3000, false).ancho[PiezasCabezal::kLeyenda], 800);
    EXPECT_EQ(UbicarCabezal(p, 3000, true).ancho[PiezasCabezal::kLeyenda], 800);
}

TEST(UbicacionTest, WhatThePanelShowsAndHowItIsStacked)
{
    struct Caso {
        const char *nombre;
        bool filaCabezal, filaLinea, aparte, visibles;
        bool cabezal, linea;
        int topCabezal, topLinea, alto;
    };
    const Caso casos[] = {
        {"heading row", true, false, false, true, true, false, 0, 400, 400},
        {"new entry", true, true, false, true, true, true, 0, 400, 750},
        {"line, heading in view", false, true, true, true, false, true, 0, 10, 350},
        {"line, heading out of view", false, true, true, false, true, true, 350, 10, 750},
    };
    for (const Caso &c : casos) {
        EstadoPanel e;
        e.filaEditada = 5;
        e.filaCabezal = c.filaCabezal;
        e.filaLinea = c.filaLinea;
        e.cabezalAparte = c.aparte;
        e.cabezalYFilaVisibles = c.visibles;
        e.altoLinea = 350;
        e.altoCabezal = 400;
        const PanelUbicado p = UbicarEdicion(e);
        EXPECT_EQ(p.cabezal, c.cabezal) << c.nombre;
        EXPECT_EQ(p.linea, c.linea) << c.nombre;
        if (p.cabezal) {
            EXPECT_EQ(p.topCabezal, c.topCabezal) << c.nombre;
        }
        if (p.linea) {
            EXPECT_EQ(p.topLinea, c.topLinea) << c.nombre;
        }
        EXPECT_EQ(p.alto, c.alto) << c.nombre;
    }
}

} // namespace
} // namespace journaldoc
