#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vymobjects {

// A frequent movement and its schedule, as the tables keep them.
struct MovimientoAgendado {
    int32_t id = 0;
    QString nombre;
    QString recurrencia; // a frequency string; empty for a movement that runs once
    int32_t empresa = 0;
    int16_t tipo = 1;                   // 1 a journal entry, 2 a document
    int16_t estado = 0;                 // 0 active
    bool activa = false;                // the schedule's switch
    std::optional<vb::Date> fechaDesde; // the next occurrence
};

// The schedules of the frequent movements, read through the shared connection (an rdoConnection
// object). Values in its statements are numbers and dates of its own making.
class AgendaFrecuentes {
public:
    explicit AgendaFrecuentes(vb::DispatchRef conexion);

    // The company's active movements with an active schedule whose next occurrence falls on or
    // before `hoy`, earliest first: the user's own and those of no user, every user's when
    // `ajenos`.
    std::vector<MovimientoAgendado> Pendientes(int32_t empresa, int32_t usuario, bool ajenos,
                                               vb::Date hoy) const;
    // The company's movement `id`, with or without a schedule.
    std::optional<MovimientoAgendado> Leer(int32_t empresa, int32_t id) const;

private:
    std::vector<MovimientoAgendado> leer(const QString &condicion) const;

    vb::DispatchRef m_conexion;
};

} // namespace vymobjects
