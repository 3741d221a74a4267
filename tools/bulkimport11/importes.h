#pragma once

#include "vb/variant.h"

#include <QChar>
#include <QString>

#include <optional>

namespace bulkimport {

// An amount as the workstation's regional settings write it: digits, the decimal separator at
// most once and the thousands separator only between groups of three digits before it
// ("1.000,50" with a decimal comma). A sign, an exponent, another separator or a value past the
// money type's range makes it unreadable. The value is exact, as the money type holds it.
std::optional<vb::Currency> LeerImporte(const QString &texto, QChar decimal, QChar miles);

// The same with the workstation's settings.
std::optional<vb::Currency> LeerImporte(const QString &texto);

// Adds `valor` to `total`; false, leaving `total` as it was, when the sum leaves the money
// type's range.
bool SumarImporte(vb::Currency &total, vb::Currency valor);

// Whether a cell's text is text: no control characters (NUL, ESC and the like) and no bytes the
// reading could not decode. A tab counts as text.
bool EsTexto(const QString &texto);

} // namespace bulkimport
