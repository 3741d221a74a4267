#pragma once

#include <QString>

#include <cstdint>

namespace common {
class DialogService;
}

namespace ribbon {

struct FilaComando;
class ShellOperations;

// Turns an executed command into its action. Holds no state: every call reads the command table
// and the session values of the shell operations.
class Dispatcher {
public:
    // Both outlive the dispatcher.
    Dispatcher(ShellOperations &shell, common::DialogService &dialogs);

    // The command bars' execute notification. 107, 108, 109 are history moves; 3001 is the search
    // box, which runs its selected entry (`buscadorConSeleccion`: its selected index is 1 or
    // more); every other id goes to PocesarAccionMnuRibbon.
    void cmdBars_Execute(int32_t id, const QString &parametro, bool buscadorConSeleccion = false);
    // Runs the row of `id`; an id above 10000 without a row goes to the hosted document; any other
    // id without a row does nothing. Errors are shown, never passed on.
    void PocesarAccionMnuRibbon(int32_t id, const QString &parametro);

private:
    void ejecutarFila(const FilaComando &fila, const QString &parametro);
    void AccionQueryDinamica(const QString &parametro);
    QString expandir(const QString &texto, const QString &parametro) const;

    ShellOperations &m_shell;
    common::DialogService &m_dialogs;
};

// The report packed in a search-box entry: route, "·#", report id and optionally "·#" and extra
// parameters. Error 9 without a report part, 6 when the id does not fit 16 bits.
struct ConsultaDinamica {
    QString ruta;
    int16_t reporte = 0;
    QString extra;
};
ConsultaDinamica ParseConsultaDinamica(const QString &parametro);

} // namespace ribbon
