/*
 * Reads and writes the "name:value|..." parameter list, and cuts out text between or after markers
 * found without regard to case. Both list functions split on "|" and locate the item through
 * itemDeParametro, so the reader and the writer agree on which item counts. The writer rejoins the
 * split items, which keeps empty and malformed items in place.
 */
#include "textoparametros.h"

#include "vb/error.h"

#include <QStringList>

namespace common {

namespace {

// The position of the first well-formed item named `clave` among `items`; -1 when none.
qsizetype itemDeParametro(const QStringList &items, const QString &clave)
{
    const QString buscada = clave.toUpper();
    for (qsizetype i = 0; i < items.size(); ++i) {
        // A:1:2 splits into three parts and an empty item into one, so neither can match.
        const QStringList partes = items[i].split(QLatin1Char(':'));
        if (partes.size() == 2 && partes[0].toUpper() == buscada)
            return i;
    }
    return -1;
}

} // namespace

bool ObtenerValorParametro(const QString &lista, const QString &clave, QString &valor)
{
    const QStringList items = lista.split(QLatin1Char('|'));
    const qsizetype en = itemDeParametro(items, clave);
    valor = en < 0 ? QString() : items[en].section(QLatin1Char(':'), 1);
    return true;
}

void FijarValorParametro(QString &lista, const QString &clave, const QString &valor)
{
    QStringList items = lista.split(QLatin1Char('|'));
    if (const qsizetype en = itemDeParametro(items, clave); en >= 0) {
        // The stored name is kept, so writing lib into LIB:3 gives LIB:4.
        items[en] = items[en].section(QLatin1Char(':'), 0, 0) + QLatin1Char(':') + valor;
        lista = items.join(QLatin1Char('|'));
        return;
    }
    if (!lista.isEmpty())
        lista += QLatin1Char('|');
    lista += clave + QLatin1Char(':') + valor;
}

bool ValorParametroAdmitido(const QString &valor)
{
    return !valor.contains(QLatin1Char('|')) && !valor.contains(QLatin1Char(':'));
}

QString ExtraerEntre(const QString &fuente, const QString &inicio, const QString &fin)
{
    const qsizetype desde = fuente.indexOf(inicio, 0, Qt::CaseInsensitive);
    // An end marker that occurs only before the start passes this test and reaches the raise
    // below.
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
