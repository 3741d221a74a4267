/*
 * Deletes, at exit, the temporary files one session left behind and the query spreadsheets of any
 * session. Both deletions use one directory walk, borrarSi, which takes a name predicate. Names
 * match by a case-insensitive prefix and suffix that must both fit in the name.
 */
#include "limpiezasalida.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace shell::startup {

namespace {

bool empiezaYTermina(const QString &nombre, const QString &inicio, const QString &fin)
{
    // The length check leaves room for both parts, so the prefix and suffix cannot share
    // characters; "qvqy.xls" is exactly 4 + 4 and still matches.
    return nombre.size() >= inicio.size() + fin.size()
        && nombre.startsWith(inicio, Qt::CaseInsensitive) && nombre.endsWith(fin, Qt::CaseInsensitive);
}

// Spreadsheets that queries leave in the folder "temp", of any session: written as ".xlsx" here,
// as ".xls" by older copies.
bool EsHojaTemporal(const QString &nombre)
{
    return empiezaYTermina(nombre, QStringLiteral("qvqy"), QStringLiteral(".xls"))
        || empiezaYTermina(nombre, QStringLiteral("qvqy"), QStringLiteral(".xlsx"));
}

int borrarSi(const QDir &carpeta, const std::function<bool(const QString &)> &borrar)
{
    int borrados = 0;
    // Only files, hidden ones included, are listed, so a directory named like a session file is
    // never removed.
    for (const QString &nombre : carpeta.entryList(QDir::Files | QDir::Hidden)) {
        // A failed remove is not counted and leaves the file in place.
        if (borrar(nombre) && QFile::remove(carpeta.filePath(nombre)))
            ++borrados;
    }
    return borrados;
}

} // namespace

bool EsArchivoDeSesion(const QString &nombre, const QString &claveSesion)
{
    // Without a key no name is a session's own, so nothing is deleted.
    if (claveSesion.isEmpty())
        return false;
    // The trailing "_" makes the key end exactly there, so key "1234" does not match
    // "csctmp_12345_home.htm".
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
    // The sum counts this session's files in the folder plus the spreadsheets deleted from its
    // subfolder "temp".
    return borrarSi(carpeta,
                    [&](const QString &nombre) { return EsArchivoDeSesion(nombre, claveSesion); })
         + borrarSi(QDir(carpeta.filePath(QStringLiteral("temp"))), EsHojaTemporal);
}

} // namespace shell::startup
