#include "suitesettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace suite {

namespace {
const QString kProductFolder = QStringLiteral("contabilidad");

QString ensured(const QString &path)
{
    QDir().mkpath(path);
    return path;
}
} // namespace

QString configFolder()
{
    return ensured(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                       .filePath(kProductFolder));
}

QString dataFolder()
{
    return ensured(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                       .filePath(kProductFolder));
}

std::unique_ptr<QSettings> openSettings()
{
    return std::make_unique<QSettings>(QDir(configFolder()).filePath(QStringLiteral("suite.ini")),
                                       QSettings::IniFormat);
}

QString installationRoot()
{
    const QString configured = openSettings()->value(QStringLiteral("General/Path")).toString();
    if (!configured.isEmpty())
        return QDir::cleanPath(configured);
    const QString programFolder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                               : QDir::currentPath();
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral("..")));
}

QString keyGroup(const QString &appKey)
{
    const QString key = appKey.trimmed().toLower();
    return key.isEmpty() ? QStringLiteral("General") : key;
}

} // namespace suite
