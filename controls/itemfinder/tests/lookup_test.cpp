/*
 * Runs the typed search on the demo database over many cases and checks that company ids wider
 * than 16 bits reach the SQL. It also drives BuscadorArticulo through a scripted chooser to see
 * what gets chosen, how barcodes are split, and how the list format and price type are read and
 * cached. The parameterised cases compare multisets of (article, variety, branch kind), so
 * duplicate rows count. The Buscador fixture loads the language texts before each test and
 * releases them after.
 */
#include "demodb.h"
#include "electordeprueba.h"

#include "itemfinder/buscadorarticulo.h"
#include "itemfinder/modlenguaje.h"
#include "itemfinder/sentenciasarticulo.h"

#include "db/resultset.h"
#include "vb/conversion.h"

#include <set>
#include <tuple>

using namespace itemfinder;

namespace {

// (article, variety, branch kind: 1 code or name, 2 barcode)
using Fila = std::tuple<int, int, int>;
using Filas = std::multiset<Fila>;

// Takes columns 5, 6 and 0 of each row: article id, variety id and branch kind.
Filas claves(const std::vector<std::vector<vb::Variant>> &filas)
{
    Filas out;
    for (const auto &f : filas)
        out.insert({vb::CLng(f[5]), vb::CLng(f[6]), vb::CLng(f[0])});
    return out;
}

// One typed search: its text, the rows it should return and its settings, which default to company
// 1 with no required flags.
struct Caso {
    const char *nombre;
    QString tecleado;
    Filas esperado;
    bool omitirVariedad = false;
    uint8_t enUso = 0;
    uint8_t enVenta = 0;
    int32_t empresa = 1;
};

class BusquedaTecleada : public DemoDb, public testing::WithParamInterface<Caso> {};

} // namespace

TEST_P(BusquedaTecleada, FindsTheExpectedRows)
{
    const Caso &caso = GetParam();
    AjustesBusqueda ajustes;
    ajustes.Empresa = caso.empresa;
    ajustes.OmitirVariedad = caso.omitirVariedad;
    ajustes.EnUsoObligatorio = caso.enUso;
    ajustes.EnVentaObligatorio = caso.enVenta;
    // Format 0, so only the common columns come back.
    ajustes.FormatoLista = 0;
    EXPECT_EQ(claves(run(conexion(), SentenciasArticulo(ajustes).BusquedaTexto(caso.tecleado))),
              caso.esperado);
}

// The expected rows follow the demo data and the SQL. "camiseta" finds the article and its three
// varieties. A quote inside a word leaves "doro", which matches nothing, and a typed % is matched
// literally. Twelve digits fail a pattern stored for thirteen, and the variety barcode disappears
// when varieties are omitted.
INSTANTIATE_TEST_SUITE_P(
    DemoArticles, BusquedaTecleada,
    testing::Values(
        Caso{"NameWords", "agua mineral", {{10, 0, 1}}},
        Caso{"StarBetweenWords", "agua*gas", {{10, 0, 1}}}, Caso{"CodePrefix", "A005", {{5, 0, 1}}},
        Caso{"ArticleAndItsVarieties", "camiseta", {{3, 0, 1}, {3, 1, 1}, {3, 2, 1}, {3, 3, 1}}},
        Caso{"ArticleAndVarietyNamesJoined", "camisetatalle m", {{3, 1, 1}}},
        Caso{"OmittedVarieties", "camiseta", {{3, 0, 1}}, true},
        Caso{"ApostropheRemovedFromNames", "galletitas d'", {{9, 0, 1}}},
        Caso{"ApostropheInsideAWordIsDropped", "d'oro", {}},
        Caso{"TypedWildcardsAreLiteral", "yerba%", {}},
        Caso{"ExactBarcode", "7730000000017", {{1, 0, 2}}},
        Caso{"VarietyBarcode", "7730000000031", {{3, 1, 2}}},
        Caso{"WeighedBarcodeVariableAtTheEnd13", "2000212345678", {{2, 0, 2}}},
        Caso{"WeighedBarcodeVariableAtTheEnd12", "200021234567", {}},
        Caso{"WeighedBarcodeVariableAtTheStart", "123454321", {{5, 0, 2}}},
        Caso{"WeighedBarcodeWrongLength", "12354321", {}},
        Caso{"BarcodeOfAnyLength", "  7790000000040 ", {{4, 1, 2}}},
        Caso{"VarietyBarcodeOmitted", "7790000000040", {}, true},
        Caso{"NotGenericOnlyThroughVarieties", "zapatillas", {{4, 1, 1}, {4, 2, 1}}},
        Caso{"NotGenericWhenVarietiesOmitted", "zapatillas", {{4, 0, 1}}, true},
        Caso{"OutOfUseFound", "té", {{6, 0, 1}}}, Caso{"OutOfUseFiltered", "té", {}, false, 1},
        Caso{"OutOfUseVarietyFiltered", "camiseta", {{3, 0, 1}, {3, 1, 1}, {3, 2, 1}}, false, 1},
        Caso{"OffSaleFound", "envase", {{8, 0, 1}}},
        Caso{"OffSaleFiltered", "envase", {}, false, 0, 1},
        Caso{"OtherCompany", "yerba", {}, false, 0, 0, 2}),
    [](const testing::TestParamInfo<Caso> &info) { return std::string(info.param.nombre); });

// Company ids run past 16 bits; a narrowed id would search another company's articles.
TEST_F(DemoDb, SearchesACompanyWhoseIdNeedsThirtyTwoBits)
{
    // Company 70000 does not fit in 16 bits. Article 10 moves there, so only that company should
    // find it.
    conexion().execute(QStringLiteral("INSERT INTO cceEmpresas (EmpID, EmpNombre, EmpMonedaContabilidad) "
                                      "VALUES (70000, 'Otra', 1)"));
    conexion().execute(QStringLiteral("UPDATE Articulo SET ArtEmpresa = 70000 WHERE ArtID = 10"));
    AjustesBusqueda ajustes;
    ajustes.FormatoLista = 0;
    for (const auto &[empresa, esperado] : {std::pair{70000, Filas{{10, 0, 1}}}, std::pair{1, Filas{}}}) {
        ajustes.Empresa = empresa;
        EXPECT_EQ(claves(run(conexion(), SentenciasArticulo(ajustes).BusquedaTexto("agua mineral"))),
                  esperado)
            << empresa;
    }
}

TEST(PartirCodigoBarras, CutsTheVariablePartOnTheSideOfThePercent)
{
    const struct {
        // The % in a pattern marks the variable part. With a trailing %, the variable part is the
        // text after the fixed prefix; with a leading %, it is the text before the fixed suffix. A
        // pattern without % gives an empty variable part.
        QString patron, tecleado, fija, variable;
    } casos[] = {
        {"7730001%", "7730001123456", "7730001", "123456"},
        {"%54321", "123454321", "54321", "1234"},
        {"7730000000017", "7730000000017", "7730000000017", ""},
    };
    for (const auto &c : casos) {
        const PartesCodigoBarras partes = PartirCodigoBarras(c.patron, c.tecleado);
        EXPECT_EQ(partes.fija, c.fija) << c.patron.toStdString();
        EXPECT_EQ(partes.variable, c.variable) << c.patron.toStdString();
    }
}

namespace {

class Buscador : public DemoDb {
protected:
    // The box answers the current text, and its second callback records the chosen ID at the
    // moment it is called.
    void SetUp() override
    {
        DemoDb::SetUp();
        // The language texts must load, with the call answering 1, before list titles can be read.
        ASSERT_EQ(CargarIdioma(QStringLiteral("VYM04"), QStringLiteral("BuscarArticulos")), 1);
        buscador.setConexion(&conexion());
        buscador.ajustes().Empresa = 1;
        buscador.setCaja(
            {[this] { return texto; }, [this] { mostradoConID = buscador.elegido().ID; }});
    }
    void TearDown() override { LiberarIdioma(); }

    void buscar(const QString &t)
    {
        // Sets the box's text before searching, as a user typing it would.
        texto = t;
        buscador.BuscarArticulo(t);
    }

    ElectorDePrueba elector;
    BuscadorArticulo buscador{elector};
    QString texto;
    int32_t mostradoConID = -1;
};

} // namespace

TEST_F(Buscador, WeighedBarcodeFillsTheBarcodeParts)
{
    // Thirteen digits matched by a weighed-article pattern keep the fixed and variable parts, a
    // barcode quantity of 1 and three decimals.
    buscar(QStringLiteral("2000212345678"));
    const ArticuloElegido &e = buscador.elegido();
    EXPECT_EQ(e.ID, 2);
    EXPECT_EQ(mostradoConID, 0); // shown before the id is set
    EXPECT_TRUE(e.CB);
    EXPECT_EQ(e.CBFija, "20002");
    EXPECT_EQ(e.CBVariable, "12345678");
    EXPECT_EQ(e.CBCantidad, 1.0);
    EXPECT_EQ(e.Decimales, 3);

    // This pattern puts the variable part first, and its barcode quantity is 0.5.
    buscar(QStringLiteral("123454321"));
    EXPECT_EQ(e.ID, 5);
    EXPECT_EQ(e.CBFija, "54321");
    EXPECT_EQ(e.CBVariable, "1234");
    EXPECT_EQ(e.CBCantidad, 0.5);

    // A name search that finds article 5 clears the barcode fields.
    buscar(QStringLiteral("jamón"));
    EXPECT_EQ(e.ID, 5);
    EXPECT_FALSE(e.CB);
    EXPECT_EQ(e.CBFija, "");
    EXPECT_EQ(e.CBCantidad, 0.0);
}

TEST_F(Buscador, CancelledChooserClearsTheChoiceButKeepsTheBarcodeParts)
{
    buscar(QStringLiteral("2000212345678"));
    ASSERT_EQ(buscador.elegido().ID, 2);
    // After a cancelled chooser, the chosen article's identity is empty, while CB and the fixed
    // part from the earlier barcode search remain.
    elector.cancelar = true;
    buscar(QStringLiteral("queso"));
    const ArticuloElegido &e = buscador.elegido();
    EXPECT_EQ(e.ID, 0);
    EXPECT_EQ(e.Codigo, "");
    EXPECT_EQ(e.Nombre, "");
    EXPECT_EQ(e.Variedad, 0);
    EXPECT_TRUE(e.CB);
    EXPECT_EQ(e.CBFija, "20002");
}

TEST_F(Buscador, FindArticuloByIDWithAndWithoutAVariety)
{
    const ArticuloElegido &e = buscador.elegido();
    // Article 1 has no varieties and article 3 has some, so HayVariedades follows the article when
    // no variety is asked for.
    buscador.FindArticuloByID(1);
    EXPECT_EQ(e.ID, 1);
    EXPECT_EQ(e.Codigo, "A001");
    EXPECT_EQ(e.Nombre, "Yerba mate 1 kg");
    EXPECT_EQ(e.EnUso, 1);
    EXPECT_FALSE(e.HayVariedades);

    buscador.FindArticuloByID(3);
    EXPECT_EQ(e.ID, 3);
    EXPECT_EQ(e.Variedad, 0);
    EXPECT_TRUE(e.HayVariedades);

    buscador.FindArticuloByID(3, 2);
    EXPECT_EQ(e.Variedad, 2);
    EXPECT_EQ(e.Nombre, "Camiseta Talle L");
    EXPECT_FALSE(e.HayVariedades); // no probe once a variety is chosen

    buscador.FindArticuloByID(3, 3); // an article in use takes its variety's flag
    EXPECT_EQ(e.EnUso, 0);

    // A negative variety lists all three varieties; with elegir left at -1, the chooser picks none
    // of them.
    buscador.FindArticuloByID(3, -1); // every variety is offered
    EXPECT_EQ(elector.filas.size(), 3u);

    // Article 4 has no article row, so nothing is chosen. With varieties omitted, its article row
    // passes and the variety asked for is dropped.
    buscador.FindArticuloByID(4); // sold only through its varieties
    EXPECT_EQ(e.ID, 0);
    buscador.ajustes().OmitirVariedad = true;
    buscador.FindArticuloByID(4, 1); // the variety is ignored
    EXPECT_EQ(e.ID, 4);
    EXPECT_EQ(e.Variedad, 0);
}

TEST_F(Buscador, ListFormatComesFromTheParameterOnceAndShapesTheList)
{
    // FormatoLista starts at 255, so the first search reads the parameter, here 2, together with
    // the price type of the current price list.
    buscar(QStringLiteral("yerba"));
    EXPECT_EQ(buscador.ajustes().FormatoLista, 2);
    EXPECT_EQ(buscador.ajustes().TipoPrecio, 2); // the cash price of list 0
    const PresentacionLista &p = elector.ultimaPresentacion;
    EXPECT_EQ(p.Titulo, "Lista de Artículos");
    EXPECT_EQ(p.Encabezados,
              "|||||||Uso|Vta|combo||uso|PrecioQ|<Código|<Artículo|>|>Precio|>Stock|");
    EXPECT_EQ(p.AnchoExtra, 2000);
    EXPECT_EQ(p.FormatosColumnas, "15:#,##0.00");
    ASSERT_EQ(elector.filas.size(), 1u);
    const auto &fila = elector.filas[0];
    // Fifteen common columns plus the currency symbol, the price and the stock.
    ASSERT_EQ(fila.size(), 18u);
    EXPECT_EQ(vb::CStr(fila[15]), "$");
    EXPECT_DOUBLE_EQ(vb::CDbl(fila[16]), 199.9);
    EXPECT_DOUBLE_EQ(vb::CDbl(fila[17]), 120);

    // Read once: a changed parameter no longer counts for this box.
    conexion().execute(
        QStringLiteral("DELETE FROM genParametros WHERE ParNombre = 'FmtCabezalArticulo'"));
    buscar(QStringLiteral("yerba"));
    EXPECT_EQ(buscador.ajustes().FormatoLista, 2);
    // LeerFormatoLista reads the parameter afresh and gets 0 now that it is gone, while the
    // settings keep 2.
    EXPECT_EQ(buscador.LeerFormatoLista(), 0);
}

TEST_F(Buscador, PriceTypeIsCachedPerPriceList)
{
    // A preset format skips the parameter; the price type is still read for the price list and
    // kept until the list changes.
    buscador.ajustes().FormatoLista = 1;
    buscar(QStringLiteral("yerba"));
    EXPECT_EQ(buscador.ajustes().TipoPrecio, 2);
    EXPECT_DOUBLE_EQ(vb::CDbl(elector.filas.at(0).at(16)), 199.9);

    conexion().execute(
        QStringLiteral("UPDATE TipoDePrecio SET TPrListaPrecio = 5 WHERE TPrID = 2"));
    buscar(QStringLiteral("yerba"));
    EXPECT_EQ(buscador.ajustes().TipoPrecio, 2); // same list: not read again

    // Switching to price list 1 reads the type again, and the price column follows it.
    buscador.ListaPrecios = 1;
    buscar(QStringLiteral("yerba"));
    EXPECT_EQ(buscador.ajustes().TipoPrecio, 1);
    EXPECT_DOUBLE_EQ(vb::CDbl(elector.filas.at(0).at(16)), 215);
}

TEST_F(Buscador, EveryListFormatGivesItsColumnsAndChooserSetUp)
{
    // For each format: the column count, the resource text used for titles, the extra width, the
    // column widths, the window width and the column formats. A 20000-wide screen gets the wide
    // layout of format 3.
    const struct {
        uint8_t formato;
        size_t columnas;
        int titulos;
        double anchoExtra;
        QString anchos;
        double ancho;
        QString formatos;
    } casos[] = {
        {0, 15, 2, 0, "", 0, ""},
        {1, 17, 5, 1000, "", 0, "15:#,##0.00"},
        {2, 18, 6, 2000, "", 0, "15:#,##0.00"},
        {3, 20, 7, 0, "13:1000|14:2600|15:2800|16:1400|17:400|18:1000|19:1000", 10630,
         "18:#,##0.00"},
    };
    for (const auto &c : casos) {
        buscador.ajustes().FormatoLista = c.formato;
        buscador.anchoPantalla = [] { return 20000; };
        buscar(QStringLiteral("queso colonia"));
        ASSERT_EQ(elector.filas.size(), 1u);
        EXPECT_EQ(elector.filas[0].size(), c.columnas) << int(c.formato);
        const PresentacionLista &p = elector.ultimaPresentacion;
        EXPECT_EQ(p.Encabezados, "|||||" + TextoRecurso(c.titulos) + "|");
        EXPECT_EQ(p.AnchoExtra, c.anchoExtra);
        EXPECT_EQ(p.AnchosColumnas, c.anchos);
        EXPECT_EQ(p.AnchoVentana, c.ancho);
        EXPECT_EQ(p.FormatosColumnas, c.formatos);
    }
    // A narrow screen gets the narrow layout of format 3.
    const PresentacionLista angosta = buscador.Presentacion(9000);
    EXPECT_EQ(angosta.AnchoVentana, 9630);
    EXPECT_EQ(angosta.AnchosColumnas, "13:1000|14:2600|15:2000|16:1200|17:400|18:1000|19:1000");
    // A format out of range lists as 0 but loads no titles.
    buscador.ajustes().FormatoLista = 9;
    EXPECT_EQ(buscador.Presentacion(0).Encabezados, "||||||");
}

TEST(Lenguaje, TextsWithoutALoadAnswerTheIdAndReleaseNeverGoesBelowZero)
{
    EXPECT_EQ(TextoRecurso(3), "RNF 3");
    LiberarIdioma();
    EXPECT_EQ(UsosIdioma(), 0);
}

TEST_F(Buscador, ShortNamesWhenTheBoxShowsThem)
{
    // The chosen name follows NombreADesplegar for variety and article rows alike.
    buscador.ajustes().NombreADesplegar = and_NombreCorto;
    buscador.FindArticuloByID(3, 1);
    EXPECT_EQ(buscador.elegido().Nombre, "Camiseta Talle M");
    buscador.FindArticuloByID(1);
    EXPECT_EQ(buscador.elegido().Nombre, "Yerba 1kg");
}
