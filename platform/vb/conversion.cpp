/*
 * Implements VB's conversion and rounding functions over Variant. Each function switches on the
 * value's type and sends objects through defaultValue first; most fall back to CDbl for types with
 * no direct path, so Null and unconvertible types raise wherever CDbl is reached. Text is read by
 * the numbertext and datetext readers with the current regional settings, and the Is- tests and
 * parse functions use the same readers but report failure instead of raising.
 */
#include "conversion.h"

#include "calendar.h"
#include "datetext.h"
#include "dispatch.h"
#include "error.h"
#include "numbertext.h"
#include "regional.h"

#include <cfloat>
#include <cmath>

namespace vb {

namespace {

const QString kTrue = QStringLiteral("Verdadero");
const QString kFalse = QStringLiteral("Falso");

[[noreturn]] void raiseForType(const Variant &value)
{
    // Null raises 94; any other type with no conversion raises 13.
    raise(value.isNull() ? err::InvalidUseOfNull : err::TypeMismatch);
}

std::optional<bool> booleanWord(const QString &text)
{
    // Blanks around the word are ignored and so is case: " TRUE " and "verdadero" both give true.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t.compare(kTrue, Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || t.compare(kFalse, Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

double stringToDouble(const QString &text)
{
    // The plain reader is tried first; only when it gives nothing is the regional reader used,
    // whose failure raises 13 and whose infinite result raises 6.
    if (const auto plain = numbertext::parsePlain(text, regional()))
        return *plain;
    const auto n = numbertext::parseRegional(text, regional());
    if (!n)
        raise(err::TypeMismatch);
    const double value = n->toDouble();
    if (!std::isfinite(value))
        raise(err::Overflow);
    return value;
}

// Round half to even and range-check into an integer type.
template <typename T>
T roundedInteger(double value)
{
    // nearbyint rounds under the default rounding mode, half to even: 2.5 gives 2, 3.5 gives 4.
    // The test is negated so NaN also raises 6; -0.4 rounds to zero and passes even for uint8_t,
    // while 255.5 rounds to 256 and overflows it.
    const double r = std::nearbyint(value);
    if (!(r >= double(std::numeric_limits<T>::min()) && r <= double(std::numeric_limits<T>::max())))
        raise(err::Overflow);
    return T(r);
}

Currency currencyFromDouble(double value)
{
    // The bound is 2^63; the top is excluded because 2^63 does not fit in int64_t, and the negated
    // test raises for NaN too.
    const double scaled = std::nearbyint(value * double(Currency::scale));
    if (!(scaled >= -9.2233720368547758e18 && scaled < 9.2233720368547758e18))
        raise(err::Overflow);
    return Currency{int64_t(scaled)};
}

double checkedDateSerial(double serial)
{
    // The small slack over kMaxDateSerial lets serials in the last fraction of 31 December 9999
    // through.
    if (!(serial >= kMinDateSerial && serial < kMaxDateSerial + 1e-5))
        raise(err::Overflow);
    return serial;
}

// Round half to even of a scaled Currency to a multiple of `unit`.
int64_t roundScaled(int64_t scaled, int64_t unit)
{
    // Returns the rounded quotient; callers multiply it back by unit. With unit 100: 12345 gives
    // 123 (remainder 45 is under half), 12350 gives 124 (exactly half, 123 is odd), and -12350
    // gives -124, since the step goes away from zero for negatives.
    int64_t q = scaled / unit;
    const int64_t r = scaled % unit;
    const int64_t twice = 2 * (r < 0 ? -r : r);
    if (twice > unit || (twice == unit && (q & 1) != 0))
        q += scaled < 0 ? -1 : 1;
    return q;
}

// Whether an object's default value passes an Is- test; Nothing, or an object whose default
// member fails, does not.
bool defaultValueIs(const Variant &object, bool (*test)(const Variant &))
{
    if (object.isNothing())
        return false;
    // Errors raised while reading the default member, including 91 and 13 from defaultValue, count
    // as a failed test instead of propagating.
    try {
        return test(defaultValue(object));
    } catch (const Error &) {
        return false;
    }
}

} // namespace

Variant defaultValue(const Variant &value)
{
    // A default member may itself give an object (a field's value holder); an object that keeps
    // giving objects, such as one whose default member is itself, is no value.
    constexpr int kMaxHops = 8;
    Variant v = value;
    // Nothing is tested inside the loop, so it raises 91 whether passed in or returned by a
    // default member; after 8 hops the chain raises 13.
    for (int hops = 0; v.isObject(); ++hops) {
        if (v.isNothing())
            raise(err::ObjectVariableNotSet);
        if (hops == kMaxHops)
            raise(err::TypeMismatch);
        v = v.objectPointer()->invoke(kDefaultMember, CallKind::PropertyGet, {});
    }
    return v;
}

std::optional<double> parseNumber(QStringView text)
{
    // Grids read every amount they total and sort this way.
    if (const auto plain = numbertext::parsePlain(text, regional()))
        return plain;
    const auto n = numbertext::parseRegional(text, regional());
    if (!n)
        return std::nullopt;
    const double value = n->toDouble();
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<Currency> parseCurrency(QStringView text)
{
    // Only the regional reader is used; when toCurrency gives nothing, which CCur treats as
    // overflow, this gives nothing too.
    const auto n = numbertext::parseRegional(text, regional());
    return n ? n->toCurrency() : std::nullopt;
}

std::optional<Date> parseDate(QStringView text)
{
    const auto parsed = datetext::parse(text, regional());
    if (!parsed)
        return std::nullopt;
    return Date{parsed->serial()};
}

double CDbl(const Variant &value)
{
    switch (value.type()) {
    case VarType::Empty: return 0.0;
    case VarType::Boolean: return value.asBool() ? -1.0 : 0.0;
    case VarType::Byte: return value.asByte();
    case VarType::Integer: return value.asInteger();
    case VarType::Long: return value.asLong();
    case VarType::Single: return value.asSingle();
    case VarType::Double: return value.asDouble();
    case VarType::Currency: return double(value.asCurrency().scaled) / double(Currency::scale);
    case VarType::Date: return value.asDate().serial;
    case VarType::String: return stringToDouble(value.asString());
    case VarType::Object: return CDbl(defaultValue(value));
    // Null, Error and any other unlisted type reach here and raise 94 or 13.
    default: raiseForType(value);
    }
}

bool CBool(const Variant &value)
{
    switch (value.type()) {
    case VarType::Boolean: return value.asBool();
    case VarType::String:
        // Boolean words are tried before numbers, so "Falso" and "0" both give false, while text
        // that is neither raises 13 through stringToDouble.
        if (const auto word = booleanWord(value.asString()))
            return *word;
        return stringToDouble(value.asString()) != 0.0;
    case VarType::Currency: return value.asCurrency().scaled != 0;
    case VarType::Object: return CBool(defaultValue(value));
    default: return CDbl(value) != 0.0;
    }
}

uint8_t CByte(const Variant &value)
{
    if (value.type() == VarType::Byte)
        return value.asByte();
    // Every other type, Currency included, goes through CDbl and is rounded half to even.
    return roundedInteger<uint8_t>(CDbl(value));
}

int16_t CInt(const Variant &value)
{
    switch (value.type()) {
    case VarType::Integer: return value.asInteger();
    case VarType::Byte: return value.asByte();
    case VarType::Boolean: return value.asBool() ? -1 : 0;
    default: return roundedInteger<int16_t>(CDbl(value));
    }
}

int32_t CLng(const Variant &value)
{
    switch (value.type()) {
    case VarType::Long: return value.asLong();
    case VarType::Integer: return value.asInteger();
    case VarType::Byte: return value.asByte();
    case VarType::Boolean: return value.asBool() ? -1 : 0;
    default: return roundedInteger<int32_t>(CDbl(value));
    }
}

float CSng(const Variant &value)
{
    const double d = CDbl(value);
    // Only the magnitude is checked; values within range are narrowed to float.
    if (std::fabs(d) > double(FLT_MAX))
        raise(err::Overflow);
    return float(d);
}

Currency CCur(const Variant &value)
{
    switch (value.type()) {
    case VarType::Currency: return value.asCurrency();
    case VarType::Byte: return Currency{int64_t(value.asByte()) * Currency::scale};
    case VarType::Integer: return Currency{int64_t(value.asInteger()) * Currency::scale};
    case VarType::Long: return Currency{int64_t(value.asLong()) * Currency::scale};
    // Text is converted by the regional reader's own toCurrency rather than through CDbl;
    // unreadable text raises 13 and a reading toCurrency rejects raises 6.
    case VarType::String: {
        const auto n = numbertext::parseRegional(value.asString(), regional());
        if (!n)
            raise(err::TypeMismatch);
        const auto c = n->toCurrency();
        if (!c)
            raise(err::Overflow);
        return *c;
    }
    case VarType::Object: return CCur(defaultValue(value));
    // Single, Double, Date, Boolean and Empty go through CDbl and are scaled and rounded half to
    // even.
    default: return currencyFromDouble(CDbl(value));
    }
}

Date CDate(const Variant &value)
{
    switch (value.type()) {
    case VarType::Date: return value.asDate();
    case VarType::String:
        if (const auto d = parseDate(value.asString()))
            return *d;
        raise(err::TypeMismatch);
    case VarType::Object: return CDate(defaultValue(value));
    // Numbers are taken as serials and must lie in the Date range, else 6.
    default: return Date{checkedDateSerial(CDbl(value))};
    }
}

QString CStr(const Variant &value)
{
    const RegionalSettings &settings = regional();
    switch (value.type()) {
    case VarType::Empty: return {};
    case VarType::String: return value.asString();
    case VarType::Boolean: return value.asBool() ? kTrue : kFalse;
    case VarType::Byte: return QString::number(value.asByte());
    case VarType::Integer: return QString::number(value.asInteger());
    case VarType::Long: return QString::number(value.asLong());
    case VarType::Single: return numbertext::fromDouble(value.asSingle(), 7, settings.decimalSeparator);
    case VarType::Double: return numbertext::fromDouble(value.asDouble(), 15, settings.decimalSeparator);
    case VarType::Currency: return numbertext::fromCurrency(value.asCurrency(), settings.decimalSeparator);
    case VarType::Date: return datetext::general(value.asDate().serial, settings);
    case VarType::Error: return QStringLiteral("Error %1").arg(value.asError());
    case VarType::Object: return CStr(defaultValue(value));
    default: raiseForType(value);
    }
}

double Val(const QString &text)
{
    // parseVal is given no regional settings; only an infinite or NaN result raises 6.
    const double value = numbertext::parseVal(text);
    if (!std::isfinite(value))
        raise(err::Overflow);
    return value;
}

bool IsNumeric(const Variant &value)
{
    switch (value.type()) {
    // Empty and Boolean count as numeric; Date, Null and Error do not.
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: return true;
    case VarType::String: return parseNumber(value.asString()).has_value();
    case VarType::Object: return defaultValueIs(value, IsNumeric);
    default: return false;
    }
}

bool IsDate(const Variant &value)
{
    switch (value.type()) {
    case VarType::Date: return true;
    // Plain numbers are not dates here even though CDate accepts them.
    case VarType::String: return parseDate(value.asString()).has_value();
    case VarType::Object: return defaultValueIs(value, IsDate);
    default: return false;
    }
}

namespace {

// Int and Fix share everything but the direction of rounding.
Variant wholePart(const Variant &value, double (*round)(double), bool towardMinus)
{
    switch (value.type()) {
    case VarType::Null: return value;
    // Empty and Boolean give Integer; Byte, Integer and Long are already whole and return
    // unchanged; Date stays a Date; other types come back as Double through CDbl.
    case VarType::Empty: return Variant(int16_t(0));
    case VarType::Boolean: return Variant(int16_t(value.asBool() ? -1 : 0));
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return value;
    case VarType::Single: return Variant(float(round(value.asSingle())));
    case VarType::Currency: {
        const int64_t s = value.asCurrency().scaled;
        // Integer division truncates toward zero, so Int steps down once more for a negative
        // remainder: -1.5 divides to -1 and becomes -2, while Fix keeps -1.
        int64_t q = s / Currency::scale;
        if (towardMinus && s % Currency::scale < 0)
            --q;
        return Variant(Currency{q * Currency::scale});
    }
    case VarType::Date: return Variant(Date{round(value.asDate().serial)});
    case VarType::Object: return wholePart(defaultValue(value), round, towardMinus);
    default: return Variant(round(CDbl(value)));
    }
}

} // namespace

Variant Int(const Variant &value)
{
    return wholePart(value, [](double d) { return std::floor(d); }, true);
}

Variant Fix(const Variant &value)
{
    return wholePart(value, [](double d) { return std::trunc(d); }, false);
}

Variant Round(const Variant &value, int decimals)
{
    if (decimals < 0)
        raise(err::InvalidProcedureCall);
    auto roundDouble = [decimals](double d) {
        // More than 22 decimals leaves the value alone, and so does a scaled value that is
        // infinite or at least 4.5e15 in magnitude.
        if (decimals > 22)
            return d;
        const double scale = std::pow(10.0, decimals);
        const double scaled = d * scale;
        if (!std::isfinite(scaled) || std::fabs(scaled) >= 4.5e15)
            return d;
        // Half to even on the scaled value: Round(2.5) is 2 and Round(3.5) is 4.
        return std::nearbyint(scaled) / scale;
    };
    switch (value.type()) {
    case VarType::Null: return value;
    case VarType::Empty: return Variant(int16_t(0));
    case VarType::Boolean: return Variant(int16_t(value.asBool() ? -1 : 0));
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return value;
    case VarType::Single: return Variant(float(roundDouble(value.asSingle())));
    case VarType::Currency: {
        // Currency holds four decimals, so 4 or more leaves it unchanged; for 2 decimals unit is
        // 100, and 1.2350 (scaled 12350) becomes 1.24.
        if (decimals >= 4)
            return value;
        int64_t unit = 1;
        for (int i = decimals; i < 4; ++i)
            unit *= 10;
        return Variant(Currency{roundScaled(value.asCurrency().scaled, unit) * unit});
    }
    case VarType::Object: return Round(defaultValue(value), decimals);
    default: return Variant(roundDouble(CDbl(value)));
    }
}

Variant Abs(const Variant &value)
{
    switch (value.type()) {
    case VarType::Null: return value;
    case VarType::Empty: return Variant(int16_t(0));
    case VarType::Boolean: return Variant(int16_t(value.asBool() ? 1 : 0));
    case VarType::Byte: return value;
    case VarType::Integer: {
        // Widened first because -32768 has no Integer absolute value; 32768 comes back as Long,
        // and Long's minimum likewise comes back as Double.
        const int32_t v = std::abs(int32_t(value.asInteger()));
        return v > INT16_MAX ? Variant(v) : Variant(int16_t(v));
    }
    case VarType::Long: {
        const int64_t v = std::abs(int64_t(value.asLong()));
        return v > INT32_MAX ? Variant(double(v)) : Variant(int32_t(v));
    }
    case VarType::Single: return Variant(std::fabs(value.asSingle()));
    case VarType::Currency: {
        const int64_t s = value.asCurrency().scaled;
        // The most negative Currency has no positive counterpart and raises 6.
        if (s == INT64_MIN)
            raise(err::Overflow);
        return Variant(Currency{s < 0 ? -s : s});
    }
    case VarType::Object: return Abs(defaultValue(value));
    default: return Variant(std::fabs(CDbl(value)));
    }
}

int Sgn(const Variant &value)
{
    // Currency is compared on its scaled integer; other types go through CDbl, so Null raises 94
    // and text is parsed.
    if (value.type() == VarType::Currency) {
        const int64_t s = value.asCurrency().scaled;
        return (s > 0) - (s < 0);
    }
    const double d = CDbl(value);
    return (d > 0) - (d < 0);
}

} // namespace vb
