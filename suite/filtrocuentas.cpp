/*
 * Pulls each "<filtro>"…"</filtro>" section out of a search text and rebuilds its content from
 * checked tokens. condicionSegura splits the text into numbers, listed ASCII words, brackets,
 * commas and "=". It throws through filtroNoAdmitido on anything else, so the rebuilt condition
 * holds only those tokens joined by single spaces. For example, "And CueTipo IN (12)" becomes "And
 * CueTipo IN ( 12 )".
 */
#include "filtrocuentas.h"

#include "vb/error.h"

#include <QSet>
#include <QStringList>

namespace suite {

namespace {

const QString kAbre = QStringLiteral("<filtro>");
const QString kCierra = QStringLiteral("</filtro>");

// Every word the system's account filters use; lower case.
const QSet<QString> &palabrasAdmitidas()
{
    static const QSet<QString> palabras{
        QStringLiteral("and"),     QStringLiteral("or"),
        QStringLiteral("not"),     QStringLiteral("in"),
        QStringLiteral("cuetipo"), QStringLiteral("cuemoneda"),
        QStringLiteral("select"),  QStringLiteral("from"),
        QStringLiteral("where"),   QStringLiteral("cceempresas"),
        QStringLiteral("empid"),   QStringLiteral("empmonedacontabilidad")};
    return palabras;
}

[[noreturn]] void filtroNoAdmitido(const QString &filtro)
{
    throw vb::Error(vb::err::InvalidProcedureCall,
                    QStringLiteral("El filtro de cuentas no es válido: ") + filtro,
                    QStringLiteral("clsCuentas"));
}

QString condicionSegura(const QString &filtro)
{
    QStringList tokens;
    int profundidad = 0;
    for (qsizetype i = 0; i < filtro.size();) {
        const QChar c = filtro[i];
        if (c.isSpace()) {
            ++i;
        } else if (c.isDigit()) {
            const qsizetype inicio = i;
            while (i < filtro.size() && filtro[i].isDigit())
                ++i;
            tokens << filtro.mid(inicio, i - inicio);
        } else if (c.isLetter() && c.unicode() < 128) {
            const qsizetype inicio = i;
            // A word runs over ASCII letters, digits and underscores; it is checked in lower case
            // but kept as typed.
            while (i < filtro.size() && filtro[i].unicode() < 128
                   && (filtro[i].isLetterOrNumber() || filtro[i] == u'_'))
                ++i;
            const QString palabra = filtro.mid(inicio, i - inicio);
            if (!palabrasAdmitidas().contains(palabra.toLower()))
                filtroNoAdmitido(filtro);
            tokens << palabra;
        } else if (c == u'(' || c == u')' || c == u',' || c == u'=') {
            profundidad += c == u'(' ? 1 : c == u')' ? -1 : 0;
            // A closing bracket before its opener makes the depth negative, and any depth left
            // over fails after the loop.
            if (profundidad < 0)
                filtroNoAdmitido(filtro);
            tokens << QString(c);
            ++i;
        } else {
            // Quotes, dots, semicolons, "<" and any other character not matched above reject the
            // whole filter.
            filtroNoAdmitido(filtro);
        }
    }
    if (profundidad != 0)
        filtroNoAdmitido(filtro);
    return tokens.join(u' ');
}

} // namespace

BusquedaCuentas SepararFiltro(const QString &searchText)
{
    BusquedaCuentas busqueda;
    QString texto = searchText;
    // Each pass searches from 0 again because the section just handled has been removed from
    // texto.
    for (qsizetype abre = texto.indexOf(kAbre, 0, Qt::CaseInsensitive); abre >= 0;
         abre = texto.indexOf(kAbre, 0, Qt::CaseInsensitive)) {
        const qsizetype cierra = texto.indexOf(kCierra, abre + kAbre.size(), Qt::CaseInsensitive);
        // An opener without a closer fails, and the message shows the text from the opener on.
        if (cierra < 0)
            filtroNoAdmitido(texto.mid(abre));
        const QString condicion
            = condicionSegura(texto.mid(abre + kAbre.size(), cierra - abre - kAbre.size()));
        // An empty section such as "<filtro></filtro>" is removed but adds no condition.
        if (!condicion.isEmpty())
            busqueda.condiciones << condicion;
        texto.remove(abre, cierra + kCierra.size() - abre);
    }
    busqueda.texto = texto.trimmed();
    return busqueda;
}

} // namespace suite
