/*
 * Reads a chart's XML data file into DatosGrafica, and picks chart sizes and data paths out of the
 * "vymchart:" sources in a page. Parsing is lenient: an unknown type falls back to lines, a bad
 * number to 0 and a bad colour to an invalid QColor. Only text that is not XML, or a root not
 * named "graph", leaves valido false.
 */
#include "datosgrafica.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>

namespace chartdoc {

namespace {

const QString kDataUrl = QStringLiteral("&dataURL=");

TipoDibujo tipoDe(const QString &texto)
{
    // Compared trimmed and lower-cased, so "Bars3D" works; anything else, including empty, gives
    // Lineas.
    const QString t = texto.trimmed().toLower();
    if (t == u"bars")
        return TipoDibujo::Barras;
    if (t == u"bars3d")
        return TipoDibujo::Barras3D;
    if (t == u"pie")
        return TipoDibujo::Torta;
    if (t == u"pie3d")
        return TipoDibujo::Torta3D;
    if (t == u"area")
        return TipoDibujo::Area;
    return TipoDibujo::Lineas;
}

QColor colorDe(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    // The '#' is optional: "FF0000" and "#FF0000" give the same colour. Anything QColor cannot
    // parse comes back invalid, which the drawing treats as "not given".
    QColor color(t.startsWith(u'#') ? t : u'#' + t);
    return color.isValid() ? color : QColor();
}

double valorDe(const QDomElement &set)
{
    bool ok = false;
    // A set with no readable value counts as 0, so valores keeps one entry per set, in step with
    // colores.
    const double valor = set.attribute(QStringLiteral("value")).trimmed().toDouble(&ok);
    return ok ? valor : 0.0;
}

} // namespace

DatosGrafica LeerDatosGrafica(const QByteArray &xml)
{
    DatosGrafica datos;
    QDomDocument documento;
    if (!documento.setContent(xml))
        return datos;
    const QDomElement raiz = documento.documentElement();
    // The root's name is compared case-sensitively.
    if (raiz.tagName() != u"graph")
        return datos;
    datos.valido = true;
    // Only exactly "1", after trimming, turns animation on.
    datos.animacion = raiz.attribute(QStringLiteral("animation")).trimmed() == u"1";
    datos.tipo = tipoDe(raiz.attribute(QStringLiteral("type")));
    datos.titulo = raiz.attribute(QStringLiteral("caption"));
    datos.subtitulo = raiz.attribute(QStringLiteral("subcaption"));
    datos.ejeX = raiz.attribute(QStringLiteral("xAxisName"));
    datos.ejeY = raiz.attribute(QStringLiteral("yAxisName"));
    // Categories are read from the first <categories> element only.
    for (QDomElement c = raiz.firstChildElement(QStringLiteral("categories"))
                             .firstChildElement(QStringLiteral("category"));
         !c.isNull(); c = c.nextSiblingElement(QStringLiteral("category")))
        datos.categorias << c.attribute(QStringLiteral("name"));
    for (QDomElement d = raiz.firstChildElement(QStringLiteral("dataset")); !d.isNull();
         d = d.nextSiblingElement(QStringLiteral("dataset"))) {
        SerieGrafica serie;
        serie.nombre = d.attribute(QStringLiteral("seriesName"));
        serie.color = colorDe(d.attribute(QStringLiteral("color")));
        for (QDomElement s = d.firstChildElement(QStringLiteral("set")); !s.isNull();
             s = s.nextSiblingElement(QStringLiteral("set"))) {
            serie.valores << valorDe(s);
            serie.colores << colorDe(s.attribute(QStringLiteral("color")));
        }
        datos.series << serie;
    }
    return datos;
}

DatosGrafica LeerArchivoDatos(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    return LeerDatosGrafica(archivo.readAll());
}

ChartPagina LeerDireccionChart(const QString &direccion)
{
    ChartPagina chart;
    QString resto = direccion.trimmed();
    if (resto.startsWith(QLatin1String("vymchart:"), Qt::CaseInsensitive))
        resto = resto.mid(9);
    const qsizetype inicio = resto.indexOf(kDataUrl, 0, Qt::CaseInsensitive);
    // Only the part before "&dataURL=" is split into options, so a '&' inside the path never
    // splits it.
    const QString opciones = inicio < 0 ? resto : resto.left(inicio);
    for (const QString &par : opciones.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const QString clave = par.section(u'=', 0, 0).trimmed().toLower();
        // "w=600" gives 600; a missing or non-numeric value gives 0 through toInt.
        const int valor = par.section(u'=', 1).trimmed().toInt();
        if (clave == u"w")
            chart.ancho = valor;
        else if (clave == u"h")
            chart.alto = valor;
    }
    if (inicio < 0)
        return chart;
    const QString ruta = resto.mid(inicio + kDataUrl.size());
    // The path is cut after its first ".xml", so "/r/d.xml&x=1" gives "/r/d.xml"; without ".xml"
    // the path stays empty.
    const qsizetype fin = ruta.indexOf(QLatin1String(".xml"), 0, Qt::CaseInsensitive);
    if (fin >= 0)
        chart.datos = ruta.left(fin + 4);
    return chart;
}

QList<ChartPagina> ChartsDePagina(const QString &pagina)
{
    // Matches a src attribute whose value starts with "vymchart:"; \1 requires the closing quote
    // to be the same as the opening one.
    static const QRegularExpression fuente(
        QStringLiteral("src\\s*=\\s*([\"'])(vymchart:[^\"']*)\\1"),
        QRegularExpression::CaseInsensitiveOption);
    QList<ChartPagina> charts;
    for (auto it = fuente.globalMatch(pagina); it.hasNext();) {
        const ChartPagina chart = LeerDireccionChart(it.next().captured(2));
        // Sources without a data path are dropped.
        if (!chart.datos.isEmpty())
            charts << chart;
    }
    return charts;
}

} // namespace chartdoc
