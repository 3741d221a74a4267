/*
 * Builds the clsGenerico member table once, on first use, and forwards each script access to the
 * connected EventosGenerico. Properties come from two factories. The reading one presets a slot
 * with its type's empty value, lets PropertyGET fill it and converts the answer back. The writing
 * one converts the script's value and then passes it to PropertySET. Methods convert their
 * arguments with the VB conversion functions and call the matching event; FindArticuloByID copies
 * the handler's values back into its arguments. Every call goes through eventos(), so once
 * desconectar() has run, any member raises the object-not-set error instead of calling through a
 * null pointer.
 */
#include "clsgenerico.h"

#include "vb/conversion.h"
#include "vb/error.h"

#include <functional>

namespace common {

namespace {

using automation::Args;
using vb::Variant;

using Conversion = std::function<Variant(const Variant &)>;

// Each conversion turns a Variant into one member type and throws vb::Error when the value cannot
// take that type. Applied to an empty Variant, it gives the preset value for a reading slot.
const Conversion aTexto = [](const Variant &v) { return Variant(vb::CStr(v)); };
const Conversion aSimple = [](const Variant &v) { return Variant(vb::CSng(v)); };
const Conversion aEntero = [](const Variant &v) { return Variant(vb::CInt(v)); };
const Conversion aLargo = [](const Variant &v) { return Variant(vb::CLng(v)); };
const Conversion aLogico = [](const Variant &v) { return Variant(vb::CBool(v)); };

} // namespace

EventosGenerico &clsGenerico::eventos() const
{
    // Raised as a script run-time error naming the class, so the script sees it like any other
    // failed member.
    if (!m_eventos)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("clsGenerico"));
    return *m_eventos;
}

const automation::Members<clsGenerico> &clsGenerico::members()
{
    // A function-local static, so it is built on the first call; every instance then shares the
    // same table.
    static const auto table = [] {
        automation::Members<clsGenerico> m(QStringLiteral("clsGenerico"));
        // A reading member: the slot starts as its type's empty value and comes back converted.
        const auto lectura = [](QString nombre, Conversion tipo) {
            return [nombre = std::move(nombre), tipo](clsGenerico &g, Args) {
                // Because the slot is preset, a handler that ignores this name still leaves a
                // value of the member's type, such as 0 for Left.
                Variant valor = tipo(Variant());
                g.eventos().PropertyGET(nombre, valor);
                try {
                    // A handler may store a value of another type. It is converted here, so a Text
                    // read that gets 12 returns "12".
                    return tipo(valor);
                } catch (const vb::Error &) {
                    return tipo(Variant()); // a value the member's type cannot take is not kept
                }
            };
        };
        const auto escritura = [](QString nombre, Conversion tipo) {
            return [nombre = std::move(nombre), tipo](clsGenerico &g, Args, const Variant &v) {
                // The value is converted before the event, so a script value the type rejects
                // raises here and the handler is never called.
                Variant valor = tipo(v);
                g.eventos().PropertySET(nombre, valor);
            };
        };
        // Registers the script property `miembro`, whose events carry `nombre`. A false flag
        // leaves that accessor null, which makes the property read-only or write-only.
        const auto propiedad = [&](const char *miembro, const char *nombre, const Conversion &tipo,
                                   bool leer, bool escribir) {
            const QString clave = QString::fromLatin1(nombre);
            m.property(QString::fromLatin1(miembro),
                       leer ? automation::Members<clsGenerico>::Getter(lectura(clave, tipo)) : nullptr,
                       escribir ? automation::Members<clsGenerico>::Setter(escritura(clave, tipo))
                                : nullptr);
        };
        propiedad("Text", "Text", aTexto, true, true);
        propiedad("Left", "Left", aSimple, true, true);
        propiedad("Top", "Top", aSimple, true, true);
        propiedad("Width", "Width", aSimple, true, true);
        propiedad("Height", "Height", aSimple, true, true);
        propiedad("TabIndex", "TabIndex", aEntero, true, true);
        m.method(QStringLiteral("SetCuenta"), [](clsGenerico &g, Args a) {
            a.expect(3, 3);
            g.eventos().LoadCuenta(vb::CLng(a.at(0)), vb::CInt(a.at(1)), vb::CInt(a.at(2)));
            return Variant();
        });
        m.method(QStringLiteral("SetEnte"), [](clsGenerico &g, Args a) {
            g.eventos().LoadEnte(vb::CLng(a.at(0)));
            return Variant();
        });
        // These four are methods but read like getters, each through PropertyGET. Ente's event
        // name is GetEnte, not Ente.
        m.method(QStringLiteral("Cuenta"), lectura(QStringLiteral("Cuenta"), aLargo));
        m.method(QStringLiteral("Proyecto"), lectura(QStringLiteral("Proyecto"), aEntero));
        m.method(QStringLiteral("Departamento"), lectura(QStringLiteral("Departamento"), aEntero));
        m.method(QStringLiteral("Ente"), lectura(QStringLiteral("GetEnte"), aLargo));
        propiedad("Enabled", "Enabled", aLogico, true, true);
        propiedad("Visible", "Visible", aLogico, true, true);
        // Write-only, and its event name SetProyectoCCosto differs from the script name.
        propiedad("ApplyProyectoCCosto", "SetProyectoCCosto", aLogico, false, true);
        m.method(QStringLiteral("SetFocus"), [](clsGenerico &g, Args) {
            g.eventos().SetFocus();
            return Variant();
        });
        m.method(QStringLiteral("FindArticuloByID"), [](clsGenerico &g, Args a) {
            // Takes one or two arguments. A missing variety reaches the handler as 0 and is not
            // written back.
            a.expect(1, 2);
            int32_t id = vb::CLng(a.at(0));
            int16_t variedad = a.isMissing(1) ? int16_t(0) : vb::CInt(a.at(1));
            g.eventos().FindArticuloByID(id, variedad);
            // Both go back to the script's variables, as by-reference arguments do.
            a.at(0) = Variant(id);
            if (!a.isMissing(1))
                a.at(1) = Variant(variedad);
            return Variant();
        });
        // Read-only, and the event name is the upper-case "ID".
        propiedad("Id", "ID", aLargo, true, false);
        propiedad("Variedad", "Variedad", aEntero, true, false);
        propiedad("PedirIncluirVariedad", "PedirIncluirVariedad", aLogico, true, true);
        propiedad("IncluirVariedades", "IncluirVariedades", aLogico, true, true);
        propiedad("OmitirVariedad", "OmitirVariedad", aLogico, true, true);
        return m;
    }();
    return table;
}

} // namespace common
