#include "limpiezasalida.h"

#include <QDir>
#include <QFile>

namespace shell::startup {

namespace {

bool empiezaYTermina(const QString &nombre, const QString &inicio, const QString &fin)
{
    return nombre.size() >= inicio.size() + fin.size()
        && nombre.startsWith(inicio, Qt::CaseInsensitive) && nombre.endsWith(fin, Qt::CaseInsensitive);
}

} // namespace

bool EsArchivoDeSesion(const QString &nombre, const QString &claveSesion)
{
    if (claveSesion.isEmpty())
        return false;
    const QString paginas = QStringLiteral("csctmp_") + claveSesion + u'_';
    return empiezaYTermina(nombre, paginas, QStringLiteral(".htm"))
        || empiezaYTermina(nombre, paginas, QStringLiteral(".xml"))
        || empiezaYTermina(nombre, QStringLiteral("lg") + claveSesion + u'_', QStringLiteral(".qgr"));
}

int BorrarArchivosSesion(const QString &carpetaTemporal, const QString &claveSesion)
{
    if (carpetaTemporal.isEmpty())
        return 0;
    const QDir carpeta(carpetaTemporal);
    int borrados = 0;
    for (const QString &nombre : carpeta.entryList(QDir::Files | QDir::Hidden)) {
        if (EsArchivoDeSesion(nombre, claveSesion) && QFile::remove(carpeta.filePath(nombre)))
            ++borrados;
    }
    return borrados;
}

} // namespace shell::startup
