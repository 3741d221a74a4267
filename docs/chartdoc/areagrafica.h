#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;

namespace chartdoc {

// The chart area: it stands in for the browser the chart page was written for. Sent to a page,
// it reads the page and draws every chart the page names from its data file, one to four laid
// out in a grid; "about:blank" (or a page it cannot read) clears it.
class AreaGrafica : public QWidget {
    Q_OBJECT

public:
    explicit AreaGrafica(QWidget *parent = nullptr);

    void Navigate(const QString &pagina);
    const QString &LocationURL() const { return m_pagina; }
    int cantidadCharts() const;

private:
    void vaciar();

    QGridLayout *m_grilla;
    QString m_pagina = QStringLiteral("about:blank");
};

} // namespace chartdoc
