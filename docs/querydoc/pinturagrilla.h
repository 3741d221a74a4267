#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace grid {
class FlexGrid;
}

namespace querydoc {

// The totals bar's caption for a calculation (1 sum, 2 count, 3 average, 4 maximum,
// 5 minimum); "" for 0 and any other value.
QString NombreCalculo(uint8_t modo);
// The totals bar's text for the grid's selection: "" for one cell or no data rows, else the
// calculation's name, " = " and the aggregate of the selected rectangle (a count plain, the
// others "#,##0.00##").
QString TextoTotales(const grid::FlexGrid &grilla, uint8_t modo);

// Cell painting: the user marks cells with one of three colours and sees, per colour, the sum
// or the count of the painted cells of the current tab. The painted cells are kept in one list
// of the whole document, "tab:row key:column:colour:previous back colour" items joined by "|",
// found by the row's key so they follow their rows through sorting; the list travels with the
// document's state files. Totals are kept as numbers, so they are exact sums of the cells. The
// items are indexed by cell, so painting a range costs the same per cell however long the list.
class PinturaGrilla {
public:
    // The three painting colours, as the grid takes them (0x00BBGGRR).
    static std::array<int32_t, 3> colores();

    uint8_t modo() const { return m_modo; }
    uint8_t color() const { return m_color; }
    QString lista() const;
    void setLista(const QString &lista);
    // The caption of colour 1 to 3's total in the current mode.
    QString total(int color) const;

    // "PIN_SUMA" (1), "PIN_CONTAR" (2), "PIN_OFF" (the current mode, limpiar): unpaints the
    // current tab's cells first when asked; a mode change recomputes the totals.
    void FijarModoPintura(uint8_t modo, bool limpiar, grid::FlexGrid *grilla, int tab);
    // A click on a colour: paints the selection with it.
    void PintarSeleccion(uint8_t color, grid::FlexGrid &grilla, int tab);
    // One cell new paints it; the same colour on a single cell unpaints it (a range leaves it);
    // another colour repaints it.
    void PintarCeldas(grid::FlexGrid &grilla, int tab, int r1, int c1, int r2, int c2);
    // The totals of the tab from the list; items whose row is gone are skipped.
    void RecalcularPintura(const grid::FlexGrid &grilla, int tab);
    // Drops the tab's items; the totals start again from zero.
    void BorrarPinturaHoja(int tab);

private:
    // One item of the list; `celda` is its first three fields with their ":" ("tab:key:column:"),
    // empty for an item too short to name a cell. A removed item stays in place, dropped, until
    // the list is next rebuilt, so removing costs nothing and the order is kept.
    struct Item {
        QString celda;
        QString texto;
        int tab = 0;
        QString clave;
        int columna = 0;
        int color = 0;
        int32_t fondo = 0;
        bool quitado = false;
    };
    static Item leer(const QString &texto);
    void agregar(Item item);
    void quitar(int posicion);
    template <typename Cada>
    void recorrer(const Cada &cada) const;
    void sumar(int color, double valor, int cuenta);

    std::vector<Item> m_items;
    QHash<QString, int> m_porCelda; // "tab:key:column:" to its place in m_items
    uint8_t m_modo = 0;
    uint8_t m_color = 0;
    std::array<double, 3> m_sumas{};
    std::array<int64_t, 3> m_cuentas{};
};

} // namespace querydoc
