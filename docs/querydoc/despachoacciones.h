#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace querydoc {

// The document's operations that the shell's command codes and the grid's pop-up menu start.
enum class Operacion {
    Consultar,          // run the report again
    Ayuda,              // the report's help topic
    Imprimir,           // modo 1..3; flag: print now (else preview); the sheet header is always on
    ConfigurarPagina,
    OcultarVistaPrevia,
    Ordenar,            // flag: ascending
    FiltrarSeleccion,   // flag: keep the rows equal to the selection
    MostrarBuscar,      // flag: find (else filter by a value asked for)
    FiltrosBorrar,
    BuscarSiguiente,
    ExportarExcel,
    ExportarCSV,
    ExportarHTML,
    GrabarInforme,
    AbrirInforme,
    ExportarPDF,        // flag: send it by mail
    Portapapeles,
    ModoPintura,        // modo 0 keeps the current mode and paints again; 1 sum, 2 count
    PintarColor,        // modo 1..3
    TipoCalculo,        // modo 1..5
};

struct Orden {
    Operacion operacion;
    uint8_t modo = 0;
    bool flag = false;

    bool operator==(const Orden &) const = default;
};

// The operation of a shell command code, compared exactly; none for a code of the report's own
// ribbon entries (and for any other text).
std::optional<Orden> OrdenDeCodigo(const QString &codigo);

// For a code that is no standard command: the item number of the report's ribbon entry it
// names (the code's leading number minus 10000), or none when the code is to be ignored. Only
// codes that sort after "10000" count, as the shell always sends 10000 + the item number.
std::optional<int32_t> ItemDeCodigoRibbon(const QString &codigo);

// The built-in operation of a grid pop-up command id (81 to 85, 100 to 105); none for the ids
// the script's own entries use.
std::optional<Orden> OrdenDePopup(int32_t id);

} // namespace querydoc
