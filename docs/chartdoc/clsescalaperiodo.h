#pragma once

#include "automation/object.h"
#include "vb/datetime.h"

#include <cstdint>

namespace chartdoc {

// What the document does for the members of the script object "Escala" (the time-scale panel).
// A reading event leaves its answer in `valor`, which starts at 0 (the zero date for dates).
class EventosEscala {
public:
    virtual ~EventosEscala() = default;
    virtual void SetPosition(float top, float izquierdaEtiqueta, float izquierdaCombo,
                             uint8_t tabIndex)
        = 0;
    virtual void SetEscala(uint8_t escala) = 0;
    virtual void GetEscala(uint8_t &valor) = 0;
    virtual void SetPeriodo(int16_t periodo) = 0;
    virtual void GetPeriodo(int16_t &valor) = 0;
    virtual void SetFecha(int indice, vb::Date fecha) = 0;
    virtual void GetFecha(int indice, vb::Date &valor) = 0;
};

// The script facade of the time-scale panel: every member raises its event.
class clsEscalaPeriodo : public automation::Object<clsEscalaPeriodo> {
public:
    // `eventos` outlives the object or is cleared with desconectar().
    explicit clsEscalaPeriodo(EventosEscala *eventos) : m_eventos(eventos) {}
    void desconectar() { m_eventos = nullptr; }

    static const automation::Members<clsEscalaPeriodo> &members();

private:
    EventosEscala &eventos() const;

    EventosEscala *m_eventos;
};

} // namespace chartdoc
