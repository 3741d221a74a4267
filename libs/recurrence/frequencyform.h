#pragma once

#include "resources.h"

#include <QString>

#include <array>
#include <optional>

// The frequency editor's rules without its window: how a frequency string spreads over the
// entries, and how OK checks the entries and composes the string.
namespace recurrence {

// What the editor's controls hold. Option groups hold the selected option, -1 for none; lists
// hold the item data of the selected entry, -1 for none.
struct FrequencyEntries {
    int tipo = 0;            // opOcurre: 0 daily, 1 weekly, 2 monthly, 3 yearly
    QString cada = QStringLiteral("1"); // tCada
    int semanaOpcion = -1;   // opWeek: 0 the start's own weekday, 1 the ticked days
    std::array<bool, 8> dias{}; // chDia(1-7), Sunday first; [0] unused
    int mesOpcion = -1;      // opPredeterminado: 0 day DD or last day, 1 W-th weekday, 2 same day
    QString diaMes;          // tPDiaMes
    bool ultimoDia = false;  // chUltDiaMes
    int nroSemana = -1;      // cPNroSemana: 1-5
    int diaSemana = -1;      // cPDiaSemana: 1 Sunday - 7 Saturday
    int horaOpcion = -1;     // opFDiaria: 0 fixed time, 1 repeated
    QString hora;            // tFDHora
    QString paso;            // tFDCada
    int unidad = -1;         // cFDTipoCada: 1 minutes, 2 hours
    QString horaInicio;      // tFDHInicio
    QString horaFin;         // tFDHFin
};

// The entries of a string, and the message to show when it could not be loaded (text 801 for
// an unknown type, 901 when reading it failed); empty when it loaded.
struct LoadedFrequency {
    FrequencyEntries entries;
    QString message;
    bool error = false; // the message is an error (901), shown with its detail
    QString errorDetail;
};
LoadedFrequency cargarFrecuencia(const QString &frecuencia, enuStyleFrec style);

// The entry OK puts the focus on when it refuses the entries.
enum class FrequencyField {
    None, tCada, chDia2, tPDiaMes, cPNroSemana, cPDiaSemana, tFDHora, tFDCada, cFDTipoCada,
    tFDHInicio, tFDHFin
};

// OK's answer: the string, or the first refusal with its message, title and entry.
struct Composition {
    std::optional<QString> frecuencia;
    QString message;
    QString title;
    FrequencyField focus = FrequencyField::None;
    bool error = false; // the message is an error (902), shown with its detail
    QString errorDetail;
};
Composition componerFrecuencia(const FrequencyEntries &entries, enuStyleFrec style);

// A time as the time boxes take it: "9:30" or "09:30" gives "09:30"; nothing for any text
// that is not a time of day.
std::optional<QString> normalizarHora(const QString &text);

// The message of a time box whose text is not a time, and its title.
QString mensajeFormatoHora();
QString tituloValidacion();

} // namespace recurrence
