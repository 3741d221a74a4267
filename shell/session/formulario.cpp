/*
 * Turns a query string into a field map: pairs split on "&", each on its first "=", and both
 * halves decoded by decodificar.
 */
#include "formulario.h"

#include <QStringList>
#include <QStringDecoder>

namespace shell {

namespace {

QString decodificar(QString text)
{
    // Blanks are restored before percent-decoding, so an encoded "%2B" stays a plus.
    text.replace(QLatin1Char('+'), QLatin1Char(' '));
    const QByteArray bytes = QByteArray::fromPercentEncoding(text.toUtf8());
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decodificado = utf8(bytes);
    // Pages written in the old single-byte encoding send their accented letters as one byte.
    return utf8.hasError() ? QString::fromLatin1(bytes) : decodificado;
}

} // namespace

QHash<QString, QString> CamposFormulario(const QString &consulta)
{
    QHash<QString, QString> campos;
    for (const QString &par : consulta.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype igual = par.indexOf(QLatin1Char('='));
        const QString nombre = decodificar(igual < 0 ? par : par.left(igual)).toLower();
        // The check follows lower-casing, so "Nombre" after "nombre" is dropped.
        if (!campos.contains(nombre))
            campos.insert(nombre, igual < 0 ? QString() : decodificar(par.mid(igual + 1)));
    }
    return campos;
}

} // namespace shell
