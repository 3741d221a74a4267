#include "asientoactual.h"

#include "vb/conversion.h"

#include <charconv>
#include <cmath>

namespace journaldoc {

QString TextoClave(const ClaveRenglon &clave)
{
    // Written for every line row a view loads: one allocation instead of one per field.
    QString texto;
    texto.reserve(32);
    const long long campos[] = {clave.cuenta, clave.proyecto, clave.departamento, clave.moneda,
                                clave.orden};
    for (long long campo : campos) {
        if (!texto.isEmpty())
            texto += QLatin1Char('|');
        char cifras[24];
        const auto fin = std::to_chars(cifras, cifras + sizeof cifras, campo).ptr;
        texto += QLatin1StringView(cifras, fin - cifras);
    }
    return texto;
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
