/*
 * Implements the windowless list and check box state. Indices outside a list read as empty text or
 * code 0, and setting one selects nothing. Choosing an item or changing a box runs its callback,
 * just as a user action would. The rounding and PDF fill helpers leave an already filled list
 * alone, so a form's current choice survives repeated calls.
 */
#include "controlesplanos.h"

#include "recursos.h"

#include "vb/conversion.h"

namespace doctypecfg {

void ListaPlana::Clear()
{
    m_items.clear();
    // Clearing also drops the selection, so codigo() returns 0 until an item is chosen again.
    m_indice = -1;
}

void ListaPlana::AddItemData(const QString &texto, int32_t codigo)
{
    m_items.push_back({texto, codigo});
}

QString ListaPlana::List(int indice) const
{
    return indice >= 0 && indice < ListCount() ? m_items.at(indice).texto : QString();
}

int32_t ListaPlana::ItemData(int indice) const
{
    return indice >= 0 && indice < ListCount() ? m_items.at(indice).codigo : 0;
}

void ListaPlana::setItemData(int indice, int32_t codigo)
{
    if (indice >= 0 && indice < ListCount())
        m_items.at(indice).codigo = codigo;
}

void ListaPlana::setListIndex(int indice)
{
    // An out-of-range index, for example 5 in a 3-item list, becomes -1. alElegir runs even when
    // the index is invalid or unchanged.
    m_indice = indice >= 0 && indice < ListCount() ? indice : -1;
    if (alElegir)
        alElegir();
}

int ListaPlana::FindData(int32_t codigo) const
{
    for (int i = 0; i < ListCount(); ++i)
        if (m_items.at(i).codigo == codigo)
            return i;
    return -1;
}

int ListaPlana::FindItem(const QString &texto) const
{
    for (int i = 0; i < ListCount(); ++i)
        if (m_items.at(i).texto.compare(texto, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void ListaPlana::elegirPrimeroSiNinguno()
{
    if (m_indice < 0 && ListCount() > 0)
        setListIndex(0);
}

void CasillaPlana::setMarcada(bool marcada)
{
    // Setting the same value is not a change and runs no rule; pulsar runs the rule without
    // touching the value.
    if (marcada == m_marcada)
        return;
    m_marcada = marcada;
    pulsar();
}

void CasillaPlana::pulsar()
{
    if (alPulsar)
        alPulsar();
}

double ValorNumerico(const QString &texto)
{
    return vb::Val(texto);
}

void LlenarConTextos(ListaPlana &lista,
                     std::initializer_list<std::pair<int32_t, int32_t>> textosYCodigos)
{
    lista.Clear();
    for (const auto &[numero, codigo] : textosYCodigos)
        lista.AddItemData(TextoRecurso(numero), codigo);
}

void LlenarPasosRedondeo(ListaPlana &lista)
{
    if (lista.ListCount() > 0)
        return;
    lista.AddItem(TextoRecurso(65));
    // The steps are texts with a comma as decimal separator. Each has code 0 and follows text 65
    // at index 0.
    for (const char *paso : {"0", "0,5", "0,0", "0,05", "0,00", "0,005"})
        lista.AddItem(QString::fromLatin1(paso));
}

void LlenarEnvioPDF(ListaPlana &lista)
{
    if (lista.ListCount() == 0)
        LlenarConTextos(lista, {{325, 0}, {326, 1}, {327, 2}});
}

void ReglaGuardarPDF(const CasillaPlana &guardar, CajaPlana &carpeta, ListaPlana &mail)
{
    const bool marcada = guardar.marcada();
    carpeta.habilitado = marcada;
    mail.habilitado = marcada;
    // Code 0 is the first PDF mail choice that LlenarEnvioPDF adds. If the list lacks code 0,
    // FindData gives -1 and nothing is chosen; either way mail's alElegir runs.
    if (marcada && !mail.haySeleccion())
        mail.elegirCodigo(0);
}

} // namespace doctypecfg
