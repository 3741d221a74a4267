/*
 * Maps a browser address to a hosted document. The file name before ".vbd" names the document, and
 * the document registry decides whether it can be created; Crear asks the registry for a new
 * widget. Each known system document is paired with its library, and every other name passes an
 * empty library.
 */
#include "documentosalojados.h"

#include "common/registrodocumentos.h"

#include <QFileInfo>
#include <QUrl>

namespace shell {

namespace {

const QString kExtension = QStringLiteral(".vbd");

// The library of each document of the system; others (the price update, the article-type tree)
// come from outside and are present only when something registered them.
QString bibliotecaDe(const QString &nombre)
{
    const QString clave = nombre.toLower();
    // The name is lower-cased first, so "vymQuery2008" and "VYMQUERY2008" map alike.
    if (clave == u"vymquery2008")
        return QStringLiteral("querydoc");
    if (clave == u"vymqueryg2008")
        return QStringLiteral("chartdoc");
    if (clave == u"vymingasiento")
        return QStringLiteral("journaldoc");
    return {};
}

bool disponible(const QString &nombre)
{
    return common::RegistroDocumentos::instance().disponible(nombre, bibliotecaDe(nombre));
}

} // namespace

QString DocumentosAlojados::NombreDocumento(const QString &direccion)
{
    // With no "?", indexOf gives -1 and left(-1) returns the whole string, so the query is dropped
    // only when present.
    QString ruta = direccion.left(direccion.indexOf(QLatin1Char('?')));
    // A file URL becomes a local path; any other address must already be an absolute path.
    if (ruta.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        ruta = QUrl(ruta).toLocalFile();
    else if (!ruta.startsWith(QLatin1Char('/')))
        return {};
    const QString archivo = QFileInfo(ruta).fileName();
    // A bare ".vbd" has no name and yields empty, as does any other extension.
    if (archivo.size() <= kExtension.size() || !archivo.endsWith(kExtension, Qt::CaseInsensitive))
        return {};
    return archivo.chopped(kExtension.size());
}

QWidget *DocumentosAlojados::Crear(const QString &direccion)
{
    const QString nombre = NombreDocumento(direccion);
    if (nombre.isEmpty() || !disponible(nombre))
        return nullptr;
    return common::RegistroDocumentos::instance().crear(nombre, direccion);
}

bool DocumentosAlojados::Instalado(const QString &nombre)
{
    return disponible(nombre);
}

QString DocumentosAlojados::DocumentoFaltante(const QString &direccion)
{
    const QString nombre = NombreDocumento(direccion);
    if (nombre.isEmpty() || disponible(nombre))
        return {};
    return nombre;
}

} // namespace shell
