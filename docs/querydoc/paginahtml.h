#pragma once

#include <QString>

namespace grid {
class FlexGrid;
}

namespace querydoc {

// The report's HTML page of a grid (the page the shared grid-to-HTML module lays out, at the
// report's width and in its style).
QString ExportarGrillaHTML(const grid::FlexGrid &grilla, const QString &titulo,
                           const QString &empresa, const QString &pie, const QString &fechaHora);

} // namespace querydoc
