/*
 * Checks the runtime's operators against tables of cases, each naming an operator, its operands
 * and the expected result or error number. Every comparison goes through sameAs, and a failing
 * case prints the type and text of both sides, so a result with the right value but the wrong type
 * shows up as a failure. The tables cover type promotion on overflow, Null propagation, Currency
 * and Date arithmetic, three-valued logic, comparisons in Binary and Text mode, and operands
 * wrapped by field. Errors are read through vbErrorOf, which gives the number a failing call
 * raised.
 */
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/operators.h"

#include "vbtest.h"

#include <gtest/gtest.h>

using vb::CompareMode;
using vb::Currency;
using vb::Date;
using vb::Variant;

namespace {

using Binary = Variant (*)(const Variant &, const Variant &);

// One row of a binary operator table: a label for failure messages, the operator, its two operands
// and the expected result.
struct Case {
    const char *name;
    Binary op;
    Variant a, b, expected;
};

// Prints the type name and the value as CStr renders it. Null is spelled out rather than passed to
// CStr, so a Null result can still be printed.
std::string describe(const Variant &v)
{
    return v.typeName().toStdString() + " " + (v.isNull() ? std::string("Null") : vb::CStr(v).toStdString());
}

TEST(Operators, ArithmeticKeepsVbTypesAndPromotesOnOverflow)
{
    const Case cases[] = {
        {"Integer + Integer", vb::add, int16_t(2), int16_t(3), int16_t(5)},
        {"Integer overflow to Long", vb::add, int16_t(32767), int16_t(1), int32_t(32768)},
        {"Long overflow to Double", vb::multiply, int32_t(65536), int32_t(65536), 4294967296.0},
        {"Byte overflow to Integer", vb::add, uint8_t(200), uint8_t(100), int16_t(300)},
        {"Byte below zero to Integer", vb::subtract, uint8_t(1), uint8_t(2), int16_t(-1)},
        {"Boolean is Integer", vb::add, true, true, int16_t(-2)},
        {"Empty takes the other type", vb::add, Variant(), uint8_t(5), uint8_t(5)},
        {"Empty + Empty", vb::add, Variant(), Variant(), int16_t(0)},
        {"Single + Long is Double", vb::add, float(1.5), int32_t(1), 2.5},
        {"Single + Integer is Single", vb::add, float(1.5), int16_t(1), float(2.5)},
        {"String + String joins", vb::add, u"1", u"2", u"12"},
        {"String + number adds", vb::add, u"1,5", int16_t(2), 3.5},
        {"String + Empty joins", vb::add, u"a", Variant(), u"a"},
        {"String - String subtracts", vb::subtract, u"5", u"2", 3.0},
        {"Null propagates", vb::add, Variant::null(), int16_t(1), Variant::null()},
        {"Null propagates in strings", vb::add, u"a", Variant::null(), Variant::null()},
        {"Currency exact", vb::add, Currency{1000}, Currency{2000}, Currency{3000}},
        {"Currency * Currency rounds half even", vb::multiply, Currency{5}, Currency{5000}, Currency{2}},
        {"Currency + Long", vb::add, Currency{5}, int32_t(1), Currency{10005}},
        {"Currency + Double is Currency", vb::add, Currency{10000}, 0.5, Currency{15000}},
        {"Date + number is Date", vb::add, Date{45000.25}, int16_t(1), Date{45001.25}},
        {"Date - number is Date", vb::subtract, Date{45000}, 0.5, Date{44999.5}},
        {"Date - Date is Double", vb::subtract, Date{45001}, Date{45000}, 1.0},
        {"Double / Double", vb::divide, int16_t(7), int16_t(2), 3.5},
        {"Single / Integer is Single", vb::divide, float(1), int16_t(4), float(0.25)},
        {"Long / Long is Double", vb::divide, int32_t(1), int32_t(4), 0.25},
        {"\\ rounds operands half even", vb::intDivide, 7.5, 2.5, int32_t(4)},
        {"\\ of Integers", vb::intDivide, int16_t(-7), int16_t(2), int16_t(-3)},
        {"\\ of Bytes", vb::intDivide, uint8_t(9), uint8_t(2), uint8_t(4)},
        {"\\ overflow to Long", vb::intDivide, int16_t(-32768), int16_t(-1), int32_t(32768)},
        {"Mod keeps dividend sign", vb::mod, int16_t(-7), int16_t(3), int16_t(-1)},
        {"Mod rounds operands", vb::mod, 10.5, 3.0, int32_t(1)},
        {"^ gives Double", vb::power, int16_t(2), int16_t(10), 1024.0},
        {"Null ^", vb::power, Variant::null(), int16_t(2), Variant::null()},
        {"& joins numbers", vb::concat, int16_t(1), 2.5, u"12,5"},
        {"& treats one Null as empty", vb::concat, Variant::null(), u"x", u"x"},
        {"& of two Nulls", vb::concat, Variant::null(), Variant::null(), Variant::null()},
    };
    // Each case is checked on its own, so one wrong case does not hide the rest.
    for (const Case &c : cases) {
        const Variant result = c.op(c.a, c.b);
        EXPECT_TRUE(result.sameAs(c.expected)) << c.name << ": got " << describe(result) << ", want " << describe(c.expected);
    }
}

TEST(Operators, ArithmeticErrors)
{
    struct Row {
        const char *name;
        Binary op;
        Variant a, b;
        int error;
    };
    const Row rows[] = {
        {"x / 0", vb::divide, int16_t(1), int16_t(0), vb::err::DivisionByZero},
        {"0 / 0", vb::divide, int16_t(0), int16_t(0), vb::err::Overflow},
        {"x \\ 0", vb::intDivide, int16_t(1), 0.4, vb::err::DivisionByZero},
        {"x Mod 0", vb::mod, int16_t(1), int16_t(0), vb::err::DivisionByZero},
        {"text + number", vb::add, u"abc", int16_t(1), vb::err::TypeMismatch},
        {"Double overflow", vb::multiply, 1e300, 1e300, vb::err::Overflow},
        {"Currency overflow", vb::multiply, Currency{INT64_MAX}, int16_t(2), vb::err::Overflow},
        {"\\ beyond Long", vb::intDivide, 1e12, int16_t(1), vb::err::Overflow},
        {"0 ^ -1", vb::power, int16_t(0), int16_t(-1), vb::err::InvalidProcedureCall},
        {"-8 ^ 0.5", vb::power, int16_t(-8), 0.5, vb::err::InvalidProcedureCall},
        {"array + 1", vb::add, Variant(vb::SafeArray::fromList({})), int16_t(1), vb::err::TypeMismatch},
    };
    for (const Row &r : rows)
        EXPECT_EQ(vbErrorOf([&] { r.op(r.a, r.b); }), r.error) << r.name;
}

TEST(Operators, Negation)
{
    // Negating the smallest Integer has no Integer result, so it moves up to Long, as addition
    // does.
    EXPECT_TRUE(vb::negate(int16_t(-32768)).sameAs(int32_t(32768)));
    // A Byte cannot hold a negative value, so negating one gives an Integer.
    EXPECT_TRUE(vb::negate(uint8_t(5)).sameAs(int16_t(-5)));
    EXPECT_TRUE(vb::negate(true).sameAs(int16_t(1)));
    EXPECT_TRUE(vb::negate(u"2").sameAs(-2.0));
    EXPECT_TRUE(vb::negate(Variant()).sameAs(int16_t(0)));
    EXPECT_TRUE(vb::negate(Variant::null()).isNull());
    EXPECT_EQ(vbErrorOf([] { vb::negate(Currency{INT64_MIN}); }), vb::err::Overflow);
}

// toNumber must read text exactly as arithmetic does. Under the Spanish settings " 2,5 " reads as
// 2.5, with the spaces around it allowed. Values that are already numbers, Currency and Date keep
// their own type, Empty becomes Integer 0 and True becomes -1.
TEST(Operators, ToNumberReadsWhatArithmeticReads)
{
    const struct {
        const char *name;
        Variant value, expected;
    } cases[] = {
        {"text", u" 2,5 ", 2.5},
        {"whole text", u"3", 3.0},
        {"Empty", Variant(), int16_t(0)},
        {"True", true, int16_t(-1)},
        {"Byte", uint8_t(7), uint8_t(7)},
        {"Currency", Currency{15000}, Currency{15000}},
        {"Date", Date{45000}, Date{45000}},
    };
    for (const auto &c : cases) {
        const Variant result = vb::toNumber(c.value);
        EXPECT_TRUE(result.sameAs(c.expected))
            << c.name << ": got " << describe(result) << ", want " << describe(c.expected);
    }
    EXPECT_EQ(vbErrorOf([] { vb::toNumber(u"tres"); }), vb::err::TypeMismatch);
    EXPECT_EQ(vbErrorOf([] { vb::toNumber(Variant(vb::SafeArray::fromList({}))); }),
              vb::err::TypeMismatch);
    // Null has no number, so unlike the operators, which pass Null through, toNumber raises
    // InvalidUseOfNull.
    EXPECT_EQ(vbErrorOf([] { vb::toNumber(Variant::null()); }), vb::err::InvalidUseOfNull);
}

TEST(Operators, LogicFollowsThreeValuedNull)
{
    const Variant N = Variant::null();
    // Null stands for an unknown truth value: the result is Null only when the known operand
    // cannot decide it. Null And False is False, but Null And True stays Null. On numbers the
    // operators work bit by bit: 12 And 10 is 1100 & 1010 = 1000 = 8. A Double is rounded to a
    // Long first, so 2.5 Or 1 is 2 Or 1 = 3.
    const Case cases[] = {
        {"True And False", vb::logicalAnd, true, false, false},
        {"Null And False", vb::logicalAnd, N, false, false},
        {"Null And True", vb::logicalAnd, N, true, N},
        {"Null Or True", vb::logicalOr, N, true, true},
        {"Null Or False", vb::logicalOr, false, N, N},
        {"Null Xor True", vb::logicalXor, N, true, N},
        {"True Eqv True", vb::logicalEqv, true, true, true},
        {"False Imp Null", vb::logicalImp, false, N, true},
        {"True Imp Null", vb::logicalImp, true, N, N},
        {"Null Imp True", vb::logicalImp, N, true, true},
        {"Null Imp False", vb::logicalImp, N, false, N},
        {"12 And 10", vb::logicalAnd, int16_t(12), int16_t(10), int16_t(8)},
        {"Byte Or Byte", vb::logicalOr, uint8_t(1), uint8_t(2), uint8_t(3)},
        {"Boolean And Integer", vb::logicalAnd, true, int16_t(6), int16_t(6)},
        {"Long Xor", vb::logicalXor, int32_t(70000), int16_t(1), int32_t(70001)},
        {"Double rounds", vb::logicalOr, 2.5, int16_t(1), int32_t(3)},
        {"Null And 0", vb::logicalAnd, N, int16_t(0), int16_t(0)},
        {"Byte Eqv Byte", vb::logicalEqv, uint8_t(0xF0), uint8_t(0xFF), uint8_t(0xF0)},
    };
    for (const Case &c : cases) {
        const Variant result = c.op(c.a, c.b);
        EXPECT_TRUE(result.sameAs(c.expected)) << c.name << ": got " << describe(result);
    }
    // Not flips every bit within the operand's type: Integer 0 gives -1 and Byte 0 gives 255.
    EXPECT_TRUE(vb::logicalNot(true).sameAs(false));
    EXPECT_TRUE(vb::logicalNot(int16_t(0)).sameAs(int16_t(-1)));
    // 0xF0 Eqv 0xFF is Not (0xF0 Xor 0xFF) = Not 0x0F, which within a Byte is 0xF0.
    EXPECT_TRUE(vb::logicalNot(uint8_t(0)).sameAs(uint8_t(255)));
    EXPECT_TRUE(vb::logicalNot(N).isNull());
}

TEST(Operators, Comparisons)
{
    struct Row {
        Variant a, b;
        int expected;
        CompareMode mode = CompareMode::Binary;
    };
    // The mode defaults to Binary, which orders by code unit, so "B" sorts before "a" and "á"
    // after "b". Text mode ignores case but keeps accents, so "a" sorts before "á". A number sorts
    // before any string, even one with the same digits, and Empty is equal to both 0 and "".
    const Row rows[] = {
        {int16_t(1), 1.0, 0},
        {int32_t(2), float(1.5), 1},
        {Currency{10000}, int16_t(1), 0},
        {Currency{1}, 0.0001, 0},
        {true, int16_t(-1), 0},
        {Variant(), int16_t(0), 0},
        {Variant(), u"", 0},
        {Variant(), u"a", -1},
        {int16_t(5), u"5", -1}, // a number is less than a string
        {u"abc", u"abd", -1},
        {u"B", u"a", -1},
        {u"B", u"a", 1, CompareMode::Text},
        {u"ABC", u"abc", 0, CompareMode::Text},
        {u"abc", u"ABC", 1},
        {u"á", u"b", 1},
        {u"á", u"b", -1, CompareMode::Text}, // dictionary order, not code units
        {u"ñu", u"oso", -1, CompareMode::Text},
        {u"nube", u"ñu", -1, CompareMode::Text},
        {u"a", u"á", -1, CompareMode::Text}, // accents still count
        {u"ÁRBOL", u"árbol", 0, CompareMode::Text},
        {Date{2}, int16_t(1), 1},
    };
    // Each row is also checked with its operands swapped and the sign flipped, which requires
    // compare to be antisymmetric.
    for (const Row &r : rows) {
        EXPECT_EQ(vb::compare(r.a, r.b, r.mode), r.expected) << describe(r.a) << " vs " << describe(r.b);
        EXPECT_EQ(vb::compare(r.b, r.a, r.mode), -r.expected);
    }
    // The comparison operators give Null when one side is Null, but compare itself raises
    // InvalidUseOfNull, since it must return a number.
    EXPECT_TRUE(vb::equal(Variant::null(), int16_t(1)).isNull());
    EXPECT_TRUE(vb::less(int16_t(1), Variant::null()).isNull());
    EXPECT_TRUE(vb::lessEqual(int16_t(1), int16_t(1)).sameAs(true));
    EXPECT_TRUE(vb::greater(u"b", u"a").sameAs(true));
    EXPECT_TRUE(vb::notEqual(u"a", u"A", CompareMode::Text).sameAs(false));
    EXPECT_TRUE(vb::greaterEqual(int16_t(0), int16_t(1)).sameAs(false));
    EXPECT_EQ(vbErrorOf([] { vb::compare(Variant::null(), int16_t(1)); }), vb::err::InvalidUseOfNull);
}

TEST(Operators, ObjectsTakePartThroughTheirDefaultValueNullIncluded)
{
    const Variant N = Variant::null();
    // Operands wrapped by field must give the same results as the values they wrap, Null included.
    // A wrapped Null still propagates, is treated as empty by &, and gives False with And False.
    const Case cases[] = {
        {"field + 3", vb::add, field(int16_t(2)), int16_t(3), int16_t(5)},
        {"Null field = 1", [](const Variant &a, const Variant &b) { return vb::equal(a, b); }, field(N), int16_t(1), N},
        {"1 < Null field", [](const Variant &a, const Variant &b) { return vb::less(a, b); }, int16_t(1), field(N), N},
        {"field > text", [](const Variant &a, const Variant &b) { return vb::greater(a, b); }, field(u"b"), u"a", true},
        {"Null field & text", vb::concat, field(N), u"x", u"x"},
        {"text & field", vb::concat, u"x", field(int16_t(1)), u"x1"},
        {"Null field & Null", vb::concat, field(N), N, N},
        {"Null field And False", vb::logicalAnd, field(N), false, false},
    };
    for (const Case &c : cases) {
        const Variant result = c.op(c.a, c.b);
        EXPECT_TRUE(result.sameAs(c.expected)) << c.name << ": got " << describe(result);
    }
}

} // namespace
