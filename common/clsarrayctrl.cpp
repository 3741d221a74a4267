/*
 * Builds the script-facing member table of clsArrayCtrl, where most properties and methods become
 * events raised to the handler in m_eventos. Every member's first argument picks the control in
 * the array. A value slot carries what a setter writes or what a getter's handler fills in, and a
 * few members add a second datum. Values are converted on the way in with convertir and on the way
 * out with respuesta, so a handler sees and returns the member's declared type. The write-only
 * style properties skip the events and go by name to the handler's PropertySET.
 */
#include "clsarrayctrl.h"

#include "vb/conversion.h"
#include "vb/error.h"

namespace common {

namespace {

using automation::Args;
using E = EventoArrayCtrl;
using vb::Variant;

// The types of the members' values; each converts a script value as the member's typed
// parameter would, and gives its empty value.
enum class Tipo { Texto, Largo, Simple, Entero, Logico, Cualquiera, Fecha, Doble, Byte };

// Cualquiera hands the value through untouched; the return after the switch is reached only for a
// value outside the enum.
Variant convertir(Tipo tipo, const Variant &valor)
{
    switch (tipo) {
    case Tipo::Texto: return Variant(vb::CStr(valor));
    case Tipo::Largo: return Variant(vb::CLng(valor));
    case Tipo::Simple: return Variant(vb::CSng(valor));
    case Tipo::Entero: return Variant(vb::CInt(valor));
    case Tipo::Logico: return Variant(vb::CBool(valor));
    case Tipo::Fecha: return Variant(vb::CDate(valor));
    case Tipo::Doble: return Variant(vb::CDbl(valor));
    case Tipo::Byte: return Variant(vb::CByte(valor));
    case Tipo::Cualquiera: return valor;
    }
    return valor;
}

// The slot a getter starts with, so a handler that writes nothing gives this value, for example 0
// for Largo and "" for Texto.
Variant vacio(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Texto: return Variant(QString());
    case Tipo::Largo: return Variant(int32_t(0));
    case Tipo::Simple: return Variant(0.0f);
    case Tipo::Entero: return Variant(int16_t(0));
    case Tipo::Logico: return Variant(false);
    case Tipo::Fecha: return Variant(vb::Date{0});
    case Tipo::Doble: return Variant(0.0);
    case Tipo::Byte: return Variant(uint8_t(0));
    case Tipo::Cualquiera: return Variant();
    }
    return Variant();
}

// Every member's first argument is the control's index, taken as a byte.
uint8_t indiceDe(Args a)
{
    return vb::CByte(a.at(0));
}

// What the handler left in a typed slot; a value the slot's type cannot take leaves it empty.
Variant respuesta(Tipo tipo, const Variant &valor)
{
    try {
        return convertir(tipo, valor);
    } catch (const vb::Error &) {
        return vacio(tipo);
    }
}

} // namespace

void clsArrayCtrl::raise(EventoArrayCtrl evento, uint8_t indice, Variant &valor, const Variant &dato)
{
    // With no handler set, every member raises ObjectVariableNotSet rather than doing nothing.
    if (!m_eventos)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("clsArrayCtrl"));
    m_eventos->evento(evento, indice, valor, dato);
}

const automation::Members<clsArrayCtrl> &clsArrayCtrl::members()
{
    // Built once, on first use, and shared by every clsArrayCtrl.
    static const auto table = [] {
        automation::Members<clsArrayCtrl> m(QStringLiteral("clsArrayCtrl"));
        const auto lectura = [](E evento, Tipo tipo) {
            // Getter: the handler fills the typed empty slot through its reference, and the result
            // is converted back to the member's type.
            return [evento, tipo](clsArrayCtrl &c, Args a) {
                const uint8_t indice = indiceDe(a);
                Variant slot = vacio(tipo);
                c.raise(evento, indice, slot);
                return respuesta(tipo, slot);
            };
        };
        const auto escritura = [](E evento, Tipo tipo) {
            // Setter: the value is converted before the event, so a value of the wrong type raises
            // to the script and the handler never sees it.
            return [evento, tipo](clsArrayCtrl &c, Args a, const Variant &v) {
                const uint8_t indice = indiceDe(a);
                Variant valor = convertir(tipo, v);
                c.raise(evento, indice, valor);
            };
        };
        const auto propiedad = [&](const char *nombre, E get, E set, Tipo tipo) {
            m.property(QString::fromLatin1(nombre), lectura(get, tipo), escritura(set, tipo));
        };
        // Actions raise with an empty slot and give the script Empty.
        const auto accion = [&](const char *nombre, E evento) {
            m.method(QString::fromLatin1(nombre), [evento](clsArrayCtrl &c, Args a) {
                Variant nada;
                c.raise(evento, indiceDe(a), nada);
                return Variant();
            });
        };
        const auto funcion = [&](const char *nombre, E evento, Tipo tipo) {
            m.method(QString::fromLatin1(nombre), lectura(evento, tipo));
        };
        const auto estilo = [&](const char *nombre, Tipo tipo) {
            const QString clave = QString::fromLatin1(nombre);
            // Write-only, with no getter: the value goes to PropertySET under the member's name
            // instead of an event, so the handler check is repeated here.
            m.property(clave, {}, [clave, tipo](clsArrayCtrl &c, Args a, const Variant &v) {
                const uint8_t indice = indiceDe(a);
                const Variant valor = convertir(tipo, v);
                if (!c.m_eventos)
                    vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("clsArrayCtrl"));
                c.m_eventos->PropertySET(clave, indice, valor);
            });
        };

        m.method(QStringLiteral("AddControl"), [](clsArrayCtrl &c, Args a) {
            // Exactly five arguments: index, left, top, width and tab index.
            a.expect(5, 5);
            const uint8_t indice = indiceDe(a);
            // All arguments are converted before the control is added, so a bad one raises before
            // any event.
            const Variant izquierda(vb::CSng(a.at(1)));
            const Variant arriba(vb::CSng(a.at(2)));
            const Variant ancho(vb::CSng(a.at(3)));
            // The tab index goes through a byte before widening to the Entero type that TabIndex
            // uses.
            const Variant tab(int16_t(vb::CByte(a.at(4))));
            Variant nada;
            c.raise(E::AddControl, indice, nada);
            // Placed through the facade's own setters, as a script would.
            for (const auto &[evento, valor] :
                 {std::pair{E::SetLeft, izquierda}, std::pair{E::SetTop, arriba},
                  std::pair{E::SetWidth, ancho}, std::pair{E::SetTabIndex, tab}}) {
                // raise takes the value by non-const reference, and the pairs in the list are
                // const.
                Variant copia = valor;
                c.raise(evento, indice, copia);
            }
            return Variant();
        });
        m.property(QStringLiteral("Text"), lectura(E::GetText, Tipo::Texto),
                   escritura(E::SetText, Tipo::Texto));
        propiedad("Tag", E::GetTag, E::SetTag, Tipo::Texto);
        propiedad("Caption", E::GetCaption, E::SetCaption, Tipo::Texto);
        propiedad("Formato", E::GetFormato, E::SetFormato, Tipo::Texto);
        propiedad("BackColor", E::GetBackColor, E::SetBackColor, Tipo::Largo);
        propiedad("ForeColor", E::GetForeColor, E::SetForeColor, Tipo::Largo);
        propiedad("Left", E::GetLeft, E::SetLeft, Tipo::Simple);
        propiedad("Top", E::GetTop, E::SetTop, Tipo::Simple);
        propiedad("Width", E::GetWidth, E::SetWidth, Tipo::Simple);
        propiedad("Height", E::GetHeight, E::SetHeight, Tipo::Simple);
        propiedad("TabIndex", E::GetTabIndex, E::SetTabIndex, Tipo::Entero);
        propiedad("Enabled", E::GetEnabled, E::SetEnabled, Tipo::Logico);
        propiedad("Visible", E::GetVisible, E::SetVisible, Tipo::Logico);
        // Any value passes both ways unconverted.
        propiedad("Value", E::GetValue, E::SetValue, Tipo::Cualquiera);
        // Read-only, and called as a method.
        funcion("HasValue", E::GetHasValue, Tipo::Logico);
        propiedad("DateValue", E::GetDate, E::SetDate, Tipo::Fecha);
        propiedad("ImporteValue", E::GetImporte, E::SetImporte, Tipo::Doble);
        m.method(QStringLiteral("AddItem"), [](clsArrayCtrl &c, Args a) {
            const uint8_t indice = indiceDe(a);
            Variant texto(vb::CStr(a.at(1)));
            c.raise(E::AddItem, indice, texto);
            return Variant();
        });
        m.method(QStringLiteral("AddItemData"), [](clsArrayCtrl &c, Args a) {
            const uint8_t indice = indiceDe(a);
            Variant texto(vb::CStr(a.at(1)));
            const Variant dato(vb::CLng(a.at(2)));
            // The text goes in the slot and the item data, as a Long, in the datum.
            c.raise(E::AddItemData, indice, texto, dato);
            return Variant();
        });
        m.method(QStringLiteral("FindItem"), [](clsArrayCtrl &c, Args a) {
            const uint8_t indice = indiceDe(a);
            const Variant texto(vb::CStr(a.at(1)));
            Variant slot = vacio(Tipo::Entero);
            // The search text travels as the datum; the handler answers in the Entero slot, which
            // stays 0 when it writes nothing.
            c.raise(E::FindItem, indice, slot, texto);
            return respuesta(Tipo::Entero, slot);
        });
        m.method(QStringLiteral("FindData"), [](clsArrayCtrl &c, Args a) {
            const uint8_t indice = indiceDe(a);
            const Variant dato(vb::CLng(a.at(1)));
            Variant slot = vacio(Tipo::Entero);
            c.raise(E::FindData, indice, slot, dato);
            return respuesta(Tipo::Entero, slot);
        });
        funcion("ItemData", E::ItemData, Tipo::Largo);
        // Read through the ListIndex event and written through SetListIndex.
        propiedad("ListIndex", E::ListIndex, E::SetListIndex, Tipo::Entero);
        estilo("BackStyle", Tipo::Byte);
        estilo("FontName", Tipo::Texto);
        estilo("FontBold", Tipo::Logico);
        estilo("FontUnderline", Tipo::Logico);
        estilo("FontSize", Tipo::Byte);
        estilo("BorderStyle", Tipo::Byte);
        estilo("Appearance", Tipo::Byte);
        m.method(QStringLiteral("RemoveItem"), [](clsArrayCtrl &c, Args a) {
            const uint8_t indice = indiceDe(a);
            // The position to remove travels in the slot.
            Variant posicion(vb::CInt(a.at(1)));
            c.raise(E::RemoveItem, indice, posicion);
            return Variant();
        });
        accion("Clear", E::Clear);
        funcion("ListCount", E::ListCount, Tipo::Entero);
        accion("SetFocus", E::SetFocus);
        return m;
    }();
    return table;
}

} // namespace common
