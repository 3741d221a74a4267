#pragma once

#include <QString>

namespace vb {
class Error;
}

namespace common {

class DialogService;

// The closing sentence of a save of what the user typed: it is still in the window.
inline const QString kLoEscritoSigue = QStringLiteral("Lo que escribió sigue en la ventana.");

// A write that met another workstation's lock: the user is told, in words, what was not saved,
// then `cierre` (where things stand; nothing when empty), and may try again. True when they
// choose to retry.
bool ReintentarGuardado(DialogService &dialogos, const QString &queNoSeGuardo,
                        const QString &titulo, const QString &cierre = kLoEscritoSigue);

} // namespace common
