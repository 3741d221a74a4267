#pragma once

#include <QString>

#include <cstdint>

namespace dialogs {

// The text sets of the boxes: their own captions, titles and report labels, independent of the
// language libraries.
enum TextSet : uint8_t { Spanish = 1, English = 2 };

// Text n of a set (language 0 counts as Spanish, as does any other unknown set); "" for a
// number the table does not hold.
QString CargarTextoRes(int n, uint8_t language);

} // namespace dialogs
