#pragma once

#include <QString>

namespace common {

// `texto` as a string literal of the report script: between double quotes, quotes doubled, and
// line breaks and other control characters joined in with Chr(), so that no text, whatever it
// holds, can end the literal or the line and become code.
QString LiteralScript(const QString &texto);

// Whether `texto` (trimmed) is already a literal the script reads as a value: a number, True or
// False, a string literal or a date literal.
bool EsLiteralScript(const QString &texto);

// Whether `nombre` is a plain identifier: a letter, then letters, digits and underscores.
bool EsIdentificador(const QString &nombre);

// A number as the script writes it: plain decimal, "." as the decimal point.
QString NumeroScript(double valor);

} // namespace common
