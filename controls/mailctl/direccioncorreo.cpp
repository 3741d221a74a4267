#include "direccioncorreo.h"

#include <QStringList>

namespace mailctl {

namespace {

constexpr qsizetype kLargoMaximo = 254; // what fits in a forward path
constexpr qsizetype kLocalMaximo = 64;
constexpr qsizetype kEtiquetaMaxima = 63;

bool esAtext(QChar c)
{
    if (c.unicode() > 0x7F)
        return false;
    if (c.isLetterOrNumber())
        return true;
    return QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(c);
}

bool parteLocalValida(const QString &local)
{
    if (local.isEmpty() || local.size() > kLocalMaximo)
        return false;
    for (const QString &atom : local.split(u'.')) {
        if (atom.isEmpty())
            return false;
        for (QChar c : atom) {
            if (!esAtext(c))
                return false;
        }
    }
    return true;
}

bool etiquetaValida(const QString &label)
{
    if (label.isEmpty() || label.size() > kEtiquetaMaxima)
        return false;
    if (label.front() == u'-' || label.back() == u'-')
        return false;
    for (QChar c : label) {
        if (!c.isLetterOrNumber() && c != u'-')
            return false;
    }
    return true;
}

bool etiquetaSuperiorValida(const QString &label)
{
    if (label.startsWith(QStringLiteral("xn--"), Qt::CaseInsensitive))
        return label.size() > 4;
    if (label.size() < 2)
        return false;
    for (QChar c : label) {
        if (!c.isLetter())
            return false;
    }
    return true;
}

} // namespace

bool direccionValida(const QString &typed)
{
    const QString s = typed.trimmed();
    if (s.size() > kLargoMaximo)
        return false;
    const qsizetype at = s.indexOf(u'@');
    if (at < 0 || s.indexOf(u'@', at + 1) >= 0)
        return false;
    if (!parteLocalValida(s.left(at)))
        return false;
    const QStringList labels = s.mid(at + 1).split(u'.');
    if (labels.size() < 2)
        return false;
    for (const QString &label : labels) {
        if (!etiquetaValida(label))
            return false;
    }
    return etiquetaSuperiorValida(labels.back());
}

} // namespace mailctl
