#pragma once

#include "ast.h"

namespace vbscript {

// How deep code may nest: blocks, parentheses and argument lists the parser goes into, plus the
// levels of the expression tree below (a chain "a.b.c" or "1 + 2 + 3" counts one per link).
// Deeper code is a syntax error (TooDeeplyNested), never a stack overflow in a later phase.
constexpr int kMaxDepth = 1000;

// Parses a whole program text: procedures, classes and top-level statements. A syntax error throws
// ScriptError of kind Syntax with its line, column and source line.
std::unique_ptr<CodeUnit> parseProgram(const QString &source);

// Parses one expression (Eval): the unit's top level holds a single statement assigning the result
// to slot 0 of its frame.
std::unique_ptr<CodeUnit> parseExpressionUnit(const QString &source);

// The lines of a text as the engine counts them: CR, LF and CR LF each end a line.
QStringList splitLines(const QString &source);

} // namespace vbscript
