#pragma once

#include <QString>

namespace mailctl {

// Whether a typed address (surrounding blanks ignored) has the usual local@domain form: a
// dot-atom local part of ASCII characters, domain labels of letters, digits and inner hyphens
// (international letters too: the sender writes them in their ASCII form), at least two labels,
// and a top-level label of two letters or more.
bool direccionValida(const QString &typed);

} // namespace mailctl
