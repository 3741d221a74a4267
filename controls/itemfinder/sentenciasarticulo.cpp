/*
 * Builds the SQL text of the article finder's statements from search settings held by reference:
 * column lists, price and stock joins, standing filters, and the typed, condition and by-id
 * searches. ArmarColumnas with ArmarSelectArticulo or ArmarSelectCodigoBarras and joinsPrecioStock
 * give a branch its head, and ArmarFiltros gives it its tail. The Busqueda methods join branches
 * with UNION ALL into a Consulta and bind the typed text as parameters. Every branch takes its
 * columns from the same ArmarColumnas, so all branches of one statement share the column order
 * that UNION ALL needs. The settings are read at each call, so a change to them shows in the next
 * statement built.
 */
#include "sentenciasarticulo.h"

#include "suite/clsutilidades.h"

namespace itemfinder {

namespace {

// Decimal text of a number, for values written straight into the SQL such as ids, the company, the
// price type and lengths.
QString num(qint64 value)
{
    return QString::number(value);
}

} // namespace

QString SentenciasArticulo::PatronNombre(const QString &typed)
{
    // Quotes go before the escaping: the escaped quote "['']" would lose its quotes afterwards and
    // leave a class that matches nothing.
    QString sinComillas = typed;
    sinComillas.remove(QLatin1Char('\''));
    QString patron = clsUtilidades().TextoBusqueda(sinComillas);
    // Each blank or star becomes %, so "agua mineral" turns into "agua%mineral" and, with the %
    // that BusquedaTexto appends, matches names that start with agua and later contain mineral.
    patron.replace(QLatin1Char(' '), QLatin1Char('%'));
    patron.replace(QLatin1Char('*'), QLatin1Char('%'));
    return patron;
}

QString SentenciasArticulo::ArmarColumnas(bool sinVariedad, uint8_t tipo) const
{
    // NombreADesplegar 0 picks the full name; any other value picks the short one.
    QString nombre = m_ajustes.NombreADesplegar == 0 ? QStringLiteral("ArtNombre")
                                                     : QStringLiteral("ArtNombreCorto");
    // A variety branch appends the trimmed variety name after a blank, so "Camiseta" with "Talle
    // M" gives "Camiseta Talle M".
    if (!sinVariedad)
        nombre += QStringLiteral(" + ' ' + RTrim(AVaNombre)");
    nombre += QStringLiteral(" as NombreArt");

    // The branch kind is a literal first column; only kind 2 reads the barcode columns, and the
    // other kinds fill them with Null so the union keeps its shape.
    QString columnas = num(tipo) + QStringLiteral(" As Tipo, ");
    columnas += tipo == 2 ? QStringLiteral("ACBCodigo As CodigoBarra, ACBCantidad As CantidadCB, ")
                          : QStringLiteral("Null As CodigoBarra, Null As CantidadCB, ");
    // Article branches put a literal 0 where variety branches read AVaID and AVaEnUso, so the
    // variety id and the variety's in-use flag line up across the union.
    columnas
        += sinVariedad
               ? QStringLiteral(" ArtFoto, ArtPideNroSerie, ArtID, 0, ArtEnUso, ArtEnVenta, "
                                "ArtEsCombo, UMeDecimales, 0, ArtValidoMayorQ, ArtCodigo, ")
               : QStringLiteral(" ArtFoto, ArtPideNroSerie, ArtID, AVaID, ArtEnUso, ArtEnVenta, "
                                "ArtEsCombo, UMedecimales, AVaEnUso, ArtValidoMayorQ, ArtCodigo, ");
    columnas += nombre;
    // Formats 1 to 3 add price and stock columns after the name, and any other value, 0 included,
    // adds none. joinsPrecioStock follows the same switch, so the two must change together.
    switch (m_ajustes.FormatoLista) {
    case 1:
        columnas += QStringLiteral(", MonSimbolo, PViPrecio");
        break;
    case 2:
        columnas += QStringLiteral(", MonSimbolo, PViPrecio, SDiCantidad");
        break;
    case 3:
        columnas += QStringLiteral(
            ", ArtDescripcionCorta, MarNombre, MonSimbolo, PViPrecio, SDiCantidad");
        break;
    default:
        break;
    }
    return columnas;
}

QString SentenciasArticulo::joinsPrecioStock(bool sinVariedad) const
{
    // Article rows look up the price and stock of variety 0; variety rows look up those of their
    // own AVaID.
    const QString variedad = sinVariedad ? QStringLiteral("0") : QStringLiteral("AVaID");
    // Only an enabled price for quantity 1 of the settings' price type joins. Because the join is
    // outer, an article with no such price still appears, with a Null price.
    const QString precio
        = QStringLiteral(" Left Outer Join PrecioVigente On PViArticulo = ArtID And PViVariedad = ")
          + variedad
          + QStringLiteral(" And PViHabilitado = 1 And PViCantidad = 1 And PViTipoPrecio = ")
          + num(m_ajustes.TipoPrecio);
    const QString stock
        = QStringLiteral(
              " Left Outer Join StockDisponible On SDiArticulo = ArtID And SDiVariedad = ")
          + variedad;
    // Format 3 also joins Marcas for MarNombre. Format 0 and unknown formats join nothing, which
    // matches the columns ArmarColumnas leaves out.
    switch (m_ajustes.FormatoLista) {
    case 1:
        return precio + QStringLiteral(" Left Outer Join genMonedas On MonID = PViMoneda");
    case 2:
        return precio + QStringLiteral(" Left Outer Join genMonedas On MonID = PViMoneda ") + stock;
    case 3:
        return QStringLiteral(" Left Outer Join Marcas On  MarCodigo = ArtMarca ") + precio
               + QStringLiteral(" Left Outer Join genMonedas On MonID = PViMoneda ") + stock;
    default:
        return {};
    }
}

QString SentenciasArticulo::ArmarSelectArticulo(bool sinVariedad) const
{
    // Kind 1 branch. The variety join is inner, so a variety branch yields one row per variety and
    // none for an article without varieties.
    QString sql = QStringLiteral("Select ") + ArmarColumnas(sinVariedad, 1)
                  + QStringLiteral(" From Articulo ");
    if (!sinVariedad)
        sql += QStringLiteral(
            " Inner Join ArticuloVariedad ON ArticuloVariedad.AVaArticulo = Articulo.ArtID ");
    sql += QStringLiteral(
        " Inner Join UnidadesMedidas On UnidadesMedidas.UMeCodigo = Articulo.ArtUnidadMedida ");
    return sql + joinsPrecioStock(sinVariedad);
}

QString SentenciasArticulo::ArmarSelectCodigoBarras(bool sinVariedad) const
{
    // Kind 2 branch. The inner barcode join keeps only articles or varieties with a barcode, one
    // row per barcode; article branches take only the barcodes of variety 0.
    QString sql = QStringLiteral("Select ") + ArmarColumnas(sinVariedad, 2)
                  + QStringLiteral(" From Articulo ");
    if (!sinVariedad)
        sql += QStringLiteral(
            "Inner Join ArticuloVariedad On ArticuloVariedad.AVaArticulo = Articulo.ArtID ");
    sql += QStringLiteral(
        "Inner Join UnidadesMedidas On UnidadesMedidas.UMeCodigo = Articulo.ArtUnidadMedida ");
    sql += sinVariedad
               ? QStringLiteral(
                   "Inner Join ArticuloCodigoBarras On ArticuloCodigoBarras.ACBArticulo = "
                   "Articulo.ArtID And ArticuloCodigoBarras.ACBVariedad = 0 ")
               : QStringLiteral(
                   "Inner Join ArticuloCodigoBarras On ArticuloCodigoBarras.ACBArticulo = "
                   "Articulo.ArtID And ArticuloCodigoBarras.ACBVariedad = ArticuloVariedad.AVaID ");
    // The trailing Where 1=1 lets ArmarFiltros, whose text starts with And, be appended directly.
    return sql + joinsPrecioStock(sinVariedad) + QStringLiteral(" Where 1=1 ");
}

QString SentenciasArticulo::ArmarFiltros(bool sinVariedad) const
{
    // Every filter begins with And, so the caller must already have opened a Where clause.
    QString sql = QStringLiteral(" And ArtEmpresa = ") + num(m_ajustes.Empresa);
    // A nonzero EnVentaObligatorio or EnUsoObligatorio requires the matching flag to be 1; zero
    // lets articles through whatever that flag holds.
    if (m_ajustes.EnVentaObligatorio != 0)
        sql += QStringLiteral(" And ArtEnVenta = 1");
    if (m_ajustes.EnUsoObligatorio != 0) {
        sql += QStringLiteral(" And ArtEnUso = 1");
        // In a variety branch, the variety's own in-use flag must be 1 as well.
        if (!sinVariedad)
            sql += QStringLiteral(" And (AVaEnUso = 1 Or AVaID Is Null)");
    }
    // An article not to be sold generically is offered only through its varieties, unless the
    // box leaves varieties out.
    if (sinVariedad)
        sql += QStringLiteral(" And (ArtNoUtilizarGenerico = 0 Or 1= ")
               + (m_ajustes.OmitirVariedad ? QStringLiteral("1") : QStringLiteral("0"))
               + QStringLiteral(")");
    else
        sql += QStringLiteral(" And (ArtNoUtilizarGenerico = 0 OR (ArtNoUtilizarGenerico = 1 AND "
                              "AVaID IS NOT NULL))");
    return sql;
}

Consulta SentenciasArticulo::BusquedaTexto(const QString &typed) const
{
    // Only the barcode branches use the trimmed text; the name pattern is built from the text as
    // typed.
    const QString barras = typed.trimmed();
    // A trailing % means codes and names only need to begin with the pattern. The same pattern is
    // bound again at each Like placeholder that follows.
    const vb::Variant patron(PatronNombre(typed) + QLatin1Char('%'));

    Consulta c;
    c += ArmarSelectArticulo(true) + QStringLiteral(" Where (ArtCodigo like ");
    c.bind(patron) += QStringLiteral(" OR ArtNombre Like ");
    c.bind(patron) += QStringLiteral(" OR ArtNombreCorto Like ");
    c.bind(patron) += QStringLiteral(")") + ArmarFiltros(true);
    // Without OmitirVariedad a second branch searches the varieties, so one word can return an
    // article and each of its varieties.
    if (!m_ajustes.OmitirVariedad) {
        c += QStringLiteral(" UNION ALL ") + ArmarSelectArticulo(false)
             + QStringLiteral(" Where (ArtCodigo like ");
        c.bind(patron) += QStringLiteral(" Or ArtNombre Like ");
        c.bind(patron) += QStringLiteral(" Or ArtNombreCorto Like ");
        // Article and variety names are matched joined without a blank.
        c.bind(patron) += QStringLiteral(" OR ArtNombre + AVaNombre like ");
        c.bind(patron) += QStringLiteral(" OR ArtNombreCorto + AVaNombre like ");
        c.bind(patron) += QStringLiteral(")") + ArmarFiltros(false);
    }
    // The typed text is the left operand and the stored pattern the right one, so a pattern with
    // "%" takes every barcode that carries a variable part.
    const QString largo = QStringLiteral(" And (ACBLargo = 0 Or ACBLargo = ") + num(barras.size())
                          + QStringLiteral(")");
    // The article barcode branch always runs; the variety barcode branch runs only when varieties
    // are not omitted.
    for (bool sinVariedad : {true, false}) {
        if (!sinVariedad && m_ajustes.OmitirVariedad)
            break;
        c += QStringLiteral(" UNION ALL ") + ArmarSelectCodigoBarras(sinVariedad)
             + ArmarFiltros(sinVariedad) + QStringLiteral(" And ");
        c.bind(vb::Variant(barras)) += QStringLiteral(" Like ACBCodigo ") + largo;
    }
    // Every branch names its name column NombreArt, so the whole union can be ordered by it.
    c += QStringLiteral(" Order By NombreArt, ArtCodigo");
    return c;
}

Consulta SentenciasArticulo::BusquedaCondicion(const Consulta &condicion) const
{
    Consulta c;
    // The same condition closes the Where of each branch before the standing filters. Here the
    // variety branch comes first, unlike in BusquedaTexto.
    c += ArmarSelectArticulo(false) + QStringLiteral(" Where ");
    c += condicion;
    c += ArmarFiltros(false);
    if (!m_ajustes.OmitirVariedad) {
        c += QStringLiteral(" UNION ALL ") + ArmarSelectArticulo(true) + QStringLiteral(" Where ");
        c += condicion;
        c += ArmarFiltros(true);
    }
    c += QStringLiteral(" Order By NombreArt, ArtCodigo");
    return c;
}

Consulta SentenciasArticulo::BusquedaPorID(int32_t id, int16_t variedad) const
{
    // Variety 0 or omitted varieties selects the article branch; any other value, negatives
    // included, selects the variety branch.
    const bool sinVariedad = variedad == 0 || m_ajustes.OmitirVariedad;
    Consulta c;
    c += ArmarSelectArticulo(sinVariedad) + QStringLiteral(" Where ArtID = ") + num(id);
    // Only a positive variety narrows the result to one AVaID; a negative one leaves every variety
    // of the article in.
    if (variedad >= 1 && !m_ajustes.OmitirVariedad)
        c += QStringLiteral(" And AVaID = ") + num(variedad);
    c += ArmarFiltros(sinVariedad);
    return c;
}

QString SentenciasArticulo::ConsultaPruebaAvanzada() const
{
    // Top 1 with ArtID > 0 asks only whether any article passes the article-branch filters. The
    // text ends with those filters, so further And conditions can follow.
    return QStringLiteral("Select Top 1 ArtID From Articulo Where ArtID > 0 ") + ArmarFiltros(true);
}

} // namespace itemfinder
