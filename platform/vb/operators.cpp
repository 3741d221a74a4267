/*
 * Implements VB's arithmetic, concatenation, logical and comparison operators on Variants. Each
 * operator first replaces an object operand by its default value. Most arithmetic and comparison
 * operators return Null for a Null operand through onValues. Arithmetic turns each operand into an
 * Operand holding a Rank, an exact integer form and a double, and picks the result type from both
 * ranks. Integer and Currency results are computed exactly in 64- or 128-bit arithmetic, and an
 * integer result moves up a type instead of overflowing. Logical operators work on 32-bit Bits
 * with their own Null rules. Comparisons go through compare, which orders strings by code units or
 * by a collator and compares numbers exactly when both are integral or Currency.
 */
#include "operators.h"

#include "conversion.h"
#include "error.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vb {

namespace {

// The value itself, or an object's default value kept in `held`: the operators run in the script
// engine's inner loops, so plain values are not copied.
const Variant &valueOf(const Variant &value, Variant &held)
{
    // The returned reference may point into held, so callers keep held alive in the same scope as
    // the reference.
    if (!value.isObject())
        return value;
    held = defaultValue(value);
    return held;
}

// Runs `op` on the values of two operands, an object standing for its default value; Null in
// either gives Null without running it.
template <typename Op>
Variant onValues(const Variant &left, const Variant &right, Op op)
{
    Variant heldA, heldB;
    const Variant &a = valueOf(left, heldA);
    const Variant &b = valueOf(right, heldB);
    // Checked after the default value is taken, so an object whose default value is Null also
    // gives Null.
    if (a.isNull() || b.isNull())
        return Variant::null();
    return op(a, b);
}

// Arithmetic types in VB's order of precision; Empty adopts the other operand's type.
enum class Rank { Empty, Byte, Integer, Long, Single, Double, Currency, Date };

// An operand made ready for arithmetic: its rank and its value in the widest exact forms.
struct Operand {
    Rank rank = Rank::Empty;
    int64_t integer = 0; // Byte, Integer, Long and Currency (scaled)
    // A double view of the value for every rank. For Currency it is scaled / scale and may be
    // inexact, so exact paths use integer instead.
    double real = 0.0;   // every rank

    static Operand of(const Variant &v)
    {
        Operand o;
        switch (v.type()) {
        case VarType::Empty: break;
        // True becomes Integer -1, so True + 1 gives 0.
        case VarType::Boolean: o.set(Rank::Integer, v.asBool() ? -1 : 0); break;
        case VarType::Byte: o.set(Rank::Byte, v.asByte()); break;
        case VarType::Integer: o.set(Rank::Integer, v.asInteger()); break;
        case VarType::Long: o.set(Rank::Long, v.asLong()); break;
        case VarType::Single: o.rank = Rank::Single; o.real = v.asSingle(); break;
        case VarType::Double: o.rank = Rank::Double; o.real = v.asDouble(); break;
        case VarType::Currency:
            o.rank = Rank::Currency;
            o.integer = v.asCurrency().scaled;
            o.real = double(o.integer) / double(Currency::scale);
            break;
        case VarType::Date: o.rank = Rank::Date; o.real = v.asDate().serial; break;
        // A String is read with CDbl and ranks as Double ("2" * 3 gives Double 6). Any type
        // without a case here raises TypeMismatch.
        case VarType::String: o.rank = Rank::Double; o.real = CDbl(v); break;
        default: raise(err::TypeMismatch);
        }
        return o;
    }

    void set(Rank r, int64_t value)
    {
        rank = r;
        integer = value;
        real = double(value);
    }
    bool isInteger() const { return rank == Rank::Empty || rank == Rank::Byte || rank == Rank::Integer || rank == Rank::Long; }
    // The value as Currency scaled by 10000 (exact for integer ranks).
    __int128 scaled() const { return rank == Rank::Currency ? __int128(integer) : __int128(integer) * Currency::scale; }
};

Rank resultRank(Rank a, Rank b)
{
    // Empty + Empty gives Integer 0.
    if (a == Rank::Empty && b == Rank::Empty)
        return Rank::Integer;
    if ((a == Rank::Single && b == Rank::Long) || (a == Rank::Long && b == Rank::Single))
        return Rank::Double;
    // Single with Long goes to Double. Otherwise the higher rank wins: Integer with Double gives
    // Double, Byte with Currency gives Currency, and Date outranks all.
    return std::max(a, b);
}

// The narrowest of Byte, Integer, Long, Double from `rank` up that holds an integer result:
// VB moves a Variant up a type instead of overflowing.
Variant integerResult(int64_t value, Rank rank)
{
    // Byte only stays Byte for 0–255: Byte 200 + Byte 100 gives Integer 300, and Byte 1 - Byte 2
    // gives Integer -1. Integer 32767 + 1 gives Long 32768, and a Long result outside 32 bits
    // gives Double.
    if (rank == Rank::Byte && value >= 0 && value <= 255)
        return Variant(uint8_t(value));
    if (rank <= Rank::Integer && value >= INT16_MIN && value <= INT16_MAX)
        return Variant(int16_t(value));
    if (value >= INT32_MIN && value <= INT32_MAX)
        return Variant(int32_t(value));
    return Variant(double(value));
}

Variant doubleResult(double value)
{
    // Infinity and NaN raise Overflow instead of becoming values.
    if (!std::isfinite(value))
        raise(err::Overflow);
    return Variant(value);
}

Variant singleResult(double value)
{
    // A finite result beyond Single's range is returned as a Double, not an overflow.
    if (std::isfinite(value) && std::fabs(value) <= double(FLT_MAX))
        return Variant(float(value));
    return doubleResult(value);
}

Variant currencyResult(__int128 scaled)
{
    // Amounts outside the 64-bit scaled range raise Overflow.
    if (scaled > __int128(INT64_MAX) || scaled < __int128(INT64_MIN))
        raise(err::Overflow);
    return Variant(Currency{int64_t(scaled)});
}

// A real result in Currency or Date range, checked as CCur and CDate check a Double.
Variant currencyFromReal(double value)
{
    return Variant(CCur(Variant(value)));
}

Variant dateResult(double serial)
{
    return Variant(CDate(Variant(serial)));
}

enum class Op { Add, Subtract, Multiply };

__int128 halfEvenDivide(__int128 n, __int128 d)
{
    // C++ division truncates toward zero and the remainder takes n's sign. Ties go to the even
    // quotient: 25/10 gives 2, 35/10 gives 4, -35/10 gives -4. d is taken as positive.
    __int128 q = n / d;
    const __int128 r = n % d;
    const __int128 twice = 2 * (r < 0 ? -r : r);
    if (twice > d || (twice == d && (q & 1) != 0))
        q += (n < 0) ? -1 : 1;
    return q;
}

Variant numericResult(Op op, const Variant &left, const Variant &right)
{
    const Operand a = Operand::of(left);
    const Operand b = Operand::of(right);
    // Computed for every case; the Date, Single, Double and mixed Currency paths use it.
    const double real = op == Op::Add ? a.real + b.real : op == Op::Subtract ? a.real - b.real : a.real * b.real;
    // Date ± number gives a Date checked by CDate. Date - Date and any product with a Date give a
    // Double.
    if (a.rank == Rank::Date || b.rank == Rank::Date) {
        if (op == Op::Multiply || (op == Op::Subtract && a.rank == Rank::Date && b.rank == Rank::Date))
            return doubleResult(real);
        return dateResult(real);
    }
    const Rank rank = resultRank(a.rank, b.rank);
    switch (rank) {
    case Rank::Currency:
        // A Single, Double or String operand makes Currency arithmetic go through the double and
        // CCur's checks; only integer and Currency operands stay exact.
        if (!a.isInteger() && a.rank != Rank::Currency)
            return currencyFromReal(real);
        if (!b.isInteger() && b.rank != Rank::Currency)
            return currencyFromReal(real);
        if (op == Op::Multiply)
            return currencyResult(halfEvenDivide(a.scaled() * b.scaled(), Currency::scale));
        return currencyResult(op == Op::Add ? a.scaled() + b.scaled() : a.scaled() - b.scaled());
    case Rank::Single: return singleResult(real);
    case Rank::Double: return doubleResult(real);
    default: {
        // Integer ranks are at most Long, so these sums and products fit in int64 (|2^31|² =
        // 2^62).
        const int64_t value = op == Op::Add ? a.integer + b.integer
            : op == Op::Subtract            ? a.integer - b.integer
                                            : a.integer * b.integer;
        return integerResult(value, rank);
    }
    }
}

Variant arithmetic(Op op, const Variant &left, const Variant &right)
{
    return onValues(left, right, [op](const Variant &a, const Variant &b) {
        // + joins two Strings, or a String and Empty, instead of adding.
        const bool textA = a.isString() || a.isEmpty();
        const bool textB = b.isString() || b.isEmpty();
        // Empty counts as text here, but a join needs at least one String: "a" + Empty gives "a",
        // while Empty + Empty and "2" + 3 go to numeric addition.
        if (op == Op::Add && textA && textB && (a.isString() || b.isString()))
            return Variant(CStr(a) + CStr(b));
        return numericResult(op, a, b);
    });
}

// Operands of \ and Mod: rounded half to even into Byte, Integer or Long.
struct WholeOperand {
    Rank rank;
    int64_t value;
};

WholeOperand whole(const Variant &v)
{
    const Operand o = Operand::of(v);
    switch (o.rank) {
    case Rank::Empty: return {Rank::Empty, 0};
    case Rank::Byte:
    case Rank::Integer:
    case Rank::Long: return {o.rank, o.integer};
    // Every other rank is rounded by CLng into Long. Empty stays Empty with value 0, so dividing
    // by it raises DivisionByZero.
    default: return {Rank::Long, CLng(o.real)};
    }
}

} // namespace

Variant add(const Variant &left, const Variant &right)
{
    return arithmetic(Op::Add, left, right);
}

Variant subtract(const Variant &left, const Variant &right)
{
    return arithmetic(Op::Subtract, left, right);
}

Variant multiply(const Variant &left, const Variant &right)
{
    return arithmetic(Op::Multiply, left, right);
}

Variant divide(const Variant &left, const Variant &right)
{
    return onValues(left, right, [](const Variant &a, const Variant &b) {
        const Operand x = Operand::of(a);
        const Operand y = Operand::of(b);
        if (y.real == 0.0)
            raise(x.real == 0.0 ? err::Overflow : err::DivisionByZero);
        const double q = x.real / y.real;
        // The result is Single only when one operand is Single and neither is Long, Double,
        // Currency or Date. Integer / Integer gives Double.
        auto small = [](Rank r) { return r == Rank::Empty || r == Rank::Byte || r == Rank::Integer || r == Rank::Single; };
        if ((x.rank == Rank::Single || y.rank == Rank::Single) && small(x.rank) && small(y.rank))
            return singleResult(q);
        return doubleResult(q);
    });
}

Variant intDivide(const Variant &left, const Variant &right)
{
    return onValues(left, right, [](const Variant &a, const Variant &b) {
        const WholeOperand x = whole(a);
        const WholeOperand y = whole(b);
        if (y.value == 0)
            raise(err::DivisionByZero);
        return integerResult(x.value / y.value, resultRank(x.rank, y.rank));
    });
}

Variant mod(const Variant &left, const Variant &right)
{
    return onValues(left, right, [](const Variant &a, const Variant &b) {
        const WholeOperand x = whole(a);
        const WholeOperand y = whole(b);
        if (y.value == 0)
            raise(err::DivisionByZero);
        // The remainder takes the dividend's sign: -7 Mod 2 gives -1.
        return integerResult(x.value % y.value, resultRank(x.rank, y.rank));
    });
}

Variant power(const Variant &left, const Variant &right)
{
    return onValues(left, right, [](const Variant &a, const Variant &b) {
        const double base = Operand::of(a).real;
        const double exponent = Operand::of(b).real;
        // Zero to a negative power and a negative base to a non-integral power raise
        // InvalidProcedureCall. The result is always Double.
        if ((base == 0.0 && exponent < 0.0) || (base < 0.0 && exponent != std::trunc(exponent)))
            raise(err::InvalidProcedureCall);
        return doubleResult(std::pow(base, exponent));
    });
}

Variant negate(const Variant &value)
{
    Variant held;
    const Variant &v = valueOf(value, held);
    if (v.isNull())
        return v;
    const Operand o = Operand::of(v);
    switch (o.rank) {
    // -Empty gives Integer 0.
    case Rank::Empty: return Variant(int16_t(0));
    case Rank::Byte:
    // A negated Byte becomes Integer: -(Byte 5) gives -5. -(-32768) moves up to Long 32768.
    case Rank::Integer: return integerResult(-o.integer, Rank::Integer);
    case Rank::Long: return integerResult(-o.integer, Rank::Long);
    // Negates the stored float directly, so the Single keeps its exact value.
    case Rank::Single: return Variant(-v.asSingle());
    case Rank::Currency: return currencyResult(-__int128(o.integer));
    // A negated Date stays a Date, subject to CDate's range.
    case Rank::Date: return dateResult(-o.real);
    // Double, and a String read as Double, negate to Double.
    default: return Variant(-o.real);
    }
}

Variant toNumber(const Variant &value)
{
    Variant held;
    const Variant &v = valueOf(value, held);
    if (v.isNull())
        raise(err::InvalidUseOfNull);
    const Operand o = Operand::of(v);
    // Empty and Boolean become Integer (True gives -1), and a String becomes its Double. Every
    // other type comes back as it is, once Operand::of has accepted it.
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Boolean: return integerResult(o.integer, Rank::Integer);
    case VarType::String: return Variant(o.real);
    default: return v;
    }
}

Variant concat(const Variant &left, const Variant &right)
{
    Variant heldA, heldB;
    const Variant &a = valueOf(left, heldA);
    const Variant &b = valueOf(right, heldB);
    // Null only when both sides are Null; a single Null side adds nothing, so "a" & Null gives
    // "a".
    if (a.isNull() && b.isNull())
        return Variant::null();
    const QString text = a.isNull() ? QString() : CStr(a);
    return Variant(b.isNull() ? text : text + CStr(b));
}

namespace {

// An operand of the logical operators: Boolean, or Byte, Integer or Long bits; Null unknown.
struct Bits {
    enum Kind { Null, Boolean, Byte, Integer, Long } kind;
    int32_t value = 0;

    static Bits of(const Variant &value)
    {
        Variant held;
        const Variant &v = valueOf(value, held);
        switch (v.type()) {
        case VarType::Null: return {Null};
        case VarType::Boolean: return {Boolean, v.asBool() ? -1 : 0};
        case VarType::Empty: return {Integer, 0};
        case VarType::Byte: return {Byte, v.asByte()};
        case VarType::Integer: return {Integer, v.asInteger()};
        case VarType::Long: return {Long, v.asLong()};
        // Single, Double, Currency, Date and String go through CLng into Long bits.
        default: return {Long, CLng(v)};
        }
    }
    // The value that decides Or against Null: True or -1 for Integer and Long, 255 for Byte.
    bool allOnes() const { return kind == Byte ? value == 0xFF : value == -1; }
};

Variant fromBits(Bits::Kind kind, int32_t value)
{
    switch (kind) {
    case Bits::Null: return Variant::null();
    case Bits::Boolean: return Variant(value != 0);
    case Bits::Byte: return Variant(uint8_t(value & 0xFF));
    // Only the low 16 bits are kept, so Not on Integer 0 gives -1.
    case Bits::Integer: return Variant(int16_t(value));
    default: return Variant(value);
    }
}

Bits::Kind combinedKind(Bits a, Bits b)
{
    if (a.kind == Bits::Null)
        return b.kind;
    if (b.kind == Bits::Null)
        return a.kind;
    // Null takes the other operand's kind, and equal kinds stay. Mixed kinds take the later one in
    // enum order, with Boolean and Byte raised to Integer: Boolean And Long gives Long, Boolean
    // And Byte gives Integer.
    if (a.kind == b.kind)
        return a.kind;
    // Boolean mixed with a number works as Integer.
    const Bits::Kind wider = std::max(a.kind, b.kind);
    return wider == Bits::Boolean || wider == Bits::Byte ? Bits::Integer : wider;
}

} // namespace

Variant logicalAnd(const Variant &left, const Variant &right)
{
    const Bits a = Bits::of(left);
    const Bits b = Bits::of(right);
    const Bits::Kind kind = combinedKind(a, b);
    if (a.kind == Bits::Null || b.kind == Bits::Null) {
        const Bits &known = a.kind == Bits::Null ? b : a;
        // False And Null gives False (zero of the combined kind); a non-zero value And Null, or
        // Null And Null, gives Null.
        return known.kind != Bits::Null && known.value == 0 ? fromBits(kind, 0) : Variant::null();
    }
    return fromBits(kind, a.value & b.value);
}

Variant logicalOr(const Variant &left, const Variant &right)
{
    const Bits a = Bits::of(left);
    const Bits b = Bits::of(right);
    const Bits::Kind kind = combinedKind(a, b);
    if (a.kind == Bits::Null || b.kind == Bits::Null) {
        const Bits &known = a.kind == Bits::Null ? b : a;
        // Null Or an all-ones value gives that value; anything else Or Null gives Null.
        return known.kind != Bits::Null && known.allOnes() ? fromBits(kind, known.value) : Variant::null();
    }
    return fromBits(kind, a.value | b.value);
}

Variant logicalXor(const Variant &left, const Variant &right)
{
    const Bits a = Bits::of(left);
    const Bits b = Bits::of(right);
    // Xor and Eqv with any Null operand give Null.
    if (a.kind == Bits::Null || b.kind == Bits::Null)
        return Variant::null();
    return fromBits(combinedKind(a, b), a.value ^ b.value);
}

Variant logicalEqv(const Variant &left, const Variant &right)
{
    const Bits a = Bits::of(left);
    const Bits b = Bits::of(right);
    if (a.kind == Bits::Null || b.kind == Bits::Null)
        return Variant::null();
    return fromBits(combinedKind(a, b), ~(a.value ^ b.value));
}

Variant logicalImp(const Variant &left, const Variant &right)
{
    const Bits a = Bits::of(left);
    const Bits b = Bits::of(right);
    const Bits::Kind kind = combinedKind(a, b);
    // Null Imp x gives x only when x is all ones, else Null. False Imp Null gives -1 of the
    // combined kind, and any other x Imp Null gives Null.
    if (a.kind == Bits::Null && b.kind == Bits::Null)
        return Variant::null();
    if (a.kind == Bits::Null)
        return b.allOnes() ? fromBits(kind, b.value) : Variant::null();
    if (b.kind == Bits::Null)
        return a.value == 0 ? fromBits(kind, -1) : Variant::null();
    return fromBits(kind, ~a.value | b.value);
}

Variant logicalNot(const Variant &value)
{
    const Bits a = Bits::of(value);
    // Not Null stays Null through fromBits. Byte is masked, so Not Byte 0 gives 255.
    return fromBits(a.kind, ~a.value);
}

namespace {

QCollator &textCollator()
{
    // The user interface's language gives the dictionary order; a collator per thread, as
    // QCollator is not safe to share.
    thread_local QCollator collator = [] {
        // Built once per thread on first use, with a Spanish (Spain) locale and case ignored.
        QCollator c(QLocale(QLocale::Spanish, QLocale::Spain));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

int sign(int64_t v)
{
    return (v > 0) - (v < 0);
}

int compareNumbers(const Operand &a, const Operand &b)
{
    const bool exactA = a.isInteger() || a.rank == Rank::Currency;
    const bool exactB = b.isInteger() || b.rank == Rank::Currency;
    // Integral and Currency operands compare exactly as 128-bit scaled values; anything else
    // compares as doubles.
    if (exactA && exactB) {
        const __int128 x = a.scaled();
        const __int128 y = b.scaled();
        return (x > y) - (x < y);
    }
    return (a.real > b.real) - (a.real < b.real);
}

} // namespace

int compareStrings(const QString &a, const QString &b, CompareMode mode)
{
    if (mode == CompareMode::Binary)
        return sign(a.compare(b, Qt::CaseSensitive));
    const int folded = sign(a.compare(b, Qt::CaseInsensitive));
    if (folded == 0)
        return 0;
    // Texts that differ keep differing, whatever the collation thinks of them.
    const int collated = sign(textCollator().compare(a, b));
    return collated != 0 ? collated : folded;
}

int compare(const Variant &left, const Variant &right, CompareMode mode)
{
    Variant heldA, heldB;
    const Variant &a = valueOf(left, heldA);
    const Variant &b = valueOf(right, heldB);
    if (a.isNull() || b.isNull())
        raise(err::InvalidUseOfNull);
    const bool textA = a.isString() || a.isEmpty();
    const bool textB = b.isString() || b.isEmpty();
    if (a.isString() || b.isString()) {
        if (textA && textB) {
            // A String against Empty compares as strings, with Empty as "".
            const QString &x = a.isString() ? a.asString() : QString();
            const QString &y = b.isString() ? b.asString() : QString();
            return compareStrings(x, y, mode);
        }
        // A number is less than any String; an array or an error value still cannot compare.
        Operand::of(a.isString() ? b : a);
        return a.isString() ? 1 : -1;
    }
    // Empty ranks as 0 and Boolean as 0 or -1, so Empty = 0 and True < 0 both hold.
    return compareNumbers(Operand::of(a), Operand::of(b));
}

namespace {

template <typename Test>
Variant comparison(const Variant &left, const Variant &right, CompareMode mode, Test test)
{
    // A Null operand gives Null; otherwise the result is a Boolean from applying the test to
    // compare's sign.
    return onValues(left, right,
                    [mode, test](const Variant &a, const Variant &b) { return Variant(bool(test(compare(a, b, mode)))); });
}

} // namespace

Variant equal(const Variant &a, const Variant &b, CompareMode mode)
{
    return comparison(a, b, mode, [](int c) { return c == 0; });
}

Variant notEqual(const Variant &a, const Variant &b, CompareMode mode)
{
    return comparison(a, b, mode, [](int c) { return c != 0; });
}

Variant less(const Variant &a, const Variant &b, CompareMode mode)
{
    return comparison(a, b, mode, [](int c) { return c < 0; });
}

Variant lessEqual(const Variant &a, const Variant &b, CompareMode mode)
{
    return comparison(a, b, mode, [](int c) { return c <= 0; });
}

Variant greater(const Variant &a, const Variant &b, CompareMode mode)
{
    return comparison(a, b, mode, [](int c) { return c > 0; });
}

Variant greaterEqual(const Variant &a, const Variant &b, CompareMode mode)
{
    return comparison(a, b, mode, [](int c) { return c >= 0; });
}

} // namespace vb
