#pragma once

#include "operators.h"

#include <QString>

namespace vb {

// VB's Like operator: ? one character, * any run, # one digit, [list] [!list] [a-z] one
// character of (or not of) a set. A malformed pattern ("[a") raises 93.
bool Like(const QString &text, const QString &pattern, CompareMode mode = CompareMode::Binary);

} // namespace vb
