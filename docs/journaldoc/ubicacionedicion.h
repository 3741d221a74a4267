#pragma once

#include <array>

namespace journaldoc {

// The currency box sits between the credit account and the credit-amount column.
constexpr int kAnchoMoneda = 630;

// Measures of the edit panel, in twips, as the grid gives them: where each of the six columns
// starts and how wide it is, and the grid's client width.
struct ColumnasGrilla {
    std::array<int, 6> pos{};
    std::array<int, 6> ancho{};
    int anchoCliente = 0;
    // The currency box's width: what its symbols need, never less than kAnchoMoneda.
    int anchoMoneda = kAnchoMoneda;
};

// The line editor's six boxes (debit account, credit account, currency, amount, rate, other
// amount): the left and width of each.
struct CajasLinea {
    std::array<int, 6> left{};
    std::array<int, 6> ancho{};
};

// The boxes follow the grid's columns, so a typed value lies under the title of its column. The
// two account boxes overlap: the debit one starts at the left edge and is at least as wide as
// the credit one.
CajasLinea UbicarEditorLinea(const ColumnasGrilla &grilla);

// The header strip's labels and boxes, widths as they are and lefts as they are placed.
struct PiezasCabezal {
    enum Pieza { kEtiquetaFecha, kFecha, kEtiquetaLibro, kLibros, kEtiquetaLeyenda, kLeyenda,
                 kEtiquetaAutoriza, kAutoriza, kPiezas };
    std::array<int, kPiezas> left{};
    std::array<int, kPiezas> ancho{};
};

// Places the strip's pieces on one line, `ancho` the panel's width: the legend takes the room
// left (never less than 800 twips) and the authoriser combo, when there is one, ends at the
// right edge with the book combo's width.
PiezasCabezal UbicarCabezal(PiezasCabezal piezas, int ancho, bool conAutoriza);

// What the panel over the edited row shows and how it is stacked.
struct EstadoPanel {
    int filaEditada = 0;
    // The cursor row heads the current entry, or the entry is new.
    bool filaCabezal = false;
    // The cursor row is a line row (not a heading row).
    bool filaLinea = false;
    // The entry has a heading row other than the edited one and both are in view.
    bool cabezalAparte = false;
    bool cabezalYFilaVisibles = true;
    int altoLinea = 0;
    int altoCabezal = 0;
};

struct PanelUbicado {
    bool cabezal = false;
    bool linea = false;
    int topCabezal = 0;
    int topLinea = 0;
    int alto = 0;
};

// The panel grows the edited row to its height: the strip above the line editor when the row
// heads the entry or the entry is new; the strip under the line editor when the entry's heading
// row is out of view, so its date, book and legend stay in sight.
PanelUbicado UbicarEdicion(const EstadoPanel &estado);

} // namespace journaldoc
