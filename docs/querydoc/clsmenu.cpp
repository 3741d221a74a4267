/*
 * Builds the member table that the script engine uses for the pop-up menu object MnuGrid: one
 * AddMenu method and five properties indexed by an entry id. Each member converts its arguments
 * with the vb conversions first, so a bad or out-of-range argument raises before the document sees
 * anything. Only then does it reach the document through eventos(). The helpers estado and texto
 * register the Boolean and text properties, so each get/set pair of events shares the same id
 * handling.
 */
#include "clsmenu.h"

#include "vb/conversion.h"
#include "vb/error.h"

namespace querydoc {

namespace {

using automation::Args;
using vb::Variant;
using Tabla = automation::Members<clsMenu>;

// A Boolean state of a pop-up entry, read and written by id.
void estado(Tabla &m, const char *nombre, void (EventosMenu::*leer)(uint8_t, bool &),
            void (EventosMenu::*escribir)(uint8_t, bool), EventosMenu &(*eventos)(clsMenu &))
{
    // Getter and setter both take exactly one index argument, the id: reading Enabled(3) passes id
    // 3 and a preset value to the read event, then returns whatever the event left in it.
    m.property(
        QString::fromLatin1(nombre),
        [leer, eventos](clsMenu &c, Args a) {
            a.expect(1, 1);
            const uint8_t id = vb::CByte(a.at(0));
            // Preset to False, so a handler that leaves it untouched yields False.
            bool valor = false;
            (eventos(c).*leer)(id, valor);
            return Variant(valor);
        },
        [escribir, eventos](clsMenu &c, Args a, const Variant &v) {
            a.expect(1, 1);
            const uint8_t id = vb::CByte(a.at(0));
            (eventos(c).*escribir)(id, vb::CBool(v));
        });
}

// A text of the script's item, read and written by id.
void texto(Tabla &m, const char *nombre, void (EventosMenu::*leer)(uint8_t, QString &),
           void (EventosMenu::*escribir)(uint8_t, const QString &),
           EventosMenu &(*eventos)(clsMenu &))
{
    m.property(
        QString::fromLatin1(nombre),
        [leer, eventos](clsMenu &c, Args a) {
            a.expect(1, 1);
            const uint8_t id = vb::CByte(a.at(0));
            QString valor;
            (eventos(c).*leer)(id, valor);
            return Variant(valor);
        },
        [escribir, eventos](clsMenu &c, Args a, const Variant &v) {
            a.expect(1, 1);
            const uint8_t id = vb::CByte(a.at(0));
            (eventos(c).*escribir)(id, vb::CStr(v));
        });
}

} // namespace

EventosMenu &clsMenu::eventos() const
{
    // Raised on every member call after desconectar(), so a script that outlives the document gets
    // a run-time error instead of reaching a cleared handler.
    if (!m_eventos)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("MnuGrid"));
    return *m_eventos;
}

const automation::Members<clsMenu> &clsMenu::members()
{
    // Built once, on the first call, and shared by every clsMenu.
    static const auto table = [] {
        Tabla m(QStringLiteral("clsMenu"));
        // A captureless lambda converted to a plain function pointer, so the namespace helpers can
        // reach the private eventos() through a member of clsMenu.
        EventosMenu &(*eventos)(clsMenu &) = [](clsMenu &c) -> EventosMenu & { return c.eventos(); };
        m.method(QStringLiteral("AddMenu"), [](clsMenu &c, Args a) {
            a.expect(3, 5);
            const uint8_t id = vb::CByte(a.at(0));
            const QString caption = vb::CStr(a.at(1));
            const QString accion = vb::CStr(a.at(2));
            // Image and default flag are optional: missing ones become an empty text and False.
            // AddMenu 2, "Ver", "ver" sends id 2 with no image and not as default.
            const QString imagen = a.isMissing(3) ? QString() : vb::CStr(a.at(3));
            const bool porDefecto = a.isMissing(4) ? false : vb::CBool(a.at(4));
            c.eventos().AddNewMenu(id, caption, accion, imagen, porDefecto);
            return Variant();
        });
        texto(m, "Caption", &EventosMenu::GetCaption, &EventosMenu::SetCaption, eventos);
        texto(m, "Action", &EventosMenu::GetAction, &EventosMenu::SetAction, eventos);
        estado(m, "Enabled", &EventosMenu::GetEnabled, &EventosMenu::SetEnabled, eventos);
        estado(m, "Visible", &EventosMenu::GetVisible, &EventosMenu::SetVisible, eventos);
        estado(m, "Checked", &EventosMenu::GetChecked, &EventosMenu::SetChecked, eventos);
        return m;
    }();
    return table;
}

} // namespace querydoc
