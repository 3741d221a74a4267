#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace common {
class Entorno;
}
namespace db {
class Connection;
}

namespace shell {

class clsMain;

// The server named by the "Address" item of a connect string (any position, key in any case),
// without the port after ","; null when the string has no such item.
std::optional<QString> ServidorDeConexion(const QString &connectString);

// The text of the about window: database and general database with the server, both versions
// prefixed with `versionPrograma`, and on SQL Server the database's physical files. Empty when
// the environment component does not take the application; an error ends the text where it got.
QString CargarDatosSistema(common::Entorno &entorno, db::Connection *conexion, const clsMain &main,
                           int versionPrograma, const std::function<QString(int32_t id)> &texto);

} // namespace shell
