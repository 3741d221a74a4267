/*
 * Fills the scale and period boxes and turns a scale and a count of units into a date range, or a
 * range back into a count. RangoEscala ends each range on the last day of the unit that holds
 * `hoy`, and UnidadesEntre counts both ends. So on the daily, monthly and yearly scales, a range
 * of n units counts back as n.
 */
#include "escalaperiodo.h"

namespace chartdoc {

QList<ItemEscala> Escalas()
{
    return {{QStringLiteral("Diario"), Diario},
            {QStringLiteral("Semanal"), Semanal},
            {QStringLiteral("Mensual"), Mensual},
            {QStringLiteral("Anual"), Anual}};
}

QList<ItemEscala> PeriodosDeEscala(uint8_t escala)
{
    // Labels each count with the prefix, so 7 becomes "Últimos 7" with 7 as its data value.
    auto lista = [](const QString &prefijo, std::initializer_list<int16_t> datos) {
        QList<ItemEscala> items;
        for (int16_t dato : datos)
            items.append({prefijo + QString::number(dato), dato});
        return items;
    };
    QList<ItemEscala> items;
    switch (escala) {
    case Diario:
        items = lista(QStringLiteral("Últimos "), {7, 10, 15, 30, 45});
        break;
    case Semanal:
        items = lista(QStringLiteral("Últimas "), {2, 3, 4, 5, 6, 10});
        break;
    case Mensual:
        items = lista(QStringLiteral("Últimos "), {2, 3, 4, 6, 8, 10, 12});
        // The current month alone goes first, as 1; the counted list starts at 2, so no value
        // repeats.
        items.prepend({QStringLiteral("Mes Corriente"), 1});
        break;
    case Anual:
        items = lista(QStringLiteral("Últimos "), {2, 3, 4, 5});
        break;
    default:
        return {};
    }
    items.append({QStringLiteral("(Definido ... )"), kPeriodoDefinido});
    return items;
}

QString FormatoFechaEscala(uint8_t escala)
{
    return escala == Mensual ? QStringLiteral("Mmmm yyyy") : QStringLiteral("dd/mm/yyyy");
}

std::pair<QDate, QDate> RangoEscala(uint8_t escala, int unidades, QDate hoy)
{
    switch (escala) {
    case Diario:
        // Today is one of the days: 7 units run from today minus 6 through today.
        return {hoy.addDays(-(unidades - 1)), hoy};
    case Semanal: {
        // dayOfWeek runs from Monday 1 to Sunday 7, so this is the Sunday closing this week; going
        // back 7 days per unit, less one, lands on a Monday.
        const QDate domingo = hoy.addDays(7 - hoy.dayOfWeek());
        return {domingo.addDays(-7 * unidades + 1), domingo};
    }
    case Mensual: {
        // The first of next month: n units start n months before it, so 3 units cover this month
        // and the two before.
        const QDate siguiente = QDate(hoy.year(), hoy.month(), 1).addMonths(1);
        return {siguiente.addMonths(-unidades), siguiente.addDays(-1)};
    }
    case Anual: {
        const QDate siguiente(hoy.year() + 1, 1, 1);
        return {siguiente.addYears(-unidades), siguiente.addDays(-1)};
    }
    default:
        return {hoy, hoy};
    }
}

int UnidadesEntre(uint8_t escala, QDate desde, QDate hasta)
{
    switch (escala) {
    case Diario:
        return static_cast<int>(desde.daysTo(hasta)) + 1;
    case Semanal: {
        // Calendar weeks starting on Sunday: count the Sundays that open the weeks between.
        auto domingoDe = [](QDate d) { return d.addDays(-(d.dayOfWeek() % 7)); };
        // domingoDe keeps a Sunday (7 % 7 = 0) and takes any other day back to the Sunday before,
        // so the difference is whole weeks.
        return static_cast<int>(domingoDe(desde).daysTo(domingoDe(hasta)) / 7) + 1;
    }
    case Mensual:
        // From November to February of the next year: 12 + 2 - 11 + 1 = 4.
        return (hasta.year() - desde.year()) * 12 + hasta.month() - desde.month() + 1;
    case Anual:
        return hasta.year() - desde.year() + 1;
    default:
        return kPeriodoDefinido;
    }
}

} // namespace chartdoc
