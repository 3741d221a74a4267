#include "textoparametros.h"

#include "vb/error.h"

#include <QStringList>

namespace common {

bool ObtenerValorParametro(const QString &lista, const QString &clave, QString &valor)
{
    // The company list's one rule: an item counts only when it holds exactly one ":"; any other
    // item is never matched by name.
    const QString buscada = clave.toUpper();
    for (const QString &item : lista.split(QLatin1Char('|'))) {
        const QStringList partes = item.split(QLatin1Char(':'));
        if (partes.size() == 2 && partes[0].toUpper() == buscada) {
            valor = partes[1];
            return true;
        }
    }
    valor.clear();
    return true;
}

QString ExtraerEntre(const QString &fuente, const QString &inicio, const QString &fin)
{
    const qsizetype desde = fuente.indexOf(inicio, 0, Qt::CaseInsensitive);
    if (desde < 0 || !fuente.contains(fin, Qt::CaseInsensitive))
        return {};
    const QString resto = fuente.mid(desde + inicio.size());
    const qsizetype hasta = resto.indexOf(fin, 0, Qt::CaseInsensitive);
    if (hasta < 0)
        vb::raise(vb::err::InvalidProcedureCall);
    return resto.left(hasta);
}

QString TextoDespues(const QString &texto, const QString &marca)
{
    const qsizetype en = texto.indexOf(marca, 0, Qt::CaseInsensitive);
    return en < 0 ? texto : texto.mid(en + marca.size());
}

} // namespace common
