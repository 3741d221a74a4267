/*
 * Reads and writes the fields of the 18-digit frequency string. Each reader takes a fixed 1-based
 * slice through field() and turns it into a number or an hh:mm text; FrecIntervalo and FrecDetalle
 * catch VB errors and give 1 instead. ArmarFrecuencia builds positions 1-6 and
 * ArmarFrecuenciaHorario builds positions 7-18 from the editor's values. The mask helpers turn a
 * weekday mask into its bit positions, while ValorBit and BitMasAlto work with powers of two held
 * in doubles.
 */
#include "frequency.h"

#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/format.h"

#include <algorithm>
#include <limits>

namespace recurrence {

namespace {

// Mid$(s, start, length), 1-based, never failing.
QString field(const QString &frecuencia, int start, int length)
{
    // mid clips to the string, so a short string gives a short or empty field instead of an error.
    return frecuencia.mid(start - 1, length);
}

// The field's number; 0, as for text that is no number, when it is beyond any int ("9e9").
int numericValue(const QString &text)
{
    const double value = vb::Val(text);
    // The negated test also sends NaN to 0, because every comparison with NaN is false.
    if (!(value > std::numeric_limits<int>::min() - 1.0 && value < std::numeric_limits<int>::max() + 1.0))
        return 0;
    // The cast truncates toward zero.
    return static_cast<int>(value);
}

QString hourMinute(const QString &frecuencia, int start)
{
    // Four characters from start through "00:00": "0930" gives "09:30".
    return vb::Format(vb::Variant(field(frecuencia, start, 4)), QStringLiteral("00:00"));
}

} // namespace

QString PadFrecuencia(const QString &frecuencia)
{
    // Pads on the right only: "100502" becomes "100502000000000000"; a longer string is returned
    // unchanged.
    return frecuencia.leftJustified(kFrequencyLength, u'0');
}

int FrecTipo(const QString &frecuencia) { return numericValue(field(frecuencia, 1, 1)); }

int FrecIntervalo(const QString &frecuencia)
{
    const vb::Variant text(field(frecuencia, 5, 2));
    try {
        // IsNumeric comes first so text such as "ab" gives 1; the catch turns any error CInt
        // raises into 1 as well.
        return vb::IsNumeric(text) ? vb::CInt(text) : 1;
    } catch (const vb::Error &) {
        return 1;
    }
}

int FrecDetalle(const QString &frecuencia)
{
    try {
        // There is no IsNumeric test here, so any text that CInt rejects reaches the catch and
        // gives 1.
        return vb::CInt(vb::Variant(field(frecuencia, 2, 3)));
    } catch (const vb::Error &) {
        return 1;
    }
}

int FrecSubtipo(const QString &frecuencia) { return numericValue(field(frecuencia, 2, 1)); }
int FrecModoDiario(const QString &frecuencia) { return numericValue(field(frecuencia, 7, 1)); }
QString FrecHoraFija(const QString &frecuencia) { return hourMinute(frecuencia, 8); }
QString FrecHoraInicio(const QString &frecuencia) { return hourMinute(frecuencia, 11); }
QString FrecHoraFin(const QString &frecuencia) { return hourMinute(frecuencia, 15); }
int FrecPaso(const QString &frecuencia) { return numericValue(field(frecuencia, 8, 2)); }
int FrecUnidad(const QString &frecuencia) { return numericValue(field(frecuencia, 10, 1)); }
int FrecMascara(const QString &frecuencia) { return numericValue(field(frecuencia, 2, 3)); }

QString ArmarFrecuencia(int16_t tipo, int16_t detalle, int16_t intervalo)
{
    // Type 1, detail 5 and interval 2 give "1" + "005" + "02" = "100502".
    return QString::number(tipo) + vb::Format(vb::Variant(detalle), QStringLiteral("000"))
           + vb::Format(vb::Variant(intervalo), QStringLiteral("00"));
}

QString ArmarFrecuenciaHorario(int16_t modo, QString hora, QString &horaFin, int16_t &unidad,
                               int16_t &paso)
{
    // hora is a copy, but horaFin is the caller's string, so that string loses its ":" too.
    hora.remove(u':');
    horaFin.remove(u':');
    const auto asFourDigits = [](const QString &time) {
        return vb::Format(vb::Variant(time), QStringLiteral("0000"));
    };
    if (modo != 0) {
        // Mode 1, step 15, unit 1, start "0900" and end "1900" give "1" + "15" + "1" + "0900" +
        // "1900", 12 characters.
        return QString::number(modo) + vb::Format(vb::Variant(paso), QStringLiteral("00")) + QString::number(unidad)
               + asFourDigits(hora) + asFourDigits(horaFin);
    }
    // Mode 0 is "0", the four-digit time and seven zeros; horaFin, unidad and paso are not read.
    return QStringLiteral("0") + asFourDigits(hora) + QStringLiteral("0000000");
}

double ValorBit(int16_t n)
{
    double value = 1;
    // The value doubles n-1 times, so n 4 gives 8; the loop never runs for n below 2.
    for (int i = 2; i <= n; ++i)
        value *= 2;
    return value;
}

int BitMasAlto(int32_t v)
{
    int position = 0;
    // Counts the halvings until the rest drops below 1: v 5 goes 5, 2.5, 1.25 and stops at 0.625,
    // giving 3. Zero or a negative value gives 0, which max raises to 1.
    for (double rest = v; rest >= 1; rest /= 2)
        ++position;
    return std::max(position, 1);
}

QList<int> PosicionesMascara(int32_t mascara)
{
    // Tested before the loop; a negative mask raises through vb::raise.
    if (mascara < 0)
        vb::raise(vb::err::InvalidProcedureCall);
    QList<int> positions;
    // Bits 1 to 31, lowest first: mask 5 gives [1, 3].
    for (int bit = 1; bit <= 31; ++bit) {
        if (mascara & (int32_t{1} << (bit - 1)))
            positions.append(bit);
    }
    return positions;
}

QString DescomponerMascara(int32_t mascara)
{
    QStringList parts;
    for (const int position : PosicionesMascara(mascara))
        parts.append(QString::number(position));
    // Mask 5 gives "1,3"; mask 0 gives an empty string.
    return parts.join(u',');
}

} // namespace recurrence
