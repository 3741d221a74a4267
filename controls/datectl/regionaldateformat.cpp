/*
 * Builds the date box's display format from a short-date pattern. The separator comes from the
 * first character that is not a date letter. The order of day, month and year comes from where
 * each letter first appears. Fixed templates then set every width.
 */
#include "regionaldateformat.h"

#include "vb/regional.h"

namespace datectl {

namespace {

// 1-based position of the first occurrence of the letter in any case, or 0.
int firstPosition(const QString &pattern, QChar letter)
{
    return static_cast<int>(pattern.indexOf(letter, 0, Qt::CaseInsensitive)) + 1;
}

// Picks the order by comparing the three positions, with y and m at 99 when absent and d at 0;
// e.g. "MM/yyyy" gives y 4, m 1, d 0: y < m fails, y < d fails, d < m holds, so dd/mm/yyyy.
QString fullTemplate(int y, int m, int d)
{
    if (y < m) {
        if (d < y)
            return QStringLiteral("dd/yyyy/mm");
        return m < d ? QStringLiteral("yyyy/mm/dd") : QStringLiteral("yyyy/dd/mm");
    }
    if (y < d)
        return QStringLiteral("mm/yyyy/dd");
    return d < m ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mm/dd/yyyy");
}

// Orders only day and month but still weighs the year's position; e.g. "yyyy/dd/MM" gives y 1, m
// 9, d 6: y < m holds, d < y fails, d > m fails, so dd/mm.
QString dayMonthTemplate(int y, int m, int d)
{
    if (y < m) {
        if (d < y)
            return QStringLiteral("dd/mm");
        return d > m ? QStringLiteral("mm/dd") : QStringLiteral("dd/mm");
    }
    if (y <= d)
        return QStringLiteral("mm/dd");
    return d < m ? QStringLiteral("dd/mm") : QStringLiteral("mm/dd");
}

} // namespace

QString SeparadorPatronFecha(const QString &Patron)
{
    for (const QChar c : Patron) {
        const QChar lower = c.toLower();
        if (lower != QLatin1Char('d') && lower != QLatin1Char('m') && lower != QLatin1Char('y')
            && c != QLatin1Char(' '))
            return QString(c);
    }
    return {};
}

QString FormatoFechaRegional(int Forma, const QString &Patron)
{
    QString separator;
    if (Patron.contains(QLatin1Char('\''))) {
        separator = QStringLiteral("/"); // quoted literal text is no separator
    } else {
        separator = SeparadorPatronFecha(Patron);
        if (separator.isEmpty())
            separator = Patron.contains(QLatin1Char(' ')) ? QStringLiteral(" ")
                                                          : QStringLiteral("/");
    }

    int y = firstPosition(Patron, QLatin1Char('y'));
    int m = firstPosition(Patron, QLatin1Char('m'));
    const int d = firstPosition(Patron, QLatin1Char('d')); // a missing day sorts first
    if (y == 0)
        y = 99;
    if (m == 0)
        m = 99;

    QString format = Forma == 2 ? dayMonthTemplate(y, m, d) : fullTemplate(y, m, d);
    format.replace(QLatin1Char('/'), separator);
    if (Forma == 1)
        format.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    return format;
}

QString FormatoFechaRegional(int Forma)
{
    return FormatoFechaRegional(Forma, vb::regional().shortDatePattern);
}

} // namespace datectl
