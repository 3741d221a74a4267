#pragma once

#include "listsetup/guardadoavanzados.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace db {
class Connection;
}
namespace vb {
class Error;
}

namespace listsetup {

// The session values the look-up statements are filled with ("[2]", "[3]", "[4]").
struct SesionParametros {
    int32_t empresa = 0;
    int32_t sucursal = 0;
    int32_t usuario = 0;
};

// The display format of amounts: the format of the company's accounting currency, "#,##0.00"
// when the company or its currency is missing, the format holds no value, or the query fails.
QString GetFormatoImporte(db::Connection &connection, int32_t empresa);

// Fills `filas` (emptied first) with one line per advanced parameter, in the order the database
// returns them, and `empPrms` with the company's string when a company parameter needs it (read
// once). A company string that cannot be read is reported through `errorEmpresa` and leaves an
// empty copy. Any other error is raised, keeping the lines loaded before it.
void CargarParametros(db::Connection &connection, const SesionParametros &sesion,
                      const QString &formatoImporte, QList<FilaAvanzada> &filas, QString &empPrms,
                      const std::function<void(const vb::Error &)> &errorEmpresa);

// Prepares the search and description statements of every look-up line and shows the name of
// its stored code; a code that no row names (or a name without value) is reset to 0. A code
// below 0 is kept and not described. Raises on a statement that fails, lines after it left as
// they were.
void ConsultarParametrosForaneos(db::Connection &connection, const SesionParametros &sesion,
                                 QList<FilaAvanzada> &filas);

} // namespace listsetup
