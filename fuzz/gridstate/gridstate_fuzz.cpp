// A grid state file (what SaveGrid writes with the "all" kind) loaded into a grid: the state or
// error 321.
//
// An input that starts with the file's magic word is a whole file. Any other input is taken as
// the payload and framed here with a correct length and checksum: the fuzzer could hardly ever
// match a checksum, and the payload's decoder is where the counts are read.
#include "fuzz/support.h"

#include "grid/flexgrid.h"
#include "grid/gridstate.h"

#include "vb/error.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

QByteArray framed(const QByteArray &payload)
{
    const QByteArray encoded = payload.toBase64();
    return "ACCGRID 1 " + QByteArray::number(encoded.size()) + ' '
        + QByteArray::number(qChecksum(payload)) + '\n' + encoded + '\n';
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::startOffscreenApplication();
    fuzzsupport::pinRegionalSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static grid::FlexGrid grid;
    const QByteArray input
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        grid::GridState::read(grid, input.startsWith("ACCGRID") ? input : framed(input));
    } catch (const vb::Error &) {
    }
    return 0;
}
