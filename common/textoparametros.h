#pragma once

#include <QString>

namespace common {

// Text helpers the documents share for their packed texts (the company's "name:value|..." list,
// marked sections of a saved report).

// The value of `clave` in `lista`, items "name:value" separated by "|", names compared in upper
// case; an item counts only when it holds exactly one ":". `valor` is empty when no item has
// that name. True: the list's rule leaves nothing that can fail.
bool ObtenerValorParametro(const QString &lista, const QString &clave, QString &valor);

// The text between the end of the first `inicio` and the first `fin` after it, both found
// without regard to case; "" when either marker is missing from `fuente`. Raises error 5 when
// both occur but no `fin` follows the first `inicio`.
QString ExtraerEntre(const QString &fuente, const QString &inicio, const QString &fin);

// The text after the first `marca` (found without regard to case); all of `texto` when the mark
// is missing.
QString TextoDespues(const QString &texto, const QString &marca);

} // namespace common
