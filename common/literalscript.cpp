/*
 * Builds and checks values written into the report script's source. LiteralScript quotes any text
 * so it stays a string literal, and NumeroScript writes numbers with "." as the decimal point.
 * EsIdentificador and EsLiteralScript test text by pattern, and EsLiteralScript hands a date
 * literal to the script engine to read.
 */
#include "literalscript.h"

#include "vb/error.h"
#include "vbscript/scriptcontrol.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace common {

QString LiteralScript(const QString &texto)
{
    QStringList piezas;
    QString tramo;
    bool hayTramo = false;
    for (const QChar c : texto) {
        // Each control character closes the quoted run so far and is added as Chr(code). For
        // example, "a", a line feed, then "b" becomes "a" & Chr(10) & "b".
        if (c.unicode() < 32 || c.unicode() == 127) {
            if (hayTramo)
                piezas << u'"' + tramo + u'"';
            tramo.clear();
            hayTramo = false;
            piezas << QStringLiteral("Chr(%1)").arg(c.unicode());
            continue;
        }
        tramo += c;
        // An embedded quote is written twice, so He said "x" becomes "He said ""x""".
        if (c == u'"')
            tramo += c;
        hayTramo = true;
    }
    // Empty text still yields "", a pair of quotes. Text ending in a control character gets no
    // trailing empty literal.
    if (hayTramo || piezas.isEmpty())
        piezas << u'"' + tramo + u'"';
    return piezas.join(QStringLiteral(" & "));
}

bool EsIdentificador(const QString &nombre)
{
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return patron.match(nombre).hasMatch();
}

bool EsLiteralScript(const QString &texto)
{
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    // A string literal may hold doubled quotes but no lone quote or control character, which
    // matches what LiteralScript produces.
    static const QRegularExpression cadena(QStringLiteral("^\"([^\"\\x00-\\x1f]|\"\")*\"$"));
    static const QRegularExpression fecha(QStringLiteral("^#([^#\\x00-\\x1f]+)#$"));
    const QString valor = texto.trimmed();
    if (numero.match(valor).hasMatch() || cadena.match(valor).hasMatch())
        return true;
    if (valor.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
        || valor.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return true;
    if (!fecha.match(valor).hasMatch())
        return false;
    // Only the script engine knows which dates it reads between hashes (not the regional
    // settings' day-first order): it is asked to read this one, which can be nothing else.
    try {
        vbscript::ScriptControl motor;
        motor.eval(valor);
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

QString NumeroScript(double valor)
{
    // Whole numbers below 1e15 are written as integers, so 3.0 gives "3". Other values use 15
    // significant digits, so 2.5 gives "2.5".
    if (std::isfinite(valor) && valor == std::trunc(valor) && std::fabs(valor) < 1e15)
        return QString::number(static_cast<qint64>(valor));
    return QString::number(valor, 'g', 15);
}

} // namespace common
