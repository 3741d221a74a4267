#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

namespace chartdoc {

// The time scale of the chart's axis (the data values of the scale box).
enum Escala : uint8_t { Diario = 1, Semanal = 2, Mensual = 3, Anual = 4 };

// An entry of the scale or period box: its text and data value.
struct ItemEscala {
    QString texto;
    int16_t dato = 0;
};

// The data value of the user-defined range "(Definido ... )".
inline constexpr int16_t kPeriodoDefinido = 99;

QList<ItemEscala> Escalas();
// The periods of a scale, the user-defined range last; empty for an unknown scale.
QList<ItemEscala> PeriodosDeEscala(uint8_t escala);
// The format the range's date boxes show under a scale.
QString FormatoFechaEscala(uint8_t escala);

// The range of `unidades` whole days, weeks (Monday to Sunday), months or years that ends with
// the current one of `hoy`.
std::pair<QDate, QDate> RangoEscala(uint8_t escala, int unidades, QDate hoy);

// The units from `desde` to `hasta` counted on both ends (weeks as calendar weeks starting on
// Sunday); other scales give `kPeriodoDefinido`.
int UnidadesEntre(uint8_t escala, QDate desde, QDate hasta);

} // namespace chartdoc
