/*
 * Runs the automatic-numbering dialog's rules: TextosNumeracionIniciales turns a stored counter
 * into the box texts, ValidarNumeracion checks those texts in the dialog's order, and
 * AplicarNumeracion writes them back only when they differ. Validation and storage both pass the
 * series through serieComoSeGuarda, so they compare the same trimmed, upper-cased form.
 * AplicarNumeracion rounds without any range check, so it relies on ValidarNumeracion having
 * passed first.
 */
#include "numeracioncfg.h"

#include "vb/conversion.h"
#include "vb/error.h"

#include <algorithm>
#include <limits>

namespace doctypecfg {

namespace {

// The 32-bit bounds as doubles, so the typed values are range-checked before any conversion; with
// the 0.5 margins, 2147483647.4 still passes.
constexpr double kMenor = std::numeric_limits<int32_t>::min();
constexpr double kMayor = std::numeric_limits<int32_t>::max();

int32_t redondo(double valor)
{
    return vb::CLng(vb::Variant(valor));
}

QString serieComoSeGuarda(const QString &serie)
{
    return serie.trimmed().toUpper();
}

} // namespace

TextosNumeracion TextosNumeracionIniciales(const Numeracion &valores)
{
    if (valores.serie.isEmpty())
        return {};
    // Showing the number plus 1 would overflow here.
    if (valores.numero == std::numeric_limits<int32_t>::max())
        throw vb::Error(6, QStringLiteral("Desbordamiento"));
    // Example: series "A", numero 41, tope 100 gives the boxes "A", "42" and "100".
    return {valores.serie, QString::number(valores.numero + 1), QString::number(valores.tope)};
}

bool SerieValida(const QString &serie)
{
    const QString letras = serie.trimmed();
    if (letras.isEmpty() || letras.size() > kLargoSerie)
        return false;
    return std::all_of(letras.begin(), letras.end(), [](QChar letra) {
        // Upper-casing first lets lower case pass: "ab" is valid, while "A1" and "A-B" fail.
        const char16_t c = letra.toUpper().unicode();
        return c >= u'A' && c <= u'Z';
    });
}

FallaNumeracion ValidarNumeracion(const TextosNumeracion &textos, const QString &serieGuardada)
{
    const QString serie = serieComoSeGuarda(textos.serie);
    if (serie.isEmpty())
        return FallaNumeracion::SerieVacia;
    // A series longer than the dialog takes is taken back only as the counter rolled it there, and
    // never as the column's last, which has no next.
    const bool rodada = serie == serieComoSeGuarda(serieGuardada)
                        && serie != QString(kLargoSerie, QLatin1Char('Z'));
    if (!SerieValida(serie) || (serie.size() > kLargoSerieIngresada && !rodada))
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
    // A limit equal to the number passes.
    if (tope < numero)
        return FallaNumeracion::Numero;
    return FallaNumeracion::Ninguna;
}

bool AplicarNumeracion(const TextosNumeracion &textos, Numeracion &valores)
{
    const QString serie = serieComoSeGuarda(textos.serie);
    // The boxes show the stored number plus 1, so "42" typed goes back as 41.
    const double numero = vb::Val(textos.numero) - 1;
    const double tope = vb::Val(textos.tope);
    // The comparison runs on the unrounded doubles, so "41.5" typed differs from a stored 40 and
    // is written.
    if (serie == valores.serie && numero == valores.numero && tope == valores.tope)
        return false;
    valores.serie = serie;
    valores.numero = redondo(numero);
    valores.tope = redondo(tope);
    return true;
}

} // namespace doctypecfg
