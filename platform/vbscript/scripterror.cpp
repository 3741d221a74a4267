/*
 * Builds the error objects the engine throws and maps script language error numbers to their
 * Spanish descriptions. A ScriptError copies number, description and source from a vb::Error and
 * adds kind, line, column and the source line text; when the given description is empty, the
 * number's own description is filled in. Numbers not handled here fall back to the VB runtime's
 * standard descriptions, so any number yields some text. raise throws a plain vb::Error, which
 * ScriptControl later wraps in a ScriptError as a runtime error without a position.
 */
#include "scripterror.h"

namespace vbscript {

// The error's own description wins when it has one; only an empty description is replaced by the
// number's text, for example a vb::Error 500 without text becomes "Variable no definida".
ScriptError::ScriptError(ErrorKind kind, const vb::Error &error, int line, int column, QString text)
    : vb::Error(error.number(),
                error.description().isEmpty() ? errorDescription(error.number())
                                              : error.description(),
                error.source()),
      m_kind(kind), m_line(line), m_column(column), m_text(std::move(text))
{
}

// Delegates with a freshly built vb::Error, so the description always comes from errorDescription
// and the source stays empty.
ScriptError::ScriptError(ErrorKind kind, int number, int line, int column, QString text)
    : ScriptError(kind, vb::Error(number, errorDescription(number)), line, column, std::move(text))
{
}

QString errorDescription(int number)
{
    // Every number in the err namespace has a case here; any other number, such as a standard VB
    // run-time error, goes to the default branch.
    switch (number) {
    case err::SyntaxError:
        return QStringLiteral("Error de sintaxis");
    case err::ExpectedLParen:
        return QStringLiteral("Se esperaba '('");
    case err::ExpectedRParen:
        return QStringLiteral("Se esperaba ')'");
    case err::ExpectedIdentifier:
        return QStringLiteral("Se esperaba un identificador");
    case err::ExpectedEqual:
        return QStringLiteral("Se esperaba '='");
    case err::ExpectedIf:
        return QStringLiteral("Se esperaba 'If'");
    case err::ExpectedTo:
        return QStringLiteral("Se esperaba 'To'");
    case err::ExpectedEnd:
        return QStringLiteral("Se esperaba 'End'");
    case err::ExpectedFunction:
        return QStringLiteral("Se esperaba 'Function'");
    case err::ExpectedSub:
        return QStringLiteral("Se esperaba 'Sub'");
    case err::ExpectedThen:
        return QStringLiteral("Se esperaba 'Then'");
    case err::ExpectedWend:
        return QStringLiteral("Se esperaba 'Wend'");
    case err::ExpectedLoop:
        return QStringLiteral("Se esperaba 'Loop'");
    case err::ExpectedNext:
        return QStringLiteral("Se esperaba 'Next'");
    case err::ExpectedCase:
        return QStringLiteral("Se esperaba 'Case'");
    case err::ExpectedSelect:
        return QStringLiteral("Se esperaba 'Select'");
    case err::ExpectedExpression:
        return QStringLiteral("Se esperaba una expresión");
    case err::ExpectedStatement:
        return QStringLiteral("Se esperaba una instrucción");
    case err::ExpectedEndOfStatement:
        return QStringLiteral("Se esperaba el final de la instrucción");
    case err::ExpectedInteger:
        return QStringLiteral("Se esperaba una constante de tipo entero");
    case err::ExpectedWhileUntilOrEnd:
        return QStringLiteral("Se esperaba 'While', 'Until' o el final de la instrucción");
    case err::ExpectedWith:
        return QStringLiteral("Se esperaba 'With'");
    case err::InvalidNumber:
        return QStringLiteral("Número no válido");
    case err::InvalidCharacter:
        return QStringLiteral("Carácter no válido");
    case err::UnterminatedString:
        return QStringLiteral("Constante de cadena no terminada");
    case err::InvalidUseOfMe:
        return QStringLiteral("Uso no válido de la palabra clave 'Me'");
    case err::LoopWithoutDo:
        return QStringLiteral("'Loop' sin 'Do'");
    case err::InvalidExit:
        return QStringLiteral("Instrucción 'Exit' no válida");
    case err::InvalidForVariable:
        return QStringLiteral("Variable de control de bucle 'For' no válida");
    case err::NameRedefined:
        return QStringLiteral("Nombre redefinido");
    case err::ExpectedLiteral:
        return QStringLiteral("Se esperaba una constante literal");
    case err::ExpectedIn:
        return QStringLiteral("Se esperaba 'In'");
    case err::ExpectedClass:
        return QStringLiteral("Se esperaba 'Class'");
    case err::ExpectedProperty:
        return QStringLiteral("Se esperaba 'Property'");
    case err::MultipleDefaults:
        return QStringLiteral(
            "No puede haber varias propiedades o métodos predeterminados en una clase");
    // TooDeeplyNested and Timeout are numbers the runtime defines for itself, with texts of its
    // own.
    case err::TooDeeplyNested:
        return QStringLiteral("Expresión o instrucción anidada en exceso");
    case err::PermissionDenied:
        return QStringLiteral("Permiso denegado");
    case err::ObjectNotCollection:
        return QStringLiteral("El objeto no es una colección");
    case err::KeyAlreadyExists:
        return QStringLiteral("Esta clave ya está asociada con un elemento de esta colección");
    case err::VariableUndefined:
        return QStringLiteral("Variable no definida");
    case err::IllegalAssignment:
        return QStringLiteral("Asignación no válida");
    case err::InvalidReference:
        return QStringLiteral("Referencia no válida o no calificada");
    case err::ClassNotDefined:
        return QStringLiteral("Clase no definida");
    case err::Timeout:
        return QStringLiteral("El script tardó más de lo permitido y se detuvo");
    case err::ElementNotFound:
        return QStringLiteral("No se encontró el elemento");
    case err::RegExpSyntax:
        return QStringLiteral("Error de sintaxis en expresión regular");
    default:
        // Numbers outside the language's own set take the description the VB runtime gives for
        // them.
        return vb::Error::standardDescription(number);
    }
}

void raise(int number)
{
    // The thrown error carries no position; line, column and text are added only where a
    // ScriptError is built around it.
    throw vb::Error(number, errorDescription(number));
}

} // namespace vbscript
