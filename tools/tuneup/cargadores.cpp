/*
 * Builds sets of changes (Cambios) that say how the setup wizard's controls should look (checked,
 * text, red, visible, combo list, grid rows), from counts and name lists read through the
 * session's database connection. Each Cargadores method hands its work to cargar, which shows an
 * hourglass and sends any vb::Error to the session's reportar under the method's name, then
 * returns whatever changes were gathered. The modo argument picks which parts run; 0 usually runs
 * every part plus the initial option choices. Some methods keep counts in members (m_impuestos,
 * m_cantArticulos, m_tagCategorias) that later calls read, so the loaders that set them must run
 * first. A few loaders insert a branch, terminal or relation when the data leaves only one obvious
 * choice.
 */
#include "cargadores.h"

#include "sesionasistente.h"
#include "valorespordefecto.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "ui/hourglass.h"
#include "vb/conversion.h"
#include "vb/format.h"

#include <QStringList>

namespace tuneup {

namespace {

// A list of names in the statement's order, each trimmed, joined by ", ".
QString listaNombres(db::Connection &cnn, const QString &sql)
{
    // A null value becomes an empty entry that still takes its place, so rows "A", null, "B" give
    // "A, , B". No rows give an empty string, which callers read as "nothing found".
    QStringList nombres;
    auto rs = cnn.openResultset(sql);
    for (; !rs->eof(); rs->moveNext())
        nombres << (rs->value(0).isNull() ? QString() : vb::CStr(rs->value(0)).trimmed());
    return nombres.join(QStringLiteral(", "));
}

// A null column reads as 0, so a MAX over no rows, or a missing count, counts as zero instead of
// failing the conversion.
int32_t valor(const db::Resultset &rs, const QString &columna)
{
    const vb::Variant &v = rs.value(columna);
    return v.isNull() ? 0 : vb::CLng(v);
}

// The frame every loader shares: hourglass, and the loader's own error box.
template <class Trabajo>
Cambios cargar(const SesionAsistente &sesion, const QString &nombre, Trabajo trabajo)
{
    // The result is declared outside the try, so changes made before an error are still returned.
    // The hourglass is a scoped object and is restored on every exit, the error path included.
    Cambios cambios;
    ui::HourglassCursor reloj;
    try {
        trabajo(sesion.conexion(), cambios);
    } catch (const vb::Error &error) {
        // Only vb::Error is caught and reported; any other exception passes out through cargar to
        // the caller.
        sesion.reportar(nombre, error);
    }
    return cambios;
}

} // namespace

// Builds the key of one element of a control array, e.g. ("lblTasas", 1) gives "lblTasas(1)", the
// form the loaders use for indexed controls.
QString Elemento(const QString &control, int indice)
{
    return control + u'(' + QString::number(indice) + u')';
}

// The pointer refers into the map, so it stays valid only while the map is unchanged. A control no
// loader touched gives nullptr.
const EstadoControl *Cambios::buscar(const QString &control) const
{
    auto it = controles.find(control);
    return it == controles.end() ? nullptr : &it->second;
}

// Counts the company's branches and their terminals in one query. COUNT(TerID) skips the nulls of
// the outer join, so a branch with no terminals adds nothing to the terminal count.
Cambios Cargadores::CargarValoresSucursales(uint8_t modo)
{
    return cargar(
        m_sesion, QStringLiteral("CargarValoresSucursales"), [&](db::Connection &cnn, Cambios &c) {
            auto rs = cnn.openResultset(
                QStringLiteral(
                    "SELECT COUNT(Distinct(SucID)) as Sucursales, COUNT(TerID) as Terminales "
                    "FROM Sucursales LEFT OUTER JOIN Terminales ON TerSucursal = SucID "
                    "WHERE SucEmpresa = ")
                + QString::number(m_sesion.empresa));
            // With no row both counts stay 0, which the steps below treat as "nothing configured
            // yet".
            int32_t sucursales = rs->eof() ? 0 : valor(*rs, QStringLiteral("Sucursales"));
            int32_t terminales = rs->eof() ? 0 : valor(*rs, QStringLiteral("Terminales"));
            rs->close();
            if (modo == 0) {
                // Only modo 0 may create a first branch. If the insert succeeds the count is taken
                // as 1, so the terminal step below can also run in the same call.
                if (sucursales == 0 && InsertarSucursal(m_sesion))
                    sucursales = 1;
                // Zero or one branch marks option 0 and two or more mark option 1; e.g. 3 branches
                // give optSucursales(1).
                c[Elemento(QStringLiteral("optSucursales"), sucursales <= 1 ? 0 : 1)].marcado
                    = true;
            }
            if (modo == 0 || modo == 1) {
                // A terminal is inserted only when there is exactly one branch and it has none, so
                // it is clear which branch owns it. In modo 1 this uses the count read from the
                // database.
                if (terminales == 0 && sucursales == 1 && InsertarTerminal(m_sesion))
                    terminales = 1;
                // The label text is resource 23 with [p] replaced by the terminal count, e.g. 2
                // terminals put "2" in place of [p].
                c[Elemento(QStringLiteral("lblPuestosTrabajo"), 0)].texto = Reemplazar(
                    m_sesion.textoRecurso(23), QStringLiteral("[p]"), QString::number(terminales));
            }
        });
}

Cambios Cargadores::CargarValoresImpuestos(uint8_t modo)
{
    return cargar(
        m_sesion, QStringLiteral("CargarValoresImpuestos"), [&](db::Connection &cnn, Cambios &c) {
            // Only modo 0 reads the tax list and refreshes m_impuestos; other modes rely on the
            // value stored by an earlier modo 0 call.
            if (modo == 0) {
                QStringList nombres;
                auto rs = cnn.openResultset(
                    QStringLiteral("Select ImpNombre from cceImpuestos Order by ImpNombre"));
                for (; !rs->eof(); rs->moveNext())
                    nombres << vb::CStr(rs->value(0)).trimmed();
                rs->close();
                m_impuestos = int32_t(nombres.size());
                const QString lista = nombres.join(QStringLiteral(", "));
                EstadoControl &etiqueta = c[QStringLiteral("lblImpuestos")];
                // Three texts: resource 31 for no taxes, 32 with the single name, and 33 with
                // count and list, e.g. taxes A and B give [p1] = "2" and [p2] = "A, B". Only the
                // empty case is red.
                if (m_impuestos == 0)
                    etiqueta.texto = m_sesion.textoRecurso(31);
                else if (m_impuestos == 1)
                    etiqueta.texto
                        = Reemplazar(m_sesion.textoRecurso(32), QStringLiteral("[p]"), lista);
                else
                    etiqueta.texto
                        = Reemplazar(Reemplazar(m_sesion.textoRecurso(33), QStringLiteral("[p1]"),
                                                QString::number(m_impuestos)),
                                     QStringLiteral("[p2]"), lista);
                etiqueta.rojo = m_impuestos == 0;
            }
            const QString tasas0 = Elemento(QStringLiteral("lblTasas"), 0);
            const QString tasas1 = Elemento(QStringLiteral("lblTasas"), 1);
            if (modo == 0 || modo == 1) {
                // With no taxes, every rate control is hidden and no rate query runs.
                if (m_impuestos < 1) {
                    for (const QString &control : {QStringLiteral("lblTTasas"), tasas0, tasas1,
                                                   QStringLiteral("lblABMTasas")})
                        c[control].visible = false;
                } else {
                    c[QStringLiteral("lblABMTasas")].visible = true;
                    // Lists the taxes that have no rate at all; a non-empty list is shown in red
                    // as a problem.
                    const QString sinTasas = listaNombres(
                        cnn,
                        QStringLiteral(
                            "SELECT ImpNombre FROM cceImpuestos WHERE ImpCodigo NOT IN "
                            "(SELECT TImIDImpuesto FROM cceTasasImpuestos) ORDER BY ImpNombre"));
                    if (!sinTasas.isEmpty()) {
                        c[tasas0].texto = Reemplazar(m_sesion.textoRecurso(35),
                                                     QStringLiteral("[p1]"), sinTasas);
                        c[tasas0].rojo = true;
                    }
                    // Visibility is always set, but the text only when there is something to show,
                    // so an empty list just hides the label.
                    c[tasas0].visible = !sinTasas.isEmpty();
                    const QString tasas = listaNombres(
                        cnn, QStringLiteral(
                                 "SELECT TImNombre FROM cceTasasImpuestos ORDER BY TImNombre"));
                    if (!tasas.isEmpty())
                        c[tasas1].texto
                            = Reemplazar(m_sesion.textoRecurso(36), QStringLiteral("[p1]"), tasas);
                    c[tasas1].visible = !tasas.isEmpty();
                    // The heading sits right above the first rate text the page lays out.
                    c[QStringLiteral("lblTTasas")].visible
                        = !sinTasas.isEmpty() || !tasas.isEmpty();
                }
            }
            // The rate configuration part runs for every modo, not just 0 and 1, and again depends
            // on m_impuestos.
            if (m_impuestos < 1) {
                c[QStringLiteral("lblTasasCFG")].visible = false;
                c[QStringLiteral("lblABMCFGTasas")].visible = false;
                return;
            }
            const int32_t tasas
                = Contar(cnn, QStringLiteral("SELECT COUNT(*) FROM cceTasasImpuestos"));
            // Counts distinct rates linked to a category for this company, while the total above
            // counts every rate in the table.
            const int32_t vinculadas = Contar(
                cnn,
                QStringLiteral(
                    "SELECT COUNT(DISTINCT(TIRTasa)) FROM cceTasasImpRubro WHERE TIREmpresa = ")
                    + QString::number(m_sesion.empresa));
            EstadoControl &cfg = c[QStringLiteral("lblTasasCFG")];
            // Resource 40 when no rate is linked, 38 when the linked count equals the total, 39
            // otherwise; e.g. 3 rates with 2 linked give 39. Only the 40 case is red.
            cfg.texto = m_sesion.textoRecurso(vinculadas == 0 ? 40 : vinculadas == tasas ? 38 : 39);
            cfg.rojo = vinculadas == 0;
            cfg.visible = true;
            c[QStringLiteral("lblABMCFGTasas")].visible = true;
        });
}

Cambios Cargadores::CargarValoresImpuestosArticulos(uint8_t modo,
                                                    std::optional<int32_t> seleccionActual)
{
    return cargar(
        m_sesion, QStringLiteral("CargarValoresImpuestosArticulos"),
        [&](db::Connection &cnn, Cambios &c) {
            if (modo == 0) {
                // In modo 0, ValidoImpuestosYRecetas is called before the category count is read.
                ValidoImpuestosYRecetas(m_sesion);
                const int32_t categorias
                    = Contar(cnn, QStringLiteral("SELECT COUNT(*) FROM CatImpTipoArticulo"));
                // One category marks option 0, several mark option 1, and none leaves both options
                // untouched.
                if (categorias == 1)
                    c[Elemento(QStringLiteral("optImpuestosArt"), 0)].marcado = true;
                else if (categorias > 1)
                    c[Elemento(QStringLiteral("optImpuestosArt"), 1)].marcado = true;
            }
            if (modo == 0 || modo == 1) {
                // The left outer join keeps rates used by no recipe, so Tasas counts all rates and
                // EnRecetas only those that at least one recipe uses.
                auto rs = cnn.openResultset(
                    QStringLiteral("SELECT COUNT(DISTINCT(TImCodigo)) as Tasas, "
                                   "COUNT(DISTINCT(RTaIdTasa)) as EnRecetas "
                                   "FROM cceTasasImpuestos LEFT OUTER JOIN RecetaTasasImpuesto ON "
                                   "RTaIdTasa = TImCodigo"));
                const int32_t tasas = rs->eof() ? 0 : valor(*rs, QStringLiteral("Tasas"));
                const int32_t enRecetas = rs->eof() ? 0 : valor(*rs, QStringLiteral("EnRecetas"));
                rs->close();
                EstadoControl &recetas = c[QStringLiteral("lblRecetas")];
                // Resource 54 when there are no rates, 55 when some rates are in no recipe, 56
                // when every rate is used; e.g. 4 rates with 3 used give 55, shown in red.
                recetas.texto = m_sesion.textoRecurso(tasas == 0          ? 54
                                                      : enRecetas < tasas ? 55
                                                                          : 56);
                recetas.rojo = tasas == 0 || enRecetas < tasas;

                // Each combo item carries the recipe name as text and RImID as its data, in name
                // order.
                ListaCombo lista;
                auto filas = cnn.openResultset(QStringLiteral(
                    "SELECT RImID, RImNombre FROM RecetasImpuestos ORDER BY RImNombre"));
                for (; !filas->eof(); filas->moveNext())
                    lista.items.push_back({vb::CStr(filas->value(1)), vb::CLng(filas->value(0))});
                filas->close();
                auto existe = [&](int32_t dato) {
                    for (const ItemCombo &item : lista.items)
                        if (item.dato == dato)
                            return true;
                    return false;
                };
                // The caller's current choice is kept if it is still in the list; otherwise
                // m_recetaDefecto is used unless it is -1 or gone; otherwise nothing is selected
                // and the label turns red.
                if (seleccionActual && existe(*seleccionActual))
                    lista.seleccion = seleccionActual;
                else if (m_recetaDefecto != -1 && existe(m_recetaDefecto))
                    lista.seleccion = m_recetaDefecto;
                c[QStringLiteral("lblPRMReceta")].rojo = !lista.seleccion.has_value();
                c.combo = QStringLiteral("cmbPRMReceta");
                c.lista = std::move(lista);
            }

            // Both relation controls start hidden and are shown only at the end of this method, so
            // the early returns leave them hidden.
            EstadoControl &relaciones = c[QStringLiteral("lblRelacionesCIR")];
            EstadoControl &enlace = c[QStringLiteral("lblABMRelacionesCIR")];
            relaciones.visible = false;
            enlace.visible = false;
            auto rs = cnn.openResultset(QStringLiteral(
                "SELECT COUNT(*), MAX(RImID) as Codigo FROM RecetasImpuestos WHERE RImID > 0"));
            // The count column has no alias, so it is read by position; RImID > 0 leaves out
            // recipes with id 0 or less.
            const int32_t recetas = rs->eof() || rs->value(0).isNull() ? 0 : vb::CLng(rs->value(0));
            const int32_t ultima = rs->eof() ? 0 : valor(*rs, QStringLiteral("Codigo"));
            rs->close();
            if (recetas == 0)
                return;
            // With exactly one recipe and exactly one article category and one client category,
            // the relation is inserted with that recipe's id (the MAX of one row), and the labels
            // stay hidden because nothing is left to choose.
            if (recetas == 1) {
                int32_t articulo = 0;
                int32_t cliente = 0;
                auto categorias = cnn.openResultset(
                    QStringLiteral("SELECT 1 AS Tipo, COUNT(*) as Q, MIN(CIACodigo) as Codigo FROM "
                                   "CatImpTipoArticulo "
                                   "UNION ALL SELECT 2 as Tipo, COUNT(*) as Q, MIN(CICCodigo) as "
                                   "Codigo FROM CatImpClientes"));
                for (; !categorias->eof(); categorias->moveNext()) {
                    // A type whose count is not 1 is skipped, so its code stays 0 and the insert
                    // below does not happen.
                    if (valor(*categorias, QStringLiteral("Q")) != 1)
                        continue;
                    (valor(*categorias, QStringLiteral("Tipo")) == 1 ? articulo : cliente)
                        = valor(*categorias, QStringLiteral("Codigo"));
                }
                categorias->close();
                // Both codes must be positive; otherwise this falls through to the relation count
                // like any other case.
                if (articulo > 0 && cliente > 0) {
                    InsertarRelacionCatImpuestoReceta(m_sesion, articulo, cliente, ultima);
                    return;
                }
            }
            const bool hay
                = Contar(cnn, QStringLiteral(
                                  "SELECT COUNT(*) FROM CatImpuestosRecetas WHERE IReEmpresa = ")
                                  + QString::number(m_sesion.empresa))
                  > 0;
            // Resource 60 when the company has any category-recipe relation, 58 in red when it has
            // none.
            relaciones.texto = m_sesion.textoRecurso(hay ? 60 : 58);
            relaciones.rojo = !hay;
            relaciones.visible = true;
            enlace.visible = true;
        });
}

Cambios Cargadores::CargarValoresTiposdePrecios(uint8_t modo)
{
    return cargar(m_sesion, QStringLiteral("CargarValoresTiposdePrecios"),
                  [&](db::Connection &cnn, Cambios &c) {
                      // Only modo 0 does work; any other modo returns an empty Cambios.
                      if (modo != 0)
                          return;
                      // ValidarTipoPrecioContado runs before the count, so the count covers any
                      // price type it adds.
                      ValidarTipoPrecioContado(m_sesion);
                      const int32_t tipos = Contar(
                          cnn,
                          QStringLiteral("SELECT COUNT(*) FROM TipodePrecio WHERE TPrEmpresa = ")
                              + QString::number(m_sesion.empresa));
                      // One price type marks option 0, several mark option 1, none marks neither.
                      if (tipos == 1)
                          c[Elemento(QStringLiteral("optTiposdePrecios"), 0)].marcado = true;
                      else if (tipos > 1)
                          c[Elemento(QStringLiteral("optTiposdePrecios"), 1)].marcado = true;
                  });
}

Cambios Cargadores::CargarValoresDescuentosFacturacion(uint8_t modo)
{
    return cargar(
        m_sesion, QStringLiteral("CargarValoresDescuentosFacturacion"),
        [&](db::Connection &cnn, Cambios &c) {
            // Both flags are reset first so that a failing count leaves 0 instead of an old value
            // from an earlier call.
            m_tagCategorias = 0;
            m_tagPorcentajes = 0;
            // The flags hold 1 or 0 only: whether any discount category exists, and whether the
            // company has any discount percentage.
            m_tagCategorias
                = Contar(cnn, QStringLiteral("SELECT COUNT(*) FROM CategoriaDescuento")) > 0 ? 1
                                                                                             : 0;
            m_tagPorcentajes
                = Contar(cnn, QStringLiteral(
                                  "SELECT COUNT(*) FROM PorcentajedeDescuento WHERE PDeEmpresa = ")
                                  + QString::number(m_sesion.empresa))
                          > 0
                      ? 1
                      : 0;
            // The checkbox is set only in modo 0, so other modes do not undo a user's change to
            // it.
            if (modo == 0)
                c[QStringLiteral("chkAplicarDescuentos")].marcado = m_tagCategorias > 0;
            EstadoControl &categorias = c[QStringLiteral("lblCatDtoArticulo")];
            categorias.texto = m_sesion.textoRecurso(m_tagCategorias == 0 ? 96 : 97);
            categorias.rojo = m_tagCategorias == 0;
            const QStringList porcentajes{QStringLiteral("lblTPorcentajesDtos"),
                                          QStringLiteral("lblPorcentajesDtos"),
                                          QStringLiteral("lblABMPorcentajesDtos")};
            // The whole percentage block is shown only when categories exist; its text is set only
            // in that case.
            for (const QString &control : porcentajes)
                c[control].visible = m_tagCategorias != 0;
            if (m_tagCategorias != 0) {
                EstadoControl &texto = c[QStringLiteral("lblPorcentajesDtos")];
                // Resource 100 in red when the company has no percentages, 101 otherwise.
                texto.texto = m_sesion.textoRecurso(m_tagPorcentajes == 0 ? 100 : 101);
                texto.rojo = m_tagPorcentajes == 0;
            }
        });
}

Cambios Cargadores::CargarValoresAtributosArticulos(uint8_t modo)
{
    return cargar(
        m_sesion, QStringLiteral("CargarValoresAtributosArticulos"),
        [&](db::Connection &cnn, Cambios &c) {
            // Modo 0 and 1 refresh the units of measure; modo 0 and 2 refresh the brands, so each
            // part can be redone on its own.
            if (modo == 0 || modo == 1) {
                const QString unidades = listaNombres(
                    cnn,
                    QStringLiteral("SELECT UMeNombre FROM UnidadesMedidas Order by UMeNombre"));
                EstadoControl &etiqueta = c[Elemento(QStringLiteral("lblUMedida"), 1)];
                etiqueta.rojo = unidades.isEmpty();
                // An empty unit list shows resource 117 in red; otherwise resource 122 with [p1]
                // replaced by the names.
                etiqueta.texto = unidades.isEmpty() ? m_sesion.textoRecurso(117)
                                                    : Reemplazar(m_sesion.textoRecurso(122),
                                                                 QStringLiteral("[p1]"), unidades);
            }
            if (modo == 0 || modo == 2) {
                const int32_t marcas = Contar(cnn, QStringLiteral("SELECT COUNT(*) FROM Marcas"));
                EstadoControl &etiqueta = c[Elemento(QStringLiteral("lblMarcas"), 1)];
                // Resource 113 with the brand count, e.g. 5 brands put "5" in [p1], or resource
                // 112 in red when there are none.
                etiqueta.texto = marcas != 0
                                     ? Reemplazar(m_sesion.textoRecurso(113),
                                                  QStringLiteral("[p1]"), QString::number(marcas))
                                     : m_sesion.textoRecurso(112);
                etiqueta.rojo = marcas == 0;
                // lblMarcas(2) is shown only when there are no brands.
                c[Elemento(QStringLiteral("lblMarcas"), 2)].visible = marcas == 0;
            }
        });
}

Cambios Cargadores::CargarValoresTiposdeArticulos()
{
    return cargar(m_sesion, QStringLiteral("CargarValoresTiposdeArticulos"),
                  [&](db::Connection &cnn, Cambios &c) {
                      const int32_t tipos
                          = Contar(cnn, QStringLiteral("SELECT COUNT(*) FROM TipoArticulo"));
                      // Fewer than one type shows resource 142 in red; otherwise resource 143 with
                      // the count in [p1].
                      EstadoControl &etiqueta = c[Elemento(QStringLiteral("lblTipoArticulo"), 1)];
                      etiqueta.texto
                          = tipos < 1 ? m_sesion.textoRecurso(142)
                                      : Reemplazar(m_sesion.textoRecurso(143),
                                                   QStringLiteral("[p1]"), QString::number(tipos));
                      etiqueta.rojo = tipos < 1;
                  });
}

Cambios Cargadores::CargarValoresArticulos()
{
    return cargar(
        m_sesion, QStringLiteral("CargarValoresArticulos"), [&](db::Connection &cnn, Cambios &) {
            // Only sets m_cantArticulos and returns no changes; the reset keeps a failed count at
            // 0. CargarValoresPrecios reads this count, so this must run before it.
            m_cantArticulos = 0;
            m_cantArticulos
                = Contar(cnn, QStringLiteral("SELECT COUNT(*) FROM Articulo WHERE ArtEmpresa = ")
                                  + QString::number(m_sesion.empresa));
        });
}

Cambios Cargadores::CargarValoresPrecios()
{
    return cargar(
        m_sesion, QStringLiteral("CargarValoresPrecios"), [&](db::Connection &cnn, Cambios &c) {
            EstadoControl &articulos = c[Elemento(QStringLiteral("lblPrecios"), 0)];
            // Resource 182 with the article count, or 181 in red when m_cantArticulos is 0 or
            // less.
            articulos.texto = m_cantArticulos > 0
                                  ? Reemplazar(m_sesion.textoRecurso(182), QStringLiteral("[p1]"),
                                               QString::number(m_cantArticulos))
                                  : m_sesion.textoRecurso(181);
            articulos.rojo = m_cantArticulos <= 0;
            // With no articles, both price detail labels are hidden and the price query is
            // skipped.
            if (m_cantArticulos <= 0) {
                c[Elemento(QStringLiteral("lblPrecios"), 1)].visible = false;
                c[Elemento(QStringLiteral("lblPrecios"), 2)].visible = false;
                return;
            }
            // Counts distinct articles that have a price under any of this company's price types.
            const int32_t conPrecio = Contar(
                cnn, QStringLiteral(
                         "SELECT COUNT(DISTINCT(PreArticulo)) FROM Precios WHERE PreTipoPrecio IN "
                         "(SELECT TPrID FROM TipodePrecio WHERE TPrEmpresa = ")
                         + QString::number(m_sesion.empresa) + u')');
            EstadoControl &sinPrecio = c[Elemento(QStringLiteral("lblPrecios"), 1)];
            sinPrecio.texto = m_sesion.textoRecurso(183);
            sinPrecio.rojo = true;
            // The "no prices" label is red, with its text always set, but shown only when no
            // article has a price.
            sinPrecio.visible = conPrecio == 0;
            EstadoControl &precios = c[Elemento(QStringLiteral("lblPrecios"), 2)];
            // Resource 185 with the priced count, e.g. 40 priced articles put "40" in [p1], or 184
            // when none; this label is always shown.
            precios.texto = conPrecio > 0
                                ? Reemplazar(m_sesion.textoRecurso(185), QStringLiteral("[p1]"),
                                             QString::number(conPrecio))
                                : m_sesion.textoRecurso(184);
            precios.visible = true;
        });
}

// sucursalesEnLista is taken by value; modo 0 replaces it with the number of branches just loaded,
// and other modes use the caller's number.
Cambios Cargadores::CargoValoresCFGComprobantes(uint8_t modo, int sucursalesEnLista)
{
    return cargar(
        m_sesion, QStringLiteral("CargoValoresCFGComprobantes"),
        [&](db::Connection &cnn, Cambios &c) {
            const QString id = QString::number(m_sesion.empresa);
            if (modo == 0) {
                ListaCombo lista;
                auto rs = cnn.openResultset(
                    QStringLiteral("SELECT SucID, SucNombre FROM Sucursales WHERE SucEmpresa = ")
                    + id + QStringLiteral(" ORDER BY SucNombre"));
                for (; !rs->eof(); rs->moveNext())
                    lista.items.push_back({vb::CStr(rs->value(1)), vb::CLng(rs->value(0))});
                rs->close();
                // A single branch is selected at once, since there is nothing to choose.
                if (lista.items.size() == 1)
                    lista.seleccion = lista.items.front().dato;
                sucursalesEnLista = int(lista.items.size());
                // With several branches the combo, its label and the button are shown and
                // lblCFGComprobante is hidden; with one or none it is the other way round.
                const bool varias = sucursalesEnLista > 1;
                for (const QString &control :
                     {QStringLiteral("lblSucursales"), QStringLiteral("cmbSucursales"),
                      QStringLiteral("btnCFGComprobante")})
                    c[control].visible = varias;
                c[QStringLiteral("lblCFGComprobante")].visible = !varias;
                c.combo = QStringLiteral("cmbSucursales");
                c.lista = std::move(lista);
            }
            // Lists the company's branches that have no rows in TipoComprobanteValores yet.
            const QString pendientes = listaNombres(
                cnn, QStringLiteral("SELECT SucNombre FROM Sucursales WHERE SucEmpresa = ") + id
                         + QStringLiteral(
                             " AND SucID NOT IN (SELECT TCVSucursal FROM TipoComprobanteValores) "
                             "ORDER BY SucNombre"));
            EstadoControl &estado = c[Elemento(QStringLiteral("lblCFGComprobantes"), 1)];
            // With several branches the text is resource 196 naming the pending ones; otherwise
            // resource 195 with no names.
            if (!pendientes.isEmpty())
                estado.texto = sucursalesEnLista > 1 ? Reemplazar(
                                   m_sesion.textoRecurso(196), QStringLiteral("[p1]"), pendientes)
                                                     : m_sesion.textoRecurso(195);
            estado.visible = !pendientes.isEmpty();
            // The label is always marked red but shown only while some branch is pending.
            estado.rojo = true;
        });
}

Cambios Cargadores::CargoValoresCuentas(uint8_t modo)
{
    return cargar(
        m_sesion, QStringLiteral("CargoValoresCuentas"), [&](db::Connection &cnn, Cambios &c) {
            // Modo 1 selects account type 9, modo 2 type 21 and modo 3 types 8, 9 and 21. Any
            // other modo throws error 91, which cargar reports, giving a Cambios with no grid.
            const char *tipos = modo == 1 ? "9" : modo == 2 ? "21" : modo == 3 ? "8,9,21" : nullptr;
            if (!tipos)
                throw vb::Error(91, QStringLiteral("No hay una grilla para el modo %1.").arg(modo),
                                QStringLiteral("tuneup"));
            c.grilla = modo == 1   ? QStringLiteral("grdCtasBancos")
                       : modo == 2 ? QStringLiteral("grdCtasTarjetas")
                                   : QStringLiteral("grdSaldosCtas");
            // The row list is created before the query, so a query with no rows still yields a
            // present, empty list.
            c.cuentas.emplace();
            auto rs = cnn.openResultset(
                QStringLiteral(
                    "SELECT CueID, CueCodigo, CueNombre, CueTipo, TCuTipoReferencia, "
                    "CDAReferencia, "
                    "CueSaldo, TReNombre FROM ((( cceCuentas LEFT OUTER JOIN "
                    "cceCuentasDatosAdicionales "
                    "ON cceCuentas.CueID = cceCuentasDatosAdicionales.CDAIDCuenta) LEFT OUTER JOIN "
                    "sisTipoCuenta ON cceCuentas.CueTipo = sisTipoCuenta.TCuID) LEFT OUTER JOIN "
                    "sisTipoReferencia ON cceCuentasDatosAdicionales.CDAReferencia = "
                    "sisTipoReferencia.TReID) Where CueIDEmpresa = ")
                + QString::number(m_sesion.empresa)
                + QStringLiteral(" And CueEsCarpeta = 0 And CueTipo IN (") + QLatin1String(tipos)
                + QStringLiteral(
                    ") And TCuClaseEmpresa = 1 And CueDeshabilitada Is Null Order by CueNombre "));
            // When appKey is "VYM03", rows show only the account name; otherwise the code, a space
            // and the name.
            const bool soloNombre = m_sesion.appKey == QStringLiteral("VYM03");
            for (; !rs->eof(); rs->moveNext()) {
                FilaCuenta fila;
                fila.id = vb::CLng(rs->value(QStringLiteral("CueID")));
                const QString nombre = vb::CStr(rs->value(QStringLiteral("CueNombre")));
                fila.cuenta
                    = soloNombre ? nombre
                                 : vb::CStr(rs->value(QStringLiteral("CueCodigo"))) + u' ' + nombre;
                // Modes 1 and 2 show the reference. An account whose type has a reference type but
                // that has no reference of its own is marked red.
                if (modo != 3) {
                    const vb::Variant &referencia = rs->value(QStringLiteral("CDAReferencia"));
                    if (!rs->value(QStringLiteral("TCuTipoReferencia")).isNull()
                        && referencia.isNull())
                        fila.cuentaRoja = true;
                    else if (!referencia.isNull()) {
                        // A reference of 0 gets a fixed text; any other reference shows its
                        // trimmed name when the join found one.
                        if (vb::CLng(referencia) == 0)
                            fila.referencia = QStringLiteral("No maneja referencias");
                        else if (!rs->value(QStringLiteral("TReNombre")).isNull())
                            fila.referencia
                                = vb::CStr(rs->value(QStringLiteral("TReNombre"))).trimmed();
                    }
                } else {
                    // Modo 3 shows the balance. A null balance is shown as "0.00" and the row is
                    // marked red.
                    const vb::Variant &saldo = rs->value(QStringLiteral("CueSaldo"));
                    fila.filaRoja = saldo.isNull();
                    fila.saldo = saldo.isNull() ? QStringLiteral("0.00")
                                                : vb::Format(saldo, QStringLiteral("#,##0.00###"));
                }
                c.cuentas->push_back(std::move(fila));
            }
        });
}

} // namespace tuneup
