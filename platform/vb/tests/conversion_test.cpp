/*
 * Checks the VB conversion functions against tables of inputs and expected results under the
 * Spanish regional settings the tests run with: a comma for decimals, a point for thousands, and
 * dates with the day first. Each table-driven test loops over its rows and names the input with
 * SCOPED_TRACE, so a failing row can be found. vbErrorOf reports the VB error number a call
 * raises, and 0 when it raises none. Rounding is checked to be half to even. Strings are read with
 * the regional separators, except by Val. Objects are followed through their default member before
 * they are converted.
 */
#include "vb/conversion.h"
#include "vb/operators.h"
#include "vb/error.h"
#include "vb/regional.h"

#include "vbtest.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>

using vb::Currency;
using vb::Date;
using vb::Variant;

namespace {

TEST(Conversion, IntegersRoundHalfToEvenAndOverflow)
{
    // The expected value is checked only for functions whose error column is 0: intError covers
    // CInt and byteError covers CByte.
    struct Row {
        Variant in;
        int expected; // for CInt, CLng and CByte alike, when in range
        int intError, byteError;
    };
    // 1.5 and 2.5 both round to 2, half to even, while 2.5000001 lies above the half and gives 3.
    // Byte overflows below 0 and above 255, so -2.5 (which becomes -2) and True (which becomes -1)
    // fail only for CByte. " 1.000 " reads as 1000 because the point is the thousands separator.
    // Currency{25000} is 2,5 and rounds to 2.
    const Row rows[] = {
        {0.5, 0, 0, 0},
        {1.5, 2, 0, 0},
        {2.5, 2, 0, 0},
        {-2.5, -2, 0, vb::err::Overflow},
        {2.5000001, 3, 0, 0},
        {u"3,5", 4, 0, 0},
        {u" 1.000 ", 1000, 0, vb::err::Overflow},
        {true, -1, 0, vb::err::Overflow},
        {Variant(), 0, 0, 0},
        {Currency{25000}, 2, 0, 0},
        {255.4, 255, 0, 0},
        {255.5, 256, 0, vb::err::Overflow},
        {32767.5, 32768, vb::err::Overflow, vb::err::Overflow},
        {-32768.5, -32768, 0, vb::err::Overflow},
        {u"abc", 0, vb::err::TypeMismatch, vb::err::TypeMismatch},
        {Variant::null(), 0, vb::err::InvalidUseOfNull, vb::err::InvalidUseOfNull},
    };
    for (const Row &r : rows) {
        // CStr raises on Null, as tested further down, so the trace prints the word Null in its
        // place.
        SCOPED_TRACE(vb::CStr(r.in.isNull() ? Variant(u"Null") : r.in).toStdString());
        EXPECT_EQ(vbErrorOf([&] { vb::CInt(r.in); }), r.intError);
        EXPECT_EQ(vbErrorOf([&] { vb::CByte(r.in); }), r.byteError);
        if (r.intError == 0) {
            EXPECT_EQ(vb::CInt(r.in), r.expected);
        }
        if (r.byteError == 0) {
            EXPECT_EQ(vb::CByte(r.in), r.expected);
        }
        // CLng is held to the same expected value wherever CInt succeeds or only overflows. Rows
        // that fail by type mismatch or Null are not checked against CLng.
        if (r.intError == 0 || r.intError == vb::err::Overflow) {
            EXPECT_EQ(vb::CLng(r.in), r.expected);
        }
    }
    // At the Long limits, 2147483647.5 rounds half to even up to 2147483648 and overflows.
    // -2147483648.4 rounds to INT32_MIN and fits.
    EXPECT_EQ(vbErrorOf([] { vb::CLng(2147483647.5); }), vb::err::Overflow);
    EXPECT_EQ(vb::CLng(-2147483648.4), INT32_MIN);
}

TEST(Conversion, StringsReadWithRegionalSeparators)
{
    struct Row {
        const char16_t *text;
        double expected;
        bool numeric;
    };
    // "1.5" gives 15 because the point only groups thousands, while ",5" is accepted and ".5" is
    // not. A trailing minus or enclosing parentheses make a number negative, but a minus inside
    // parentheses is rejected. A euro sign may stand before or after the number. "&HFFFF" comes
    // out as -1.
    const Row rows[] = {
        {u"1,5", 1.5, true},
        {u"1.234,5", 1234.5, true},
        {u"1.5", 15, true}, // "." is the thousands separator here, as VB reads it
        {u"  -3  ", -3, true},
        {u"+7", 7, true},
        {u"5-", -5, true},
        {u"(2,5)", -2.5, true},
        {u"1,5E3", 1500, true},
        {u"2D-2", 0.02, true},
        {u"12 €", 12, true},
        {u"-€3", -3, true},
        {u"&HFF", 255, true},
        {u"&HFFFF", -1, true},
        {u"&O17", 15, true},
        {u",5", 0.5, true},
        {u"", 0, false},
        {u" ", 0, false},
        {u"abc", 0, false},
        {u"1,2,3", 0, false},
        {u"1E", 0, false},
        {u"(-1)", 0, false},
        {u".5", 0, false},
    };
    for (const Row &r : rows) {
        const Variant v(r.text);
        SCOPED_TRACE(v.asString().toStdString());
        // IsNumeric and CDbl must agree. Each string IsNumeric accepts converts to the expected
        // double, and each string it rejects makes CDbl raise a type mismatch.
        EXPECT_EQ(vb::IsNumeric(v), r.numeric);
        if (r.numeric) {
            EXPECT_DOUBLE_EQ(vb::CDbl(v), r.expected);
        } else {
            EXPECT_EQ(vbErrorOf([&] { vb::CDbl(v); }), vb::err::TypeMismatch);
        }
    }
}

TEST(Conversion, CStrOfEachType)
{
    struct Row {
        Variant in;
        const char16_t *expected;
    };
    // Booleans print as the regional words. A Double keeps at most 15 significant digits and a
    // Single 7. 1e15 switches to exponent form, while the 15-digit 123456789012345 does not.
    // Values below 0.0001 also switch to exponent form, and -0.0 prints as 0. Currency is held in
    // ten-thousandths, so 15000 prints as 1,5. A Date with whole part 0 prints only the time, and
    // one with no fraction prints only the date. The negative serial -1.25 is 29/12/1899 at 6:00.
    const Row rows[] = {
        {Variant(), u""},
        {true, u"Verdadero"},
        {false, u"Falso"},
        {uint8_t(200), u"200"},
        {int16_t(-5), u"-5"},
        {1.5, u"1,5"},
        {-0.25, u"-0,25"},
        {-0.0, u"0"},
        {1.0 / 3.0, u"0,333333333333333"},
        {float(1.0 / 3.0), u"0,3333333"},
        {123456789012345.0, u"123456789012345"},
        {1e15, u"1E+15"},
        {1.5e-7, u"1,5E-07"},
        {0.0001, u"0,0001"},
        {0.00001, u"1E-05"},
        {Currency{15000}, u"1,5"},
        {Currency{-1}, u"-0,0001"},
        {Currency{10000000}, u"1000"},
        {Currency{1234500}, u"123,45"},
        {Currency{INT64_MIN}, u"-922337203685477,5808"},
        {Date{45000.5}, u"15/03/2023 12:00:00"},
        {Date{45000}, u"15/03/2023"},
        {Date{0.25}, u"6:00:00"},
        {Date{-1.25}, u"29/12/1899 6:00:00"},
        {Variant::error(5), u"Error 5"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(vb::CStr(r.in), QString::fromUtf16(r.expected));
    EXPECT_EQ(vbErrorOf([] { vb::CStr(Variant::null()); }), vb::err::InvalidUseOfNull);
    // An exponent beyond the double range raises Overflow rather than a type mismatch.
    EXPECT_EQ(vbErrorOf([] { vb::CDbl(u"1E400"); }), vb::err::Overflow);
}

TEST(Conversion, ValReadsTheLeadingNumberWithAPoint)
{
    struct Row {
        const char16_t *text;
        double expected;
    };
    // Val ignores the regional settings: only a point is a decimal, so "1,5" stops at the comma
    // and gives 1. Spaces, tabs and line feeds are skipped anywhere, so "  1 2 3" gives 123. d
    // works as an exponent like e, and a dangling "e" is ignored. "&HFFFF" and "&HFFFFFFFF" give
    // -1, but "&H10000" gives 65536.
    const Row rows[] = {
        {u"  1 2 3", 123},     {u"1,5", 1},           {u"1.5", 1.5},         {u"-1.5e2x", -150},
        {u"24 and 57", 24},  {u"1d2", 100},         {u"&HFFFF", -1},       {u"&H10000", 65536},
        {u"&O17", 15},         {u"&HFFFFFFFF", -1},   {u"abc", 0},           {u".", 0},
        {u"", 0},              {u"\t-\n3", -3},       {u"1e", 1},            {u"0.000001", 1e-6},
    };
    for (const Row &r : rows)
        EXPECT_DOUBLE_EQ(vb::Val(QString::fromUtf16(r.text)), r.expected) << QString::fromUtf16(r.text).toStdString();
    EXPECT_EQ(vbErrorOf([] { vb::Val(QStringLiteral("1e999")); }), vb::err::Overflow);
}

TEST(Conversion, CDateReadsTheRegionalShortDateOrder)
{
    struct Row {
        const char16_t *text;
        int year, month, day, seconds; // year 0: not a date
    };
    // "3/15/2023" cannot be day first because there is no month 15, so it is read month first.
    // Two-digit years up to 29 go to the 2000s and 30 upward to the 1900s. A time alone lands on
    // day 0, 30/12/1899. ",6" of a second rounds up to the next second, while ".400" does not. A
    // month and year alone give day 1. "p. m." is the regional afternoon marker.
    const Row rows[] = {
        {u"15/03/2023", 2023, 3, 15, 0},
        {u"3/15/2023", 2023, 3, 15, 0}, // no month 15: day and month swap
        {u"15-mar-2023", 2023, 3, 15, 0},
        {u"15 de marzo de 2023", 2023, 3, 15, 0},
        {u"March 15, 2023", 2023, 3, 15, 0},
        {u"2023-03-15", 2023, 3, 15, 0},
        {u"2023-03-15T10:30:00", 2023, 3, 15, 37800},
        {u"2023-03-15 10:30:00.400", 2023, 3, 15, 37800},
        {u"10:30:00,6", 1899, 12, 30, 37801},
        {u"1/2/29", 2029, 2, 1, 0},
        {u"1/2/30", 1930, 2, 1, 0},
        {u"29/02/2024", 2024, 2, 29, 0},
        {u"15/03/2023 10:30:15", 2023, 3, 15, 37815},
        {u"12/2024", 2024, 12, 1, 0},
        {u"10:30", 1899, 12, 30, 37800},
        {u"10:30 p. m.", 1899, 12, 30, 81000},
        {u"12:00 AM", 1899, 12, 30, 0},
        {u"29/02/2023", 0, 0, 0, 0},
        {u"31/04/2023", 0, 0, 0, 0},
        {u"25:00", 0, 0, 0, 0},
        {u"hola", 0, 0, 0, 0},
        {u"5", 0, 0, 0, 0},
        {u"", 0, 0, 0, 0},
    };
    for (const Row &r : rows) {
        const Variant v(r.text);
        SCOPED_TRACE(v.asString().toStdString());
        EXPECT_EQ(vb::IsDate(v), r.year != 0);
        if (r.year == 0) {
            EXPECT_EQ(vbErrorOf([&] { vb::CDate(v); }), vb::err::TypeMismatch);
            continue;
        }
        // The whole part of the serial counts days from 30/12/1899 and the fraction is the time of
        // day. For 10:30, the fraction 0.4375 times 86400 is 37800 seconds.
        const double serial = vb::CDate(v).serial;
        const double day = std::floor(serial);
        EXPECT_EQ(QDate(1899, 12, 30).addDays(qint64(day)), QDate(r.year, r.month, r.day));
        EXPECT_EQ(std::lround((serial - day) * 86400), r.seconds);
    }
    // A number is taken directly as a serial. 1e7 days lies beyond the last date the type can
    // hold, so it overflows.
    EXPECT_EQ(vbErrorOf([] { vb::CDate(1e7); }), vb::err::Overflow);
    EXPECT_EQ(vb::CDate(2.5).serial, 2.5);
}

TEST(Conversion, CurrencyIsExactAndRoundsHalfToEven)
{
    // Currency is a 64-bit count of ten-thousandths, so INT64_MAX is its largest value. A fifth
    // decimal rounds half to even: 0,00005 gives 0 and 0,00015 gives 2 (1,5 ten-thousandths become
    // 2). The double 0.1 lands exactly on 1000.
    EXPECT_EQ(vb::CCur(u"922.337.203.685.477,5807").scaled, INT64_MAX);
    EXPECT_EQ(vb::CCur(u"0,00005").scaled, 0);
    EXPECT_EQ(vb::CCur(u"0,00015").scaled, 2);
    EXPECT_EQ(vb::CCur(u"-1,23456").scaled, -12346);
    EXPECT_EQ(vb::CCur(int32_t(7)).scaled, 70000);
    EXPECT_EQ(vb::CCur(0.1).scaled, 1000);
    EXPECT_EQ(vbErrorOf([] { vb::CCur(u"922.337.203.685.478"); }), vb::err::Overflow);
    EXPECT_EQ(vbErrorOf([] { vb::CCur(1e16); }), vb::err::Overflow);
}

TEST(Conversion, BooleansAndSingles)
{
    // CBool accepts the regional and the English words in any letter case, and any nonzero number,
    // even a fraction inside a string. Other words raise a type mismatch.
    EXPECT_TRUE(vb::CBool(u"Verdadero"));
    EXPECT_TRUE(vb::CBool(u"true"));
    EXPECT_FALSE(vb::CBool(u"FALSO"));
    EXPECT_TRUE(vb::CBool(u"-0,5"));
    EXPECT_FALSE(vb::CBool(Variant()));
    EXPECT_TRUE(vb::CBool(Currency{1}));
    EXPECT_EQ(vbErrorOf([] { vb::CBool(u"sí"); }), vb::err::TypeMismatch);
    EXPECT_EQ(vbErrorOf([] { vb::CBool(Variant::null()); }), vb::err::InvalidUseOfNull);
    EXPECT_FLOAT_EQ(vb::CSng(u"1,25"), 1.25f);
    EXPECT_EQ(vbErrorOf([] { vb::CSng(1e300); }), vb::err::Overflow);
}

TEST(Conversion, IsNumericAndIsDateByType)
{
    // Empty counts as numeric but not as a date. A Date value is not numeric, and a Double is not
    // a date.
    EXPECT_TRUE(vb::IsNumeric(Variant()));
    EXPECT_TRUE(vb::IsNumeric(true));
    EXPECT_FALSE(vb::IsNumeric(Variant::null()));
    EXPECT_FALSE(vb::IsNumeric(Date{1}));
    EXPECT_FALSE(vb::IsDate(1.0));
    EXPECT_TRUE(vb::IsDate(Date{1}));
    EXPECT_FALSE(vb::IsDate(Variant()));
    // Objects answer through their default value; Nothing is neither.
    EXPECT_TRUE(vb::IsNumeric(field(u"1,5")));
    EXPECT_FALSE(vb::IsNumeric(field(Variant::null())));
    EXPECT_FALSE(vb::IsNumeric(Variant::nothing()));
    EXPECT_TRUE(vb::IsDate(field(u"15/03/2023")));
    EXPECT_FALSE(vb::IsDate(field(int16_t(1))));
    EXPECT_FALSE(vb::IsDate(Variant::nothing()));
}

TEST(Conversion, IntFixRoundAbsSgnKeepTheType)
{
    struct Row {
        Variant result;
        Variant expected;
    };
    // Each expected value carries the Variant type that the function must return. Int and Fix of a
    // Double stay Double, a numeric string becomes Double, and True becomes the Integer -1. Int
    // floors toward minus infinity and Fix cuts toward zero. Currency rounds half to even at its
    // own scale, so 1,25 gives 1,2 and 1,35 gives 1,4. Abs widens when the negation does not fit:
    // Integer -32768 becomes a Long, and INT32_MIN becomes a Double. Null passes through, and
    // Empty gives Integer 0.
    const Row rows[] = {
        {vb::Int(-2.5), -3.0},
        {vb::Fix(-2.5), -2.0},
        {vb::Int(u"2,7"), 2.0},
        {vb::Int(int16_t(4)), int16_t(4)},
        {vb::Int(Currency{-15000}), Currency{-20000}},
        {vb::Fix(Currency{-15000}), Currency{-10000}},
        {vb::Int(Date{45000.75}), Date{45000}},
        {vb::Int(true), int16_t(-1)},
        {vb::Round(2.5), 2.0},
        {vb::Round(3.5), 4.0},
        {vb::Round(-2.5), -2.0},
        {vb::Round(1.2345, 2), 1.23},
        {vb::Round(Currency{12500}, 1), Currency{12000}},
        {vb::Round(Currency{13500}, 1), Currency{14000}},
        {vb::Round(Currency{-12500}, 1), Currency{-12000}},
        {vb::Round(float(2.5)), float(2)},
        {vb::Abs(int16_t(-32768)), int32_t(32768)},
        {vb::Abs(int32_t(INT32_MIN)), 2147483648.0},
        {vb::Abs(Currency{-5}), Currency{5}},
        {vb::Abs(u"-3"), 3.0},
        {vb::Int(Variant::null()), Variant::null()},
        {vb::Round(Variant::null(), 2), Variant::null()},
        {vb::Abs(Variant()), int16_t(0)},
    };
    for (const Row &r : rows)
        EXPECT_TRUE(r.result.sameAs(r.expected)) << r.result.typeName().toStdString() << " " << vb::CStr(r.result).toStdString();
    // A negative count of decimals is an invalid procedure call. Sgn gives -1, 0 or 1 for any
    // numeric type and 0 for Empty, and it raises on Null.
    EXPECT_EQ(vbErrorOf([] { vb::Round(1.0, -1); }), vb::err::InvalidProcedureCall);
    EXPECT_EQ(vb::Sgn(-0.1), -1);
    EXPECT_EQ(vb::Sgn(Currency{3}), 1);
    EXPECT_EQ(vb::Sgn(Variant()), 0);
    EXPECT_EQ(vbErrorOf([] { vb::Sgn(Variant::null()); }), vb::err::InvalidUseOfNull);
}

// An object whose default member is the object itself.
class Mirror : public vb::Dispatch {
public:
    // Every name is reported as unknown, so the only way in is through the default member.
    int memberId(const QString &) const override { return vb::kUnknownMember; }
    // Returns a reference to this same object whatever the member or call kind, so following the
    // default value never reaches a plain value.
    Variant invoke(int, vb::CallKind, std::span<Variant>) override { return Variant(vb::DispatchRef(this)); }
    QString className() const override { return QStringLiteral("Mirror"); }
};

TEST(Conversion, DefaultValuesAreFollowedToAValue)
{
    // Two levels of default values are followed to reach 2,5 and 2, and addition keeps the Integer
    // type.
    EXPECT_DOUBLE_EQ(vb::CDbl(field(field(u"2,5"))), 2.5);
    EXPECT_TRUE(vb::add(field(field(int16_t(2))), int16_t(1)).sameAs(int16_t(3)));
    const Variant mirror(vb::DispatchRef(new Mirror));
    // An object whose default value is itself ends in a type mismatch, both in conversion and in
    // arithmetic. Asking Nothing for its default value raises ObjectVariableNotSet.
    EXPECT_EQ(vbErrorOf([&] { vb::CDbl(mirror); }), vb::err::TypeMismatch);
    EXPECT_EQ(vbErrorOf([&] { vb::add(mirror, int16_t(1)); }), vb::err::TypeMismatch);
    EXPECT_EQ(vbErrorOf([] { vb::defaultValue(Variant::nothing()); }), vb::err::ObjectVariableNotSet);
}

} // namespace
