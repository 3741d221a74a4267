#pragma once

#include "runtime.h"

namespace vbscript {

// Binds every name of a parsed unit to a slot: the unit's classes and procedures join the
// environment, top-level Dims become globals, and each procedure gets its frame layout. Code that
// names something undeclared under Option Explicit gets an Undefined binding (error 500 when run).
//
// `enclosing` is the procedure whose Eval or Execute runs the unit: the unit's top-level code sees
// its locals (Enclosing bindings) and, inside a class, its class's members.
void resolveUnit(CodeUnit &unit, Environment &env, const Procedure *enclosing = nullptr);

} // namespace vbscript
