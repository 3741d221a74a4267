#pragma once

#include <QString>

namespace mailctl {

// Whether a typed address (surrounding blanks ignored) passes the composer's check: eight
// characters at least; one "@", neither first nor last; a first "." that is neither first, last
// nor right after the "@"; only unaccented Latin letters, digits, "@", ".", "-" and "_"; and an
// ending of two or three characters after a "." among the last four characters.
bool direccionValida(const QString &typed);

} // namespace mailctl
