/*
 * Shows the charts of a page in a grid, in place of a browser control. Navigate records the page
 * and empties the grid. Unless the page is "about:blank", it reads the page file as UTF-8 and
 * builds a chart view for each of the first four charts the page lists, each from its own data
 * file. LocationURL returns the last page given, even one that could not be read.
 */
#include "areagrafica.h"

#include "datosgrafica.h"
#include "dibujografica.h"

#include <QChartView>
#include <QFile>
#include <QGridLayout>
#include <QUrl>

namespace chartdoc {

namespace {

// Charts listed after the fourth are not shown.
constexpr int kMaximoCharts = 4;

// An unreadable file gives an empty string rather than an error.
QString textoPagina(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(archivo.readAll());
}

} // namespace

AreaGrafica::AreaGrafica(QWidget *parent) : QWidget(parent), m_grilla(new QGridLayout(this))
{
    m_grilla->setContentsMargins(0, 0, 0, 0);
    m_grilla->setSpacing(6);
}

int AreaGrafica::cantidadCharts() const
{
    return m_grilla->count();
}

void AreaGrafica::vaciar()
{
    // takeAt(0) until it returns null removes every item; each chart view and its layout item are
    // deleted.
    while (QLayoutItem *item = m_grilla->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void AreaGrafica::Navigate(const QString &pagina)
{
    m_pagina = pagina;
    vaciar();
    if (pagina.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0)
        return;
    QString ruta = pagina;
    if (ruta.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        ruta = QUrl(ruta).toLocalFile();
    const QList<ChartPagina> charts = ChartsDePagina(textoPagina(ruta));
    const qsizetype cantidad = std::min<qsizetype>(charts.size(), kMaximoCharts);
    // One chart fills one cell; more use two columns: 2 charts make one row, 3 make two rows with
    // the third spanning both columns, 4 make a 2×2 grid.
    const int columnas = cantidad > 1 ? 2 : 1;
    for (qsizetype i = 0; i < cantidad; ++i) {
        auto *vista = new QChartView(CrearChart(LeerArchivoDatos(charts.at(i).datos)), this);
        vista->setRenderHint(QPainter::Antialiasing);
        vista->setObjectName(QStringLiteral("chart%1").arg(i));
        // Three charts: the third takes the whole lower row.
        const bool solo = cantidad == 3 && i == 2;
        m_grilla->addWidget(vista, static_cast<int>(i / columnas), static_cast<int>(i % columnas),
                            1, solo ? 2 : 1);
    }
    // Every row and column in use takes an equal share, whatever the charts ask for.
    const int filas = static_cast<int>((cantidad + columnas - 1) / columnas);
    // Only rows and columns 0 and 1 can be in use, since there are at most four charts.
    for (int i = 0; i < 2; ++i) {
        m_grilla->setRowStretch(i, i < filas ? 1 : 0);
        m_grilla->setColumnStretch(i, i < columnas ? 1 : 0);
    }
}

} // namespace chartdoc
