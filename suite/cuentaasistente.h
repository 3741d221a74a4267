#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace suite {

// The account the set-up assistant edits or adds through the accounts component: an existing
// account ("ID=<id>") or a new one of a type ("TC=<type>").
struct CuentaAsistente {
    int32_t id = 0;   // 0: a new account
    int16_t tipo = 0; // the new account's type
    QString codigo;
    QString nombre;
    std::optional<vb::Currency> saldo; // the opening balance; unset: Null
};

// The account a parameter text names: "ID=<id>" reads it, "TC=<type>" starts a new one; other
// items ("CR=R") are ignored. Raises vb::Error 5 for a text that names neither, and for an id
// that is no account of the company.
CuentaAsistente LeerCuentaAsistente(db::Connection &connection, int32_t companyId,
                                    const QString &parameters);

// Stores the account in one transaction: a new one takes its key from the accounts' counter and
// the company's accounting currency. The balance is kept in the account's currency and, for an
// account in the accounting currency, also as the accounting-currency balance. Raises vb::Error
// 5 for an empty name or code, or a code the company already uses; the database's own errors
// otherwise.
void GuardarCuentaAsistente(db::Connection &connection, int32_t companyId, CuentaAsistente &cuenta);

} // namespace suite
