/*
 * Exposes frequency strings to callers: it opens the editor window, words a rule as a sentence
 * built from resource texts, and lists a rule's occurrences. The date walks themselves are left to
 * nextOccurrences, countOrLastOccurrence, SiguienteOcurrencia and occurrencesInRange. Date lists
 * leave as general date texts joined by "|". members() builds, once, the table through which
 * late-bound callers reach each method; it defaults missing arguments and writes by-reference ones
 * back. ACC_REGISTER_CLASS makes the class creatable by its identifier.
 */
#include "clsfrecuencia.h"

#include "datesteps.h"
#include "frequency.h"
#include "frmfrecuencias.h"
#include "occurrence.h"

#include "automation/registry.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QApplication>
#include <QStringList>

#include <optional>

namespace recurrence {

namespace {

// Each date becomes its generalDate text, kept in list order and joined by "|"; an empty list
// gives an empty text.
QString joinDates(const QList<vb::Date> &dates)
{
    QStringList texts;
    for (const vb::Date d : dates)
        texts.append(generalDate(d));
    return texts.join(u'|');
}

// "Lun", "Mie" and "Vie"... joined with ", " and the last one with " y ".
QString weekdayList(int mask)
{
    QStringList names;
    // Position 1 maps to text 29 and the others to p + 21, so position 3 maps to text 24.
    for (const int p : PosicionesMascara(mask))
        names.append(CargarTextoRes(p == 1 ? 29 : p + 21));
    // takeLast needs at least one name, so the mask must be nonzero; GetFrecuenciaText only calls
    // this for a nonzero mask.
    QString list = names.takeLast();
    if (!names.isEmpty())
        list = names.join(QStringLiteral(", ")) + u' ' + CargarTextoRes(102) + u' ' + list;
    return list;
}

// Words a monthly rule by its subtype; any [p] left in the result is filled with the interval by
// the caller.
QString monthlyText(const QString &frecuencia, int n)
{
    switch (FrecSubtipo(frecuencia)) {
    case 0:
        return CargarTextoRes(n == 1 ? 108 : 104);
    case 1:
        // Subtype 1 keeps the day in the detail with 100 added, so detail 115 writes 15.
        return CargarTextoRes(105).replace(QStringLiteral("[pd]"),
                                           QString::number(FrecDetalle(frecuencia) - 100),
                                           Qt::CaseInsensitive);
    case 2: {
        // Subtype 2 packs two digits after 200: detail 231 gives w = 3 and d = 1, which are worded
        // by texts 35 and 44.
        const QString wd = QString::number(FrecDetalle(frecuencia) - 200);
        const int w = static_cast<int>(vb::Val(wd.left(1)));
        const int d = static_cast<int>(vb::Val(wd.mid(1, 1)));
        return CargarTextoRes(106)
            .replace(QStringLiteral("[p1]"), CargarTextoRes(w + 32), Qt::CaseInsensitive)
            .replace(QStringLiteral("[p2]"), CargarTextoRes(d == 1 ? 44 : d + 36),
                     Qt::CaseInsensitive);
    }
    case 3:
        // Subtype 3 appends the count, then text 110 when the count is above 1 or text 111
        // otherwise.
        return CargarTextoRes(109) + QString::number(n) + u' ' + CargarTextoRes(n > 1 ? 110 : 111);
    default:
        // An unknown subtype gives an empty text.
        return {};
    }
}

} // namespace

QString clsFrecuencia::ShowFrecuencia(const QString &sFrecuencia, enuStyleFrec eStyle)
{
    // Without a widget application (a service, a script host without windows) there is no
    // window to open: the same empty answer as any other failure.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return {};
    try {
        // The form is a single shared instance, so each call sets the style and the string again
        // before exec.
        frmFrecuencias &form = frmFrecuencias::instance();
        form.setPrmShowFrecStyle(eStyle);
        form.setPrmFrecDef(sFrecuencia);
        form.exec();
        return form.prmFrecDef();
    } catch (const std::exception &) {
        return {};
    }
}

QString clsFrecuencia::GetFrecuenciaDate(const QString &sFrecuencia, vb::Date dInit,
                                         int16_t &iQOcurre)
{
    // On this early return iQOcurre is left as it was passed.
    if (iQOcurre <= 0 || sFrecuencia.isEmpty())
        return {};
    const QList<vb::Date> dates = nextOccurrences(PadFrecuencia(sFrecuencia), dInit, iQOcurre);
    // After the walk the count is set to 0, whatever number of dates came back.
    iQOcurre = 0;
    return joinDates(dates);
}

bool clsFrecuencia::GetUltimoDiaNroOcurre(const QString &sFrecuencia, vb::Date dInit,
                                          vb::Variant &iQOcurre, vb::Variant &dEnd)
{
    // The end counts as given unless it is empty or an empty text.
    const bool endGiven = !(dEnd.isEmpty() || (dEnd.isString() && dEnd.asString().isEmpty()));
    // This is checked before anything changes, so a false return leaves both arguments as passed.
    if (vb::CDbl(iQOcurre) < 0 || (endGiven && !vb::IsDate(dEnd)))
        return false;
    int count = static_cast<int>(vb::CDbl(iQOcurre));
    // The count mode measures up to the end date, so an end left empty is a type mismatch there.
    vb::Date end = count == 0 || endGiven ? vb::CDate(dEnd) : dInit;
    // When the walk yields nothing, the answer is still true but both arguments keep their passed
    // values.
    if (!countOrLastOccurrence(sFrecuencia, dInit, count, end))
        return true;
    // The count goes back as a 32-bit integer variant, whatever type came in.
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
    // The interval is range-checked for every type, even for sentences that never print it.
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
    // Any [p] in the text becomes the interval; interval 3 fills "[p]" with "3".
    return text.replace(QStringLiteral("[p]"), QString::number(n), Qt::CaseInsensitive);
}

QString clsFrecuencia::GetOcurrenciaParaRango(const QString &sFrecuencia, vb::Date dProxOcurrencia,
                                              const QString &sEndOcurrencia, vb::Date dInitRango,
                                              vb::Date dEndRango)
{
    // A string whose leading number reads as 0 has no occurrences.
    if (sFrecuencia.isEmpty() || vb::Val(sFrecuencia) == 0)
        return {};
    std::optional<vb::Date> end;
    if (!sEndOcurrencia.isEmpty())
        end = vb::CDate(vb::Variant(sEndOcurrencia));
    return joinDates(occurrencesInRange(PadFrecuencia(sFrecuencia), dProxOcurrencia, end,
                                        dInitRango, dEndRango));
}

const automation::Members<clsFrecuencia> &clsFrecuencia::members()
{
    using automation::Args;
    using vb::CDate;
    using vb::CStr;
    const auto integer = [](const vb::Variant &v) { return vb::CInt(v); };
    // Built once, on the first call, and shared by every call after it.
    static const auto table =
        automation::Members<clsFrecuencia>(QStringLiteral("clsFrecuencia"))
            .method(QStringLiteral("ShowFrecuencia"),
                    [integer](clsFrecuencia &self, Args a) {
                        a.expect(0, 2);
                        // A missing style means Recurre_Hora, the same default as the C++
                        // signature.
                        const auto style = a.isMissing(1) ? Recurre_Hora
                                                          : static_cast<enuStyleFrec>(integer(a.at(1)));
                        return vb::Variant(self.ShowFrecuencia(CStr(a.value(0)), style));
                    })
            .method(QStringLiteral("GetFrecuenciaDate"),
                    [integer](clsFrecuencia &self, Args a) {
                        a.expect(2, 3);
                        // A missing count means one date, and the count is written back only when
                        // the caller passed it.
                        int16_t count = a.isMissing(2) ? int16_t(1) : integer(a.at(2));
                        const QString dates = self.GetFrecuenciaDate(CStr(a.at(0)), CDate(a.at(1)), count);
                        if (!a.isMissing(2))
                            a.at(2) = vb::Variant(count);
                        return vb::Variant(dates);
                    })
            .method(QStringLiteral("GetUltimoDiaNroOcurre"),
                    [](clsFrecuencia &self, Args a) {
                        a.expect(2, 4);
                        // Missing count and end become 0 and an empty text, the values the method
                        // reads as no count and no end; only passed arguments are written back.
                        vb::Variant count = a.isMissing(2) ? vb::Variant(int16_t(0)) : a.at(2);
                        vb::Variant end = a.isMissing(3) ? vb::Variant(QString()) : a.at(3);
                        const bool done = self.GetUltimoDiaNroOcurre(CStr(a.at(0)), CDate(a.at(1)), count, end);
                        if (!a.isMissing(2))
                            a.at(2) = count;
                        if (!a.isMissing(3))
                            a.at(3) = end;
                        return vb::Variant(done);
                    })
            .method(QStringLiteral("GetNextDay"),
                    [](clsFrecuencia &self, Args a) {
                        a.expect(2, 2);
                        return vb::Variant(self.GetNextDay(CStr(a.at(0)), CDate(a.at(1))));
                    })
            .method(QStringLiteral("GetFrecuenciaText"),
                    [](clsFrecuencia &self, Args a) {
                        a.expect(1, 1);
                        return vb::Variant(self.GetFrecuenciaText(CStr(a.at(0))));
                    })
            .method(QStringLiteral("GetOcurrenciaParaRango"), [](clsFrecuencia &self, Args a) {
                // All five arguments are required.
                a.expect(5, 5);
                return vb::Variant(self.GetOcurrenciaParaRango(CStr(a.at(0)), CDate(a.at(1)), CStr(a.at(2)),
                                                               CDate(a.at(3)), CDate(a.at(4))));
            });
    return table;
}

} // namespace recurrence

// Registers a factory under this identifier, so late-bound callers can create the class by name.
ACC_REGISTER_CLASS(recurrence_clsFrecuencia, "recurrence.clsFrecuencia",
                   [] { return new recurrence::clsFrecuencia; });
