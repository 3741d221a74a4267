/*
 * Exercises FlexGrid and GridPrinter through a shown widget, the way a form would use them. Each
 * test starts from the fixture's 400 x 300 grid of 20 rows and 5 columns, whose scrollable cells
 * hold "r,c". It then acts through properties, simulated mouse clicks and key presses, and
 * connected signal handlers. It checks texts, the order of events, scrolling geometry, painted
 * pixels and printed pages. Tests that read pixels render the viewport into an image rather than
 * grabbing the screen.
 */
#include "color/vbcolor.h"
#include "grid/flexgrid.h"
#include "grid/gridprinter.h"
#include "gridtest.h"

#include "vb/conversion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using grid::FlexGrid;

namespace {

// Passed wherever a VB optional argument is left out, so the grid falls back to its default, such
// as the current selection.
const vb::Variant missing = vb::Variant::missing();

// The cast to int32_t makes the Variant hold VB's 32-bit Long, the form the grid's Cell arguments
// and colour values are given in.
vb::Variant v(int value)
{
    return vb::Variant(static_cast<int32_t>(value));
}

// A shown 400 x 300 grid of `rows` x `cols` with texts "r,c" in the scrollable cells.
class FlexGridTest : public ::testing::Test {
protected:
    // The texts go only into rows and columns from 1 up, so row 0 and column 0 keep no text.
    void SetUp() override
    {
        grid.resize(400, 300);
        grid.setRows(rows);
        grid.setCols(cols);
        for (int r = 1; r < rows; ++r)
            for (int c = 1; c < cols; ++c)
                grid.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
        grid.show();
    }

    void click(int row, int col, Qt::KeyboardModifiers modifiers = {})
    {
        // Mouse input goes to the viewport, not the grid, because cells are laid out and
        // hit-tested in viewport coordinates.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, grid.cellRect(row, col).center());
    }

    QColor pixelAt(int row, int col)
    {
        // Rendering into an image reads the grid's own painting, whatever the platform draws on
        // screen.
        QImage image(grid.viewport()->size(), QImage::Format_RGB32);
        grid.viewport()->render(&image);
        return image.pixelColor(grid.cellRect(row, col).center() + QPoint(0, 3));
    }

    // Tests name the last row as rows - 1 and use rows or cols as the first index out of range.
    int rows = 20;
    int cols = 5;
    FlexGrid grid;
};

} // namespace

TEST_F(FlexGridTest, CellReadsAndWritesRangesWithOmittedArguments)
{
    grid.Select(2, 1);
    // With every optional argument left out, Cell reads the current cell, here (2, 1) from Select.
    EXPECT_EQ(vb::CStr(grid.Cell(grid::cpText)), QStringLiteral("2,1"));
    // The left-out second row falls back to the first row, so the range is row 3, columns 1 to 3,
    // and its texts are joined by tabs.
    EXPECT_EQ(grid.Cell(grid::cpText, v(3), v(1), missing, v(3)).asString(), QStringLiteral("3,1\t3,2\t3,3"));
    // Null bounds count as left out, so only the single cell (3, 1) is read.
    EXPECT_EQ(grid.Cell(grid::cpText, v(3), v(1), vb::Variant::null(), vb::Variant::null()).asString(),
              QStringLiteral("3,1"));

    // A tab-separated text written over a range is split across its cells: "a", "b" and "c" go to
    // columns 1, 2 and 3 of row 4.
    grid.setCell(grid::cpText, v(4), v(1), v(4), v(3), vb::Variant(QStringLiteral("a\tb\tc")));
    EXPECT_EQ(grid.TextMatrix(4, 2), QStringLiteral("b"));

    // Colours: unset reads 0; writing back what was read restores the cell's look.
    EXPECT_EQ(grid.Cell(grid::cpBackColor, v(5), v(2)).asLong(), 0);
    // Colours are VB BGR values, so 0x0000FF is red.
    grid.setCell(grid::cpBackColor, v(5), v(1), v(6), v(3), v(0x0000FF));
    EXPECT_EQ(grid.Cell(grid::cpBackColor, v(6), v(3)).asLong(), 0x0000FF);
    // Writing 0 back drops the cell's format entry entirely instead of storing a colour of 0,
    // which the engine check shows.
    grid.setCell(grid::cpBackColor, v(5), v(1), v(6), v(3), v(0));
    EXPECT_FALSE(grid.engine().format(5, 1));

    grid.setCell(grid::cpFontBold, v(7), v(2), missing, missing, vb::Variant(true));
    EXPECT_TRUE(grid.Cell(grid::cpFontBold, v(7), v(2)).asBool());
    grid.setCell(grid::cpData, v(7), v(2), missing, missing, vb::Variant(vb::Currency{125000}));
    EXPECT_EQ(grid.Cell(grid::cpData, v(7), v(2)).asCurrency().scaled, 125000);
    grid.setCell(grid::cpChecked, v(8), v(1), missing, missing, v(grid::checkChecked));
    EXPECT_EQ(grid.Cell(grid::cpChecked, v(8), v(1)).asInteger(), grid::checkChecked);

    struct Case {
        const char *what;
        std::function<void()> call;
        int error;
    };
    // Each entry must raise the VB error number given. Error 9 is subscript out of range, 380 is
    // an invalid property value and 383 is a read-only property. Row indices run from 0 to rows -
    // 1, so v(rows) is one past the end.
    const Case cases[] = {
        {"row out of range", [&] { grid.Cell(grid::cpText, v(rows), v(1)); }, 9},
        {"col out of range", [&] { grid.setCell(grid::cpText, v(1), v(-1), missing, missing, v(1)); }, 9},
        {"unknown setting", [&] { grid.Cell(99, v(1), v(1)); }, 380},
        {"read-only setting", [&] { grid.setCell(grid::cpTextDisplay, v(1), v(1), missing, missing, v(1)); }, 383},
        {"alignment value", [&] { grid.setCell(grid::cpAlignment, v(1), v(1), missing, missing, v(12)); }, 380},
        {"TextMatrix", [&] { grid.TextMatrix(0, cols); }, 9},
        {"RowData", [&] { grid.setRowData(-1, v(1)); }, 9},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vbErrorOf(c.call), c.error) << c.what;
}

TEST_F(FlexGridTest, FormatStringBuildsColumnsAndColFormatShowsNumbers)
{
    // With no columns left, the format string alone decides how many columns there are.
    grid.setCols(0);
    // Each '|'-separated entry becomes a column header, aligned by its prefix: '<' left, '^'
    // centre, '>' right. The trailing '|' adds a fourth column with no header text.
    grid.setFormatString(QStringLiteral("<Cuenta|^Fecha|>Importe|"));
    EXPECT_EQ(grid.Cols(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("Importe"));
    EXPECT_EQ(grid.TextMatrix(0, 3), QString());
    EXPECT_EQ(grid.ColAlignment(0), grid::alignLeftCenter);
    EXPECT_EQ(grid.ColAlignment(1), grid::alignCenterCenter);
    EXPECT_EQ(grid.ColAlignment(2), grid::alignRightCenter);
    EXPECT_GT(grid.ColWidth(2), 0);

    // The expectations below assume regional settings with a decimal comma and a dot for
    // thousands.
    grid.setColFormat(2, QStringLiteral("#,##0.00"));
    grid.setTextMatrix(1, 2, QStringLiteral("1234,5"));
    grid.setTextMatrix(2, 2, QStringLiteral("texto"));
    EXPECT_EQ(grid.Cell(grid::cpTextDisplay, v(1), v(2)).asString(), QStringLiteral("1.234,50"));
    // A text that is not a number is shown unchanged under a numeric format.
    EXPECT_EQ(grid.Cell(grid::cpTextDisplay, v(2), v(2)).asString(), QStringLiteral("texto"));
    EXPECT_DOUBLE_EQ(grid.Cell(grid::cpValue, v(1), v(2)).asDouble(), 1234.5);
    // The format changes only what is shown; the stored text stays as typed.
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("1234,5"));
}

TEST_F(FlexGridTest, EditingRunsItsEventsAndValidationCanRewriteOrRefuse)
{
    // -1, VB's True, reads back as the mode 2.
    grid.setEditable(-1);
    EXPECT_EQ(grid.Editable(), 2);
    QStringList events;
    int validations = 0;
    QObject::connect(&grid, &FlexGrid::BeforeEdit, [&](int r, int c, bool &) { events << QStringLiteral("before %1 %2").arg(r).arg(c); });
    QObject::connect(&grid, &FlexGrid::StartEdit, [&](int, int, bool &) { events << QStringLiteral("start"); });
    // Setting the key to another character replaces it, and setting it to 0 swallows it, so
    // "1x2.5" becomes "12,5".
    QObject::connect(&grid, &FlexGrid::KeyPressEdit, [&](int, int, int &key) {
        if (key == '.')
            key = ',';
        else if (key == 'x')
            key = 0;
    });
    QObject::connect(&grid, &FlexGrid::ValidateEdit, [&](int, int, bool &cancel) {
        events << QStringLiteral("validate %1").arg(grid.EditText());
        if (++validations == 1)
            cancel = true; // the first commit is refused: the editor stays open
        else
            grid.setEditText(grid.EditText() + QStringLiteral("0"));
    });
    QObject::connect(&grid, &FlexGrid::AfterEdit, [&](int r, int c) { events << QStringLiteral("after %1 %2").arg(r).arg(c); });

    grid.Select(3, 2);
    click(3, 2); // a click on the current cell starts editing
    auto *editor = grid.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("1x2.5"));
    EXPECT_EQ(editor->text(), QStringLiteral("12,5"));
    // The first Return asks ValidateEdit, which refuses, so the editor stays open and the cell
    // keeps its old text.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("3,2"));
    // The second commit passes validation, and the handler's rewritten EditText, with "0"
    // appended, is what gets stored.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("12,50"));
    // BeforeEdit and StartEdit run once per edit, while ValidateEdit runs for each commit attempt,
    // refused or not.
    EXPECT_EQ(events, QStringList({"before 3 2", "start", "validate 12,5", "validate 12,5", "after 3 2"}));
}

TEST_F(FlexGridTest, BeforeEditCancelsOrSetsAComboListForThisEdit)
{
    grid.setEditable(2);
    bool refuse = true;
    QObject::connect(&grid, &FlexGrid::BeforeEdit, [&](int, int, bool &cancel) {
        cancel = refuse;
        // A "#data;text" item shows its text and keeps its data, which ComboData later returns.
        grid.setComboList(QStringLiteral("#1;Uno|#2;Dos"));
    });
    grid.Select(2, 1);
    // A cancelled BeforeEdit makes EditCell return false and opens no editor.
    EXPECT_FALSE(grid.EditCell());
    EXPECT_FALSE(grid.isEditing());

    refuse = false;
    ASSERT_TRUE(grid.EditCell());
    auto *combo = grid.findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Dos"));
    combo->setCurrentIndex(1);
    EXPECT_TRUE(grid.commitEdit());
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("Dos"));
    EXPECT_EQ(vb::CStr(grid.ComboData()), QStringLiteral("2"));
    // The list set from BeforeEdit lasts for that one edit and is empty once it is committed.
    EXPECT_TRUE(grid.ComboList().isEmpty());
}

TEST_F(FlexGridTest, ClickingACheckCellGoesThroughTheEditEvents)
{
    grid.setEditable(2);
    // A Boolean column shows its cells as check boxes; "0" reads as unchecked.
    grid.setColDataType(3, static_cast<int>(vb::VarType::Boolean));
    grid.setTextMatrix(4, 3, QStringLiteral("0"));
    QStringList events;
    bool refuse = false;
    QObject::connect(&grid, &FlexGrid::BeforeEdit, [&](int, int, bool &) { events << QStringLiteral("before"); });
    QObject::connect(&grid, &FlexGrid::ValidateEdit, [&](int, int, bool &cancel) {
        events << QStringLiteral("validate");
        cancel = refuse;
    });
    QObject::connect(&grid, &FlexGrid::AfterEdit, [&](int, int) { events << QStringLiteral("after"); });

    EXPECT_EQ(grid.Cell(grid::cpChecked, v(4), v(3)).asInteger(), grid::checkUnchecked);
    // One click toggles the check and still runs BeforeEdit, ValidateEdit and AfterEdit, in that
    // order.
    click(4, 3);
    EXPECT_EQ(grid.Cell(grid::cpChecked, v(4), v(3)).asInteger(), grid::checkChecked);
    EXPECT_EQ(events, QStringList({"before", "validate", "after"}));
    refuse = true;
    click(4, 3);
    // A refused validation leaves the state from before the click.
    EXPECT_EQ(grid.Cell(grid::cpChecked, v(4), v(3)).asInteger(), grid::checkChecked);
}

TEST_F(FlexGridTest, KeyboardMovesTheCurrentCellWithItsEvents)
{
    grid.Select(1, 1);
    QStringList events;
    QObject::connect(&grid, &FlexGrid::KeyDown, [&](int &key, int shift) { events << QStringLiteral("down %1 %2").arg(key).arg(shift); });
    QObject::connect(&grid, &FlexGrid::EnterCell, [&] { events << QStringLiteral("enter"); });
    QObject::connect(&grid, &FlexGrid::AfterRowColChange, [&](int oldRow, int oldCol, int newRow, int newCol) {
        events << QStringLiteral("change %1,%2>%3,%4").arg(oldRow).arg(oldCol).arg(newRow).arg(newCol);
    });
    QSignalSpy scrolled(&grid, &FlexGrid::AfterScroll);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
    // Keys arrive as VB key codes: 40 is Down, 16 is Shift and 39 is Right. Shift is the mask 1.
    // Down moves the current cell, so it fires EnterCell and AfterRowColChange. Shift+Right only
    // extends the selection to ColSel 2 and fires neither.
    EXPECT_EQ(events, QStringList({"down 40 0", "enter", "change 1,1>2,1", "down 16 1", "down 39 1"}));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.ColSel(), 2);

    // Swallowing the key in KeyDown stops it.
    QObject::connect(&grid, &FlexGrid::KeyDown, [](int &key, int) { if (key == 40) key = 0; });
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 2);

    // Ctrl+End moves to the last row and scrolls it into view, which raises AfterScroll.
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.Row(), rows - 1);
    EXPECT_TRUE(grid.RowIsVisible(rows - 1));
    EXPECT_GT(grid.TopRow(), 1);
    EXPECT_GE(scrolled.count(), 1);

    // An empty grid has nowhere to extend the selection to.
    grid.setRows(0);
    EXPECT_NO_THROW(QTest::keyClick(&grid, Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier));
    EXPECT_NO_THROW(QTest::keyClick(&grid, Qt::Key_Space));
}

TEST_F(FlexGridTest, ScrollingGeometryFollowsHiddenRowsAndCellTop)
{
    grid.setRows(1000);
    EXPECT_EQ(grid.TopRow(), 1);
    const int height = grid.RowHeight(1);
    // RowPos is measured from the top of the view. With row 1 at the top, row 3 sits below rows 0,
    // 1 and 2 of equal height.
    EXPECT_EQ(grid.RowPos(3), 3 * height);
    grid.setRowHidden(2, true);
    // A hidden row takes no height, so everything below it moves up by one row.
    EXPECT_EQ(grid.RowPos(3), 2 * height);

    grid.Select(500, 1);
    EXPECT_FALSE(grid.RowIsVisible(500));
    const int top = grid.CellTop(); // reading it brings the cell into view
    EXPECT_TRUE(grid.RowIsVisible(500));
    EXPECT_EQ(top, grid.RowPos(500));
    EXPECT_LT(top, grid.ClientHeight());

    QSignalSpy scrolled(&grid, &FlexGrid::AfterScroll);
    grid.setTopRow(900);
    EXPECT_EQ(grid.TopRow(), 900);
    ASSERT_EQ(scrolled.count(), 1);
    // The third argument of AfterScroll is the new top row.
    EXPECT_EQ(scrolled.first().at(2).toInt(), 900);
    // The fixed row 0 stays above the scrolled rows, so the new top row starts one row height
    // down.
    EXPECT_EQ(grid.RowPos(900), height);
    grid.setTopRow(999);
    EXPECT_TRUE(grid.RowIsVisible(999));
    // A top row too near the end is pulled back so the last rows still fill the view.
    EXPECT_LT(grid.TopRow(), 999) << "the last position still fills the view";

    // Rows taken away while change reports are suspended are not laid out any more.
    grid.engine().beginBulk();
    grid.engine().removeItem(999);
    grid.engine().removeItem(998);
    EXPECT_NO_THROW(EXPECT_TRUE(grid.RowIsVisible(997)));
    grid.engine().endBulk();

    for (int c = 1; c < cols; ++c)
        grid.setColWidth(c, 3000);
    grid.setLeftCol(3);
    EXPECT_EQ(grid.LeftCol(), 3);
    grid.setLeftCol(1);
    grid.setColHidden(2, true);
    grid.setLeftCol(2);
    EXPECT_EQ(grid.LeftCol(), 3) << "a hidden column scrolls to the next shown one";
}

TEST_F(FlexGridTest, ExtendLastColStretchesTheLastShownColumnOnly)
{
    // At 600 each, the five columns end short of the viewport's right edge, leaving room for the
    // stretch.
    for (int c = 0; c < cols; ++c)
        grid.setColWidth(c, 600);
    grid.setExtendLastCol(true);
    const int right = grid.viewport()->width() - 1;
    EXPECT_EQ(grid.cellRect(1, 4).right(), right);

    grid.setColHidden(4, true);
    EXPECT_TRUE(grid.cellRect(1, 4).isEmpty()) << "a hidden last column stays hidden";
    EXPECT_EQ(grid.cellRect(1, 3).right(), right);
    const QPoint nearEdge(right - 2, grid.cellRect(1, 3).center().y());
    int row = -1, col = -1;
    // Hit-testing follows the stretched width: a point 2 pixels inside the right edge still falls
    // in column 3.
    ASSERT_TRUE(grid.cellAt(nearEdge, row, col));
    EXPECT_EQ(col, 3);
}

TEST_F(FlexGridTest, ExplorerBarSortsOnHeaderClickUnlessBeforeSortTakesOver)
{
    for (int r = 1; r < rows; ++r)
        grid.setTextMatrix(r, 2, QString::number(rows - r));
    grid.setExplorerBar(5);
    int sorts = 0;
    bool takeOver = false;
    // BeforeSort can take over the sort. Turning ExplorerBar off from inside the handler makes the
    // grid skip its own sort and AfterSort.
    QObject::connect(&grid, &FlexGrid::BeforeSort, [&](int col, int &order) {
        EXPECT_EQ(col, 2);
        if (takeOver)
            grid.setExplorerBar(0);
    });
    QObject::connect(&grid, &FlexGrid::AfterSort, [&](int, int &) { ++sorts; });
    // The first header click sorts ascending and the second descending. Each runs AfterSort.
    click(0, 2);
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("1"));
    EXPECT_EQ(grid.TextMatrix(rows - 1, 2), QString::number(rows - 1));
    click(0, 2);
    EXPECT_EQ(grid.TextMatrix(1, 2), QString::number(rows - 1));
    EXPECT_EQ(sorts, 2);
    takeOver = true;
    click(0, 2);
    EXPECT_EQ(sorts, 2);
    EXPECT_EQ(grid.TextMatrix(1, 2), QString::number(rows - 1));

    // The Sort property sorts the selection, or every row when one row is selected.
    grid.Select(1, 2);
    // With only one cell selected, Sort orders every row by the selected column.
    grid.setSort(grid::sortGenericAscending);
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("1"));
}

TEST_F(FlexGridTest, PaintsCellColoursAndResolvesSystemColours)
{
    grid.setCell(grid::cpBackColor, v(2), v(2), missing, missing, v(0x0000FF)); // BGR: red
    grid.setBackColorAlternate(0x00FF00);
    // The current cell is moved to row 6, away from the cells sampled below.
    grid.Select(6, 1);
    EXPECT_EQ(pixelAt(2, 2), QColor(255, 0, 0));
    EXPECT_EQ(pixelAt(4, 3), QColor(0, 255, 0)) << "alternate rows";
    // Fixed cells default to the system colour &H8000000F, which resolves to the palette's Button
    // colour.
    EXPECT_EQ(pixelAt(0, 3), grid.palette().color(QPalette::Button)) << "fixed cells: &H8000000F";
    // A value with the high bit set names a system colour: &H80000005 resolves to the palette's
    // Base colour.
    EXPECT_EQ(vbcolor::toQColor(static_cast<vbcolor::VbColor>(0x80000005), grid.palette()),
              grid.palette().color(QPalette::Base));
    // A plain value is BGR, so 0x336699 is RGB(0x99, 0x66, 0x33).
    EXPECT_EQ(vbcolor::toQColor(0x00336699, grid.palette()), QColor(0x99, 0x66, 0x33));

    // A frozen column takes the frozen colours for its background and its text alike.
    grid.setFrozenCols(1);
    grid.setBackColorFrozen(0xFFFFFF);
    grid.setForeColorFrozen(0x0000FF);
    EXPECT_EQ(pixelAt(8, 1), QColor(Qt::white));
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    grid.viewport()->render(&image);
    const QRect cell = grid.cellRect(8, 1);
    bool redText = false;
    // The text is antialiased, so any clearly red pixel in the cell counts as frozen-colour ink.
    for (int y = cell.top(); y <= cell.bottom() && !redText; ++y)
        for (int x = cell.left(); x <= cell.right() && !redText; ++x) {
            const QColor ink = image.pixelColor(x, y);
            redText = ink.red() > 150 && ink.green() < 100 && ink.blue() < 100;
        }
    EXPECT_TRUE(redText);
}

TEST_F(FlexGridTest, SpilledAndMergedTextsPaintAcrossCells)
{
    // Whether anything but the background shows in the left half of a cell.
    auto inked = [&](int row, int col) {
        QImage image(grid.viewport()->size(), QImage::Format_RGB32);
        grid.viewport()->render(&image);
        const QRect whole = grid.cellRect(row, col);
        // Only the left half of the cell is scanned, and the sampled background comes from that
        // area's bottom-right corner.
        const QRect cell = whole.adjusted(1, 1, -whole.width() / 2, -2);
        const QColor back = image.pixelColor(cell.bottomRight());
        for (int y = cell.top(); y < cell.bottom(); ++y)
            for (int x = cell.left(); x < cell.right(); ++x)
                if (image.pixelColor(x, y) != back)
                    return true;
        return false;
    };
    grid.setTextMatrix(2, 1, QStringLiteral("Un título largo que no cabe en su celda"));
    grid.setTextMatrix(2, 2, QString());
    grid.setTextMatrix(2, 3, QString());
    grid.Select(9, 1);
    // Without merging, the long text of (2, 1) is clipped to its own cell, even though the cells
    // beside it are empty.
    EXPECT_FALSE(inked(2, 2));
    // mergeSpill lets the text run on into the empty cells to its right.
    grid.setMergeCells(grid::mergeSpill);
    EXPECT_TRUE(inked(2, 2));

    grid.setMergeCells(grid::mergeFree);
    // With mergeFree and row 3 marked, adjacent cells with equal texts merge into one range.
    grid.setMergeRow(3, true);
    grid.setTextMatrix(3, 2, QStringLiteral("mismo"));
    grid.setTextMatrix(3, 3, QStringLiteral("mismo"));
    EXPECT_TRUE(inked(3, 2));
    EXPECT_FALSE(inked(3, 3)) << "a merged range shows its text once";
}

TEST_F(FlexGridTest, PrinterSplitsRowsAndColumnsWithoutCuttingAny)
{
    grid.setRows(200);
    for (int c = 1; c < cols; ++c)
        grid.setColWidth(c, 2000);
    grid::GridPrinter printer(grid);
    const int rowHeight = grid.rowHeightPx(1);
    // The page width holds the fixed column 0 and two body columns, so columns 1 to 4 need two
    // pages across.
    const int pageWidth = grid.colWidthPx(0) + 2 * grid.colWidthPx(1) + 1;
    // 41 rows of height hold the repeated header row plus 40 body rows. Rows 1 to 199 then take 5
    // pages down, the last holding 39.
    const int pages = printer.paginate(QSizeF(pageWidth, rowHeight * 41));
    EXPECT_EQ(pages, 5 * 2) << "40 body rows under the header, two columns across";
    int nextRow = 1;
    // The first 5 pages run down the first band of columns, each starting on the row after the
    // previous page ended.
    for (int page = 0; page < 5; ++page) {
        const QRect cells = printer.pageCells(page);
        EXPECT_EQ(cells.top(), nextRow);
        EXPECT_EQ(cells.left(), 1);
        nextRow = cells.bottom() + 1;
    }
    EXPECT_EQ(nextRow, 200);
    // Page 5 starts the second band, columns 3 and 4.
    EXPECT_EQ(printer.pageCells(5).left(), 3);

    QImage page(pageWidth, rowHeight * 41, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    printer.paintPage(painter, 1);
    painter.end();
    EXPECT_EQ(page.pixelColor(grid.colWidthPx(0) + 5, 3), grid.palette().color(QPalette::Button))
        << "the header repeats on every page";

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("grilla.pdf"));
    QPdfWriter writer(pdf);
    // Printing pages 0 to 1 must give a PDF of exactly two pages.
    EXPECT_TRUE(printer.print(writer, 0, 1));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.startsWith("%PDF"));
    // The line end after "/Type /Page" keeps "/Type /Pages" out of the count, and either line
    // ending is accepted.
    EXPECT_EQ(content.count("/Type /Page\n") + content.count("/Type /Page\r"), 2);
}

TEST_F(FlexGridTest, PagesOfHigherResolutionKeepTheTextsSize)
{
    grid.setTextMatrix(1, 1, QStringLiteral("HHHH"));
    grid::GridPrinter printer(grid);
    const QSize area(grid.colWidthPx(0) + grid.colWidthPx(1), grid.rowHeightPx(0) + grid.rowHeightPx(1));
    printer.paginate(area);
    // The height of the inked text of cell (1, 1) on a page painted at `factor` times the resolution.
    auto textHeight = [&](int factor) {
        // The page is painted at `factor` times the pixels and dots per metre, with the painter
        // scaled to match, just as a higher-resolution printer page would be.
        QImage page(area * factor, QImage::Format_RGB32);
        page.setDotsPerMeterX(qRound(grid.logicalDpiX() * factor / 0.0254));
        page.setDotsPerMeterY(qRound(grid.logicalDpiY() * factor / 0.0254));
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.scale(factor, factor);
        printer.paintPage(painter, 0);
        painter.end();
        const QRect cell = grid.cellRect(1, 1);
        int top = -1, bottom = -1;
        // Each scanned row stops at its first dark pixel. `top` keeps the first row with ink and
        // `bottom` the last.
        for (int y = (cell.top() + 2) * factor; y < (cell.bottom() - 1) * factor; ++y) {
            for (int x = (cell.left() + 2) * factor; x < (cell.right() - 1) * factor; ++x) {
                if (qGray(page.pixel(x, y)) < 100) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
            }
        }
        return bottom - top + 1;
    };
    const int screen = textHeight(1);
    ASSERT_GT(screen, 3);
    // At four times the resolution the text must be about four times as tall, within 2 pixels per
    // unit of scale.
    EXPECT_NEAR(textHeight(4), 4 * screen, 2 * 4);
}

TEST_F(FlexGridTest, CellButtonsAutoSizeAndClipboard)
{
    grid.setEditable(2);
    // A combo list of "..." makes the cells of the column show a button instead of a list.
    grid.setColComboList(2, QStringLiteral("..."));
    grid.setColComboList(3, QStringLiteral("..."));
    // Entering a button cell asks BeforeEdit, which may refuse the button.
    QObject::connect(&grid, &FlexGrid::BeforeEdit, [](int, int col, bool &cancel) { cancel = col == 3; });
    QSignalSpy buttons(&grid, &FlexGrid::CellButtonClick);
    auto clickButton = [&](int row, int col) {
        grid.Select(row, col);
        const QRect cell = grid.cellRect(row, col);
        // The click lands 3 pixels inside the cell's right edge, where the button sits.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 3, cell.center().y()));
    };
    clickButton(3, 2);
    ASSERT_EQ(buttons.count(), 1);
    // CellButtonClick passes the row first. A button click opens no editor.
    EXPECT_EQ(buttons.first().at(0).toInt(), 3);
    EXPECT_FALSE(grid.isEditing());
    clickButton(3, 3);
    // The BeforeEdit handler refuses column 3, so its button raises no CellButtonClick.
    EXPECT_EQ(buttons.count(), 1);

    grid.setTextMatrix(5, 1, QStringLiteral("un texto bastante más largo que la columna"));
    // AutoSize fits columns 1 to 3 to their widest texts, so column 1, with its long text, ends up
    // wider than column 3.
    grid.AutoSize(1, vb::Variant(int32_t(3)));
    EXPECT_GT(grid.ColWidth(1), grid.ColWidth(3));
    const int widest = grid.ColWidth(1);
    // The third argument gives columns 1 to 3 one shared width, that of the widest, and 300 is
    // added on top.
    grid.AutoSize(1, vb::Variant(int32_t(3)), true, 300);
    EXPECT_EQ(grid.ColWidth(3), grid.ColWidth(1));
    EXPECT_EQ(grid.ColWidth(1), widest + 300);

    grid.Select(1, 1, vb::Variant(int32_t(2)), vb::Variant(int32_t(2)));
    grid.copyToClipboard();
    // The copied range has its columns separated by tabs and its rows by newlines.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1,1\t1,2\n2,1\t2,2"));
}
