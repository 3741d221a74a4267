#pragma once

#include "controlesplanos.h"

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace db {
class Connection;
}

// The rules of the account field dialog that do not need its window: the list of what an
// account may be changed to, the display name of an account, and the no-match message.
namespace doctypecfg {

// "May change to" codes: 9 not allowed, 0 any account, 1 and a group's code, 2 and a folder
// account's id, read as one number.
inline constexpr int32_t kCambioNoPermitido = 9;
inline constexpr int32_t kCambioCualquiera = 0;

struct CambioCuenta {
    QString nombre;
    int32_t codigo = 0;
};

// The entries of the change-to list, by name, after "Todas o cualquiera" (text 410) unless the
// field is a credit's: the company's groups and folder accounts; for a credit, only groups
// holding an account of type 12 and folders of type 12 or with a direct child of type 12.
// Raises vb::Error when the database fails.
std::vector<CambioCuenta> CambiosDeCuenta(db::Connection &conexion, int16_t empresa,
                                          bool esUnCredito);
// The display text of an account of the company that takes postings; "" for a folder, an
// account of another company, an unknown id or a failed read.
QString NombreCuentaPorID(db::Connection &conexion, int32_t id, int16_t empresa,
                          bool mostrarCodigo);
// The display texts of the accounts `ids` names, by id, for a form's account boxes: ids below
// 1 and accounts without a text are left out.
std::map<int32_t, QString> NombresCuentas(db::Connection &conexion, const std::vector<int32_t> &ids,
                                          int16_t empresa, bool mostrarCodigo);
// The account picker on the text typed in an account box, filtered by `filtro`: its answer
// (1 chosen, -1 nothing matched). An account chosen goes into the box: its display text and,
// in the tag, its id.
int16_t BuscarCuentaDeCaja(db::Connection &conexion, int16_t empresa, bool mostrarCodigo,
                           const QString &filtro, CajaPlana &caja);
// What a search without a match tells: text 359, and for the pay/collect account ("00") with a
// filter, a blank line and the advice of classifications 7, 9, 2 and 4.
QString MensajeSinCoincidencias(const QString &cuenta, const QString &filtro,
                                int16_t clasificacion);

} // namespace doctypecfg
