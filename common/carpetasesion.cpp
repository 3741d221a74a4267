#include "carpetasesion.h"

#include <QDir>
#include <QStandardPaths>

namespace common {

QString PrepararCarpetaTemporal(const QString &base)
{
    const QString carpeta = QDir(base).filePath(QStringLiteral("Interface"));
    return QDir().mkpath(carpeta) ? carpeta : QString();
}

QString CarpetaTemporalSesion()
{
    return PrepararCarpetaTemporal(
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

} // namespace common
