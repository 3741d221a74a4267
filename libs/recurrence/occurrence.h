#pragma once

#include "vb/variant.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// Occurrences of a frequency string (see frequency.h). Dates are VB date values; every routine
// works on its arguments alone. Errors of the date arithmetic are vb::Error.
namespace recurrence {

// The next occurrence after d: the time of day moves first, then the date steps by the type.
vb::Date SiguienteOcurrencia(const QString &frecuencia, vb::Date d);
// The first day on or after d whose weekday is in the rule's mask; when d's week (Sunday first)
// has none left, the first mask day of the week N weeks after it.
vb::Date SiguienteDiaSemana(const QString &frecuencia, vb::Date d);
// The monthly step, by subtype.
vb::Date SiguienteMes(const QString &frecuencia, vb::Date d);
// The W-th weekday D (W 5 the last) of d's month, at d's time of day.
vb::Date DiaSemanaDelMes(int16_t w, int16_t d, vb::Date date);

// Walks. A rule that does not move forward (an interval below 1, a type or subtype outside the
// known ones) would walk forever; every walk refuses it with error 5 instead.

// The next n occurrences after `start`; `start` itself is never listed.
QList<vb::Date> nextOccurrences(const QString &frecuencia, vb::Date start, int count);
// The occurrences within [from, to], walking from the known occurrence `known`. `end` is the
// last date the rule may reach, if it has one.
QList<vb::Date> occurrencesInRange(const QString &frecuencia, vb::Date known,
                                   std::optional<vb::Date> end, vb::Date from, vb::Date to);
// Walking count. count 0: count = occurrences from `start` up to the first one on or after
// `end`, which is counted; end = that occurrence. count > 0: count becomes count - 1 and end
// the date of the count-th occurrence (start being the first).
void ContarOcurrencias(const QString &frecuencia, vb::Date start, int &count, vb::Date &end);
// The same two questions through closed forms where the rule allows them (daily, weekly without
// mask, monthly same day or day DD, yearly) and the walk elsewhere. `end` is only read in the
// count mode. A type outside 0-3 or a monthly subtype outside 0-3 changes nothing and gives
// false.
bool countOrLastOccurrence(const QString &frecuencia, vb::Date start, int &count, vb::Date &end);

} // namespace recurrence
