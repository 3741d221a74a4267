#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace ribbon {

// What a row does; the dispatcher turns each into one call of ShellOperations.
enum class Accion {
    Reporte,            // query document, `numero` the report; `texto` extra parameters
    ReporteComentarios, // report `numero` with "IDTipo=" and the control's leading number
    ConsultaDinamica,   // search-box report entry: route, report and extras packed in the parameter
    Pagina,
    Documento, // `texto` the document, `bandera` its entry flag
    ComandoObjeto,
    ComandoEmpresa,
    AsistenteMovFrecuentes,
    WMFrecuentes,
    TareasVarias,
    GeneradorAR,
    PestanaOpciones, // `texto` the page name ("{PRM}": the control's parameter)
    Programa,        // `texto` path under the installation, `argumentos` the one argument
    Calculadora,     // `texto` the desktop's calculators, by preference; else the system's own
    CodigoDocumento,
    ImprimirDocumento,
    VistaPreviaDocumento,
    OpcionImpresion,
    PinDocumento,
    ComandoShell,   // MainNavigate
    CambiarEmpresa, // `texto` the company page ("{PRM}": the control's parameter)
    CerrarSesion,
    CambiarBD,
    PublicarBase,
    Salir,
    Respaldo,  // `numero` the mode
    TipoAyuda, // `numero` the help type
    Web,       // `numero` the web page reference
    Ayuda,
    AcercaDe,
    MenuEmergente,
};

// The seven kinds of action the ribbon offers, for grouping the rows.
enum class Clase {
    Reporte,
    Pagina,
    Documento,
    ComandoObjeto,
    PestanaOpciones,
    Programa,
    OperacionShell
};
Clase ClaseDe(Accion accion);

// One row: a control id and its action. In texts, "{EM}" stands for the current company id and
// "{PRM}" for the executed control's parameter text.
struct FilaComando {
    int32_t id;
    Accion accion;
    QString texto;
    int32_t numero = 0;
    bool bandera = false;
    QString argumentos;
};

// The fixed mapping of command ids to actions, sorted by id, no id twice.
const std::vector<FilaComando> &TablaComandos();
// The row of `id`, or null.
const FilaComando *BuscarFila(int32_t id);

} // namespace ribbon
