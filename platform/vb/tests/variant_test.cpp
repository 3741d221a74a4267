/*
 * Exercises Variant and SafeArray: copies and assignments keep their values apart, arrays are
 * shared until one copy is written, object references are counted, and array bounds raise VB's
 * error numbers.
 */
#include "vb/dispatch.h"
#include "vb/error.h"
#include "vb/variant.h"

#include <gtest/gtest.h>

namespace {

// A Dispatch object that counts its live instances through the int it is given, so a test can see
// when the last reference lets it go; it knows no member and raises on any call.
class Counted : public vb::Dispatch {
public:
    explicit Counted(int *alive) : m_alive(alive) { ++*m_alive; }
    ~Counted() override { --*m_alive; }
    int memberId(const QString &) const override { return vb::kUnknownMember; }
    vb::Variant invoke(int, vb::CallKind, std::span<vb::Variant>) override { vb::raise(438); }
    QString className() const override { return QStringLiteral("Counted"); }

private:
    int *m_alive;
};

TEST(Variant, CopiesKeepTheirOwnValueAndTypeNames)
{
    vb::Variant s(QStringLiteral("abc"));
    vb::Variant t = s;
    t = vb::Variant(int16_t(5));
    EXPECT_EQ(s.asString(), "abc");
    EXPECT_EQ(t.typeName(), "Integer");
    EXPECT_EQ(vb::Variant().typeName(), "Empty");
    EXPECT_EQ(vb::Variant::null().typeName(), "Null");
    EXPECT_EQ(vb::Variant::nothing().typeName(), "Nothing");
    EXPECT_TRUE(vb::Variant::missing().isMissing());
    EXPECT_FALSE(vb::Variant().isMissing());
}

TEST(Variant, ArrayCopiesDetachOnWrite)
{
    vb::Variant a(vb::SafeArray::fromList({vb::Variant(int32_t(1)), vb::Variant(int32_t(2))}));
    // b shares a's array; mutableArray sees the shared count and copies the array before the
    // element is written.
    vb::Variant b = a;
    b.mutableArray().at(1) = vb::Variant(int32_t(9));
    EXPECT_EQ(a.asArray().at(1).asLong(), 2);
    EXPECT_EQ(b.asArray().at(1).asLong(), 9);
    // Array (0x2000) combined with Variant (12).
    EXPECT_EQ(a.varType(), 0x200C);
}

TEST(Variant, AssigningAnElementOfItsOwnArrayIsSafe)
{
    vb::Variant a(vb::SafeArray::fromList({vb::Variant(QStringLiteral("x"))}));
    // The source is an element inside the array that a owns; the assignment copies it before
    // dropping that array.
    a = a.asArray().at(0);
    EXPECT_EQ(a.asString(), "x");
}

TEST(Variant, ObjectReferencesAreCounted)
{
    int alive = 0;
    {
        // alive counts Counted instances, not references: the one object stays alive while any
        // copy refers to it.
        vb::Variant v(vb::DispatchRef(new Counted(&alive)));
        vb::Variant w = v;
        EXPECT_EQ(alive, 1);
        v = vb::Variant();
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(w.typeName(), "Counted");
    }
    // Leaving the block drops the last reference, and the test expects the object to be destroyed
    // then.
    EXPECT_EQ(alive, 0);
}

// A size past what memory can hold, or one whose product wraps round, is error 7 before anything
// is allocated: a wrapped size would leave in-bounds subscripts pointing past the storage.
TEST(SafeArray, OversizedBoundsAreOutOfMemory)
{
    // Each bound is {lower, count}. Four dimensions of 65536 multiply to 2^64, which wraps to zero
    // in a 64-bit size_t; the check before each multiplication raises instead.
    const std::vector<std::vector<vb::ArrayBound>> cases = {
        {{0, int32_t(vb::SafeArray::kMaxElements + 1)}},
        {{0, 211111112}, {0, 4}},
        {{0, INT32_MAX}, {0, INT32_MAX}, {0, 4}},
        {{0, 65536}, {0, 65536}, {0, 65536}, {0, 65536}},
    };
    for (const auto &bounds : cases) {
        try {
            vb::SafeArray a(bounds);
            ADD_FAILURE() << "allocated " << a.size() << " elements";
        } catch (const vb::Error &e) {
            EXPECT_EQ(e.number(), vb::err::OutOfMemory);
        }
    }
    // An ordinary large matrix is still made.
    EXPECT_EQ(vb::SafeArray({{0, 3000}, {0, 3000}}).size(), 9'000'000u);
    vb::SafeArray kept({{0, 3}});
    kept.at(2) = vb::Variant(QStringLiteral("kept"));
    try {
        // elementCount raises before the bounds or the storage change, so the element written
        // above survives.
        kept.redimPreserve({{0, INT32_MAX}});
        ADD_FAILURE() << "grew to " << kept.size() << " elements";
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.number(), vb::err::OutOfMemory);
    }
    EXPECT_EQ(kept.at(2).asString(), QStringLiteral("kept"));
}

TEST(SafeArray, MultiDimensionalBoundsAndPreserve)
{
    vb::SafeArray a({{1, 2}, {0, 3}});
    // Subscripts {2,2} map to offset (2-1) + (2-0)*2 = 5, with the first dimension varying fastest
    // at stride 2.
    a.at({2, 2}) = vb::Variant(QStringLiteral("last"));
    EXPECT_EQ(a.upperBound(1), 2);
    EXPECT_EQ(a.lowerBound(1), 1);
    EXPECT_THROW(a.at({3, 0}), vb::Error);
    EXPECT_THROW(a.upperBound(3), vb::Error);
    // Only the last dimension grows, from 3 to 5; the stride of 2 is unchanged, so offset 5 still
    // holds "last".
    a.redimPreserve({{1, 2}, {0, 5}});
    EXPECT_EQ(a.at({2, 2}).asString(), "last");
    EXPECT_THROW(a.redimPreserve({{1, 3}, {0, 5}}), vb::Error);
    try {
        a.at({9, 9});
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.number(), 9);
        EXPECT_FALSE(e.description().isEmpty());
    }
}

} // namespace
