// The spreadsheet readers on a file: the format is told from the content, so one target covers
// both the .xlsx reader and the .xls one (FreeXL). Rows or error 321.
#include "fuzz/support.h"

#include "grid/sheetreader.h"

#include "vb/error.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::pinRegionalSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = fuzzsupport::writeInputFile(data, size, QStringLiteral("input.sheet"));
    try {
        grid::readSpreadsheet(file);
    } catch (const vb::Error &) {
    }
    return 0;
}
