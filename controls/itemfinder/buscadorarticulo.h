#pragma once

#include "itemfinder/consulta.h"
#include "itemfinder/sentenciasarticulo.h"

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace itemfinder {

// How the chooser shows the matches of one search.
struct PresentacionLista {
    uint8_t Idioma = 0;
    QString Titulo;
    QString Encabezados;
    double AnchoExtra = 0;   // twips added to the chooser's own width
    double AnchoVentana = 0; // twips; 0 keeps the chooser's width
    QString AnchosColumnas;
    QString FormatosColumnas;
};

// Lets the user pick one row of a statement; the chosen row, or nothing.
class ElectorFilas {
public:
    virtual ~ElectorFilas() = default;
    virtual std::optional<std::vector<vb::Variant>> Elegir(db::Connection &connection,
                                                           const Consulta &consulta,
                                                           const PresentacionLista &presentacion)
        = 0;
};

// The suite's list chooser: one row chooses itself without a window.
class ElectorSeleccionLista : public ElectorFilas {
public:
    std::optional<std::vector<vb::Variant>> Elegir(db::Connection &connection,
                                                   const Consulta &consulta,
                                                   const PresentacionLista &presentacion) override;
};

// The chosen article as the box's host reads it.
struct ArticuloElegido {
    int32_t ID = 0;
    int16_t Variedad = 0;
    QString Codigo;
    QString Nombre;
    uint8_t EnUso = 0;
    uint8_t EnVenta = 0;
    uint8_t EsCombo = 0;
    uint8_t Decimales = 0;
    uint8_t AdmitePrecioQMayor = 0;
    uint8_t PideSerie = 0;
    bool CB = false;
    QString CBFija;
    QString CBVariable;
    double CBCantidad = 0;
    bool HayVariedades = false;
};

// A weighed or priced barcode cut into the part the stored pattern fixes and the part the
// scale or till put in place of its "%".
struct PartesCodigoBarras {
    QString fija;
    QString variable;
};
PartesCodigoBarras PartirCodigoBarras(const QString &patron, const QString &tecleado);

// The article search box's lookup: turns typed text, an advanced-search condition or a known id
// into a statement, lets the user choose a row and keeps the choice.
class BuscadorArticulo {
public:
    // What the box does around a choice: its current text (the typed text a barcode is cut
    // from) and showing the chosen article in it, called while ID is still 0.
    struct Caja {
        std::function<QString()> texto;
        std::function<void()> mostrarArticulo;
    };

    explicit BuscadorArticulo(ElectorFilas &elector) : m_elector(&elector) {}
    // The chooser; the caller keeps it alive.
    void setElector(ElectorFilas &elector) { m_elector = &elector; }

    void setConexion(db::Connection *conexion) { m_conexion = conexion; }
    db::Connection *conexion() const { return m_conexion; }
    void setCaja(Caja caja) { m_caja = std::move(caja); }

    AjustesBusqueda &ajustes() { return m_ajustes; }
    const AjustesBusqueda &ajustes() const { return m_ajustes; }
    int16_t ListaPrecios = 0;
    uint8_t Idioma = 0;
    bool PedirIncluirVariedad = true;
    // The screen width, in twips, that list format 3 sizes its columns for.
    std::function<int()> anchoPantalla;

    ArticuloElegido &elegido() { return m_elegido; }
    const ArticuloElegido &elegido() const { return m_elegido; }

    // A typed search (empty condition) or an advanced one. Raises vb::Error when the database
    // does.
    void BuscarArticulo(const QString &texto, const Consulta &condicion = {});
    void FindArticuloByID(int32_t id, int16_t variedad = 0);
    void LimpiarArticulo();
    QString ConsultaPruebaAvanzada() const
    {
        return SentenciasArticulo(m_ajustes).ConsultaPruebaAvanzada();
    }

    // The system parameter's list format; 0 when it is missing or unreadable.
    uint8_t LeerFormatoLista() const;
    // The price type of the current price list for the company; 0 when there is none.
    int16_t LeerTipoPrecio() const;

    // How the chooser lists rows under the current format, for a screen this wide.
    PresentacionLista Presentacion(int anchoPantallaTwips) const;

private:
    void SeleccionarDeLista(const Consulta &consulta);
    void leerFila(const std::vector<vb::Variant> &fila);
    db::Connection &requireConexion() const;

    ElectorFilas *m_elector;
    db::Connection *m_conexion = nullptr; // the host's; outlives the searches
    Caja m_caja;
    AjustesBusqueda m_ajustes;
    int16_t m_listaTipoPrecio = -1; // the price list the cached price type was read for
    ArticuloElegido m_elegido;
};

} // namespace itemfinder
