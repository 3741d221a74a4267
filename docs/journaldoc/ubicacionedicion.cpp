/*
 * Turns measures in twips into positions for the edit panel. It places the line editor's boxes
 * from the grid's columns and the header strip's pieces along one line, and works out how strip
 * and line editor stack over the edited row. Each function returns a fresh layout for its caller
 * to apply to the widgets.
 */
#include "ubicacionedicion.h"

#include <algorithm>

namespace journaldoc {

namespace {

constexpr int kSeparacion = 60;
constexpr int kLeyendaMinima = 800;
constexpr int kTopCaja = 10;

} // namespace

CajasLinea UbicarEditorLinea(const ColumnasGrilla &g)
{
    CajasLinea c;
    c.left[1] = g.pos[1];
    const int moneda = std::max(g.anchoMoneda, kAnchoMoneda);
    // With pos[3] 5000, column widths 2000 and 1500 and a currency width of 630, the credit box is
    // 2870 wide and the currency box starts at 4370, closing that span.
    c.ancho[1] = g.ancho[2] + g.ancho[1] - moneda;
    c.left[0] = 0;
    c.ancho[0] = c.ancho[1];
    // Example: a credit box at left 3000 with width 2870 ends short of 3000, so the debit box
    // widens to 3630.
    if (c.ancho[0] + c.left[0] < c.left[1])
        c.ancho[0] = c.left[1] - c.left[0] + moneda;
    c.left[2] = g.pos[3] - moneda;
    c.ancho[2] = moneda;
    for (int caja = 3; caja < 6; ++caja) {
        c.left[caja] = g.pos[caja];
        c.ancho[caja] = g.ancho[caja];
    }
    c.ancho[5] = g.anchoCliente - g.pos[5];
    return c;
}

PiezasCabezal UbicarCabezal(PiezasCabezal p, int ancho, bool conAutoriza)
{
    using P = PiezasCabezal;
    // Each left derives from the piece placed just before it, so the assignments below must keep
    // this order.
    const auto despues = [&p](P::Pieza pieza) { return p.left[pieza] + p.ancho[pieza] + kSeparacion; };
    p.left[P::kEtiquetaFecha] = kSeparacion;
    p.left[P::kFecha] = despues(P::kEtiquetaFecha);
    p.left[P::kEtiquetaLibro] = despues(P::kFecha);
    p.left[P::kLibros] = despues(P::kEtiquetaLibro);
    p.left[P::kEtiquetaLeyenda] = despues(P::kLibros);
    p.left[P::kLeyenda] = despues(P::kEtiquetaLeyenda);
    const int ocupado = p.left[P::kEtiquetaLeyenda] + p.ancho[P::kEtiquetaLeyenda]
                        + (conAutoriza ? p.ancho[P::kEtiquetaAutoriza] + p.ancho[P::kLibros] + 3 * kSeparacion
                                       : kSeparacion);
    const int sitio = ancho - ocupado;
    // A panel too narrow for the rest keeps the legend at 800, so the strip runs past the right
    // edge.
    p.ancho[P::kLeyenda] = sitio < 0 ? kLeyendaMinima : sitio;
    if (conAutoriza) {
        p.left[P::kEtiquetaAutoriza] = despues(P::kLeyenda);
        p.left[P::kAutoriza] = despues(P::kEtiquetaAutoriza);
        p.ancho[P::kAutoriza] = p.ancho[P::kLibros];
    }
    return p;
}

PanelUbicado UbicarEdicion(const EstadoPanel &e)
{
    PanelUbicado p;
    p.cabezal = e.filaCabezal;
    p.linea = e.filaLinea;
    if (p.cabezal) {
        p.topCabezal = 0;
        p.topLinea = e.altoCabezal;
        p.alto = e.altoCabezal + (p.linea ? e.altoLinea : 0);
        return p;
    }
    p.topLinea = kTopCaja;
    p.alto = e.altoLinea;
    if (e.cabezalAparte && !e.cabezalYFilaVisibles) {
        p.cabezal = true;
        p.topCabezal = e.altoLinea;
        p.alto = e.altoLinea + e.altoCabezal;
    }
    return p;
}

} // namespace journaldoc
