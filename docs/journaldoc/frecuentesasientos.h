#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace journaldoc {

class GrillaAsientos;
class HostAsientos;
struct MovimientoFrecuente;

// An item of the recent frequent movements.
struct ItemReciente {
    int32_t id = 0;
    QString nombre;
};

// Frequent and scheduled entries: an entry kept as a movement, the deletion of an entry that
// was scheduled instead, the recent movements and the hand-off of their registration.
class FrecuentesAsientos {
public:
    // `host` and `grilla` outlive the object.
    FrecuentesAsientos(HostAsientos &host, GrillaAsientos &grilla);

    // The movement of the current entry (read with CargarAsientoActual), with the entry's date as
    // its schedule when `agendar`; `libroSistema` whether the entry's book is a system book.
    MovimientoFrecuente MovimientoDelAsiento(bool agendar, bool libroSistema) const;
    // Stores the current entry as a movement; true when the component gave a new id.
    bool CrearMovimientoFrecuente(bool agendar);
    // Deletes a stored entry in its own transaction and takes the current entry out of the grid.
    void EliminarAsiento(int32_t idAsiento);
    // Moves the current entry, stored as `idAsiento`, into the schedule: the scheduled movement
    // is stored and the entry deleted in one transaction, since either one alone would post the
    // entry twice or lose it. A busy database offers to try both again. True when the entry now
    // lives only in the schedule; its rows have then left the grid.
    bool AgendarYEliminarAsiento(int32_t idAsiento);
    // Asks (for a movement id above 0) and hands the registration to the deferred-action timer.
    void RegistrarFrecuente(int32_t idMovimiento);
    // The recent movements that have a name and no recurrence, in the component's order.
    std::vector<ItemReciente> CargarMenuRecientes();
    QString ObtenerFrecuentesRecientes();

private:
    // The current entry's movement, built with the hourglass showing.
    MovimientoFrecuente MovimientoActual(bool agendar);

    HostAsientos &m_host;
    GrillaAsientos &m_grilla;
};

} // namespace journaldoc
