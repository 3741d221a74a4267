/*
 * Converts between a frequency string and the editor's entries without any widgets.
 * cargarFrecuencia reads the string through the Frec* readers into a FrequencyEntries and reads
 * the time fields only for the Recurre_Hora style. componerFrecuencia checks the entries in a
 * fixed order and stops at the first failing check with a Composition that names the message and
 * the entry to focus. When every check passes it builds positions 1-6 with ArmarFrecuencia and
 * appends positions 7-18. Both functions catch VB errors and report them as texts 901 and 902 with
 * the error's detail.
 */
#include "frequencyform.h"

#include "frequency.h"

#include "common/languagetext.h"
#include "vb/conversion.h"
#include "vb/format.h"
#include "vb/error.h"

#include <algorithm>
#include <cmath>

namespace recurrence {

namespace {

// Position 7 values, which are also the ids of the editor's time option group.
constexpr int kTimeModeFixed = 0;
constexpr int kTimeModeRepeated = 1;

void loadRule(const QString &frecuencia, FrequencyEntries &entries)
{
    // cargarFrecuencia has already checked that this character is 0-3.
    entries.tipo = frecuencia.at(0).digitValue();
    entries.cada = QString::number(FrecIntervalo(frecuencia));
    switch (entries.tipo) {
    case 1:
        // A weekly detail of exactly "000" means the start's own weekday; any other detail is read
        // as a day mask.
        if (frecuencia.mid(1, 3) == QStringLiteral("000")) {
            entries.semanaOpcion = 0;
        } else {
            entries.semanaOpcion = 1;
            // FrecDetalle gives 1 for non-numeric text, which ticks Sunday; mask 5 ticks Sunday
            // and Tuesday. Positions above 7 are skipped because dias only covers 1-7. A negative
            // detail raises in PosicionesMascara, and cargarFrecuencia reports that error as text
            // 901.
            for (const int p : PosicionesMascara(FrecDetalle(frecuencia))) {
                if (p <= 7)
                    entries.dias[p] = true;
            }
        }
        break;
    case 2:
        // Position 2 selects the monthly form: 0 same day, 1 day DD, 2 W-th weekday, 3 last day.
        // Any other digit leaves mesOpcion at -1.
        switch (FrecSubtipo(frecuencia)) {
        case 0:
            entries.mesOpcion = 2;
            break;
        case 1:
            entries.mesOpcion = 0;
            // Detail 115 gives day "15".
            entries.diaMes = QString::number(FrecDetalle(frecuencia) - 100);
            break;
        case 2: {
            // Detail 235 leaves "35": week 3 and weekday 5.
            const QString wd = QString::number(FrecDetalle(frecuencia) - 200);
            entries.mesOpcion = 1;
            entries.nroSemana = static_cast<int>(vb::Val(wd.left(1)));
            entries.diaSemana = static_cast<int>(vb::Val(wd.mid(1, 1)));
            break;
        }
        case 3:
            entries.mesOpcion = 0;
            // Last day is option 0 with the box ticked and no day number.
            entries.ultimoDia = true;
            entries.diaMes.clear();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void loadTime(const QString &frecuencia, FrequencyEntries &entries)
{
    // Any mode other than 0 or 1 leaves horaOpcion at -1 and the time boxes empty.
    switch (FrecModoDiario(frecuencia)) {
    case kTimeModeFixed:
        entries.horaOpcion = kTimeModeFixed;
        entries.hora = FrecHoraFija(frecuencia);
        break;
    case kTimeModeRepeated:
        entries.horaOpcion = kTimeModeRepeated;
        entries.unidad = FrecUnidad(frecuencia);
        // The step goes back to text because its box holds text; "05" becomes "5".
        entries.paso = QString::number(FrecPaso(frecuencia));
        entries.horaInicio = FrecHoraInicio(frecuencia);
        entries.horaFin = FrecHoraFin(frecuencia);
        break;
    default:
        break;
    }
}

// The first refusal of OK.
Composition refuse(const QString &message, FrequencyField focus, const QString &title = {})
{
    Composition c;
    c.message = message;
    // The title is text 0 unless the caller passes one; the time-format refusals pass
    // tituloValidacion().
    c.title = title.isEmpty() ? CargarTextoRes(0) : title;
    c.focus = focus;
    return c;
}

// A numeric entry within the values its field of the string can hold.
bool numberWithin(const QString &text, double low, double high)
{
    // Returns before CDbl for text that is not numeric.
    if (!vb::IsNumeric(vb::Variant(text)))
        return false;
    const double value = vb::CDbl(vb::Variant(text));
    // The bounds are inclusive and fractions are not rejected: "2.5" passes for 1-31, while "31.5"
    // fails.
    return value >= low && value <= high;
}

int intervalMessage(int tipo)
{
    // The refusal text for a bad interval depends on the type; type 0 and any value outside 1-3
    // share text 802.
    switch (tipo) {
    case 1:
        return 805;
    case 2:
        return 810;
    case 3:
        return 811;
    default:
        return 802;
    }
}

} // namespace

LoadedFrequency cargarFrecuencia(const QString &frecuencia, enuStyleFrec style)
{
    LoadedFrequency loaded;
    FrequencyEntries &entries = loaded.entries;
    // Clears every entry; for Recurre_Hora it also selects the fixed-time option, so the time
    // panel has a selection.
    const auto defaults = [&] {
        entries = FrequencyEntries();
        if (style == Recurre_Hora)
            entries.horaOpcion = kTimeModeFixed;
    };
    try {
        // An empty or blank string loads the defaults and sets no message.
        if (frecuencia.trimmed().isEmpty()) {
            defaults();
        } else if (frecuencia.at(0) < u'0' || frecuencia.at(0) > u'3') {
            // A first character outside 0-3 gets message 801 and still loads the defaults.
            loaded.message = CargarTextoRes(801);
            defaults();
        } else {
            loadRule(frecuencia, entries);
            if (style == Recurre_Hora)
                loadTime(frecuencia, entries);
        }
    } catch (const vb::Error &e) {
        // The entries keep whatever was read before the error.
        loaded.message = CargarTextoRes(901);
        loaded.error = true;
        loaded.errorDetail = common::TextoError(e);
    }
    return loaded;
}

Composition componerFrecuencia(const FrequencyEntries &e, enuStyleFrec style)
{
    try {
        // The checks run in the order of the boxes, so the first empty or bad entry gets the
        // focus.
        if (!vb::IsNumeric(vb::Variant(e.cada)))
            return refuse(CargarTextoRes(803), FrequencyField::tCada);
        // The interval has two digits in the string: more would shift every later field, and
        // one that rounds to 0 would make a rule that never moves forward.
        const double cada = vb::CDbl(vb::Variant(e.cada));
        // nearbyint uses the default round-to-nearest mode: 0.6 rounds to 1 and passes; 99.5
        // rounds to 100 and is refused, as is 0.5, which rounds to 0.
        if (cada <= 0 || std::nearbyint(cada) < 1 || std::nearbyint(cada) > 99)
            return refuse(CargarTextoRes(intervalMessage(e.tipo)), FrequencyField::tCada);
        // CInt rounds halves to even, as nearbyint does above, so the value composed is the value
        // that was checked: "2.5" gives 2.
        const int16_t n = vb::CInt(vb::Variant(e.cada));

        QString rule;
        switch (e.tipo) {
        case 0:
            // Daily rule: "0000" + "05" = "000005" for interval 5.
            rule = QStringLiteral("0000") + vb::Format(vb::Variant(n), QStringLiteral("00"));
            break;
        case 1: {
            // Option 0 (the start's own weekday) keeps mask 0, which composes detail "000".
            int16_t mask = 0;
            if (e.semanaOpcion == 1) {
                for (int16_t p = 1; p <= 7; ++p) {
                    // ValorBit(p) is 2^(p-1): Sunday and Tuesday give 1 + 4 = 5.
                    if (e.dias[p])
                        mask = static_cast<int16_t>(mask + ValorBit(p));
                }
                // No day ticked gives mask 0, which would read back as "own weekday", so it is
                // refused and the focus goes to the box of position 2.
                if (mask == 0)
                    return refuse(CargarTextoRes(804), FrequencyField::chDia2);
            }
            rule = ArmarFrecuencia(1, mask, n);
            break;
        }
        case 2:
            if (e.mesOpcion == 0) {
                if (e.ultimoDia) {
                    // Last day takes precedence over any text in the day box.
                    rule = ArmarFrecuencia(2, 300, n);
                    break;
                }
                if (!numberWithin(e.diaMes, 1, 31))
                    return refuse(CargarTextoRes(806), FrequencyField::tPDiaMes);
                // Day 15 becomes detail 115; "15.6" passes the range check and CInt rounds it to
                // 16.
                rule = ArmarFrecuencia(2, static_cast<int16_t>(vb::CInt(vb::Variant(e.diaMes)) + 100), n);
            } else if (e.mesOpcion == 1) {
                if (e.nroSemana < 1)
                    return refuse(CargarTextoRes(808), FrequencyField::cPNroSemana);
                if (e.diaSemana < 1)
                    return refuse(CargarTextoRes(809), FrequencyField::cPDiaSemana);
                // Week 3 and weekday 5 give 200 + 30 + 5 = 235.
                const auto detail = static_cast<int16_t>(200 + e.nroSemana * 10 + e.diaSemana);
                rule = ArmarFrecuencia(2, detail, n);
            } else {
                // Option 2 or no option gives detail "000", the same day each month.
                rule = ArmarFrecuencia(2, 0, n);
            }
            break;
        default:
            // Type 3 and any other value, including -1 for no option, compose a yearly rule.
            rule = ArmarFrecuencia(3, 0, n);
            break;
        }

        // With Recurre_Hora and no time option chosen, time stays empty and the string has only 6
        // characters.
        QString time;
        if (style == Recurre) {
            // Without the time panel, positions 7-18 are 12 zeros.
            time = QStringLiteral("000000000000");
        } else if (e.horaOpcion == kTimeModeFixed) {
            if (e.hora.isEmpty())
                return refuse(QStringLiteral("Ingrese la hora en que se realizará la tarea."), FrequencyField::tFDHora);
            if (!normalizarHora(e.hora))
                return refuse(mensajeFormatoHora(), FrequencyField::tFDHora, tituloValidacion());
            // ArmarFrecuenciaHorario takes these by reference, so they must be variables; mode 0
            // does not read them.
            QString unusedEnd = QStringLiteral("00");
            int16_t unusedUnit = -1;
            int16_t unusedStep = -1;
            // The check above has already returned when normalizarHora gives nothing, so the
            // dereference has a value.
            time = ArmarFrecuenciaHorario(0, *normalizarHora(e.hora), unusedEnd, unusedUnit, unusedStep);
        } else if (e.horaOpcion == kTimeModeRepeated) {
            if (!numberWithin(e.paso, 1, 99))
                return refuse(QStringLiteral("Debe ingresar cada cuantos ocurre."), FrequencyField::tFDCada);
            if (e.unidad < 1)
                return refuse(QStringLiteral("Debe seleccionar una unidad de tiempo."), FrequencyField::cFDTipoCada);
            if (e.horaInicio.isEmpty())
                return refuse(QStringLiteral("Ingrese la hora de inicio de la tarea."), FrequencyField::tFDHInicio);
            if (!normalizarHora(e.horaInicio))
                return refuse(mensajeFormatoHora(), FrequencyField::tFDHInicio, tituloValidacion());
            if (e.horaFin.isEmpty())
                return refuse(QStringLiteral("Ingrese la hora de fin de la tarea."), FrequencyField::tFDHFin);
            if (!normalizarHora(e.horaFin))
                return refuse(mensajeFormatoHora(), FrequencyField::tFDHFin, tituloValidacion());
            // A named copy, because ArmarFrecuenciaHorario strips the ":" from it in place.
            QString end = *normalizarHora(e.horaFin);
            auto unit = static_cast<int16_t>(e.unidad);
            int16_t step = vb::CInt(vb::Variant(e.paso));
            // Step "15", unit 1, start "9:00" and end "19:00" give "1151" + "0900" + "1900".
            time = ArmarFrecuenciaHorario(1, *normalizarHora(e.horaInicio), end, unit, step);
        }

        Composition done;
        done.frecuencia = rule + time;
        return done;
    } catch (const vb::Error &error) {
        Composition failed;
        failed.message = CargarTextoRes(902);
        failed.error = true;
        failed.errorDetail = common::TextoError(error);
        return failed;
    }
}

std::optional<QString> normalizarHora(const QString &text)
{
    // split keeps empty parts, so "9:" and ":30" fail the empty-part test below.
    const QStringList parts = text.trimmed().split(u':');
    // Two or three parts are accepted, as in "9:30" and "9:30:15"; seconds are checked and then
    // dropped.
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    for (const QString &part : parts) {
        // Each part must be one or two digits, so "123:00", "9:3a" and " 9:30" inside a part are
        // refused.
        if (part.isEmpty() || part.size() > 2
            || !std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); }))
            return std::nullopt;
    }
    const int hours = parts[0].toInt();
    const int minutes = parts[1].toInt();
    // The parts are digits only, so they cannot be negative and just the upper bounds need
    // checking.
    if (hours > 23 || minutes > 59 || (parts.size() == 3 && parts[2].toInt() > 59))
        return std::nullopt;
    // Hours 9 and minutes 30 give 930, which is formatted as "09:30".
    return vb::Format(vb::Variant(static_cast<int32_t>(hours * 100 + minutes)), QStringLiteral("00:00"));
}

QString mensajeFormatoHora() { return QStringLiteral("Formato de horario a ingresar '##:##'."); }
QString tituloValidacion() { return QStringLiteral("Validación de campo"); }

} // namespace recurrence
