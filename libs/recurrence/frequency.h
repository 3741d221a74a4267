#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// The frequency string: one recurrence rule in 18 decimal digits.
//
//   1      type: 0 daily, 1 weekly, 2 monthly, 3 yearly
//   2-4    detail: weekly weekday mask 000-127; monthly 000 same day, 1DD day DD, 2WD W-th
//          weekday D (W 5 = last), 300 last day; daily and yearly 000
//   5-6    interval N, 01-99
//   7      intraday mode: 0 one fixed time, 1 repeated within a daily window
//   8-11   mode 0: fixed time hhmm, then 12-18 "0000000"
//   8-9    mode 1: step 01-99; 10 unit (1 minutes, else hours); 11-14 window start hhmm;
//          15-18 window end hhmm
//
// Weekday mask: bit position p (1 Sunday ... 7 Saturday) has the value 2^(p-1).
namespace recurrence {

constexpr int kFrequencyLength = 18;

// The members that list or step dates pad a shorter string on the right with "0".
QString PadFrecuencia(const QString &frecuencia);

// Type (position 1): its numeric value, 0 when it is not a digit.
int FrecTipo(const QString &frecuencia);

// Field readers: none raises; a failure inside gives the documented fallback.
int FrecIntervalo(const QString &frecuencia);   // 5-6, 1 when not numeric
int FrecDetalle(const QString &frecuencia);     // 2-4, 1 when not a number
int FrecSubtipo(const QString &frecuencia);     // 2
int FrecModoDiario(const QString &frecuencia);  // 7
QString FrecHoraFija(const QString &frecuencia);   // 8-11 as hh:mm
QString FrecHoraInicio(const QString &frecuencia); // 11-14 as hh:mm
QString FrecHoraFin(const QString &frecuencia);    // 15-18 as hh:mm
int FrecPaso(const QString &frecuencia);        // 8-9
int FrecUnidad(const QString &frecuencia);      // 10
// The numeric value of positions 2-4: the reading that decides whether a weekly rule has a
// mask ("abc" gives 0 here, while FrecDetalle falls back to 1).
int FrecMascara(const QString &frecuencia);

// Positions 1-6: type, detail "000" and interval "00".
QString ArmarFrecuencia(int16_t tipo, int16_t detalle, int16_t intervalo);
// Positions 7-18. The ":" are removed from the time and from the end time; the caller's end
// time keeps that change.
QString ArmarFrecuenciaHorario(int16_t modo, QString hora, QString &horaFin, int16_t &unidad,
                               int16_t &paso);

// 2^(n-1); 1 for n of 1 or less.
double ValorBit(int16_t n);
// The 1-based position of the highest set bit; 1 for any value below 2.
int BitMasAlto(int32_t v);
// The set bit positions, lowest first. A negative mask has no meaning as weekdays and raises
// error 5 rather than walking its sign bit forever.
QList<int> PosicionesMascara(int32_t mascara);
// The same positions as text joined by ","; empty for 0.
QString DescomponerMascara(int32_t mascara);

} // namespace recurrence
