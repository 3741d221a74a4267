#include "vb/regional.h"

#include <gtest/gtest.h>

namespace {

// Every test of the runtime runs with the pinned Spanish settings, whatever the machine's locale.
class SpanishRegionalSettings : public ::testing::Environment {
public:
    void SetUp() override { vb::setRegional(vb::RegionalSettings::spanishDefaults()); }
};

const auto *const registered = ::testing::AddGlobalTestEnvironment(new SpanishRegionalSettings);

} // namespace
