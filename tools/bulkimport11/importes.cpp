/*
 * Reads amounts straight into the money type's scaled integer, with no floating point, adds them
 * with an overflow check and tests whether cell text is free of control characters. The parser
 * taking explicit separators does all the work; the one-argument form only feeds it the
 * workstation's regional separators.
 */
#include "importes.h"

#include "vb/regional.h"

#include <limits>

namespace bulkimport {

namespace {

bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<vb::Currency> LeerImporte(const QString &texto, QChar decimal, QChar miles)
{
    const QString s = texto.trimmed();
    constexpr int64_t kMaximo = std::numeric_limits<int64_t>::max();
    int64_t entero = 0;
    int digitos = 0;    // of the whole part
    int grupo = -1;     // digits since the last thousands separator; -1 before the first one
    qsizetype i = 0;
    for (; i < s.size() && s[i] != decimal; ++i) {
        if (s[i] == miles && !miles.isNull()) {
            // A thousands separator fails when it comes first, when it follows more than three
            // digits with none before, or when the group before it is not three digits long:
            // "12.345" passes, "1234.567" and "1.23.456" fail.
            if (digitos == 0 || (digitos > 3 && grupo < 0) || (grupo >= 0 && grupo != 3))
                return std::nullopt;
            grupo = 0;
            continue;
        }
        if (!esDigito(s[i]))
            return std::nullopt;
        const int digito = s[i].unicode() - u'0';
        // Checked before multiplying, so that the whole part times the scale stays within int64;
        // the check after the loop also adds the fraction.
        if (entero > (kMaximo / vb::Currency::scale - digito) / 10)
            return std::nullopt;
        entero = entero * 10 + digito;
        ++digitos;
        if (grupo >= 0)
            ++grupo;
    }
    if (grupo >= 0 && grupo != 3)
        return std::nullopt;
    int64_t fraccion = 0;
    int64_t peso = vb::Currency::scale;
    int decimales = 0;
    if (i < s.size()) {
        for (++i; i < s.size(); ++i, ++decimales) {
            if (!esDigito(s[i]))
                return std::nullopt;
            // Digits past the fourth round the fourth, as the money type does.
            if (peso > 1) {
                peso /= 10;
                fraccion += (s[i].unicode() - u'0') * peso;
            } else if (decimales == 4 && s[i] >= u'5') {
                ++fraccion;
            }
        }
        // A lone decimal separator is refused, while ",5" and "5," both read.
        if (decimales == 0 && digitos == 0)
            return std::nullopt;
    }
    if (digitos == 0 && decimales == 0)
        return std::nullopt;
    if (entero > (kMaximo - fraccion) / vb::Currency::scale)
        return std::nullopt;
    return vb::Currency{entero * vb::Currency::scale + fraccion};
}

std::optional<vb::Currency> LeerImporte(const QString &texto)
{
    const vb::RegionalSettings &r = vb::regional();
    return LeerImporte(texto, r.decimalSeparator, r.thousandsSeparator);
}

bool SumarImporte(vb::Currency &total, vb::Currency valor)
{
    int64_t suma = 0;
    // The builtin reports int64 overflow without undefined behaviour, so `total` is written only
    // when the sum fits.
    if (__builtin_add_overflow(total.scaled, valor.scaled, &suma))
        return false;
    total.scaled = suma;
    return true;
}

bool EsTexto(const QString &texto)
{
    // C0 controls other than tab, DEL and the replacement character are refused.
    for (const QChar c : texto)
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7f
            || c == QChar::ReplacementCharacter)
            return false;
    return true;
}

} // namespace bulkimport
