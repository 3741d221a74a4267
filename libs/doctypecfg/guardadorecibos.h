#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

// The saving side of the receipt properties dialog: the receipt type's row and the rows of
// the debit-note and credit-note types it issues, written together.
namespace doctypecfg {

// Automatic numbering the user confirmed in the numbering editor.
struct NumeracionGuardada {
    QString serie;
    int32_t numero = 0;
    int32_t tope = 0;
};

// A note type's row: its numbering mode goes into field 17 of its own string.
struct NotaGuardada {
    int32_t tipo = 0;
    uint8_t modo = 1;
    std::optional<NumeracionGuardada> numeracion;
};

struct GuardadoRecibo {
    int32_t tipo = 0;
    int32_t sucursal = 0;
    QString valores;
    std::optional<NumeracionGuardada> numeracion;
    std::optional<NotaGuardada> debito;
    std::optional<NotaGuardada> credito;
};

// Writes the receipt's row, then the debit note's and the credit note's, adding those that
// are missing (a note without a row starts from the default document-type string), all or
// nothing. Raises vb::Error, with nothing written.
void GrabarConfiguracionRecibo(db::Connection &conexion, const GuardadoRecibo &guardado,
                               const vb::Date &modificado);

} // namespace doctypecfg
