#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace suite {

// The per-user folders of the suite (XDG base directories) and its one settings file, which
// holds per application key the connection, the languages and the installation path, and the
// keys that the registry stand-in keeps.
QString configFolder();
QString dataFolder();
std::unique_ptr<QSettings> openSettings();

// The installation's root: the folder above the program's bin/ folder (the build tree or the
// installation), unless the settings name another one under "General/Path".
QString installationRoot();

// Application keys are compared without regard to case: one settings group per lower-case key.
QString keyGroup(const QString &appKey);

} // namespace suite
