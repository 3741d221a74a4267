// A grid state file (what SaveGrid writes with the "all" kind) loaded into a grid: the state or
// error 321.
#include "fuzz/support.h"

#include "grid/flexgrid.h"
#include "grid/gridstate.h"

#include "vb/error.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::startOffscreenApplication();
    fuzzsupport::pinRegionalSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static grid::FlexGrid grid;
    try {
        grid::GridState::read(
            grid, QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const vb::Error &) {
    }
    return 0;
}
