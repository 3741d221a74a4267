#pragma once

#include "vb/error.h"

#include <functional>

// The VB error number an expression raises, 0 when it raises none.
inline int vbErrorOf(const std::function<void()> &expression)
{
    try {
        expression();
    } catch (const vb::Error &e) {
        return e.number();
    }
    return 0;
}
