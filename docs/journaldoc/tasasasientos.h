#pragma once

#include <cstdint>

namespace journaldoc {

class ModeloAsientos;
class MonedasAsientos;

// Gives the lines of each foreign currency of the current entry one rate, the weighted average
// of their amounts, rewriting their accounting amounts and rates in the grid (nothing is stored).
// Lines in the accounting currency, the difference row and lines without a foreign amount stay.
void UnificarTasasAsiento(ModeloAsientos &grilla, const MonedasAsientos &monedas,
                          int16_t monedaContable);

} // namespace journaldoc
