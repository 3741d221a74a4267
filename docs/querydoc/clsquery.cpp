/*
 * Builds the member table for the script object Query. Most members are write-only properties
 * registered through the escritura helper. Each converts the assigned value to a byte, a colour
 * number or a text and raises one event on the document; several properties share an event told
 * apart by an option index, as Caption does with 1, 3, 4 and 5. The only stored state is m_ayuda,
 * written and read back through Ayuda. Permiso and GetAddOn go to the injected Servicios functions
 * instead of the document, and every other member reaches the document through eventos(), which
 * raises once desconectar() has run.
 */
#include "clsquery.h"

#include "vb/conversion.h"
#include "vb/error.h"

namespace querydoc {

namespace {

using automation::Args;
using vb::Variant;

// A value outside 0 to 255 raises an overflow here, before any event is raised: Fil_Filas = 300
// never reaches SetFilas.
uint8_t byteDe(const Variant &v)
{
    return vb::CByte(v);
}

// A colour as the script passes it: a whole number in 0x00BBGGRR form.
int32_t colorDe(const Variant &v)
{
    return vb::CLng(v);
}

QString textoDe(const Variant &v)
{
    return vb::CStr(v);
}

// A write-only property: the member raises its event with the assigned value.
using Escritura = std::function<void(clsQuery &, const Variant &)>;

} // namespace

// The service functions and key are moved into the object and kept for its lifetime.
clsQuery::clsQuery(EventosQuery *eventos, Servicios servicios)
    : m_eventos(eventos), m_servicios(std::move(servicios))
{
}

EventosQuery &clsQuery::eventos() const
{
    if (!m_eventos)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("Query"));
    return *m_eventos;
}

const automation::Members<clsQuery> &clsQuery::members()
{
    // Built once on first use and shared by all clsQuery objects; escritura captures m by
    // reference, which holds only while this lambda runs.
    static const auto table = [] {
        automation::Members<clsQuery> m(QStringLiteral("clsQuery"));
        auto escritura = [&m](const char *nombre, Escritura accion) {
            // An empty getter makes the property write-only, and the setter ignores any index
            // arguments.
            m.property(QString::fromLatin1(nombre), {},
                       [accion](clsQuery &q, Args, const Variant &v) { accion(q, v); });
        };
        escritura("GridTabIndex",
                  [](clsQuery &q, const Variant &v) { q.eventos().SetGridTabIndex(byteDe(v)); });
        escritura("BackColor",
                  [](clsQuery &q, const Variant &v) { q.eventos().BackColor(0, colorDe(v)); });
        escritura("Tit_Caption",
                  [](clsQuery &q, const Variant &v) { q.eventos().Caption(1, textoDe(v)); });
        escritura("Tit_ForeColor",
                  [](clsQuery &q, const Variant &v) { q.eventos().ForeColor(1, colorDe(v)); });
        escritura("Tab_Caption",
                  [](clsQuery &q, const Variant &v) { q.eventos().Caption(4, textoDe(v)); });
        escritura("Tab_ToolTip",
                  [](clsQuery &q, const Variant &v) { q.eventos().Caption(5, textoDe(v)); });
        escritura("Fil_BackColor",
                  [](clsQuery &q, const Variant &v) { q.eventos().BackColor(3, colorDe(v)); });
        escritura("Fil_BackColorHeader",
                  [](clsQuery &q, const Variant &v) { q.eventos().BackColorHeader(colorDe(v)); });
        // The panel's header text colour has no handler in the document: accepted, no effect.
        escritura("Fil_ForeColorHeader", [](clsQuery &, const Variant &v) { colorDe(v); });
        escritura("Fil_BorderColor",
                  [](clsQuery &q, const Variant &v) { q.eventos().BorderColor(colorDe(v)); });
        escritura("Fil_Caption",
                  [](clsQuery &q, const Variant &v) { q.eventos().Caption(3, textoDe(v)); });
        escritura("Fil_Filas",
                  [](clsQuery &q, const Variant &v) { q.eventos().SetFilas(byteDe(v)); });
        escritura("Fil_OpenContenedor",
                  [](clsQuery &q, const Variant &v) { q.eventos().OpenContenedor(vb::CBool(v)); });
        escritura("Fil_AddFilterPrint",
                  [](clsQuery &q, const Variant &v) { q.eventos().AddFilterPrint(vb::CBool(v)); });
        escritura("Navigate",
                  [](clsQuery &q, const Variant &v) { q.eventos().Navigate(vb::CBool(v)); });
        escritura("Calculator",
                  [](clsQuery &q, const Variant &v) { q.eventos().Calculator(vb::CBool(v)); });
        escritura("PrintOrientacion",
                  [](clsQuery &q, const Variant &v) { q.eventos().PrintOrientacion(byteDe(v)); });
        // The index comes from the property argument and the state from the assigned value:
        // AddAccion(2) = 1 raises AddAccion(2, 1).
        m.property(QStringLiteral("AddAccion"), {},
                   [](clsQuery &q, Args a, const Variant &v) {
                       q.eventos().AddAccion(byteDe(a.at(0)), byteDe(v));
                   });
        // Ayuda is the only readable property and the only member that stores anything.
        m.property(
            QStringLiteral("Ayuda"), [](clsQuery &q, Args) { return Variant(q.m_ayuda); },
            [](clsQuery &q, Args, const Variant &v) {
                q.m_ayuda = textoDe(v);
                // Action slot 0 follows the help text: a text of only blanks counts as none and
                // sends 0, any other text sends 1, while the stored text keeps its blanks.
                q.eventos().AddAccion(0, q.m_ayuda.trimmed().isEmpty() ? 0 : 1);
            });
        m.method(QStringLiteral("AddMenuItem"), [](clsQuery &q, Args a) {
            // Six required arguments and up to four optional ones; a missing optional one defaults
            // to 0 before conversion, so a six-argument call gives begin, icono, valor and ancho
            // all 0.
            a.expect(6, 10);
            ItemMenu item;
            item.id = byteDe(a.at(0));
            item.hijoDe = byteDe(a.at(1));
            item.caption = textoDe(a.at(2));
            item.accion = textoDe(a.at(3));
            item.tipo = byteDe(a.at(4));
            item.style = byteDe(a.at(5));
            item.begin = byteDe(a.value(6, Variant(0)));
            item.icono = vb::CInt(a.value(7, Variant(0)));
            item.valor = byteDe(a.value(8, Variant(0)));
            item.ancho = vb::CInt(a.value(9, Variant(0)));
            q.eventos().AddMenuItem(item);
            return Variant();
        });
        m.method(QStringLiteral("Tab_AddQueryTab"), [](clsQuery &q, Args) {
            q.eventos().AddQueryTab();
            return Variant();
        });
        m.method(QStringLiteral("SetProgress"), [](clsQuery &q, Args a) {
            q.eventos().Progress(textoDe(a.at(0)));
            return Variant();
        });
        m.method(QStringLiteral("NavigateTo"), [](clsQuery &q, Args a) {
            q.eventos().NavigateTo(textoDe(a.at(0)));
            return Variant();
        });
        m.method(QStringLiteral("Permiso"), [](clsQuery &q, Args a) {
            try {
                // An unset service, a failed conversion of the arguments or any exception from the
                // service all end in an empty text instead of a script error.
                if (q.m_servicios.permiso)
                    return Variant(q.m_servicios.permiso(textoDe(a.at(0)), vb::CLng(a.at(1))));
            } catch (...) {
            }
            return Variant(QString());
        });
        m.method(QStringLiteral("GetAddOn"), [](clsQuery &q, Args a) {
            try {
                if (q.m_servicios.complemento)
                    return Variant(q.m_servicios.complemento(q.m_servicios.cKey
                                                             + QStringLiteral("</prm>")
                                                             + textoDe(a.at(0))));
            } catch (...) {
            }
            return Variant(QString());
        });
        return m;
    }();
    return table;
}

} // namespace querydoc
