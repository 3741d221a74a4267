/*
 * Plain structs that implement the querydoc filter-control interfaces by keeping each property in
 * a public field, so a test can set a control's state directly and then read back what the filter
 * rules wrote. Panel owns one fixed control each for cuenta, ente, periodo and articulo, plus
 * deques of indexed controls that are made the first time they are asked for. It fills its
 * ControlesFiltro view `c` with pointers to its own members, so rules that are handed `c` work on
 * the very objects the test holds. Because of those pointers, a Panel must stay where it was
 * built: a copy's `c` would still point into the original.
 */
#pragma once

// Plain models of the filter panel's controls, for the rules that read and set them.
#include "querydoc/controlesfiltro.h"

#include "vb/error.h"

#include <deque>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace modelo {

using namespace querydoc;

// Every model starts visible, at tab index 0, with an empty tag, and tests change these through
// the public fields.
struct Base : virtual ControlFiltro {
    bool vis = true;
    int16_t tab = 0;
    QString etiqueta;
    bool visible() const override { return vis; }
    int16_t tabIndex() const override { return tab; }
    QString tag() const override { return etiqueta; }
    void setTag(const QString &t) override { etiqueta = t; }
};

struct Texto : Base, TextoFiltro {
    QString valor;
    QString texto() const override { return valor; }
    void setTexto(const QString &t) override
    {
        valor = t;
        etiqueta.clear(); // editing the text drops the resolved key, as the boxes do
    }
};

struct Combo : Base, ComboFiltro {
    QStringList items;
    // -1 means nothing is chosen, and then texto() returns an empty string.
    int16_t posicion = -1;
    int16_t listIndex() const override { return posicion; }
    void setListIndex(int16_t p) override
    {
        // Valid positions run from -1 to items.size() - 1, and anything else raises error 380 and
        // keeps the old position. With two items, 2 throws while -1 clears the choice.
        if (p < -1 || p >= items.size())
            throw vb::Error(380);
        posicion = p;
    }
    QString texto() const override { return posicion < 0 ? QString() : items[posicion]; }
};

struct Fecha : Base, FechaFiltro {
    // Becomes true on the first setValor and nothing here sets it back, so it tells apart a date
    // never set from one that was.
    bool tiene = false;
    QDate fecha;
    bool hasValue() const override { return tiene; }
    QDate valor() const override { return fecha; }
    void setValor(QDate f) override
    {
        fecha = f;
        tiene = true;
    }
};

struct Check : Base, CheckFiltro {
    int v = 0;
    QString titulo;
    int valor() const override { return v; }
    void setValor(int x) override
    {
        // Only 0, 1 and 2 are accepted. Any other value raises error 380 and leaves v as it was.
        if (x < 0 || x > 2)
            throw vb::Error(380);
        v = x;
    }
    QString caption() const override { return titulo; }
};

struct Importe : Base, ImporteFiltro {
    // Same rule as Fecha::tiene: set by setImporte and never cleared.
    bool tiene = false;
    double monto = 0;
    bool hasValue() const override { return tiene; }
    double importe() const override { return monto; }
    void setImporte(double m) override
    {
        monto = m;
        tiene = true;
    }
};

struct Articulo : Base, ArticuloFiltro {
    int32_t idArticulo = 0;
    int16_t idVariedad = 0;
    bool incluir = false;
    QString valor;
    // The only ids that FindArticuloByID resolves.
    QList<int32_t> existentes{120, 7};
    int32_t id() const override { return idArticulo; }
    int16_t variedad() const override { return idVariedad; }
    bool incluirVariedades() const override { return incluir; }
    void setIncluirVariedades(bool i) override { incluir = i; }
    QString texto() const override { return valor; }
    void setTexto(const QString &t) override
    {
        // Setting the text zeroes both the id and the variety, so typed text never keeps an
        // earlier lookup.
        valor = t;
        idArticulo = 0;
        idVariedad = 0;
    }
    void FindArticuloByID(int32_t id, int16_t variedad) override
    {
        // An unknown id changes nothing and the previous text and ids stay. FindArticuloByID(120,
        // 3) gives "Artículo 120", id 120 and variety 3, while FindArticuloByID(5, 1) is ignored.
        if (!existentes.contains(id))
            return;
        valor = QStringLiteral("Artículo %1").arg(id);
        idArticulo = id;
        idVariedad = variedad;
    }
};

struct Etiqueta : Base, EtiquetaFiltro {
    QString titulo;
    QString caption() const override { return titulo; }
};

// A panel of models; `c` is the view the rules take. texto(i) and the like give member i,
// made on first use.
struct Panel {
    std::deque<Texto> textos;
    std::deque<Combo> combos;
    std::deque<Fecha> fechas;
    std::deque<Check> checks;
    std::deque<Importe> importes;
    std::deque<Etiqueta> etiquetas;
    Texto cuenta, ente;
    Combo periodo;
    Articulo articulo;
    ControlesFiltro c;

    Panel()
    {
        // The four fixed controls start hidden, unlike indexed controls, which take Base's visible
        // default.
        cuenta.vis = ente.vis = periodo.vis = articulo.vis = false;
        c.cuenta = &cuenta;
        c.ente = &ente;
        c.periodo = &periodo;
        c.articulo = &articulo;
    }
    Texto &texto(int i) { return registrar(textos, c.textos, i); }
    Combo &combo(int i) { return registrar(combos, c.combos, i); }
    Fecha &fecha(int i) { return registrar(fechas, c.fechas, i); }
    Check &check(int i) { return registrar(checks, c.checks, i); }
    Importe &importe(int i) { return registrar(importes, c.importes, i); }
    Etiqueta &etiqueta(int i) { return registrar(etiquetas, c.etiquetas, i); }

private:
    // Looks index i up in the view's map and returns the model already registered there, so
    // repeated calls give the same object. Otherwise it appends a default model and records its
    // address. The static_cast holds because every pointer in these maps was put there by this
    // function from a T. emplace_back on a deque keeps earlier elements' addresses valid, which
    // the stored pointers need.
    template <typename T, typename I>
    T &registrar(std::deque<T> &lista, std::map<int, I *> &mapa, int i)
    {
        if (const auto it = mapa.find(i); it != mapa.end())
            return *static_cast<T *>(it->second);
        lista.emplace_back();
        mapa[i] = &lista.back();
        return lista.back();
    }
};

} // namespace modelo
