#include "vb/regional.h"

#include <gtest/gtest.h>

namespace {

// Dates are read and written with the regional settings: every test runs on the pinned ones.
class PinnedRegional : public ::testing::Environment {
public:
    void SetUp() override { vb::setRegional(vb::RegionalSettings::spanishDefaults()); }
};

const auto *const kPinnedRegional = ::testing::AddGlobalTestEnvironment(new PinnedRegional);

} // namespace
