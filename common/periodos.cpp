#include "periodos.h"

#include "vb/datetime.h"

namespace common {

namespace {

QDate primerDiaDelMes(QDate hoy, int mesesAtras)
{
    // QDate::addMonths clamps a missing day to the month's last, as moving back a month should.
    const QDate fecha = hoy.addMonths(-mesesAtras);
    return QDate(fecha.year(), fecha.month(), 1);
}

// The first letter of each word upper case, the rest lower case.
QString tipoTitulo(const QString &texto)
{
    QString resultado = texto.toLower();
    bool inicioPalabra = true;
    for (QChar &c : resultado) {
        if (inicioPalabra && c.isLetter())
            c = c.toUpper();
        inicioPalabra = c.isSpace();
    }
    return resultado;
}

} // namespace

std::vector<ItemPeriodo> PeriodosMensuales(QDate hoy)
{
    std::vector<ItemPeriodo> items;
    for (int i = 0; i < 12; ++i) {
        const QDate mes = primerDiaDelMes(hoy, i);
        items.push_back({tipoTitulo(vb::MonthName(mes.month()) + QLatin1Char(' ') +
                                    QString::number(mes.year())),
                         i});
    }
    return items;
}

std::pair<QDate, QDate> RangoPeriodo(QDate hoy, int mesesAtras)
{
    const QDate primero = primerDiaDelMes(hoy, mesesAtras);
    return {primero, primero.addMonths(1).addDays(-1)};
}

} // namespace common
