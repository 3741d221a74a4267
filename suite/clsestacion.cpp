/*
 * Names the workstation from the "General/Estacion" setting, falling back to the upper-cased host
 * name, and gives its local "Estacion" folder under the suite's data folder.
 */
#include "clsestacion.h"

#include "suitesettings.h"

#include <QDir>
#include <QHostInfo>

QString clsEstacion::Nombre() const
{
    const QString configured = suite::openSettings()->value(QStringLiteral("General/Estacion")).toString().trimmed();
    return configured.isEmpty() ? QHostInfo::localHostName().toUpper() : configured;
}

QString clsEstacion::CarpetaLocal() const
{
    const QString folder = QDir(suite::dataFolder()).filePath(QStringLiteral("Estacion"));
    QDir().mkpath(folder);
    return folder;
}
