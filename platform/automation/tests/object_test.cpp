/*
 * Exercises automation::Object through a Box class whose Members table declares an indexed Caption
 * property, a Swap method that writes back its arguments, an Optional method that reports a
 * missing argument, an object-valued Self property and Caption as the default member. The tests
 * reach Box late-bound through memberId and invoke, as script code would.
 */
#include "automation/object.h"

#include <gtest/gtest.h>

namespace {

// A host object with an indexed property, a by-reference argument and a default member.
class Box : public automation::Object<Box> {
public:
    // Holds Caption's values, indexed by the property's first argument.
    QString captions[3];

    static const automation::Members<Box> &members()
    {
        using automation::Args;
        static const auto table =
            automation::Members<Box>("Box")
                .property(
                    "Caption",
                    [](Box &b, Args a) { return vb::Variant(b.captions[a.at(0).asLong()]); },
                    [](Box &b, Args a, const vb::Variant &v) { b.captions[a.at(0).asLong()] = v.asString(); })
                .method("Swap",
                        [](Box &, Args a) {
                            // Swapping entries of Args changes the caller's vector, which is how
                            // by-reference arguments come back; args[0] becomes "b" in the test
                            // below.
                            std::swap(a.at(0), a.at(1));
                            return vb::Variant();
                        })
                .method("Optional",
                        [](Box &, Args a) { return vb::Variant(a.isMissing(0)); })
                .objectProperty("Self", [](Box &b, Args) { return vb::Variant(vb::DispatchRef(&b)); })
                .defaultMember("Caption");
        return table;
    }
};

// Takes args by value, so by-reference changes are lost; the test that checks them calls invoke on
// its own vector.
vb::Variant call(vb::Dispatch &d, const QString &name, vb::CallKind kind, std::vector<vb::Variant> args)
{
    return d.invoke(d.memberId(name), kind, args);
}

TEST(AutomationObject, PropertiesWithArgumentsAndDefaultMember)
{
    vb::DispatchRef box(new Box);
    // Let passes the index first and the value last: index 1, value "uno".
    call(*box, "caption", vb::CallKind::PropertyLet, {vb::Variant(int32_t(1)), vb::Variant("uno")});
    EXPECT_EQ(call(*box, "CAPTION", vb::CallKind::PropertyGet, {vb::Variant(int32_t(1))}).asString(), "uno");
    std::vector<vb::Variant> index{vb::Variant(int32_t(1))};
    EXPECT_EQ(box->invoke(vb::kDefaultMember, vb::CallKind::PropertyGet, index).asString(), "uno");
    EXPECT_EQ(box->className(), "Box");
}

TEST(AutomationObject, ByReferenceAndMissingArguments)
{
    vb::DispatchRef box(new Box);
    std::vector<vb::Variant> args{vb::Variant("a"), vb::Variant("b")};
    box->invoke(box->memberId("Swap"), vb::CallKind::Method, args);
    EXPECT_EQ(args[0].asString(), "b");
    EXPECT_TRUE(call(*box, "Optional", vb::CallKind::Method, {vb::Variant::missing()}).asBool());
    // An empty Variant is a value, not a missing argument.
    EXPECT_FALSE(call(*box, "Optional", vb::CallKind::Method, {vb::Variant()}).asBool());
}

TEST(AutomationObject, ArgumentsToAnObjectPropertyGoToItsDefaultMember)
{
    vb::DispatchRef box(new Box);
    call(*box, "Caption", vb::CallKind::PropertyLet, {vb::Variant(int32_t(2)), vb::Variant("dos")});
    // Arguments to Self go to the default member of the object it returns, so index 2 reads
    // Caption "dos"; with no arguments Self gives the object itself.
    EXPECT_EQ(call(*box, "Self", vb::CallKind::PropertyGet, {vb::Variant(int32_t(2))}).asString(), "dos");
    EXPECT_TRUE(call(*box, "Self", vb::CallKind::PropertyGet, {}).isObject());
}

TEST(AutomationObject, UnknownMembersAndWrongCallsRaise438)
{
    vb::DispatchRef box(new Box);
    EXPECT_EQ(box->memberId("Nope"), vb::kUnknownMember);
    try {
        // Swap exists but is a method, so a PropertyLet on it raises 438, the same number as an
        // unknown name.
        call(*box, "Swap", vb::CallKind::PropertyLet, {vb::Variant(int32_t(1))});
        FAIL();
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.number(), 438);
    }
}

} // namespace
