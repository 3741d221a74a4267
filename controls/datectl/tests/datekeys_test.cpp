/*
 * Tests the pure date helpers behind the date box: reading and writing date text, month steps,
 * whether typed text is committed or erased, where a step starts, what each key does, and which
 * typed characters are kept. Most cases are tables, with one call per row.
 */
#include "datectl/datekeys.h"

#include "vb/datetime.h"

#include <gtest/gtest.h>

namespace {

using namespace datectl;

vb::Date fecha(int y, int m, int d)
{
    return vb::DateSerial(y, m, d);
}

TEST(DateText, ReadsTheDisplayFormatsAndRefusesOtherText)
{
    // leerFecha takes one- or two-digit parts and a two-digit year, and gives an empty optional
    // for empty text, an impossible date such as 31 February, or words.
    EXPECT_EQ(leerFecha("17/05/2024"), fecha(2024, 5, 17));
    EXPECT_EQ(leerFecha("17/5/24"), fecha(2024, 5, 17));
    EXPECT_FALSE(leerFecha("").has_value());
    EXPECT_FALSE(leerFecha("31/02/2024").has_value());
    EXPECT_FALSE(leerFecha("hola").has_value());
    EXPECT_EQ(escribirFecha(fecha(2024, 5, 7), "dd/mm/yyyy"), "07/05/2024");
    EXPECT_EQ(escribirFecha(fecha(2024, 5, 7), "yyyy-mm-dd"), "2024-05-07");
}

TEST(DateText, MonthStepsKeepTheDayOrTakeTheLastOne)
{
    // A month step keeps the day when the target month has it and otherwise takes that month's
    // last day: 31 March less a month is 29 February 2024, and 29 February plus twelve months is
    // 28 February.
    EXPECT_EQ(sumarMeses(fecha(2024, 3, 31), -1), fecha(2024, 2, 29));
    EXPECT_EQ(sumarMeses(fecha(2023, 1, 31), 1), fecha(2023, 2, 28));
    EXPECT_EQ(sumarMeses(fecha(2024, 2, 29), 12), fecha(2025, 2, 28));
    EXPECT_EQ(ultimoDiaDelMes(fecha(2024, 2, 10)), fecha(2024, 2, 29));
    EXPECT_EQ(primerDiaDelMes(fecha(2024, 5, 17)), fecha(2024, 5, 1));
}

TEST(TypedDateConfirmation, CommitsOnlyAnEditedValidDate)
{
    // Each row holds the box text, whether it still carries the commit marker, whether Enter
    // rather than focus leaving triggers the check, and the expected action.
    struct Case {
        const char *text;
        bool marked;
        bool onEnter;
        Confirmacion::Accion action;
    } cases[] = {
        {"17/05/2024", false, false, Confirmacion::Mostrar}, // edited and valid: commit
        {"17/05/2024", true, false, Confirmacion::Nada},     // still the committed date
        {"17/05/2024", false, true, Confirmacion::Mostrar},  // Enter commits too
        {"no es fecha", false, false, Confirmacion::Borrar}, // focus leaving erases
        {"no es fecha", false, true, Confirmacion::Nada},    // Enter leaves it as typed
        {"", false, false, Confirmacion::Borrar},
    };
    for (const Case &c : cases) {
        const Confirmacion r = ConfirmarTexto(c.text, c.marked, c.onEnter);
        EXPECT_EQ(r.accion, c.action) << c.text << " marked " << c.marked << " enter " << c.onEnter;
        if (r.accion == Confirmacion::Mostrar) {
            EXPECT_EQ(r.fecha, fecha(2024, 5, 17));
        }
    }
}

TEST(TypedDateConfirmation, SteppingStartsFromTypedTextOrTodayForTheLoadDefault)
{
    const vb::Date today = fecha(2024, 6, 10);
    // Typed text that reads as a date wins over the committed value; empty text keeps the
    // committed value unless it equals fechaPorDefecto(), which steps from today instead.
    EXPECT_EQ(sincronizar("01/02/2024", fecha(2020, 1, 1), today), fecha(2024, 2, 1));
    EXPECT_EQ(sincronizar("", fecha(2020, 1, 1), today), fecha(2020, 1, 1));
    EXPECT_EQ(sincronizar("", fechaPorDefecto(), today), today);
}

TEST(DateKeys, StepTable)
{
    const vb::Date today = fecha(2024, 6, 10);
    const vb::Date committed = fecha(2024, 5, 17);
    struct Case {
        int key;
        int shift;
        bool shows;
        vb::Date date;
        int keyCodeAfter;
        bool keyDown;
    } cases[] = {
        {38, 0, true, fecha(2024, 5, 18), 0, true},   // Up
        {40, 0, true, fecha(2024, 5, 16), 0, true},   // Down
        {33, 0, true, fecha(2024, 6, 17), 0, true},   // PageUp
        {34, 0, true, fecha(2024, 4, 17), 0, true},   // PageDown
        {33, 2, true, fecha(2025, 5, 17), 33, true},  // Ctrl+PageUp keeps its code
        {34, 2, true, fecha(2023, 5, 17), 34, true},
        {36, 2, true, fecha(2024, 5, 1), 0, true},    // Ctrl+Home
        {35, 2, true, fecha(2024, 5, 31), 0, true},   // Ctrl+End
        {84, 0, true, today, 84, true},               // T
        {72, 1, true, today, 72, true},               // Shift+H
        {65, 0, false, {}, 65, true},                 // any other key
        {0, 0, false, {}, 0, false},
    };
    for (const Case &c : cases) {
        // The text is empty, so every step starts from the committed 17/05/2024: Up and Down move
        // a day, PageUp and PageDown a month, Ctrl with them a year, and Ctrl+Home and Ctrl+End go
        // to the month's ends.
        const ResultadoTecla r = TeclaFecha(c.key, c.shift, "", committed, true, today);
        EXPECT_EQ(r.mostrar, c.shows) << "key " << c.key << " shift " << c.shift;
        if (c.shows) {
            EXPECT_EQ(r.fecha, c.date) << "key " << c.key << " shift " << c.shift;
        }
        // A handled step clears the code to 0, but Ctrl+PageUp/PageDown and the today letters keep
        // theirs; in this table KeyDown is raised for every nonzero key.
        EXPECT_EQ(r.keyCode, c.keyCodeAfter) << "key " << c.key;
        EXPECT_EQ(r.lanzarKeyDown, c.keyDown) << "key " << c.key;
    }
}

// Stepping past 31/12/9999 or before 01/01/0100 has no date to show; it must not raise out of
// the box's key handler either.
TEST(DateKeys, StepsPastTheDateRangeKeepTheDate)
{
    const vb::Date today = fecha(2024, 6, 10);
    struct Case {
        const char *text;
        int key;
        int shift;
    } cases[] = {
        {"31/12/9999", 38, 0}, {"31/12/9999", 33, 0}, {"31/12/9999", 33, 2}, {"31/12/9999", 35, 2},
        {"01/01/0100", 40, 0}, {"01/01/0100", 34, 0}, {"01/01/0100", 34, 2},
    };
    for (const Case &c : cases) {
        // The committed value is the edge date itself, so each step would leave the range.
        const vb::Date committed = *leerFecha(QString::fromLatin1(c.text));
        const ResultadoTecla r = TeclaFecha(c.key, c.shift, c.text, committed, true, today);
        EXPECT_FALSE(r.mostrar) << c.text << " key " << c.key << " shift " << c.shift;
    }
}

TEST(DateKeys, CalendarKeysDependOnShowCalendar)
{
    const vb::Date d = fecha(2024, 5, 17);
    ResultadoTecla r = TeclaFecha(40, 4, "", d, true, d); // Alt+Down
    EXPECT_TRUE(r.abrirCalendario);
    EXPECT_FALSE(r.lanzarKeyDown);
    // Without the calendar button Alt+Down is an ordinary key: KeyDown is raised with code 40.
    r = TeclaFecha(40, 4, "", d, false, d);
    EXPECT_FALSE(r.abrirCalendario);
    EXPECT_TRUE(r.lanzarKeyDown);
    EXPECT_EQ(r.keyCode, 40);
    r = TeclaFecha(115, 0, "", d, false, d); // F4 without the button: nothing, no event
    EXPECT_FALSE(r.abrirCalendario);
    EXPECT_FALSE(r.lanzarKeyDown);
}

TEST(DateKeys, CharacterFilterKeepsDigitsSeparatorsAndShortcuts)
{
    // Digits, the separators / - . and blank, t and h in either case, and 0xF1 come back
    // unchanged; other letters and punctuation come back as 0, which drops them.
    for (const int c : {int('0'), int('9'), int('/'), int('-'), int('.'), int(' '), int('t'),
                        int('T'), int('h'), int('H'), 0xF1})
        EXPECT_EQ(FiltrarCaracter(c), c) << c;
    for (const int c : {'a', 'Z', 'x', '_', '[', '`'})
        EXPECT_EQ(FiltrarCaracter(c), 0) << c;
}

} // namespace
