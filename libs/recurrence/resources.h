#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>

// What the recurrence class and its editor share: the editor's style, the library's own text
// table, and the language number and dialog title through which the table is read. The language
// and the title are per thread, as the library keeps one set per thread that uses it.
namespace recurrence {

enum enuStyleFrec : int16_t {
    Recurre_Hora = 0, // with the time-of-day panel; the string gets its time part
    Recurre = 1,      // without it; the string ends in twelve "0"
};

// The VB run-time's "resource not found", raised for an id the table does not have.
constexpr int kResourceNotFound = 326;

// Text `id` in the thread's language. The table carries Spanish only; any language number the
// table does not carry reads Spanish too, rather than failing every text.
QString CargarTextoRes(int id);

// Reads the setting "Idioma" and stores it as the thread's language number; the dialog title
// becomes text 0.
void LeerIdioma();
// The same from a setting value already read: its numeric value rounded to a whole number.
void aplicarIdioma(const vb::Variant &settingValue);

int16_t idiomaActual();
QString tituloDialogo();

} // namespace recurrence
