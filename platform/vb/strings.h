#pragma once

#include "operators.h"
#include "variant.h"

#include <QString>
#include <QStringList>

namespace vb {

// VB's string functions. Positions are 1-based as in VB; a negative length or a start below 1
// raises 5 (invalid procedure call).
int Len(const QString &text);
QString Left(const QString &text, int length);
QString Right(const QString &text, int length);
QString Mid(const QString &text, int start);
QString Mid(const QString &text, int start, int length);
// The Mid statement: overwrites characters of `target` in place without changing its length.
void MidAssign(QString &target, int start, const QString &replacement);
void MidAssign(QString &target, int start, int length, const QString &replacement);

// 0 when not found; start beyond the text gives 0; an empty `find` gives start.
int InStr(const QString &text, const QString &find, CompareMode mode = CompareMode::Binary);
int InStr(int start, const QString &text, const QString &find, CompareMode mode = CompareMode::Binary);
// start -1 searches from the end.
int InStrRev(const QString &text, const QString &find, int start = -1,
             CompareMode mode = CompareMode::Binary);
// As VB, the result begins at `start`; count -1 replaces all.
QString Replace(const QString &text, const QString &find, const QString &replaceWith, int start = 1,
                int count = -1, CompareMode mode = CompareMode::Binary);
// An empty text gives an empty list; limit -1 splits at every delimiter.
QStringList Split(const QString &text, const QString &delimiter = QStringLiteral(" "),
                  int limit = -1, CompareMode mode = CompareMode::Binary);
QString Join(const QStringList &parts, const QString &delimiter = QStringLiteral(" "));
// Joins a one-dimensional array, each element through CStr (13 for anything else).
QString Join(const Variant &array, const QString &delimiter = QStringLiteral(" "));
QStringList Filter(const QStringList &source, const QString &match, bool include = true,
                   CompareMode mode = CompareMode::Binary);

// Only spaces are trimmed, as VB does (tabs and line feeds stay).
QString Trim(const QString &text);
QString LTrim(const QString &text);
QString RTrim(const QString &text);
QString LCase(const QString &text);
QString UCase(const QString &text);
QString Space(int count);
QString String(int count, QChar character);
QString String(int count, const QString &character); // its first character; "" raises 5
int StrComp(const QString &a, const QString &b, CompareMode mode = CompareMode::Binary);
QString StrReverse(const QString &text);

// Chr and Asc use Windows-1252, the code page of a Spanish system (Chr(128) is "€").
QString Chr(int code);  // 0..255
QString ChrW(int code); // -32768..65535
int Asc(const QString &text);  // "" raises 5
int AscW(const QString &text); // as VB's Integer: above 32767 comes out negative

// Upper-case hexadecimal and octal of the whole part, rounded half to even; negative Integers
// give four hex digits, negative Longs eight. Null raises 94: callers pass Null on themselves.
QString Hex(const Variant &value);
QString Oct(const Variant &value);

} // namespace vb
