#include "direccioncorreo.h"

namespace mailctl {

namespace {

constexpr qsizetype kLargoMinimo = 8;

bool caracterPermitido(QChar c)
{
    const char16_t u = c.toLower().unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'@' || u == u'.'
           || u == u'-' || u == u'_';
}

// The end of the address: one to three characters after its last "." within the last four,
// read as the original check reads them.
bool finalValido(const QString &s)
{
    QString t = s.right(4);
    if (!t.contains(u'.'))
        return false;
    if (t.startsWith(u'.'))
        t = t.right(3);
    if (t.right(3).startsWith(u'.'))
        t = t.right(2);
    if (t.right(2).startsWith(u'.'))
        t = t.right(1);
    return t.size() == 2 || t.size() == 3;
}

} // namespace

bool direccionValida(const QString &typed)
{
    const QString s = typed.trimmed();
    if (s.size() < kLargoMinimo)
        return false;
    const qsizetype arroba = s.indexOf(u'@');
    if (arroba < 0)
        return false;
    const qsizetype punto = s.indexOf(u'.');
    if (punto <= 0)
        return false;
    if (s.indexOf(u'@', arroba + 1) >= 0)
        return false;
    if (arroba == 0 || arroba == s.size() - 1)
        return false;
    if (punto == s.size() - 1 || punto == arroba + 1)
        return false;
    for (QChar c : s)
        if (!caracterPermitido(c))
            return false;
    return finalValido(s);
}

} // namespace mailctl
