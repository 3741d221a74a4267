#include "objetosscript.h"

#include "vb/error.h"
#include "vbscript/builtins.h"
#include "vbscript/scriptcontrol.h"

namespace querydoc {

namespace {

// What a global object lends to the script: its members, except those named as a function of
// the language. A box's "Left" position would otherwise stand for Left(text, n) in every report.
class MiembrosPrestados : public vb::Dispatch {
public:
    explicit MiembrosPrestados(vb::DispatchRef objeto) : m_objeto(std::move(objeto)) {}
    int memberId(const QString &name) const override
    {
        if (vbscript::findBuiltin(name.toLower()) >= 0)
            return vb::kUnknownMember;
        return m_objeto->memberId(name);
    }
    vb::Variant invoke(int memberId, vb::CallKind kind, std::span<vb::Variant> args) override
    {
        return m_objeto->invoke(memberId, kind, args);
    }
    QString className() const override { return m_objeto->className(); }

private:
    vb::DispatchRef m_objeto;
};

} // namespace

void ObjetosScript::asignar(const QString &nombre, vb::DispatchRef objeto)
{
    for (const NombreObjetoScript &fila : kObjetosScript) {
        if (nombre.compare(QLatin1String(fila.nombre), Qt::CaseInsensitive) == 0) {
            m_objetos.insert(nombre.toLower(), std::move(objeto));
            return;
        }
    }
    vb::raise(vb::err::InvalidProcedureCall, QStringLiteral("ObjetosScript"));
}

void ObjetosScript::agregarA(vbscript::ScriptControl &control) const
{
    for (const NombreObjetoScript &fila : kObjetosScript) {
        const QString nombre = QString::fromLatin1(fila.nombre);
        const vb::DispatchRef objeto = m_objetos.value(nombre.toLower());
        if (!objeto)
            continue;
        // By its name the script reaches every member; the lent members go in under a name of
        // their own, in the table's place, so the order of lookup stays the table's.
        control.addObject(nombre, objeto, false);
        if (fila.global)
            control.addObject(nombre + QStringLiteral(" (miembros)"),
                              vb::DispatchRef(new MiembrosPrestados(objeto)), true);
    }
}

} // namespace querydoc
