#pragma once

#include <QString>

#include <exception>

namespace vb {

// VB's run-time error numbers that the runtime itself raises.
namespace err {
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int ArrayFixedOrLocked = 10;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int OutOfStringSpace = 14;
constexpr int OutOfStackSpace = 28;
constexpr int FileNotFound = 53;
constexpr int ObjectRequired = 424;
constexpr int CannotCreateObject = 429;
constexpr int ObjectDoesNotSupportProperty = 438;
constexpr int WrongArgumentCount = 450;
constexpr int ObjectVariableNotSet = 91;
constexpr int InvalidUseOfNull = 94;
constexpr int InvalidPatternString = 93;
} // namespace err

// A VB run-time error: what Err.Raise carries and what every layer that speaks VB semantics
// throws. Callers catch it and map it the way their caller expects.
class Error : public std::exception {
public:
    explicit Error(int number, QString description = {}, QString source = {});

    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const QString &source() const { return m_source; }
    const char *what() const noexcept override { return m_what.constData(); }

    // The runtime's own description of a standard error number (Spanish, the language of the
    // user interface); empty for numbers the runtime does not know.
    static QString standardDescription(int number);

private:
    int m_number;
    QString m_description;
    QString m_source;
    QByteArray m_what;
};

[[noreturn]] void raise(int number, const QString &source = {});

} // namespace vb
