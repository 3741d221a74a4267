/*
 * Wraps late-bound property reads, property writes and method calls on a dispatch object. Each
 * call looks up the member's id by name and then invokes it.
 */
#pragma once

#include "vb/dispatch.h"
#include "vb/variant.h"

#include <QString>

#include <vector>

// Late-bound calls as the billing application makes them.
namespace docmaster::prueba {

inline vb::Variant leer(const vb::DispatchRef &objeto, const QString &nombre,
                        std::vector<vb::Variant> args = {})
{
    return objeto->invoke(objeto->memberId(nombre), vb::CallKind::PropertyGet, args);
}

inline void escribir(const vb::DispatchRef &objeto, const QString &nombre, const vb::Variant &valor)
{
    std::vector<vb::Variant> args{valor};
    // An object value is assigned with PropertySet and any other value with PropertyLet, the same
    // split as a VB Set or Let statement. Passing a connection object therefore takes the Set
    // path.
    objeto->invoke(objeto->memberId(nombre),
                   valor.isObject() ? vb::CallKind::PropertySet : vb::CallKind::PropertyLet, args);
}

inline vb::Variant llamar(const vb::DispatchRef &objeto, const QString &nombre,
                          std::vector<vb::Variant> args = {})
{
    return objeto->invoke(objeto->memberId(nombre), vb::CallKind::Method, args);
}

} // namespace docmaster::prueba
