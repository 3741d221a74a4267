/*
 * Checks the string functions, the Hex and Oct conversions, and Like, against expected values.
 * Positions are 1-based, and searches return 0 when nothing is found. Out-of-range arguments raise
 * InvalidProcedureCall, as the table of bad calls shows. Each search, comparison and pattern is
 * tried in Binary mode, which works by code unit, and in Text mode, which ignores case. Where a
 * number becomes text, as in Join, the decimal comma comes from the Spanish settings every test
 * runs under.
 */
#include "vb/error.h"
#include "vb/like.h"
#include "vb/strings.h"

#include "vbtest.h"

#include <gtest/gtest.h>

using vb::CompareMode;
using vb::Variant;

namespace {

// A short name for Text comparison mode, which the calls below pass as their last argument.
const CompareMode Text = CompareMode::Text;

TEST(Strings, SlicesAndSearches)
{
    const QString s = QStringLiteral("Contabilidad");
    EXPECT_EQ(vb::Len(s), 12);
    EXPECT_EQ(vb::Left(s, 5), QStringLiteral("Conta"));
    EXPECT_EQ(vb::Left(s, 50), s);
    EXPECT_EQ(vb::Right(s, 4), QStringLiteral("idad"));
    EXPECT_EQ(vb::Mid(s, 6), QStringLiteral("bilidad"));
    EXPECT_EQ(vb::Mid(s, 6, 3), QStringLiteral("bil"));
    EXPECT_EQ(vb::Mid(s, 20, 3), QString());
    // In "Contabilidad" the letter a sits at 5 and 11. Starting at 6 finds the second one, a start
    // of 13 is past the end and gives 0, and an empty search string is found at the start
    // position.
    EXPECT_EQ(vb::InStr(s, QStringLiteral("a")), 5);
    EXPECT_EQ(vb::InStr(6, s, QStringLiteral("a")), 11);
    EXPECT_EQ(vb::InStr(s, QStringLiteral("BIL")), 0);
    EXPECT_EQ(vb::InStr(s, QStringLiteral("BIL"), Text), 6);
    EXPECT_EQ(vb::InStr(3, s, QString()), 3);
    EXPECT_EQ(vb::InStr(QString(), QString()), 0);
    EXPECT_EQ(vb::InStr(13, s, QStringLiteral("a")), 0);
    EXPECT_EQ(vb::InStrRev(s, QStringLiteral("a")), 11);
    // InStrRev searches backward from the given start, so starting at 10 skips the a at 11 and
    // finds the one at 5. A start of -1 means the end of the string, and a start past the end
    // gives 0.
    EXPECT_EQ(vb::InStrRev(s, QStringLiteral("a"), 10), 5);
    EXPECT_EQ(vb::InStrRev(s, QStringLiteral("CON"), -1, Text), 1);
    EXPECT_EQ(vb::InStrRev(s, QStringLiteral("a"), 20), 0);

    struct Bad {
        const char *call;
        std::function<void()> f;
    };
    // Every one of these calls must raise InvalidProcedureCall. The list covers negative lengths,
    // a 0 where a 1-based position is expected, an empty fill string, a code above 255 and a Split
    // limit below -1.
    const Bad bad[] = {
        {"Left -1", [&] { vb::Left(s, -1); }},
        {"Mid 0", [&] { vb::Mid(s, 0); }},
        {"Mid length -1", [&] { vb::Mid(s, 1, -1); }},
        {"InStr 0", [&] { vb::InStr(0, s, QStringLiteral("a")); }},
        {"InStrRev 0", [&] { vb::InStrRev(s, QStringLiteral("a"), 0); }},
        {"Space -1", [] { vb::Space(-1); }},
        {"String empty", [] { vb::String(3, QString()); }},
        {"Chr 256", [] { vb::Chr(256); }},
        {"Asc empty", [] { vb::Asc(QString()); }},
        {"Split limit -2", [&] { vb::Split(s, QStringLiteral(" "), -2); }},
    };
    for (const Bad &b : bad)
        EXPECT_EQ(vbErrorOf(b.f), vb::err::InvalidProcedureCall) << b.call;
}

TEST(Strings, MidStatementOverwritesInPlace)
{
    QString s = QStringLiteral("abcdef");
    // MidAssign overwrites in place and never changes the length. "123456" written at 5 in a
    // six-character string fits only two characters, giving "aXYd12". A length of 1 keeps only the
    // first Z.
    vb::MidAssign(s, 2, QStringLiteral("XY"));
    EXPECT_EQ(s, QStringLiteral("aXYdef"));
    vb::MidAssign(s, 5, QStringLiteral("123456"));
    EXPECT_EQ(s, QStringLiteral("aXYd12"));
    vb::MidAssign(s, 1, 1, QStringLiteral("ZZZ"));
    EXPECT_EQ(s, QStringLiteral("ZXYd12"));
    // Position 7 lies past the end of a six-character string, so the call raises an error instead
    // of appending.
    EXPECT_EQ(vbErrorOf([&] { vb::MidAssign(s, 7, QStringLiteral("x")); }), vb::err::InvalidProcedureCall);
}

TEST(Strings, ReplaceSplitJoinFilter)
{
    EXPECT_EQ(vb::Replace(QStringLiteral("a-b-c-d"), QStringLiteral("-"), QStringLiteral("+")), QStringLiteral("a+b+c+d"));
    // A start of 3 drops everything before position 3 from the result, so "a-b-c-d" becomes
    // "b+c+d". A count of 2 replaces only the first two matches.
    EXPECT_EQ(vb::Replace(QStringLiteral("a-b-c-d"), QStringLiteral("-"), QStringLiteral("+"), 3), QStringLiteral("b+c+d"));
    EXPECT_EQ(vb::Replace(QStringLiteral("a-b-c-d"), QStringLiteral("-"), QString(), 1, 2), QStringLiteral("abc-d"));
    EXPECT_EQ(vb::Replace(QStringLiteral("Año AÑO"), QStringLiteral("año"), QStringLiteral("x"), 1, -1, Text), QStringLiteral("x x"));
    // An empty search string leaves the text as it is.
    EXPECT_EQ(vb::Replace(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));

    // The default delimiter is a single space, so two spaces in a row give an empty element. An
    // empty string splits to an empty list, and an empty delimiter gives the whole string as one
    // element.
    EXPECT_EQ(vb::Split(QStringLiteral("a b  c")), (QStringList{"a", "b", "", "c"}));
    EXPECT_EQ(vb::Split(QStringLiteral("a,b,c"), QStringLiteral(","), 2), (QStringList{"a", "b,c"}));
    EXPECT_EQ(vb::Split(QStringLiteral("aXbxc"), QStringLiteral("x"), -1, Text), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(vb::Split(QString()).isEmpty());
    EXPECT_EQ(vb::Split(QStringLiteral("abc"), QString()), QStringList{"abc"});
    EXPECT_EQ(vb::Join(QStringList{"a", "b"}, QStringLiteral(", ")), QStringLiteral("a, b"));
    const Variant array(vb::SafeArray::fromList({Variant(int16_t(1)), Variant(1.5), Variant(u"x")}));
    // The Double 1.5 joins as "1,5" because the Spanish decimal comma is in force.
    EXPECT_EQ(vb::Join(array, QStringLiteral(";")), QStringLiteral("1;1,5;x"));
    EXPECT_EQ(vbErrorOf([] { vb::Join(Variant(u"x")); }), vb::err::TypeMismatch);
    EXPECT_EQ(vb::Filter(QStringList{"Lunes", "martes", "LUNA"}, QStringLiteral("lun"), true, Text), (QStringList{"Lunes", "LUNA"}));
    // In Binary mode only "Lunes" contains "Lun", so excluding matches keeps "LUNA" as well as
    // "martes".
    EXPECT_EQ(vb::Filter(QStringList{"Lunes", "martes", "LUNA"}, QStringLiteral("Lun"), false), (QStringList{"martes", "LUNA"}));
}

TEST(Strings, CaseSpacingAndCharacters)
{
    // Trim removes spaces only, so the tab and the space inside stay.
    EXPECT_EQ(vb::Trim(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
    EXPECT_EQ(vb::LTrim(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(vb::RTrim(QStringLiteral("  a ")), QStringLiteral("  a"));
    EXPECT_EQ(vb::UCase(QStringLiteral("año")), QStringLiteral("AÑO"));
    EXPECT_EQ(vb::LCase(QStringLiteral("ÁRBOL")), QStringLiteral("árbol"));
    EXPECT_EQ(vb::Space(3), QStringLiteral("   "));
    EXPECT_EQ(vb::String(3, QStringLiteral("xyz")), QStringLiteral("xxx"));
    EXPECT_EQ(vb::StrReverse(QStringLiteral("abc")), QStringLiteral("cba"));
    EXPECT_EQ(vb::StrComp(QStringLiteral("a"), QStringLiteral("B")), 1);
    EXPECT_EQ(vb::StrComp(QStringLiteral("a"), QStringLiteral("B"), Text), -1);
    EXPECT_EQ(vb::StrComp(QStringLiteral("a"), QStringLiteral("A"), Text), 0);
    EXPECT_EQ(vb::Chr(65), QStringLiteral("A"));
    // Chr and Asc map through a code page in which 128 is the euro sign and 241 is ñ. A character
    // outside it, such as Ω, gives 63, the code of '?'.
    EXPECT_EQ(vb::Chr(128), QStringLiteral("€"));
    EXPECT_EQ(vb::Chr(241), QStringLiteral("ñ"));
    EXPECT_EQ(vb::Asc(QStringLiteral("€uro")), 128);
    EXPECT_EQ(vb::Asc(QStringLiteral("ñ")), 241);
    EXPECT_EQ(vb::Asc(QStringLiteral("Ω")), 63);
    EXPECT_EQ(vb::AscW(QStringLiteral("€")), 0x20AC);
    // AscW reads the code unit as a signed 16-bit number, so 0xFFFF gives -1, and ChrW(-1) maps
    // back to 0xFFFF.
    EXPECT_EQ(vb::AscW(QString(QChar(0xFFFF))), -1);
    EXPECT_EQ(vb::ChrW(-1), QString(QChar(0xFFFF)));
}

TEST(Strings, HexAndOct)
{
    struct Row {
        Variant value;
        const char *hex, *oct;
    };
    // Integer -1 is four hex digits and Long -1 is eight, which shows the width follows the type.
    // 10.5 rounds half even to 10, giving A. True counts as Integer -1, and Empty counts as 0.
    const Row rows[] = {
        {int16_t(255), "FF", "377"},   {int16_t(-1), "FFFF", "177777"},   {int32_t(-1), "FFFFFFFF", "37777777777"},
        {uint8_t(16), "10", "20"},     {65536.0, "10000", "200000"},      {10.5, "A", "12"},
        {u"255", "FF", "377"},         {Variant(), "0", "0"},             {true, "FFFF", "177777"},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(vb::Hex(r.value), QLatin1String(r.hex));
        EXPECT_EQ(vb::Oct(r.value), QLatin1String(r.oct));
    }
    EXPECT_EQ(vbErrorOf([] { vb::Hex(Variant::null()); }), vb::err::InvalidUseOfNull);
    // 1e10 does not fit a Long, so Hex raises Overflow.
    EXPECT_EQ(vbErrorOf([] { vb::Hex(1e10); }), vb::err::Overflow);
}

TEST(Like, Patterns)
{
    struct Row {
        const char16_t *text, *pattern;
        bool binary, text_;
    };
    // Each row gives the expected result in Binary and in Text mode. Brackets hold a set, so [*],
    // [?] and [-] match those characters literally, and an empty [] matches no character at all. ?
    // needs exactly one character, so "ab" does not match "a?b". In Binary mode á lies outside
    // [a-c] and Á differs from á, while Text mode matches both. The long run of a's checks that a
    // pattern with many stars still fails when nothing can match.
    const Row rows[] = {
        {u"aBBBa", u"a*a", true, true},
        {u"F", u"[A-Z]", true, true},
        {u"f", u"[A-Z]", false, true},
        {u"F", u"[!A-Z]", false, false},
        {u"a2a", u"a#a", true, true},
        {u"aMa", u"a[L-P]#[!c-e]", false, false},
        {u"aM5b", u"a[L-P]#[!c-e]", true, true},
        {u"BAT123khg", u"B?T*", true, true},
        {u"CAT123khg", u"B?T*", false, false},
        {u"ab", u"a?b", false, false},
        {u"", u"*", true, true},
        {u"", u"", true, true},
        {u"a", u"", false, false},
        {u"abc", u"a[]bc", true, true},
        {u"a*b", u"a[*]b", true, true},
        {u"axb", u"a[*]b", false, false},
        {u"a?", u"a[?]", true, true},
        {u"x-y", u"x[-]y", true, true},
        {u"ÁRBOL", u"ár*", false, true},
        {u"ábaco", u"[a-c]*", false, true},
        {u"Zeta", u"[a-c]*", false, false},
        {u"factura 2024.pdf", u"*.pdf", true, true},
        {u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", u"*a*a*a*a*a*a*a*c", false, false},
        {u"mississippi", u"*sip*", true, true},
        {u"abc", u"abc*", true, true},
        {u"abc", u"ab", false, false},
    };
    // Each row runs in both modes, and the failure message names the pattern and, for Text, the
    // mode.
    for (const Row &r : rows) {
        const QString text = QString::fromUtf16(r.text);
        const QString pattern = QString::fromUtf16(r.pattern);
        EXPECT_EQ(vb::Like(text, pattern), r.binary) << text.toStdString() << " Like " << pattern.toStdString();
        EXPECT_EQ(vb::Like(text, pattern, Text), r.text_) << text.toStdString() << " Like " << pattern.toStdString() << " (Text)";
    }
    // An unclosed bracket and a range that runs backward, z-a, both raise InvalidPatternString.
    EXPECT_EQ(vbErrorOf([] { vb::Like(QStringLiteral("a"), QStringLiteral("[a")); }), vb::err::InvalidPatternString);
    EXPECT_EQ(vbErrorOf([] { vb::Like(QStringLiteral("a"), QStringLiteral("b[z-a]")); }), vb::err::InvalidPatternString);
}

} // namespace
