#pragma once

#include <QString>

#include <cstdint>

namespace journaldoc {

class AperturaAsientos;
struct AsientoActual;
class DocumentoEdicion;
class EdicionAsientos;
class HostAsientos;
class ModeloAsientos;
struct ConfiguracionAsientos;

// The document's commands that decide something themselves: the opening-balance entry, turning
// an entry into it or back, switching an entry between draft and registered, scheduling or
// keeping it as a frequent movement, and hiding it.
class OperacionesAsientos {
public:
    // All outlive the object; `cfg` is the document's own (the opening date is recomputed).
    OperacionesAsientos(HostAsientos &host, ModeloAsientos &grilla, EdicionAsientos &edicion,
                        DocumentoEdicion &documento, AperturaAsientos &apertura,
                        ConfiguracionAsientos &cfg);

    // Finishes the edit of a row when one is open.
    void TerminarEdicionAbierta();
    // Offers the company's opening-balance entry and, on Yes, makes it and shows it at the end.
    void AsientoSaldosIniciales();
    // Turns the entry at the cursor into the opening-balance entry, or that entry back into an
    // ordinary one in the company's default book.
    void ConvertirApertura();
    // Draft to registered or back, for the entry at the cursor.
    void CambiarEstadoAsiento();
    // Hands the entry at the cursor to the agenda (`agendar`) or keeps it as a frequent
    // movement; an unfinished entry is left alone.
    void AgendarAsiento(bool agendar);
    // Takes the entry at the cursor out of the grid; nothing is stored.
    void OcultarAsiento();

private:
    int mensaje(int numero, int estilo, const QString *titulo = nullptr);
    // Switches the loaded entry between draft and registered unless another workstation
    // changed it or its accounts are closed (the user is told); the grid shows what was stored.
    void grabarEstado(AsientoActual &actual);
    void recalcularFechaApertura();

    HostAsientos &m_host;
    ModeloAsientos &m_grilla;
    EdicionAsientos &m_edicion;
    DocumentoEdicion &m_doc;
    AperturaAsientos &m_apertura;
    ConfiguracionAsientos &m_cfg;
};

} // namespace journaldoc
