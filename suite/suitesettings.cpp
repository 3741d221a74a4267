#include "suitesettings.h"

#include "common/carpetasesion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace suite {

namespace {
const QString kProductFolder = QStringLiteral("contabilidad");

// The suite's own folders hold the database (accounts, entries, password hashes) and the
// settings: only their owner may enter them.
QString ensured(const QString &path)
{
    common::PrepararCarpetaPrivada(path);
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
    // The settings are rewritten through a file that takes the old one's permissions: the file
    // is made the owner's alone before anything is written to it.
    const QString file = QDir(configFolder()).filePath(QStringLiteral("suite.ini"));
    QFile ini(file);
    if (!ini.exists())
        ini.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    ini.close();
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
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
