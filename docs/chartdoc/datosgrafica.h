#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace chartdoc {

// The kinds of chart a data file can ask for (its root's "type").
enum class TipoDibujo { Lineas, Barras, Barras3D, Torta, Torta3D, Area };

struct SerieGrafica {
    QString nombre;
    QColor color;          // invalid: the chart's own colour
    QList<double> valores; // one per category
    QList<QColor> colores; // per value (slices of a pie); invalid where not given
};

// One chart's data file, as README.md fixes it.
struct DatosGrafica {
    bool valido = false; // false: the file was missing or broken, the chart is drawn empty
    bool animacion = false;
    TipoDibujo tipo = TipoDibujo::Lineas;
    QString titulo;
    QString subtitulo;
    QString ejeX;
    QString ejeY;
    QStringList categorias;
    QList<SerieGrafica> series;
};

// A chart named by a page: its size in pixels and its data file.
struct ChartPagina {
    int ancho = 0;
    int alto = 0;
    QString datos;
};

DatosGrafica LeerDatosGrafica(const QByteArray &xml);
DatosGrafica LeerArchivoDatos(const QString &ruta);

// The charts of a page's text, in their order: every "vymchart:" source with "&dataURL=" and a
// path ending ".xml".
QList<ChartPagina> ChartsDePagina(const QString &pagina);
// One "vymchart:" address ("vymchart:w=600&h=400&dataURL=/ruta/datos.xml"); an address without
// a data file gives a chart with an empty path.
ChartPagina LeerDireccionChart(const QString &direccion);

} // namespace chartdoc
