#pragma once

#include "functionref.h"
#include "gridtypes.h"
#include "rowarena.h"
#include "rowstore.h"

#include "vb/variant.h"

#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace grid {

// A column's settings. Widths are in twips; -1 is the grid's default width.
struct Column {
    int width = -1;
    bool widthSet = false; // given through ColWidth, not taken from the caption or the content
    bool hidden = false;
    bool merge = false;
    int8_t alignment = alignGeneral;
    int8_t fixedAlignment = -1; // -1 = as `alignment`
    int dataType = 0;           // a VarType; 11 (Boolean) shows check boxes
    int sort = sortNone;        // the column's key order when sorting with sortUseColSort
    QString format;             // a VB Format pattern for the column's numbers and dates
    QString comboList;          // "a|b|c" for a drop-down, "..." for a cell button
};

// One row. A row owns its cells, so inserting, removing, moving and sorting rows carries texts,
// data and formats along without touching them. The row and its pieces live in its engine's
// arena (see GridEngine::newRow); a month view holds 150,000 of these, so every field counts.
struct Row {
    explicit Row(RowArena *arena) : arena(arena) {}
    ~Row();
    Row(const Row &) = delete;
    Row &operator=(const Row &) = delete;

    // RowData.
    const vb::Variant &data() const;
    void setData(const vb::Variant &data);

    RowArena *arena;
    RowTexts text;
    RowFormats cells; // formatted cells only
    vb::Variant *dataBox = nullptr; // RowData, boxed: few rows have one
    int height = -1;               // twips; -1 = the default height
    int16_t outlineLevel = 0;
    bool hidden = false;    // hidden by the caller
    bool folded = false;    // hidden inside a collapsed outline node
    bool subtotal = false;  // an outline node
    bool collapsed = false;
    bool merge = false;     // MergeRow

    bool isVisible() const { return !hidden && !folded; }
};

// Gives a row back to the arena it came from.
struct RowDeleter {
    void operator()(Row *row) const noexcept;
};
using RowPtr = std::unique_ptr<Row, RowDeleter>;

// The grid without any widget: structure, cell texts and data, formats, outline, merge, sort and
// aggregate. Rows and columns are 0-based and include the fixed ones; an index outside the grid
// raises VB error 9, a bad setting error 5 (invalid procedure call).
class GridEngine {
public:
    // Reported after every change so a view can repaint; `layout` when rows, columns, sizes or
    // visibility changed, not only cell contents.
    using ChangeListener = std::function<void(bool layout)>;

    GridEngine();
    GridEngine(const GridEngine &) = delete;
    GridEngine &operator=(const GridEngine &) = delete;

    void setChangeListener(ChangeListener listener) { m_listener = std::move(listener); }

    // Structure.
    int rows() const { return static_cast<int>(m_rows.size()); }
    int cols() const { return static_cast<int>(m_cols.size()); }
    void setRows(int rows);
    void setCols(int cols);
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    int frozenRows() const { return m_frozenRows; }
    int frozenCols() const { return m_frozenCols; }
    void setFixedRows(int rows);
    void setFixedCols(int cols);
    void setFrozenRows(int rows);
    void setFrozenCols(int cols);

    // Adds a row from tab-separated fields at `row` (-1 = at the end); returns its index.
    int addItem(const QString &item, int row = -1);
    void removeItem(int row);
    // Removes, in one pass, every row from `first` on for which `drop(row)` holds; `drop` sees
    // the grid as it was before any removal. Taking many rows out of a long grid costs one move
    // per row left, not one per row left and row taken.
    void removeRows(int first, FunctionRef<bool(int row)> drop);
    // Moves a row or column with everything it holds to a new position.
    void moveRow(int from, int to);
    void moveCol(int from, int to);

    // Cells.
    const QString &text(int row, int col) const;
    void setText(int row, int col, const QString &text);
    // Unchecked fast paths for loops that have checked their bounds.
    const QString &textAt(int row, int col) const { return m_rows[row]->text[col]; }
    // The texts of a range, fields joined by Tab and rows by CR.
    QString rangeText(int row1, int col1, int row2, int col2) const;
    // A text with Tabs or CRs fills one cell per field from the range's first cell (clipped to
    // the range); a plain text goes into every cell of the range.
    void setRangeText(int row1, int col1, int row2, int col2, const QString &text);
    const vb::Variant &rowData(int row) const;
    void setRowData(int row, const vb::Variant &data);
    // First row at or after `from` whose RowData equals `data` (same type and value); -1 if none.
    int findRowData(const vb::Variant &data, int from = 0) const;

    // The cell's format with its data, or none when nothing is set on it. The engine keeps looks
    // and data apart, so this puts the two together in a copy of the caller's own; a caller that
    // needs only one of them reads look() or cellData().
    std::optional<CellFormat> format(int row, int col) const;
    // The cell's look (its data Empty), or nullptr when it has the plain one. It lasts as long
    // as some cell has that look: once none has, a change of formats may reuse its place.
    const CellFormat *look(int row, int col) const;
    // The cell's data; an Empty one when none is set.
    const vb::Variant &cellData(int row, int col) const;
    // Changes a cell's format; a format left at its defaults is dropped.
    void updateFormat(int row, int col, FunctionRef<void(CellFormat &)> change);
    void updateFormat(int row1, int col1, int row2, int col2,
                      FunctionRef<void(CellFormat &)> change);
    // Changes the formats of one row's cells col1..col2 in one pass, each as its column needs:
    // a row writer sets a whole row's data and looks with one call instead of one per cell.
    void updateRowFormats(int row, int col1, int col2,
                          FunctionRef<void(int col, CellFormat &)> change);
    void clearFormats(int row1, int col1, int row2, int col2);

    // What the cell shows: the text, with the column's format applied to numbers and dates
    // (not in fixed rows).
    QString displayText(int row, int col) const;
    // The cell's text read as a number; 0 when it is not one.
    double value(int row, int col) const;
    // Whether the column's data type is Boolean, so the cell shows a check box.
    bool isBooleanColumn(int col) const { return m_cols[col].dataType == static_cast<int>(vb::VarType::Boolean); }
    // The check state of a cell: its own (Cell 5), or read from the text in a Boolean column.
    int checkState(int row, int col) const;

    // Rows and columns.
    const Row &row(int row) const;
    const Column &column(int col) const;
    Column &editColumn(int col);
    void setRowHeight(int row, int twips);
    void setRowHidden(int row, bool hidden);
    void setColWidth(int col, int twips);
    void setColHidden(int col, bool hidden);
    void setMergeRow(int row, bool merge);
    void setMergeCol(int col, bool merge);
    // After column settings were changed through editColumn().
    void columnsChanged() { notify(true); }

    // Outline. Nodes are subtotal rows; with subtotals above (the default) a node's children are
    // the rows after it down to the next node of the same or a higher level.
    bool subtotalAbove() const { return m_subtotalAbove; }
    void setSubtotalAbove(bool above);
    void setIsSubtotal(int row, bool subtotal);
    void setOutlineLevel(int row, int level);
    void setCollapsed(int row, bool collapsed);
    // Shows the nodes up to `level` and collapses the deeper ones; -1 expands everything.
    void outline(int level);
    // A related node row of `row` (NodeRelation); -1 when there is none.
    int nodeRow(int row, int relation) const;

    // Merge.
    int mergeMode() const { return m_mergeMode; }
    void setMergeMode(int mode);
    // The range merged with the cell (x = column, y = row); the cell alone when not merged.
    QRect mergedRange(int row, int col) const;

    // Sorts rows row1..row2 by the key columns col1..col2 (left to right), keeping the order of
    // equal rows. `setting` is a SortSetting; sortNone does nothing.
    void sort(int setting, int row1, int col1, int row2, int col2);
    // An AggregateFunction over the numeric cells of a range.
    double aggregate(int function, int row1, int col1, int row2, int col2) const;

    // Range checks raising VB error 9.
    void checkRow(int row) const;
    void checkCol(int col) const;

    // Replaces the whole contents (for loaders that build a new state and then swap it in).
    void swap(GridEngine &other);

    // Suspends change reports; the last resume reports one layout change.
    void beginBulk() { ++m_bulk; }
    void endBulk();
    // Counts the layout changes, reported or not: a view asked for its geometry while reports
    // are suspended sees that the rows it laid out are no longer there.
    unsigned layoutChanges() const { return m_layoutChanges; }
    // The cell looks the engine keeps, for tests of their upkeep.
    std::size_t lookCount() const { return m_looks.count(); }

private:
    friend class GridState;

    RowPtr newRow() const;
    template <typename Change>
    void changeRowFormats(int row, int col1, int col2, const Change &change);
    // Rebuilds a row's formats from `edit(cells)`, which may drop cells or renumber them.
    template <typename Edit>
    void editRowFormats(Row &row, const Edit &edit);
    void resizeRows(int rows);
    void recomputeFolding();
    // Row changes that cannot collapse a node (adding, removing, moving rows) refold only while
    // some node is collapsed: loading a long grid row by row stays linear.
    void refold()
    {
        if (m_mayFold)
            recomputeFolding();
    }
    bool readKeyNumber(int col, const QString &text, double &number) const;
    void notify(bool layout);

    // Held by pointer, so that swap() hands rows over with the arena they live in; declared
    // before the rows, which go first.
    std::unique_ptr<RowArena> m_arena = std::make_unique<RowArena>();
    // Each row on its own: a growing grid moves pointers, not rows, and touches no fresh memory
    // for copies of the rows it has.
    std::vector<RowPtr> m_rows;
    std::vector<Column> m_cols;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_frozenRows = 0;
    int m_frozenCols = 0;
    int m_mergeMode = mergeNever;
    bool m_subtotalAbove = true;
    bool m_mayFold = true; // a collapsed node was left by the last full folding pass
    LookTable m_looks;
    // Reused by every format change.
    std::vector<FormattedCell> m_changedCells;
    std::vector<FormattedCell> m_rowCells;
    CellFormat m_changing;
    int m_bulk = 0;
    unsigned m_layoutChanges = 0;
    ChangeListener m_listener;
};

} // namespace grid
