#pragma once

#include <QString>

#include <cstdint>

namespace grid {
class FlexGrid;
}

namespace querydoc {

// The find dialog's criteria as the grid work reads them.
struct CriteriosBusqueda {
    bool comparar = false;   // the comparison mode (bounds) instead of a text mode
    QString texto;           // lower-cased search text
    int16_t columna = -1;    // -1 the whole grid, else one column
    QString mayorIgual;      // bounds as typed
    QString menorIgual;
    uint8_t tipo = 0;        // 0 anywhere, 1 whole field, 2 start of field
};

// The text rule for one cell: equal numbers (to four decimals) or equal dates match whatever
// the mode; otherwise the lower-cased cell text against the search text as a pattern. A pattern
// that is not valid, or a number beyond the fixed-point range, is no match.
bool CoincideCelda(const grid::FlexGrid &grilla, const QString &texto, int fila, int columna,
                   uint8_t modo);
// The comparison rule: numbers when the bounds read as numbers, else dates, else texts.
bool CompararCelda(const grid::FlexGrid &grilla, const QString &menor, const QString &mayor,
                   int fila, int columna);

// Finding and filtering over a grid, with the find cycle of the document: the row where the
// cycle began, the column of its last match and whether the dialog has just been opened.
class BusquedaGrilla {
public:
    enum class Resultado { Encontrado, SinCoincidencias, SinMasCoincidencias };

    // A click or an arrow key in the grid, or a new query.
    void reiniciar() { m_filaInicio = -1; }
    // The dialog opens on the current row: the next search scans it first.
    void abrir(const grid::FlexGrid &grilla);
    int16_t filaInicio() const { return m_filaInicio; }

    // The next text match after the current cell; after the last match of a cycle it starts a
    // new one from the row below the current one.
    Resultado FindNext(grid::FlexGrid &grilla, const CriteriosBusqueda &c);
    // The next cell between the bounds; after the last match it says so once.
    Resultado Compare(grid::FlexGrid &grilla, const CriteriosBusqueda &c);
    // Removes the shown rows that do not match. `filtrado` becomes 2, then 1 once a row goes.
    static void Filtrar(grid::FlexGrid &grilla, const CriteriosBusqueda &c, uint8_t &filtrado);

private:
    Resultado buscar(grid::FlexGrid &grilla, const CriteriosBusqueda &c, bool comparar);
    // Selects the first passing cell of rows first..last; false when none.
    bool recorrer(grid::FlexGrid &grilla, const CriteriosBusqueda &c, bool comparar, int primera,
                  int ultima);

    int16_t m_filaInicio = -1;
    int16_t m_ultimaColumna = -1;
    bool m_busquedaNueva = false;
};

} // namespace querydoc
