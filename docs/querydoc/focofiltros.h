#pragma once

#include <cstdint>
#include <vector>

namespace querydoc {

// A control of the document as the Enter key's walk through the filter panel sees it.
struct ParadaFoco {
    enum class Tipo {
        Grilla, // a result grid
        Filtro, // a date, combo, amount, article, text or check box
        Otro,   // buttons, labels and anything else: passed over
    };
    Tipo tipo = Tipo::Otro;
    int16_t tabIndex = 0;
    bool tabStop = true;
    bool visible = true;
};

// Where Enter goes from the control at tab position `activo`: the position in `paradas` of the
// filter control with the lowest tab position after it, or -1 when the first result grid (at
// `tabGrilla`) or another grid comes first and the query is to run.
int SiguienteFiltro(const std::vector<ParadaFoco> &paradas, int16_t tabGrilla, int16_t activo);

// The filter control the report opens on: the first at tab position 1, -1 when there is none.
int FocoPrimerFiltro(const std::vector<ParadaFoco> &paradas);

} // namespace querydoc
