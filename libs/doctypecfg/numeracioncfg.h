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

enum class CampoNumeracion { Ninguno, Serie, Numero, Tope };

// The boxes' texts: all empty without a series. Raises vb::Error 6 when the number is the
// largest 32-bit value and cannot be shown plus 1.
TextosNumeracion TextosNumeracionIniciales(const Numeracion &valores);
// The first box that fails, in order: series blank, number or limit not numeric, limit below
// the number (equal passes). A number or limit whose value leaves the 32-bit range fails too.
CampoNumeracion ValidarNumeracion(const TextosNumeracion &textos);
// Takes checked texts: true, with `valores` changed (series upper-cased, number minus 1, both
// rounded), when they differ from it; false, `valores` untouched, when they do not.
bool AplicarNumeracion(const TextosNumeracion &textos, Numeracion &valores);

} // namespace doctypecfg
