#pragma once

#include "hostasientos.h"

#include "vb/error.h"

#include <functional>

namespace db {
class Connection;
}

namespace journaldoc {

// Reports an error of the loading with the document's message `mensaje`.
using InformarCarga = std::function<void(int mensaje, const vb::Error &error)>;

// The system parameters the document keeps: date-literal parts, the system's own books and the
// multi-user switch. A parameter without a row keeps its value. An error is reported as message
// 926 and the values read so far stay; without `informar` it reaches the caller.
void CargarParametrosSistema(db::Connection &conexion, ConfiguracionAsientos &cfg,
                             const InformarCarga &informar = {});

// The company's row: name, accounting currency, switches, closing day and default book, then the
// opening date. False, with the values of the company left at their defaults, when the company
// has no row or no name, or cannot be read: reported as message 920 (an opening date that cannot
// be found as message 909, keeping the date it had).
bool CargarConfiguracionEmpresa(db::Connection &conexion, ConfiguracionAsientos &cfg,
                                const InformarCarga &informar = {});

// The company's opening date: the latest registered opening entry's date, else the start of the
// fiscal year of its first registered entry or document, else of today.
vb::Date FechaAsientoApertura(db::Connection &conexion, const ConfiguracionAsientos &cfg);

} // namespace journaldoc
