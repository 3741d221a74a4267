/*
 * Turns DatosGrafica into a Qt Charts QChart, for display or painted to an image. CrearChart sets
 * the title, then dispatches on the type to the line/area, bar or pie builder. The 3D kinds have
 * no real depth: they get gradient shading, darker outlines and a drop shadow. Line, area and bar
 * charts share agregarEjes, which puts the categories on X and a Y axis with round steps, labelled
 * in the workstation's number format. DibujarImagen lays the chart out in a scene of its own, with
 * animation off, and paints it on white.
 */
#include "dibujografica.h"

#include "vb/format.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QRadialGradient>
#include <QValueAxis>

#include <cmath>

namespace chartdoc {

namespace {

// A flat colour turned into a shading that reads as depth: light from the top left.
QBrush sombreado(const QColor &color, bool torta)
{
    if (torta) {
        // In ObjectBoundingMode the 0..1 coordinates are relative to each slice or bar. A pie
        // slice lightens toward a point up and left of its centre. A bar runs lighter at its left
        // edge, takes its own colour at 60% and ends darker at the right.
        QRadialGradient gradiente(QPointF(0.35, 0.3), 0.9);
        gradiente.setCoordinateMode(QGradient::ObjectBoundingMode);
        gradiente.setColorAt(0, color.lighter(150));
        gradiente.setColorAt(1, color.darker(140));
        return gradiente;
    }
    QLinearGradient gradiente(0, 0, 1, 0);
    gradiente.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradiente.setColorAt(0, color.lighter(135));
    gradiente.setColorAt(0.6, color);
    gradiente.setColorAt(1, color.darker(160));
    return gradiente;
}

double maximo(const DatosGrafica &datos)
{
    // Starting at 0 keeps zero inside the axis: all-positive data start at 0, and all-negative
    // data end at 0.
    double alto = 0;
    for (const SerieGrafica &serie : datos.series)
        for (double v : serie.valores)
            alto = std::max(alto, v);
    return alto;
}

double minimo(const DatosGrafica &datos)
{
    double bajo = 0;
    for (const SerieGrafica &serie : datos.series)
        for (double v : serie.valores)
            bajo = std::min(bajo, v);
    return bajo;
}

void agregarEjes(QChart *chart, const DatosGrafica &datos, QList<QAbstractSeries *> series)
{
    auto *ejeX = new QBarCategoryAxis(chart);
    ejeX->append(datos.categorias);
    ejeX->setTitleText(datos.ejeX);
    // The value axis finds round steps; its labels are the workstation's numbers ("2.000.000"),
    // which the chart's own printf-style labels cannot write.
    QValueAxis escala;
    // The top is padded by 10%, and data with nothing above zero get a top of 1 so the range is
    // never empty. applyNiceNumbers then widens the range to round bounds and sets the tick count.
    escala.setRange(minimo(datos), maximo(datos) > 0 ? maximo(datos) * 1.1 : 1);
    escala.applyNiceNumbers();
    // The shown axis is a category axis whose labels are written here. The QValueAxis above only
    // computes the range.
    auto *ejeY = new QCategoryAxis(chart);
    ejeY->setRange(escala.min(), escala.max());
    ejeY->setTitleText(datos.ejeY);
    ejeY->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // At least two marks. A range of 0 to 100 with 6 ticks gives a step of 20, labelled with 0
    // decimals; a step of 0.5 gets 2 decimals.
    const int marcas = std::max(2, escala.tickCount());
    const double paso = (escala.max() - escala.min()) / (marcas - 1);
    const int decimales = std::abs(paso - std::round(paso)) < 1e-9 ? 0 : 2;
    for (int i = 0; i < marcas; ++i) {
        const double valor = escala.min() + paso * i;
        ejeY->append(vb::FormatNumber(vb::Variant(valor), decimales), valor);
    }
    // The axes are added to the chart before the series attach to them; each series is attached to
    // both.
    chart->addAxis(ejeX, Qt::AlignBottom);
    chart->addAxis(ejeY, Qt::AlignLeft);
    for (QAbstractSeries *serie : series) {
        serie->attachAxis(ejeX);
        serie->attachAxis(ejeY);
    }
}

void barras(QChart *chart, const DatosGrafica &datos, bool profundidad)
{
    auto *serie = new QBarSeries(chart);
    for (const SerieGrafica &s : datos.series) {
        auto *set = new QBarSet(s.nombre, serie);
        for (double v : s.valores)
            set->append(v);
        serie->append(set);
        // A brush is set only when the series has a colour or is 3D; a 3D series without a colour
        // shades the set's current colour.
        if (s.color.isValid() || profundidad) {
            const QColor color = s.color.isValid() ? s.color : set->color();
            set->setBrush(profundidad ? sombreado(color, false) : QBrush(color));
            if (profundidad)
                set->setPen(QPen(color.darker(180)));
        }
    }
    chart->addSeries(serie);
    agregarEjes(chart, datos, {serie});
}

QList<QAbstractSeries *> lineas(QChart *chart, const DatosGrafica &datos, bool area)
{
    QList<QAbstractSeries *> agregadas;
    for (const SerieGrafica &s : datos.series) {
        auto *linea = new QLineSeries(chart);
        for (qsizetype i = 0; i < s.valores.size(); ++i)
            linea->append(static_cast<double>(i), s.valores.at(i));
        QAbstractSeries *serie = linea;
        if (area) {
            // The line becomes the area's upper edge and is re-parented to it, so it is deleted
            // with the area. An alpha of 170 out of 255 lets overlapping areas show through.
            auto *relleno = new QAreaSeries(linea);
            linea->setParent(relleno);
            serie = relleno;
            if (s.color.isValid()) {
                QColor transparente = s.color;
                transparente.setAlpha(170);
                relleno->setBrush(transparente);
                relleno->setPen(QPen(s.color, 2));
            }
        } else {
            if (s.color.isValid())
                linea->setPen(QPen(s.color, 2.5));
            linea->setPointsVisible(true);
        }
        serie->setName(s.nombre);
        chart->addSeries(serie);
        agregadas << serie;
    }
    agregarEjes(chart, datos, agregadas);
    return agregadas;
}

void torta(QChart *chart, const DatosGrafica &datos, bool profundidad)
{
    auto *serie = new QPieSeries(chart);
    // Only the first series is drawn; any others are ignored.
    if (!datos.series.isEmpty()) {
        const SerieGrafica &s = datos.series.first();
        for (qsizetype i = 0; i < s.valores.size(); ++i) {
            const QString etiqueta
                = i < datos.categorias.size() ? datos.categorias.at(i) : QString::number(i + 1);
            // Negative values are drawn as empty slices.
            QPieSlice *porcion = serie->append(etiqueta, std::max(0.0, s.valores.at(i)));
            const QColor color = s.colores.value(i);
            if (color.isValid() || profundidad) {
                const QColor base = color.isValid() ? color : porcion->color();
                porcion->setBrush(profundidad ? sombreado(base, true) : QBrush(base));
            }
        }
    }
    serie->setLabelsVisible(true);
    // The slices carry their own labels.
    chart->legend()->hide();
    if (profundidad) {
        serie->setPieSize(0.75);
        for (QPieSlice *porcion : serie->slices())
            porcion->setBorderColor(QColor(0, 0, 0, 90));
    }
    chart->addSeries(serie);
}

} // namespace

QChart *CrearChart(const DatosGrafica &datos)
{
    auto *chart = new QChart;
    // Titles are HTML-escaped because the subtitle is joined with markup, so a "<" in a caption
    // shows literally.
    QString titulo = datos.titulo.toHtmlEscaped();
    if (!datos.subtitulo.isEmpty())
        titulo += QStringLiteral("<br><small>") + datos.subtitulo.toHtmlEscaped()
                  + QStringLiteral("</small>");
    chart->setTitle(titulo);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Invalid data give a chart with its title but no series.
    if (!datos.valido)
        return chart;
    switch (datos.tipo) {
    case TipoDibujo::Lineas:
        lineas(chart, datos, false);
        break;
    case TipoDibujo::Area:
        lineas(chart, datos, true);
        break;
    case TipoDibujo::Barras:
        barras(chart, datos, false);
        break;
    case TipoDibujo::Barras3D:
        barras(chart, datos, true);
        break;
    case TipoDibujo::Torta:
        torta(chart, datos, false);
        break;
    case TipoDibujo::Torta3D:
        torta(chart, datos, true);
        break;
    }
    if (datos.tipo == TipoDibujo::Barras3D || datos.tipo == TipoDibujo::Torta3D)
        chart->setDropShadowEnabled(true);
    chart->setAnimationOptions(datos.animacion ? QChart::SeriesAnimations : QChart::NoAnimation);
    return chart;
}

QImage DibujarImagen(const DatosGrafica &datos, QSize tamano)
{
    // A copy with animation off, so the painted frame is the finished chart.
    DatosGrafica quieto = datos;
    quieto.animacion = false;
    // The chart laid out at the image's size in a scene of its own (the scene owns it).
    QGraphicsScene escena;
    QChart *chart = CrearChart(quieto);
    escena.addItem(chart);
    const QRectF area(QPointF(0, 0), QSizeF(tamano));
    // The chart and the scene both take the image's size, so the layout is done for exactly that
    // many pixels.
    chart->setGeometry(area);
    escena.setSceneRect(area);
    QImage imagen(tamano, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    // Renders the scene area onto the same area of the image, one to one.
    escena.render(&pintor, area, area);
    return imagen;
}

} // namespace chartdoc
