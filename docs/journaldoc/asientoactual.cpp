#include "asientoactual.h"

#include "vb/conversion.h"

#include <cmath>

namespace journaldoc {

QString TextoClave(const ClaveRenglon &clave)
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(clave.cuenta)
        .arg(clave.proyecto)
        .arg(clave.departamento)
        .arg(clave.moneda)
        .arg(clave.orden);
}

double NumeroDato(const vb::Variant &dato)
{
    if (dato.isNull() || dato.isEmpty())
        return 0;
    if (dato.isString())
        return vb::Val(dato.asString());
    return vb::CDbl(dato);
}

QString TextoDato(const vb::Variant &dato)
{
    return dato.isNull() || dato.isEmpty() ? QString() : vb::CStr(dato);
}

bool MismoSello(vb::Date a, vb::Date b)
{
    return std::llround(a.serial * 86400.0) == std::llround(b.serial * 86400.0);
}

} // namespace journaldoc
