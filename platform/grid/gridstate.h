#pragma once

#include <QByteArray>

namespace grid {

class FlexGrid;

// The grid's whole state as text-safe bytes: a header line with a magic word, the format
// version, the payload length and a checksum, then the payload in base64 lines. Being plain
// ASCII, the block survives callers that read the file as text, append their own data and
// write it back; reading stops at the end of the block and ignores what follows.
class GridState {
public:
    static QByteArray write(const FlexGrid &grid);
    // Replaces the grid's state; raises VB error 321 with a description when the data is not a
    // grid state, is damaged or comes from a newer version. The grid is unchanged on error.
    static void read(FlexGrid &grid, const QByteArray &data);
};

} // namespace grid
