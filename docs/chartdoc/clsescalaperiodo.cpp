/*
 * Builds, once, the table that maps each script member of "Escala" to a call on its EventosEscala.
 * Every member reaches the panel through eventos(), so after desconectar() any use raises "object
 * variable not set" instead of touching a panel that is gone. Readers hand a zeroed value to the
 * event and return whatever it leaves there. Writers convert the script's value with the matching
 * vb conversion before the event runs.
 */
#include "clsescalaperiodo.h"

#include "vb/conversion.h"
#include "vb/error.h"

namespace chartdoc {

using automation::Args;
using vb::Variant;

EventosEscala &clsEscalaPeriodo::eventos() const
{
    // A cleared pointer becomes the script error for an unset object, naming "Escala".
    if (!m_eventos)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("Escala"));
    return *m_eventos;
}

const automation::Members<clsEscalaPeriodo> &clsEscalaPeriodo::members()
{
    // A function-local static, so the table is built on first use and shared by every
    // clsEscalaPeriodo.
    static const auto table = [] {
        automation::Members<clsEscalaPeriodo> m(QStringLiteral("clsEscalaPeriodo"));
        m.method(QStringLiteral("AddControl"), [](clsEscalaPeriodo &e, Args a) {
            // Exactly four arguments, passed on in order: top, label left, combo left and tab
            // index.
            a.expect(4, 4);
            e.eventos().SetPosition(vb::CSng(a.at(0)), vb::CSng(a.at(1)), vb::CSng(a.at(2)),
                                    vb::CByte(a.at(3)));
            return Variant();
        });
        m.property(
            QStringLiteral("Escala"),
            [](clsEscalaPeriodo &e, Args) {
                uint8_t valor = 0;
                e.eventos().GetEscala(valor);
                return Variant(valor);
            },
            [](clsEscalaPeriodo &e, Args, const Variant &v) {
                e.eventos().SetEscala(vb::CByte(v));
            });
        m.property(
            QStringLiteral("Periodo"),
            [](clsEscalaPeriodo &e, Args) {
                int16_t valor = 0;
                e.eventos().GetPeriodo(valor);
                return Variant(valor);
            },
            [](clsEscalaPeriodo &e, Args, const Variant &v) {
                e.eventos().SetPeriodo(vb::CInt(v));
            });
        // Makes Fecha1 and Fecha2, which reach the event as index 0 and 1; each lambda captures
        // its own copy of the index.
        for (int indice : {0, 1}) {
            m.property(
                QStringLiteral("Fecha%1").arg(indice + 1),
                [indice](clsEscalaPeriodo &e, Args) {
                    vb::Date valor{};
                    e.eventos().GetFecha(indice, valor);
                    return Variant(valor);
                },
                [indice](clsEscalaPeriodo &e, Args, const Variant &v) {
                    e.eventos().SetFecha(indice, vb::CDate(v));
                });
        }
        return m;
    }();
    return table;
}

} // namespace chartdoc
