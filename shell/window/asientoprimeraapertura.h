#pragma once

#include <cstdint>

namespace db {
class Connection;
}

namespace shell {

// Whether the company already has a normal (state 1) entry in one of the books listed under
// the system parameter "sis_LibroAsientoPrimeraApertura". The ribbon offers the opening-balance
// entry only while it has none. False without a connection and on any error.
bool ExisteAsientoPrimeraApertura(db::Connection *conexion, int32_t idEmpresa);

} // namespace shell
