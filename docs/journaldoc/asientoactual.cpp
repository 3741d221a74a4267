#include "asientoactual.h"

#include "vb/conversion.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>

namespace journaldoc {

QString UnirEnteros(std::initializer_list<long long> numeros, char separador)
{
    // Written for every row a view loads and kept in its cell: one allocation, of the text's
    // own size, which a loaded view holds 100,000 times.
    QVarLengthArray<char, 128> texto;
    for (long long numero : numeros) {
        if (!texto.isEmpty())
            texto.append(separador);
        char cifras[24];
        const char *fin = std::to_chars(cifras, cifras + sizeof cifras, numero).ptr;
        texto.append(cifras, fin - cifras);
    }
    return QString::fromLatin1(texto.constData(), texto.size());
}

QString TextoClave(const ClaveRenglon &clave)
{
    return UnirEnteros({clave.cuenta, clave.proyecto, clave.departamento, clave.moneda, clave.orden},
                       '|');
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
