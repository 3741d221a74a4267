#include "formulario.h"

#include <QStringList>
#include <QUrl>

namespace shell {

namespace {

QString decodificar(QString text)
{
    text.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(text.toUtf8());
}

} // namespace

QHash<QString, QString> CamposFormulario(const QString &consulta)
{
    QHash<QString, QString> campos;
    for (const QString &par : consulta.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype igual = par.indexOf(QLatin1Char('='));
        const QString nombre = decodificar(igual < 0 ? par : par.left(igual));
        if (!campos.contains(nombre))
            campos.insert(nombre, igual < 0 ? QString() : decodificar(par.mid(igual + 1)));
    }
    return campos;
}

} // namespace shell
