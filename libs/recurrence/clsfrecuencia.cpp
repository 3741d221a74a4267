#include "clsfrecuencia.h"

#include "frequency.h"
#include "occurrence.h"
#include "vbbridge.h"

#include "vb/error.h"

#include <QStringList>

#include <optional>

namespace recurrence {

namespace {

QString joinDates(const QList<vb::Date> &dates)
{
    QStringList texts;
    for (const vb::Date d : dates)
        texts.append(vbbridge::generalDate(d));
    return texts.join(u'|');
}

// "Lun", "Mie" and "Vie"... joined with ", " and the last one with " y ".
QString weekdayList(int mask)
{
    QStringList names;
    for (const int p : PosicionesMascara(mask))
        names.append(CargarTextoRes(p == 1 ? 29 : p + 21));
    QString list = names.takeLast();
    if (!names.isEmpty())
        list = names.join(QStringLiteral(", ")) + u' ' + CargarTextoRes(102) + u' ' + list;
    return list;
}

QString monthlyText(const QString &frecuencia, int n)
{
    switch (FrecSubtipo(frecuencia)) {
    case 0:
        return CargarTextoRes(n == 1 ? 108 : 104);
    case 1:
        return CargarTextoRes(105).replace(QStringLiteral("[pd]"),
                                           QString::number(FrecDetalle(frecuencia) - 100),
                                           Qt::CaseInsensitive);
    case 2: {
        const QString wd = QString::number(FrecDetalle(frecuencia) - 200);
        const int w = static_cast<int>(vbbridge::val(wd.left(1)));
        const int d = static_cast<int>(vbbridge::val(wd.mid(1, 1)));
        return CargarTextoRes(106)
            .replace(QStringLiteral("[p1]"), CargarTextoRes(w + 32), Qt::CaseInsensitive)
            .replace(QStringLiteral("[p2]"), CargarTextoRes(d == 1 ? 44 : d + 36),
                     Qt::CaseInsensitive);
    }
    case 3:
        return CargarTextoRes(109) + QString::number(n) + u' ' + CargarTextoRes(n > 1 ? 110 : 111);
    default:
        return {};
    }
}

} // namespace

QString clsFrecuencia::GetFrecuenciaDate(const QString &sFrecuencia, vb::Date dInit,
                                         int16_t &iQOcurre)
{
    if (iQOcurre <= 0 || sFrecuencia.isEmpty())
        return {};
    const QList<vb::Date> dates = nextOccurrences(PadFrecuencia(sFrecuencia), dInit, iQOcurre);
    iQOcurre = 0;
    return joinDates(dates);
}

bool clsFrecuencia::GetUltimoDiaNroOcurre(const QString &sFrecuencia, vb::Date dInit,
                                          vb::Variant &iQOcurre, vb::Variant &dEnd)
{
    const bool endGiven = !(dEnd.isEmpty() || (dEnd.isString() && dEnd.asString().isEmpty()));
    if (vbbridge::cdbl(iQOcurre) < 0 || (endGiven && !vbbridge::isDate(dEnd)))
        return false;
    int count = static_cast<int>(vbbridge::cdbl(iQOcurre));
    // The count mode measures up to the end date, so an end left empty is a type mismatch there.
    vb::Date end = count == 0 || endGiven ? vbbridge::cdate(dEnd) : dInit;
    if (!countOrLastOccurrence(sFrecuencia, dInit, count, end))
        return true;
    iQOcurre = vb::Variant(static_cast<int32_t>(count));
    dEnd = vb::Variant(end);
    return true;
}

vb::Date clsFrecuencia::GetNextDay(const QString &sFrecuencia, vb::Date dInit)
{
    return SiguienteOcurrencia(PadFrecuencia(sFrecuencia), dInit);
}

QString clsFrecuencia::GetFrecuenciaText(const QString &sFrecuencia)
{
    if (sFrecuencia.isEmpty())
        return {};
    const int n = FrecIntervalo(sFrecuencia);
    if (n < 0 || n > 255) // the interval is worded as a Byte
        vb::raise(vb::err::Overflow);

    QString text;
    switch (FrecTipo(sFrecuencia)) {
    case 0:
        text = CargarTextoRes(100);
        break;
    case 1: {
        const int mask = FrecMascara(sFrecuencia);
        text = mask == 0 ? CargarTextoRes(101)
                         : CargarTextoRes(103).replace(QStringLiteral("[pd]"), weekdayList(mask),
                                                       Qt::CaseInsensitive);
        break;
    }
    case 2:
        text = monthlyText(sFrecuencia, n);
        break;
    case 3:
        text = CargarTextoRes(107);
        break;
    default:
        break;
    }
    return text.replace(QStringLiteral("[p]"), QString::number(n), Qt::CaseInsensitive);
}

QString clsFrecuencia::GetOcurrenciaParaRango(const QString &sFrecuencia, vb::Date dProxOcurrencia,
                                              const QString &sEndOcurrencia, vb::Date dInitRango,
                                              vb::Date dEndRango)
{
    if (sFrecuencia.isEmpty() || vbbridge::val(sFrecuencia) == 0)
        return {};
    std::optional<vb::Date> end;
    if (!sEndOcurrencia.isEmpty())
        end = vbbridge::cdate(vb::Variant(sEndOcurrencia));
    return joinDates(occurrencesInRange(PadFrecuencia(sFrecuencia), dProxOcurrencia, end,
                                        dInitRango, dEndRango));
}

} // namespace recurrence
