#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace ui {
class CommandBars;
}

namespace ribbon {

// Whether the update notice is shown: the published version "dddd.cccc" is newer in its
// components part than the installed components, or in its database part than the database.
// Null when a version cannot be read (the panes then keep what they had).
std::optional<bool> HayActualizacion(const QString &webVersion, const QString &versionComponentes,
                                     const QString &versionBD);

// Shows the update notice and the user panes (pane 5003 with the user's name) as the session
// and the versions say; changes nothing when a version cannot be read.
void ConfigurarStatusBar(ui::CommandBars &bars, const QString &webVersion,
                         const QString &versionComponentes, const QString &versionBD,
                         bool homeMultiUsuario, int32_t idUsuario, const QString &nombreUsuario);

} // namespace ribbon
