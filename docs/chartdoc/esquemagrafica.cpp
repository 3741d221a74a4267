/*
 * Serves chart images to a web view. A request names a data file and a size, and the file must lie
 * inside the handler's folder. The chart is then drawn from that file and answered as a PNG held
 * in memory.
 */
#include "esquemagrafica.h"

#include "datosgrafica.h"
#include "dibujografica.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QWebEngineUrlRequestJob>

namespace chartdoc {

namespace {

constexpr int kAnchoPorDefecto = 600;
constexpr int kAltoPorDefecto = 400;
constexpr int kLadoMaximo = 4000;

int lado(int pedido, int porDefecto)
{
    // Sizes of zero or less take the default; larger ones stop at 4000 pixels.
    return pedido > 0 ? std::min(pedido, kLadoMaximo) : porDefecto;
}

bool dentroDe(const QString &ruta, const QString &carpeta)
{
    if (carpeta.isEmpty())
        return false;
    const QString archivo = QFileInfo(ruta).canonicalFilePath();
    const QString base = QDir(carpeta).canonicalPath();
    // Both paths are resolved first, so links and ".." cannot step out, and a missing file
    // resolves empty and fails. The added "/" keeps out a sibling folder that shares the prefix.
    return !archivo.isEmpty() && !base.isEmpty() && archivo.startsWith(base + u'/');
}

} // namespace

EsquemaGrafica::EsquemaGrafica(QString carpeta, QObject *parent)
    : QWebEngineUrlSchemeHandler(parent), m_carpeta(std::move(carpeta))
{
}

void EsquemaGrafica::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QString direccion = QUrl::fromPercentEncoding(job->requestUrl().toEncoded());
    const ChartPagina chart = LeerDireccionChart(direccion);
    if (chart.datos.isEmpty() || !dentroDe(chart.datos, m_carpeta)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QImage imagen
        = DibujarImagen(LeerArchivoDatos(chart.datos), QSize(lado(chart.ancho, kAnchoPorDefecto),
                                                             lado(chart.alto, kAltoPorDefecto)));
    // The buffer is the job's child and goes with it; reopening it for reading rewinds it to the
    // PNG's first byte.
    auto *buffer = new QBuffer(job);
    buffer->open(QIODevice::WriteOnly);
    imagen.save(buffer, "PNG");
    buffer->close();
    buffer->open(QIODevice::ReadOnly);
    job->reply("image/png", buffer);
}

} // namespace chartdoc
