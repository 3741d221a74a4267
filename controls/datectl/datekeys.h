#pragma once

#include "vb/variant.h"

#include <QString>

#include <optional>

// The date box's rules, free of widgets: what a typed text means, how keys step the committed
// date, and when the typed text is committed.
namespace datectl {

// The date 1 January 1901, what a box loaded without a stored value holds.
vb::Date fechaPorDefecto();

// A typed text as a date under the regional date conversion; nothing when it is no date.
std::optional<vb::Date> leerFecha(const QString &text);
// The date written with a display format ("dd/mm/yyyy" and the like).
QString escribirFecha(vb::Date date, const QString &format);

// Calendar steps on the date part; months and years keep the day when the target month has
// it and otherwise take that month's last day.
vb::Date sumarDias(vb::Date date, int days);
vb::Date sumarMeses(vb::Date date, int months);
vb::Date primerDiaDelMes(vb::Date date);
vb::Date ultimoDiaDelMes(vb::Date date);

// What committing the typed text does (focus leaving, validation, Enter).
struct Confirmacion {
    enum Accion {
        Nada,    // the text already shows the committed date, or it stays as typed
        Mostrar, // the date becomes the committed date and is displayed
        Borrar,  // the text is no date and is erased; the committed date stays
    };
    Accion accion = Nada;
    vb::Date fecha; // the date to display with Mostrar
};
// marcado: the text still shows the committed date (the commit marker is "1").
// alPulsarEnter: on Enter an invalid text is left as typed instead of being erased.
Confirmacion ConfirmarTexto(const QString &text, bool marcado, bool alPulsarEnter = false);

// The date keyboard stepping starts from: the typed text when it is a date; otherwise the
// committed date, or today while the committed date is still the load default.
vb::Date sincronizar(const QString &text, vb::Date committed, vb::Date today);

// What a key down in the date box does.
struct ResultadoTecla {
    bool mostrar = false;      // the new committed date is displayed
    vb::Date fecha;            // the new committed date when mostrar
    bool abrirCalendario = false;
    bool suprimirCaracter = false; // the shortcut's character must not reach the text
    int keyCode = 0;           // the key code the host's KeyDown receives
    bool lanzarKeyDown = true;
};
// keyCode and shift are VB codes (38 Up, 33 PageUp; shift 2 Ctrl, 4 Alt).
ResultadoTecla TeclaFecha(int keyCode, int shift, const QString &text, vb::Date committed,
                          bool showCalendar, vb::Date today);

// Key press filter: the character the text box receives (0 swallows it). Letters other than
// t and h (the shortcuts for today) and the characters between Z and a are swallowed.
int FiltrarCaracter(int keyAscii);

} // namespace datectl
