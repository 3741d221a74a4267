#pragma once

#include "automation/object.h"
#include "vb/conversion.h"

#include <QString>

#include <cstdint>

// Plain data properties of the record classes: a late-bound read answers the member, a write
// stores the value converted the way VB converts what is assigned to a typed property.
namespace docmaster::propiedades {

template <class T, class V, class Convertir>
void campo(automation::Members<T> &tabla, const QString &nombre, V T::*miembro, Convertir convertir)
{
    tabla.property(
        nombre, [miembro](T &objeto, automation::Args) { return vb::Variant(objeto.*miembro); },
        [miembro, convertir](T &objeto, automation::Args, const vb::Variant &valor) {
            objeto.*miembro = convertir(valor);
        });
}

template <class T>
void campo(automation::Members<T> &tabla, const QString &nombre, int32_t T::*miembro)
{
    campo(tabla, nombre, miembro, [](const vb::Variant &v) { return vb::CLng(v); });
}

template <class T>
void campo(automation::Members<T> &tabla, const QString &nombre, int16_t T::*miembro)
{
    campo(tabla, nombre, miembro, [](const vb::Variant &v) { return vb::CInt(v); });
}

template <class T>
void campo(automation::Members<T> &tabla, const QString &nombre, uint8_t T::*miembro)
{
    campo(tabla, nombre, miembro, [](const vb::Variant &v) { return vb::CByte(v); });
}

template <class T>
void campo(automation::Members<T> &tabla, const QString &nombre, double T::*miembro)
{
    campo(tabla, nombre, miembro, [](const vb::Variant &v) { return vb::CDbl(v); });
}

template <class T>
void campo(automation::Members<T> &tabla, const QString &nombre, vb::Currency T::*miembro)
{
    campo(tabla, nombre, miembro, [](const vb::Variant &v) { return vb::CCur(v); });
}

template <class T>
void campo(automation::Members<T> &tabla, const QString &nombre, vb::Date T::*miembro)
{
    campo(tabla, nombre, miembro, [](const vb::Variant &v) { return vb::CDate(v); });
}

template <class T>
void campo(automation::Members<T> &tabla, const QString &nombre, bool T::*miembro)
{
    campo(tabla, nombre, miembro, [](const vb::Variant &v) { return vb::CBool(v); });
}

template <class T>
void campo(automation::Members<T> &tabla, const QString &nombre, QString T::*miembro)
{
    campo(tabla, nombre, miembro, [](const vb::Variant &v) { return vb::CStr(v); });
}

} // namespace docmaster::propiedades

#include "docmaster/common/parametros.h"

namespace docmaster::propiedades {

// The public view of one setting of the library's shared store (GC_ESTADOS_NORMALES,
// GC_HACER_LOGS): a read answers it as text; a write stores it, the empty text being a read.
template <class T>
void ajuste(automation::Members<T> &tabla, const QString &nombre, const QString &clave)
{
    tabla.property(
        nombre,
        [clave](T &, automation::Args) { return vb::Variant(vb::CStr(ParametroGeneral(clave))); },
        [clave](T &, automation::Args, const vb::Variant &valor) {
            ParametroGeneral(clave, valor);
        });
}

} // namespace docmaster::propiedades
