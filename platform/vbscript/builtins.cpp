/*
 * Holds the table of built-in functions and constants that script names resolve to by index:
 * findBuiltin maps a lower-case name to a position in kBuiltins, and builtin returns that entry,
 * whose function takes the interpreter and a span of argument Variants. Each entry carries a
 * minimum and maximum argument count; the functions read arguments below the minimum without
 * checking and use given for the optional ones, so they rely on the count being checked against
 * that range before the call. Most return Null for a Null main argument, convert the rest with
 * text, number or real, and leave the work to the vb library. A few call back into the Interpreter
 * for random numbers, objects, Eval, Execute and the host's dialogs.
 */
#include "builtins.h"

#include "interpreter.h"
#include "objects.h"

#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/format.h"
#include "vb/strings.h"

#include <QDateTime>
#include <QHash>

#include <cmath>

using vb::Variant;
using Args = std::span<vb::Variant>;

namespace vbscript {

namespace {

// Upper argument count for Array, the one entry with an open-ended list.
constexpr int kMany = 64;

// A trailing optional argument that was not passed and an omitted middle one, carrying the Missing
// marker, are treated alike.
bool given(Args a, size_t i)
{
    return i < a.size() && !a[i].isMissing();
}

// Strings pass through unchanged; any other value goes through CStr and raises whatever error CStr
// raises for it.
QString text(const Variant &v)
{
    return v.isString() ? v.asString() : vb::CStr(v);
}

int number(const Variant &v)
{
    return vb::CLng(v);
}

int numberOr(Args a, size_t i, int fallback)
{
    return given(a, i) ? number(a[i]) : fallback;
}

// Only a given compare argument that converts to 1 selects text comparison; 0, 2
// (vbDatabaseCompare) or any other number falls back to binary comparison.
vb::CompareMode compareMode(Args a, size_t i)
{
    return given(a, i) && number(a[i]) == 1 ? vb::CompareMode::Text : vb::CompareMode::Binary;
}

// Stops at the end of the span as well, so asking for more arguments than were passed never reads
// past them.
bool anyNull(Args a, size_t count)
{
    for (size_t i = 0; i < count && i < a.size(); ++i)
        if (a[i].isNull())
            return true;
    return false;
}

// Results that VB types as Integer (date parts, StrComp, Sgn, Asc, dialog answers) are wrapped as
// a 16-bit Variant here.
Variant integer(int v)
{
    return Variant(static_cast<int16_t>(v));
}

// Builds an array Variant of String elements in list order, the form in which Split and Filter
// return their results.
Variant stringList(const QStringList &list)
{
    std::vector<Variant> items;
    items.reserve(list.size());
    for (const QString &s : list)
        items.emplace_back(s);
    return Variant(vb::SafeArray::fromList(std::move(items)));
}

// A non-array raises Type mismatch; each element, whatever its type, is converted with text, so a
// numeric element becomes its string form.
QStringList textsOf(const Variant &array)
{
    if (!array.isArray())
        vb::raise(vb::err::TypeMismatch);
    QStringList out;
    for (const Variant &v : array.asArray().data())
        out.append(text(v));
    return out;
}

double real(const Variant &v)
{
    return vb::CDbl(v);
}

// Null in gives Null out; an infinite or NaN result, such as Exp(1000), raises Overflow instead of
// being returned.
Variant math(Args a, double (*f)(double))
{
    if (a[0].isNull())
        return Variant::null();
    const double r = f(real(a[0]));
    if (!std::isfinite(r))
        vb::raise(vb::err::Overflow);
    return Variant(r);
}

// LBound and UBound pass through here, so anything but an array raises Type mismatch before any
// bound is read.
const vb::SafeArray &arrayArg(const Variant &v)
{
    if (!v.isArray())
        vb::raise(vb::err::TypeMismatch);
    return v.asArray();
}

// Date parts of Null are Null, as in VB.
template <int (*Part)(vb::Date)> Variant datePart(Interpreter &, Args a)
{
    if (a[0].isNull())
        return Variant::null();
    // The argument goes through CDate, so text that CDate accepts can be taken apart as well as a
    // Date.
    return integer(Part(vb::CDate(a[0])));
}

// No dialog can be shown: user interface is off, or the program has none.
Variant uiNotAllowed()
{
    // MsgBox and InputBox return this call's result, so the Permission denied error raised here is
    // what the script sees.
    vbscript::raise(err::PermissionDenied);
}

// Escape: letters, digits and @*_+-./ stay; other characters become %XX or %uXXXX.
QString escape(const QString &s)
{
    QString out;
    for (QChar c : s) {
        const ushort u = c.unicode();
        // Only ASCII letters and digits are kept, since isalnum is asked only below 128. Below 256
        // a character becomes two upper-case hex digits, so é (233) gives %E9. Above that it
        // becomes %u with four digits, so € (8364) gives %u20AC; toUpper is applied only to the
        // digits, which leaves the u in lower case.
        if ((u < 128 && (std::isalnum(u) || QStringView(u"@*_+-./").contains(c))))
            out += c;
        else if (u < 256)
            out += QStringLiteral("%%1").arg(u, 2, 16, QChar(u'0')).toUpper();
        else
            out += QStringLiteral("%u") + QStringLiteral("%1").arg(u, 4, 16, QChar(u'0')).toUpper();
    }
    return out;
}

// The value of `count` hexadecimal digits at `from`, or -1 when the text has fewer or others.
int hexValue(const QString &s, qsizetype from, int count)
{
    // Digits that would run past the end give -1, so for "ab%4" (from 3, count 2, 5 > 4) the % is
    // left as it is by unescape.
    if (from + count > s.size())
        return -1;
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = s[i].unicode();
        const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                          : c >= u'a' && c <= u'f' ? c - u'a' + 10
                          : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                   : -1;
        if (digit < 0)
            return -1;
        // Most significant digit first: "4A" gives 4 * 16 + 10 = 74.
        value = value * 16 + digit;
    }
    return value;
}

// %XX and %uXXXX become their characters; a % not followed by hexadecimal digits stays as it is.
QString unescape(const QString &s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'%') {
            // The %uXXXX form is tried first, so %u0041 gives A. When the four characters are not
            // all hex digits, the two-digit form is tried next; it fails too because u is not a
            // hex digit, and the % is kept.
            if (const int u = i + 1 < s.size() && s[i + 1] == u'u' ? hexValue(s, i + 2, 4) : -1;
                u >= 0) {
                out += QChar(u);
                // Skips the u and the four digits; the loop's ++i then moves past the last of
                // them.
                i += 5;
                continue;
            }
            if (const int u = hexValue(s, i + 1, 2); u >= 0) {
                out += QChar(u);
                // With the loop's ++i the three characters %XX are consumed, so %41 gives A.
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// Built-ins of more than one statement.

Variant sqrFunction(Interpreter &, Args a)
{
    // The sign test comes before math, so Sqr(-1) raises Invalid procedure call instead of
    // reaching Overflow through the NaN result; a Null argument skips the test and gives Null.
    if (!a[0].isNull() && real(a[0]) < 0)
        vb::raise(vb::err::InvalidProcedureCall);
    return math(a, std::sqrt);
}

Variant logFunction(Interpreter &, Args a)
{
    // Zero and negative numbers are rejected first; Log(0) would otherwise be minus infinity and
    // raise Overflow in math.
    if (!a[0].isNull() && real(a[0]) <= 0)
        vb::raise(vb::err::InvalidProcedureCall);
    return math(a, std::log);
}

// Leaves an omitted argument empty instead of turning it into a default number, so the interpreter
// can tell Rnd() from Rnd(0).
std::optional<double> optionalReal(Args a, size_t i)
{
    return given(a, i) ? std::optional(real(a[i])) : std::nullopt;
}

Variant randomizeFunction(Interpreter &in, Args a)
{
    in.randomize(optionalReal(a, 0));
    return {};
}

Variant rgbFunction(Interpreter &, Args a)
{
    // Each component is clamped to 0..255 before packing, with red in the low byte: RGB(300, 128,
    // -5) gives 255 + 128 * 256 + 0 = 33023.
    auto part = [&](int i) { return std::clamp(number(a[i]), 0, 255); };
    return Variant(static_cast<int32_t>(part(0) + part(1) * 256 + part(2) * 65536));
}

// InStr([start,] text, find[, compare]).
Variant inStrFunction(Interpreter &, Args a)
{
    // With three or more arguments the first is the start position and the texts shift by one, so
    // InStr(2, "abc", "c") reads a[1] and a[2]. With two arguments the start is 1. Compare is read
    // from a[3], which only the four-argument form has.
    const size_t s = a.size() > 2 ? 1 : 0;
    // Only the two texts are tested for Null; the start position is not part of this test.
    if (anyNull(a.subspan(s), 2))
        return Variant::null();
    const int start = s ? number(a[0]) : 1;
    return Variant(
        static_cast<int32_t>(vb::InStr(start, text(a[s]), text(a[s + 1]), compareMode(a, 3))));
}

Variant inStrRevFunction(Interpreter &, Args a)
{
    if (anyNull(a, 2))
        return Variant::null();
    // When the start argument is left out, -1 is passed to vb::InStrRev.
    return Variant(static_cast<int32_t>(
        vb::InStrRev(text(a[0]), text(a[1]), numberOr(a, 2, -1), compareMode(a, 3))));
}

Variant midFunction(Interpreter &, Args a)
{
    if (a[0].isNull())
        return Variant::null();
    // An omitted length picks the two-argument overload, so Mid(s, 2) returns the rest of the text
    // from position 2.
    return given(a, 2) ? Variant(vb::Mid(text(a[0]), number(a[1]), number(a[2])))
                       : Variant(vb::Mid(text(a[0]), number(a[1])));
}

Variant lenFunction(Interpreter &, Args a)
{
    if (a[0].isNull())
        return Variant::null();
    // The argument passes through Interpreter::defaultValue before text, so an object is measured
    // by what that call gives for it.
    return Variant(static_cast<int32_t>(vb::Len(text(Interpreter::defaultValue(a[0])))));
}

// String(count, character): the character as text or as a character code.
Variant stringFunction(Interpreter &, Args a)
{
    // A string character argument is passed whole to vb::String; a number is masked to its low
    // byte, so String(3, 321) repeats Chr(65), giving AAA. Only the character is tested for Null.
    if (a[1].isNull())
        return Variant::null();
    if (a[1].isString())
        return Variant(vb::String(number(a[0]), a[1].asString()));
    return Variant(vb::String(number(a[0]), vb::Chr(number(a[1]) & 0xFF)));
}

Variant strCompFunction(Interpreter &, Args a)
{
    if (anyNull(a, 2))
        return Variant::null();
    return integer(vb::StrComp(text(a[0]), text(a[1]), compareMode(a, 2)));
}

Variant replaceFunction(Interpreter &, Args a)
{
    if (a[0].isNull())
        return Variant::null();
    // Start defaults to 1 and count to -1 when left out; only the expression is tested for Null,
    // and the find and replacement values are converted as they are.
    return Variant(vb::Replace(text(a[0]), text(a[1]), text(a[2]), numberOr(a, 3, 1),
                               numberOr(a, 4, -1), compareMode(a, 5)));
}

QString delimiter(Args a, size_t i)
{
    // Split and Join use a single space when no delimiter is given; a given empty string stays
    // empty.
    return given(a, i) ? text(a[i]) : QStringLiteral(" ");
}

Variant splitFunction(Interpreter &, Args a)
{
    // There is no Null test here: a Null expression goes through text, and so through CStr, like
    // any other value.
    return stringList(
        vb::Split(text(a[0]), delimiter(a, 1), numberOr(a, 2, -1), compareMode(a, 3)));
}

Variant filterFunction(Interpreter &, Args a)
{
    // Include defaults to True and a given value goes through CBool; textsOf raises Type mismatch
    // if the source is not an array.
    const bool include = given(a, 2) ? vb::CBool(a[2]) : true;
    return stringList(vb::Filter(textsOf(a[0]), text(a[1]), include, compareMode(a, 3)));
}

using FormatFunction = QString (*)(const Variant &, int, int, int, int);

template <FormatFunction Format> Variant formatNumberFunction(Interpreter &, Args a)
{
    // One template serves FormatNumber, FormatCurrency and FormatPercent, which share a signature.
    // Digits default to -1 and the three tristate options to kTristateUseDefault when left out.
    return Variant(Format(a[0], numberOr(a, 1, -1), numberOr(a, 2, vb::kTristateUseDefault),
                          numberOr(a, 3, vb::kTristateUseDefault),
                          numberOr(a, 4, vb::kTristateUseDefault)));
}

Variant timerFunction(Interpreter &, Args)
{
    // Seconds since midnight with millisecond precision, returned as a Single: 13:00:00.250 gives
    // 46800.25.
    return Variant(static_cast<float>(QTime::currentTime().msecsSinceStartOfDay() / 1000.0));
}

// DateDiff gives a Long, or a Double when the count does not fit one.
Variant dateDiffFunction(Interpreter &, Args a)
{
    // The span starts at the first date, so only the two dates are tested for Null; the two
    // trailing options default to 1.
    if (anyNull(a.subspan(1), 2))
        return Variant::null();
    const int64_t d = vb::DateDiff(text(a[0]), vb::CDate(a[1]), vb::CDate(a[2]), numberOr(a, 3, 1),
                                   numberOr(a, 4, 1));
    // A count that fits in 32 bits is returned as a Long; a larger one becomes a Double.
    if (d >= INT32_MIN && d <= INT32_MAX)
        return Variant(static_cast<int32_t>(d));
    return Variant(static_cast<double>(d));
}

Variant datePartFunction(Interpreter &, Args a)
{
    if (a[1].isNull())
        return Variant::null();
    return integer(vb::DatePart(text(a[0]), vb::CDate(a[1]), numberOr(a, 2, 1), numberOr(a, 3, 1)));
}

Variant dateValueFunction(Interpreter &, Args a)
{
    if (a[0].isNull())
        return Variant::null();
    // A Date argument keeps only its day, because DateSerial rebuilds it from year, month and day
    // and drops the time; any other value is parsed as text.
    if (a[0].type() == vb::VarType::Date) {
        const vb::Date d = a[0].asDate();
        return Variant(vb::DateSerial(vb::Year(d), vb::Month(d), vb::Day(d)));
    }
    return Variant(vb::DateValue(text(a[0])));
}

Variant timeValueFunction(Interpreter &, Args a)
{
    if (a[0].isNull())
        return Variant::null();
    // A Date argument keeps only its time of day, rebuilt from hour, minute and second; any other
    // value is parsed as text.
    if (a[0].type() == vb::VarType::Date) {
        const vb::Date d = a[0].asDate();
        return Variant(vb::TimeSerial(vb::Hour(d), vb::Minute(d), vb::Second(d)));
    }
    return Variant(vb::TimeValue(text(a[0])));
}

Variant weekdayFunction(Interpreter &, Args a)
{
    if (a[0].isNull())
        return Variant::null();
    return integer(vb::Weekday(vb::CDate(a[0]), numberOr(a, 1, 1)));
}

Variant arrayFunction(Interpreter &, Args a)
{
    // An omitted element, as in Array(1, , 3), raises Invalid procedure call instead of storing
    // the Missing marker in the array.
    for (const Variant &v : a)
        if (v.isMissing())
            vb::raise(vb::err::InvalidProcedureCall);
    // Elements are copied in argument order, so a call with no arguments gives an array with no
    // elements.
    return Variant(vb::SafeArray::fromList(std::vector<Variant>(a.begin(), a.end())));
}

Variant getObjectFunction(Interpreter &, Args a)
{
    // This call always raises Cannot create object; the second argument's text goes into the error
    // when it is given.
    throw vb::Error(vb::err::CannotCreateObject, {}, given(a, 1) ? text(a[1]) : QString());
}

Variant executeFunction(Interpreter &in, Args a)
{
    // Execute passes false and ExecuteGlobal passes true, the only difference between the two
    // built-ins; neither returns a value.
    in.executeNested(text(a[0]), false);
    return {};
}

Variant executeGlobalFunction(Interpreter &in, Args a)
{
    in.executeNested(text(a[0]), true);
    return {};
}

Variant msgBoxFunction(Interpreter &in, Args a)
{
    // Both the engine's allowUI setting and a messageBox callback from the host are required; if
    // either is missing, the call raises instead of returning a button.
    if (!in.allowUI() || !in.host().messageBox)
        return uiNotAllowed();
    // The title defaults to VBScript and the buttons to 0 (vbOKOnly); the host's answer comes back
    // as an Integer.
    const QString title = given(a, 2) ? text(a[2]) : QStringLiteral("VBScript");
    return integer(in.host().messageBox(text(a[0]), numberOr(a, 1, 0), title));
}

Variant inputBoxFunction(Interpreter &in, Args a)
{
    if (!in.allowUI() || !in.host().inputBox)
        return uiNotAllowed();
    // Only the first three arguments are passed to the host; the count admits up to four more, and
    // those are not read.
    const std::optional<QString> answer = in.host().inputBox(
        text(a[0]), given(a, 1) ? text(a[1]) : QString(), given(a, 2) ? text(a[2]) : QString());
    // When the host's callback returns no value, the result is an empty string.
    return Variant(answer.value_or(QString()));
}

// One-expression built-ins are written in place.
#define FN(name, min, max, expression)                                                             \
    {                                                                                              \
        name,                                                                                      \
            [](Interpreter &in, Args a) -> Variant {                                               \
                Q_UNUSED(in);                                                                      \
                Q_UNUSED(a);                                                                       \
                return expression;                                                                 \
            },                                                                                     \
            min, max                                                                               \
    }
// A constant is a zero-argument built-in whose expression builds the same Variant on every call.
#define CONSTANT(name, value) FN(name, 0, 0, Variant(value))

// The index in findBuiltin uses these names as given, so each must be lower case and unique;
// QHash::insert would let a later duplicate replace an earlier one. Each entry's minimum lets its
// function read those arguments without calling given.
const Builtin kBuiltins[] = {
    // conversions and math
    FN("cbool", 1, 1, Variant(vb::CBool(Interpreter::defaultValue(a[0])))),
    FN("cbyte", 1, 1, Variant(vb::CByte(Interpreter::defaultValue(a[0])))),
    FN("ccur", 1, 1, Variant(vb::CCur(Interpreter::defaultValue(a[0])))),
    FN("cdate", 1, 1, Variant(vb::CDate(Interpreter::defaultValue(a[0])))),
    FN("cdbl", 1, 1, Variant(vb::CDbl(Interpreter::defaultValue(a[0])))),
    FN("cint", 1, 1, Variant(vb::CInt(Interpreter::defaultValue(a[0])))),
    FN("clng", 1, 1, Variant(vb::CLng(Interpreter::defaultValue(a[0])))),
    FN("csng", 1, 1, Variant(vb::CSng(Interpreter::defaultValue(a[0])))),
    FN("cstr", 1, 1, Variant(vb::CStr(Interpreter::defaultValue(a[0])))),
    FN("hex", 1, 1, a[0].isNull() ? Variant::null() : Variant(vb::Hex(a[0]))),
    FN("oct", 1, 1, a[0].isNull() ? Variant::null() : Variant(vb::Oct(a[0]))),
    FN("fix", 1, 1, vb::Fix(Interpreter::defaultValue(a[0]))),
    FN("int", 1, 1, vb::Int(Interpreter::defaultValue(a[0]))),
    FN("abs", 1, 1, vb::Abs(Interpreter::defaultValue(a[0]))),
    FN("sgn", 1, 1, a[0].isNull() ? Variant::null() : integer(vb::Sgn(a[0]))),
    FN("round", 1, 2, vb::Round(Interpreter::defaultValue(a[0]), numberOr(a, 1, 0))),
    {"sqr", sqrFunction, 1, 1},
    FN("sin", 1, 1, math(a, std::sin)),
    FN("cos", 1, 1, math(a, std::cos)),
    FN("tan", 1, 1, math(a, std::tan)),
    FN("atn", 1, 1, math(a, std::atan)),
    FN("exp", 1, 1, math(a, std::exp)),
    {"log", logFunction, 1, 1},
    FN("rnd", 0, 1, Variant(in.nextRandom(optionalReal(a, 0)))),
    {"randomize", randomizeFunction, 0, 1},
    {"rgb", rgbFunction, 3, 3},
    // strings
    FN("asc", 1, 1, integer(vb::Asc(text(a[0])))),
    FN("ascw", 1, 1, integer(vb::AscW(text(a[0])))),
    FN("chr", 1, 1, Variant(vb::Chr(number(a[0])))),
    FN("chrw", 1, 1, Variant(vb::ChrW(number(a[0])))),
    {"instr", inStrFunction, 2, 4},
    {"instrrev", inStrRevFunction, 2, 4},
    FN("lcase", 1, 1, a[0].isNull() ? Variant::null() : Variant(vb::LCase(text(a[0])))),
    FN("ucase", 1, 1, a[0].isNull() ? Variant::null() : Variant(vb::UCase(text(a[0])))),
    FN("ltrim", 1, 1, a[0].isNull() ? Variant::null() : Variant(vb::LTrim(text(a[0])))),
    FN("rtrim", 1, 1, a[0].isNull() ? Variant::null() : Variant(vb::RTrim(text(a[0])))),
    FN("trim", 1, 1, a[0].isNull() ? Variant::null() : Variant(vb::Trim(text(a[0])))),
    FN("strreverse", 1, 1, Variant(vb::StrReverse(text(a[0])))),
    FN("left", 2, 2, a[0].isNull() ? Variant::null() : Variant(vb::Left(text(a[0]), number(a[1])))),
    FN("right", 2, 2,
       a[0].isNull() ? Variant::null() : Variant(vb::Right(text(a[0]), number(a[1])))),
    {"mid", midFunction, 2, 3},
    {"len", lenFunction, 1, 1},
    FN("space", 1, 1, Variant(vb::Space(number(a[0])))),
    {"string", stringFunction, 2, 2},
    {"strcomp", strCompFunction, 2, 3},
    {"replace", replaceFunction, 3, 6},
    {"split", splitFunction, 1, 4},
    FN("join", 1, 2, Variant(vb::Join(a[0], delimiter(a, 1)))),
    {"filter", filterFunction, 2, 4},
    FN("escape", 1, 1, a[0].isNull() ? Variant::null() : Variant(escape(text(a[0])))),
    FN("unescape", 1, 1, a[0].isNull() ? Variant::null() : Variant(unescape(text(a[0])))),
    // formatting
    {"formatnumber", formatNumberFunction<vb::FormatNumber>, 1, 5},
    {"formatcurrency", formatNumberFunction<vb::FormatCurrency>, 1, 5},
    {"formatpercent", formatNumberFunction<vb::FormatPercent>, 1, 5},
    FN("formatdatetime", 1, 2, Variant(vb::FormatDateTime(a[0], numberOr(a, 1, vb::kGeneralDate)))),
    // dates
    FN("date", 0, 0, Variant(vb::Today())),
    FN("time", 0, 0, Variant(vb::TimeNow())),
    FN("now", 0, 0, Variant(vb::Now())),
    {"timer", timerFunction, 0, 0},
    FN("dateadd", 3, 3, Variant(vb::DateAdd(text(a[0]), real(a[1]), vb::CDate(a[2])))),
    {"datediff", dateDiffFunction, 3, 5},
    {"datepart", datePartFunction, 2, 4},
    FN("dateserial", 3, 3, Variant(vb::DateSerial(number(a[0]), number(a[1]), number(a[2])))),
    FN("timeserial", 3, 3, Variant(vb::TimeSerial(number(a[0]), number(a[1]), number(a[2])))),
    {"datevalue", dateValueFunction, 1, 1},
    {"timevalue", timeValueFunction, 1, 1},
    {"day", datePart<vb::Day>, 1, 1},
    {"month", datePart<vb::Month>, 1, 1},
    {"year", datePart<vb::Year>, 1, 1},
    {"hour", datePart<vb::Hour>, 1, 1},
    {"minute", datePart<vb::Minute>, 1, 1},
    {"second", datePart<vb::Second>, 1, 1},
    {"weekday", weekdayFunction, 1, 2},
    FN("weekdayname", 1, 3,
       Variant(vb::WeekdayName(number(a[0]), given(a, 1) && vb::CBool(a[1]), numberOr(a, 2, 1)))),
    FN("monthname", 1, 2, Variant(vb::MonthName(number(a[0]), given(a, 1) && vb::CBool(a[1])))),
    // arrays
    {"array", arrayFunction, 0, kMany},
    FN("lbound", 1, 2, Variant(arrayArg(a[0]).lowerBound(numberOr(a, 1, 1)))),
    FN("ubound", 1, 2, Variant(arrayArg(a[0]).upperBound(numberOr(a, 1, 1)))),
    // inspection
    FN("isarray", 1, 1, Variant(a[0].isArray())),
    FN("isempty", 1, 1, Variant(a[0].isEmpty())),
    FN("isnull", 1, 1, Variant(a[0].isNull())),
    FN("isobject", 1, 1, Variant(a[0].isObject())),
    FN("isnumeric", 1, 1, Variant(vb::IsNumeric(a[0]))),
    FN("isdate", 1, 1, Variant(vb::IsDate(a[0]))),
    FN("typename", 1, 1, Variant(a[0].typeName())),
    FN("vartype", 1, 1, integer(a[0].varType())),
    // objects and the engine
    FN("createobject", 1, 2, Variant(in.createObject(text(a[0])))),
    FN("getref", 1, 1, Variant(in.procedureReference(text(a[0])))),
    {"getobject", getObjectFunction, 0, 2},
    FN("err", 0, 0, Variant(in.errObject())),
    FN("eval", 1, 1, in.evalNested(text(a[0]))),
    {"execute", executeFunction, 1, 1},
    {"executeglobal", executeGlobalFunction, 1, 1},
    {"msgbox", msgBoxFunction, 1, 5},
    {"inputbox", inputBoxFunction, 1, 7},
    FN("scriptengine", 0, 0, Variant(QStringLiteral("VBScript"))),
    FN("scriptenginemajorversion", 0, 0, Variant(static_cast<int32_t>(5))),
    FN("scriptengineminorversion", 0, 0, Variant(static_cast<int32_t>(8))),
    FN("scriptenginebuildversion", 0, 0, Variant(static_cast<int32_t>(1))),
    FN("getlocale", 0, 0, Variant(static_cast<int32_t>(3082))),
    FN("setlocale", 0, 1, Variant(static_cast<int32_t>(3082))),
    // constants
    CONSTANT("vbcrlf", QStringLiteral("\r\n")),
    CONSTANT("vbnewline", QStringLiteral("\r\n")),
    CONSTANT("vbcr", QStringLiteral("\r")),
    CONSTANT("vblf", QStringLiteral("\n")),
    CONSTANT("vbtab", QStringLiteral("\t")),
    CONSTANT("vbformfeed", QStringLiteral("\f")),
    CONSTANT("vbverticaltab", QStringLiteral("\v")),
    CONSTANT("vbnullchar", QString(QChar(0))),
    CONSTANT("vbnullstring", QString()),
    CONSTANT("vbobjecterror", static_cast<int32_t>(-2147221504)),
    CONSTANT("vbtrue", static_cast<int16_t>(-1)),
    CONSTANT("vbfalse", static_cast<int16_t>(0)),
    CONSTANT("vbusedefault", static_cast<int16_t>(-2)),
    CONSTANT("vbbinarycompare", static_cast<int16_t>(0)),
    CONSTANT("vbtextcompare", static_cast<int16_t>(1)),
    CONSTANT("vbdatabasecompare", static_cast<int16_t>(2)),
    CONSTANT("vbempty", static_cast<int16_t>(0)),
    CONSTANT("vbnull", static_cast<int16_t>(1)),
    CONSTANT("vbinteger", static_cast<int16_t>(2)),
    CONSTANT("vblong", static_cast<int16_t>(3)),
    CONSTANT("vbsingle", static_cast<int16_t>(4)),
    CONSTANT("vbdouble", static_cast<int16_t>(5)),
    CONSTANT("vbcurrency", static_cast<int16_t>(6)),
    CONSTANT("vbdate", static_cast<int16_t>(7)),
    CONSTANT("vbstring", static_cast<int16_t>(8)),
    CONSTANT("vbobject", static_cast<int16_t>(9)),
    CONSTANT("vberror", static_cast<int16_t>(10)),
    CONSTANT("vbboolean", static_cast<int16_t>(11)),
    CONSTANT("vbvariant", static_cast<int16_t>(12)),
    CONSTANT("vbdataobject", static_cast<int16_t>(13)),
    CONSTANT("vbdecimal", static_cast<int16_t>(14)),
    CONSTANT("vbbyte", static_cast<int16_t>(17)),
    CONSTANT("vbarray", static_cast<int16_t>(8192)),
    CONSTANT("vbusesystemdayofweek", static_cast<int16_t>(0)),
    CONSTANT("vbsunday", static_cast<int16_t>(1)),
    CONSTANT("vbmonday", static_cast<int16_t>(2)),
    CONSTANT("vbtuesday", static_cast<int16_t>(3)),
    CONSTANT("vbwednesday", static_cast<int16_t>(4)),
    CONSTANT("vbthursday", static_cast<int16_t>(5)),
    CONSTANT("vbfriday", static_cast<int16_t>(6)),
    CONSTANT("vbsaturday", static_cast<int16_t>(7)),
    CONSTANT("vbusesystem", static_cast<int16_t>(0)),
    CONSTANT("vbfirstjan1", static_cast<int16_t>(1)),
    CONSTANT("vbfirstfourdays", static_cast<int16_t>(2)),
    CONSTANT("vbfirstfullweek", static_cast<int16_t>(3)),
    CONSTANT("vbgeneraldate", static_cast<int16_t>(0)),
    CONSTANT("vblongdate", static_cast<int16_t>(1)),
    CONSTANT("vbshortdate", static_cast<int16_t>(2)),
    CONSTANT("vblongtime", static_cast<int16_t>(3)),
    CONSTANT("vbshorttime", static_cast<int16_t>(4)),
    CONSTANT("vbokonly", static_cast<int16_t>(0)),
    CONSTANT("vbokcancel", static_cast<int16_t>(1)),
    CONSTANT("vbabortretryignore", static_cast<int16_t>(2)),
    CONSTANT("vbyesnocancel", static_cast<int16_t>(3)),
    CONSTANT("vbyesno", static_cast<int16_t>(4)),
    CONSTANT("vbretrycancel", static_cast<int16_t>(5)),
    CONSTANT("vbcritical", static_cast<int16_t>(16)),
    CONSTANT("vbquestion", static_cast<int16_t>(32)),
    CONSTANT("vbexclamation", static_cast<int16_t>(48)),
    CONSTANT("vbinformation", static_cast<int16_t>(64)),
    CONSTANT("vbdefaultbutton1", static_cast<int16_t>(0)),
    CONSTANT("vbdefaultbutton2", static_cast<int16_t>(256)),
    CONSTANT("vbdefaultbutton3", static_cast<int16_t>(512)),
    CONSTANT("vbdefaultbutton4", static_cast<int16_t>(768)),
    CONSTANT("vbapplicationmodal", static_cast<int16_t>(0)),
    CONSTANT("vbsystemmodal", static_cast<int16_t>(4096)),
    CONSTANT("vbok", static_cast<int16_t>(1)),
    CONSTANT("vbcancel", static_cast<int16_t>(2)),
    CONSTANT("vbabort", static_cast<int16_t>(3)),
    CONSTANT("vbretry", static_cast<int16_t>(4)),
    CONSTANT("vbignore", static_cast<int16_t>(5)),
    CONSTANT("vbyes", static_cast<int16_t>(6)),
    CONSTANT("vbno", static_cast<int16_t>(7)),
    CONSTANT("vbblack", static_cast<int32_t>(0x000000)),
    CONSTANT("vbred", static_cast<int32_t>(0x0000FF)),
    CONSTANT("vbgreen", static_cast<int32_t>(0x00FF00)),
    CONSTANT("vbyellow", static_cast<int32_t>(0x00FFFF)),
    CONSTANT("vbblue", static_cast<int32_t>(0xFF0000)),
    CONSTANT("vbmagenta", static_cast<int32_t>(0xFF00FF)),
    CONSTANT("vbcyan", static_cast<int32_t>(0xFFFF00)),
    CONSTANT("vbwhite", static_cast<int32_t>(0xFFFFFF)),
};

#undef FN
#undef CONSTANT

} // namespace

int findBuiltin(const QString &lowerName)
{
    // Built once, on the first call, under the language's thread-safe static initialization; each
    // name maps to its position in kBuiltins.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < static_cast<int>(std::size(kBuiltins)); ++i)
            h.insert(QString::fromLatin1(kBuiltins[i].name), i);
        return h;
    }();
    // Returns -1 for a name not in the table. No case folding happens here, so the caller must
    // pass the name already in lower case.
    return index.value(lowerName, -1);
}

// No bounds check is made: the index must be one that findBuiltin returned.
const Builtin &builtin(int index)
{
    return kBuiltins[index];
}

} // namespace vbscript
