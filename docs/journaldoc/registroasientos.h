#pragma once

#include <cstdint>

namespace journaldoc {

class GrillaAsientos;
class HostAsientos;
class VistasAsientos;

// Registering the grid's entries of one state in a pass, and copying an entry.
class RegistroAsientos {
public:
    // The three outlive the object.
    RegistroAsientos(HostAsientos &host, GrillaAsientos &grilla, VistasAsientos &vistas);

    // Registers every stored entry of the grid in state `estado` that is dated today or earlier,
    // unchanged since it was loaded and without closed accounts.
    void RegistrarAsientos(int16_t estado);
    // After confirmation, stores a copy of the entry at the grid's current row and shows it.
    void CopiarAsiento();

private:
    // Registers the entry of the current-entry record; false when it is refused.
    bool registrar();

    HostAsientos &m_host;
    GrillaAsientos &m_grilla;
    VistasAsientos &m_vistas;
};

} // namespace journaldoc
