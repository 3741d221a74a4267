/*
 * Builds the exception for VB run-time errors. The constructor fills an empty description from
 * standardDescription and precomputes the UTF-8 what() text "number - description". raise throws
 * one with only a number and source.
 */
#include "error.h"

namespace vb {

// An empty description is replaced by the standard one, so Error(13) carries "No coinciden los
// tipos"; a number with no standard text keeps an empty description and what() reads just "1004 -
// ".
Error::Error(int number, QString description, QString source)
    : m_number(number),
      m_description(description.isEmpty() ? standardDescription(number) : std::move(description)),
      m_source(std::move(source))
{
    // Not QString::arg: every ScriptControl makes a few empty errors, and arg() costs an empty
    // script several pages of Qt Core touched for the first time.
    m_what = QByteArray::number(m_number) + " - " + m_description.toUtf8();
}

QString Error::standardDescription(int number)
{
    // Keyed by the err constants; any other number falls to the empty default.
    switch (number) {
    case err::InvalidProcedureCall: return QStringLiteral("Llamada a procedimiento o argumento no válidos");
    case err::Overflow: return QStringLiteral("Desbordamiento");
    case err::OutOfMemory: return QStringLiteral("Memoria insuficiente");
    case err::SubscriptOutOfRange: return QStringLiteral("Subíndice fuera del intervalo");
    case err::ArrayFixedOrLocked: return QStringLiteral("Esta matriz es fija o está temporalmente bloqueada");
    case err::DivisionByZero: return QStringLiteral("División por cero");
    case err::TypeMismatch: return QStringLiteral("No coinciden los tipos");
    case err::OutOfStringSpace: return QStringLiteral("Espacio de cadena insuficiente");
    case err::OutOfStackSpace: return QStringLiteral("Espacio de pila insuficiente");
    case err::FileNotFound: return QStringLiteral("No se encontró el archivo");
    case err::ObjectVariableNotSet: return QStringLiteral("Variable de objeto o de bloque With no establecida");
    case err::InvalidUseOfNull: return QStringLiteral("Uso no válido de Null");
    case err::InvalidPatternString: return QStringLiteral("Cadena de modelo no válida");
    case err::ObjectRequired: return QStringLiteral("Se requiere un objeto");
    case err::CannotCreateObject: return QStringLiteral("El componente ActiveX no puede crear el objeto");
    case err::ObjectDoesNotSupportProperty: return QStringLiteral("El objeto no acepta esta propiedad o método");
    case err::WrongArgumentCount: return QStringLiteral("El número de argumentos es incorrecto o la asignación de propiedad no es válida");
    default: return {};
    }
}

// Passes an empty description so the constructor picks the standard text; being [[noreturn]],
// callers such as parseInterval need no return after it.
void raise(int number, const QString &source)
{
    throw Error(number, {}, source);
}

} // namespace vb
