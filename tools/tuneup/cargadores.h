#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace tuneup {

struct SesionAsistente;

// What a status loader asks of one control of its page; what it leaves unset stays as it is.
struct EstadoControl {
    std::optional<QString> texto;
    std::optional<bool> rojo; // red 213, else the system's button-text colour
    std::optional<bool> visible;
    std::optional<bool> habilitado;
    std::optional<bool> marcado; // option buttons and check boxes
};

struct ItemCombo {
    QString texto;
    int32_t dato = 0;
};

// The new content of a flat combo box and the item to select (by item data); none selected when
// `seleccion` is unset.
struct ListaCombo {
    std::vector<ItemCombo> items;
    std::optional<int32_t> seleccion;
};

// One row of an account grid: bank and card grids show a tick box, the account and its reference
// setting; the balance grid the account and its balance.
struct FilaCuenta {
    int32_t id = 0;
    QString cuenta;
    bool cuentaRoja = false;
    QString referencia;
    QString saldo;
    bool filaRoja = false;
};

// A loader's changes to its page, by control name ("lblPrecios(1)" for an element of an array).
struct Cambios {
    std::map<QString, EstadoControl> controles;
    QString combo; // the combo box `lista` is for
    std::optional<ListaCombo> lista;
    QString grilla; // the account grid `cuentas` is for
    std::optional<std::vector<FilaCuenta>> cuentas;

    EstadoControl &operator[](const QString &control) { return controles[control]; }
    const EstadoControl *buscar(const QString &control) const;
};

// The status loaders of the assistant's pages: each counts or lists what the company has set up
// and says what its page shows. They write nothing but through the default-row routines; an
// error is reported in the loader's box and the changes made so far stay.
class Cargadores {
public:
    explicit Cargadores(const SesionAsistente &sesion) : m_sesion(sesion) {}

    Cambios CargarValoresSucursales(uint8_t modo);
    Cambios CargarValoresImpuestos(uint8_t modo);
    // `seleccionActual` is the item data chosen in the recipe list now (unset: none).
    Cambios CargarValoresImpuestosArticulos(uint8_t modo, std::optional<int32_t> seleccionActual);
    Cambios CargarValoresTiposdePrecios(uint8_t modo);
    Cambios CargarValoresDescuentosFacturacion(uint8_t modo);
    Cambios CargarValoresAtributosArticulos(uint8_t modo);
    Cambios CargarValoresTiposdeArticulos();
    Cambios CargarValoresArticulos();
    Cambios CargarValoresPrecios();
    Cambios CargoValoresCFGComprobantes(uint8_t modo, int sucursalesEnLista);
    // Modes 1 banks (type 9), 2 cards (21), 3 opening balances (8, 9, 21).
    Cambios CargoValoresCuentas(uint8_t modo);

    // The window's values the loaders keep between calls.
    int32_t cantidadArticulos() const { return m_cantArticulos; }
    int32_t recetaDefecto() const { return m_recetaDefecto; }
    void setRecetaDefecto(int32_t receta) { m_recetaDefecto = receta; }
    bool hayCategoriasDescuento() const { return m_tagCategorias > 0; }

private:
    const SesionAsistente &m_sesion;
    int32_t m_impuestos = 0;      // lblImpuestos.Tag
    int32_t m_cantArticulos = 0;  // mlngCantArticulos
    int32_t m_recetaDefecto = -1; // mlngRecetaDefecto
    int m_tagCategorias = 0;      // lblTCatDtoArticulo.Tag
    int m_tagPorcentajes = 0;     // lblTPorcentajesDtos.Tag
};

// The name of an element of a control array: "lblPrecios(1)".
QString Elemento(const QString &control, int indice);

} // namespace tuneup
