#pragma once

#include "hostasientos.h"

namespace db {
class Connection;
}

namespace journaldoc {

// The system parameters the document keeps: date-literal parts, the system's own books and the
// multi-user switch. A parameter without a row keeps its value. Errors reach the caller.
void CargarParametrosSistema(db::Connection &conexion, ConfiguracionAsientos &cfg);

// The company's row: name, accounting currency, switches, closing day and default book, then the
// opening date. False, with the values of the company left at their defaults, when the company
// has no row or no name. Errors reach the caller.
bool CargarConfiguracionEmpresa(db::Connection &conexion, ConfiguracionAsientos &cfg);

// The company's opening date: the latest registered opening entry's date, else the start of the
// fiscal year of its first registered entry or document, else of today.
vb::Date FechaAsientoApertura(db::Connection &conexion, const ConfiguracionAsientos &cfg);

} // namespace journaldoc
