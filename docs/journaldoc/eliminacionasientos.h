#pragma once

#include <cstdint>

namespace journaldoc {

class DocumentoEdicion;
class HostAsientos;
class ModeloAsientos;

// Deleting what the grid cursor stands on: a whole entry goes to the journal-entry library's
// recycle bin, a single line is taken out of the stored entry, which is saved again and re-read
// into the grid. The stamp on the entry's heading row guards both against another
// workstation's change.
class EliminacionAsientos {
public:
    // All outlive the object; `documento` answers the rights and re-reads an entry.
    EliminacionAsientos(HostAsientos &host, ModeloAsientos &grilla, DocumentoEdicion &documento);

    // The edit menu's "Eliminar" (`asientoEntero`), "Eliminar fila" and the grid's Delete key.
    // Shows its own questions, refusals and errors. An edit in progress must be ended first.
    void EliminarAsientoOFila(bool asientoEntero);

private:
    // Whether the line row `fila` is the only line of its entry.
    bool lineaUnica(int fila) const;
    // The state the entry is stored with once the line at `fila` is gone.
    int16_t estadoSinLinea(int fila);
    void eliminarAsiento();
    void eliminarLinea(int fila);
    // Removes the stored line of the row and saves the entry unless the entry changed elsewhere
    // or has closed accounts; the grid is re-read from the database either way.
    void quitarLineaGuardada(int fila, int16_t estado);
    void recargar(int32_t id, int cabezal);
    void terminar();
    int mensaje(int numero, int estilo);
    // Shows the library's refusals (closed accounts, changed elsewhere) as the document's own
    // messages; false for any other error.
    bool rechazo(int numeroError);

    HostAsientos &m_host;
    ModeloAsientos &m_grilla;
    DocumentoEdicion &m_doc;
};

} // namespace journaldoc
