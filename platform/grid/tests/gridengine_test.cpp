/*
 * Unit tests for the grid engine. Small grids are built with the fill and setColumn helpers and
 * then changed through the engine's structure, format, sort, outline, aggregate and merge calls;
 * each test checks texts, row data, formats or visible rows afterwards. format() returns an
 * optional copy of a cell's settings and data. look() returns a pointer into the engine's table of
 * shared looks, so comparing pointers shows when looks are shared, reused or left in place. The
 * outline tests compare the folding kept up while rows are added or removed with a full recompute
 * forced through setCollapsed. The last tests drive RowArena directly.
 */
#include "grid/gridengine.h"
#include "gridtest.h"

#include "vb/error.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using grid::GridEngine;

namespace {

// A grid with one fixed row and column and `rows` x `cols` cells "r<row>c<col>".
void fill(GridEngine &g, int rows, int cols)
{
    // Columns are set before rows, and every cell gets a text, row 0 and column 0 included:
    // fill(g, 4, 3) leaves rows 0..3 and columns 0..2, with "r2c1" at row 2, column 1.
    g.setCols(cols);
    g.setRows(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            g.setText(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
}

QStringList column(const GridEngine &g, int col)
{
    QStringList texts;
    // Starts below the fixed rows, so headers never take part in what a sort test compares; the
    // texts come back in row order.
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        texts << g.text(r, col);
    return texts;
}

void setColumn(GridEngine &g, int col, const QStringList &texts)
{
    // Sizes the grid to the fixed rows plus one row per text, growing or shrinking it, then writes
    // the texts from the first non-fixed row down.
    g.setRows(g.fixedRows() + static_cast<int>(texts.size()));
    for (int i = 0; i < texts.size(); ++i)
        g.setText(g.fixedRows() + i, col, texts[i]);
}

} // namespace

TEST(GridStructure, RowsCarryTextDataAndFormatsThroughInsertRemoveAndMove)
{
    GridEngine g;
    fill(g, 4, 3);
    g.setRowData(2, vb::Variant(int32_t(42)));
    g.updateFormat(2, 1, [](grid::CellFormat &f) {
        f.data = vb::Variant(QStringLiteral("key"));
        f.backColor = 0xFF;
    });

    // Four tab-separated fields over three columns: "a", "b" and "c" fill the row inserted at 1,
    // and "extra" has no column to go in. The old row 2 now sits at 3 with its row data and its
    // format, so row 2 (the old row 1) has no format.
    EXPECT_EQ(g.addItem(QStringLiteral("a\tb\tc\textra"), 1), 1);
    EXPECT_EQ(g.text(1, 0), QStringLiteral("a"));
    EXPECT_EQ(g.text(1, 2), QStringLiteral("c"));
    EXPECT_EQ(g.text(3, 0), QStringLiteral("r2c0"));
    EXPECT_EQ(g.rowData(3).asLong(), 42);
    ASSERT_TRUE(g.format(3, 1));
    EXPECT_EQ(g.format(3, 1)->data.asString(), QStringLiteral("key"));
    EXPECT_FALSE(g.format(2, 1));

    // Row 3 lands at 1 and the rows between shift down by one. Its row data and cell format travel
    // with it.
    g.moveRow(3, 1);
    EXPECT_EQ(g.text(1, 0), QStringLiteral("r2c0"));
    EXPECT_EQ(g.rowData(1).asLong(), 42);
    EXPECT_EQ(g.format(1, 1)->backColor, 0xFF);
    EXPECT_EQ(g.text(2, 0), QStringLiteral("a"));

    // Takes out the "a" row, bringing the count back to 4. addItem without a position then appends
    // and returns the new last index.
    g.removeItem(2);
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.text(2, 0), QStringLiteral("r1c0"));
    EXPECT_EQ(g.addItem(QStringLiteral("end")), 4);
    EXPECT_EQ(g.text(4, 0), QStringLiteral("end"));
}

TEST(GridStructure, ColumnMoveTakesSettingsTextsAndFormats)
{
    GridEngine g;
    fill(g, 3, 4);
    g.editColumn(1).format = QStringLiteral("0.00");
    g.updateFormat(2, 1, [](grid::CellFormat &f) { f.bold = 1; });

    // Column 1 goes to 3 and columns 2 and 3 shift left. The editColumn settings and the bold
    // format move with it, so the column now at 1 (the old 2) has no format.
    g.moveCol(1, 3);
    EXPECT_EQ(g.text(2, 3), QStringLiteral("r2c1"));
    EXPECT_EQ(g.text(2, 1), QStringLiteral("r2c2"));
    EXPECT_EQ(g.column(3).format, QStringLiteral("0.00"));
    ASSERT_TRUE(g.format(2, 3));
    EXPECT_EQ(g.format(2, 3)->bold, 1);
    EXPECT_FALSE(g.format(2, 1));

    // Moving back to 0 shifts columns 0..2 right, bringing the old column 0 to 1.
    g.moveCol(3, 0);
    EXPECT_EQ(g.text(2, 0), QStringLiteral("r2c1"));
    EXPECT_EQ(g.format(2, 0)->bold, 1);
    EXPECT_EQ(g.text(2, 1), QStringLiteral("r2c0"));
}

TEST(GridFormats, RowFormatsChangeEachColumnAndDropDefaults)
{
    GridEngine g;
    fill(g, 3, 4);
    g.updateFormat(1, 2, [](grid::CellFormat &f) { f.bold = 1; });
    g.updateFormat(1, 3, [](grid::CellFormat &f) { f.foreColor = 0x10; });

    // The columns are given from 3 down to 0, and the callback runs once per column with its
    // index. Column 1 gets only backColor 0, which leaves it without a format. Column 2 loses its
    // bold through -1. Column 3 keeps its foreColor and adds the backColor.
    g.updateRowFormats(1, 3, 0, [](int c, grid::CellFormat &f) {
        if (c == 0)
            f.data = vb::Variant(int32_t(7));
        if (c == 2)
            f.bold = -1; // back to its default: the cell keeps no format
        f.backColor = c == 3 ? 0x20 : 0;
    });
    ASSERT_TRUE(g.format(1, 0));
    EXPECT_EQ(g.format(1, 0)->data.asLong(), 7);
    EXPECT_FALSE(g.format(1, 1));
    EXPECT_FALSE(g.format(1, 2));
    ASSERT_TRUE(g.format(1, 3));
    EXPECT_EQ(g.format(1, 3)->foreColor, 0x10);
    EXPECT_EQ(g.format(1, 3)->backColor, 0x20);
    EXPECT_FALSE(g.format(2, 0));
    // fill(g, 3, 4) makes rows 0..2 and columns 0..3, so row 3 and column 4 are each one past the
    // end and must throw vb::Error.
    EXPECT_THROW(g.updateRowFormats(3, 0, 1, [](int, grid::CellFormat &) {}), vb::Error);
    EXPECT_THROW(g.updateRowFormats(1, 0, 4, [](int, grid::CellFormat &) {}), vb::Error);
}

// Cells of one look share it: changing one leaves the others as they were, and a cell changed
// back looks like them again. Its data stays its own throughout.
TEST(GridFormats, CellsSharingALookChangeOneByOne)
{
    GridEngine g;
    fill(g, 3, 3);
    // One call sets the whole 2x2 block from (1,1) to (2,2), so all four cells start with the same
    // look.
    g.updateFormat(1, 1, 2, 2, [](grid::CellFormat &f) {
        f.bold = 1;
        f.backColor = 0x30;
    });
    g.updateFormat(2, 1, [](grid::CellFormat &f) { f.data = vb::Variant(QStringLiteral("k")); });
    g.updateFormat(1, 1, [](grid::CellFormat &f) { f.foreColor = 0x40; });

    ASSERT_TRUE(g.format(1, 1));
    EXPECT_EQ(g.format(1, 1)->foreColor, 0x40);
    EXPECT_EQ(g.format(1, 1)->bold, 1);
    for (auto [row, col] : {std::pair(1, 2), std::pair(2, 1), std::pair(2, 2)}) {
        // look() gives the shared settings without the cell's data, so the other three cells still
        // show the look set for the block.
        const grid::CellFormat *f = g.look(row, col);
        ASSERT_NE(f, nullptr) << row << "," << col;
        EXPECT_EQ(f->foreColor, 0) << row << "," << col;
        EXPECT_EQ(f->bold, 1) << row << "," << col;
        EXPECT_EQ(f->backColor, 0x30) << row << "," << col;
    }
    EXPECT_EQ(g.cellData(2, 1).asString(), QStringLiteral("k"));
    EXPECT_TRUE(g.cellData(2, 2).isEmpty());

    // Setting foreColor back to 0 makes the cell equal to (2,2) again, and the engine hands it
    // that same look pointer rather than a copy.
    g.updateFormat(1, 1, [](grid::CellFormat &f) { f.foreColor = 0; });
    const grid::CellFormat changedBack = *g.format(1, 1);
    EXPECT_TRUE(changedBack == *g.format(2, 2));
    EXPECT_EQ(g.look(1, 1), g.look(2, 2));

    // Without a look the data keeps the cell; without either the cell has no format.
    g.clearFormats(2, 1, 2, 1);
    EXPECT_EQ(g.look(2, 1), nullptr);
    ASSERT_TRUE(g.format(2, 1));
    EXPECT_EQ(g.format(2, 1)->data.asString(), QStringLiteral("k"));
    // -1 is bold's default, so the cleared cell keeps its data under default settings.
    EXPECT_EQ(g.format(2, 1)->bold, -1);
    // With the data gone too, nothing is left and the cell has no format, while (2,2) keeps its
    // bold look.
    g.updateFormat(2, 1, [](grid::CellFormat &f) { f.data = vb::Variant(); });
    EXPECT_FALSE(g.format(2, 1));
    EXPECT_EQ(g.format(2, 2)->bold, 1);
}

// Each format read is the caller's own: two held at once, or compared in one expression, keep
// their cells' looks and data apart.
TEST(GridFormats, FormatsHeldAtOnceStayApart)
{
    GridEngine g;
    fill(g, 3, 3);
    g.updateFormat(1, 1, [](grid::CellFormat &f) {
        f.bold = 1;
        f.data = vb::Variant(QStringLiteral("a"));
    });
    g.updateFormat(1, 2, [](grid::CellFormat &f) { f.foreColor = 0x10; });
    // Both formats are held as optional values at once, and each must still show its own cell's
    // settings and data.
    const std::optional<grid::CellFormat> a = g.format(1, 1);
    const std::optional<grid::CellFormat> b = g.format(1, 2);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->bold, 1);
    EXPECT_EQ(a->foreColor, 0);
    EXPECT_EQ(a->data.asString(), QStringLiteral("a"));
    EXPECT_EQ(b->foreColor, 0x10);
    EXPECT_TRUE(b->data.isEmpty());
    // Two temporaries from format() are compared in one expression, and each must keep its own
    // cell's settings.
    EXPECT_FALSE(*g.format(1, 1) == *g.format(1, 2));
}

// Looks are told apart by every setting, system colours (their high bit set) among them.
TEST(GridFormats, LooksDifferingInOneSettingStayApart)
{
    constexpr grid::VbColor kSystem = static_cast<grid::VbColor>(0x80000005);
    GridEngine g;
    fill(g, 3, 9);
    // Entry 0 is backColor alone. The pairs 1 and 2, 3 and 4, and 7 and 8 differ in one value
    // each, so any setting the comparison skipped would make a pair wrongly equal.
    const std::vector<std::function<void(grid::CellFormat &)>> changes = {
        [](grid::CellFormat &) {},
        [](grid::CellFormat &f) { f.foreColor = 0x10; },
        [](grid::CellFormat &f) { f.foreColor = 0x20; },
        [](grid::CellFormat &f) { f.borderColor = kSystem; },
        [](grid::CellFormat &f) { f.borderColor = kSystem; f.border[3] = 1; },
        [](grid::CellFormat &f) { f.alignment = grid::alignLeftCenter; },
        [](grid::CellFormat &f) { f.checked = grid::checkGrayed; },
        [](grid::CellFormat &f) { f.setFontSize(9); },
        [](grid::CellFormat &f) { f.setFontSize(10); },
    };
    for (int c = 0; c < 9; ++c) {
        // Rows 1 and 2 get the same change in each column, so cells can be equal only when their
        // column indexes match.
        g.updateFormat(1, c, [&](grid::CellFormat &f) {
            f.backColor = kSystem;
            changes[c](f);
        });
        g.updateFormat(2, c, [&](grid::CellFormat &f) {
            f.backColor = kSystem;
            changes[c](f);
        });
    }
    for (int c = 0; c < 9; ++c) {
        for (int other = 0; other < 9; ++other) {
            // The expected format is a default one given the same change, so format() may add no
            // setting of its own.
            grid::CellFormat expected;
            expected.backColor = kSystem;
            changes[c](expected);
            const grid::CellFormat a = *g.format(1, c);
            EXPECT_TRUE(a == expected) << c;
            EXPECT_EQ(a == *g.format(2, other), c == other) << c << " vs " << other;
        }
    }
}

// A cell whose look keeps changing leaves the table to the looks in use (plus a bounded rest),
// and the sweeps that free the others leave every other cell's look where it was.
TEST(GridFormats, LooksNoCellUsesAreFreed)
{
    // One case per kind of look: how many times a single cell is changed, and how many extra looks
    // the table may keep beyond those in use.
    struct Case {
        const char *name;
        int changes;
        std::size_t bound; // looks kept at most, beside the 100 rows' own
        std::function<void(grid::CellFormat &, int)> change;
    };
    const std::vector<Case> cases = {
        {"colour", 100000, 2 * 4096,
         [](grid::CellFormat &f, int i) { f.backColor = 0x100000 + i; }},
        {"picture", 300, 64,
         [](grid::CellFormat &f, int i) {
             QImage picture(200, 200, QImage::Format_ARGB32);
             picture.fill(0xff000000u + i);
             f.setPicture(picture);
         }},
    };
    for (const Case &c : cases) {
        GridEngine g;
        g.setCols(3);
        g.setRows(200);
        std::vector<const grid::CellFormat *> kept;
        // One hundred cells with a distinct look each. Their look pointers are kept so the test
        // can see that sweeps never move or free a look still in use.
        for (int r = 1; r <= 100; ++r) {
            g.updateFormat(r, 1, [r](grid::CellFormat &f) { f.backColor = 0x1000 + r; });
            kept.push_back(g.look(r, 1));
        }
        // Each change gives cell (150,2) a new look and leaves the previous one unused: 100000
        // colours in one case and 300 large pictures in the other.
        for (int i = 0; i < c.changes; ++i)
            g.updateFormat(150, 2, [&](grid::CellFormat &f) { c.change(f, i); });

        // The 100 kept looks plus the current one for (150,2), plus the case's bound: for colours
        // at most 101 + 8192.
        EXPECT_LE(g.lookCount(), 101 + c.bound) << c.name;
        grid::CellFormat last;
        // The last change is applied to a default format to rebuild what (150,2) should hold now.
        c.change(last, c.changes - 1);
        EXPECT_TRUE(*g.format(150, 2) == last) << c.name;
        for (int r = 1; r <= 100; ++r) {
            // The same pointers as before, each still with its own colour, so freeing unused looks
            // has not disturbed the looks in use.
            ASSERT_EQ(g.look(r, 1), kept[r - 1]) << c.name << " row " << r;
            EXPECT_EQ(g.look(r, 1)->backColor, 0x1000 + r) << c.name << " row " << r;
        }
        // Clearing the cell must leave it without a format after all the churn.
        g.clearFormats(150, 2, 150, 2);
        EXPECT_FALSE(g.format(150, 2)) << c.name;
    }
}

// A border colour without border widths is no format of its own: such a cell has none unless
// it holds data or some other setting.
TEST(GridFormats, BorderColourAloneKeepsNoCell)
{
    GridEngine g;
    fill(g, 2, 4);
    // All four cells get the border colour. Column 1 also gets data and column 2 also gets bold,
    // so only those two keep a format, and they keep the colour along with it.
    g.updateRowFormats(1, 0, 3, [](int c, grid::CellFormat &f) {
        f.borderColor = 0x20;
        if (c == 1)
            f.data = vb::Variant(int32_t(7));
        if (c == 2)
            f.bold = 1;
    });
    EXPECT_FALSE(g.format(1, 0));
    EXPECT_FALSE(g.format(1, 3));
    ASSERT_TRUE(g.format(1, 1));
    EXPECT_EQ(g.format(1, 1)->borderColor, 0x20);
    EXPECT_EQ(g.format(1, 2)->borderColor, 0x20);

    // Left with the colour alone, the cells go.
    g.updateRowFormats(1, 1, 2, [](int, grid::CellFormat &f) {
        f.data = vb::Variant();
        f.bold = -1;
    });
    EXPECT_FALSE(g.format(1, 1));
    EXPECT_FALSE(g.format(1, 2));
}

// Columns cut off take their cells' formats and data along; the columns kept keep theirs, and
// columns added again start plain.
TEST(GridFormats, ColumnsCutOffTakeTheirFormats)
{
    GridEngine g;
    fill(g, 2, 4);
    // Each column gets data equal to its index and the same number as alignment. Column 0 keeps a
    // format through its data even though both values are 0.
    g.updateRowFormats(1, 0, 3, [](int c, grid::CellFormat &f) {
        f.data = vb::Variant(int32_t(c));
        f.alignment = static_cast<int8_t>(c);
    });
    // Shrinking to two columns drops columns 2 and 3 along with their formats. Growing back gives
    // them plain cells, with no format.
    g.setCols(2);
    g.setCols(4);
    for (int c = 0; c < 4; ++c) {
        const std::optional<grid::CellFormat> f = g.format(1, c);
        if (c >= 2) {
            EXPECT_FALSE(f) << c;
            continue;
        }
        ASSERT_TRUE(f) << c;
        EXPECT_EQ(f->data.asLong(), c);
        EXPECT_EQ(f->alignment, c);
    }
}

TEST(GridStructure, ShrinkingLowersFixedCountsAndDropsTheLastColumns)
{
    GridEngine g;
    fill(g, 5, 4);
    // Three fixed rows cannot stay in a grid of two rows, so setRows lowers the fixed count to 2,
    // and setRows(0) later lowers it to 0.
    g.setFixedRows(3);
    g.setRows(2);
    EXPECT_EQ(g.fixedRows(), 2);
    g.setCols(2);
    EXPECT_EQ(g.cols(), 2);
    EXPECT_EQ(g.text(1, 1), QStringLiteral("r1c1"));
    // The column added back starts with empty text, not the "r1c2" it held before the shrink.
    g.setCols(3);
    EXPECT_EQ(g.text(1, 2), QString());
    g.setRows(0);
    EXPECT_EQ(g.fixedRows(), 0);
}

TEST(GridStructure, BadIndexesRaiseVbErrors)
{
    GridEngine g;
    fill(g, 3, 3);
    // Each case names a call, the call itself, and the error number it must raise, read through
    // vbErrorOf.
    struct Case {
        const char *what;
        std::function<void()> call;
        int error;
    };
    const Case cases[] = {
        {"text row", [&] { g.text(3, 0); }, 9},
        {"text col", [&] { g.setText(0, -1, {}); }, 9},
        {"remove", [&] { g.removeItem(3); }, 9},
        {"add beyond end", [&] { g.addItem({}, 5); }, 9},
        {"move", [&] { g.moveRow(0, 7); }, 9},
        {"range", [&] { g.rangeText(0, 0, 1, 9); }, 9},
        {"negative rows", [&] { g.setRows(-1); }, 380},
        {"fixed above rows", [&] { g.setFixedRows(4); }, 380},
        {"sort setting", [&] { g.sort(11, 1, 1, 2, 1); }, 380},
        {"aggregate function", [&] { g.aggregate(1, 1, 1, 2, 2); }, 5},
        {"node relation", [&] { g.nodeRow(1, 8); }, 5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vbErrorOf(c.call), c.error) << c.what;
    // Rows are 0..2. None of the failing calls, removeItem(3) and addItem at 5 among them, may
    // leave the row count changed.
    EXPECT_EQ(g.rows(), 3);
}

TEST(GridCells, RangeTextJoinsWithTabsAndSplitsBack)
{
    GridEngine g;
    fill(g, 3, 4);
    // Cells in a row are joined with tabs and rows with a carriage return: the two rows of the
    // second range give "r1c2\tr1c3\rr2c2\tr2c3".
    EXPECT_EQ(g.rangeText(1, 1, 1, 3), QStringLiteral("r1c1\tr1c2\tr1c3"));
    EXPECT_EQ(g.rangeText(1, 2, 2, 3), QStringLiteral("r1c2\tr1c3\rr2c2\tr2c3"));

    // Two fields over three cells fill the first two and leave the third as it was.
    g.setRangeText(1, 1, 1, 3, QStringLiteral("x\ty"));
    EXPECT_EQ(g.rangeText(1, 1, 1, 3), QStringLiteral("x\ty\tr1c3"));
    // A text with no tab is written into every cell of the range.
    g.setRangeText(2, 1, 2, 2, QStringLiteral("same"));
    EXPECT_EQ(g.rangeText(2, 1, 2, 3), QStringLiteral("same\tsame\tr2c3"));
}

TEST(GridCells, FindsRowDataAcrossNumericTypes)
{
    GridEngine g;
    fill(g, 5, 2);
    g.setRowData(2, vb::Variant(int32_t(7)));
    g.setRowData(3, vb::Variant(QStringLiteral("7")));
    g.setRowData(4, vb::Variant(int32_t(7)));
    // An int16 7 finds the int32 7 at row 2.
    EXPECT_EQ(g.findRowData(vb::Variant(int16_t(7))), 2);
    // Starting at row 3 skips the string "7" there and finds the int32 7 at row 4, so a number
    // does not match its text.
    EXPECT_EQ(g.findRowData(vb::Variant(int32_t(7)), 3), 4);
    // The string finds row 3 and not the number at row 2. A value found nowhere gives -1.
    EXPECT_EQ(g.findRowData(vb::Variant(QStringLiteral("7"))), 3);
    EXPECT_EQ(g.findRowData(vb::Variant(int32_t(8))), -1);
}

TEST(GridSort, GenericComparesNumbersAsNumbersAndTextAsText)
{
    struct Case {
        int setting;
        QStringList input;
        QStringList expected;
    };
    // Generic sorts put numbers before text and compare numbers by value, so "9" comes before
    // "10". "1,5" is read with a decimal comma and ends up below 9. Numeric ascending places "x"
    // between -3 and 2, where a zero would go. Case-insensitive sorting compares "10" and "9" as
    // text and keeps "b" ahead of "B", as they came in. Case-sensitive sorting puts capitals
    // first.
    const Case cases[] = {
        {grid::sortGenericAscending, {"10", "9", "b", "A", "2"}, {"2", "9", "10", "A", "b"}},
        {grid::sortGenericDescending, {"10", "9", "1,5", "100"}, {"100", "10", "9", "1,5"}},
        {grid::sortNumericAscending, {"10", "x", "-3", "2"}, {"-3", "x", "2", "10"}},
        {grid::sortStringNoCaseAscending, {"b", "B", "a", "10", "9"}, {"10", "9", "a", "b", "B"}},
        {grid::sortStringAscending, {"b", "B", "a", "A"}, {"A", "B", "a", "b"}},
        {grid::sortStringDescending, {"b", "B", "a", "A"}, {"b", "a", "B", "A"}},
    };
    for (const Case &c : cases) {
        GridEngine g;
        g.setCols(2);
        setColumn(g, 1, c.input);
        // Arguments are the setting, the first row, the first key column, the last row and the
        // last key column. Here rows 1..last are sorted on column 1 alone.
        g.sort(c.setting, 1, 1, g.rows() - 1, 1);
        EXPECT_EQ(column(g, 1), c.expected) << "setting " << c.setting;
    }
}

TEST(GridSort, DateColumnsSortByDay)
{
    GridEngine g;
    g.setCols(2);
    // Days as dd/mm/yyyy: "03/11/2023" must come before "01/02/2024" although its text sorts after
    // it, and the empty cell comes first.
    setColumn(g, 1, {"15/02/2024", "03/11/2023", "", "01/02/2024"});
    g.editColumn(1).dataType = static_cast<int>(vb::VarType::Date);
    g.sort(grid::sortGenericAscending, 1, 1, g.rows() - 1, 1);
    EXPECT_EQ(column(g, 1), QStringList({"", "03/11/2023", "01/02/2024", "15/02/2024"}));
}

TEST(GridSort, IsStableAndCarriesRowsWhole)
{
    GridEngine g;
    g.setCols(3);
    setColumn(g, 1, {"b", "a", "b", "a", "b"});
    // Row data and the column 2 text both hold each row's starting number, so they show where
    // every row ended up.
    for (int r = 1; r < g.rows(); ++r) {
        g.setRowData(r, vb::Variant(int32_t(r)));
        g.setText(r, 2, QString::number(r));
    }
    g.updateFormat(1, 2, [](grid::CellFormat &f) { f.foreColor = 0x123; });

    g.sort(grid::sortGenericAscending, 1, 1, g.rows() - 1, 1);
    QStringList data;
    for (int r = 1; r < g.rows(); ++r)
        data << QString::number(g.rowData(r).asLong());
    // A stable sort keeps the "a" rows 2 and 4, and the "b" rows 1, 3 and 5, in their old order.
    EXPECT_EQ(data, QStringList({"2", "4", "1", "3", "5"}));
    EXPECT_EQ(column(g, 2), data);
    ASSERT_TRUE(g.format(3, 2)); // the old row 1 is now third
    EXPECT_EQ(g.format(3, 2)->foreColor, 0x123);

    // Second key column breaks ties; a range leaves the rows outside it alone.
    g.sort(grid::sortGenericDescending, 2, 1, 4, 2);
    EXPECT_EQ(column(g, 2), QStringList({"2", "3", "1", "4", "5"}));
    // sortNone leaves the order untouched.
    g.sort(grid::sortNone, 1, 1, 5, 1);
    EXPECT_EQ(column(g, 2), QStringList({"2", "3", "1", "4", "5"}));
}

TEST(GridOutline, LevelsFoldRowsAndAnswerNodeQueries)
{
    // Row layout (subtotals above):
    // 1 node L0 | 2 node L1 | 3 data | 4 data | 5 node L1 | 6 data | 7 node L0 | 8 data
    GridEngine g;
    g.setCols(2);
    g.setRows(9);
    for (int r : {1, 7})
        g.setIsSubtotal(r, true);
    for (int r : {2, 5}) {
        g.setIsSubtotal(r, true);
        g.setOutlineLevel(r, 1);
    }
    // Visible rows as one string of row numbers. Row 0 is left out.
    auto visible = [&] {
        QStringList rows;
        for (int r = 1; r < g.rows(); ++r)
            if (g.row(r).isVisible())
                rows << QString::number(r);
        return rows.join(QLatin1Char(' '));
    };
    EXPECT_EQ(visible(), QStringLiteral("1 2 3 4 5 6 7 8"));
    // Collapsing the level-1 node 2 hides its children 3 and 4, up to the next level-1 node at 5.
    g.setCollapsed(2, true);
    EXPECT_EQ(visible(), QStringLiteral("1 2 5 6 7 8"));
    // outline(0) keeps only the level-0 nodes showing. outline(1) opens those and closes the
    // level-1 nodes, so row 8 under node 7 shows while 3, 4 and 6 fold. outline(-1) opens
    // everything.
    g.outline(0);
    EXPECT_EQ(visible(), QStringLiteral("1 7"));
    g.outline(1);
    EXPECT_EQ(visible(), QStringLiteral("1 2 5 7 8"));
    g.outline(-1);
    EXPECT_EQ(visible(), QStringLiteral("1 2 3 4 5 6 7 8"));

    struct Case {
        int row;
        int relation;
        int expected;
    };
    // Each case is a row, a relation and the row expected back, where -1 means none. Plain rows
    // have no children, and row 4's first sibling is row 3.
    const Case cases[] = {
        {3, grid::nodeParent, 2},        {3, grid::nodeRoot, 1},
        {2, grid::nodeParent, 1},        {1, grid::nodeParent, -1},
        {1, grid::nodeFirstChild, 2},    {1, grid::nodeLastChild, 5},
        {2, grid::nodeNextSibling, 5},   {5, grid::nodePreviousSibling, 2},
        {1, grid::nodeNextSibling, 7},   {7, grid::nodeFirstSibling, 1},
        {7, grid::nodeLastChild, 8},     {4, grid::nodeFirstChild, -1},
        {4, grid::nodeFirstSibling, 3},  {6, grid::nodeLastSibling, 6},
    };
    for (const Case &c : cases)
        EXPECT_EQ(g.nodeRow(c.row, c.relation), c.expected) << c.row << " relation " << c.relation;

    // Subtotals below their groups: the node follows its children.
    g.setSubtotalAbove(false);
    // Below its group, node 7 now closes rows 6 and earlier, so it becomes row 6's parent.
    // Collapsing it hides 6 but not 8, which follows it.
    EXPECT_EQ(g.nodeRow(6, grid::nodeParent), 7);
    g.setCollapsed(7, true);
    EXPECT_FALSE(g.row(6).isVisible());
    EXPECT_TRUE(g.row(8).isVisible());
}

TEST(GridAggregate, SkipsTextAndCoversTheFunctions)
{
    GridEngine g;
    g.setCols(3);
    g.setRows(5);
    // "2,5" reads as 2.5 and "1.000" as 1000, while "abc", "x" and the empty cell count for
    // nothing: 5 numbers over the 8 cells.
    const char *cells[4][2] = {{"10", "2,5"}, {"abc", ""}, {"-4", "1.000"}, {"7", "x"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c)
            g.setText(r + 1, c + 1, QString::fromUtf8(cells[r][c]));
    struct Case {
        int function;
        double expected;
    };
    // Numbers: 10, 2.5, -4, 1000, 7.
    const Case cases[] = {
        {grid::aggSum, 1015.5}, {grid::aggCount, 5},  {grid::aggAverage, 203.1},
        {grid::aggMax, 1000},   {grid::aggMin, -4},
    };
    // The average is 1015.5 / 5 = 203.1.
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(g.aggregate(c.function, 1, 1, 4, 2), c.expected) << c.function;
    // Column 1 alone holds 10, -4 and 7, with mean 13/3. The squared deviations add up to 108.67;
    // divided by n - 1 = 2 that gives 54.33, whose root is 7.3711.
    EXPECT_NEAR(g.aggregate(grid::aggStdDev, 1, 1, 4, 1), 7.3711148, 1e-6);
    // Row 2 holds only "abc" and an empty cell, so sum and max with no numbers both give 0.
    EXPECT_DOUBLE_EQ(g.aggregate(grid::aggSum, 2, 1, 2, 2), 0);
    EXPECT_DOUBLE_EQ(g.aggregate(grid::aggMax, 2, 1, 2, 2), 0);
}

TEST(GridMerge, RangesFollowTheModeAndTheMergeFlags)
{
    GridEngine g;
    fill(g, 5, 5);
    // Row 2 gets "same" in columns 1..3, column 4 gets "down" in rows 1..3, and row 0 gets "head"
    // in columns 1 and 2. The merge flags are then set on rows 2 and 0 and on column 4.
    for (int c = 1; c < 4; ++c)
        g.setText(2, c, QStringLiteral("same"));
    for (int r = 1; r < 4; ++r)
        g.setText(r, 4, QStringLiteral("down"));
    g.setText(0, 1, QStringLiteral("head"));
    g.setText(0, 2, QStringLiteral("head"));
    g.setMergeRow(2, true);
    g.setMergeRow(0, true);
    g.setMergeCol(4, true);

    // QRect takes the column as x and the row as y, so each expected range is a single cell at
    // (column, row) until a mode is chosen.
    EXPECT_EQ(g.mergedRange(2, 2), QRect(0, 0, 1, 1).translated(2, 2)) << "never merges by default";
    g.setMergeMode(grid::mergeFree);
    // In mergeFree each flagged row or column joins its equal neighbours. (3,2) stays single
    // because neither row 3 nor column 2 is flagged.
    EXPECT_EQ(g.mergedRange(2, 2), QRect(QPoint(1, 2), QPoint(3, 2)));
    EXPECT_EQ(g.mergedRange(3, 4), QRect(QPoint(4, 1), QPoint(4, 3)));
    EXPECT_EQ(g.mergedRange(0, 2), QRect(QPoint(1, 0), QPoint(2, 0)));
    EXPECT_EQ(g.mergedRange(3, 2), QRect(2, 3, 1, 1));

    g.setMergeMode(grid::mergeFixedOnly);
    // In mergeFixedOnly the "head" cells in row 0 still merge, while row 2 no longer does.
    EXPECT_EQ(g.mergedRange(2, 2), QRect(2, 2, 1, 1));
    EXPECT_EQ(g.mergedRange(0, 1), QRect(QPoint(1, 0), QPoint(2, 0)));

    g.setMergeMode(grid::mergeSpill);
    EXPECT_EQ(g.mergedRange(2, 2), QRect(2, 2, 1, 1));
    // Mode 7 is rejected with error 380.
    EXPECT_EQ(vbErrorOf([&] { g.setMergeMode(7); }), 380);
}

namespace {

// Rows 1..8 under one fixed row: 1 node L0 | 2 node L1 (collapsed) | 3 | 4 | 5 node L1 | 6 |
// 7 node L0 (collapsed) | 8, with the nodes heading or closing their groups as `above` says.
void buildOutline(GridEngine &g, bool above)
{
    // One column, nine rows with row 0 fixed, and two levels of nodes. Nodes 2 and 7 start
    // collapsed.
    g.setCols(1);
    g.setRows(9);
    g.setFixedRows(1);
    g.setSubtotalAbove(above);
    for (int r : {1, 7})
        g.setIsSubtotal(r, true);
    for (int r : {2, 5}) {
        g.setIsSubtotal(r, true);
        g.setOutlineLevel(r, 1);
    }
    g.setCollapsed(2, true);
    g.setCollapsed(7, true);
}

std::vector<bool> foldedRows(const GridEngine &g)
{
    std::vector<bool> folded;
    // Row 0 is included, so a change to the fixed row's folding shows up too.
    for (int r = 0; r < g.rows(); ++r)
        folded.push_back(g.row(r).folded);
    return folded;
}

} // namespace

TEST(GridOutline, AddedRowsFoldAsAFullPassWould)
{
    // A plain row added at every position must fold exactly as recomputing the whole outline
    // says.
    for (const bool above : {true, false}) {
        // Positions run from 0 to 9, the row count before adding, so the last one appends after
        // row 8.
        for (int position = 0; position <= 9; ++position) {
            GridEngine g;
            buildOutline(g, above);
            g.addItem(QStringLiteral("nueva"), position);
            const std::vector<bool> added = foldedRows(g);
            g.setCollapsed(7, true); // a full pass
            EXPECT_EQ(added, foldedRows(g)) << "above " << above << " at " << position;
        }
    }
}

TEST(GridOutline, RemovedRowsFoldAsAFullPassWouldAndKeepTheirData)
{
    // Any row taken away, a node, a plain row or the fixed one, leaves the others folded as
    // recomputing the whole outline says, each with its data and its own hidden flag; expanding
    // everything afterwards shows every row left but the hidden one.
    for (const bool above : {true, false}) {
        for (int position = 0; position <= 8; ++position) {
            GridEngine g;
            buildOutline(g, above);
            for (int r = 0; r < g.rows(); ++r)
                g.setRowData(r, vb::Variant(static_cast<int32_t>(r * 10)));
            // Row 4 is hidden by its own flag, apart from any folding, so the test can check that
            // the flag stays with the row.
            g.setRowHidden(4, true);
            g.removeItem(position);
            const std::vector<bool> removed = foldedRows(g);
            g.setCollapsed(7, true); // a full pass
            EXPECT_EQ(removed, foldedRows(g)) << "above " << above << " at " << position;

            // Maps an index after the removal back to its row before it, so the data can be
            // checked against row * 10.
            auto origin = [&](int r) { return r < position ? r : r + 1; };
            // With everything expanded, only the row hidden by its own flag should stay out of
            // view. When position is 4, that row is the one removed.
            g.outline(-1);
            QStringList shown;
            for (int r = 0; r < g.rows(); ++r) {
                EXPECT_EQ(g.rowData(r).asLong(), origin(r) * 10);
                EXPECT_EQ(g.row(r).hidden, origin(r) == 4);
                if (g.row(r).isVisible())
                    shown << QString::number(origin(r));
            }
            QStringList all;
            for (int r = 0; r <= 8; ++r)
                if (r != position && r != 4)
                    all << QString::number(r);
            EXPECT_EQ(shown, all) << "above " << above << " at " << position;
        }
    }
}

TEST(GridOutline, RowsRemovedInOneBatchEndAsRemovedOneByOne)
{
    // Sets of plain rows, nodes (a collapsed one among them) and the fixed row: one batch leaves
    // the same rows, data, folding and fixed rows as taking them out one at a time.
    const std::vector<std::vector<int>> sets = {
        {}, {3, 4}, {3, 6, 8}, {2}, {7, 8}, {0, 4}, {1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6, 7, 8}};
    for (const bool above : {true, false}) {
        for (const std::vector<int> &set : sets) {
            GridEngine batch, single;
            for (GridEngine *g : {&batch, &single}) {
                buildOutline(*g, above);
                for (int r = 0; r < g->rows(); ++r)
                    g->setRowData(r, vb::Variant(static_cast<int32_t>(r * 10)));
                g->setRowHidden(4, true);
            }
            // The predicate is given row indexes and picks the rows in the set. Removing from the
            // highest index down in the loop that follows keeps each lower index valid, because
            // every set is listed in ascending order.
            batch.removeRows(0, [&](int r) { return std::find(set.begin(), set.end(), r) != set.end(); });
            for (auto r = set.rbegin(); r != set.rend(); ++r)
                single.removeItem(*r);
            const QString what = QStringLiteral("above %1, %2 rows").arg(above).arg(set.size());
            // The last set takes every row, the fixed one included, so the two grids must agree
            // even when emptied.
            ASSERT_EQ(batch.rows(), single.rows()) << qPrintable(what);
            EXPECT_EQ(batch.fixedRows(), single.fixedRows()) << qPrintable(what);
            EXPECT_EQ(foldedRows(batch), foldedRows(single)) << qPrintable(what);
            for (int r = 0; r < batch.rows(); ++r) {
                EXPECT_EQ(batch.rowData(r).asLong(), single.rowData(r).asLong()) << qPrintable(what);
                EXPECT_EQ(batch.row(r).hidden, single.row(r).hidden) << qPrintable(what);
            }
        }
    }
}

// A grid replaced by another leaves it its memory, so a view loaded again takes no fresh pages.
TEST(GridArena, AnArenaGoneLeavesItsChunksToTheNext)
{
    void *first = nullptr;
    {
        grid::RowArena arena;
        // The arena goes out of scope right after this allocation.
        first = arena.allocate(100);
    }
    grid::RowArena next;
    // The next arena's first block starts at the same address, so the chunk was handed on, and a
    // 200-byte request fits where the 100-byte one did.
    EXPECT_EQ(next.allocate(200), first);
}

TEST(GridArena, ReusesReleasedBlocksBySizeAndNeverOverlapsLiveOnes)
{
    grid::RowArena arena;
    // Sizes around the class steps, the largest pooled size and one beyond it.
    const std::size_t sizes[] = {8, 16, 17, 100, 432, 1024, 1025, 5000};
    struct Block {
        char *bytes;
        std::size_t size;
        char mark;
    };
    std::vector<Block> live;
    // 200 rounds of the eight sizes make 1600 live blocks. Each is filled with a mark taken from
    // its index, so a block written over by another with a different mark would fail the count
    // below.
    for (int round = 0; round < 200; ++round)
        for (std::size_t size : sizes) {
            Block b{static_cast<char *>(arena.allocate(size)), size, static_cast<char>(live.size())};
            std::fill(b.bytes, b.bytes + size, b.mark);
            live.push_back(b);
        }
    for (const Block &b : live)
        ASSERT_EQ(std::count(b.bytes, b.bytes + b.size, b.mark), static_cast<long>(b.size))
            << "two live blocks share memory";

    void *released = arena.allocate(432);
    arena.deallocate(released, 432);
    // 430 bytes falls in the class of the freed 432-byte block and gets that same block back.
    void *again = arena.allocate(430);
    EXPECT_EQ(again, released); // the same size class
    arena.deallocate(again, 430);
    // Every block is given back with the size it was allocated with.
    for (const Block &b : live)
        arena.deallocate(b.bytes, b.size);
}
