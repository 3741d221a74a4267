/*
 * Builds, once, the script member table of "Query". Most members are write-only and become one
 * event call on the document, with a number for the part they style. The chart settings, Zoom and
 * Ayuda are plain read-write fields kept on the object itself. Permiso and GetAddOn go through the
 * optional services and turn any failure into an empty string.
 */
#include "clsquery.h"

#include "vb/conversion.h"
#include "vb/error.h"

namespace chartdoc {

namespace {

using automation::Args;
using vb::Variant;

// Colours arrive as any script value and go out as a 32-bit Long through CLng.
int32_t colorDe(const Variant &v)
{
    return vb::CLng(v);
}

} // namespace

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

int16_t clsQuery::AltoFiltros(uint8_t filas)
{
    // Each step goes through CInt, so it overflows like the scripts' 16-bit Integer. 86 rows give
    // 32250, 32310, then 32670, which fits. 87 rows give 32625, 32685, then 33045, which is above
    // 32767 and raises at the last step.
    int16_t alto = vb::CInt(Variant(static_cast<int32_t>(filas) * 375));
    alto = vb::CInt(Variant(static_cast<int32_t>(alto) + 60));
    return vb::CInt(Variant(static_cast<int32_t>(alto) + 360));
}

const automation::Members<clsQuery> &clsQuery::members()
{
    static const auto table = [] {
        automation::Members<clsQuery> m(QStringLiteral("clsQuery"));
        using Escritura = std::function<void(clsQuery &, const Variant &)>;
        // Registers a write-only property: no reader is given and the writer only runs the action.
        auto escritura = [&m](const char *nombre, Escritura accion) {
            m.property(QString::fromLatin1(nombre), {},
                       [accion](clsQuery &q, Args, const Variant &v) { accion(q, v); });
        };
        // The index picks the part: 0 for plain BackColor, 1 for the Tit_ members, 2 for Too_ and
        // 3 for Fil_.
        escritura("BackColor",
                  [](clsQuery &q, const Variant &v) { q.eventos().BackColor(0, colorDe(v)); });
        escritura("Too_BackColor",
                  [](clsQuery &q, const Variant &v) { q.eventos().BackColor(2, colorDe(v)); });
        escritura("Too_ForeColor",
                  [](clsQuery &q, const Variant &v) { q.eventos().ForeColor(2, colorDe(v)); });
        escritura("Tit_Caption",
                  [](clsQuery &q, const Variant &v) { q.eventos().Caption(1, vb::CStr(v)); });
        escritura("Tit_ForeColor",
                  [](clsQuery &q, const Variant &v) { q.eventos().ForeColor(1, colorDe(v)); });
        escritura("Fil_BackColor",
                  [](clsQuery &q, const Variant &v) { q.eventos().BackColor(3, colorDe(v)); });
        escritura("Fil_BackColorHeader",
                  [](clsQuery &q, const Variant &v) { q.eventos().BackColorHeader(colorDe(v)); });
        escritura("Fil_BorderColor",
                  [](clsQuery &q, const Variant &v) { q.eventos().BorderColor(colorDe(v)); });
        escritura("Fil_Caption",
                  [](clsQuery &q, const Variant &v) { q.eventos().Caption(3, vb::CStr(v)); });
        // The script gives a row count, but the document receives the height in twips worked out
        // by AltoFiltros.
        escritura("Fil_Filas", [](clsQuery &q, const Variant &v) {
            q.eventos().SetFilas(AltoFiltros(vb::CByte(v)));
        });
        escritura("Fil_OpenContenedor",
                  [](clsQuery &q, const Variant &v) { q.eventos().OpenContenedor(vb::CBool(v)); });
        // The chart's print always carries the filters; the grid has no columns here.
        escritura("Fil_AddFilterPrint", [](clsQuery &, const Variant &v) { vb::CBool(v); });
        // Both the index and the value are still converted, so a wrong type raises its error, but
        // nothing is stored.
        m.property(QStringLiteral("GridColType"), {}, [](clsQuery &, Args a, const Variant &v) {
            vb::CByte(a.at(0));
            vb::CByte(v);
        });
        // Binds a property to one uint8_t field through a member pointer: reading returns the
        // field, writing stores CByte of the value.
        auto byte = [&m](const char *nombre, uint8_t clsQuery::*campo) {
            m.property(
                QString::fromLatin1(nombre),
                [campo](clsQuery &q, Args) { return Variant(q.*campo); },
                [campo](clsQuery &q, Args, const Variant &v) { q.*campo = vb::CByte(v); });
        };
        byte("EstiloGrafica", &clsQuery::EstiloGrafica);
        byte("TipoGrafica", &clsQuery::TipoGrafica);
        byte("ColorGrafica", &clsQuery::ColorGrafica);
        m.property(
            QStringLiteral("Zoom"), [](clsQuery &q, Args) { return Variant(q.Zoom); },
            [](clsQuery &q, Args, const Variant &v) { q.Zoom = vb::CInt(v); });
        m.property(
            QStringLiteral("Ayuda"), [](clsQuery &q, Args) { return Variant(q.Ayuda); },
            [](clsQuery &q, Args, const Variant &v) { q.Ayuda = vb::CStr(v); });
        m.method(QStringLiteral("NavigateTo"), [](clsQuery &q, Args a) {
            q.eventos().NavigateTo(vb::CStr(a.at(0)));
            return Variant();
        });
        m.method(QStringLiteral("Permiso"), [](clsQuery &q, Args a) {
            // The argument conversions sit inside the try as well, so an absent service, a bad
            // argument or a throwing service all give "".
            try {
                if (q.m_servicios.permiso)
                    return Variant(q.m_servicios.permiso(vb::CStr(a.at(0)), vb::CLng(a.at(1))));
            } catch (...) {
            }
            return Variant(QString());
        });
        m.method(QStringLiteral("GetAddOn"), [](clsQuery &q, Args a) {
            try {
                if (q.m_servicios.complemento)
                    return Variant(q.m_servicios.complemento(
                        q.m_servicios.cKey + QStringLiteral("</prm>") + vb::CStr(a.at(0))));
            } catch (...) {
            }
            return Variant(QString());
        });
        return m;
    }();
    return table;
}

} // namespace chartdoc
