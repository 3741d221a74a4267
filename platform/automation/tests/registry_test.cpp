/*
 * Tests Registry against test components built as separate libraries. It covers loading on first
 * create, error 429 with the identifier as source, and a prefix alias resolved in another folder.
 * The LibraryFolder guard sets that folder for one test. The registry is a process-wide singleton,
 * so a class one test registers stays registered for the tests after it.
 */
#include "automation/registry.h"
#include "vb/error.h"

#include <gtest/gtest.h>

namespace {

TEST(Registry, LoadsALibraryByNameOnFirstUse)
{
    auto &registry = automation::Registry::instance();
    // Checked before create, since registration happens only when the library loads; the two calls
    // spell the identifier in different case.
    EXPECT_FALSE(registry.isRegistered("acctestcomponent.Greeter"));
    vb::DispatchRef greeter = registry.create("AccTestComponent.greeter");
    ASSERT_TRUE(greeter);
    std::vector<vb::Variant> none;
    EXPECT_EQ(greeter->invoke(greeter->memberId("hello"), vb::CallKind::Method, none).asString(), "hola");
}

TEST(Registry, MissingLibraryOrClassRaises429WithTheIdentifier)
{
    // Each fails a different way: no library file, a loaded library without the class, a prefix
    // with path characters, and no dot to give a prefix.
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

// Points the registry at another library folder for one test.
class LibraryFolder {
public:
    // The saved folder is restored by the destructor, even when an ASSERT leaves the test early.
    explicit LibraryFolder(const QString &folder)
        : m_saved(automation::Registry::instance().libraryFolder())
    {
        automation::Registry::instance().setLibraryFolder(folder);
    }
    ~LibraryFolder() { automation::Registry::instance().setLibraryFolder(m_saved); }

private:
    QString m_saved;
};

TEST(Registry, AnAliasedPrefixLoadsTheLibraryItNames)
{
    const LibraryFolder folder(QStringLiteral(ACC_ALIASED_LIBRARY_FOLDER));
    auto &registry = automation::Registry::instance();
    EXPECT_FALSE(registry.isRegistered("ABMGenerico.clsAMBGenerico"));
    vb::DispatchRef made = registry.create("abmgenerico.clsAMBGenerico");
    ASSERT_TRUE(made);
    std::vector<vb::Variant> none;
    EXPECT_EQ(made->invoke(made->memberId("Library"), vb::CallKind::Method, none).asString(),
              "crudform");
    // An aliased library that is not there fails as any missing library does.
    try {
        registry.create("CFGComprobantes.clsOrganizar");
        FAIL();
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.number(), 429);
        EXPECT_EQ(e.source(), QStringLiteral("CFGComprobantes.clsOrganizar"));
    }
}

} // namespace
