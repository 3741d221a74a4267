#pragma once

#include "vb/error.h"

#include <QString>

namespace vbscript {

// The error numbers that belong to the script language itself (the rest are vb::err numbers).
namespace err {
// Compilation (syntax) errors.
constexpr int SyntaxError = 1002;
constexpr int ExpectedLParen = 1005;
constexpr int ExpectedRParen = 1006;
constexpr int ExpectedIdentifier = 1010;
constexpr int ExpectedEqual = 1011;
constexpr int ExpectedIf = 1012;
constexpr int ExpectedTo = 1013;
constexpr int ExpectedEnd = 1014;
constexpr int ExpectedFunction = 1015;
constexpr int ExpectedSub = 1016;
constexpr int ExpectedThen = 1017;
constexpr int ExpectedWend = 1018;
constexpr int ExpectedLoop = 1019;
constexpr int ExpectedNext = 1020;
constexpr int ExpectedCase = 1021;
constexpr int ExpectedSelect = 1022;
constexpr int ExpectedExpression = 1023;
constexpr int ExpectedStatement = 1024;
constexpr int ExpectedEndOfStatement = 1025;
constexpr int ExpectedInteger = 1026;
constexpr int ExpectedWhileUntilOrEnd = 1028;
constexpr int ExpectedWith = 1029;
constexpr int InvalidNumber = 1031;
constexpr int InvalidCharacter = 1032;
constexpr int UnterminatedString = 1033;
constexpr int InvalidUseOfMe = 1037;
constexpr int LoopWithoutDo = 1038;
constexpr int InvalidExit = 1039;
constexpr int InvalidForVariable = 1040;
constexpr int NameRedefined = 1041;
constexpr int ExpectedLiteral = 1045;
constexpr int ExpectedIn = 1046;
constexpr int ExpectedClass = 1047;
constexpr int ExpectedProperty = 1050;
constexpr int MultipleDefaults = 1052;
constexpr int TooDeeplyNested = 1060; // our own: nesting deeper than the parser follows
// Run-time errors of the language.
constexpr int PermissionDenied = 70; // a dialog when user interface is not allowed
constexpr int ObjectNotCollection = 451;
constexpr int KeyAlreadyExists = 457;
constexpr int VariableUndefined = 500;
constexpr int IllegalAssignment = 501;
constexpr int InvalidReference = 505;
constexpr int ClassNotDefined = 506;
constexpr int Timeout = 1068; // our own: the run took longer than the control's Timeout
constexpr int ElementNotFound = 32811;
constexpr int RegExpSyntax = 5017;
} // namespace err

enum class ErrorKind : uint8_t { None, Syntax, Runtime };

// The one way errors leave the engine: a VB error with where it happened. `text` is the source
// line the position points into, so a host can show it with its neighbours.
class ScriptError : public vb::Error {
public:
    ScriptError() : vb::Error(0), m_kind(ErrorKind::None), m_line(0), m_column(0) {}
    ScriptError(ErrorKind kind, const vb::Error &error, int line, int column, QString text);
    ScriptError(ErrorKind kind, int number, int line, int column, QString text);

    ErrorKind kind() const { return m_kind; }
    int line() const { return m_line; }
    int column() const { return m_column; }
    const QString &text() const { return m_text; }

private:
    ErrorKind m_kind;
    int m_line;
    int m_column;
    QString m_text;
};

// The description of a language error number (Spanish, as the rest of the runtime), falling back
// to the VB runtime's own descriptions.
QString errorDescription(int number);

[[noreturn]] void raise(int number);

} // namespace vbscript
