#pragma once

#include "gridengine.h"
#include "gridtypes.h"

#include "vb/variant.h"

#include <QAbstractScrollArea>
#include <QPointer>

#include <vector>

class QComboBox;
class QLineEdit;

namespace grid {

// The grid's colours and line settings, read by the painter on screen and on paper.
struct GridLook {
    VbColor backColor = static_cast<VbColor>(0x80000005);
    VbColor foreColor = static_cast<VbColor>(0x80000008);
    VbColor backColorFixed = static_cast<VbColor>(0x8000000F);
    VbColor foreColorFixed = static_cast<VbColor>(0x80000012);
    VbColor backColorSel = static_cast<VbColor>(0x8000000D);
    VbColor foreColorSel = static_cast<VbColor>(0x8000000E);
    VbColor backColorBkg = static_cast<VbColor>(0x8000000C);
    VbColor foreColorBkg = 0;
    VbColor backColorFrozen = 0;   // 0 = as the plain cells
    VbColor foreColorFrozen = 0;
    VbColor backColorAlternate = 0; // 0 = no alternate colour
    VbColor foreColorAlternate = 0;
    VbColor gridColor = static_cast<VbColor>(0x80000010);
    VbColor gridColorFixed = static_cast<VbColor>(0x80000010);
    VbColor sheetBorder = static_cast<VbColor>(0x80000010);
    int gridLines = 1;      // 0 none, 1-3 both, 4-6 horizontal, 7 skip horizontal, 8 skip vertical, 9-11 vertical
    int gridLinesFixed = 2;
    int highLight = 1;      // 0 never, 1 always, 2 with focus
    int focusRect = 1;      // 0 none, 1 light, 2 heavy, 3 solid, ...
    int outlineBar = 0;
    int outlineCol = 0;
    bool wordWrap = false;
    bool picturesOver = false;
    bool extendLastCol = false;
};

// The grid widget: a custom-painted scroll area over a GridEngine that paints only the visible
// cells, with the members callers use, named as they name them. Rows and columns are 0-based
// and include the fixed ones; sizes and positions are in twips (15 per pixel) as callers give
// them. Out-of-range indexes raise VB error 9 (subscript out of range).
class FlexGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    GridEngine &engine() { return m_engine; }
    const GridEngine &engine() const { return m_engine; }
    const GridLook &look() const { return m_look; }
    GridLook &editLook();

    // Structure.
    int Rows() const { return m_engine.rows(); }
    void setRows(int rows) { m_engine.setRows(rows); }
    int Cols() const { return m_engine.cols(); }
    void setCols(int cols) { m_engine.setCols(cols); }
    int FixedRows() const { return m_engine.fixedRows(); }
    void setFixedRows(int rows) { m_engine.setFixedRows(rows); }
    int FixedCols() const { return m_engine.fixedCols(); }
    void setFixedCols(int cols) { m_engine.setFixedCols(cols); }
    int FrozenRows() const { return m_engine.frozenRows(); }
    void setFrozenRows(int rows) { m_engine.setFrozenRows(rows); }
    int FrozenCols() const { return m_engine.frozenCols(); }
    void setFrozenCols(int cols) { m_engine.setFrozenCols(cols); }
    QString FormatString() const { return m_formatString; }
    void setFormatString(const QString &format);
    void AddItem(const QString &item, const vb::Variant &row = vb::Variant::missing());
    void RemoveItem(const vb::Variant &row = vb::Variant::missing());
    void setRowPosition(int row, int position) { m_engine.moveRow(row, position); }
    void setColPosition(int col, int position) { m_engine.moveCol(col, position); }

    // Cells.
    QString TextMatrix(int row, int col) const { return m_engine.text(row, col); }
    void setTextMatrix(int row, int col, const QString &text) { m_engine.setText(row, col, text); }
    QString Text() const { return m_engine.text(m_row, m_col); }
    void setText(const QString &text);
    // Null, Empty or missing range arguments mean the current cell for row1/col1 and "same as
    // the first" for row2/col2. Setting 0 over several cells reads and writes Tab-joined text.
    vb::Variant Cell(int setting, const vb::Variant &row1 = vb::Variant::missing(),
                     const vb::Variant &col1 = vb::Variant::missing(),
                     const vb::Variant &row2 = vb::Variant::missing(),
                     const vb::Variant &col2 = vb::Variant::missing()) const;
    void setCell(int setting, const vb::Variant &row1, const vb::Variant &col1,
                 const vb::Variant &row2, const vb::Variant &col2, const vb::Variant &value);
    // A picture for a range of cells, left-centred unless Cell(4) says otherwise; a null image
    // clears it.
    void setCellPicture(int row1, int col1, int row2, int col2, const QImage &picture);
    vb::Variant RowData(int row) const { return m_engine.rowData(row); }
    void setRowData(int row, const vb::Variant &data) { m_engine.setRowData(row, data); }
    QString Clip() const;
    // The first row from `start` (-1: the first scrollable row) whose RowData equals `item`
    // when `col` is -1, or whose text in `col` equals it (or starts with it when not
    // `fullMatch`); -1 when none.
    int FindRow(const vb::Variant &item, int start = -1, int col = -1, bool caseSensitive = false,
                bool fullMatch = true) const;

    // Current cell and selection.
    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);
    int RowSel() const { return m_rowSel; }
    void setRowSel(int row);
    int ColSel() const { return m_colSel; }
    void setColSel(int col);
    // Select with 2, 3 or 4 arguments: a missing row2/col2 is row1/col1.
    void Select(int row1, int col1, const vb::Variant &row2 = vb::Variant::missing(),
                const vb::Variant &col2 = vb::Variant::missing());
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    // Scrolling and geometry (twips, relative to the grid's client area).
    int TopRow() const;
    void setTopRow(int row);
    int LeftCol() const;
    void setLeftCol(int col);
    int BottomRow() const;
    void ShowCell(int row, int col);
    bool RowIsVisible(int row) const;
    bool ColIsVisible(int col) const;
    int RowPos(int row) const;
    int ColPos(int col) const;
    // Reading CellTop scrolls the current cell into view first, as callers rely on.
    int CellTop();
    int CellLeft();
    int CellWidth() const;
    int CellHeight() const;
    int ClientWidth() const;
    int ClientHeight() const;

    // Columns and rows.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // Whether the column's width was given through ColWidth rather than by its caption.
    bool ColWidthSet(int col) const;
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips) { m_engine.setRowHeight(row, twips); }
    int RowHeightMin() const { return m_rowHeightMin; }
    void setRowHeightMin(int twips);
    bool ColHidden(int col) const { return m_engine.column(col).hidden; }
    void setColHidden(int col, bool hidden) { m_engine.setColHidden(col, hidden); }
    bool RowHidden(int row) const { return m_engine.row(row).hidden; }
    void setRowHidden(int row, bool hidden) { m_engine.setRowHidden(row, hidden); }
    int ColAlignment(int col) const { return m_engine.column(col).alignment; }
    void setColAlignment(int col, int alignment);
    QString ColFormat(int col) const { return m_engine.column(col).format; }
    void setColFormat(int col, const QString &format);
    int ColDataType(int col) const { return m_engine.column(col).dataType; }
    void setColDataType(int col, int type);
    int ColSort(int col) const { return m_engine.column(col).sort; }
    void setColSort(int col, int sort);
    QString ColComboList(int col) const { return m_engine.column(col).comboList; }
    void setColComboList(int col, const QString &list);
    bool MergeRow(int row) const { return m_engine.row(row).merge; }
    void setMergeRow(int row, bool merge) { m_engine.setMergeRow(row, merge); }
    bool MergeCol(int col) const { return m_engine.column(col).merge; }
    void setMergeCol(int col, bool merge) { m_engine.setMergeCol(col, merge); }
    bool ExtendLastCol() const { return m_look.extendLastCol; }
    void setExtendLastCol(bool extend);
    // Fits columns col1..col2 to their contents; `equal` gives them all the widest width,
    // `extraSpace` (twips) is added to each.
    void AutoSize(int col1, const vb::Variant &col2 = vb::Variant::missing(), bool equal = false,
                  double extraSpace = 0);
    int AutoSizeMode() const { return m_autoSizeMode; }
    void setAutoSizeMode(int mode) { m_autoSizeMode = mode; }
    bool AutoResize() const { return m_autoResize; }
    void setAutoResize(bool on) { m_autoResize = on; }
    bool WordWrap() const { return m_look.wordWrap; }
    void setWordWrap(bool wrap);

    // Look.
    VbColor BackColor() const { return m_look.backColor; }
    void setBackColor(VbColor color);
    VbColor ForeColor() const { return m_look.foreColor; }
    void setForeColor(VbColor color);
    VbColor BackColorFixed() const { return m_look.backColorFixed; }
    void setBackColorFixed(VbColor color);
    VbColor ForeColorFixed() const { return m_look.foreColorFixed; }
    void setForeColorFixed(VbColor color);
    VbColor BackColorSel() const { return m_look.backColorSel; }
    void setBackColorSel(VbColor color);
    VbColor ForeColorSel() const { return m_look.foreColorSel; }
    void setForeColorSel(VbColor color);
    VbColor BackColorBkg() const { return m_look.backColorBkg; }
    void setBackColorBkg(VbColor color);
    VbColor ForeColorBkg() const { return m_look.foreColorBkg; }
    void setForeColorBkg(VbColor color);
    VbColor BackColorFrozen() const { return m_look.backColorFrozen; }
    void setBackColorFrozen(VbColor color);
    VbColor ForeColorFrozen() const { return m_look.foreColorFrozen; }
    void setForeColorFrozen(VbColor color);
    VbColor BackColorAlternate() const { return m_look.backColorAlternate; }
    void setBackColorAlternate(VbColor color);
    VbColor ForeColorAlternate() const { return m_look.foreColorAlternate; }
    void setForeColorAlternate(VbColor color);
    VbColor GridColor() const { return m_look.gridColor; }
    void setGridColor(VbColor color);
    VbColor GridColorFixed() const { return m_look.gridColorFixed; }
    void setGridColorFixed(VbColor color);
    VbColor SheetBorder() const { return m_look.sheetBorder; }
    void setSheetBorder(VbColor color);
    int GridLines() const { return m_look.gridLines; }
    void setGridLines(int lines);
    int GridLinesFixed() const { return m_look.gridLinesFixed; }
    void setGridLinesFixed(int lines);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    int Appearance() const { return m_appearance; }
    void setAppearance(int appearance);
    int FocusRect() const { return m_look.focusRect; }
    void setFocusRect(int focusRect);
    int HighLight() const { return m_look.highLight; }
    void setHighLight(int highLight);
    int SelectionMode() const { return m_selectionMode; }
    void setSelectionMode(int mode);
    bool AllowSelection() const { return m_allowSelection; }
    void setAllowSelection(bool allow) { m_allowSelection = allow; }
    int MergeCells() const { return m_engine.mergeMode(); }
    void setMergeCells(int mode) { m_engine.setMergeMode(mode); }
    // The merged range holding a cell.
    void GetMergedRange(int row, int col, int &row1, int &col1, int &row2, int &col2) const;
    // Sets borders on the selection: widths in pixels for the outer left, top, right, bottom
    // edges and the inner vertical and horizontal lines; a negative width leaves an edge alone.
    void CellBorder(VbColor color, int left, int top, int right, int bottom, int vertical,
                    int horizontal);
    bool PicturesOver() const { return m_look.picturesOver; }
    void setPicturesOver(bool over);
    bool Redraw() const { return m_redraw; }
    void setRedraw(bool redraw);
    void Refresh();
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);

    // Behaviour.
    // 0 read only, 1 keyboard, 2 keyboard and mouse; a VB True (-1) means 2.
    int Editable() const { return m_editable; }
    void setEditable(int editable);
    int ExplorerBar() const { return m_explorerBar; }
    void setExplorerBar(int mode) { m_explorerBar = mode; }
    // Sorts the selected rows (all scrollable rows when one row is selected) by the selected
    // columns. 0 does nothing.
    void setSort(int setting);
    int SubtotalPosition() const { return m_engine.subtotalAbove() ? 1 : 0; }
    void setSubtotalPosition(int position) { m_engine.setSubtotalAbove(position != 0); }
    void Outline(int level) { m_engine.outline(level); }
    int OutlineCol() const { return m_look.outlineCol; }
    void setOutlineCol(int col);
    int OutlineBar() const { return m_look.outlineBar; }
    void setOutlineBar(int bar);
    bool IsSubtotal(int row) const { return m_engine.row(row).subtotal; }
    void setIsSubtotal(int row, bool subtotal) { m_engine.setIsSubtotal(row, subtotal); }
    int RowOutlineLevel(int row) const { return m_engine.row(row).outlineLevel; }
    void setRowOutlineLevel(int row, int level) { m_engine.setOutlineLevel(row, level); }
    bool IsCollapsed(int row) const { return m_engine.row(row).collapsed; }
    void setIsCollapsed(int row, bool collapsed) { m_engine.setCollapsed(row, collapsed); }
    int GetNodeRow(int row, int which) const { return m_engine.nodeRow(row, which); }
    double Aggregate(int function, int row1, int col1, int row2, int col2) const
    {
        return m_engine.aggregate(function, row1, col1, row2, col2);
    }
    bool TabStop() const { return focusPolicy() & Qt::TabFocus; }
    void setTabStop(bool stop);

    // Editing.
    QString EditText() const;
    void setEditText(const QString &text);
    // The list for the edit being started; set inside BeforeEdit, cleared when the edit ends.
    QString ComboList() const { return m_editComboList; }
    void setComboList(const QString &list) { m_editComboList = list; }
    // The value part of the chosen "#value;text" item of the current combo edit.
    vb::Variant ComboData() const { return m_comboData; }
    void setCellButtonPicture(const QImage &picture);
    bool isEditing() const;
    // Starts editing the current cell (as F2 does); returns whether an editor opened.
    bool EditCell();
    // Commits the open edit; false when ValidateEdit refused it (the editor stays open).
    bool commitEdit();
    void cancelEdit();

    // Files and clipboard (see gridfile.h for the kinds and options). Errors are VB errors.
    void SaveGrid(const QString &fileName, int kind, const vb::Variant &options = {});
    void LoadGrid(const QString &fileName, int kind, const vb::Variant &options = {});
    void copyToClipboard() const;

    // Layout queries for the painter and the printer (pixels).
    int colWidthPx(int col) const;
    int rowHeightPx(int row) const;
    int defaultRowHeightPx() const;
    int defaultColWidthPx() const;
    bool isCellSelected(int row, int col) const;

signals:
    void Click();
    void DblClick();
    void KeyDown(int &keyCode, int shift);
    void KeyPress(int &keyAscii);
    void KeyUp(int &keyCode, int shift);
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void GotFocus();
    void LostFocus();
    void EnterCell();
    void LeaveCell();
    void RowColChange();
    void SelChange();
    void AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void AfterScroll(int oldTopRow, int oldLeftCol, int newTopRow, int newLeftCol);
    void BeforeEdit(int row, int col, bool &cancel);
    void StartEdit(int row, int col, bool &cancel);
    void ValidateEdit(int row, int col, bool &cancel);
    void AfterEdit(int row, int col);
    void KeyPressEdit(int row, int col, int &keyAscii);
    void CellButtonClick(int row, int col);
    void BeforeSort(int col, int &order);
    void AfterSort(int col, int &order);
    void AfterUserResize(int row, int col);
    void AfterCollapse(int row, int state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    // A run of rows or columns as laid out on the viewport: grid index, position, size (pixels).
    struct Span {
        int index;
        int pos;
        int size;
    };
    // What the viewport shows now: fixed and frozen rows, then the scrolled ones.
    std::vector<Span> visibleRowSpans() const;
    std::vector<Span> visibleColSpans() const;
    // The cell under a viewport point; false outside the cells.
    bool cellAt(const QPoint &point, int &row, int &col) const;
    // The cell's rectangle on the viewport (pixels); empty when not shown.
    QRect cellRect(int row, int col) const;

private:
    friend class GridPainter;
    friend class GridState;

    void onEngineChanged(bool layout);
    void ensureLayout() const;
    void updateScrollBars();
    // The columns the horizontal scroll bar walks through: the shown scrollable ones.
    std::vector<int> scrollableCols() const;
    void moveCurrent(int row, int col, bool extend);
    // The shown row or column nearest to `target` (clamped to the scrollable ones), looked for
    // first in the direction of `step` and then back; `fallback` when none is shown. Keys never
    // make a hidden row or column current: a list's commands act on the current row.
    int shownRow(int target, int step, int fallback) const;
    int shownCol(int target, int step, int fallback) const;
    // The cells between the current cell and RowSel/ColSel (x = column, y = row).
    QRect selectedRange() const;
    void setCurrent(int row, int col, int rowSel, int colSel);
    void sortByHeader(int col);
    bool startEdit(const QString &typed);
    void toggleCheck(int row, int col);
    void probeCellButton();
    void closeEditor();
    void emitAfterScroll(int oldTop, int oldLeft);
    // An empty grid (no rows or no columns) has no current cell to read or act on.
    bool hasCurrentCell() const { return m_engine.rows() > 0 && m_engine.cols() > 0; }
    int firstScrollableRow() const { return m_engine.fixedRows() + m_engine.frozenRows(); }
    int firstScrollableCol() const { return m_engine.fixedCols() + m_engine.frozenCols(); }
    void resolveRange(const vb::Variant &row1, const vb::Variant &col1, const vb::Variant &row2,
                      const vb::Variant &col2, int &r1, int &c1, int &r2, int &c2) const;
    int autoSizeWidthPx(int col) const;

    GridEngine m_engine;
    GridLook m_look;
    QString m_formatString;
    int m_row = 1;
    int m_col = 1;
    int m_rowSel = 1;
    int m_colSel = 1;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    int m_leftCol = 1;
    int m_rowHeightMin = 0;
    int m_autoSizeMode = 0;
    bool m_autoResize = true;
    int m_borderStyle = 1;
    int m_appearance = 1;
    int m_selectionMode = 0;
    bool m_allowSelection = true;
    bool m_redraw = true;
    int m_mousePointer = 0;
    int m_editable = 0;
    int m_explorerBar = 0;
    int m_sortColumn = -1;
    int m_sortOrder = 0;

    // Editing state.
    QPointer<QWidget> m_editor;
    int m_editRow = -1;
    int m_editCol = -1;
    QString m_editComboList;
    vb::Variant m_comboData;
    QImage m_cellButtonPicture;
    int m_buttonRow = -1; // the cell showing its "..." button, -1 when none
    int m_buttonCol = -1;
    bool m_committing = false;

    // Mouse state.
    int m_resizingCol = -1;
    int m_resizeStartX = 0;
    int m_resizeStartWidth = 0;
    bool m_selecting = false;

    // Rows the scroll bar walks through (visible scrollable ones), rebuilt after a layout change.
    mutable std::vector<int> m_scrollRows;
    mutable bool m_layoutDirty = true;
    mutable unsigned m_layoutChanges = 0; // the engine's count the rows were laid out at
    int m_topIndex = 0; // index into m_scrollRows
};

} // namespace grid
