#pragma once

#include <QString>

#include <cstdint>

namespace journaldoc {

class GrillaAsientos;
class HostAsientos;
struct LibrosSistema;

// The state of one item of a menu.
struct ItemMenu {
    bool visible = true;
    bool enabled = true;
    QString caption; // empty: the item keeps the caption it was given
};

// The edit menu's items whose state depends on the row pointed at.
struct MenuEdicion {
    ItemMenu showEstado, lineaEstado, nuevo, eliminar, eliminarFila, agregarCuenta, linea, grabar,
        copiar, ocultar, unificarCuenta, unificarContabilidad, convertir, apertura, hacerFrecuente,
        agendar, lineaLibro, libros, lineaImpresion, configurarPagina, imprimir, vistaPrevia;
};

// The four colours the menu control draws the pop-up menus with.
struct ColoresMenu {
    uint32_t fondo = 0xFFFFFF;
    uint32_t borde = 0xC0C0C0;
    uint32_t textoActivo = 0xFFFFFF;
    uint32_t textoInactivo = 0;
};

// The colours of the "Registro" link, which menus dropped from the toolbar take.
struct ColoresEnlace {
    uint32_t fondo = 0;
    uint32_t resaltado = 0; // the link under the mouse
    uint32_t texto = 0;
};

// The links of the toolbar strip that the rights enable.
struct EnlacesHabilitados {
    bool registro = false, frecuentes = false, grabar = false, buscar = false, cargar = false;
};

// Whether `libro` is one of the books the system keeps (closing, opening, exchange difference,
// summary; the first-opening book too when asked).
bool EsLibroDelSistema(const LibrosSistema &libros, int16_t libro, bool incluirPrimeraApertura);

// The user's rights on the document and the edit menu they allow.
class DerechosAsientos {
public:
    // `host` and `grilla` outlive the object.
    DerechosAsientos(HostAsientos &host, GrillaAsientos &grilla);

    // Loads the user's rights letters on `objeto` for the company; reports its own errors.
    void CargarPermisos(const QString &objeto, int32_t empresa);
    const QString &Permisos() const { return m_permisos; }
    // Whether the user holds the right `codigo` (a letter; case is ignored).
    bool TienePermiso(const QString &codigo) const;
    EnlacesHabilitados Enlaces() const;
    // Whether the user may work in the document at all.
    bool PuedeIngresar() const;

    static ColoresMenu ColorearMenu(bool comoEnlace, const ColoresEnlace &enlace);

    // The edit menu for grid row `fila` (the current row); `hayApertura` whether a registered
    // opening-balance entry exists.
    MenuEdicion ActualizarMenuEdicion(int fila, bool mostrarImpresion, bool hayApertura);
    // The print and book items.
    static void MostrarOpcionesImpresion(MenuEdicion &menu, bool visible);

private:
    HostAsientos &m_host;
    GrillaAsientos &m_grilla;
    QString m_permisos;
};

} // namespace journaldoc
