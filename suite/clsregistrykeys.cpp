/*
 * Emulates registry keys as groups of the suite settings file under "Registro/Maquina" or
 * "Registro/Usuario", the handle being the group path. A key exists only while its group holds a
 * value, so CrearClave gives a new key an empty "@" value. Writes are synced at once and answer
 * the settings status.
 */
#include "clsregistrykeys.h"

#include "suitesettings.h"

// Backslashes become "/" and outer slashes go: HKEY_CURRENT_USER with "\Software\A\" gives
// "Registro/Usuario/Software/A". Every hive except HKEY_LOCAL_MACHINE maps to the user root, and
// an empty path gives the root itself.
QString clsRegistryKeys::groupOf(int32_t hive, const QString &path)
{
    QString cleaned = path.trimmed();
    cleaned.replace(u'\\', u'/');
    while (cleaned.startsWith(u'/'))
        cleaned.remove(0, 1);
    while (cleaned.endsWith(u'/'))
        cleaned.chop(1);
    const QString root = hive == HKEY_LOCAL_MACHINE ? QStringLiteral("Registro/Maquina")
                                                     : QStringLiteral("Registro/Usuario");
    return cleaned.isEmpty() ? root : root + u'/' + cleaned;
}

namespace {
// A key exists once it holds a value; "@", the name of a key's default value, marks an empty one.
const QString kDefaultValue = QStringLiteral("@");

bool keyExists(QSettings &settings, const QString &group)
{
    settings.beginGroup(group);
    const bool any = !settings.allKeys().isEmpty();
    settings.endGroup();
    return any;
}
} // namespace

// When the key does not exist, `handle` is left as it was.
bool clsRegistryKeys::AbrirClave(int32_t hive, const QString &path, QString &handle)
{
    const QString group = groupOf(hive, path);
    if (!keyExists(*suite::openSettings(), group))
        return false;
    handle = group;
    return true;
}

// The handle is set even when the sync then fails.
bool clsRegistryKeys::CrearClave(int32_t hive, const QString &path, QString &handle)
{
    handle = groupOf(hive, path);
    auto settings = suite::openSettings();
    if (!keyExists(*settings, handle))
        settings->setValue(handle + u'/' + kDefaultValue, QString());
    settings->sync();
    return settings->status() == QSettings::NoError;
}

// A value that is not stored answers false and leaves `value` as it was.
bool clsRegistryKeys::LeerValor(const QString &handle, const QString &name, QString &value)
{
    if (handle.isEmpty())
        return false;
    const QVariant stored = suite::openSettings()->value(handle + u'/' + name);
    if (!stored.isValid())
        return false;
    value = stored.toString();
    return true;
}

bool clsRegistryKeys::GrabarValor(const QString &handle, const QString &name, const QString &value)
{
    if (handle.isEmpty() || name.isEmpty())
        return false;
    auto settings = suite::openSettings();
    settings->setValue(handle + u'/' + name, value);
    settings->sync();
    return settings->status() == QSettings::NoError;
}

// Nothing is held open, so any non-empty handle closes with true.
bool clsRegistryKeys::CerrarClave(const QString &handle)
{
    return !handle.isEmpty();
}
