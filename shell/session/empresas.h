#pragma once

#include <QString>

#include <cstdint>

namespace common {
class Seguridad;
}
namespace db {
class Connection;
}

namespace shell {

struct clsEmpresa;
class clsUserPrms;

// True when the user's rights letters on a company's "Empresa" object hold one of `letras`
// (without regard to case).
bool PermisoEmpresa(common::Seguridad &seguridad, db::Connection &conexion, int32_t idEmpresa,
                    const QString &letras);

// InicializoEmpresa: clears `empresa` and loads company `idEmpresa` into it; `giroSinRamo` names
// a company without a business line. True when a company with an id of 1 or more was loaded.
// Raises vb::Error on a database failure (the company then stays cleared).
bool CargarEmpresa(db::Connection &conexion, int32_t idEmpresa, const QString &giroSinRamo,
                   clsEmpresa &empresa);

// ListaEmpresasIngresadas: the block "<prm>[prmEmps]:=…</prm>" of the company page: the companies
// the user may query ("Q"), visited ones first, each group by name; items joined by "#||#", fields
// (id, name, business line, icon) by "·|_". "#SinPermisos#" when none is allowed,
// "#NoEmpIngresadas#" when there is no company. Raises vb::Error on a database failure.
QString ListaEmpresasIngresadas(db::Connection &conexion, common::Seguridad &seguridad,
                                const clsUserPrms &preferencias, const QString &giroSinRamo);

} // namespace shell
