#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

// The state of the configuration forms' controls, apart from their widgets: what a form's
// rules read and set, so that the rules and the packed-string codec run without a window. A
// window shows these and feeds the user's actions back. Choosing a list item or changing a box
// from code runs the control's rule as the user's action does.
namespace doctypecfg {

struct ItemLista {
    QString texto;
    int32_t codigo = 0;
};

// A flat drop-down list: items with a text and a whole-number code, one chosen or none (-1).
class ListaPlana {
public:
    explicit ListaPlana(QString nombre = {}) : nombre(std::move(nombre)) {}

    void Clear();
    void AddItem(const QString &texto) { AddItemData(texto, 0); }
    void AddItemData(const QString &texto, int32_t codigo);
    int ListCount() const { return static_cast<int>(m_items.size()); }
    const std::vector<ItemLista> &items() const { return m_items; }
    QString List(int indice) const;
    int32_t ItemData(int indice) const;
    void setItemData(int indice, int32_t codigo);
    // Chooses an item (-1: none) and runs the rule, as the user's choice does.
    int ListIndex() const { return m_indice; }
    void setListIndex(int indice);
    // Chooses the first item with this code; none when no item has it.
    void elegirCodigo(int32_t codigo) { setListIndex(FindData(codigo)); }
    int FindData(int32_t codigo) const;
    int FindItem(const QString &texto) const;
    QString Text() const { return List(m_indice); }
    bool haySeleccion() const { return m_indice >= 0; }
    // The chosen item's code; 0 when none is chosen.
    int32_t codigo() const { return m_indice >= 0 ? ItemData(m_indice) : 0; }
    // Getting the focus: the first item is chosen when none is.
    void elegirPrimeroSiNinguno();

    QString nombre;
    bool habilitado = true;
    bool visible = true;
    QString tag;
    std::function<void()> alElegir;

private:
    std::vector<ItemLista> m_items;
    int m_indice = -1;
};

// A check box: a change of its value runs its rule, as a click does.
class CasillaPlana {
public:
    explicit CasillaPlana(QString nombre = {}) : nombre(std::move(nombre)) {}

    bool marcada() const { return m_marcada; }
    void setMarcada(bool marcada);
    int valor() const { return m_marcada ? 1 : 0; }
    // The rule, as when the user clicks and the value is already what the click gave.
    void pulsar();

    QString nombre;
    bool habilitado = true;
    bool visible = true;
    QString tag;
    std::function<void()> alPulsar;

private:
    bool m_marcada = false;
};

// A text box and its tag (an account box keeps the account's id there).
struct CajaPlana {
    explicit CajaPlana(QString nombre = {}) : nombre(std::move(nombre)) {}

    QString nombre;
    QString texto;
    QString tag;
    bool habilitado = true;
    bool visible = true;
};

// The number a text starts with, 0 when none (a tag, a stored field).
double ValorNumerico(const QString &texto);

// Fills a list anew with the library's texts by number, each with its code.
void LlenarConTextos(ListaPlana &lista,
                     std::initializer_list<std::pair<int32_t, int32_t>> textosYCodigos);

// The rounding steps (text 65, then "0" to "0,005") and the PDF mail choices (texts 325 to
// 327, codes 0 to 2) of the properties forms; a list already filled is left as it is.
void LlenarPasosRedondeo(ListaPlana &lista);
void LlenarEnvioPDF(ListaPlana &lista);

// The rule of a properties form's "save as PDF" box: the folder and the mail list are usable
// only while it is checked, and checking it with no mail choice chooses code 0.
void ReglaGuardarPDF(const CasillaPlana &guardar, CajaPlana &carpeta, ListaPlana &mail);

} // namespace doctypecfg
