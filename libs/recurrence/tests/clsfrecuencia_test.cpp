/*
 * Checks the clsFrecuencia facade from end to end. It covers wording a rule as a Spanish sentence,
 * listing the next dates, listing a range, and counting up to an end or finding the date of a
 * given occurrence. It also covers answering the editor without a widget application and reaching
 * the object late-bound through the automation registry. One test covers the shared text table and
 * the per-thread language that the sentence and error texts are read through. Dates are built and
 * compared as formatted text through the at, dates and texts helpers.
 */
#include "recurrence/clsfrecuencia.h"
#include "recurrence/resources.h"
#include "testdates.h"

#include "automation/registry.h"
#include "vb/error.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace recurrence {
namespace {

using testing::at;
using testing::dates;
using testing::texts;

// One row of the sentence table: the gtest name, the rule string, and the sentence
// GetFrecuenciaText must give, compared as UTF-8 because the sentences carry accents and curly
// quotes.
struct SentenceCase {
    const char *name;
    const char *frecuencia;
    const char *sentence;
};

class Sentences : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(Sentences, WordTheRule)
{
    // A fresh clsFrecuencia is made for each row, so nothing carries over from one rule to the
    // next.
    EXPECT_EQ(clsFrecuencia().GetFrecuenciaText(QString::fromLatin1(GetParam().frecuencia)).toStdString(),
              GetParam().sentence);
}

// The three characters after the type hold the weekly day mask: 10 words as Lun and Mie, 42 as
// Lun, Mie and Vie, 65 as Dom and Sáb, and 4 as Mar. Mask 0 words as the day of the first due
// date. Monthly same-day with interval 1 shortens to "Mensual", and the last-day rows drop the
// quotes and switch between mes and meses. A monthly subtype 5, a type 7 and an empty string all
// word as an empty sentence rather than failing.
const SentenceCase kSentences[] = {
    {"Daily", "000001009000000000", "Cada “1” día(s)."},
    {"WeeklyNoMask", "100002009000000000", "El mismo día del primer vencimiento cada “2” semana(s)."},
    {"WeeklyTwoDays", "101002009000000000", "Todos los “Lun y Mie” cada “2” semana(s)."},
    {"WeeklyThreeDays", "104201009000000000", "Todos los “Lun, Mie y Vie” cada “1” semana(s)."},
    {"WeeklySundayFirst", "106501009000000000", "Todos los “Dom y Sáb” cada “1” semana(s)."},
    {"WeeklyOneDay", "100401009000000000", "Todos los “Mar” cada “1” semana(s)."},
    {"MonthlySameDayEveryMonth", "200001009000000000", "Mensual"},
    {"MonthlySameDayEvery3", "200003009000000000", "El mismo día cada “3” mes(es)."},
    {"MonthlyDay5", "210502009000000000", "El día “5” cada “2” mes(es)."},
    {"MonthlySecondTuesday", "222301000000000000", "El “2do” “Martes” cada “1” mes(es)."},
    {"MonthlyLastSunday", "225101000000000000", "El “Último” “Domingo” cada “1” mes(es)."},
    {"MonthlyLastDayEveryMonth", "230001009000000000", "El último día del mes cada 1 mes"},
    {"MonthlyLastDayEvery2", "230002009000000000", "El último día del mes cada 2 meses"},
    {"MonthlyUnknownSubtype", "250001009000000000", ""},
    {"Yearly", "300001009000000000", "Cada “1” año(s)."},
    {"UnknownType", "700001009000000000", ""},
    {"Empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Recurrence, Sentences, ::testing::ValuesIn(kSentences),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Texts, TableKeepsTheWordingAndUnknownLanguagesReadSpanish)
{
    // Setting "0" reads the table as it stands, text 902 keeping its doubled space, and the dialog
    // title is text 0.
    aplicarIdioma(vb::Variant("0"));
    EXPECT_EQ(CargarTextoRes(902), "Error al  calcular la frecuencia.");
    EXPECT_EQ(tituloDialogo(), "Frecuencia");

    // Languages the table does not carry, a setting that is no number and one too large for the
    // language number all still read the Spanish texts and the same title.
    for (const char *setting : {"1", "2", "7", "abc", "99999999"}) {
        aplicarIdioma(vb::Variant(setting));
        EXPECT_EQ(CargarTextoRes(44), "Domingo") << "language setting " << setting;
        EXPECT_EQ(tituloDialogo(), "Frecuencia");
    }
    // A numeric setting is stored as given, even though the texts for language 2 come from the
    // Spanish table.
    aplicarIdioma(vb::Variant(int16_t(2)));
    EXPECT_EQ(idiomaActual(), 2) << "the setting is kept as read";

    // An id missing from the table raises error 326 rather than giving an empty text.
    try {
        CargarTextoRes(5);
        FAIL() << "an id without a text was found";
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.number(), kResourceNotFound);
    }
    // Language 0 is restored because the language is kept per thread, and later tests run on this
    // same thread.
    aplicarIdioma(vb::Variant("0"));
}

TEST(clsFrecuencia, NextDatesCountTheCallersVariableDown)
{
    clsFrecuencia frecuencia;
    int16_t count = 3;
    // A count of 3 gives three dates joined by "|", starting the day after the start at the rule's
    // fixed time; the ten-character rule still reads as daily at 09:00.
    const std::string listed = frecuencia.GetFrecuenciaDate("0000010090", at("2024-03-01 09:00"), count).toStdString();
    EXPECT_EQ(listed, texts(dates({"2024-03-02 09:00", "2024-03-03 09:00", "2024-03-04 09:00"})));
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '|'), 2);
    // The count is taken by reference and counted down to 0 as the dates are produced.
    EXPECT_EQ(count, 0);

    // A count of 0 gives an empty list. An empty rule also gives an empty list and leaves the
    // caller's count as it was.
    count = 0;
    EXPECT_EQ(frecuencia.GetFrecuenciaDate("000001009000000000", at("2024-03-01"), count), "");
    count = 2;
    EXPECT_EQ(frecuencia.GetFrecuenciaDate("", at("2024-03-01"), count), "");
    EXPECT_EQ(count, 2);
}

TEST(clsFrecuencia, NextDayPadsTheString)
{
    // From 29 February at 09:00, the padded yearly rule with interval 0 stays on the same day, at
    // midnight.
    EXPECT_EQ(texts({clsFrecuencia().GetNextDay("3", at("2024-02-29 09:00"))}), texts(dates({"2024-02-29"})))
        << "\"3\" padded is yearly with interval 0 and a fixed time of 00:00";
}

TEST(clsFrecuencia, RangeOfAnAllZeroStringIsEmpty)
{
    clsFrecuencia frecuencia;
    // An all-zero rule is daily with interval 0 and does not move forward; the range call answers
    // empty for it.
    EXPECT_EQ(frecuencia.GetOcurrenciaParaRango("000000000000000000", at("2024-03-01"), "", at("2024-03-01"), at("2024-03-31")), "");
    // The end goes in as text: with 03/03/2024 09:00:00, the range through 31 March stops after
    // three dates, and the known date itself is listed first.
    EXPECT_EQ(frecuencia.GetOcurrenciaParaRango("000001009000000000", at("2024-03-01 09:00"), "03/03/2024 09:00:00",
                                                at("2024-03-01"), at("2024-03-31")).toStdString(),
              texts(dates({"2024-03-01 09:00", "2024-03-02 09:00", "2024-03-03 09:00"})));
}

TEST(clsFrecuencia, LastDayOrCountRefusesBadArgumentsAndChangesNothing)
{
    clsFrecuencia frecuencia;
    struct Case {
        vb::Variant count;
        vb::Variant end;
    };
    // A negative count, or a count of 0 with an end that is not a date, makes the call answer
    // false.
    for (Case c : {Case{vb::Variant(int16_t(-1)), vb::Variant("")}, Case{vb::Variant(int16_t(0)), vb::Variant("abc")}}) {
        const Case before = c;
        EXPECT_FALSE(frecuencia.GetUltimoDiaNroOcurre("000001009000000000", at("2024-01-01"), c.count, c.end));
        // Both Variants are compared with their copies through sameAs, so a refused call is shown
        // to write nothing back.
        EXPECT_TRUE(c.count.sameAs(before.count));
        EXPECT_TRUE(c.end.sameAs(before.end));
    }

    vb::Variant count(int16_t(3));
    vb::Variant end("");
    // A count of 3 from 15 January gives back the third monthly date, 15 March, in the end
    // Variant, and the count comes back as 2.
    EXPECT_TRUE(frecuencia.GetUltimoDiaNroOcurre("2000010090", at("2024-01-15 09:00"), count, end));
    EXPECT_EQ(count.asLong(), 2);
    EXPECT_EQ(texts({end.asDate()}), texts(dates({"2024-03-15 09:00"})));

    count = vb::Variant(int16_t(0));
    end = vb::Variant("10/01/2024 09:00:00");
    // With a count of 0 the call counts instead: daily from 1 January up to 10 January at 09:00 is
    // ten dates, both ends included.
    EXPECT_TRUE(frecuencia.GetUltimoDiaNroOcurre("000001009000000000", at("2024-01-01 09:00"), count, end));
    EXPECT_EQ(count.asLong(), 10);

    // Counting needs an end: an empty one is a type mismatch, as a date of "" is.
    count = vb::Variant(int16_t(0));
    end = vb::Variant("");
    try {
        frecuencia.GetUltimoDiaNroOcurre("000001009000000000", at("2024-01-01"), count, end);
        FAIL() << "counted up to an empty end";
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.number(), vb::err::TypeMismatch);
    }
}

TEST(clsFrecuencia, EditorWithoutAWidgetApplicationAnswersEmpty)
{
    // With no widget application there is no editor to show, so the call answers an empty string.
    EXPECT_EQ(clsFrecuencia().ShowFrecuencia("000001009000000000"), "");
}

TEST(clsFrecuencia, ReachableByIdentifierWithArgumentsByReference)
{
    // The object is made from its registry name and reached only through member ids and invoke, as
    // a late-bound caller would reach it.
    vb::DispatchRef object = automation::Registry::instance().create("recurrence.clsFrecuencia");
    std::vector<vb::Variant> text{vb::Variant("230002009000000000")};
    EXPECT_EQ(object->invoke(object->memberId("GetFrecuenciaText"), vb::CallKind::Method, text).asString().toStdString(),
              "El último día del mes cada 2 meses");

    std::vector<vb::Variant> next{vb::Variant("000001009000000000"), vb::Variant(at("2024-03-01 09:00")),
                                  vb::Variant(int16_t(2))};
    // The lower-case name still finds GetFrecuenciaDate, so member lookup ignores case.
    EXPECT_EQ(object->invoke(object->memberId("getfrecuenciadate"), vb::CallKind::Method, next).asString().toStdString(),
              texts(dates({"2024-03-02 09:00", "2024-03-03 09:00"})));
    // Arguments are passed by reference, so the count slot in the vector is written back as it is
    // for the direct call.
    EXPECT_EQ(next[2].asInteger(), 0) << "the count is written back";

    std::vector<vb::Variant> last{vb::Variant("000001009000000000"), vb::Variant(at("2024-01-01 09:00")),
                                  vb::Variant(int16_t(3))};
    // Here only three arguments are passed, without the end; the boolean result comes back as a
    // Variant, and the count slot now holds 2.
    EXPECT_TRUE(object->invoke(object->memberId("GetUltimoDiaNroOcurre"), vb::CallKind::Method, last).asBool());
    EXPECT_EQ(last[2].asLong(), 2);
}

} // namespace
} // namespace recurrence
