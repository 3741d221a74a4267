#pragma once

#include <QString>

#include <cstdint>

// The rules of the automatic-numbering dialog: what its boxes show, how they are checked and
// what they hand back. "Numero" is the number before the next one, so the boxes show it plus 1.
namespace doctypecfg {

struct Numeracion {
    QString serie;
    int32_t numero = 0;
    int32_t tope = 0;
};

struct TextosNumeracion {
    QString serie;
    QString numero;
    QString tope;
};

// The first check of the boxes that fails, in the dialog's order.
enum class FallaNumeracion { Ninguna, SerieVacia, SerieNoValida, Numero, Tope };

// The longest series: the width of TipoComprobanteValores.TCVSerie.
constexpr qsizetype kLargoSerie = 10;
// The longest series the dialog takes: one letter short of the column, so that a series typed
// there is never the column's last (ZZZZZZZZZZ), which has no next, and lies more roll-overs away
// from it than a company issues documents (ZZZZZZZZZ goes on with AAAAAAAAAA).
constexpr qsizetype kLargoSerieIngresada = kLargoSerie - 1;

// What a counter's series may hold: one to kLargoSerie letters A to Z, in either case and with
// blanks around it not counted. The automatic numbering moves only such a series on at its limit.
bool SerieValida(const QString &serie);

// The boxes' texts: all empty without a series. Raises vb::Error 6 when the number is the
// largest 32-bit value and cannot be shown plus 1.
TextosNumeracion TextosNumeracionIniciales(const Numeracion &valores);
// The first check that fails, in order: series blank, series not as SerieValida wants it or
// longer than kLargoSerieIngresada (unless it is `serieGuardada`, the counter's own, rolled there
// by the numbering, and has a next), number or limit not numeric, limit below the number (equal
// passes). A number or limit whose value leaves the 32-bit range fails too.
FallaNumeracion ValidarNumeracion(const TextosNumeracion &textos, const QString &serieGuardada);
// Takes checked texts: true, with `valores` changed (series trimmed and upper-cased, as the
// numbering forms numbers with it and rolls it over; number minus 1; both rounded), when that
// differs from it; false, `valores` untouched, when it does not.
bool AplicarNumeracion(const TextosNumeracion &textos, Numeracion &valores);

} // namespace doctypecfg
