/*
 * Picks the filter panel's focus targets from a plain list of stops, returning an index into that
 * list or -1.
 */
#include "focofiltros.h"

#include <cstddef>

namespace querydoc {

int SiguienteFiltro(const std::vector<ParadaFoco> &paradas, int16_t tabGrilla, int16_t activo)
{
    int candidato = -1; // the first result grid bounds the walk
    int16_t tabCandidato = tabGrilla;
    for (int i = 0; i < int(paradas.size()); ++i) {
        const ParadaFoco &p = paradas[std::size_t(i)];
        if (p.tipo == ParadaFoco::Tipo::Otro || !p.tabStop || !p.visible || p.tabIndex <= activo)
            continue;
        // A nearer grid sets the answer back to -1 but still lowers the bound. Example: grid at
        // 10, active 2, filters at 3 and 12 give the index of the filter at 3; with only the
        // filter at 12, the result is -1.
        if (p.tabIndex < tabCandidato) {
            candidato = p.tipo == ParadaFoco::Tipo::Grilla ? -1 : i;
            tabCandidato = p.tabIndex;
        }
    }
    return candidato;
}

int FocoPrimerFiltro(const std::vector<ParadaFoco> &paradas)
{
    for (int i = 0; i < int(paradas.size()); ++i)
        if (paradas[std::size_t(i)].tipo == ParadaFoco::Tipo::Filtro && paradas[std::size_t(i)].tabIndex == 1)
            return i;
    return -1;
}

} // namespace querydoc
