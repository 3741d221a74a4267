#pragma once

#include "pagescriptrunner.h"

namespace shell {

// Page runners of the runner library (clsCodeScript), one per page.
PageScriptRunnerFactory CodeScriptRunners();

} // namespace shell
