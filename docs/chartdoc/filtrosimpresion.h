#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace chartdoc {

// One visible filter control as the print page describes it. Kinds: 1 caption label, 2 period
// or scale combo, 3 filter date, 4 filter combo, 5 check box or amount, 6 text, account,
// contact or article box, 10 the time-scale range.
struct FiltroImpresion {
    uint8_t Tipo = 0;
    QString Texto;
    int Indice = 0;
    int TabIndex = 0;
};

// The list keeps an empty record at position 0; the records are 1 to size() - 1.

// The record of kind 2 or more with the smallest tab index at or after `p` (the lowest position
// on a tie); 0 when none. Tab indices of 1000 and more are never found.
int SiguienteFiltroImpresion(const QList<FiltroImpresion> &lista, int p);
// The first caption label at tab index `p`; 0 when none.
int EtiquetaFiltroImpresion(const QList<FiltroImpresion> &lista, int p);

// The filters in tab order, each its caption (without "&"), "@|@" and its value, joined by
// "··#··". `periodoVisible` and `mesElegido` tell how the month box `cfPeriodo` stands: with a
// month chosen the two filter dates add nothing; without one the pair prints as one entry.
// Counters are plain integers: any number of records and tab positions is described.
QString TextoFiltrosImpresion(const QList<FiltroImpresion> &lista, bool periodoVisible,
                              bool mesElegido);

} // namespace chartdoc
