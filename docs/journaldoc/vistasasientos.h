#pragma once

#include "sentenciasasientos.h"

#include "vb/error.h"
#include "vb/variant.h"

#include <QString>

#include <array>
#include <cstdint>

namespace journaldoc {

class GrillaAsientos;
class HostAsientos;

// The find dialog as the search uses it: one instance for the document's life, keeping the last
// accepted criteria.
class DialogoBusqueda {
public:
    virtual ~DialogoBusqueda() = default;
    // Shows the dialog modally; true when the user accepted (the criteria are then the new ones).
    virtual bool Mostrar(const QString &claveApp) = 0;
    virtual const CriteriosBusqueda &Criterios() const = 0;
};

// View codes (the view link's tag).
constexpr int kVistaEnEdicion = -2;
constexpr int kVistaPersonalizada = -1;
constexpr int kVistaRecientes = 0;
constexpr int kVistaPrimerMes = 10;

// An item of the month submenu.
struct ItemMes {
    QString caption;
    vb::Date primerDia;
};

// The views of entries, their loading into the grid, the month submenu and the search.
class VistasAsientos {
public:
    // `host`, `grilla` and `busqueda` outlive the views.
    VistasAsientos(HostAsientos &host, GrillaAsientos &grilla, DialogoBusqueda &busqueda);

    // The view code and what the view link and the view menu show for it.
    int Vista() const { return m_vista; }
    void setVista(int codigo) { m_vista = codigo; }
    const QString &Caption() const { return m_caption; }
    bool Marcado(int item) const { return m_marcas.at(static_cast<std::size_t>(item)); }
    const std::array<ItemMes, 12> &Meses() const { return m_meses; }
    // Whether a search was run (F3 repeats it).
    bool BusquedaHecha() const { return m_busquedaHecha; }

    // Loads the view of the current code; `sentencia` is the search's statement (code -1).
    void CargarVista(const Sentencia &sentencia = {});
    void MarcarVista();
    // Adds the rows of the statement's entries at `filaInicio` (0: at the end).
    void CargarAsientos(const Sentencia &sentencia, int filaInicio);
    // Loads the entry `id`, or those of `lista` (ids joined by ","), at `filaInicio`.
    void CargarAsientoPorID(int32_t id, int filaInicio, const QString &lista = {});
    // Takes every stored entry that is not a draft out of the grid.
    void DepurarRecientes();
    // The company's earliest account closing date; Null when none.
    vb::Variant CargarFechaCierre();
    // Fills the twelve month items, ending with the current month.
    void CargarMenuMeses();
    // Asks for criteria (when `mostrar`) and loads the matching entries as the custom view.
    void BuscarAsientos(bool mostrar);

private:
    QString nombreVista() const;
    void mostrarError(int texto, const vb::Error &error);

    HostAsientos &m_host;
    GrillaAsientos &m_grilla;
    DialogoBusqueda &m_busqueda;
    int m_vista = kVistaRecientes;
    QString m_caption;
    std::array<bool, 5> m_marcas{};
    std::array<ItemMes, 12> m_meses{};
    bool m_busquedaHecha = false;
};

} // namespace journaldoc
