// The script engine on any text: the code is added (parsed, then its top-level statements run)
// through the script control, as page and report scripts are. Endless loops are legitimate, so
// every input has a short timeout; no dialog is shown.
#include "vbscript/scriptcontrol.h"

#include "vb/error.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    vbscript::ScriptControl control;
    control.setAllowUI(false);
    control.setTimeout(500);
    try {
        control.addCode(
            QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const vb::Error &) {
    }
    return 0;
}
