#pragma once

#include <QString>

namespace datectl {

// The date box shows dates in the order and with the separator of the user's short-date
// pattern, but always with two-digit days and months: the pattern decides the order and the
// separator, never the widths.

// Forma: 2 the day-and-month form ("dd/mm" or "mm/dd"); 1 the full form with a two-digit
// year; any other value the full form with a four-digit year.
QString FormatoFechaRegional(int Forma, const QString &Patron);
// The same with the short-date pattern of the regional settings in force.
QString FormatoFechaRegional(int Forma = 0);

// The first character of a short-date pattern that is neither d, m nor y (in any case) nor a
// blank; empty when there is none.
QString SeparadorPatronFecha(const QString &Patron);

} // namespace datectl
