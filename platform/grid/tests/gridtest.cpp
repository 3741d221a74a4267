// Every grid test runs with one application object (widgets, fonts, the clipboard) and with
// pinned Spanish regional settings, so numbers read with a decimal comma.
#include "vb/regional.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace {

class GridTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "grid_tests";
        static char *argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] auto *const environment = ::testing::AddGlobalTestEnvironment(new GridTestEnvironment);

} // namespace
