/*
 * Builds the filter summary printed with the results. DescribirFiltros visits the controls that
 * take part now, one kind after another in a fixed sequence. For each it finds the caption of the
 * label before it in tab order with EtiquetaFiltro. It reads the value text from the filter-state
 * text by calling the filter readers without a control, so they return text instead of setting
 * widgets.
 */
#include "descripcionfiltros.h"

#include "estadofiltros.h"

namespace querydoc {

QString EtiquetaFiltro(const ControlesFiltro &controles, int16_t posicion)
{
    // Starts below every tab position, so a label at tab 0 still qualifies. The test is strict, so
    // of two labels with the same tab, the first met in the set is kept.
    int mejor = -1;
    QString resultado;
    for (const auto &[indice, etiqueta] : controles.etiquetas) {
        if (!etiqueta->visible())
            continue;
        const int tab = etiqueta->tabIndex();
        if (tab > mejor && tab < posicion) {
            mejor = tab;
            resultado = etiqueta->caption().trimmed();
            // A label right before the control (e.g. tab 6 for position 7) cannot be beaten, so
            // the search stops there.
            if (posicion - mejor == 1)
                break;
        }
    }
    return resultado;
}

std::vector<ItemDescripcionFiltro> DescribirFiltros(const ControlesFiltro &c, const QString &estado)
{
    // Seeded with one empty item, which the first non-empty text replaces; later texts are
    // appended, so the list is never empty.
    std::vector<ItemDescripcionFiltro> lista(1);
    bool primero = true;
    const auto agregar = [&](const ControlFiltro &control, const QString &texto) {
        if (texto.isEmpty())
            return;
        const ItemDescripcionFiltro item{control.tabIndex(), texto};
        if (primero)
            lista.front() = item;
        else
            lista.push_back(item);
        primero = false;
    };
    const auto conEtiqueta = [&](const ControlFiltro &control, const QString &valor) {
        agregar(control, EtiquetaFiltro(c, control.tabIndex()) + QLatin1Char(' ') + valor);
    };
    // Reads element `indice`'s line from section `nombre`; with an empty member lookup
    // AplicarValoresFiltro only returns text. A missing section gives an empty value.
    const auto valorDeArray = [&](const QString &nombre, uint8_t clase, int indice) {
        const QString contenido = SeccionFiltro(estado, nombre);
        return contenido.isEmpty() ? QString()
                                   : AplicarValoresFiltro({}, contenido, clase, int16_t(indice));
    };
    const auto valorUnico = [&](const QString &nombre, uint8_t clase) {
        const QString contenido = SeccionFiltro(estado, nombre);
        return contenido.isEmpty() ? QString() : AplicarValorFiltro(nullptr, contenido, clase);
    };

    for (const auto &[i, fecha] : c.fechas)
        if (fecha->visible() && fecha->hasValue())
            conEtiqueta(*fecha, valorDeArray(seccion::Fecha, clase::Fecha, i));
    // A combo with no list position chosen (below 0) is left out.
    for (const auto &[i, combo] : c.combos)
        if (combo->visible() && combo->listIndex() >= 0)
            conEtiqueta(*combo, valorDeArray(seccion::Combo, clase::Combo, i));
    // Checks are listed whenever visible, with their own caption and Si or No instead of a
    // preceding label.
    for (const auto &[i, check] : c.checks)
        if (check->visible())
            agregar(*check, check->caption() + QStringLiteral(": ") +
                                valorDeArray(seccion::Check, clase::Check, i));
    if (c.cuenta && c.cuenta->visible())
        conEtiqueta(*c.cuenta, valorUnico(seccion::Cuenta, clase::Texto));
    if (c.ente && c.ente->visible())
        conEtiqueta(*c.ente, valorUnico(seccion::Ente, clase::Ente));
    // A text box is described only when its current text, trimmed, is non-empty; the printed value
    // still comes from the state text.
    for (const auto &[i, texto] : c.textos)
        if (texto->visible() && !texto->texto().trimmed().isEmpty())
            conEtiqueta(*texto, valorDeArray(seccion::Texto, clase::Texto, i));
    if (c.articulo && c.articulo->visible())
        conEtiqueta(*c.articulo, valorUnico(seccion::Articulo, clase::Articulo));
    for (const auto &[i, importe] : c.importes)
        if (importe->visible() && importe->hasValue())
            conEtiqueta(*importe, valorDeArray(seccion::Importe, clase::Importe, i));
    return lista;
}

} // namespace querydoc
