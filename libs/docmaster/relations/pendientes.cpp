/*
 * Pairs two stock-group documents and builds article lists from ComprobanteArticulo. Some rules
 * use only group numbers and quantities: which pending column a side reads and changes, how a
 * quantity splits between two lines, sign compatibility, and the level passes. The list builders
 * read one sum per document and article. For each article they keep an Entrada holding the
 * quantity kept so far and a mark that shows whether both documents gave a compatible row. The
 * pairs (1,1), (2,2), (1,2), (2,1), (1,3) and (3,1) are fully handled; most other pairs yield
 * zero, empty text or untouched flags. DocumentosRelacionadosStock builds on
 * CantidadesRelacionadas to subtract what a group-1 document already carried to its group-2
 * relatives.
 */
#include "pendientes.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"

#include <QStringList>

#include <cstdlib>

namespace docmaster {

namespace {

using vb::Currency;

// Magnitude of the raw scaled value, so the comparisons below ignore the sign of a quantity.
int64_t absoluto(Currency c)
{
    return std::llabs(c.scaled);
}

// Zero counts as positive, so a zero quantity hands a positive sign to the results built from it.
int64_t sg(Currency c)
{
    return c.scaled < 0 ? -1 : 1;
}

// Joins a sign taken from sg with a magnitude in raw scaled units.
Currency conSigno(int64_t signo, int64_t valor)
{
    return Currency{signo * valor};
}

// True when {g1, g2} is the unordered pair {a, b}, so (1,2) and (2,1) both match esPar(g1, g2, 1,
// 2).
bool esPar(uint8_t g1, uint8_t g2, uint8_t a, uint8_t b)
{
    return (g1 == a && g2 == b) || (g1 == b && g2 == a);
}

// Per-article accumulator. In CantidadesPendientes `marca` counts rows; in CantidadesRelacionadas
// it holds a document id or the sum of both ids; DocumentosRelacionadosStock leaves it at 0.
struct Entrada {
    int32_t articulo;
    Currency cantidad;
    int64_t marca;
};

// Linear search. Entries are only pushed when this finds none, so each vector holds at most one
// entry per article.
Entrada *buscar(std::vector<Entrada> &entradas, int32_t articulo)
{
    for (Entrada &e : entradas)
        if (e.articulo == articulo)
            return &e;
    return nullptr;
}

// One list item: article 12 with quantity 3 gives "12:3", the quantity text coming from vb::CStr.
QString item(int32_t articulo, Currency cantidad)
{
    return QString::number(articulo) + QLatin1Char(':') + vb::CStr(vb::Variant(cantidad));
}

// When both documents share a group, the condition applies to both. Otherwise it applies only to
// the group-2 or group-3 document, and every line of the group-1 document is kept. A g1 of 3 takes
// the last branch whatever g2 is. Pairs matching no branch give an empty text, which
// RelacionarDocumentos treats as a refusal.
QString filtro(int32_t doc1, int32_t doc2, uint8_t g1, uint8_t g2, const QString &condicion)
{
    const QString a = QString::number(doc1);
    const QString b = QString::number(doc2);
    const QString y = QStringLiteral(" And ") + condicion;
    if ((g1 == 1 && g2 == 1) || (g1 == 2 && g2 == 2))
        return QStringLiteral(" CArComprobante IN (") + a + QLatin1Char(',') + b + QLatin1Char(')')
               + y;
    if (g1 == 1 && (g2 == 2 || g2 == 3))
        return QStringLiteral(" ((CArComprobante = ") + a + QLatin1Char(')')
               + QStringLiteral(" OR (CArComprobante = ") + b + y + QStringLiteral("))");
    // Here doc1 is the group-2 document, so the condition moves to the first operand.
    if (g1 == 2 && g2 == 1)
        return QStringLiteral(" ((CArComprobante = ") + a + y + QLatin1Char(')')
               + QStringLiteral(" OR (CArComprobante = ") + b + QStringLiteral("))");
    // doc1 is the group-3 document here: it takes the condition and doc2 is kept whole.
    if (g1 == 3)
        return QStringLiteral(" ((CArComprobante = ") + b + QLatin1Char(')')
               + QStringLiteral(" OR (CArComprobante = ") + a + y + QStringLiteral("))");
    return {};
}

// Whether a row of document `doc` belongs to the group-3 document of the pair.
bool deGrupo3(int32_t doc, int32_t doc1, int32_t doc2, uint8_t g1, uint8_t g2)
{
    return (doc == doc1 && g1 == 3) || (doc == doc2 && g2 == 3);
}

} // namespace

// A group-1 side facing group 2 reads porFalta1; every other handled case reads porFalta2. E.g.
// (g1 2, g2 1, lado 1) gives porFalta1 and (g1 1, g2 2, lado 2) gives porFalta2. So in a 1/2 pair
// the group-1 side uses CArFalta1 whichever document comes first.
Currency CantidadARelacionar(uint8_t g1, uint8_t g2, uint8_t lado, Currency porFalta1,
                             Currency porFalta2)
{
    switch (g1) {
    case 1:
        if (g2 == 1 || g2 == 3)
            return porFalta2;
        if (g2 == 2)
            return lado == g1 ? porFalta1 : porFalta2;
        return {};
    case 2:
        if (g2 == 1)
            return lado == g1 ? porFalta2 : porFalta1;
        if (g2 == 2)
            return porFalta2;
        return {};
    // With g1 of 3 the answer is porFalta2 for any g2 and any side.
    case 3:
        return porFalta2;
    default:
        return {};
    }
}

// Same-group pairs change both columns on each side. A 1/2 pair changes CArFalta1 on both sides
// and CArFalta2 only on the group-2 side. A 1/3 pair never changes CArFalta1 and changes CArFalta2
// only on the group-3 side.
void ColumnasFaltaAfectadas(uint8_t g1, uint8_t g2, uint8_t lado, bool &cambiaFalta1,
                            bool &cambiaFalta2)
{
    if ((g1 == 1 && g2 == 1) || (g1 == 2 && g2 == 2)) {
        cambiaFalta1 = true;
        cambiaFalta2 = true;
    } else if (esPar(g1, g2, 1, 2)) {
        cambiaFalta1 = true;
        cambiaFalta2 = lado == 2;
    } else if (esPar(g1, g2, 1, 3)) {
        cambiaFalta1 = false;
        cambiaFalta2 = lado != 1;
    }
}

// Both results start at zero. In a 1/2 pair the group-1 line gives first and the other line only
// covers the shortfall. In every other pair each line independently gives q, capped at its own
// content.
void RepartirCantidades(uint8_t g1, uint8_t g2, Currency c1, Currency c2, Currency q, Currency &r1,
                        Currency &r2)
{
    r1 = Currency{0};
    r2 = Currency{0};
    const int64_t aq = absoluto(q);
    // The line that takes the quantity first, and the one that takes the rest.
    const auto primeroYResto
        = [&](Currency primero, Currency resto, Currency &rPrimero, Currency &rResto) {
              // When the first line covers q it gives all of it, signed like that line, and rResto
              // keeps its zero.
              if (absoluto(primero) >= aq) {
                  rPrimero = conSigno(sg(primero), q.scaled);
                  return;
              }
              rPrimero = primero;
              // The shortfall the second line must supply, capped below at that line's own
              // content.
              const int64_t falta = aq - absoluto(primero);
              rResto = absoluto(resto) < falta ? resto : conSigno(sg(resto), falta);
          };
    // E.g. g1 1, g2 2, c1 5, c2 10, q 8: the first line gives all its 5, the missing 3 fit in c2,
    // so r1 is 5 and r2 is 3. With q 4, r1 is 4 and r2 stays 0.
    if (g1 == 1 && g2 == 2) {
        primeroYResto(c1, c2, r1, r2);
    } else if (g1 == 2 && g2 == 1) {
        primeroYResto(c2, c1, r2, r1);
    } else {
        // Outside a 1/2 pair each line is capped on its own: a line holding at least |q| gives q
        // signed like that line, a smaller one gives everything it holds.
        r1 = absoluto(c1) >= aq ? conSigno(sg(c1), q.scaled) : c1;
        r2 = absoluto(c2) >= aq ? conSigno(sg(c2), q.scaled) : c2;
    }
    // In a 1/1 pair both lines must change by the same magnitude, so the larger result is cut to
    // the smaller. E.g. c1 3, c2 10, q 5: r1 is 3, r2 is first 5 and then 3.
    if (g1 == 1 && g2 == 1 && !(absoluto(r1) >= aq && absoluto(r2) >= aq)) {
        if (absoluto(r1) < aq)
            r2 = conSigno(sg(c2), absoluto(r1));
        else
            r1 = conSigno(sg(c1), absoluto(r2));
    }
}

// Multiplies the two signed stock effects (stock sign times quantity) through doubles. E.g. s1 1,
// q1 4, s2 -1, q2 2 gives -8: compatible within one group, incompatible across two groups.
bool SignosCompatibles(uint8_t g1, uint8_t g2, int16_t s1, int16_t s2, Currency q1, Currency q2)
{
    const vb::Currency p = vb::CCur(vb::Variant(vb::CDbl(vb::Variant(Currency{s1 * q1.scaled}))
                                                * vb::CDbl(vb::Variant(Currency{s2 * q2.scaled}))));
    return g1 == g2 ? p.scaled <= 0 : p.scaled >= 0;
}

// Keeps lines whose CArFalta2 is nonzero on the side the condition applies to.
QString FiltroPendientes(int32_t doc1, int32_t doc2, uint8_t g1, uint8_t g2)
{
    return filtro(doc1, doc2, g1, g2, QStringLiteral("Abs(CArFalta2) > 0"));
}

// Keeps lines where CArCantidad differs from CArFalta2, that is, lines that carried part of their
// quantity.
QString FiltroRelacionados(int32_t doc1, int32_t doc2, uint8_t g1, uint8_t g2)
{
    return filtro(doc1, doc2, g1, g2, QStringLiteral("Abs(CArCantidad - CArFalta2) > 0"));
}

// Reads one sum per document and article and folds the sums by article. Same-group and 1/3 pairs
// compare the nonzero CArFalta2 sums of both documents. A 1/2 pair sets the group-1 document's
// whole CArCantidad against the group-2 document's CArFalta2. Other pairs give an empty list
// without querying.
QString CantidadesPendientes(db::Connection &conexion, int32_t doc1, int32_t doc2, uint8_t g1,
                             uint8_t g2, int16_t s1, int16_t s2)
{
    const QString a = QString::number(doc1);
    const QString b = QString::number(doc2);
    QString sql;
    if (g1 == g2 || esPar(g1, g2, 1, 3)) {
        sql = QStringLiteral("Select CArComprobante, CArArticulo, SUM(CArFalta2) as QMinima From "
                             "ComprobanteArticulo"
                             " Where CArComprobante IN (")
              + a + QLatin1Char(',') + b
              + QStringLiteral(") And Abs(CArFalta2) > 0 Group by CArComprobante, CArArticulo "
                               "Having SUM(CArFalta2) <> 0");
    } else if (esPar(g1, g2, 1, 2)) {
        const QString grupo1 = g1 == 1 ? a : b;
        const QString grupo2 = g1 == 1 ? b : a;
        sql = QStringLiteral("Select CArComprobante, CArArticulo, SUM(CArCantidad) as QMinima  "
                             "From ComprobanteArticulo"
                             " Where CArComprobante = ")
              + grupo1
              + QStringLiteral(
                  " Group by CArComprobante, CArArticulo Having SUM(CArCantidad) <> 0 UNION ALL "
                  " Select CArComprobante, CArArticulo, SUM(CArFalta2) as QMinima  From "
                  "ComprobanteArticulo"
                  " Where CArComprobante = ")
              + grupo2
              + QStringLiteral(" And Abs(CArFalta2) > 0 Group by CArComprobante, CArArticulo "
                               "Having SUM(CArFalta2) <> 0");
    } else {
        return {};
    }
    // Each query yields at most one row per document and article. So `marca` reaching 2 means both
    // documents gave a row and the second had a compatible sign; an incompatible second row leaves
    // the article out.
    std::vector<Entrada> entradas;
    auto filas = conexion.openResultset(sql);
    for (; !filas->eof(); filas->moveNext()) {
        const int32_t doc = vb::CLng(filas->value(QStringLiteral("CArComprobante")));
        const int32_t articulo = vb::CLng(filas->value(QStringLiteral("CArArticulo")));
        const Currency minima = vb::CCur(filas->value(QStringLiteral("QMinima")));
        Entrada *e = buscar(entradas, articulo);
        if (e == nullptr) {
            entradas.push_back({articulo, minima, 1});
        } else if (SignosCompatibles(g1, g2, s1, s2, e->cantidad, minima)) {
            ++e->marca;
            // A row of the group-3 document never replaces the kept quantity; otherwise the
            // smaller magnitude wins. E.g. pending 5 and -3 on two group-1 documents with equal
            // stock signs give "article:3".
            if (!deGrupo3(doc, doc1, doc2, g1, g2) && absoluto(e->cantidad) > absoluto(minima))
                e->cantidad = minima;
        }
    }
    // Quantities are written as magnitudes, and zero results are left out.
    QStringList salida;
    for (const Entrada &e : entradas)
        if (e.marca == 2 && e.cantidad.scaled != 0)
            salida << item(e.articulo, Currency{absoluto(e.cantidad)});
    return salida.join(QLatin1Char('|'));
}

// Same-group pairs compare the carried quantities (CArCantidad - CArFalta2) of both documents. A
// 1/2 pair with `totales` compares whole quantities. Without `totales` it reads the group-1 whole
// quantity and the group-2 carried quantity, plus both documents' CArCantidad - CArFalta1, so one
// document can give two rows for an article. A 1/3 pair reads only the group-3 document, limited
// to articles the other document also has.
QString CantidadesRelacionadas(db::Connection &conexion, int32_t doc1, int32_t doc2, uint8_t g1,
                               uint8_t g2, int16_t s1, int16_t s2, bool totales)
{
    const QString a = QString::number(doc1);
    const QString b = QString::number(doc2);
    const QString ambos = QStringLiteral(" Where (CArComprobante = ") + a
                          + QStringLiteral(" OR CArComprobante = ") + b + QLatin1Char(')');
    QString sql;
    if (g1 == g2) {
        sql = QStringLiteral("Select CArComprobante, CArArticulo, SUM(CArCantidad - CArFalta2) as "
                             "QMinima From "
                             "ComprobanteArticulo Where CArComprobante IN (")
              + a + QLatin1Char(',') + b
              + QStringLiteral(") Group by CArComprobante, CArArticulo Having SUM(CArCantidad - "
                               "CArFalta2) <> 0");
    } else if (esPar(g1, g2, 1, 2) && totales) {
        sql = QStringLiteral("Select CArComprobante, CArArticulo, SUM(CArCantidad) as QMinima From "
                             "ComprobanteArticulo")
              + ambos
              + QStringLiteral(
                  " Group by CArComprobante, CArArticulo Having SUM(CArCantidad) <> 0");
    } else if (esPar(g1, g2, 1, 2)) {
        const QString grupo1 = g1 == 1 ? a : b;
        const QString grupo2 = g1 == 1 ? b : a;
        sql = QStringLiteral("Select CArComprobante, CArArticulo, SUM(CArCantidad) as QMinima From "
                             "ComprobanteArticulo"
                             " Where CArComprobante = ")
              + grupo1
              + QStringLiteral(
                  " Group by CArComprobante, CArArticulo Having SUM(CArCantidad) <> 0 UNION ALL "
                  " Select CArComprobante, CArArticulo, SUM(CArCantidad - CArFalta2) as QMinima "
                  "From "
                  "ComprobanteArticulo Where CArComprobante = ")
              + grupo2
              + QStringLiteral(" Group by CArComprobante, CArArticulo Having SUM(CArCantidad - "
                               "CArFalta2) <> 0 UNION ALL "
                               " Select CArComprobante, CArArticulo, SUM(CArCantidad - CArFalta1) "
                               "as QMinima From "
                               "ComprobanteArticulo")
              + ambos
              + QStringLiteral(
                  " Group by CArComprobante, CArArticulo Having SUM(CArCantidad - CArFalta1) <> 0");
    } else if (esPar(g1, g2, 1, 3)) {
        const QString grupo3 = g1 == 3 ? a : b;
        const QString otro = g1 == 3 ? b : a;
        sql = QStringLiteral("Select CArComprobante, CArArticulo, SUM(CArCantidad - CArFalta2) as "
                             "QMinima From "
                             "ComprobanteArticulo Where CArComprobante = ")
              + grupo3
              + QStringLiteral(" And CArArticulo IN (Select CArArticulo From ComprobanteArticulo "
                               "Where CArComprobante = ")
              + otro
              + QStringLiteral(") Group by CArComprobante, CArArticulo Having SUM(CArCantidad - "
                               "CArFalta2) <> 0");
    } else {
        return {};
    }
    // `marca` first holds the id of the document that gave the article, and becomes this sum once
    // a compatible row of the other document arrives. A 1/3 pair starts at the sum because only
    // one document is read. E.g. documents 10 and 20: an article seen in 10 and then compatibly in
    // 20 ends with marca 30 and is listed.
    const int64_t suma = int64_t(doc1) + doc2;
    std::vector<Entrada> entradas;
    auto filas = conexion.openResultset(sql);
    for (; !filas->eof(); filas->moveNext()) {
        const int32_t doc = vb::CLng(filas->value(QStringLiteral("CArComprobante")));
        const int32_t articulo = vb::CLng(filas->value(QStringLiteral("CArArticulo")));
        const Currency minima = vb::CCur(filas->value(QStringLiteral("QMinima")));
        Entrada *e = buscar(entradas, articulo);
        if (e == nullptr) {
            entradas.push_back({articulo, minima, esPar(g1, g2, 1, 3) ? suma : int64_t(doc)});
        } else if (SignosCompatibles(g1, g2, s1, s2, e->cantidad, minima)) {
            // A second row from the same document does not complete the pair, but still competes
            // below for the smaller quantity.
            if ((e->marca == doc1 || e->marca == doc2) && e->marca != doc)
                e->marca = suma;
            if (!deGrupo3(doc, doc1, doc2, g1, g2) && absoluto(e->cantidad) > absoluto(minima))
                e->cantidad = minima;
        }
    }
    QStringList salida;
    // Lists only articles both documents gave (or, in a 1/3 pair, each article read), as
    // magnitudes.
    for (const Entrada &e : entradas)
        if (e.marca == suma && e.cantidad.scaled != 0)
            salida << item(e.articulo, Currency{absoluto(e.cantidad)});
    return salida.join(QLatin1Char('|'));
}

// Collects the group-2 documents tied to `doc` by an active formal relation (RelTipo 1, RelEstado
// 0) in either column. It then adds up, per article, what `doc` carried to each of them, read by
// CantidadesRelacionadas as a group-1/group-2 pair without totals.
QString DocumentosRelacionadosStock(db::Connection &conexion, int32_t doc, const QString &lista,
                                    int16_t signoGrupo1, int16_t signoGrupo2)
{
    const QString d = QString::number(doc);
    const QString joins = QStringLiteral(
        " INNER JOIN cceTipoComprobante ON cceComprobantes.ComTipo = cceTipoComprobante.TCoCodigo)"
        " INNER JOIN sisClasificacionComprobante ON cceTipoComprobante.TCoClasificacion = "
        "sisClasificacionComprobante.CCoCodigo)");
    auto relacionados = conexion.openResultset(
        QStringLiteral("Select RelDoc2 as DocRel From ((( RelacionDocs  INNER JOIN cceComprobantes "
                       "ON cceComprobantes.ComID = "
                       "RelacionDocs.RelDoc2)")
        + joins + QStringLiteral(" Where RelDoc1 = ") + d
        + QStringLiteral(" And RelTipo = 1 And RelEstado = 0 And CCoGrupoStock = 2  UNION ALL "
                         "Select RelDoc1 as DocRel From "
                         "((( RelacionDocs  INNER JOIN cceComprobantes ON cceComprobantes.ComID = "
                         "RelacionDocs.RelDoc1)")
        + joins + QStringLiteral(" Where RelDoc2 = ") + d
        + QStringLiteral(" And RelTipo = 1 And RelEstado = 0 And CCoGrupoStock = 2 "));
    std::vector<Entrada> tabla;
    for (; !relacionados->eof(); relacionados->moveNext()) {
        const QString llevado = CantidadesRelacionadas(
            conexion, doc, vb::CLng(relacionados->value(0)), 1, 2, signoGrupo1, signoGrupo2, false);
        if (llevado.isEmpty())
            continue;
        for (const QString &pieza : llevado.split(QLatin1Char('|'))) {
            const qsizetype dos = pieza.indexOf(QLatin1Char(':'));
            const int32_t articulo = pieza.left(dos).toInt();
            const Currency cantidad = vb::CCur(vb::Variant(pieza.mid(dos + 1)));
            if (Entrada *e = buscar(tabla, articulo))
                e->cantidad.scaled += cantidad.scaled;
            else
                tabla.push_back({articulo, cantidad, 0});
        }
    }
    relacionados->close();
    // Nothing carried at all, whether no relative exists or every pairing list came back empty:
    // the request passes unchanged.
    if (tabla.empty())
        return lista;
    // Turns each carried sum into what is left of the document's whole quantity; an article
    // nothing carried keeps its whole quantity. E.g. whole 10 with 4 carried leaves 6.
    auto totales = conexion.openResultset(
        QStringLiteral(" Select CArArticulo, SUM(CArCantidad) as Q  From ComprobanteArticulo"
                       " Where CArComprobante = ")
        + d + QStringLiteral(" Group by CArComprobante, CArArticulo Having SUM(CArCantidad) <> 0"));
    for (; !totales->eof(); totales->moveNext()) {
        const int32_t articulo = vb::CLng(totales->value(0));
        const Currency q = vb::CCur(totales->value(1));
        if (Entrada *e = buscar(tabla, articulo))
            e->cantidad = Currency{q.scaled - e->cantidad.scaled};
        else
            tabla.push_back({articulo, q, 0});
    }
    totales->close();
    std::vector<std::pair<int32_t, Currency>> pedidos;
    // The request is read into pairs of article and quantity, in its own order.
    if (!lista.isEmpty())
        for (const QString &pieza : lista.split(QLatin1Char('|'))) {
            const qsizetype dos = pieza.indexOf(QLatin1Char(':'));
            pedidos.emplace_back(pieza.left(dos).toInt(),
                                 vb::CCur(vb::Variant(pieza.mid(dos + 1))));
        }
    QStringList salida;
    // Each remaining quantity is capped by the requested one, and articles not requested drop to
    // zero. Requested articles missing from the table never appear, and the output follows the
    // table's order. E.g. article 5 with 6 left: a request "5:8" yields "5:6", a request "5:3"
    // yields "5:3".
    for (Entrada &e : tabla) {
        bool pedido = false;
        for (const auto &[articulo, cantidad] : pedidos) {
            if (articulo != e.articulo)
                continue;
            pedido = true;
            // Signed comparison: the smaller value wins, not the smaller magnitude.
            if (cantidad.scaled < e.cantidad.scaled)
                e.cantidad = cantidad;
        }
        if (!pedido)
            e.cantidad = Currency{0};
        if (e.cantidad.scaled != 0)
            salida << item(e.articulo, e.cantidad);
    }
    return salida.join(QLatin1Char('|'));
}

// Reads three criteria from the first three characters of `nivel`; a missing character demands
// nothing. Of eight fixed passes, ordered from strictest to loosest, it keeps every pass that
// includes all demanded criteria. E.g. "100" keeps the four passes with variedad: (T,T,T),
// (T,T,F), (T,F,T), (T,F,F). "000" keeps all eight, and "111" outside a 1/2 pair keeps only the
// first.
std::vector<PasadaNivel> PasadasNivel(const QString &nivel, uint8_t g1, uint8_t g2)
{
    const bool variedad = nivel.size() > 0 && nivel[0] == QLatin1Char('1');
    const bool estado = nivel.size() > 1 && nivel[1] == QLatin1Char('1');
    const bool importe = nivel.size() > 2 && nivel[2] == QLatin1Char('1') && !esPar(g1, g2, 1, 2);
    const PasadaNivel todas[]
        = {{true, true, true},   {true, true, false},  {true, false, true},  {false, true, true},
           {false, true, false}, {false, false, true}, {true, false, false}, {false, false, false}};
    std::vector<PasadaNivel> pasadas;
    for (const PasadaNivel &p : todas) {
        // A pass runs unless it leaves out a criterion the level demands.
        if ((variedad && !p.variedad) || (estado && !p.estado) || (importe && !p.importe))
            continue;
        pasadas.push_back(p);
    }
    return pasadas;
}

} // namespace docmaster
