/*
 * Checks the SQL text and bound values that ArmarCondicion gives for each kind of choice. It then
 * runs BusquedaCondicion on the demo database to see which article and variety pairs each
 * condition selects. The table test compares the whole SQL, and it compares the parameters as
 * strings through textos. The fixture searches company 1 with list format 0 and keeps columns 5
 * and 6 of every row.
 */
#include "demodb.h"

#include "itemfinder/condicionbusqueda.h"
#include "itemfinder/sentenciasarticulo.h"

#include "db/resultset.h"
#include "vb/conversion.h"

#include <set>

using namespace itemfinder;

namespace {

// Turns the parameters into text so they compare against plain string literals.
QStringList textos(const std::vector<vb::Variant> &params)
{
    QStringList out;
    for (const auto &p : params)
        out << vb::CStr(p);
    return out;
}

} // namespace

TEST(ArmarCondicion, BuildsTheConditionOfEveryChoice)
{
    // The criteria are, in order, the field, the match kind, the text and the in-use, on-sale and
    // barcode choices, as the cases show. By default the flags require yes, and either-way drops
    // the term. Any-part wraps the trimmed text in %, at-the-start appends one, and total compares
    // with =.
    const struct {
        const char *caso;
        CriteriosBusqueda criterios;
        QString sql;
        QStringList valores;
    } casos[] = {
        {"defaults, no text", {}, "ArtEnUso = 1 And ArtEnVenta = 1", {}},
        {"name anywhere with barcode",
         {cbuNombre, tcoCualquierParte, " torn ", eleSi, eleSi, eleSi},
         "( ArtNombre Like ? And ArtEnUso = 1 And ArtEnVenta = 1) And ArtID In (Select "
         "Distinct(ACBArticulo) From "
         "ArticuloCodigoBarras)",
         {"%torn%"}},
        {"supplier exact, either use",
         {cbuNombreProveedor, tcoTotal, "Distribuidora", eleIndistinto, eleIndistinto,
          eleIndistinto},
         "( ArtProveedor In (Select EntID From genEntes Where EntNombre1 = ? Or EntNombre2 = ? Or "
         "EntGuardarComo = "
         "?))",
         {"Distribuidora", "Distribuidora", "Distribuidora"}},
        {"brand at the start, not in use",
         {cbuMarca, tcoAlPrincipio, "Gen", eleNo, eleNo, eleNo},
         "( ArtMarca In (Select MarCodigo From Marcas Where MarNombre Like ?) And ArtEnUso = 0 And "
         "ArtEnVenta = 0) "
         "And Not Exists (Select ACBArticulo From ArticuloCodigoBarras Where ACBArticulo = ArtID)",
         {"Gen%"}},
        {"only the barcode",
         {cbuNombre, tcoTotal, "", eleIndistinto, eleIndistinto, eleSi},
         "ArtID In (Select Distinct(ACBArticulo) From ArticuloCodigoBarras)",
         {}},
        {"quotes and blanks only count as no text",
         {cbuNombre, tcoTotal, " '' ", eleIndistinto, eleSi, eleIndistinto},
         "ArtEnVenta = 1",
         {}},
        {"everything either way",
         {cbuNombre, tcoTotal, "", eleIndistinto, eleIndistinto, eleIndistinto},
         "1=1",
         {}},
    };
    for (const auto &c : casos) {
        // When there is no text, only the flag and barcode terms remain. With none of those
        // either, the condition becomes 1=1, so it can still follow a Where.
        const Consulta condicion = ArmarCondicion(c.criterios);
        EXPECT_EQ(condicion.sql, c.sql) << c.caso;
        EXPECT_EQ(textos(condicion.params), c.valores) << c.caso;
    }
}

TEST(ArmarCondicion, AllFieldsJoinsTheTenFieldConditions)
{
    // An any-part match over all fields. The text starts with the name and short-name terms and
    // ends with the long description. Ten ORed terms give nine separators, and they bind twelve
    // values.
    const Consulta condicion = ArmarCondicion(
        {cbuTodosLosCampos, tcoCualquierParte, "x", eleIndistinto, eleIndistinto, eleIndistinto});
    EXPECT_TRUE(
        condicion.sql.startsWith("(( ArtNombre Like ? OR  ArtNombreCorto Like ? OR  ArtTipo In"));
    EXPECT_TRUE(condicion.sql.endsWith(" OR  ArtDescripcionLarga Like ?))"));
    EXPECT_EQ(condicion.sql.count(" OR "), 9);
    EXPECT_EQ(condicion.params.size(), 12u); // the supplier's three names
}

namespace {

// Runs the condition search on the demo data and collects (ArtID, variety id) from columns 5 and
// 6. Being a set, it merges rows that repeat a pair.
class CondicionEnLaBase : public DemoDb {
protected:
    std::set<std::pair<int, int>> articulos(const CriteriosBusqueda &criterios,
                                            bool omitirVariedad = false)
    {
        AjustesBusqueda ajustes;
        ajustes.Empresa = 1;
        // Format 0 keeps rows to the common columns, with no price or stock joins.
        ajustes.FormatoLista = 0;
        ajustes.OmitirVariedad = omitirVariedad;
        const Consulta c = SentenciasArticulo(ajustes).BusquedaCondicion(ArmarCondicion(criterios));
        std::set<std::pair<int, int>> out;
        auto rs = conexion().openResultset(c.sql, db::CursorType::ForwardOnly,
                                           db::LockType::ReadOnly, c.params);
        for (; !rs->eof(); rs->moveNext())
            out.insert({vb::CLng(rs->value(5)), vb::CLng(rs->value(6))});
        return out;
    }
};

} // namespace

TEST_F(CondicionEnLaBase, ConditionsSelectTheirArticles)
{
    using S = std::set<std::pair<int, int>>;
    // The expected pairs follow the demo data; variety 0 marks an article row.
    EXPECT_EQ(articulos({cbuNombreProveedor, tcoTotal, "del Sur", eleIndistinto, eleIndistinto,
                         eleIndistinto}),
              S({{1, 0}, {2, 0}}));
    // The delivery service and the two articles of the receipt's notes.
    EXPECT_EQ(articulos({cbuTipoArticulo, tcoTotal, "Servicio", eleIndistinto, eleIndistinto,
                         eleIndistinto}),
              S({{7, 0}, {301, 0}, {302, 0}}));
    // Discount categories starting with "may", restricted to articles in use and on sale.
    EXPECT_EQ(
        articulos({cbuCategoriaDescuento, tcoAlPrincipio, "may", eleSi, eleSi, eleIndistinto}),
        S({{2, 0}}));
    EXPECT_EQ(articulos({cbuTodosLosCampos, tcoCualquierParte, "kilogramo", eleSi, eleSi, eleSi}),
              S({{2, 0}, {5, 0}}));
    // A condition search without varieties lists the variety rows only.
    EXPECT_EQ(
        articulos({cbuNombre, tcoAlPrincipio, "camis", eleIndistinto, eleIndistinto, eleIndistinto},
                  true),
        S({{3, 1}, {3, 2}, {3, 3}}));
}

TEST_F(CondicionEnLaBase, EveryChoiceEitherWayListsTheWholeCompany)
{
    // Empty text with every choice either way must list every row of company 1, checked against
    // the count filasDeLaEmpresa takes straight from the tables.
    const auto todos
        = articulos({cbuNombre, tcoTotal, "", eleIndistinto, eleIndistinto, eleIndistinto});
    // The article sold only through its varieties shows through them alone.
    EXPECT_EQ(todos.size(), filasDeLaEmpresa());
    EXPECT_EQ(todos.count({4, 0}), 0u);
    // Article 6 is out of use yet still lists, because in-use is either way here.
    EXPECT_EQ(todos.count({6, 0}), 1u);
}
