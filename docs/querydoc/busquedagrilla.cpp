/*
 * Cell tests and the find and filter scans over the document's grid. CoincideCelda and
 * CompararCelda run the tests so that any vb::Error counts as no match. BusquedaGrilla keeps one
 * find cycle: the row where it began (-1 for none), the column of its last match, and a flag set
 * by abrir. buscar scans from the current row to the last row, then wraps from the first non-fixed
 * row back to the start row. Filtrar removes failing rows in a single pass with redraw off.
 */
#include "busquedagrilla.h"

#include "grid/flexgrid.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/like.h"

#include <optional>

namespace querydoc {

namespace {

// Not a number gives nullopt. A number that does not fit the fixed-point type raises Overflow,
// which celdaSinErrores turns into no match. The scaled integer makes equal values compare
// exactly, e.g. "1.50" and "1.5".
std::optional<int64_t> comoNumero(const QString &texto)
{
    if (!vb::parseNumber(texto))
        return std::nullopt;
    const std::optional<vb::Currency> moneda = vb::parseCurrency(texto);
    if (!moneda)
        vb::raise(vb::err::Overflow);
    return moneda->scaled;
}

std::optional<double> comoFecha(const QString &texto)
{
    const std::optional<vb::Date> fecha = vb::parseDate(texto);
    return fecha ? std::optional<double>(fecha->serial) : std::nullopt;
}

bool celdaSinErrores(bool (*prueba)(const grid::FlexGrid &, const QString &, const QString &,
                                    uint8_t, int, int),
                     const grid::FlexGrid &g, const QString &a, const QString &b, uint8_t modo,
                     int fila, int columna)
{
    // Catches only vb::Error; any other exception passes through to the caller.
    try {
        return prueba(g, a, b, modo, fila, columna);
    } catch (const vb::Error &) {
        return false;
    }
}

bool coincide(const grid::FlexGrid &g, const QString &texto, const QString &, uint8_t modo,
              int fila, int columna)
{
    if (columna > g.Cols() - 1)
        return false;
    const QString celda = g.TextMatrix(fila, columna);
    const std::optional<int64_t> n1 = comoNumero(celda);
    // The search text is parsed only when the cell is a number. A numeric cell with non-numeric
    // text falls to the date test.
    const std::optional<int64_t> n2 = n1 ? comoNumero(texto) : std::nullopt;
    // Unequal numbers skip the date test and go straight to the pattern.
    if (n1 && n2) {
        if (*n1 == *n2)
            return true;
    } else {
        const std::optional<double> f1 = comoFecha(celda);
        const std::optional<double> f2 = f1 ? comoFecha(texto) : std::nullopt;
        if (f1 && f2 && *f1 == *f2)
            return true;
    }
    // Only the cell is lowered; the criteria carry the text already lower-cased. Example: "ab" in
    // mode 2 becomes "ab*" and matches "Abc"; mode 0 becomes "*ab*".
    const QString minusculas = celda.toLower();
    switch (modo) {
    case 0: return vb::Like(minusculas, QLatin1Char('*') + texto + QLatin1Char('*'));
    case 1: return vb::Like(minusculas, texto);
    case 2: return vb::Like(minusculas, texto + QLatin1Char('*'));
    default: return false;
    }
}

// Whether `valor` lies between the bounds given (an absent bound does not limit).
template <class T>
bool entre(const T &valor, const std::optional<T> &menor, const std::optional<T> &mayor)
{
    return (!menor || valor >= *menor) && (!mayor || valor <= *mayor);
}

bool compara(const grid::FlexGrid &g, const QString &menor, const QString &mayor, uint8_t,
             int fila, int columna)
{
    if (columna > g.Cols() - 1)
        return false;
    const QString celda = g.TextMatrix(fila, columna);
    const bool menorVacio = menor.isEmpty();
    const bool mayorVacio = mayor.isEmpty();
    // Numbers apply when both bounds are numbers, or one is a number and the other is empty. With
    // "10" and "" any cell of at least 10 passes and non-numeric cells fail. A number paired with
    // non-numeric text falls through to dates, then texts.
    const bool menorNumero = !menorVacio && vb::parseNumber(menor);
    const bool mayorNumero = !mayorVacio && vb::parseNumber(mayor);
    if ((menorNumero && mayorNumero) || (menorNumero && mayorVacio) || (mayorNumero && menorVacio)) {
        const std::optional<int64_t> valor = comoNumero(celda);
        if (!valor)
            return false;
        return entre(*valor, menorVacio ? std::nullopt : comoNumero(menor),
                     mayorVacio ? std::nullopt : comoNumero(mayor));
    }
    // Dates follow the same pairing rule as numbers.
    const bool menorFecha = !menorVacio && comoFecha(menor);
    const bool mayorFecha = !mayorVacio && comoFecha(mayor);
    if ((menorFecha && mayorFecha) || (menorFecha && mayorVacio) || (mayorFecha && menorVacio)) {
        const std::optional<double> valor = comoFecha(celda);
        if (!valor)
            return false;
        return entre(*valor, menorVacio ? std::nullopt : comoFecha(menor),
                     mayorVacio ? std::nullopt : comoFecha(mayor));
    }
    // Texts by character codes, the bounds as typed.
    if (!menorVacio && !mayorVacio)
        return celda >= menor && celda <= mayor;
    if (!menorVacio)
        return celda >= menor;
    // Both bounds empty ends here, so only an empty cell passes.
    return celda <= mayor;
}

bool pasa(const grid::FlexGrid &g, const CriteriosBusqueda &c, bool comparar, int fila, int columna)
{
    // mayorIgual is the lower bound and menorIgual the upper one.
    return comparar ? CompararCelda(g, c.mayorIgual, c.menorIgual, fila, columna)
                    : CoincideCelda(g, c.texto, fila, columna, c.tipo);
}

// Redraw off for the scan, back on whatever happens.
class SinRedibujar {
public:
    explicit SinRedibujar(grid::FlexGrid &g) : m_g(g) { m_g.setRedraw(false); }
    ~SinRedibujar() { m_g.setRedraw(true); }

private:
    grid::FlexGrid &m_g;
};

} // namespace

bool CoincideCelda(const grid::FlexGrid &grilla, const QString &texto, int fila, int columna,
                   uint8_t modo)
{
    return celdaSinErrores(coincide, grilla, texto, QString(), modo, fila, columna);
}

bool CompararCelda(const grid::FlexGrid &grilla, const QString &menor, const QString &mayor,
                   int fila, int columna)
{
    return celdaSinErrores(compara, grilla, menor, mayor, 0, fila, columna);
}

void BusquedaGrilla::abrir(const grid::FlexGrid &grilla)
{
    // The start row is already set, so the next buscar scans the current row itself instead of the
    // row below it.
    m_busquedaNueva = true;
    m_filaInicio = static_cast<int16_t>(grilla.Row());
}

bool BusquedaGrilla::recorrer(grid::FlexGrid &g, const CriteriosBusqueda &c, bool comparar,
                              int primera, int ultima)
{
    SinRedibujar redibujo(g);
    for (int r = primera; r <= ultima; ++r) {
        if (g.RowHidden(r))
            continue;
        if (c.columna >= 0) {
            // In a single column the current cell is skipped, so repeating a search moves past the
            // last match.
            if (r == g.Row() && c.columna == g.Col())
                continue;
            if (pasa(g, c, comparar, r, c.columna)) {
                g.Select(r, c.columna);
                return true;
            }
            continue;
        }
        // On the current row the scan resumes after the last matched column. Example: FixedCols 1
        // and last column 3 start at 4; a last column of -1 gives max(1, 0) = 1.
        const int desde = r == g.Row() ? std::max<int>(g.FixedCols(), m_ultimaColumna + 1)
                                       : g.FixedCols();
        for (int col = desde; col < g.Cols(); ++col) {
            if (g.ColHidden(col) || !pasa(g, c, comparar, r, col))
                continue;
            g.Select(r, col);
            return true;
        }
    }
    return false;
}

BusquedaGrilla::Resultado BusquedaGrilla::buscar(grid::FlexGrid &g, const CriteriosBusqueda &c,
                                                 bool comparar)
{
    int r = g.Row();
    // No cycle yet: record the start row, begin at the row below, and reset the column and the
    // last match.
    if (m_filaInicio == -1) {
        m_filaInicio = static_cast<int16_t>(r);
        r = r + 1;
        g.setCol(g.FixedCols());
        m_ultimaColumna = -1;
    }
    bool encontrado;
    // Example with start row 5 and rows 1..10: the first call scans 6..10, then 1..5. Once a match
    // lands on row 3 (already wrapped), later calls scan only 3..5.
    if (r > m_filaInicio || m_busquedaNueva) {
        m_busquedaNueva = false;
        encontrado = recorrer(g, c, comparar, r, g.Rows() - 1)
                     || recorrer(g, c, comparar, g.FixedRows(), m_filaInicio);
    } else {
        encontrado = recorrer(g, c, comparar, r, m_filaInicio);
    }
    if (encontrado) {
        m_ultimaColumna = static_cast<int16_t>(g.Col());
        return Resultado::Encontrado;
    }
    // A cycle that never matched reports no matches; one that did reports that none remain.
    return m_ultimaColumna == -1 ? Resultado::SinCoincidencias : Resultado::SinMasCoincidencias;
}

BusquedaGrilla::Resultado BusquedaGrilla::FindNext(grid::FlexGrid &g, const CriteriosBusqueda &c)
{
    const Resultado r = buscar(g, c, false);
    // A spent cycle restarts at once, so FindNext keeps cycling while there are matches.
    if (r == Resultado::SinMasCoincidencias) {
        // The cycle had matches: a new one starts after the current row.
        m_filaInicio = -1;
        return buscar(g, c, false) == Resultado::Encontrado ? Resultado::Encontrado
                                                             : Resultado::SinCoincidencias;
    }
    return r;
}

BusquedaGrilla::Resultado BusquedaGrilla::Compare(grid::FlexGrid &g, const CriteriosBusqueda &c)
{
    const Resultado r = buscar(g, c, true);
    // Compare only clears the cycle, so the caller sees the end once and the following call starts
    // again.
    if (r != Resultado::Encontrado)
        m_filaInicio = -1;
    return r;
}

void BusquedaGrilla::Filtrar(grid::FlexGrid &g, const CriteriosBusqueda &c, uint8_t &filtrado)
{
    filtrado = 2;
    SinRedibujar redibujo(g);
    // The rows that fail go in one pass: a long list filtered down keeps its speed.
    g.engine().removeRows(g.FixedRows(), [&](int r) {
        if (g.RowHidden(r))
            return false;
        bool queda = false;
        if (c.columna >= 0) {
            queda = pasa(g, c, c.comparar, r, c.columna);
        } else {
            // The row stays once any visible column passes; the loop stops there.
            for (int col = g.FixedCols(); col < g.Cols() && !queda; ++col)
                queda = !g.ColHidden(col) && pasa(g, c, c.comparar, r, col);
        }
        if (!queda)
            filtrado = 1;
        return !queda;
    });
}

} // namespace querydoc
