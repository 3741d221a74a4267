/*
 * Keeps the script's objects by name, accepting only names listed in kObjetosScript, and registers
 * the ones it holds with a script control.
 */
#include "objetosscript.h"

#include "vb/error.h"
#include "vbscript/scriptcontrol.h"

namespace querydoc {

void ObjetosScript::asignar(const QString &nombre, vb::DispatchRef objeto)
{
    for (const NombreObjetoScript &fila : kObjetosScript) {
        // Names match without regard to case. They are stored lowercased, so a later assignment
        // under any spelling replaces the earlier one, and a name not in the table raises
        // InvalidProcedureCall.
        if (nombre.compare(QLatin1String(fila.nombre), Qt::CaseInsensitive) == 0) {
            m_objetos.insert(nombre.toLower(), std::move(objeto));
            return;
        }
    }
    vb::raise(vb::err::InvalidProcedureCall, QStringLiteral("ObjetosScript"));
}

void ObjetosScript::agregarA(vbscript::ScriptControl &control) const
{
    // Objects are added in the table's order under the table's spelling, with its global flag;
    // names with no assigned object are skipped.
    for (const NombreObjetoScript &fila : kObjetosScript) {
        const QString nombre = QString::fromLatin1(fila.nombre);
        const vb::DispatchRef objeto = m_objetos.value(nombre.toLower());
        if (objeto)
            control.addObject(nombre, objeto, fila.global);
    }
}

} // namespace querydoc
