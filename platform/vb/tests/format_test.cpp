/*
 * Checks Format and the FormatNumber, FormatCurrency, FormatPercent and FormatDateTime functions
 * under the regional settings. In patterns, the point and the comma stand for the regional decimal
 * comma and thousands point. Rows of value, pattern and expected text go through expectFormats. It
 * passes the first-day-of-week and first-week-of-year settings to Format and compares as
 * std::string, so a failure prints both texts and the pattern. Dates come from sample(), a fixed
 * moment.
 */
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"

#include "vbtest.h"

#include <gtest/gtest.h>

using vb::Currency;
using vb::Date;
using vb::Variant;

namespace {

struct Row {
    Variant value;
    const char16_t *pattern;
    const char16_t *expected;
};

void expectFormats(const std::vector<Row> &rows, int firstDayOfWeek = 1, int firstWeekOfYear = 1)
{
    for (const Row &r : rows) {
        const QString pattern = QString::fromUtf16(r.pattern);
        EXPECT_EQ(vb::Format(r.value, pattern, firstDayOfWeek, firstWeekOfYear).toStdString(),
                  QString::fromUtf16(r.expected).toStdString())
            << "pattern " << pattern.toStdString();
    }
}

// Wednesday 15 March 2023, 14:05:09.
Date sample()
{
    // The time is added in seconds, 50709 after midnight, in the same way as the date tests build
    // their dates.
    return vb::DateAdd(QStringLiteral("s"), 14 * 3600 + 5 * 60 + 9, vb::DateSerial(2023, 3, 15));
}

TEST(Format, NumericPatterns)
{
    // These placeholders round half away from zero: 2.5 gives 3, -2.5 gives -3, and 0.125 gives
    // 0,13. 2.675 gives 2,68 even though its double lies just below that half. A value that rounds
    // to zero loses its sign. Each comma right before the point or at the end divides by 1000, and
    // % multiplies by 100. "E-" prints only a negative exponent's sign. Extra mantissa digits
    // shift the exponent, so 12345 gives 12,35E+03. The minus sign goes before a leading literal.
    expectFormats({
        {1234.567, u"#,##0.00", u"1.234,57"},
        {0.5, u"0.00", u"0,50"},
        {0.5, u"#.##", u",5"},
        {5, u"#.##", u"5,"},
        {2.5, u"0", u"3"},
        {-2.5, u"0", u"-3"},
        {0.125, u"0.00", u"0,13"},
        {2.675, u"0.00", u"2,68"},
        {-0.001, u"0.00", u"0,00"},
        {1234567, u"#,##0", u"1.234.567"},
        {1234567, u"#,##0,", u"1.235"},
        {1234567890, u"0,,", u"1235"},
        {1e20, u"#,##0", u"100.000.000.000.000.000.000"},
        {0.256, u"0%", u"26%"},
        {0.256, u"0.0%", u"25,6%"},
        {12345, u"0.00E+00", u"1,23E+04"},
        {0.00012, u"0.0E-00", u"1,2E-04"},
        {12345, u"0.00e-00", u"1,23e04"},
        {99999, u"0.0E+0", u"1,0E+5"},
        {12345, u"00.00E+00", u"12,35E+03"},
        {0, u"0.0E+00", u"0,0E+00"},
        {123, u"000000", u"000123"},
        {5551234, u"000-0000", u"555-1234"},
        {12345, u"\\$#,##0", u"$12.345"},
        {5, u"0\\", u"5"}, // a trailing backslash escapes nothing
        {1, u"\"Total: \"0", u"Total: 1"},
        {-5, u"\"Total: \"0", u"-Total: 5"},
        {1234.5, u"#,##0.00 €", u"1.234,50 €"},
        {Currency{12345678}, u"0.00", u"1234,57"},
        {Currency{-50000}, u"#,##0.0000", u"-5,0000"},
        {int32_t(7), u"0.0#", u"7,0"},
        {float(0.1), u"0.000000000", u"0,100000000"}, // a Single keeps its own 7 digits
        {1.234, u"0.0#", u"1,23"},
        {u"1234,5", u"0.0", u"1234,5"},
        {u"abc", u"0.0", u"abc"},
        {true, u"0", u"-1"},
        {Variant(), u"0.00", u"0,00"},
        {Date{45000.5}, u"0.00", u"45000,50"},
    });
}

TEST(Format, Sections)
{
    const Variant null = Variant::null();
    const char16_t *four = u"0.0;(0.0);\"cero\";\"nulo\"";
    // Sections apply to positive, negative, zero and Null values in that order. A negative
    // section's text replaces the minus sign. 0.01 prints as 0,0 but is not zero, so it uses the
    // first section. With no Null section, Null gives empty text. An empty pattern prints the
    // plain value.
    expectFormats({
        {5, four, u"5,0"},
        {-5, four, u"(5,0)"},
        {0, four, u"cero"},
        {null, four, u"nulo"},
        {0.01, four, u"0,0"}, // not zero, so not the zero section
        {-5, u"0;", u"-5"},   // an empty negative section borrows the positive one, sign and all
        {-5, u"0;;\\z", u"-5"},
        {0, u"0;-0;\\z\\e\\r\\o", u"zero"},
        {null, u"0", u""},
        {1, u"\"Sí\";\"No\";\"No\"", u"Sí"},
        {-1, u"\"Sí\";\"No\";\"No\"", u"No"},
        {Variant(), u"", u""},
        {1.5, u"", u"1,5"},
    });
}

TEST(Format, NamedFormats)
{
    const Date d = sample();
    // Format names are matched in any letter case. Yes/No, True/False and On/Off give regional
    // words. Medium Time uses a 12-hour clock with the regional afternoon marker.
    expectFormats({
        {1234.5, u"Currency", u"1.234,50 €"},
        {-1234.5, u"currency", u"-1.234,50 €"},
        {1234.567, u"Fixed", u"1234,57"},
        {1234.567, u"Standard", u"1.234,57"},
        {0.1234, u"Percent", u"12,34%"},
        {1234, u"Scientific", u"1,23E+03"},
        {1234.5, u"General Number", u"1234,5"},
        {0, u"Yes/No", u"No"},
        {5, u"Yes/No", u"Sí"},
        {true, u"True/False", u"Verdadero"},
        {0, u"On/Off", u"Desactivado"},
        {d, u"General Date", u"15/03/2023 14:05:09"},
        {d, u"Long Date", u"miércoles, 15 de marzo de 2023"},
        {d, u"Medium Date", u"15-mar-23"},
        {d, u"Short Date", u"15/03/2023"},
        {d, u"Long Time", u"14:05:09"},
        {d, u"Medium Time", u"02:05 p. m."},
        {d, u"Short Time", u"14:05"},
        {u"abc", u"Fixed", u"abc"},
    });
}

TEST(Format, DateAndTimeTokens)
{
    const Date d = sample();
    // Tokens match in any case, but a capital first letter on a day or month name capitalizes it,
    // while all capitals do not. m right after h is minutes, and n is always minutes. AM/PM keeps
    // the pattern's case, and AMPM gives the regional marker. y is the day of the year (31+28+15
    // gives 74), w the weekday from Sunday, and ww the week. Numbers format as serials, and
    // strings that read as dates work too.
    expectFormats({
        {d, u"dd/mm/yyyy", u"15/03/2023"},
        {d, u"DD/MM/YYYY", u"15/03/2023"},
        {d, u"d/m/yy", u"15/3/23"},
        {d, u"yyyymmdd", u"20230315"},
        {d, u"dddd d \\de mmmm", u"miércoles 15 de marzo"},
        {d, u"Dddd", u"Miércoles"},
        {d, u"ddd", u"mié"},
        {d, u"Ddd", u"Mié"},
        {d, u"Mmmm yyyy", u"Marzo 2023"},
        {d, u"MMMM", u"marzo"},
        {d, u"Mmm", u"Mar"},
        {d, u"hh:mm:ss", u"14:05:09"},
        {d, u"hhnnss", u"140509"},
        {d, u"h:nn AM/PM", u"2:05 PM"},
        {d, u"hh:mm am/pm", u"02:05 pm"},
        {d, u"h A/P", u"2 P"},
        {d, u"h AMPM", u"2 p. m."},
        {d, u"q", u"1"},
        {d, u"y", u"74"},
        {d, u"w", u"4"},
        {d, u"ww", u"11"},
        {d, u"ddddd", u"15/03/2023"},
        {d, u"dddddd", u"miércoles, 15 de marzo de 2023"},
        {d, u"ttttt", u"14:05:09"},
        {d, u"c", u"15/03/2023 14:05:09"},
        {Date{0.5}, u"hh:nn", u"12:00"},
        {Date{0}, u"h AM/PM", u"12 AM"},
        {45000, u"dd/mm/yyyy", u"15/03/2023"},
        {u"15/03/2023", u"yyyy", u"2023"},
        {u"hola", u"yyyy", u"hola"},
        {d, u"", u"15/03/2023 14:05:09"},
    });
    // With weeks from Monday and a first week of at least four days, 1 January 2021 is in week 53
    // and is weekday 5.
    expectFormats({{vb::DateSerial(2021, 1, 1), u"ww", u"53"}, {vb::DateSerial(2021, 1, 1), u"w", u"5"}}, 2, 2);
    expectFormats({{vb::DateSerial(2021, 1, 1), u"w", u"5"}}, 0, 0); // regional: weeks from Monday
}

TEST(Format, StringPatterns)
{
    const Variant null = Variant::null();
    // @ pads with spaces on the left unless ! is given, while & adds nothing. Text longer than its
    // placeholders is kept whole. With !, the placeholders fill from the left and the last one
    // takes what remains, so "abcdef" splits after three. > and < change case. The second section
    // serves the empty string and Null.
    expectFormats({
        {u"abc", u"@@@@@", u"  abc"},
        {u"abc", u"&&&&&", u"abc"},
        {u"abc", u"!@@@@@", u"abc  "},
        {u"abcdef", u"@@@", u"abcdef"},
        {u"abcdef", u"!@@@-@", u"abc-def"},
        {u"5551234", u"@@@-@@@@", u"555-1234"},
        {u"abc", u">", u"ABC"},
        {u"ABC", u"<@@@@", u" abc"},
        {u"", u"@;\\v\\a\\c\\í\\o", u"vacío"},
        {null, u"@;\"sin dato\"", u"sin dato"},
        {int16_t(123), u"@@@@@", u"  123"},
    });
}

TEST(Format, NumberCurrencyPercentAndDateTimeFunctions)
{
    // The optional arguments are digits after the point, then leading zero, parentheses for
    // negatives and grouping. -2 keeps the regional default, kTristateFalse drops the leading 0 or
    // the thousands point, and kTristateTrue wraps negatives in parentheses. 1234.5 and "2,5"
    // round up.
    EXPECT_EQ(vb::FormatNumber(1234.567), QStringLiteral("1.234,57"));
    EXPECT_EQ(vb::FormatNumber(1234.5, 0), QStringLiteral("1.235"));
    EXPECT_EQ(vb::FormatNumber(-0.5, 1, vb::kTristateFalse), QStringLiteral("-,5"));
    EXPECT_EQ(vb::FormatNumber(-1234.5, 2, vb::kTristateTrue, vb::kTristateTrue), QStringLiteral("(1.234,50)"));
    EXPECT_EQ(vb::FormatNumber(1234.5, 1, -2, -2, vb::kTristateFalse), QStringLiteral("1234,5"));
    EXPECT_EQ(vb::FormatNumber(u"2,5", 0), QStringLiteral("3"));
    EXPECT_EQ(vbErrorOf([] { vb::FormatNumber(u"x"); }), vb::err::TypeMismatch);
    EXPECT_EQ(vb::FormatCurrency(1234.5), QStringLiteral("1.234,50 €"));
    EXPECT_EQ(vb::FormatCurrency(-1, 2, -2, vb::kTristateTrue), QStringLiteral("(1,00 €)"));
    EXPECT_EQ(vb::FormatCurrency(Currency{-5}, 4), QStringLiteral("-0,0005 €"));
    EXPECT_EQ(vb::FormatPercent(0.1234), QStringLiteral("12,34%"));
    EXPECT_EQ(vb::FormatPercent(0.5, 0), QStringLiteral("50%"));

    const Date d = sample();
    EXPECT_EQ(vb::FormatDateTime(d), QStringLiteral("15/03/2023 14:05:09"));
    EXPECT_EQ(vb::FormatDateTime(d, vb::kLongDate), QStringLiteral("miércoles, 15 de marzo de 2023"));
    EXPECT_EQ(vb::FormatDateTime(d, vb::kShortDate), QStringLiteral("15/03/2023"));
    EXPECT_EQ(vb::FormatDateTime(d, vb::kLongTime), QStringLiteral("14:05:09"));
    EXPECT_EQ(vb::FormatDateTime(d, vb::kShortTime), QStringLiteral("14:05"));
    EXPECT_EQ(vb::FormatDateTime(Date{0.5}), QStringLiteral("12:00:00"));
    // A named format beyond the defined constants is an invalid procedure call.
    EXPECT_EQ(vbErrorOf([&] { vb::FormatDateTime(d, 9); }), vb::err::InvalidProcedureCall);
}

} // namespace
