/*
 * Checks the editor's logic apart from its window. cargarFrecuencia turns a rule string into the
 * entries the form shows, and componerFrecuencia checks those entries and either builds the string
 * back or refuses with a message and the field to focus. Loading and then composing must give back
 * the same string for every rule listed, with the style chosen by whether the time part is all
 * zeros. normalizarHora is the time-of-day check that the time entries rely on.
 */
#include "recurrence/frequencyform.h"
#include "recurrence/resources.h"

#include <gtest/gtest.h>

namespace recurrence {
namespace {

// A string loaded into the entries and composed again by OK comes back unchanged.
class EditorRoundTrip : public ::testing::TestWithParam<const char *> {};

TEST_P(EditorRoundTrip, LoadThenOkGivesTheSameString)
{
    const QString frecuencia = QString::fromLatin1(GetParam());
    // A rule ending in twelve zeros has no time part, so it goes through the style without the
    // time panel; any other rule gets the panel.
    const enuStyleFrec style = frecuencia.endsWith(QStringLiteral("000000000000")) ? Recurre : Recurre_Hora;
    const LoadedFrequency loaded = cargarFrecuencia(frecuencia, style);
    // The load must report no message for these rules before composing is tried.
    ASSERT_TRUE(loaded.message.isEmpty()) << loaded.message.toStdString();
    const Composition c = componerFrecuencia(loaded.entries, style);
    ASSERT_TRUE(c.frecuencia.has_value()) << c.message.toStdString();
    EXPECT_EQ(c.frecuencia->toStdString(), GetParam());
}

// The rules cover a fixed and a repeated time, weekly with and without a mask, monthly by day, by
// week number and weekday, and by last day, and yearly. The 225112 rule also carries an interval
// of 12 through the round trip.
INSTANTIATE_TEST_SUITE_P(Editor, EditorRoundTrip,
                         ::testing::Values("000001009000000000", "000002009300000000", "101002130109001900",
                                           "100003010000000000", "106501120110301800", "213101009000000000",
                                           "222301000000000000", "225112000000000000", "230001009000000000",
                                           "200004009000000000", "300001000000000000"),
                         [](const auto &info) { return std::string(info.param); });

TEST(EditorLoad, FallsBackToTheDailyDefaults)
{
    // Blank text loads as daily every 1, with the fixed-time option and no message.
    const LoadedFrequency empty = cargarFrecuencia(QStringLiteral("  "), Recurre_Hora);
    EXPECT_TRUE(empty.message.isEmpty());
    EXPECT_EQ(empty.entries.tipo, 0);
    EXPECT_EQ(empty.entries.cada, "1");
    EXPECT_EQ(empty.entries.horaOpcion, 0);

    const LoadedFrequency daily = cargarFrecuencia(QStringLiteral("000001009000000000"), Recurre_Hora);
    EXPECT_EQ(daily.entries.tipo, 0);
    EXPECT_EQ(daily.entries.cada, "1");
    EXPECT_EQ(daily.entries.horaOpcion, 0);
    EXPECT_EQ(daily.entries.hora, "09:00");

    // Type 5 is reported with text 801, and the entries are the daily defaults, with no field
    // taken from the string.
    const LoadedFrequency unknown = cargarFrecuencia(QStringLiteral("500003101209001900"), Recurre_Hora);
    EXPECT_EQ(unknown.message, CargarTextoRes(801));
    EXPECT_EQ(unknown.entries.tipo, 0);
    EXPECT_EQ(unknown.entries.cada, "1") << "nothing of the string remains";
    EXPECT_EQ(unknown.entries.horaOpcion, 0);

    // A negative mask is flagged as an error with text 901, rather than loading with a message as
    // an unknown type does.
    const LoadedFrequency negativeMask = cargarFrecuencia(QStringLiteral("1-0101009000000000"), Recurre_Hora);
    EXPECT_TRUE(negativeMask.error);
    EXPECT_EQ(negativeMask.message, CargarTextoRes(901));
}

// One refusal: how the entries are spoiled, the expected message as either a table text id or
// literal text, and the field that must take the focus.
struct RefusalCase {
    const char *name;
    std::function<void(FrequencyEntries &)> edit;
    int textId; // 0 when the message is not from the table
    const char *message;
    FrequencyField focus;
};

class EditorRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(EditorRefusals, StopAtTheFirstBadEntry)
{
    // Every case starts from the daily 09:00 entries as loaded, so only the fields the case
    // changes can be refused.
    FrequencyEntries e = cargarFrecuencia(QStringLiteral("000001009000000000"), Recurre_Hora).entries;
    GetParam().edit(e);
    const Composition c = componerFrecuencia(e, Recurre_Hora);
    EXPECT_FALSE(c.frecuencia.has_value());
    // Messages from the table are read in the thread's current language; the rest are compared as
    // literal text.
    const QString expected = GetParam().textId ? CargarTextoRes(GetParam().textId) : QString::fromUtf8(GetParam().message);
    EXPECT_EQ(c.message.toStdString(), expected.toStdString());
    EXPECT_EQ(c.focus, GetParam().focus);
}

// An interval that is no number gives 803, the daily text, even for a weekly rule; zero gives the
// text of its type, from 802 to 811. "100", wider than the two-character field, and "0,4", which
// rounds to zero, get the same text as zero. The repeated-time checks run in the order step, unit,
// start, end: each case leaves every later field empty and still gets the earlier field's message.
// A step too wide for its field gets the same message as one that is no number.
const RefusalCase kRefusals[] = {
    {"IntervalNotNumericSaysDaysWhateverTheType", [](FrequencyEntries &e) { e.tipo = 1; e.semanaOpcion = 0; e.cada = "abc"; }, 803, "", FrequencyField::tCada},
    {"DailyIntervalZero", [](FrequencyEntries &e) { e.cada = "0"; }, 802, "", FrequencyField::tCada},
    {"WeeklyIntervalZero", [](FrequencyEntries &e) { e.tipo = 1; e.cada = "0"; }, 805, "", FrequencyField::tCada},
    {"MonthlyIntervalZero", [](FrequencyEntries &e) { e.tipo = 2; e.cada = "0"; }, 810, "", FrequencyField::tCada},
    {"YearlyIntervalZero", [](FrequencyEntries &e) { e.tipo = 3; e.cada = "0"; }, 811, "", FrequencyField::tCada},
    {"IntervalWiderThanItsField", [](FrequencyEntries &e) { e.cada = "100"; }, 802, "", FrequencyField::tCada},
    {"IntervalRoundingToZero", [](FrequencyEntries &e) { e.cada = "0,4"; }, 802, "", FrequencyField::tCada},
    {"StepWiderThanItsField", [](FrequencyEntries &e) { e.horaOpcion = 1; e.paso = "120"; }, 0, "Debe ingresar cada cuantos ocurre.", FrequencyField::tFDCada},
    {"WeeklyNoDayTicked", [](FrequencyEntries &e) { e.tipo = 1; e.semanaOpcion = 1; }, 804, "", FrequencyField::chDia2},
    {"MonthlyDayNotNumeric", [](FrequencyEntries &e) { e.tipo = 2; e.mesOpcion = 0; e.diaMes = "x"; }, 806, "", FrequencyField::tPDiaMes},
    {"MonthlyDayOutsideTheMonth", [](FrequencyEntries &e) { e.tipo = 2; e.mesOpcion = 0; e.diaMes = "32"; }, 806, "", FrequencyField::tPDiaMes},
    {"MonthlyNoWeekNumber", [](FrequencyEntries &e) { e.tipo = 2; e.mesOpcion = 1; e.diaSemana = 3; }, 808, "", FrequencyField::cPNroSemana},
    {"MonthlyNoWeekday", [](FrequencyEntries &e) { e.tipo = 2; e.mesOpcion = 1; e.nroSemana = 2; }, 809, "", FrequencyField::cPDiaSemana},
    {"FixedTimeEmpty", [](FrequencyEntries &e) { e.hora.clear(); }, 0, "Ingrese la hora en que se realizará la tarea.", FrequencyField::tFDHora},
    {"FixedTimeNotATime", [](FrequencyEntries &e) { e.hora = "25:00"; }, 0, "Formato de horario a ingresar '##:##'.", FrequencyField::tFDHora},
    {"StepNotNumeric", [](FrequencyEntries &e) { e.horaOpcion = 1; e.paso = "x"; }, 0, "Debe ingresar cada cuantos ocurre.", FrequencyField::tFDCada},
    {"NoUnit", [](FrequencyEntries &e) { e.horaOpcion = 1; e.paso = "30"; }, 0, "Debe seleccionar una unidad de tiempo.", FrequencyField::cFDTipoCada},
    {"NoWindowStart", [](FrequencyEntries &e) { e.horaOpcion = 1; e.paso = "30"; e.unidad = 1; e.horaFin = "19:00"; }, 0, "Ingrese la hora de inicio de la tarea.", FrequencyField::tFDHInicio},
    {"NoWindowEnd", [](FrequencyEntries &e) { e.horaOpcion = 1; e.paso = "30"; e.unidad = 1; e.horaInicio = "9:00"; }, 0, "Ingrese la hora de fin de la tarea.", FrequencyField::tFDHFin},
};

INSTANTIATE_TEST_SUITE_P(Editor, EditorRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(EditorCompose, BuildsTheStringOfTheEntries)
{
    FrequencyEntries e;
    // Monthly with the week option, week 2 and weekday 3 composes under Recurre with no time part;
    // the default interval gives 01.
    e.tipo = 2;
    e.mesOpcion = 1;
    e.nroSemana = 2;
    e.diaSemana = 3;
    EXPECT_EQ(componerFrecuencia(e, Recurre).frecuencia.value_or("refused").toStdString(), "222301000000000000");

    e = FrequencyEntries();
    e.cada = "2";
    e.horaOpcion = 0;
    // A time typed without its leading zero is stored as 0930.
    e.hora = "9:30";
    EXPECT_EQ(componerFrecuencia(e, Recurre_Hora).frecuencia.value_or("refused").toStdString(), "000002009300000000");

    e.horaOpcion = -1;
    EXPECT_EQ(componerFrecuencia(e, Recurre_Hora).frecuencia.value_or("refused").toStdString(), "000002")
        << "no time option selected gives no time part";
}

TEST(EditorTimes, TakeTimesOfDayOnly)
{
    // A seconds part is dropped. The hours must be 0 to 23 and the minutes 0 to 59, with a colon
    // between them.
    EXPECT_EQ(normalizarHora("9:30").value_or("none").toStdString(), "09:30");
    EXPECT_EQ(normalizarHora("19:05:00").value_or("none").toStdString(), "19:05");
    for (const char *bad : {"930", "24:00", "9:60", "ab:cd", ""})
        EXPECT_FALSE(normalizarHora(QString::fromLatin1(bad))) << bad;
}

} // namespace
} // namespace recurrence
