#pragma once

#include "automation/object.h"
#include "vb/variant.h"

#include <cstdint>

namespace querydoc {

// The events of clsBotones, numbered as the facade declares them.
enum class EventoBoton : uint8_t {
    SetLeft = 1, SetTop, SetWidth, SetHeight, SetTabIndex, SetCaption, SetForeColor,
    SetBackColor, SetEnabled, SetVisible, SetAccion, AddControl,
};

class EventosBotones {
public:
    virtual ~EventosBotones() = default;
    // `valor` is of the member's type (nothing for AddControl).
    virtual void evento(EventoBoton evento, uint8_t indice, const vb::Variant &valor) = 0;
};

// The script object "Boton": write-only members over the document's buttons, each raising its
// event with the button's index (0 to 255) and the value in the member's type.
class clsBotones : public automation::Object<clsBotones> {
public:
    explicit clsBotones(EventosBotones *eventos) : m_eventos(eventos) {}
    void desconectar() { m_eventos = nullptr; }

    static const automation::Members<clsBotones> &members();

private:
    void raise(EventoBoton evento, uint8_t indice, const vb::Variant &valor);

    EventosBotones *m_eventos;
};

} // namespace querydoc
