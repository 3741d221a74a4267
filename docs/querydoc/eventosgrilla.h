#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

namespace grid {
class FlexGrid;
}

namespace querydoc {

class HostScript;

// What the grid's events need of the document.
struct DestinoEventosGrilla {
    HostScript *host = nullptr;
    // A click or an arrow key starts the next find cycle at the row below the current one.
    std::function<void()> reiniciarBusqueda;
    // The totals bar follows the selection while it calculates something.
    std::function<bool()> calculando;
    std::function<void()> calcularTotales;
    // The grid's pop-up menu at the pointer.
    std::function<void()> mostrarMenu;
    // The user sorts by a column header: the consistency warning, when due.
    std::function<void()> avisoOrden;
};

// Hands the grid's events to the report script's "vsData_" procedures and to the document's
// find, totals, pop-up menu and sort warning. The script's StartEdit and ValidateEdit functions
// cancel by returning True; when one fails, Cancel stays as the grid passed it.
void ConectarEventosGrilla(grid::FlexGrid &grilla, const DestinoEventosGrilla &destino);

// The argument text of a "vsData_" procedure: the numbers in plain decimal, joined by ", ".
QString ArgumentosEvento(std::initializer_list<double> valores);

} // namespace querydoc
