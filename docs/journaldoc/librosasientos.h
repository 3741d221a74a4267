#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace ui {
class vymComboFlat;
}

namespace journaldoc {

class HostAsientos;

// Reads the journal books by name, handing each trimmed name and its code to `agregar`;
// `excluir` leaves out the system books and the opening-balance book. An error is told with
// message 910 and what was handed over so far stays.
void CargarLibros(HostAsientos &host, bool excluir,
                  const std::function<void(const QString &nombre, int32_t codigo)> &agregar);
// Empties the combo and fills it with the books, each with its code as item data; the
// selection is left to the caller.
void CargarComboLibros(HostAsientos &host, ui::vymComboFlat &combo, bool excluir);

} // namespace journaldoc
