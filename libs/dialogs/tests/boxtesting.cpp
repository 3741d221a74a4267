#include "boxtesting.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One application object for the run, gone before the program's static objects are destroyed
// (Qt's own statics must outlive it).
class ApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override { m_app = std::make_unique<QApplication>(m_argc, m_argv); }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "dialogs_tests";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] testing::Environment *const environment =
    testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace
