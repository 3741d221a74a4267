#pragma once

#include "vb/dispatch.h"

#include <QString>

#include <functional>

namespace scriptrun {

// Runs the script blocks of one page source: every code block is cut out and run first, then
// each distinct expression tag is evaluated once and replaced by its value as text. A new script
// engine serves each call, with "rdoCBase" (`connection`) and "VBA" (made by `newFunctions`) added
// with their members global; a text without markers comes back unchanged and no engine or
// function object is made. Script errors propagate as vb::Error.
QString EjecutarScripts(const QString &text, const vb::DispatchRef &connection,
                        const std::function<vb::DispatchRef()> &newFunctions);

} // namespace scriptrun
