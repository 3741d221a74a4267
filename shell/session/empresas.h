#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace common {
class Seguridad;
}
namespace db {
class Connection;
}

namespace shell {

// A recent-company entry of the application menu: its position in the visited list (0 to 4),
// caption ("1) Mi Empresa") and parameter (the company id).
struct EmpresaReciente {
    int posicion = 0;
    QString titulo;
    QString parametro;
    bool operator==(const EmpresaReciente &) const = default;
};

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

// The recent-company entries of the visited list that still exist and that the user may reach
// ("Q" or "T"); a company gone or not allowed leaves its position empty. Raises vb::Error on a
// database failure.
QList<EmpresaReciente> EmpresasRecientes(db::Connection &conexion, common::Seguridad &seguridad,
                                         const clsUserPrms &preferencias);

} // namespace shell
