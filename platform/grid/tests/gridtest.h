#pragma once

#include "vb/error.h"
#include "vb/regional.h"

#include <gtest/gtest.h>

#include <functional>

// Grid tests read numbers with pinned Spanish regional settings (decimal comma).
class SpanishRegional : public ::testing::Environment {
public:
    void SetUp() override { vb::setRegional(vb::RegionalSettings::spanishDefaults()); }
};

// The VB error number a call raises; 0 when it raises none.
inline int vbErrorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const vb::Error &e) {
        return e.number();
    }
    return 0;
}
