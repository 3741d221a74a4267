#pragma once

#include "automation/object.h"
#include "vb/variant.h"

#include <QString>

#include <cstdint>

namespace common {

// The events of clsArrayCtrl, numbered as the facade declares them.
enum class EventoArrayCtrl : uint8_t {
    GetHasValue = 1, SetDate, GetDate, SetImporte, GetImporte, SetFormato, GetFormato,
    AddItemData, AddItem, FindItem, FindData, ItemData, ListIndex, RemoveItem, ListCount,
    SetListIndex, Clear, SetFocus, SetLeft, GetLeft, SetTop, GetTop, SetWidth, GetWidth,
    SetHeight, GetHeight, SetTabIndex, GetTabIndex, SetCaption, GetCaption, GetEnabled,
    SetEnabled, SetForeColor, GetForeColor, SetBackColor, GetBackColor, GetVisible, SetVisible,
    GetValue, SetValue, SetText, GetText, SetTag, GetTag, AddControl, PropertySET,
};

// What a document does for the events of one clsArrayCtrl: one implementation per kind of
// control set, answering the events that make sense for its kind and passing over the others.
class EventosArrayCtrl {
public:
    virtual ~EventosArrayCtrl() = default;
    // `valor` holds the value of a writing event (already of the member's type) and receives the
    // answer of a reading one, preset to the empty value of its type. `dato` is the second value of
    // AddItemData (the item datum), FindItem (the text) and FindData (the datum).
    virtual void evento(EventoArrayCtrl evento, uint8_t indice, vb::Variant &valor,
                        const vb::Variant &dato) = 0;
    // The label-style setters ("BackStyle", "FontName", "FontBold", "FontUnderline", "FontSize",
    // "BorderStyle", "Appearance"), with the value in the member's type.
    virtual void PropertySET(const QString &nombre, uint8_t indice, const vb::Variant &valor) = 0;
};

// The script facade of one indexed set of filter controls ("Combo", "odFecha", "Calculadora",
// "Texto", "Label", "Check"). It holds no control: every member converts its arguments (index
// 0 to 255, the value to the member's type; a failure is the script's run-time error and raises
// nothing) and raises its event; a reading member returns what the handler left in its slot.
// Handler errors reach the script unchanged.
class clsArrayCtrl : public automation::Object<clsArrayCtrl> {
public:
    // `eventos` outlives the object or is cleared with desconectar().
    explicit clsArrayCtrl(EventosArrayCtrl *eventos) : m_eventos(eventos) {}
    void desconectar() { m_eventos = nullptr; }

    static const automation::Members<clsArrayCtrl> &members();

private:
    void raise(EventoArrayCtrl evento, uint8_t indice, vb::Variant &valor,
               const vb::Variant &dato = {});

    EventosArrayCtrl *m_eventos;
};

} // namespace common
