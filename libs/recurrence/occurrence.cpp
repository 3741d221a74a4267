/*
 * Computes the occurrences of a frequency string by stepping VB dates. SiguienteOcurrencia is the
 * single step: it first moves the time of day, either to a fixed hour or by a repetition every N
 * minutes or hours inside a start–end window, and then moves the date by the rule's type.
 * SiguienteMes and nextMaskDay handle the monthly subtypes and the weekday masks. The walks repeat
 * that step and raise error 5 for an interval below 1 or a step that does not move forward, so
 * none loops forever. countOrLastOccurrence answers the count and last-date questions with
 * arithmetic where the rule's spacing is fixed.
 */
#include "occurrence.h"

#include "datesteps.h"
#include "frequency.h"

#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <cstdlib>
#include <limits>

namespace recurrence {

namespace {

// The type numbers as FrecTipo returns them.
enum Tipo { Diaria = 0, Semanal = 1, Mensual = 2, Anual = 3 };

// A number of the time text as a whole number; one beyond any int ("1e26" is numeric) is no
// hour or minute either, and converting it would be undefined.
int clockNumber(const QString &text)
{
    // The bounds sit one beyond int's range, so any value that truncates into int passes, e.g.
    // 2147483647.5 gives 2147483647; a NaN would fail both comparisons and is refused too.
    const double value = vb::Val(text);
    if (!(value > std::numeric_limits<int>::min() - 1.0 && value < std::numeric_limits<int>::max() + 1.0))
        vb::raise(vb::err::TypeMismatch);
    return static_cast<int>(value);
}

// d's calendar day at an "hh:mm" time of the string; error 13 when it is not a time of day.
vb::Date atClock(vb::Date d, const QString &hourMinute)
{
    // There must be exactly two colon-separated numeric parts: "8:30" gives hour 8 and minute 30,
    // while "8", "8:30:00" or "a:30" raise error 13.
    const QStringList parts = hourMinute.split(u':');
    if (parts.size() != 2 || !vb::IsNumeric(vb::Variant(parts[0])) || !vb::IsNumeric(vb::Variant(parts[1])))
        vb::raise(vb::err::TypeMismatch);
    return atTime(d, clockNumber(parts[0]), clockNumber(parts[1]));
}

bool sameCalendarDay(vb::Date a, vb::Date b) { return dayDiff(a, b) == 0; }

// The weekly step with a mask. Weeks are counted from d's own week: the days after d (or from d
// on, when d itself may be an occurrence) are scanned up to Saturday, and only then the rule
// moves N weeks ahead, whatever weekday the last occurrence fell on.
vb::Date nextMaskDay(const QString &frecuencia, vb::Date d, bool includeD)
{
    const QList<int> positions = PosicionesMascara(FrecDetalle(frecuencia));
    // Weekdays run from 1 (Sunday) to 7 (Saturday). Example: d a Wednesday (4), not included, with
    // a Monday and Friday mask scans 5, 6, 7 and returns Friday, two days later.
    for (int wd = vb::Weekday(d) + (includeD ? 0 : 1); wd <= 7; ++wd) {
        if (positions.contains(wd))
            return addDays(d, wd - vb::Weekday(d));
    }
    // This is the Sunday of d's week plus 7×N days; for N 2 and d a Saturday it is 1 − 7 + 14 = 8
    // days after d.
    const vb::Date activeSunday = addDays(d, 1 - vb::Weekday(d) + 7LL * FrecIntervalo(frecuencia));
    for (int wd = 1; wd <= 7; ++wd) {
        if (positions.contains(wd))
            return addDays(activeSunday, wd - 1);
    }
    return addDays(activeSunday, 7); // a mask with no weekday in it
}

[[noreturn]] void refuseStuckRule(const QString &frecuencia)
{
    throw vb::Error(vb::err::InvalidProcedureCall,
                    QStringLiteral("La frecuencia \"%1\" no avanza.").arg(frecuencia),
                    QStringLiteral("recurrence"));
}

// One step of a walk; a step that does not move forward would repeat forever.
vb::Date walkStep(const QString &frecuencia, vb::Date d)
{
    const vb::Date next = SiguienteOcurrencia(frecuencia, d);
    // earlier is strict, so a step that lands on the same date counts as stuck too.
    if (!earlier(d, next))
        refuseStuckRule(frecuencia);
    return next;
}

// The interval of a rule that walks; below 1 it would not move forward.
int walkableInterval(const QString &frecuencia)
{
    const int n = FrecIntervalo(frecuencia);
    if (n < 1)
        refuseStuckRule(frecuencia);
    return n;
}

} // namespace

vb::Date SiguienteOcurrencia(const QString &frecuencia, vb::Date d)
{
    // dayChanges stays true unless an intra-day repetition still fits before the end hour; only
    // then does the date keep its day.
    bool dayChanges = true;
    if (FrecModoDiario(frecuencia) == 1) {
        const int step = FrecPaso(frecuencia);
        // Unit 1 counts minutes and any other unit hours: a step of 15 in minutes adds 900
        // seconds.
        const vb::Date t = addSeconds(d, (FrecUnidad(frecuencia) == 1 ? 60LL : 3600LL) * step);
        // When the repetition would pass today's end hour, d goes back to today's start hour and
        // the date step below carries it on. Example: a window of 08:00–18:00 every 2 hours and d
        // at 17:00 gives t 19:00, so d becomes 08:00 and then steps.
        if (earlier(atClock(d, FrecHoraFin(frecuencia)), t)) {
            d = atClock(d, FrecHoraInicio(frecuencia));
        } else {
            d = t;
            dayChanges = false;
        }
    } else {
        // Without repetition the time is reset to the fixed hour before the date step.
        d = atClock(d, FrecHoraFija(frecuencia));
    }

    const int n = FrecIntervalo(frecuencia);
    switch (FrecTipo(frecuencia)) {
    case Diaria:
        return dayChanges ? addDays(d, n) : d;
    case Semanal:
        // A day that keeps its date lets d itself be the mask day when its weekday is in the mask.
        if (FrecMascara(frecuencia) != 0)
            return nextMaskDay(frecuencia, d, !dayChanges);
        // Any interval up to 1 steps one week.
        return dayChanges ? addDays(d, 7LL * (n <= 1 ? 1 : n)) : d;
    // Monthly and yearly rules step only when the day changes, as daily rules do: a repetition
    // within the day stays on that day instead of jumping a month or a year.
    case Mensual:
        return dayChanges ? SiguienteMes(frecuencia, d) : d;
    case Anual:
        return dayChanges ? addYears(d, n) : d;
    default:
        return d;
    }
}

vb::Date SiguienteDiaSemana(const QString &frecuencia, vb::Date d)
{
    return nextMaskDay(frecuencia, d, true);
}

vb::Date SiguienteMes(const QString &frecuencia, vb::Date d)
{
    const int n = FrecIntervalo(frecuencia);
    switch (FrecSubtipo(frecuencia)) {
    case 0:
        return addMonths(d, n);
    case 1: {
        // Subtype 1 reads the day of the month from the two characters at index 2. Past that day,
        // the target is that day of the next month whatever N is; before it, the same month; only
        // on that day does it step N months. Example: day 15 and d on 20 March gives 15 April at
        // d's time.
        const int dd = static_cast<int>(vb::Val(frecuencia.mid(2, 2)));
        if (vb::Day(d) > dd) {
            const vb::Date target = vb::DateSerial(vb::Year(d), vb::Month(d) + 1, dd);
            return addSeconds(target, secondsOfDay(d));
        }
        if (vb::Day(d) < dd)
            return addDays(d, dd - vb::Day(d));
        return addMonths(d, n);
    }
    case 2: {
        // Week number at index 2, weekday at index 3; this month's date is taken while it is still
        // ahead of d, otherwise the one N months on.
        const auto w = static_cast<int16_t>(vb::Val(frecuencia.mid(2, 1)));
        const auto wd = static_cast<int16_t>(vb::Val(frecuencia.mid(3, 1)));
        const vb::Date x = DiaSemanaDelMes(w, wd, d);
        return earlier(d, x) ? x : DiaSemanaDelMes(w, wd, addMonths(d, n));
    }
    case 3:
        // Subtype 3: the month's last day if d is not already on it, else the last day N months
        // on.
        if (!sameCalendarDay(d, lastDayOfMonth(d)))
            return lastDayOfMonth(d);
        return lastDayOfMonth(addMonths(d, n));
    default:
        return d;
    }
}

vb::Date DiaSemanaDelMes(int16_t w, int16_t d, vb::Date date)
{
    // f is the first of date's month at date's time, moved to the first weekday d. Example: a 1st
    // on Thursday (5) with d Monday (2) moves 7 − 5 + 2 = 4 days, to the 5th.
    vb::Date f = addDays(date, 1 - vb::Day(date));
    const int first = vb::Weekday(f);
    if (first < d)
        f = addDays(f, d - first);
    else if (first > d)
        f = addDays(f, 7 - first + d);
    // Week 5 means the last: the fifth such weekday if it stays in the month, otherwise the
    // fourth, 21 days on.
    if (w == 5)
        return vb::Month(addDays(f, 28)) == vb::Month(f) ? addDays(f, 28) : addDays(f, 21);
    return addDays(f, (w - 1) * 7LL);
}

QList<vb::Date> nextOccurrences(const QString &frecuencia, vb::Date start, int count)
{
    // This call is made only for its refusal; a count of 0 or below returns an empty list.
    walkableInterval(frecuencia);
    QList<vb::Date> dates;
    for (vb::Date d = start; dates.size() < count;) {
        d = walkStep(frecuencia, d);
        dates.append(d);
    }
    return dates;
}

QList<vb::Date> occurrencesInRange(const QString &frecuencia, vb::Date known,
                                   std::optional<vb::Date> end, vb::Date from, vb::Date to)
{
    const int n = walkableInterval(frecuencia);
    // With no end the walk may run to the day after `to`; an end before `to` cuts the range there.
    if (!end)
        end = addDays(to, 1);
    else if (earlier(*end, to))
        to = *end;
    // `to` keeps its day but takes known's time of day, so an occurrence at that hour on the last
    // day is included.
    to = addSeconds(atTime(to, 0, 0), secondsOfDay(known));

    vb::Date p = known;
    // The walk jumps ahead only when `from` lies after known and before end, so a distant known
    // date is not walked step by step.
    if (earlier(from, *end) && earlier(p, from)) {
        const long long gap = dayDiff(p, from);
        if (FrecTipo(frecuencia) == Diaria) {
            // For daily interval 1 the walk resumes one day before `from`.
            if (n == 1)
                p = addDays(from, -1);
            else if (gap / n > 1)
                p = addDays(p, gap / n * n);
        } else if (FrecTipo(frecuencia) == Semanal && FrecMascara(frecuencia) == 0) {
            // One interval fewer than fits is skipped: a gap of 60 days with N 2 gives 60/14 − 1 =
            // 3 intervals, 42 days.
            const long long weeks = gap / (7LL * n) - 1;
            if (weeks > 1)
                p = addDays(p, weeks * 7 * n);
        }
    }

    const auto inRange = [&](vb::Date x) { return !earlier(x, from) && !earlier(to, x); };
    QList<vb::Date> dates;
    // known is listed when it falls in the range; each later step is listed only if it lands in
    // [from, to].
    if (inRange(p))
        dates.append(p);
    while (!earlier(*end, p) && !earlier(to, p)) {
        p = walkStep(frecuencia, p);
        if (inRange(p))
            dates.append(p);
    }
    return dates;
}

void ContarOcurrencias(const QString &frecuencia, vb::Date start, int &count, vb::Date &end)
{
    const QString padded = PadFrecuencia(frecuencia);
    walkableInterval(padded);
    vb::Date d = start;
    // In count mode start is occurrence 1: daily, start 1 Jan, end 3 Jan steps to 2 and 3 Jan, so
    // count is 3 and end is 3 Jan.
    if (count == 0) {
        int n = 1;
        for (; earlier(d, end); ++n)
            d = walkStep(padded, d);
        count = n;
    } else {
        // In last-date mode count 1 leaves end at start.
        count -= 1;
        for (int i = 0; i < count; ++i)
            d = walkStep(padded, d);
    }
    end = d;
}

bool countOrLastOccurrence(const QString &frecuencia, vb::Date start, int &count, vb::Date &end)
{
    const int tipo = FrecTipo(frecuencia);
    const int subtipo = FrecSubtipo(frecuencia);
    // These rules have no fixed spacing, so they are walked.
    const bool walked = (tipo == Semanal && FrecMascara(frecuencia) != 0)
                        || (tipo == Mensual && (subtipo == 2 || subtipo == 3));
    if (walked) {
        ContarOcurrencias(frecuencia, start, count, end);
        return true;
    }
    // Unknown types and subtypes return here before either reference is written.
    if (tipo < Diaria || tipo > Anual || (tipo == Mensual && subtipo != 0 && subtipo != 1))
        return false;

    const int n = walkableInterval(frecuencia);
    if (tipo == Diaria || tipo == Semanal) {
        const long long stepDays = tipo == Diaria ? n : 7LL * n;
        if (count == 0) {
            // Whole intervals between the dates, rounded down: daily N 3 ten days apart gives q 3,
            // end 9 days after start, count 4.
            const long long q = std::llabs(dayDiff(start, end)) / stepDays;
            end = addDays(start, stepDays * q);
            count = static_cast<int>(q + 1);
        } else {
            count -= 1;
            end = addDays(start, stepDays * count);
        }
        return true;
    }

    const auto advance = tipo == Mensual ? addMonths : addYears;
    // Day DD is anchored on day DD of start's month, even when that day lies before start.
    if (tipo == Mensual && subtipo == 1) {
        const int dd = static_cast<int>(vb::Val(frecuencia.mid(2, 2)));
        if (vb::Day(start) != dd)
            start = addSeconds(vb::DateSerial(vb::Year(start), vb::Month(start), dd), secondsOfDay(start));
    }
    if (count > 0) {
        count -= 1;
        end = advance(start, static_cast<long long>(n) * count);
        return true;
    }
    long long q = (tipo == Mensual ? monthDiff(start, end) : yearDiff(start, end)) / n;
    // For months, a q-th date after end counts one interval fewer, so end is never passed; q 0
    // gives start as the only occurrence.
    if (tipo == Mensual) {
        if (q == 0) {
            end = start;
            count = 1;
            return true;
        }
        if (earlier(end, advance(start, n * q)))
            q -= 1;
    }
    end = advance(start, n * q);
    count = static_cast<int>(q + 1);
    return true;
}

} // namespace recurrence
