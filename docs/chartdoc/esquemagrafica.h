#pragma once

#include <QString>
#include <QWebEngineUrlSchemeHandler>

namespace chartdoc {

// Answers "vymchart:w=..&h=..&dataURL=<file>.xml" with the chart drawn as a PNG image, so that a
// web view prints the same chart the chart area shows. Only data files inside `carpeta` (the
// document's temporary folder) are read; any other request fails.
//
// The scheme itself must be registered as a local scheme before the application exists (the
// shell does it); the handler goes on the print view's own profile.
class EsquemaGrafica : public QWebEngineUrlSchemeHandler {
    Q_OBJECT

public:
    static constexpr const char *kEsquema = "vymchart";

    explicit EsquemaGrafica(QString carpeta, QObject *parent = nullptr);
    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    QString m_carpeta;
};

} // namespace chartdoc
