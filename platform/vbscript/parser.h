#pragma once

#include "ast.h"

namespace vbscript {

// Parses a whole program text: procedures, classes and top-level statements. A syntax error throws
// ScriptError of kind Syntax with its line, column and source line.
std::unique_ptr<CodeUnit> parseProgram(const QString &source);

// Parses one expression (Eval): the unit's top level holds a single statement assigning the result
// to slot 0 of its frame.
std::unique_ptr<CodeUnit> parseExpressionUnit(const QString &source);

// The lines of a text as the engine counts them: CR, LF and CR LF each end a line.
QStringList splitLines(const QString &source);

} // namespace vbscript
