/*
 * Works out which toolbar links and edit-menu items the user's rights letters allow for the
 * journal grid's current row. Rights come from the host as one string, and each letter is tested
 * by case-insensitive containment: A enables new entries, M saving and changes, E deletion, while
 * Q counts only for entering the document. ActualizarMenuEdicion loads the current entry from the
 * grid, reads its book, state number, date and currency, and releases it with LimpiarAsientoActual
 * before returning. The menu colours are a separate static mapping.
 */
#include "derechosasientos.h"

#include "asientoactual.h"
#include "grillaasientos.h"
#include "hostasientos.h"

#include "common/languagetext.h"
#include "vb/error.h"

namespace journaldoc {

// Book 0 is never a system book, even when a system book's code is itself 0 because its parameter
// had no value.
bool EsLibroDelSistema(const LibrosSistema &libros, int16_t libro, bool incluirPrimeraApertura)
{
    if (libro == 0)
        return false;
    return libro == libros.cierre || libro == libros.apertura || libro == libros.diferenciaCambio
           || libro == libros.resumen
           || (incluirPrimeraApertura && libro == libros.primeraApertura);
}

DerechosAsientos::DerechosAsientos(HostAsientos &host, GrillaAsientos &grilla)
    : m_host(host), m_grilla(grilla)
{
}

// On failure the wait cursor is turned off and the error shown with text 909. m_permisos keeps its
// earlier value, which is empty the first time and so denies every right.
void DerechosAsientos::CargarPermisos(const QString &objeto, int32_t empresa)
{
    try {
        m_permisos = m_host.Permisos(objeto, empresa).trimmed();
    } catch (const vb::Error &e) {
        m_host.setPunteroEspera(false);
        common::MostrarError(m_host.Dialogos(), m_host.Texto(909), e, QString(), m_host.Texto(0));
    }
}

// Containment, not equality: "QAM" grants Q, A and M. An empty code or an empty rights string is
// always false.
bool DerechosAsientos::TienePermiso(const QString &codigo) const
{
    return !m_permisos.isEmpty() && !codigo.isEmpty()
           && m_permisos.contains(codigo, Qt::CaseInsensitive);
}

// The register link needs any of A, M or E; frequents needs A and saving needs M. Search and load
// follow PuedeIngresar, so Q alone enables only those two.
EnlacesHabilitados DerechosAsientos::Enlaces() const
{
    const bool a = TienePermiso(QStringLiteral("A"));
    const bool m = TienePermiso(QStringLiteral("M"));
    const bool e = TienePermiso(QStringLiteral("E"));
    EnlacesHabilitados enlaces;
    enlaces.registro = a || m || e;
    enlaces.frecuentes = a;
    enlaces.grabar = m;
    enlaces.buscar = PuedeIngresar();
    enlaces.cargar = enlaces.buscar;
    return enlaces;
}

bool DerechosAsientos::PuedeIngresar() const
{
    return TienePermiso(QStringLiteral("Q")) || TienePermiso(QStringLiteral("A"))
           || TienePermiso(QStringLiteral("M")) || TienePermiso(QStringLiteral("E"));
}

// Only menus shown as links take the link's colours, with a fixed border. In brace order (fondo,
// borde, textoActivo, textoInactivo), the highlight becomes the active text and the link text the
// inactive text; other menus get ColoresMenu's defaults.
ColoresMenu DerechosAsientos::ColorearMenu(bool comoEnlace, const ColoresEnlace &enlace)
{
    if (!comoEnlace)
        return {};
    return {enlace.fondo, 13548211, enlace.resaltado, enlace.texto};
}

void DerechosAsientos::MostrarOpcionesImpresion(MenuEdicion &menu, bool visible)
{
    for (ItemMenu *item : {&menu.vistaPrevia, &menu.imprimir, &menu.configurarPagina,
                           &menu.lineaImpresion, &menu.libros, &menu.lineaLibro})
        item->visible = visible;
}

// The menu starts with the state items and row deletion hidden and the editing items disabled;
// nuevo and apertura follow right A. For a row at or past the new-entry row it is returned like
// that. For other rows the current entry is loaded, and its book, state number, closed accounts,
// rights and whether any entry exists decide each item.
MenuEdicion DerechosAsientos::ActualizarMenuEdicion(int fila, bool mostrarImpresion,
                                                    bool hayApertura)
{
    m_host.ProcesarMensajes();
    MenuEdicion menu;
    MostrarOpcionesImpresion(menu, mostrarImpresion);

    const bool a = TienePermiso(QStringLiteral("A"));
    const bool m = TienePermiso(QStringLiteral("M"));
    menu.grabar.caption = m_host.Texto(23);
    menu.nuevo.enabled = a;
    menu.showEstado.visible = menu.lineaEstado.visible = false;
    menu.linea.visible = true;
    for (ItemMenu *item :
         {&menu.eliminar, &menu.agregarCuenta, &menu.copiar, &menu.ocultar, &menu.grabar,
          &menu.hacerFrecuente, &menu.agendar, &menu.unificarCuenta, &menu.unificarContabilidad})
        item->enabled = false;
    menu.eliminarFila.visible = false;
    menu.apertura.visible = a;
    menu.convertir.visible = false;

    // Rows() - 1 is the new-entry row, so a row there has no entry to inspect.
    if (fila >= m_grilla.Rows() - 1)
        return menu;

    const ConfiguracionAsientos &cfg = m_host.Configuracion();
    const LibrosSistema &libros = cfg.libros;
    // True only when rows lie between the fixed rows and the new-entry row; with one fixed row and
    // Rows() == 2, only the new row exists, so it is false.
    const bool hayAsientos = m_grilla.Rows() - 1 > m_grilla.FixedRows();
    m_grilla.CargarAsientoActual();
    const AsientoActual actual = m_grilla.Actual();
    const bool cerrada = m_grilla.HayCuentasCerradasGrilla(actual.fecha);
    const int hdr = actual.filaCabezal;
    // The number kept in the heading row's haber column is used below as the entry's state; with
    // no heading row it counts as 0.
    const double estado = hdr >= 0 ? NumeroDato(m_grilla.Dato(hdr, kColHaber)) : 0;
    const int16_t libro = actual.libro;
    const bool sistema = EsLibroDelSistema(libros, libro, false);
    const bool sistemaOApertura = EsLibroDelSistema(libros, libro, true);

    // With a registered opening entry, convert serves only first-opening entries and needs M;
    // without one, it needs A and an entry whose estado is not 2.
    if (hayApertura) {
        menu.convertir.visible = m && libro == libros.primeraApertura;
        menu.convertir.caption = m_host.Texto(34);
    } else {
        menu.convertir.visible = a && actual.estado != 2;
        menu.convertir.caption = m_host.Texto(33);
    }
    menu.agregarCuenta.enabled = m && !cerrada && !sistema;
    menu.copiar.enabled = estado <= 1 && hayAsientos && !sistemaOApertura && !cerrada && a;
    menu.linea.visible = true;
    menu.eliminar.enabled = TienePermiso(QStringLiteral("E"));
    const vb::Variant clave = m_grilla.Dato(fila, kColHaberCuenta);
    // Row deletion shows only for a real line: a non-zero key that is not the empty-row marker, in
    // a non-system entry with no closed accounts, and with right M.
    menu.eliminarFila.visible = NumeroDato(clave) != 0 && TextoDato(clave) != kClaveRenglonVacio
                                && hayAsientos && !sistema && !cerrada && m;
    menu.ocultar.enabled = true;
    // State 0 or below offers plain saving; state 1 renames the item with text 36 and enables it;
    // above 1 it stays disabled.
    if (!sistemaOApertura && m && !cerrada && hayAsientos) {
        if (estado <= 0) {
            menu.grabar.enabled = true;
        } else if (estado == 1) {
            menu.grabar.caption = m_host.Texto(36);
            menu.grabar.enabled = true;
        }
    }
    menu.hacerFrecuente.enabled = estado < 2 && !sistemaOApertura;
    menu.agendar.enabled = menu.hacerFrecuente.enabled;

    ClaveRenglon claveFila;
    m_grilla.LeerClaveLinea(m_grilla.Row(), claveFila);
    const int16_t moneda = claveFila.moneda;
    // Merging needs a line in a foreign currency (positive code, not the accounting one) in a
    // non-system entry, right M, and no closed accounts in that currency at the entry date. It
    // also needs more than one line in that currency in the entry, which is counted last.
    bool unificar = !EsLibroDelSistema(libros, m_grilla.TipoAsientoFila(hdr), false) && moneda > 0
                    && moneda != cfg.monedaContable && m
                    && !m_grilla.HayCuentasCerradasMoneda(actual.fecha, moneda);
    unificar = unificar && m_grilla.ContarLineasMoneda(hdr, moneda) > 1;
    menu.unificarCuenta.enabled = menu.unificarContabilidad.enabled = unificar;

    // The entry loaded above is released before the state items, which need only the state number
    // already read.
    m_grilla.LimpiarAsientoActual();
    if (hayAsientos) {
        // The state items show only when entries exist and the state is 0 or below, captioned with
        // text 7 when negative and text 5 otherwise.
        menu.showEstado.visible = menu.lineaEstado.visible = estado <= 0;
        menu.showEstado.caption = m_host.Texto(estado < 0 ? 7 : 5);
    }
    return menu;
}

} // namespace journaldoc
