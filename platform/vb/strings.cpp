/*
 * Implements VB's string functions on QString. Each one converts VB's 1-based positions to Qt's
 * 0-based indices and checks its arguments through require, which raises Invalid procedure call.
 * Searching functions map CompareMode onto Qt's case sensitivity, while StrComp uses the ordering
 * of compareStrings. Chr and Asc translate between the code page and UTF-16 through the
 * kCp1252High table in both directions, and Hex and Oct format Variants through inRadix.
 */
#include "strings.h"

#include "conversion.h"
#include "error.h"

#include <array>

namespace vb {

namespace {

void require(bool valid)
{
    if (!valid)
        raise(err::InvalidProcedureCall);
}

// Text mode here is Qt's plain case-insensitive match, not the dictionary order that
// compareStrings applies.
Qt::CaseSensitivity sensitivity(CompareMode mode)
{
    return mode == CompareMode::Text ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

// Windows-1252 from 0x80 to 0x9F; the five unassigned codes map to the control characters of
// the same number, as Windows does.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Byte, Integer and Long keep their width (a negative Integer shows four hex digits); anything
// else is rounded to a Long first.
QString inRadix(const Variant &value, int radix)
{
    Variant held;
    // held keeps an object's default value alive while v refers to it.
    const Variant &v = value.isObject() ? (held = defaultValue(value)) : value;
    uint32_t bits = 0;
    switch (v.type()) {
    case VarType::Null: raise(err::InvalidUseOfNull);
    // Empty counts as 0, giving "0".
    case VarType::Empty: break;
    case VarType::Byte: bits = v.asByte(); break;
    // True is stored as the Integer -1, so Hex(True) gives "FFFF".
    case VarType::Boolean: bits = v.asBool() ? 0xFFFFu : 0u; break;
    // Widening through uint16_t keeps four digits: an Integer of -1 gives "FFFF", whereas a Long
    // of -1 goes through CLng and gives "FFFFFFFF".
    case VarType::Integer: bits = uint16_t(v.asInteger()); break;
    default: bits = uint32_t(CLng(v)); break;
    }
    return QString::number(bits, radix).toUpper();
}

} // namespace

// Counts UTF-16 code units.
int Len(const QString &text)
{
    return int(text.size());
}

QString Left(const QString &text, int length)
{
    // A length past the end returns the whole text.
    require(length >= 0);
    return text.left(length);
}

QString Right(const QString &text, int length)
{
    require(length >= 0);
    return text.right(length);
}

QString Mid(const QString &text, int start)
{
    require(start >= 1);
    // A start past the end gives an empty string.
    return text.mid(start - 1);
}

QString Mid(const QString &text, int start, int length)
{
    require(start >= 1 && length >= 0);
    return text.mid(start - 1, length);
}

void MidAssign(QString &target, int start, const QString &replacement)
{
    MidAssign(target, start, int(replacement.size()), replacement);
}

void MidAssign(QString &target, int start, int length, const QString &replacement)
{
    // The start must lie inside the target, because the target's length never changes.
    require(start >= 1 && start <= target.size() && length >= 0);
    // Of the length, the replacement and the room left, the smallest wins. "abcdef" with start 5
    // and "XYZ" gives count min(3, 3, 2) = 2, so the result is "abcdXY".
    const qsizetype count = std::min({qsizetype(length), replacement.size(), target.size() - (start - 1)});
    target.replace(start - 1, count, replacement.left(count));
}

int InStr(const QString &text, const QString &find, CompareMode mode)
{
    return InStr(1, text, find, mode);
}

int InStr(int start, const QString &text, const QString &find, CompareMode mode)
{
    require(start >= 1);
    // Empty text always gives 0. An empty find may start one past the end: InStr(4, "abc", "") is
    // 4, but InStr(5, "abc", "") is 0.
    if (text.isEmpty() || start > text.size() + (find.isEmpty() ? 1 : 0))
        return 0;
    if (find.isEmpty())
        return start;
    // A miss gives -1 + 1 = 0.
    return int(text.indexOf(find, start - 1, sensitivity(mode))) + 1;
}

int InStrRev(const QString &text, const QString &find, int start, CompareMode mode)
{
    require(start == -1 || start >= 1);
    if (start == -1)
        start = int(text.size());
    if (start > text.size() || text.isEmpty())
        return 0;
    if (find.isEmpty())
        return start;
    // from is the last index at which a match can begin and still end by start. For "abcabc", "bc"
    // and start 4, from is 2, the match is found at index 1, and the result is 2.
    const qsizetype from = start - find.size();
    if (from < 0)
        return 0;
    return int(text.lastIndexOf(find, from, sensitivity(mode))) + 1;
}

QString Replace(const QString &text, const QString &find, const QString &replaceWith, int start, int count,
                CompareMode mode)
{
    require(start >= 1 && count >= -1);
    // The result begins at start; text before it is dropped, even when nothing is replaced.
    QString rest = text.mid(start - 1);
    if (find.isEmpty() || count == 0)
        return rest;
    QString out;
    out.reserve(rest.size());
    qsizetype from = 0;
    // A count of -1 replaces every match. The search resumes after each match, so in "aaa" the
    // find "aa" is replaced once.
    for (int done = 0; count == -1 || done < count; ++done) {
        const qsizetype at = rest.indexOf(find, from, sensitivity(mode));
        if (at < 0)
            break;
        out += QStringView(rest).mid(from, at - from);
        out += replaceWith;
        from = at + find.size();
    }
    out += QStringView(rest).mid(from);
    return out;
}

QStringList Split(const QString &text, const QString &delimiter, int limit, CompareMode mode)
{
    require(limit >= -1);
    QStringList parts;
    // Empty text or a limit of 0 gives an empty list, not a list holding one empty string.
    if (text.isEmpty() || limit == 0)
        return parts;
    if (delimiter.isEmpty()) {
        parts << text;
        return parts;
    }
    qsizetype from = 0;
    // At most limit - 1 cuts are made, and the rest goes into the last part: Split("a,b,c", ",",
    // 2) gives "a" and "b,c". A trailing delimiter leaves an empty last part.
    while (limit == -1 || parts.size() < limit - 1) {
        const qsizetype at = text.indexOf(delimiter, from, sensitivity(mode));
        if (at < 0)
            break;
        parts << text.mid(from, at - from);
        from = at + delimiter.size();
    }
    parts << text.mid(from);
    return parts;
}

QString Join(const QStringList &parts, const QString &delimiter)
{
    return parts.join(delimiter);
}

QString Join(const Variant &array, const QString &delimiter)
{
    // Only one-dimensional arrays are accepted; elements are joined in storage order, each
    // converted by CStr.
    if (!array.isArray() || array.asArray().dimensions() != 1)
        raise(err::TypeMismatch);
    QString out;
    bool first = true;
    for (const Variant &element : array.asArray().data()) {
        if (!first)
            out += delimiter;
        out += CStr(element);
        first = false;
    }
    return out;
}

QStringList Filter(const QStringList &source, const QString &match, bool include, CompareMode mode)
{
    QStringList out;
    for (const QString &s : source) {
        // With include false, the strings that do not contain match are kept.
        if (s.contains(match, sensitivity(mode)) == include)
            out << s;
    }
    return out;
}

QString LTrim(const QString &text)
{
    qsizetype i = 0;
    // Only U+0020 is trimmed, unlike QString::trimmed, which also removes tabs and line breaks.
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i);
}

QString RTrim(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n);
}

QString Trim(const QString &text)
{
    return LTrim(RTrim(text));
}

QString LCase(const QString &text)
{
    return text.toLower();
}

QString UCase(const QString &text)
{
    return text.toUpper();
}

QString Space(int count)
{
    require(count >= 0);
    return QString(count, u' ');
}

QString String(int count, QChar character)
{
    require(count >= 0);
    return QString(count, character);
}

QString String(int count, const QString &character)
{
    // Only the first character is repeated; an empty string raises.
    require(!character.isEmpty());
    return String(count, character.front());
}

int StrComp(const QString &a, const QString &b, CompareMode mode)
{
    return compareStrings(a, b, mode);
}

QString StrReverse(const QString &text)
{
    // Left uninitialised, because the loop writes every position.
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[text.size() - 1 - i] = text[i];
    return out;
}

QString Chr(int code)
{
    require(code >= 0 && code <= 255);
    // Codes 0x80 to 0x9F are looked up in the table at code - 0x80; the rest equal their Latin-1
    // code points.
    if (code >= 0x80 && code <= 0x9F)
        return QString(QChar(kCp1252High[code - 0x80]));
    return QString(QChar(char16_t(code)));
}

QString ChrW(int code)
{
    require(code >= -32768 && code <= 65535);
    // Negative codes wrap by 65536, so -1 gives U+FFFF, the value AscW turns back into -1.
    return QString(QChar(char16_t(code < 0 ? code + 65536 : code)));
}

int Asc(const QString &text)
{
    require(!text.isEmpty());
    const char16_t c = text.front().unicode();
    // ASCII and 0xA0 to 0xFF are their own codes. Other characters are searched for in the table,
    // and a hit gives 0x80 plus its index.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
        if (kCp1252High[i] == c)
            return int(0x80 + i);
    }
    return u'?'; // not in the code page, as Windows converts it
}

int AscW(const QString &text)
{
    require(!text.isEmpty());
    // Read as signed 16 bits, so code units above 0x7FFF come out negative: U+FFFF gives -1.
    return int16_t(text.front().unicode());
}

QString Hex(const Variant &value)
{
    return inRadix(value, 16);
}

QString Oct(const Variant &value)
{
    return inRadix(value, 8);
}

} // namespace vb
