#pragma once

#include <QString>

namespace common {

// Text helpers the documents share for their packed texts (the company's "name:value|..." list,
// marked sections of a saved report).

// The company's parameter list, the one rule for every reader and its one writer: items
// "name:value" separated by "|", no escaping; an item counts only when it holds exactly one ":"
// (any other item, the empty one included, is never matched and stays where it is); names are
// compared in upper case, untrimmed; the first item of a name wins.

// The value of `clave` in `lista`; `valor` is empty when no item has that name. True: the list's
// rule leaves nothing that can fail.
bool ObtenerValorParametro(const QString &lista, const QString &clave, QString &valor);

// Gives the first item named `clave` the value (its name kept as stored), or appends
// "clave:valor" when none has that name. The caller keeps "|" and ":" out of `valor`: the list
// cannot carry them.
void FijarValorParametro(QString &lista, const QString &clave, const QString &valor);

// Whether `valor` can be carried by the list (holds neither "|" nor ":").
bool ValorParametroAdmitido(const QString &valor);

// The text between the end of the first `inicio` and the first `fin` after it, both found
// without regard to case; "" when either marker is missing from `fuente`. Raises error 5 when
// both occur but no `fin` follows the first `inicio`.
QString ExtraerEntre(const QString &fuente, const QString &inicio, const QString &fin);

// The text after the first `marca` (found without regard to case); all of `texto` when the mark
// is missing.
QString TextoDespues(const QString &texto, const QString &marca);

} // namespace common
