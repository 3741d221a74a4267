#pragma once

#include <QHash>
#include <QString>

namespace shell {

// The fields of a submitted form ("name=value&name=value", as a page sends it to a shell
// command), decoded the one way the browser encodes them: "+" is a blank and "%XX" sequences
// are UTF-8 bytes. Fields are split before their values are decoded, so a value may hold any
// character a user can type ("&", "=", "+", "%", accented letters). Characters that arrive
// already decoded stay as they are; bytes that are not UTF-8 are read as Latin-1, as older
// pages send them. Names are given back in lower case (they match without regard to case); a
// repeated name keeps its first value.
QHash<QString, QString> CamposFormulario(const QString &consulta);

} // namespace shell
