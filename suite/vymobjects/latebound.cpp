/*
 * Calls members by name on dispatch objects. miembro resolves the name and then invokes it,
 * columna reads a result-set column through rdoColumns, and abrir calls OpenResultset on a
 * connection. Both columna and abrir go through miembro, so they raise the same errors.
 */
#include "latebound.h"

#include "vb/error.h"

namespace vymobjects {

vb::Variant miembro(const vb::DispatchRef &objeto, const QString &nombre, vb::CallKind kind,
                    std::vector<vb::Variant> args)
{
    if (!objeto)
        vb::raise(vb::err::ObjectVariableNotSet);
    const int id = objeto->memberId(nombre);
    if (id == vb::kUnknownMember)
        vb::raise(vb::err::ObjectDoesNotSupportProperty, nombre);
    return objeto->invoke(id, kind, args);
}

vb::Variant columna(const vb::DispatchRef &resultset, const QString &nombre)
{
    // The column may come back as a column object or as a plain value; only an object is asked for
    // its Value.
    const vb::Variant valor = miembro(resultset, QStringLiteral("rdoColumns"),
                                      vb::CallKind::PropertyGet, {vb::Variant(nombre)});
    if (!valor.isObject())
        return valor;
    return miembro(valor.asObject(), QStringLiteral("Value"), vb::CallKind::PropertyGet);
}

vb::DispatchRef abrir(const vb::DispatchRef &conexion, const QString &sql)
{
    const vb::Variant rs = miembro(conexion, QStringLiteral("OpenResultset"), vb::CallKind::Method,
                                   {vb::Variant(sql)});
    // A result that is not an object raises ObjectRequired, naming OpenResultset.
    if (!rs.isObject())
        vb::raise(vb::err::ObjectRequired, QStringLiteral("OpenResultset"));
    return rs.asObject();
}

} // namespace vymobjects
