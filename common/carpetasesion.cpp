/*
 * Makes the session's private temporary folder under the user's cache location, and checks the
 * names of per-instance files before they are built there. ArchivoInstancia checks the key first,
 * then checks that the folder lies inside the session folder, and raises vb::Error when either
 * check fails.
 */
#include "carpetasesion.h"

#include "vb/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace common {

namespace {

const QString kFuente = QStringLiteral("ArchivoInstancia");

// Where the session's folder is, without making or changing it.
QString RutaCarpetaTemporalSesion()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("Interface"));
}

bool dentroDe(const QString &carpeta, const QString &raiz)
{
    const QString real = QFileInfo(carpeta).canonicalFilePath();
    const QString base = QFileInfo(raiz).canonicalFilePath();
    // Canonical paths resolve links and ".." and are empty for a path that does not exist, so a
    // missing folder is never inside. The added "/" keeps a sibling such as "Interface2" from
    // passing as inside "Interface".
    return !real.isEmpty() && !base.isEmpty() && (real == base || real.startsWith(base + u'/'));
}

} // namespace

QString PrepararCarpetaPrivada(const QString &carpeta)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(carpeta))
        return {};
    // Owner-only permissions are set on every call, so a folder left open by an earlier run is
    // closed again.
    QFile::setPermissions(carpeta,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return carpeta;
}

QString PrepararCarpetaTemporal(const QString &base)
{
    // Pages and exports in progress hold the books' figures: the folder is the user's alone.
    return PrepararCarpetaPrivada(QDir(base).filePath(QStringLiteral("Interface")));
}

QString CarpetaTemporalSesion()
{
    return PrepararCarpetaPrivada(RutaCarpetaTemporalSesion());
}

void ComprobarClaveInstancia(const QString &clave)
{
    static const QRegularExpression forma(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+_[0-9]+")));
    // The whole key must match: "12_0930" passes, while "12_09/.." or "12" is refused.
    if (!clave.isEmpty() && !forma.match(clave).hasMatch())
        throw vb::Error(vb::err::InvalidProcedureCall,
                        QStringLiteral("La clave de instancia «%1» no es válida: se forma con la "
                                       "clave de la sesión, «_» y la hora, solo con dígitos.")
                            .arg(clave),
                        kFuente);
}

QString ArchivoInstancia(const QString &carpeta, const QString &prefijo, const QString &clave,
                         const QString &sufijo)
{
    ComprobarClaveInstancia(clave);
    // A name is only checked: making or changing folders is the session's business.
    if (!dentroDe(carpeta, RutaCarpetaTemporalSesion()))
        throw vb::Error(vb::err::InvalidProcedureCall,
                        QStringLiteral("La carpeta «%1» no es la carpeta temporal de la sesión: los "
                                       "archivos de los documentos solo se escriben en ella.")
                            .arg(carpeta),
                        kFuente);
    return QDir(carpeta).filePath(prefijo + clave + sufijo);
}

} // namespace common
