/*
 * Keeps the painted cells of the result grid and their per-colour totals, and computes the totals
 * bar's text for a selection. Painting reads and writes cell back colours on the grid and records
 * each cell in an indexed list of items. Recalculation finds each item's row again by its RowData
 * key. Removed items stay in the list, hidden, until BorrarPinturaHoja or setLista rebuilds it.
 */
#include "pinturagrilla.h"

#include "textosconsulta.h"

#include "grid/flexgrid.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/format.h"

#include <QHash>

namespace querydoc {

namespace {

// The Cell property read for a cell's value when painting totals are summed.
constexpr int kValorCelda = 18;

// The grid's aggregate function of each calculation.
int funcionCalculo(uint8_t modo)
{
    // Modes 1 to 5 map to the grid's aggregate codes; the callers check the range, because modo -
    // 1 indexes this table.
    static const int funciones[] = {2, 4, 5, 6, 7};
    return funciones[modo - 1];
}

double valorCelda(const grid::FlexGrid &g, int fila, int columna)
{
    try {
        const vb::Variant v = g.Cell(kValorCelda, vb::Variant(fila), vb::Variant(columna));
        // A cell that is not numeric, or that the grid can't read, adds 0 to a sum but still
        // counts as one.
        return vb::IsNumeric(v) ? vb::CDbl(v) : 0.0;
    } catch (const vb::Error &) {
        return 0.0;
    }
}

QString claveFila(const grid::FlexGrid &g, int fila)
{
    // A row's key is its RowData as text. When two rows share a key, filasPorClave keeps the later
    // one, since insert replaces the earlier entry.
    return vb::CStr(g.RowData(fila));
}

// Rows by key, built once for a pass over the list.
QHash<QString, int> filasPorClave(const grid::FlexGrid &g)
{
    QHash<QString, int> filas;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        filas.insert(claveFila(g, r), r);
    return filas;
}

} // namespace

QString NombreCalculo(uint8_t modo)
{
    if (modo < 1 || modo > 5)
        return {};
    try {
        // Mode m's caption is resource text 150 + m, so mode 3 reads text 153; a missing resource
        // gives "".
        return CargarTextoRes(150 + modo);
    } catch (const vb::Error &) {
        return {};
    }
}

QString TextoTotales(const grid::FlexGrid &g, uint8_t modo)
{
    if (modo < 1 || modo > 5 || g.Rows() <= g.FixedRows())
        return {};
    // A selection of a single cell shows no total.
    if (g.Row() == g.RowSel() && g.Col() == g.ColSel())
        return {};
    const double valor = g.Aggregate(funcionCalculo(modo), g.Row(), g.Col(), g.RowSel(), g.ColSel());
    // A count is printed plainly, and every other calculation is printed with two to four
    // decimals.
    const QString texto = modo == 2 ? vb::CStr(vb::Variant(valor))
                                    : vb::Format(vb::Variant(valor), QStringLiteral("#,##0.00##"));
    return NombreCalculo(modo) + QStringLiteral(" = ") + texto;
}

PinturaGrilla::Item PinturaGrilla::leer(const QString &texto)
{
    Item i;
    i.texto = texto;
    // For example, "1:K7:3:2:16777215" gives the cell "1:K7:3:", tab 1, key "K7", column 3, colour
    // 2 and back colour 16777215. Text with fewer than five fields keeps only its text.
    const QStringList f = texto.split(QLatin1Char(':'));
    if (f.size() < 5)
        return i;
    i.celda = f[0] + QLatin1Char(':') + f[1] + QLatin1Char(':') + f[2] + QLatin1Char(':');
    i.tab = f[0].toInt();
    i.clave = f[1];
    i.columna = f[2].toInt();
    i.color = f[3].toInt();
    i.fondo = f[4].toInt();
    return i;
}

QString PinturaGrilla::lista() const
{
    QStringList textos;
    recorrer([&](const Item &item) { textos << item.texto; });
    return textos.join(QLatin1Char('|'));
}

void PinturaGrilla::setLista(const QString &lista)
{
    m_items.clear();
    m_porCelda.clear();
    // Empty entries between "|" are skipped. A cell that appears twice keeps both items in the
    // list, but only the first one is indexed.
    for (const QString &texto : lista.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        agregar(leer(texto));
}

void PinturaGrilla::agregar(Item item)
{
    // The first item of a cell is the one a look-up finds, as in the text.
    if (!item.celda.isEmpty() && !m_porCelda.contains(item.celda))
        m_porCelda.insert(item.celda, static_cast<int>(m_items.size()));
    m_items.push_back(std::move(item));
}

void PinturaGrilla::quitar(int posicion)
{
    Item &item = m_items[posicion];
    item.quitado = true;
    m_porCelda.remove(item.celda);
}

template <typename Cada>
void PinturaGrilla::recorrer(const Cada &cada) const
{
    for (const Item &item : m_items)
        if (!item.quitado)
            cada(item);
}

std::array<int32_t, 3> PinturaGrilla::colores()
{
    // Red goes in the low byte and blue in the third, which gives the grid's 0x00BBGGRR order.
    auto rgb = [](int r, int g, int b) { return static_cast<int32_t>(r | (g << 8) | (b << 16)); };
    return {rgb(192, 255, 192), rgb(255, 255, 128), rgb(255, 128, 128)};
}

QString PinturaGrilla::total(int color) const
{
    const int i = color - 1;
    if (i < 0 || i > 2)
        return {};
    // A colour outside 1 to 3 gives "". Counts are shown as whole numbers and sums with two
    // decimals.
    if (m_modo == 2)
        return vb::Format(vb::Variant(static_cast<double>(m_cuentas[i])), QStringLiteral("#,##0"));
    return vb::Format(vb::Variant(m_sumas[i]), QStringLiteral("#,##0.00"));
}

void PinturaGrilla::sumar(int color, double valor, int cuenta)
{
    if (color < 1 || color > 3)
        return;
    m_sumas[color - 1] += valor;
    m_cuentas[color - 1] += cuenta;
}

void PinturaGrilla::FijarModoPintura(uint8_t modo, bool limpiar, grid::FlexGrid *g, int tab)
{
    // Each live item of the tab whose key still names a row gets its saved back colour back, and
    // then the tab's items are dropped. Unpainting needs a grid and at least one indexed cell.
    if (limpiar && !m_porCelda.isEmpty() && g) {
        const QHash<QString, int> filas = filasPorClave(*g);
        for (const Item &item : m_items) {
            const auto fila = filas.constFind(item.clave);
            if (item.quitado || item.celda.isEmpty() || item.tab != tab || fila == filas.constEnd())
                continue;
            try {
                g->setCell(6, vb::Variant(*fila), vb::Variant(item.columna), vb::Variant::missing(),
                           vb::Variant::missing(), vb::Variant(item.fondo));
            } catch (const vb::Error &) {
            }
        }
        BorrarPinturaHoja(tab);
    }
    // This return comes after the unpainting, so limpiar still works when the mode stays the same.
    if (modo == m_modo)
        return;
    if (modo != 0) {
        // Painting starts with colour 1 when no colour has been chosen yet.
        if (m_color == 0)
            m_color = 1;
        m_modo = modo;
        if (g)
            RecalcularPintura(*g, tab);
    } else {
        // Turning painting off keeps the list and the totals as they are.
        m_modo = 0;
    }
}

void PinturaGrilla::PintarSeleccion(uint8_t color, grid::FlexGrid &g, int tab)
{
    m_color = color;
    // Nothing is painted without a data row, or while the current row is a fixed one.
    if (g.Rows() > g.FixedRows() && g.Row() >= g.FixedRows())
        PintarCeldas(g, tab, g.Row(), g.Col(), g.RowSel(), g.ColSel());
}

void PinturaGrilla::PintarCeldas(grid::FlexGrid &g, int tab, int r1, int c1, int r2, int c2)
{
    // The corners may come in either order; they are sorted so that both loops run upward.
    if (r1 > r2)
        std::swap(r1, r2);
    if (c1 > c2)
        std::swap(c1, c2);
    // The colour drawn is clamped to 1 to 3.
    const int32_t colorNuevo = colores()[std::clamp<int>(m_color, 1, 3) - 1];
    const bool rango = r1 != r2 || c1 != c2;
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            try {
                const double v = valorCelda(g, r, c);
                const QString celda = QStringLiteral("%1:%2:%3:").arg(tab).arg(claveFila(g, r)).arg(c);
                if (const auto hallado = m_porCelda.constFind(celda); hallado != m_porCelda.constEnd()) {
                    // The item is copied because agregar below can grow m_items and leave a
                    // reference into it dangling.
                    const Item item = m_items[*hallado];
                    // Within a range, a cell already in the chosen colour stays painted; only a
                    // single cell toggles off.
                    if (item.color == m_color && rango)
                        continue;
                    quitar(*hallado);
                    g.setCell(6, vb::Variant(r), vb::Variant(c), vb::Variant::missing(),
                              vb::Variant::missing(), vb::Variant(item.fondo));
                    // Unpainting takes the cell's value, and one from the count, off the old
                    // colour's totals.
                    sumar(item.color, -v, -1);
                    if (item.color == m_color)
                        continue;
                }
                // The back colour read here, after any restore, goes into the new item so that a
                // later unpaint can put it back.
                const int32_t fondo = vb::CLng(g.Cell(6, vb::Variant(r), vb::Variant(c)));
                agregar(leer(celda + QString::number(m_color) + QLatin1Char(':') + QString::number(fondo)));
                g.setCell(6, vb::Variant(r), vb::Variant(c), vb::Variant::missing(),
                          vb::Variant::missing(), vb::Variant(colorNuevo));
                sumar(m_color, v, 1);
            } catch (const vb::Error &) {
                // A cell that cannot be painted is left as it is.
            }
        }
    }
}

void PinturaGrilla::RecalcularPintura(const grid::FlexGrid &g, int tab)
{
    // The totals start again from zero even when nothing is painted.
    m_sumas = {};
    m_cuentas = {};
    if (m_porCelda.isEmpty())
        return;
    const QHash<QString, int> filas = filasPorClave(g);
    // Only the tab's live items whose key still names a row are summed, at that row's current
    // value.
    recorrer([&](const Item &item) {
        const auto fila = filas.constFind(item.clave);
        if (!item.celda.isEmpty() && item.tab == tab && fila != filas.constEnd())
            sumar(item.color, valorCelda(g, *fila, item.columna), 1);
    });
}

void PinturaGrilla::BorrarPinturaHoja(int tab)
{
    const QString prefijo = QString::number(tab) + QLatin1Char(':');
    // Rebuilding from the kept items also drops the removed ones and renumbers the index from
    // zero.
    std::vector<Item> items = std::move(m_items);
    m_items.clear();
    m_porCelda.clear();
    for (Item &item : items)
        if (!item.quitado && !item.texto.startsWith(prefijo))
            agregar(std::move(item));
    m_sumas = {};
    m_cuentas = {};
}

} // namespace querydoc
