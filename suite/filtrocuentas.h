#pragma once

#include <QString>
#include <QStringList>

namespace suite {

// What the account picker is asked to search: the text the user typed and, apart from it, the
// extra condition a caller appends wrapped in "<filtro>" and "</filtro>" ("And CueTipo IN (12)").
struct BusquedaCuentas {
    QString texto;
    // The conditions between the markers, each rebuilt from checked words and ready to follow a
    // condition of the query on cceCuentas ("And CueTipo IN ( 12 )").
    QStringList condiciones;
};

// Splits a search text. The condition ends up in SQL while the user may type the markers too, so
// only the words of the account conditions the system writes pass (account type and currency
// lists, the company's accounting currency, numbers, And/Or/Not, brackets that balance); any
// other filter raises vb::Error 5 rather than being dropped or run.
BusquedaCuentas SepararFiltro(const QString &searchText);

} // namespace suite
