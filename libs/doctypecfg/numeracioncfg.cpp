#include "numeracioncfg.h"

#include "vb/conversion.h"
#include "vb/error.h"

#include <algorithm>
#include <limits>

namespace doctypecfg {

namespace {

constexpr double kMenor = std::numeric_limits<int32_t>::min();
constexpr double kMayor = std::numeric_limits<int32_t>::max();

int32_t redondo(double valor)
{
    return vb::CLng(vb::Variant(valor));
}

} // namespace

TextosNumeracion TextosNumeracionIniciales(const Numeracion &valores)
{
    if (valores.serie.isEmpty())
        return {};
    if (valores.numero == std::numeric_limits<int32_t>::max())
        throw vb::Error(6, QStringLiteral("Desbordamiento"));
    return {valores.serie, QString::number(valores.numero + 1), QString::number(valores.tope)};
}

bool SerieValida(const QString &serie)
{
    const QString letras = serie.trimmed();
    if (letras.isEmpty() || letras.size() > kLargoSerie)
        return false;
    return std::all_of(letras.begin(), letras.end(), [](QChar letra) {
        const char16_t c = letra.toUpper().unicode();
        return c >= u'A' && c <= u'Z';
    });
}

FallaNumeracion ValidarNumeracion(const TextosNumeracion &textos)
{
    if (textos.serie.trimmed().isEmpty())
        return FallaNumeracion::SerieVacia;
    if (!SerieValida(textos.serie))
        return FallaNumeracion::SerieNoValida;
    if (!vb::IsNumeric(vb::Variant(textos.numero)))
        return FallaNumeracion::Numero;
    if (!vb::IsNumeric(vb::Variant(textos.tope)))
        return FallaNumeracion::Tope;
    const double numero = vb::Val(textos.numero);
    const double tope = vb::Val(textos.tope);
    // The number is handed back minus 1, so its lowest value is one above the range's.
    if (numero - 1 < kMenor - 0.5 || numero >= kMayor + 0.5)
        return FallaNumeracion::Numero;
    if (tope < kMenor - 0.5 || tope >= kMayor + 0.5)
        return FallaNumeracion::Tope;
    if (tope < numero)
        return FallaNumeracion::Numero;
    return FallaNumeracion::Ninguna;
}

bool AplicarNumeracion(const TextosNumeracion &textos, Numeracion &valores)
{
    const double numero = vb::Val(textos.numero) - 1;
    const double tope = vb::Val(textos.tope);
    if (textos.serie.toUpper() == valores.serie.toUpper() && numero == valores.numero
        && tope == valores.tope)
        return false;
    valores.serie = textos.serie.toUpper();
    valores.numero = redondo(numero);
    valores.tope = redondo(tope);
    return true;
}

} // namespace doctypecfg
