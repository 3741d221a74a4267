/*
 * Holds the date box's rules as pure functions over text, dates and key codes, with no widgets
 * involved. `TeclaFecha` turns a key down and its shift state into a `ResultadoTecla` for the
 * widget to apply. Most stepping keys start from `sincronizar`, which prefers the typed text over
 * the committed date. `ConfirmarTexto` decides what committing the typed text does.
 * `FiltrarCaracter` filters characters before they reach the text.
 */
#include "datekeys.h"

#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"

#include <cmath>

namespace datectl {

namespace {

namespace key {
// VB key codes as received by the key-down handler.
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Up = 38;
constexpr int Down = 40;
constexpr int H = 72;
constexpr int T = 84;
constexpr int F4 = 115;
} // namespace key

// Shift-state values as exact matches; combined states such as Ctrl+Alt (6) match neither.
constexpr int kShiftCtrl = 2;
constexpr int kShiftAlt = 4;

// Drops the time fraction, so a committed date carrying a time still compares equal to the load
// default.
vb::Date datePart(vb::Date date)
{
    return vb::Date{std::floor(date.serial)};
}

} // namespace

vb::Date fechaPorDefecto()
{
    return vb::DateSerial(1901, 1, 1);
}

std::optional<vb::Date> leerFecha(const QString &text)
{
    return vb::parseDate(text);
}

QString escribirFecha(vb::Date date, const QString &format)
{
    return vb::Format(vb::Variant(date), format);
}

vb::Date sumarDias(vb::Date date, int days)
{
    return vb::DateAdd(QStringLiteral("d"), days, date);
}

vb::Date sumarMeses(vb::Date date, int months)
{
    return vb::DateAdd(QStringLiteral("m"), months, date);
}

vb::Date primerDiaDelMes(vb::Date date)
{
    return vb::DateSerial(vb::Year(date), vb::Month(date), 1);
}

vb::Date ultimoDiaDelMes(vb::Date date)
{
    // Goes to the first of the next month, then back one day: 15 February 2024 gives 1 February,
    // then 1 March, then 29 February.
    return sumarDias(sumarMeses(primerDiaDelMes(date), 1), -1);
}

// Valid, unmarked text becomes Mostrar. Invalid text becomes Borrar, except on Enter. Every other
// case (valid text that is still marked, or invalid text on Enter) is Nada.
Confirmacion ConfirmarTexto(const QString &text, bool marcado, bool alPulsarEnter)
{
    const std::optional<vb::Date> date = leerFecha(text);
    if (!marcado && date)
        return {Confirmacion::Mostrar, *date};
    if (!date && !alPulsarEnter)
        return {Confirmacion::Borrar, {}};
    return {};
}

vb::Date sincronizar(const QString &text, vb::Date committed, vb::Date today)
{
    if (const std::optional<vb::Date> typed = leerFecha(text))
        return *typed;
    // If nothing was typed and the committed date is still 1 January 1901, stepping starts from
    // today instead.
    if (datePart(committed) == fechaPorDefecto())
        return today;
    return committed;
}

// Alt is checked before Ctrl, and each returns early. Any other shift value, such as Shift alone
// or Ctrl+Alt, falls through to the plain-key switch below.
ResultadoTecla TeclaFecha(int keyCode, int shift, const QString &text, vb::Date committed,
                          bool showCalendar, vb::Date today)
{
    ResultadoTecla r;
    r.keyCode = keyCode;
    // A step that would leave VB's date range (years 100 to 9999) keeps the date as it is: its
    // error would otherwise escape the box's key handler.
    const auto show = [&](auto &&step) {
        try {
            r.fecha = step();
            r.mostrar = true;
        } catch (const vb::Error &) {
        }
    };
    if (shift == kShiftAlt) {
        // Only Alt+Down acts, and only when the calendar is enabled. Every other Alt key keeps the
        // defaults and still raises KeyDown.
        if (keyCode == key::Down && showCalendar) {
            r.abrirCalendario = true;
            r.lanzarKeyDown = false;
        }
        return r;
    }
    if (shift == kShiftCtrl) {
        switch (keyCode) {
        case key::PageUp:
            // Ctrl+PageUp and Ctrl+PageDown step twelve months, which is a whole year, from the
            // synchronised date.
            show([&] { return sumarMeses(sincronizar(text, committed, today), 12); });
            break;
        case key::PageDown:
            show([&] { return sumarMeses(sincronizar(text, committed, today), -12); });
            break;
        case key::Home:
            // Ctrl+Home and Ctrl+End work from the committed date, not from the typed text, and
            // hand the host key code 0.
            show([&] { return primerDiaDelMes(committed); });
            r.keyCode = 0;
            break;
        case key::End:
            show([&] { return ultimoDiaDelMes(committed); });
            r.keyCode = 0;
            break;
        default: break;
        }
        return r;
    }
    switch (keyCode) {
    // Key code 0 never reaches the host's KeyDown.
    case 0: r.lanzarKeyDown = false; break;
    case key::F4:
        // F4 suppresses KeyDown even when the calendar is disabled and does not open.
        r.abrirCalendario = showCalendar;
        r.lanzarKeyDown = false;
        break;
    case key::Up:
    case key::Down:
        show([&] {
            return sumarDias(sincronizar(text, committed, today), keyCode == key::Up ? 1 : -1);
        });
        // The host's KeyDown receives 0, so the arrow key is not also handled as a plain arrow.
        r.keyCode = 0;
        break;
    case key::PageUp:
    case key::PageDown:
        show([&] {
            return sumarMeses(sincronizar(text, committed, today), keyCode == key::PageUp ? 1 : -1);
        });
        r.keyCode = 0;
        break;
    case key::T:
    case key::H:
        // The letter's character is suppressed even if showing today fails.
        r.suprimirCaracter = true;
        show([&] { return today; });
        break;
    default: break;
    }
    return r;
}

int FiltrarCaracter(int keyAscii)
{
    // Only 'A' through 'z' are filtered. Digits, separators and control characters pass unchanged,
    // while the punctuation between 'Z' and 'a' falls inside the range.
    if (keyAscii < 'A' || keyAscii > 'z')
        return keyAscii;
    switch (keyAscii) {
    case 't':
    case 'T':
    case 'h':
    case 'H': return keyAscii;
    // Returning 0 swallows the character.
    default: return 0;
    }
}

} // namespace datectl
