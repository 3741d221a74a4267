#pragma once

#include <QString>

namespace vb {
class Error;
}

namespace common {

class DialogService;

// A write that met another workstation's lock: the user is told, in words, what was not saved
// and what is kept (by default, that what they typed is still there), and may try again. True
// when they choose to retry.
bool ReintentarGuardado(DialogService &dialogos, const QString &queNoSeGuardo,
                        const QString &titulo,
                        const QString &queSeConserva
                        = QStringLiteral("Lo que escribió sigue en la ventana."));

} // namespace common
