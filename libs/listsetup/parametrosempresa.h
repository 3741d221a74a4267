#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

// The company parameter string (cceEmpresas.EmpPrms) as the advanced parameters window reads
// and writes it; the item rule itself is common::ObtenerValorParametro / FijarValorParametro.
namespace listsetup {

// The stored string of `empresa`; "" when no such company exists. Raises VB error 94 when the
// company's string holds no value (the window then works on an empty copy).
QString GetParametrosEmpresa(db::Connection &connection, int32_t empresa);

// The company step of a save: re-reads the company's string and gives each key of `cambios`, in
// order, its value, so that keys others changed since the window opened keep their values; then
// writes the string back with one update of the row. Runs inside the caller's transaction.
// Raises, writing nothing, when the company is missing, its string holds no value, a value holds
// "|" or ":", or the row changed since it was read.
void GuardarParametrosEmpresa(db::Connection &connection, int32_t empresa,
                              const QList<QPair<QString, QString>> &cambios);

} // namespace listsetup
