/*
 * Makes a printable copy of a chart page. It finds the data-file paths the page text names, copies
 * each data file beside itself with animation off, points the page text at the copies and writes
 * it under a new name. The file helpers read and write whole files as UTF-8.
 */
#include "copiasimpresion.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace chartdoc {

namespace {

const QString kDataUrl = QStringLiteral("&dataURL=");
const QString kXml = QStringLiteral(".xml");

// The data paths the page names, each once, in their order.
QStringList rutasDatos(const QString &pagina)
{
    QStringList rutas;
    qsizetype desde = 0;
    while (true) {
        // Scanning resumes after the previous path. A path runs from just after "&dataURL="
        // through the first ".xml" after it, so "&dataURL=/d/v.xml'" yields "/d/v.xml".
        const qsizetype inicio = pagina.indexOf(kDataUrl, desde, Qt::CaseInsensitive);
        if (inicio < 0)
            break;
        const qsizetype ruta = inicio + kDataUrl.size();
        const qsizetype fin = pagina.indexOf(kXml, ruta, Qt::CaseInsensitive);
        // A "&dataURL=" with no later ".xml" ends the scan; the paths found before it are kept.
        if (fin < 0)
            break;
        const QString encontrada = pagina.mid(ruta, fin + kXml.size() - ruta);
        bool repetida = false;
        // Paths compare case-insensitively, so "/d/V.xml" and "/d/v.xml" count once, in the
        // spelling seen first.
        for (const QString &r : rutas)
            repetida = repetida || r.compare(encontrada, Qt::CaseInsensitive) == 0;
        if (!repetida)
            rutas << encontrada;
        desde = fin + kXml.size();
    }
    return rutas;
}

} // namespace

QString LeerArchivo(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(archivo.readAll());
}

bool GrabarArchivo(const QString &ruta, const QString &texto)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = (texto + QStringLiteral("\r\n")).toUtf8();
    // True only when every byte was written and flushed.
    return archivo.write(bytes) == bytes.size() && archivo.flush();
}

QString SinAnimacion(const QString &datos)
{
    QString texto = datos;
    // When any "animation=" is present, only the quoted '1' forms are changed and nothing is
    // inserted, so other values stay as they are.
    if (texto.contains(QLatin1String("animation="), Qt::CaseInsensitive)) {
        texto.replace(QLatin1String("animation='1'"), QLatin1String("animation='0'"),
                      Qt::CaseInsensitive);
        texto.replace(QLatin1String("animation=\"1\""), QLatin1String("animation=\"0\""),
                      Qt::CaseInsensitive);
        return texto;
    }
    const qsizetype raiz = texto.indexOf(QLatin1String("<graph"), 0, Qt::CaseInsensitive);
    // raiz + 6 falls just after "<graph", so "<graph caption='x'>" becomes "<graph animation='0'
    // caption='x'>".
    if (raiz >= 0)
        texto.insert(raiz + 6, QLatin1String(" animation='0' "));
    return texto;
}

QString CrearCopiasImpresion(const QString &pagina)
{
    if (!QFileInfo(pagina).isFile())
        return {};
    QString texto = LeerArchivo(pagina);
    const QStringList rutas = rutasDatos(texto);
    if (rutas.isEmpty())
        return {};
    // Every data file is checked before anything is written, so a missing one leaves no copies
    // behind.
    for (const QString &ruta : rutas) {
        if (!QFileInfo(ruta).isFile())
            return {};
    }
    for (const QString &ruta : rutas) {
        QString copia = ruta;
        // "/d/v.xml" becomes "/d/va.xml", and each page reference to that path is rewritten to
        // match.
        copia.replace(kXml, QStringLiteral("a.xml"), Qt::CaseInsensitive);
        texto.replace(ruta, copia, Qt::CaseInsensitive);
        if (!QFileInfo::exists(copia))
            GrabarArchivo(copia, SinAnimacion(LeerArchivo(ruta)));
    }
    QString copiaPagina = pagina;
    // "p.htm" becomes "pa.htm"; "p.html" becomes "pa.html".
    copiaPagina.replace(QLatin1String(".htm"), QLatin1String("a.htm"), Qt::CaseInsensitive);
    GrabarArchivo(copiaPagina, texto);
    return copiaPagina;
}

} // namespace chartdoc
