#include "automation/registry.h"
#include "vb/error.h"

#include <gtest/gtest.h>

namespace {

TEST(Registry, LoadsALibraryByNameOnFirstUse)
{
    auto &registry = automation::Registry::instance();
    EXPECT_FALSE(registry.isRegistered("acctestcomponent.Greeter"));
    vb::DispatchRef greeter = registry.create("AccTestComponent.greeter");
    ASSERT_TRUE(greeter);
    std::vector<vb::Variant> none;
    EXPECT_EQ(greeter->invoke(greeter->memberId("hello"), vb::CallKind::Method, none).asString(), "hola");
}

TEST(Registry, MissingLibraryOrClassRaises429WithTheIdentifier)
{
    for (const char *id : {"nosuchlib.clsX", "acctestcomponent.NoClass", "../evil.clsX", "noDot"}) {
        try {
            automation::Registry::instance().create(QString::fromUtf8(id));
            FAIL() << id;
        } catch (const vb::Error &e) {
            EXPECT_EQ(e.number(), 429);
            EXPECT_EQ(e.source(), QString::fromUtf8(id));
        }
    }
}

} // namespace
