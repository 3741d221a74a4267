/*
 * Turns the script object's members into calls on EventosBotones::evento. members builds the table
 * once. Each property is write-only, takes the button index as its one argument, and converts the
 * value to the member's type before raising. AddControl raises five events in a fixed order. After
 * desconectar, any member raises ObjectVariableNotSet.
 */
#include "clsbotones.h"

#include "vb/conversion.h"
#include "vb/error.h"

#include <functional>

namespace querydoc {

namespace {

using automation::Args;
using vb::Variant;

} // namespace

void clsBotones::raise(EventoBoton evento, uint8_t indice, const Variant &valor)
{
    if (!m_eventos)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("clsBotones"));
    m_eventos->evento(evento, indice, valor);
}

const automation::Members<clsBotones> &clsBotones::members()
{
    // A function-local static, built on the first call and shared by every clsBotones.
    static const auto table = [] {
        automation::Members<clsBotones> m(QStringLiteral("clsBotones"));
        using Conversion = std::function<Variant(const Variant &)>;
        // No getter. The setter reads the index with CByte and converts the value before raising
        // the event.
        const auto escritura = [&m](const char *nombre, EventoBoton evento, Conversion tipo) {
            m.property(QString::fromLatin1(nombre), {},
                       [evento, tipo](clsBotones &b, Args a, const Variant &v) {
                           const uint8_t indice = vb::CByte(a.at(0));
                           b.raise(evento, indice, tipo(v));
                       });
        };
        // Caption and Accion are texts, positions and sizes are singles, TabIndex is an integer,
        // colors are longs, Enabled and Visible are booleans.
        const Conversion texto = [](const Variant &v) { return Variant(vb::CStr(v)); };
        const Conversion simple = [](const Variant &v) { return Variant(vb::CSng(v)); };
        const Conversion entero = [](const Variant &v) { return Variant(vb::CInt(v)); };
        const Conversion largo = [](const Variant &v) { return Variant(vb::CLng(v)); };
        const Conversion logico = [](const Variant &v) { return Variant(vb::CBool(v)); };
        m.method(QStringLiteral("AddControl"), [](clsBotones &b, Args a) {
            a.expect(5, 5);
            const uint8_t indice = vb::CByte(a.at(0));
            // Every argument is converted before any event, so a bad argument raises before
            // AddControl reaches the handler.
            const Variant izquierda(vb::CSng(a.at(1)));
            const Variant arriba(vb::CSng(a.at(2)));
            const Variant ancho(vb::CSng(a.at(3)));
            const Variant tab(int16_t(vb::CByte(a.at(4))));
            // The order matters: the button is added, then placed, sized and ordered. Height is
            // not set here.
            b.raise(EventoBoton::AddControl, indice, Variant());
            b.raise(EventoBoton::SetLeft, indice, izquierda);
            b.raise(EventoBoton::SetTop, indice, arriba);
            b.raise(EventoBoton::SetWidth, indice, ancho);
            b.raise(EventoBoton::SetTabIndex, indice, tab);
            return Variant();
        });
        escritura("Caption", EventoBoton::SetCaption, texto);
        escritura("Left", EventoBoton::SetLeft, simple);
        escritura("Top", EventoBoton::SetTop, simple);
        escritura("Width", EventoBoton::SetWidth, simple);
        escritura("Height", EventoBoton::SetHeight, simple);
        escritura("TabIndex", EventoBoton::SetTabIndex, entero);
        escritura("Enabled", EventoBoton::SetEnabled, logico);
        escritura("Visible", EventoBoton::SetVisible, logico);
        escritura("BackColor", EventoBoton::SetBackColor, largo);
        escritura("ForeColor", EventoBoton::SetForeColor, largo);
        escritura("Accion", EventoBoton::SetAccion, texto);
        return m;
    }();
    return table;
}

} // namespace querydoc
