#pragma once

#include "runtime.h"

namespace vbscript {

// Binds every name of a parsed unit to a slot: the unit's classes and procedures join the
// environment, top-level Dims become globals, and each procedure gets its frame layout. Code that
// names something undeclared under Option Explicit gets an Undefined binding (error 500 when run).
void resolveUnit(CodeUnit &unit, Environment &env);

} // namespace vbscript
