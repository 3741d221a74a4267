#include "carpetasesion.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace common {

QString PrepararCarpetaPrivada(const QString &carpeta)
{
    if (!QDir().mkpath(carpeta))
        return {};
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
    return PrepararCarpetaTemporal(
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

} // namespace common
