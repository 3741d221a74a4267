#pragma once

#include <exception>

namespace common {

// Runs one step and forgets its failure: the routines that ignore errors step by step skip what
// fails and go on with the next step.
template <typename Paso>
void sinErrores(Paso &&paso)
{
    try {
        paso();
    } catch (const std::exception &) {
    }
}

} // namespace common
