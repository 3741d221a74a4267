#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace journaldoc {

class HostAsientos;
class ModeloAsientos;

// Storing the entry of the current-entry record through the journal-entry library: header and
// lines are carried from the grid, the stamp guards against another workstation's change, and
// the saved state, stamp, keys and line order go back into the grid.
class GrabacionAsientos {
public:
    // Both outlive the object.
    GrabacionAsientos(HostAsientos &host, ModeloAsientos &grilla);

    // Whether complete new entries are stored as drafts (the user's preference).
    bool borradorNuevo = false;
    // Whether a registered opening-balance entry exists.
    bool existeSaldosIniciales = false;
    int16_t libroDefecto = 0;
    // The name a book shows in the book list ("" when it is not listed).
    std::function<QString(int16_t libro)> nombreLibro;

    // Saves the current entry, balanced when `completo`; its id, 0 when nothing was saved.
    int32_t GrabarAsientoActual(bool completo);
    // Saves the header of a stored entry; false when it was refused.
    bool GrabarCabezalActual();

private:
    int mensaje(int numero, int estilo);
    // The line rows of the current entry that carry an account.
    std::vector<int> filasLineas() const;

    HostAsientos &m_host;
    ModeloAsientos &m_grilla;
};

} // namespace journaldoc
