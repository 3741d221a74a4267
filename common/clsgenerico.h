#pragma once

#include "automation/object.h"
#include "vb/variant.h"

#include <QString>

#include <cstdint>

namespace common {

// What a document does for the events of one clsGenerico. A box answers the events it has a use
// for; the others do nothing, so a reading member gives the empty value of its type.
class EventosGenerico {
public:
    virtual ~EventosGenerico() = default;
    virtual void LoadCuenta(int32_t /*cuenta*/, int16_t /*proyecto*/, int16_t /*departamento*/) {}
    virtual void LoadEnte(int32_t /*ente*/) {}
    virtual void FindArticuloByID(int32_t & /*id*/, int16_t & /*variedad*/) {}
    // `valor` comes preset to the empty value of the reading member's type.
    virtual void PropertyGET(const QString & /*nombre*/, vb::Variant & /*valor*/) {}
    virtual void PropertySET(const QString & /*nombre*/, vb::Variant & /*valor*/) {}
    virtual void SetFocus() {}
};

// The script facade of one special filter box (the account, contact, period and article boxes):
// every member raises one event with its data; reading members pass a property name and a slot of
// their type and return what the handler left there. Names are passed exactly as listed.
class clsGenerico : public automation::Object<clsGenerico> {
public:
    // `eventos` outlives the object or is cleared with desconectar().
    explicit clsGenerico(EventosGenerico *eventos) : m_eventos(eventos) {}
    void desconectar() { m_eventos = nullptr; }

    static const automation::Members<clsGenerico> &members();

private:
    EventosGenerico &eventos() const;

    EventosGenerico *m_eventos;
};

} // namespace common
