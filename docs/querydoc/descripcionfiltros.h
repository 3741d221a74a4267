#pragma once

#include "controlesfiltro.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace querydoc {

// One line of the filter description printed with the results.
struct ItemDescripcionFiltro {
    int16_t TabIndex = 0;
    QString Descripcion;
};

// The description of the filter values a filter-state text holds, for the controls that take part
// now (visible, and holding a value where the kind has one): each control's label and value, a
// check box's caption and "Si" or "No". The period box is never described. Items come in the
// panel's order with their tab positions; the list always holds at least one (empty) item.
std::vector<ItemDescripcionFiltro> DescribirFiltros(const ControlesFiltro &controles,
                                                    const QString &estado);

// The trimmed caption of the visible label with the highest tab position below `posicion`; ""
// when there is none.
QString EtiquetaFiltro(const ControlesFiltro &controles, int16_t posicion);

} // namespace querydoc
