#pragma once

#include <QString>

class QCoreApplication;

namespace shell::startup {

// What the process settles before the application object exists, so that the browser engine's
// own processes inherit it: a private runtime folder when the session gives none (Qt would warn
// about it on every start, once per process), the engine's pages in Spanish and its start-up
// diagnostics off. What the user set in the environment is kept and wins.
void PrepararEntornoProceso();

// The runtime folder to use when XDG_RUNTIME_DIR is unset or unusable: `base`/contabilidad-<uid>,
// created private to the user; "" when no safe folder can be had there.
QString CarpetaEjecucionPrivada(const QString &base);

// Qt's own texts (file dialogs, standard buttons, edit menus of text boxes) in Spanish, from the
// installed Qt translations; missing ones leave Qt's English.
void CargarTraduccionesQt(QCoreApplication &app);

} // namespace shell::startup
