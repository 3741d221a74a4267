// Widget tests of the controls need one application object for the whole run, and every test
// reads numbers and dates under the pinned Spanish regional settings.
#include "vb/regional.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class QtEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "controls-test";
        static char *argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication *m_app = nullptr;
};

const testing::Environment *const environment
    = testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
