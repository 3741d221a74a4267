/*
 * Checks Collection's ordering, key lookup, error numbers and late-bound access. errorOf turns a
 * raised vb::Error into its number, or 0 when nothing is raised, and walk reads the items in order
 * through the enumerator.
 */
#include "automation/collection.h"

#include "vb/error.h"

#include <gtest/gtest.h>

namespace {

using automation::Collection;
using vb::Variant;

int errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const vb::Error &e) {
        return e.number();
    }
    return 0;
}

QStringList walk(Collection &c)
{
    QStringList seen;
    auto items = c.enumerate();
    Variant item;
    while (items->next(item))
        seen << item.asString();
    return seen;
}

TEST(Collection, AddsInOrderBeforeAndAfterAndFindsKeysWithoutCase)
{
    Collection c;
    c.add(Variant("b"), Variant("Clave"));
    c.add(Variant("d"));
    // Trace: "b" keyed Clave gives [b]; "d" gives [b,d]; "a" before position 1 gives [a,b,d]; "c"
    // after key "CLAVE" gives [a,b,c,d]. A key differing only in case still finds "b", and an
    // int16 index 4 reaches "d".
    c.add(Variant("a"), Variant::missing(), Variant(int32_t(1)));
    c.add(Variant("c"), Variant::missing(), Variant::missing(), Variant("CLAVE"));
    EXPECT_EQ(walk(c), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(c.item(Variant("clave")).asString(), "b");
    EXPECT_EQ(c.item(Variant(int16_t(4))).asString(), "d");

    // Removing position 1 drops "a", then the key drops "b", leaving [c,d].
    c.remove(Variant(int32_t(1)));
    c.remove(Variant("Clave"));
    EXPECT_EQ(walk(c), QStringList({"c", "d"}));
    EXPECT_EQ(c.count(), 2);
}

TEST(Collection, BadIndexesKeysAndRepeatedKeysRaiseVbErrors)
{
    Collection c;
    c.add(Variant(int32_t(7)), Variant("k"));
    // With one item, both 0 and 2 fall outside the 1-based range. An unknown key raises
    // InvalidProcedureCall rather than the subscript error.
    EXPECT_EQ(errorOf([&] { c.item(Variant(int32_t(0))); }), vb::err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { c.item(Variant(int32_t(2))); }), vb::err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { c.item(Variant("otra")); }), vb::err::InvalidProcedureCall);
    // "K" matches "k" without case, so it counts as in use, and the failed add leaves the count at
    // 1.
    EXPECT_EQ(errorOf([&] { c.add(Variant(int32_t(8)), Variant("K")); }), Collection::kKeyInUse);
    EXPECT_EQ(errorOf([&] { c.remove(Variant(int32_t(3))); }), vb::err::SubscriptOutOfRange);
    EXPECT_EQ(c.count(), 1);
}

TEST(Collection, LateBoundMembersWithItemAsDefault)
{
    vb::DispatchRef ref(new Collection);
    std::vector<Variant> add{Variant("x"), Variant("k")};
    ref->invoke(ref->memberId("ADD"), vb::CallKind::Method, add);
    std::vector<Variant> key{Variant("K")};
    // The default member with PropertyGet reaches the item lookup; "ADD" and "count" show member
    // names are matched without case.
    EXPECT_EQ(ref->invoke(vb::kDefaultMember, vb::CallKind::PropertyGet, key).asString(), "x");
    std::vector<Variant> none;
    EXPECT_EQ(ref->invoke(ref->memberId("count"), vb::CallKind::PropertyGet, none).asLong(), 1);
}

} // namespace
