#pragma once

#include "vb/variant.h"

#include <vector>

namespace vbscript {

// Drops the values an object owns when it goes. Each may hold the last reference to another
// object that owns values in turn: a linked list of script objects or dictionaries would be
// released by a recursion as deep as the list. Values dropped while a release is already under
// way on this thread wait in that release's queue, which it empties one value at a time.
void releaseValues(std::vector<vb::Variant> &values);

} // namespace vbscript
