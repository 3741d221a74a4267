/*
 * Tests GridObject, which exposes a FlexGrid to scripts through late-bound vb::Dispatch calls. The
 * Script helper looks up a member id by name, then invokes it as a property get, a property let or
 * a method with Variant arguments, keeping those arguments so that by-reference outputs can be
 * read afterwards. The tests cover name lookup regardless of case, VB-style conversion of text
 * arguments, ranges with left-out arguments, error numbers for bad calls, calls after the grid is
 * gone, and outline nodes returned as dispatch objects.
 */
#include "grid/flexgrid.h"
#include "grid/gridobject.h"
#include "gridtest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using grid::FlexGrid;

namespace {

// Late-bound calls as a script makes them: by name, with Variants.
class Script {
public:
    explicit Script(vb::Dispatch &object) : m_object(object) {}

    vb::Variant get(const char *name, std::vector<vb::Variant> args = {})
    {
        return call(name, vb::CallKind::PropertyGet, std::move(args));
    }
    void let(const char *name, std::vector<vb::Variant> args)
    {
        call(name, vb::CallKind::PropertyLet, std::move(args));
    }
    vb::Variant call(const char *name, vb::CallKind kind, std::vector<vb::Variant> args)
    {
        // Invoke gets m_last, not a temporary, so values written back to by-reference arguments
        // stay readable through lastArgs.
        m_last = std::move(args);
        const int id = m_object.memberId(QString::fromLatin1(name));
        return m_object.invoke(id, kind, m_last);
    }
    vb::Variant method(const char *name, std::vector<vb::Variant> args = {})
    {
        return call(name, vb::CallKind::Method, std::move(args));
    }
    // The arguments of the last call, as by-reference arguments come back.
    const std::vector<vb::Variant> &lastArgs() const { return m_last; }

private:
    vb::Dispatch &m_object;
    std::vector<vb::Variant> m_last;
};

vb::Variant v(int value)
{
    return vb::Variant(static_cast<int32_t>(value));
}

vb::Variant s(const char *text)
{
    return vb::Variant(QString::fromUtf8(text));
}

} // namespace

TEST(GridObject, ScriptsReachTheGridByNameWithVbConversions)
{
    auto grid = std::make_unique<FlexGrid>();
    vb::DispatchRef object(new grid::GridObject(grid.get()));
    Script script(*object);

    // A lowercase name and the text "4" still set Rows, so lookup ignores case and text converts
    // to a number.
    script.let("rows", {s("4")});
    script.let("Cols", {v(3)});
    EXPECT_EQ(script.get("Rows").asLong(), 4);
    script.let("TextMatrix", {v(1), v(2), v(15)});
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("15"));
    // Tab-separated text fills the columns of a new row appended as row 4; a second argument, as
    // in the next call, inserts at that row.
    script.method("AddItem", {s("a\tb\tc")});
    EXPECT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->TextMatrix(4, 1), QStringLiteral("b"));
    script.method("AddItem", {s("x"), v(1)});
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("x"));

    // Cell with left-out range arguments means the current cell.
    script.method("Select", {v(2), v(1), v(2), v(2)});
    script.let("Cell", {v(grid::cpText), vb::Variant::missing(), vb::Variant::missing(),
                        vb::Variant::missing(), vb::Variant::missing(), s("p\tq")});
    EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("p"));
    // With one range argument left out among given ones, reading the range (2,1) to (2,2) back
    // gives the two cells joined by a tab.
    script.let("Cell", {v(grid::cpText), v(2), v(1), vb::Variant::missing(), v(2), s("p\tq")});
    EXPECT_EQ(script.get("Cell", {v(0), v(2), v(1), v(2), v(2)}).asString(), QStringLiteral("p\tq"));
    script.let("ColAlignment", {v(1), s("4")});
    EXPECT_EQ(grid->ColAlignment(1), grid::alignCenterCenter);
    script.let("MergeRow", {v(1), s("True")});
    EXPECT_TRUE(grid->MergeRow(1));
    script.let("Editable", {vb::Variant(true)});
    // A Boolean True sets Editable to the value 2.
    EXPECT_EQ(grid->Editable(), 2);

    grid->setTextMatrix(3, 1, QStringLiteral("1,5"));
    grid->setTextMatrix(3, 2, QStringLiteral("2"));
    // The text "1,5" counts as 1.5, so the sum over (3,1) to (3,2) is 1.5 + 2 = 3.5.
    EXPECT_DOUBLE_EQ(script.method("Aggregate", {v(grid::aggSum), v(3), v(1), v(3), v(2)}).asDouble(), 3.5);

    grid->setMergeCells(grid::mergeFree);
    grid->setTextMatrix(2, 1, QStringLiteral("m"));
    grid->setTextMatrix(2, 2, QStringLiteral("m"));
    grid->setMergeRow(2, true);
    // The four empty arguments are outputs; the merged cells (2,1) and (2,2) come back as row 2
    // and columns 1 to 2.
    script.method("GetMergedRange", {v(2), v(2), {}, {}, {}, {}});
    const auto &out = script.lastArgs();
    EXPECT_EQ(out[2].asLong(), 2);
    EXPECT_EQ(out[3].asLong(), 1);
    EXPECT_EQ(out[5].asLong(), 2);

    grid->setRowData(4, v(77));
    // FindRow matches row data, here the 77 set on row 4.
    EXPECT_EQ(script.method("FindRow", {v(77)}).asLong(), 4);

    struct Case {
        const char *what;
        std::function<void()> call;
        int error;
    };
    const Case cases[] = {
        {"unknown member", [&] { script.get("NoSuchMember"); }, 438},
        {"row out of range", [&] { script.method("Aggregate", {v(2), v(9), v(0), v(9), v(0)}); }, 9},
        {"text for a number", [&] { script.let("Rows", {s("muchas")}); }, 13},
        {"missing argument", [&] { script.method("Select", {v(1)}); }, 450},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vbErrorOf(c.call), c.error) << c.what;

    grid.reset();
    // The wrapper still answers after its grid is destroyed, with an error instead of a result.
    EXPECT_EQ(vbErrorOf([&] { script.get("Rows"); }), 91);
}

TEST(GridObject, NodesExposeTheOutline)
{
    FlexGrid grid;
    grid.setRows(5);
    grid.setIsSubtotal(1, true);
    vb::DispatchRef object(new grid::GridObject(&grid));
    Script script(*object);

    // Row 1 is a subtotal, so it is the parent node of row 3.
    EXPECT_EQ(script.method("GetNodeRow", {v(3), v(grid::nodeParent)}).asLong(), 1);
    const vb::Variant node = script.method("GetNode", {v(1)});
    ASSERT_TRUE(node.isObject());
    Script nodeScript(*node.objectPointer());
    // The node under row 1 has the three rows 2 to 4 as children.
    EXPECT_EQ(nodeScript.get("Children").asLong(), 3);
    EXPECT_TRUE(nodeScript.get("Expanded").asBool());
    nodeScript.let("Expanded", {vb::Variant(false)});
    EXPECT_TRUE(grid.IsCollapsed(1));
    EXPECT_FALSE(grid.engine().row(2).isVisible());
    // The top node has no parent, which comes back as Nothing.
    EXPECT_TRUE(nodeScript.method("GetNode", {v(grid::nodeParent)}).isNothing());
}
