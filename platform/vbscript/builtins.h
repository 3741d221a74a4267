#pragma once

#include "vb/variant.h"

#include <QString>

#include <span>

namespace vbscript {

class Interpreter;

using BuiltinFunction = vb::Variant (*)(Interpreter &, std::span<vb::Variant>);

struct Builtin {
    const char *name;
    BuiltinFunction function;
    int minArgs;
    int maxArgs;
};

// The language's built-in functions and constants, by lower-case name; -1 when there is none.
int findBuiltin(const QString &lowerName);
const Builtin &builtin(int index);

} // namespace vbscript
