/*
 * Writes and reads the filter-state file of a chart document. EscribirEstado escapes each value,
 * joins the fields with the separator into lines and wraps the lines in "[name]" and "[/name]".
 * LeerEstado pulls each section back out with leerSeccion, which splits and unescapes the fields.
 * Only values that pass their checks are copied into the state it was given, so a missing or
 * broken section leaves the caller's defaults in place.
 */
#include "estadofiltros.h"

#include "common/carpetasesion.h"
#include "common/textoparametros.h"

#include <QStringList>

namespace chartdoc {

namespace {

const QString kSeparador = QStringLiteral("@·¬");
const QString kFinLinea = QStringLiteral("\r\n");

QString escapar(QString valor)
{
    // "%" goes first: done later, it would also turn the "%" of the codes the other replacements
    // add into "%25".
    valor.replace(u'%', QLatin1String("%25"));
    valor.replace(u'@', QLatin1String("%40"));
    valor.replace(u'[', QLatin1String("%5B"));
    valor.replace(u'\r', QLatin1String("%0D"));
    valor.replace(u'\n', QLatin1String("%0A"));
    return valor;
}

QString desescapar(const QString &valor)
{
    QString texto;
    texto.reserve(valor.size());
    for (qsizetype i = 0; i < valor.size(); ++i) {
        // A "%" needs two characters after it; one with fewer, or with two that are not
        // hexadecimal, stays as it is.
        if (valor.at(i) == u'%' && i + 2 < valor.size()) {
            bool ok = false;
            const int codigo = valor.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                // Two hexadecimal digits give at most 255, one Latin-1 character, which covers
                // every code escapar writes.
                texto += QChar(codigo);
                i += 2;
                continue;
            }
        }
        texto += valor.at(i);
    }
    return texto;
}

QString seccion(const QString &nombre, const QStringList &lineas)
{
    // Every line, the last included, ends in CR LF, so the content between the tags starts and
    // ends with an empty line.
    return u'[' + nombre + u']' + kFinLinea + lineas.join(kFinLinea) + kFinLinea
           + QStringLiteral("[/") + nombre + u']' + kFinLinea;
}

QString campos(const QStringList &valores)
{
    QStringList escapados;
    for (const QString &v : valores)
        escapados << escapar(v);
    return escapados.join(kSeparador);
}

// The lines of a section, each split into its unescaped fields; empty when the section is
// missing or its closing tag stands only before its opening one.
QList<QStringList> leerSeccion(const QString &texto, const QString &nombre)
{
    QString contenido;
    try {
        // Any exception from ExtraerEntre is taken as a section with no lines.
        contenido = common::ExtraerEntre(texto, u'[' + nombre + u']',
                                         QStringLiteral("[/") + nombre + u']');
    } catch (...) {
        return {};
    }
    QList<QStringList> lineas;
    for (const QString &linea : contenido.split(kFinLinea)) {
        // Skips the empty lines, among them the ones left next to the tags; a line holding only a
        // separator is kept.
        if (!linea.contains(kSeparador) && linea.isEmpty())
            continue;
        QStringList valores;
        for (const QString &campo : linea.split(kSeparador))
            valores << desescapar(campo);
        lineas << valores;
    }
    return lineas;
}

bool entero(const QString &texto, int &valor)
{
    bool ok = false;
    const int leido = texto.trimmed().toInt(&ok);
    // The value changes only on success, so a field that is not a number leaves the default.
    if (ok)
        valor = leido;
    return ok;
}

} // namespace

QString EscribirEstado(const EstadoFiltros &e)
{
    QString arreglos;
    for (const char *nombre : kSeccionesArreglos) {
        const auto it = e.arreglos.find(QString::fromLatin1(nombre));
        if (it == e.arreglos.end() || it->second.isEmpty())
            continue;
        QStringList lineas;
        for (const EstadoFiltros::Elemento &el : it->second)
            lineas << campos({QString::number(el.indice), el.valor, el.tag});
        arreglos += seccion(QString::fromLatin1(nombre), lineas);
    }
    const EstadoFiltros::Caja vacia;
    // A missing box still writes its section, with two empty fields.
    const EstadoFiltros::Caja &cuenta = e.cuenta ? *e.cuenta : vacia;
    const EstadoFiltros::Caja &ente = e.ente ? *e.ente : vacia;
    return seccion(QStringLiteral("Navigate"), {escapar(e.pagina)})
           + seccion(QStringLiteral("Cuenta"), {campos({cuenta.texto, cuenta.tag})})
           + seccion(QStringLiteral("Ente"), {campos({ente.texto, ente.tag})})
           + seccion(QStringLiteral("Escala"), {campos({QString::number(e.escala), e.tagEscala})})
           + seccion(QStringLiteral("EscalaPeriodo"),
                     {campos({QString::number(e.periodo), e.tagPeriodo})})
           + seccion(QStringLiteral("EscalaFecha"),
                     {campos({QStringLiteral("0"), e.fechas[0], e.tagFechas[0]}),
                      campos({QStringLiteral("1"), e.fechas[1], e.tagFechas[1]})})
           + seccion(QStringLiteral("ValoresEscala"),
                     {campos({QString::number(e.tipo), QString::number(e.estilo),
                              QString::number(e.color)})})
           + arreglos
           + seccion(QStringLiteral("Periodo"), {campos({QString::number(e.mes), e.tagMes})})
           + seccion(QStringLiteral("Articulo"),
                     {campos(e.articulo ? *e.articulo
                                        : QStringList{QStringLiteral("0"), QStringLiteral("0"),
                                                      QStringLiteral("0"), QString()})});
}

bool LeerEstado(const QString &texto, EstadoFiltros &e)
{
    bool alguna = false;
    // Every line of a section is tried in turn: a later valid line overrides an earlier one.
    for (const QStringList &l : leerSeccion(texto, QStringLiteral("ValoresEscala"))) {
        int tipo = 0, estilo = 0, color = 0;
        // Exactly three integers, each within 0 to 255, or the line is ignored: a value such as
        // 300 would not fit the uint8_t fields.
        if (l.size() == 3 && entero(l[0], tipo) && entero(l[1], estilo) && entero(l[2], color)
            && tipo >= 0 && tipo <= 255 && estilo >= 0 && estilo <= 255 && color >= 0
            && color <= 255) {
            e.tipo = uint8_t(tipo);
            e.estilo = uint8_t(estilo);
            e.color = uint8_t(color);
            alguna = true;
        }
    }
    // Pairs each section name with the optional it fills, so both boxes share one loop.
    for (auto [nombre, caja] : {std::pair{"Cuenta", &e.cuenta}, std::pair{"Ente", &e.ente}}) {
        for (const QStringList &l : leerSeccion(texto, QString::fromLatin1(nombre))) {
            if (l.size() >= 2) {
                *caja = EstadoFiltros::Caja{l[0], l[1]};
                alguna = true;
            }
        }
    }
    for (const QStringList &l : leerSeccion(texto, QStringLiteral("Escala"))) {
        // The size check comes first, so no missing field is read; a number is taken only together
        // with its tag.
        if (l.size() >= 2 && entero(l[0], e.escala)) {
            e.tagEscala = l[1];
            alguna = true;
        }
    }
    for (const QStringList &l : leerSeccion(texto, QStringLiteral("EscalaFecha"))) {
        int indice = -1;
        // Only indices 0 and 1 name a date box; any other would fall outside fechas.
        if (l.size() >= 3 && entero(l[0], indice) && (indice == 0 || indice == 1)) {
            e.fechas[indice] = l[1];
            e.tagFechas[indice] = l[2];
            alguna = true;
        }
    }
    for (const char *nombre : kSeccionesArreglos) {
        const QList<QStringList> lineas = leerSeccion(texto, QString::fromLatin1(nombre));
        // A section with no lines leaves the array as it was; otherwise the whole array is
        // replaced by what was read.
        if (lineas.isEmpty())
            continue;
        QList<EstadoFiltros::Elemento> elementos;
        for (const QStringList &l : lineas) {
            EstadoFiltros::Elemento el;
            // A line without its three fields is kept with index -1: the restore stops there.
            if (l.size() < 3 || !entero(l[0], el.indice))
                el.indice = -1;
            // value gives an empty string for a missing field.
            el.valor = l.value(1);
            el.tag = l.value(2);
            elementos << el;
        }
        e.arreglos[QString::fromLatin1(nombre)] = elementos;
        alguna = true;
    }
    for (const QStringList &l : leerSeccion(texto, QStringLiteral("Articulo"))) {
        // The line is kept with all its fields; the fourth, the text, may be missing.
        if (l.size() >= 3) {
            e.articulo = l;
            alguna = true;
        }
    }
    for (const QStringList &l : leerSeccion(texto, QStringLiteral("Periodo"))) {
        if (l.size() >= 2 && entero(l[0], e.mes)) {
            e.tagMes = l[1];
            alguna = true;
        }
    }
    for (const QStringList &l : leerSeccion(texto, QStringLiteral("EscalaPeriodo"))) {
        if (l.size() >= 2 && entero(l[0], e.periodo)) {
            e.tagPeriodo = l[1];
            alguna = true;
        }
    }
    // True once any value was accepted, not merely when a section tag was found.
    return alguna;
}

QString ArchivoEstado(const QString &carpeta, const QString &claveInstancia)
{
    return common::ArchivoInstancia(carpeta, QStringLiteral("lg"), claveInstancia,
                                    QStringLiteral("a.qgr"));
}

} // namespace chartdoc
