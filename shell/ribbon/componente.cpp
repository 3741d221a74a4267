/*
 * Wraps a late-bound object so that launchers can call its methods and read or write its
 * properties by name. Every public member funnels into invocar. invocar checks for an empty
 * reference, resolves the name to a member id and invokes that member with the call kind. Failures
 * are raised as VB errors rather than returned as values.
 */
#include "componente.h"

#include "automation/registry.h"
#include "vb/error.h"

namespace ribbon {

Componente Componente::crear(const QString &identificador)
{
    return Componente(automation::Registry::instance().create(identificador));
}

vb::Variant Componente::invocar(const QString &miembro, vb::CallKind kind,
                                 std::vector<vb::Variant> &args)
{
    // Checked before the name lookup, so an empty wrapper reports an unset object rather than an
    // unknown member.
    if (!m_objeto)
        vb::raise(vb::err::ObjectVariableNotSet);
    const int id = m_objeto->memberId(miembro);
    if (id == vb::kUnknownMember)
        vb::raise(vb::err::ObjectDoesNotSupportProperty, miembro);
    return m_objeto->invoke(id, kind, args);
}

vb::Variant Componente::llamar(const QString &miembro, std::initializer_list<vb::Variant> args)
{
    std::vector<vb::Variant> valores(args);
    return invocar(miembro, vb::CallKind::Method, valores);
}

vb::Variant Componente::leer(const QString &propiedad)
{
    std::vector<vb::Variant> ninguno;
    return invocar(propiedad, vb::CallKind::PropertyGet, ninguno);
}

void Componente::escribir(const QString &propiedad, const vb::Variant &valor)
{
    std::vector<vb::Variant> args{valor};
    invocar(propiedad, vb::CallKind::PropertyLet, args);
}

void Componente::asignar(const QString &propiedad, const vb::Variant &objeto)
{
    std::vector<vb::Variant> args{objeto};
    invocar(propiedad, vb::CallKind::PropertySet, args);
}

Componente Componente::objeto(const QString &propiedad)
{
    const vb::Variant valor = leer(propiedad);
    // A Nothing value is rejected just like a non-object value.
    if (!valor.isObject() || valor.isNothing())
        vb::raise(vb::err::ObjectRequired, propiedad);
    return Componente(valor.asObject());
}

} // namespace ribbon
