// Finding, comparing, filtering, sorting and painting over a grid.
#include "querydoc/busquedagrilla.h"
#include "querydoc/ordengrilla.h"
#include "querydoc/pinturagrilla.h"

#include "grid/flexgrid.h"
#include "vb/conversion.h"
#include "vb/regional.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace querydoc;
using R = BusquedaGrilla::Resultado;

namespace {

class GrillaTest : public ::testing::Test {
protected:
    void SetUp() override { vb::setRegional(vb::RegionalSettings::spanishDefaults()); }
    // A header row and one row per text, cells separated by tabs; each row keyed by its number.
    void llenar(const QStringList &filas, int columnas = 3)
    {
        g.setCols(columnas);
        g.setFixedCols(0);
        g.setFixedRows(1);
        g.setRows(1);
        for (const QString &f : filas) {
            g.AddItem(f);
            g.setRowData(g.Rows() - 1, vb::Variant(int32_t(g.Rows() - 1)));
        }
        g.Select(1, 0);
    }
    CriteriosBusqueda texto(const QString &t, uint8_t tipo, int16_t columna = -1)
    {
        CriteriosBusqueda c;
        c.texto = t;
        c.tipo = tipo;
        c.columna = columna;
        return c;
    }
    CriteriosBusqueda entre(const QString &menor, const QString &mayor, int16_t columna = -1)
    {
        CriteriosBusqueda c;
        c.comparar = true;
        c.mayorIgual = menor;
        c.menorIgual = mayor;
        c.columna = columna;
        return c;
    }
    QStringList columna(int c)
    {
        QStringList t;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            t << g.TextMatrix(r, c);
        return t;
    }

    grid::FlexGrid g;
};

} // namespace

TEST_F(GrillaTest, CellRules)
{
    llenar({QStringLiteral("12,00\t123\tabc "), QStringLiteral(" 12 \t01/01/2008\tMadrid"),
            QStringLiteral("9,99\ta[b\t1,5E+400")});
    struct Caso {
        const char *texto;
        int fila, columna, modo;
        bool pasa;
    };
    const Caso casos[] = {
        {"12", 1, 0, 1, true},         // equal numbers under a decimal comma
        {"12", 1, 1, 2, true},         // 123 begins with 12
        {"12", 1, 1, 1, false},
        {"1#3", 1, 1, 1, true},        // # is any digit
        {"abc", 1, 2, 1, false},       // blanks count in texts
        {"abc", 1, 2, 0, true},
        {"12", 2, 0, 1, true},         // numbers ignore blanks around them
        {"madrid", 2, 2, 1, true},     // case never matters
        {"1/1/2008", 2, 1, 1, true},   // equal dates
        {"a[b", 3, 1, 1, false},       // an invalid pattern is no match
        {"a?b", 3, 1, 1, true},
        {"1", 3, 2, 0, true},          // a number beyond the fixed-point range is read as text
        {"x", 1, 9, 0, false},         // beyond the last column
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CoincideCelda(g, QString::fromUtf8(c.texto), c.fila, c.columna, c.modo), c.pasa)
            << c.texto << " " << c.fila << "," << c.columna;

    struct Comparacion {
        const char *menor, *mayor;
        int fila, columna;
        bool pasa;
    };
    const Comparacion comparaciones[] = {
        {"100", "", 1, 1, true},       // 123 >= 100
        {"100", "", 1, 2, false},      // never a text cell
        {"", "10", 3, 0, true},
        {"01/01/2008", "", 2, 1, true},
        {"01/01/2009", "", 2, 1, false},
        {"a", "m", 1, 2, true},        // as text, by character codes
        {"a", "m", 2, 2, false},       // "Madrid" sorts before "a"
    };
    for (const Comparacion &c : comparaciones)
        EXPECT_EQ(CompararCelda(g, QString::fromUtf8(c.menor), QString::fromUtf8(c.mayor), c.fila, c.columna), c.pasa)
            << c.menor << ".." << c.mayor << " " << c.fila << "," << c.columna;
}

TEST_F(GrillaTest, FindCyclesThroughTheGridSkippingHiddenCells)
{
    llenar({QStringLiteral("x\tuno\tx"), QStringLiteral("y\toculta x\ty"),
            QStringLiteral("x\tdos\tz"), QStringLiteral("z\tx\tz")});
    g.setRowHidden(2, true);
    g.setColHidden(2, true);
    BusquedaGrilla b;
    b.abrir(g);
    const CriteriosBusqueda c = texto(QStringLiteral("x"), 1);
    std::vector<std::pair<int, int>> vistos;
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(b.FindNext(g, c), R::Encontrado);
        vistos.emplace_back(g.Row(), g.Col());
    }
    // The dialog opened on row 1: row 1 first, then rows 3 and 4, then around again.
    const std::vector<std::pair<int, int>> esperados{{1, 0}, {3, 0}, {4, 1}, {1, 0}};
    EXPECT_EQ(vistos, esperados);
    EXPECT_EQ(b.FindNext(g, texto(QStringLiteral("nada"), 0)), R::SinCoincidencias);

    // A click starts the next cycle at the row below the current one and comes back to it last.
    g.Select(3, 0);
    b.reiniciar();
    EXPECT_EQ(b.FindNext(g, c), R::Encontrado);
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(b.FindNext(g, c), R::Encontrado);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(b.FindNext(g, c), R::Encontrado);
    EXPECT_EQ(g.Row(), 3);
}

TEST_F(GrillaTest, OneColumnNeverOffersTheCurrentCell)
{
    llenar({QStringLiteral("a\tx"), QStringLiteral("b\ty")});
    g.Select(1, 1);
    BusquedaGrilla b;
    b.abrir(g);
    EXPECT_EQ(b.FindNext(g, texto(QStringLiteral("x"), 1, 1)), R::SinCoincidencias);
}

TEST_F(GrillaTest, CompareSaysNoMoreOnceThenStartsAgain)
{
    llenar({QStringLiteral("5"), QStringLiteral("150"), QStringLiteral("texto"), QStringLiteral("100")});
    BusquedaGrilla b;
    b.abrir(g);
    const CriteriosBusqueda c = entre(QStringLiteral("100"), QString(), 0);
    EXPECT_EQ(b.Compare(g, c), R::Encontrado);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(b.Compare(g, c), R::Encontrado);
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(b.Compare(g, c), R::SinMasCoincidencias);
    EXPECT_EQ(b.Compare(g, c), R::Encontrado);
    EXPECT_EQ(g.Row(), 2);
    b.reiniciar();
    EXPECT_EQ(b.Compare(g, entre(QStringLiteral("900"), QString(), 0)), R::SinCoincidencias);
}

TEST_F(GrillaTest, FilterRemovesShownRowsAndMarksIt)
{
    llenar({QStringLiteral("Caja\t10"), QStringLiteral("Banco\t20"), QStringLiteral("oculta\t99"),
            QStringLiteral("Cajas\t30")});
    g.setRowHidden(3, true);
    uint8_t marca = 0;
    BusquedaGrilla::Filtrar(g, texto(QStringLiteral("caja"), 2), marca);
    EXPECT_EQ(marca, 1);
    EXPECT_EQ(columna(0), (QStringList{QStringLiteral("Caja"), QStringLiteral("oculta"), QStringLiteral("Cajas")}));
    BusquedaGrilla::Filtrar(g, entre(QStringLiteral("0"), QStringLiteral("100"), 1), marca);
    EXPECT_EQ(marca, 2);
    BusquedaGrilla::Filtrar(g, texto(QStringLiteral("zzz"), 0), marca);
    EXPECT_EQ(marca, 1);
    EXPECT_EQ(columna(0), QStringList{QStringLiteral("oculta")});
    EXPECT_TRUE(g.Redraw());
}

TEST_F(GrillaTest, SortAndItsWarning)
{
    llenar({QStringLiteral("b\t10"), QStringLiteral("a\t9"), QStringLiteral("c\t100")});
    g.Select(3, 1);
    OrdenarGrilla(g, false);
    EXPECT_EQ(columna(1), (QStringList{QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("9")}));
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);

    bool pendiente = true;
    grid::FlexGrid vacia;
    vacia.setRows(1);
    vacia.setFixedRows(1);
    EXPECT_FALSE(AvisoOrdenDebido(2, pendiente, vacia));
    EXPECT_TRUE(pendiente);
    EXPECT_FALSE(AvisoOrdenDebido(1, pendiente, g));
    EXPECT_TRUE(AvisoOrdenDebido(2, pendiente, g));
    EXPECT_FALSE(AvisoOrdenDebido(2, pendiente, g));
}

TEST_F(GrillaTest, TotalsBar)
{
    llenar({QStringLiteral("1\t2\tx"), QStringLiteral("2\t\t3")});
    g.Select(1, 0);
    EXPECT_EQ(TextoTotales(g, 1), QString());
    g.Select(1, 0, vb::Variant(2), vb::Variant(2));
    const char *esperados[] = {"Suma = 8,00", "Contar = 4", "Promedio = 2,00", "Máximo = 3,00",
                               "Mínimo = 1,00"};
    for (uint8_t modo = 1; modo <= 5; ++modo)
        EXPECT_EQ(TextoTotales(g, modo), QString::fromUtf8(esperados[modo - 1]));
}

TEST_F(GrillaTest, PaintingFollowsRowKeysAndTabs)
{
    llenar({QStringLiteral("1,10"), QStringLiteral("2,20"), QStringLiteral("3,30")}, 1);
    PinturaGrilla p;
    p.FijarModoPintura(1, false, &g, 0);
    p.PintarCeldas(g, 0, 1, 0, 2, 0);
    EXPECT_EQ(p.total(1), QStringLiteral("3,30"));
    EXPECT_EQ(vb::CLng(g.Cell(6, vb::Variant(1), vb::Variant(0))), PinturaGrilla::colores()[0]);
    // A range over a cell of the same colour leaves it painted and counts it once.
    p.PintarCeldas(g, 0, 2, 0, 3, 0);
    EXPECT_EQ(p.total(1), QStringLiteral("6,60"));
    // The same colour on one cell unpaints it; another colour repaints it.
    p.PintarCeldas(g, 0, 2, 0, 2, 0);
    EXPECT_EQ(p.total(1), QStringLiteral("4,40"));
    EXPECT_EQ(vb::CLng(g.Cell(6, vb::Variant(2), vb::Variant(0))), 0);
    p.PintarSeleccion(2, g, 0); // the current cell is (1, 0)
    EXPECT_EQ(p.total(1), QStringLiteral("3,30"));
    EXPECT_EQ(p.total(2), QStringLiteral("1,10"));

    // Items of tab 10 stay when tab 1's go; tab 1 does not count on tab 0.
    p.setLista(p.lista() + QStringLiteral("|1:1:0:1:0|10:1:0:1:0"));
    p.RecalcularPintura(g, 0);
    EXPECT_EQ(p.total(1), QStringLiteral("3,30"));
    p.BorrarPinturaHoja(1);
    EXPECT_TRUE(p.lista().endsWith(QLatin1String("|10:1:0:1:0")));

    // After a sort, unpainting still finds the right cells.
    g.Select(1, 0);
    OrdenarGrilla(g, false);
    p.FijarModoPintura(p.modo(), true, &g, 0);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(vb::CLng(g.Cell(6, vb::Variant(r), vb::Variant(0))), 0) << r;
    EXPECT_EQ(p.lista(), QStringLiteral("10:1:0:1:0"));
}

TEST_F(GrillaTest, CountingPaintsPastAThousand)
{
    QStringList filas;
    for (int i = 0; i < 1001; ++i)
        filas << QStringLiteral("1");
    llenar(filas, 1);
    PinturaGrilla p;
    p.FijarModoPintura(2, false, &g, 0);
    p.PintarCeldas(g, 0, 1, 0, 1000, 0);
    EXPECT_EQ(p.total(1), QStringLiteral("1.000"));
    p.PintarCeldas(g, 0, 1001, 0, 1001, 0);
    EXPECT_EQ(p.total(1), QStringLiteral("1.001"));
    // A filter removed a painted row: the totals skip it.
    g.RemoveItem(vb::Variant(5));
    p.RecalcularPintura(g, 0);
    EXPECT_EQ(p.total(1), QStringLiteral("1.000"));
}
