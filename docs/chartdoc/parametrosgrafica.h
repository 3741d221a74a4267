#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace chartdoc {

// What the shell's parameter string gives the chart document.
struct ParametrosGrafica {
    int32_t idQuery = 0;
    int32_t idEmpresa = 0;
    QString nombreEmpresa;
    int16_t idUsuario = 0;
    QString cKey;        // empty when the string names none
    QString iniTempFile; // the prefix of the script's temporary files
    QString keyInit;     // names the filter-state file; empty when not given
    // The request's own items, each as a script assignment "name = literal" (see
    // CargarParametrosEntrada); they go into the code in front of the stored script.
    QStringList extras;
};

// Reads "key=value|key=value|..." (the bar may come as "%7C" in any case, "%20" and "%22" as a
// blank and a double quote). Keys are compared trimmed and without regard to case; a value is
// the text after the first "=" up to the next one, untrimmed.
//
// An item of another key becomes an assignment only when its name is a plain identifier: the
// value is kept when it already is a number, True/False, a quoted string or a date literal, and
// is otherwise written as a quoted, escaped string, so that no request text can become code.
// Other items are dropped. The unfilled placeholder "[prmprm]" (also "%5Bprmprm%5D") drops the
// items gathered before it.
//
// A known key without "=" or with a value that is not a number where a number is due raises
// the conversion's error (type mismatch, overflow), which the caller reports.
void CargarParametrosEntrada(const QString &texto, ParametrosGrafica &valores);

} // namespace chartdoc
