#pragma once

#include "automation/object.h"

#include <QString>

#include <cstdint>

namespace querydoc {

// What the document does for the members of the script's "MnuGrid". Reads fill their out
// argument, preset to an empty text or False.
class EventosMenu {
public:
    virtual ~EventosMenu() = default;
    virtual void AddNewMenu(uint8_t id, const QString &caption, const QString &action,
                            const QString &imgKey, bool bDefault) = 0;
    virtual void GetChecked(uint8_t id, bool &value) = 0;
    virtual void SetChecked(uint8_t id, bool value) = 0;
    virtual void GetCaption(uint8_t id, QString &value) = 0;
    virtual void SetCaption(uint8_t id, const QString &value) = 0;
    virtual void GetAction(uint8_t id, QString &value) = 0;
    virtual void SetAction(uint8_t id, const QString &value) = 0;
    virtual void GetEnabled(uint8_t id, bool &value) = 0;
    virtual void SetEnabled(uint8_t id, bool value) = 0;
    virtual void GetVisible(uint8_t id, bool &value) = 0;
    virtual void SetVisible(uint8_t id, bool value) = 0;
};

// The report script's grid pop-up menu "MnuGrid". Keeps no state: each member converts its
// arguments (an id above 255 is an overflow of the call) and raises its event.
class clsMenu : public automation::Object<clsMenu> {
public:
    // `eventos` outlives the object or is cleared with desconectar().
    explicit clsMenu(EventosMenu *eventos) : m_eventos(eventos) {}

    void desconectar() { m_eventos = nullptr; }
    static const automation::Members<clsMenu> &members();

private:
    EventosMenu &eventos() const;

    EventosMenu *m_eventos;
};

} // namespace querydoc
