#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace common {
class DialogService;
}
namespace vb {
class Error;
}
namespace vbscript {
class ScriptControl;
}

namespace querydoc {

class ObjetosScript;

// The report script's host: one script control per document, given the document's objects,
// asked whether the script defines a procedure and told to run one. Script errors are reported
// here, in the system's error box, after asking whether the connection was lost.
class HostScript {
public:
    struct Servicios {
        common::DialogService *dialogos = nullptr;
        QString titulo; // the document's title, on its error boxes
        // Reconexion(False): 1 re-established (repeat the step), 0 report, else stop silently.
        std::function<int16_t()> reconexion;
    };

    explicit HostScript(Servicios servicios);
    ~HostScript();

    // A new script control (the earlier one goes) with the document's objects, ready to handle
    // their events. `ventana` owns the dialogs the script shows.
    void CrearScriptControl(const ObjetosScript &objetos, quintptr ventana);
    vbscript::ScriptControl *control() const { return m_control.get(); }

    bool ExisteProcedimiento(const QString &nombre) const;
    // Runs "procedure argument" when the script defines the procedure; a number argument goes in
    // plain decimal, a text as it is. Errors are reported (or retried after a reconnection),
    // never passed on.
    void ScripRunProcedure(const QString &procedimiento, const vb::Variant &argumentos);

    // Loads `codigo` (prologue, request lines and stored script) and runs the initialisation
    // entry points: "fnc_InicializarFiltros" when defined, then, unless a navigation became
    // pending, "fnc_InicializarControles". True when both ran and nothing is pending. Errors are
    // shown as "Error Inicializar Script: " with the failing line among its neighbours.
    bool InicializarScript(const QString &codigo, const std::function<bool()> &navegacionPedida);
    // The code as loaded: the lines script errors refer to.
    const QString &codigo() const { return m_codigo; }

    // Shows a failed run of "fnc_CargarLista" as the run does.
    void ReportarErrorConsulta(const vb::Error &error) const;

private:
    Servicios m_servicios;
    std::unique_ptr<vbscript::ScriptControl> m_control;
    QString m_codigo;
};

} // namespace querydoc
