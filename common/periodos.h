#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace common {

// An entry of the period box: the month's label and how many months back from the current one.
struct ItemPeriodo {
    QString texto;
    int32_t dato = 0;
};

// The current month of `hoy` and the eleven before it, newest first, labelled "Marzo 2026" with
// the workstation's month names in proper case.
std::vector<ItemPeriodo> PeriodosMensuales(QDate hoy);

// The first and last day of the month `mesesAtras` months before the month of `hoy`.
std::pair<QDate, QDate> RangoPeriodo(QDate hoy, int mesesAtras);

} // namespace common
