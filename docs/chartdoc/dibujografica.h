#pragma once

#include "datosgrafica.h"

#include <QImage>
#include <QSize>

class QChart;

namespace chartdoc {

// A chart of the data, animated when the data asks for it. QtCharts draws no depth: the 3D
// kinds get a shading that suggests it. The caller owns the chart.
QChart *CrearChart(const DatosGrafica &datos);

// The chart drawn once, without animation, at `tamano` pixels (the printed chart).
QImage DibujarImagen(const DatosGrafica &datos, QSize tamano);

} // namespace chartdoc
