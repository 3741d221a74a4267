#pragma once

#include "listsetup/guardadoavanzados.h"
#include "listsetup/parametrosavanzados.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace listsetup {

// The search of a look-up value: runs the statement in the chooser titled with the parameter's
// description and gives the chosen row's code and name; false when nothing was chosen.
using BuscadorForaneo = std::function<bool(const QString &sql, const QString &titulo,
                                           int32_t &codigo, QString &descripcion)>;

// The outcome of ending an edit.
struct ResultadoEdicion {
    bool aceptado = false;
    int mensaje = 0; // language text of the refusal (408, 409, 410)
    QString aviso;   // the refusal's own text (AvisoSeparadores)
};

// Ends the edit of `fila` with the text typed: checks it by type (a look-up searches with the
// typed text unless it is blank or the value shown), and, when accepted, shows the new value and
// marks the line changed if its text differs from the one shown, blanks around ignored. A
// refused edit leaves the line as it was.
ResultadoEdicion TerminarEdicion(FilaAvanzada &fila, const QString &editado,
                                 const FormatosValor &formatos, const BuscadorForaneo &buscar);

// The character an amount's edit receives for a typed key: the thousands key enters the decimal
// separator.
QChar TeclaEnImporte(QChar tecla);

} // namespace listsetup
