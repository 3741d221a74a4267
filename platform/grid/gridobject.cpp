/*
 * Publishes a FlexGrid widget to late-bound scripts as a table of named properties and methods,
 * plus a small outline-node object. Each member is a lambda that reaches the widget through
 * GridObject::grid() or GridNode::grid(), converts script Variants to C++ values with the VB
 * conversion functions, and converts results back. Both tables are built once, on the first call
 * of members(), and shared by every object of the type. The property helpers take member-function
 * pointers of FlexGrid, so most members are one line in the table; a null setter pointer registers
 * no setter.
 */
#include "gridobject.h"

#include "flexgrid.h"

#include "vb/conversion.h"
#include "vb/error.h"

namespace grid {

namespace {

using automation::Args;
using Table = automation::Members<GridObject>;

// Convert widget results into Variants; an int goes through int32_t so the Variant constructor for
// a 32-bit value is chosen whatever the platform's int.
vb::Variant toVariant(int v) { return vb::Variant(static_cast<int32_t>(v)); }
vb::Variant toVariant(bool v) { return vb::Variant(v); }
vb::Variant toVariant(double v) { return vb::Variant(v); }
vb::Variant toVariant(const QString &v) { return vb::Variant(v); }

// Converts an incoming Variant to a setter's parameter type with VB's rules; only int, bool and
// QString have a definition, so a setter of any other parameter type finds none.
template <class T>
T fromVariant(const vb::Variant &v);
template <>
int fromVariant<int>(const vb::Variant &v) { return vb::CLng(v); }
template <>
bool fromVariant<bool>(const vb::Variant &v) { return vb::CBool(v); }
template <>
QString fromVariant<QString>(const vb::Variant &v) { return vb::CStr(v); }

// Strips const and reference, so a setter taking const QString & selects fromVariant<QString>.
template <class T>
using Plain = std::remove_cvref_t<T>;

// A property without an index: getter and optional setter of the widget.
template <class R, class V>
void property(Table &table, const char *name, R (FlexGrid::*get)() const, void (FlexGrid::*set)(V))
{
    auto getter = [get](GridObject &o, Args) { return toVariant((o.grid().*get)()); };
    // Left empty when set is null; read-only properties pass nullptr and then need explicit
    // template arguments, since nullptr gives V nothing to deduce from.
    Table::Setter setter;
    if (set)
        setter = [set](GridObject &o, Args, const vb::Variant &v) { (o.grid().*set)(fromVariant<Plain<V>>(v)); };
    table.property(QString::fromLatin1(name), getter, setter);
}

// A property indexed by a row or column.
template <class R, class V>
void indexed(Table &table, const char *name, R (FlexGrid::*get)(int) const, void (FlexGrid::*set)(int, V))
{
    // The first script argument is the row or column index, converted with CLng.
    auto getter = [get](GridObject &o, Args a) { return toVariant((o.grid().*get)(vb::CLng(a.at(0)))); };
    Table::Setter setter;
    if (set)
        setter = [set](GridObject &o, Args a, const vb::Variant &v) {
            (o.grid().*set)(vb::CLng(a.at(0)), fromVariant<Plain<V>>(v));
        };
    table.property(QString::fromLatin1(name), getter, setter);
}

// A write-only property indexed by a row or column.
void indexedSetter(Table &table, const char *name, void (FlexGrid::*set)(int, int))
{
    // An empty getter and only a setter; both the index and the assigned value are converted with
    // CLng.
    table.property(QString::fromLatin1(name), {}, [set](GridObject &o, Args a, const vb::Variant &v) {
        (o.grid().*set)(vb::CLng(a.at(0)), vb::CLng(v));
    });
}

// Passes vb::Variant::missing() for an omitted argument, so FlexGrid can apply its own default
// rather than receive a value.
vb::Variant optional(const Args &a, int index)
{
    return a.isMissing(index) ? vb::Variant::missing() : a.at(index);
}

} // namespace

// Held in a QPointer, which Qt clears when the widget is destroyed.
GridObject::GridObject(FlexGrid *grid) : m_grid(grid) {}

// Every member goes through here, so once the widget is destroyed any script access raises error
// 91 naming FlexGrid instead of using a dangling pointer.
FlexGrid &GridObject::grid() const
{
    if (!m_grid)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("FlexGrid"));
    return *m_grid;
}

const automation::Members<GridObject> &GridObject::members()
{
    // Built by an immediately invoked lambda into a function-local static, which C++ initialises
    // once even if first calls race; later calls return the same table.
    static const Table table = [] {
        // VSFlexGrid is the type name scripts see.
        Table t(QStringLiteral("VSFlexGrid"));
        property(t, "Rows", &FlexGrid::Rows, &FlexGrid::setRows);
        property(t, "Cols", &FlexGrid::Cols, &FlexGrid::setCols);
        property(t, "FixedRows", &FlexGrid::FixedRows, &FlexGrid::setFixedRows);
        property(t, "FixedCols", &FlexGrid::FixedCols, &FlexGrid::setFixedCols);
        property(t, "FrozenRows", &FlexGrid::FrozenRows, &FlexGrid::setFrozenRows);
        property(t, "FrozenCols", &FlexGrid::FrozenCols, &FlexGrid::setFrozenCols);
        property(t, "FormatString", &FlexGrid::FormatString, &FlexGrid::setFormatString);
        property(t, "Row", &FlexGrid::Row, &FlexGrid::setRow);
        property(t, "Col", &FlexGrid::Col, &FlexGrid::setCol);
        property(t, "RowSel", &FlexGrid::RowSel, &FlexGrid::setRowSel);
        property(t, "ColSel", &FlexGrid::ColSel, &FlexGrid::setColSel);
        // Read-only: the explicit <int, int> is needed because nullptr gives no setter type to
        // deduce.
        property<int, int>(t, "MouseRow", &FlexGrid::MouseRow, nullptr);
        property<int, int>(t, "MouseCol", &FlexGrid::MouseCol, nullptr);
        property(t, "TopRow", &FlexGrid::TopRow, &FlexGrid::setTopRow);
        property(t, "LeftCol", &FlexGrid::LeftCol, &FlexGrid::setLeftCol);
        property<int, int>(t, "BottomRow", &FlexGrid::BottomRow, nullptr);
        property<int, int>(t, "ClientWidth", &FlexGrid::ClientWidth, nullptr);
        property<int, int>(t, "ClientHeight", &FlexGrid::ClientHeight, nullptr);
        property<int, int>(t, "CellWidth", &FlexGrid::CellWidth, nullptr);
        property<int, int>(t, "CellHeight", &FlexGrid::CellHeight, nullptr);
        // CellTop and CellLeft are registered with a getter only, so they have no setter.
        t.property(QStringLiteral("CellTop"), [](GridObject &o, Args) { return toVariant(o.grid().CellTop()); });
        t.property(QStringLiteral("CellLeft"), [](GridObject &o, Args) { return toVariant(o.grid().CellLeft()); });
        property(t, "Text", &FlexGrid::Text, &FlexGrid::setText);
        property(t, "EditText", &FlexGrid::EditText, &FlexGrid::setEditText);
        property<QString, QString>(t, "Clip", &FlexGrid::Clip, nullptr);
        property(t, "ComboList", &FlexGrid::ComboList, &FlexGrid::setComboList);
        // ComboData is already a Variant and is returned without conversion.
        t.property(QStringLiteral("ComboData"), [](GridObject &o, Args) { return o.grid().ComboData(); });

        property(t, "BackColor", &FlexGrid::BackColor, &FlexGrid::setBackColor);
        property(t, "ForeColor", &FlexGrid::ForeColor, &FlexGrid::setForeColor);
        property(t, "BackColorFixed", &FlexGrid::BackColorFixed, &FlexGrid::setBackColorFixed);
        property(t, "ForeColorFixed", &FlexGrid::ForeColorFixed, &FlexGrid::setForeColorFixed);
        property(t, "BackColorSel", &FlexGrid::BackColorSel, &FlexGrid::setBackColorSel);
        property(t, "ForeColorSel", &FlexGrid::ForeColorSel, &FlexGrid::setForeColorSel);
        property(t, "BackColorBkg", &FlexGrid::BackColorBkg, &FlexGrid::setBackColorBkg);
        property(t, "ForeColorBkg", &FlexGrid::ForeColorBkg, &FlexGrid::setForeColorBkg);
        property(t, "BackColorFrozen", &FlexGrid::BackColorFrozen, &FlexGrid::setBackColorFrozen);
        property(t, "ForeColorFrozen", &FlexGrid::ForeColorFrozen, &FlexGrid::setForeColorFrozen);
        property(t, "BackColorAlternate", &FlexGrid::BackColorAlternate, &FlexGrid::setBackColorAlternate);
        property(t, "ForeColorAlternate", &FlexGrid::ForeColorAlternate, &FlexGrid::setForeColorAlternate);
        property(t, "GridColor", &FlexGrid::GridColor, &FlexGrid::setGridColor);
        property(t, "GridColorFixed", &FlexGrid::GridColorFixed, &FlexGrid::setGridColorFixed);
        property(t, "SheetBorder", &FlexGrid::SheetBorder, &FlexGrid::setSheetBorder);
        property(t, "GridLines", &FlexGrid::GridLines, &FlexGrid::setGridLines);
        property(t, "GridLinesFixed", &FlexGrid::GridLinesFixed, &FlexGrid::setGridLinesFixed);
        property(t, "BorderStyle", &FlexGrid::BorderStyle, &FlexGrid::setBorderStyle);
        property(t, "Appearance", &FlexGrid::Appearance, &FlexGrid::setAppearance);
        property(t, "FocusRect", &FlexGrid::FocusRect, &FlexGrid::setFocusRect);
        property(t, "HighLight", &FlexGrid::HighLight, &FlexGrid::setHighLight);
        property(t, "SelectionMode", &FlexGrid::SelectionMode, &FlexGrid::setSelectionMode);
        property(t, "AllowSelection", &FlexGrid::AllowSelection, &FlexGrid::setAllowSelection);
        property(t, "MergeCells", &FlexGrid::MergeCells, &FlexGrid::setMergeCells);
        property(t, "PicturesOver", &FlexGrid::PicturesOver, &FlexGrid::setPicturesOver);
        property(t, "Redraw", &FlexGrid::Redraw, &FlexGrid::setRedraw);
        property(t, "MousePointer", &FlexGrid::MousePointer, &FlexGrid::setMousePointer);
        property(t, "Editable", &FlexGrid::Editable, &FlexGrid::setEditable);
        property(t, "ExplorerBar", &FlexGrid::ExplorerBar, &FlexGrid::setExplorerBar);
        property(t, "SubtotalPosition", &FlexGrid::SubtotalPosition, &FlexGrid::setSubtotalPosition);
        property(t, "OutlineCol", &FlexGrid::OutlineCol, &FlexGrid::setOutlineCol);
        property(t, "OutlineBar", &FlexGrid::OutlineBar, &FlexGrid::setOutlineBar);
        property(t, "RowHeightMin", &FlexGrid::RowHeightMin, &FlexGrid::setRowHeightMin);
        property(t, "ExtendLastCol", &FlexGrid::ExtendLastCol, &FlexGrid::setExtendLastCol);
        property(t, "AutoSizeMode", &FlexGrid::AutoSizeMode, &FlexGrid::setAutoSizeMode);
        property(t, "AutoResize", &FlexGrid::AutoResize, &FlexGrid::setAutoResize);
        property(t, "WordWrap", &FlexGrid::WordWrap, &FlexGrid::setWordWrap);
        property(t, "TabStop", &FlexGrid::TabStop, &FlexGrid::setTabStop);
        // Enabled maps onto the widget's own isEnabled and setEnabled rather than a FlexGrid
        // property pair.
        t.property(QStringLiteral("Enabled"), [](GridObject &o, Args) { return vb::Variant(o.grid().isEnabled()); },
                   [](GridObject &o, Args, const vb::Variant &v) { o.grid().setEnabled(vb::CBool(v)); });
        // Sort has only a setter; the value is converted with CLng.
        t.property(QStringLiteral("Sort"), {}, [](GridObject &o, Args, const vb::Variant &v) { o.grid().setSort(vb::CLng(v)); });

        // TextMatrix takes two indexes, row then column, each converted with CLng.
        t.property(QStringLiteral("TextMatrix"),
                   [](GridObject &o, Args a) { return toVariant(o.grid().TextMatrix(vb::CLng(a.at(0)), vb::CLng(a.at(1)))); },
                   [](GridObject &o, Args a, const vb::Variant &v) {
                       o.grid().setTextMatrix(vb::CLng(a.at(0)), vb::CLng(a.at(1)), vb::CStr(v));
                   });
        t.property(QStringLiteral("Cell"),
                   [](GridObject &o, Args a) {
                       // The first argument is required; the other four go on as missing when
                       // omitted, leaving FlexGrid to apply its defaults.
                       return o.grid().Cell(vb::CLng(a.at(0)), optional(a, 1), optional(a, 2), optional(a, 3), optional(a, 4));
                   },
                   [](GridObject &o, Args a, const vb::Variant &v) {
                       o.grid().setCell(vb::CLng(a.at(0)), optional(a, 1), optional(a, 2), optional(a, 3), optional(a, 4), v);
                   });
        // RowData stores and returns the Variant as given, with no conversion either way.
        t.property(QStringLiteral("RowData"), [](GridObject &o, Args a) { return o.grid().RowData(vb::CLng(a.at(0))); },
                   [](GridObject &o, Args a, const vb::Variant &v) { o.grid().setRowData(vb::CLng(a.at(0)), v); });
        indexed(t, "ColWidth", &FlexGrid::ColWidth, &FlexGrid::setColWidth);
        indexed(t, "RowHeight", &FlexGrid::RowHeight, &FlexGrid::setRowHeight);
        indexed(t, "ColHidden", &FlexGrid::ColHidden, &FlexGrid::setColHidden);
        indexed(t, "RowHidden", &FlexGrid::RowHidden, &FlexGrid::setRowHidden);
        indexed(t, "ColAlignment", &FlexGrid::ColAlignment, &FlexGrid::setColAlignment);
        indexed(t, "ColFormat", &FlexGrid::ColFormat, &FlexGrid::setColFormat);
        indexed(t, "ColDataType", &FlexGrid::ColDataType, &FlexGrid::setColDataType);
        indexed(t, "ColSort", &FlexGrid::ColSort, &FlexGrid::setColSort);
        indexed(t, "ColComboList", &FlexGrid::ColComboList, &FlexGrid::setColComboList);
        indexed(t, "MergeRow", &FlexGrid::MergeRow, &FlexGrid::setMergeRow);
        indexed(t, "MergeCol", &FlexGrid::MergeCol, &FlexGrid::setMergeCol);
        indexed(t, "IsSubtotal", &FlexGrid::IsSubtotal, &FlexGrid::setIsSubtotal);
        indexed(t, "RowOutlineLevel", &FlexGrid::RowOutlineLevel, &FlexGrid::setRowOutlineLevel);
        indexed(t, "IsCollapsed", &FlexGrid::IsCollapsed, &FlexGrid::setIsCollapsed);
        // Read-only indexed properties, again with explicit template arguments for the null
        // setter.
        indexed<int, int>(t, "RowPos", &FlexGrid::RowPos, nullptr);
        indexed<int, int>(t, "ColPos", &FlexGrid::ColPos, nullptr);
        indexed<bool, bool>(t, "RowIsVisible", &FlexGrid::RowIsVisible, nullptr);
        indexed<bool, bool>(t, "ColIsVisible", &FlexGrid::ColIsVisible, nullptr);
        // Write-only: RowPosition(i) = j passes i and j, both converted with CLng, to
        // setRowPosition.
        indexedSetter(t, "RowPosition", &FlexGrid::setRowPosition);
        indexedSetter(t, "ColPosition", &FlexGrid::setColPosition);

        t.method(QStringLiteral("AddItem"), [](GridObject &o, Args a) {
            // expect checks the argument count before any conversion; here one or two, the second
            // passed on as missing when omitted.
            a.expect(1, 2);
            o.grid().AddItem(vb::CStr(a.at(0)), optional(a, 1));
            return vb::Variant();
        });
        t.method(QStringLiteral("RemoveItem"), [](GridObject &o, Args a) {
            a.expect(0, 1);
            o.grid().RemoveItem(optional(a, 0));
            return vb::Variant();
        });
        t.method(QStringLiteral("Select"), [](GridObject &o, Args a) {
            a.expect(2, 4);
            // The first two arguments are required; the last two go on as missing when omitted.
            o.grid().Select(vb::CLng(a.at(0)), vb::CLng(a.at(1)), optional(a, 2), optional(a, 3));
            return vb::Variant();
        });
        t.method(QStringLiteral("ShowCell"), [](GridObject &o, Args a) {
            a.expect(2, 2);
            o.grid().ShowCell(vb::CLng(a.at(0)), vb::CLng(a.at(1)));
            return vb::Variant();
        });
        t.method(QStringLiteral("AutoSize"), [](GridObject &o, Args a) {
            a.expect(1, 4);
            // These defaults are applied here rather than in FlexGrid: the third argument to
            // false, the fourth to 0.0; the second goes on as missing.
            o.grid().AutoSize(vb::CLng(a.at(0)), optional(a, 1), a.isMissing(2) ? false : vb::CBool(a.at(2)),
                              a.isMissing(3) ? 0.0 : vb::CDbl(a.at(3)));
            return vb::Variant();
        });
        t.method(QStringLiteral("Aggregate"), [](GridObject &o, Args a) {
            a.expect(5, 5);
            return toVariant(o.grid().Aggregate(vb::CLng(a.at(0)), vb::CLng(a.at(1)), vb::CLng(a.at(2)),
                                                vb::CLng(a.at(3)), vb::CLng(a.at(4))));
        });
        t.method(QStringLiteral("Outline"), [](GridObject &o, Args a) {
            a.expect(1, 1);
            // Converted with CInt, not CLng like the other integer arguments.
            o.grid().Outline(vb::CInt(a.at(0)));
            return vb::Variant();
        });
        t.method(QStringLiteral("GetNode"), [](GridObject &o, Args a) {
            a.expect(0, 1);
            // With no argument the node is the current Row. checkRow runs before the node is
            // created, so an invalid row is rejected here rather than at the node's first use.
            const int row = a.isMissing(0) ? o.grid().Row() : vb::CLng(a.at(0));
            o.grid().engine().checkRow(row);
            // The node keeps the widget pointer and the row number and is handed to the script as
            // a dispatch reference.
            return vb::Variant(vb::DispatchRef(new GridNode(&o.grid(), row)));
        });
        t.method(QStringLiteral("GetNodeRow"), [](GridObject &o, Args a) {
            a.expect(2, 2);
            return toVariant(o.grid().GetNodeRow(vb::CLng(a.at(0)), vb::CLng(a.at(1))));
        });
        t.method(QStringLiteral("GetMergedRange"), [](GridObject &o, Args a) {
            a.expect(6, 6);
            int r1, c1, r2, c2;
            // The four results are written back into arguments 2 to 5 rather than returned; the
            // method itself returns Empty.
            o.grid().GetMergedRange(vb::CLng(a.at(0)), vb::CLng(a.at(1)), r1, c1, r2, c2);
            a.at(2) = toVariant(r1);
            a.at(3) = toVariant(c1);
            a.at(4) = toVariant(r2);
            a.at(5) = toVariant(c2);
            return vb::Variant();
        });
        t.method(QStringLiteral("CellBorder"), [](GridObject &o, Args a) {
            a.expect(7, 7);
            // The first argument is converted with CLng, the other six with CInt.
            o.grid().CellBorder(vb::CLng(a.at(0)), vb::CInt(a.at(1)), vb::CInt(a.at(2)), vb::CInt(a.at(3)),
                                vb::CInt(a.at(4)), vb::CInt(a.at(5)), vb::CInt(a.at(6)));
            return vb::Variant();
        });
        t.method(QStringLiteral("FindRow"), [](GridObject &o, Args a) {
            a.expect(1, 5);
            // The value sought is passed as a Variant unconverted; omitted later arguments default
            // to -1, -1, false and true, in that order.
            return toVariant(o.grid().FindRow(a.at(0), a.isMissing(1) ? -1 : vb::CLng(a.at(1)),
                                              a.isMissing(2) ? -1 : vb::CLng(a.at(2)),
                                              a.isMissing(3) ? false : vb::CBool(a.at(3)),
                                              a.isMissing(4) ? true : vb::CBool(a.at(4))));
        });
        // Refresh and EditCell do not call expect, so any arguments given are ignored.
        t.method(QStringLiteral("Refresh"), [](GridObject &o, Args) {
            o.grid().Refresh();
            return vb::Variant();
        });
        t.method(QStringLiteral("EditCell"), [](GridObject &o, Args) {
            o.grid().EditCell();
            return vb::Variant();
        });
        t.method(QStringLiteral("SaveGrid"), [](GridObject &o, Args a) {
            a.expect(2, 3);
            // The third argument, the options, may be omitted and is passed on as a Variant.
            o.grid().SaveGrid(vb::CStr(a.at(0)), vb::CLng(a.at(1)), a.value(2));
            return vb::Variant();
        });
        t.method(QStringLiteral("LoadGrid"), [](GridObject &o, Args a) {
            a.expect(2, 3);
            o.grid().LoadGrid(vb::CStr(a.at(0)), vb::CLng(a.at(1)), a.value(2));
            return vb::Variant();
        });
        // Reading the grid object itself as a value reads Text.
        t.defaultMember(QStringLiteral("Text"));
        return t;
    }();
    return table;
}

GridNode::GridNode(FlexGrid *grid, int row) : m_grid(grid), m_row(row) {}

// Same guard as GridObject::grid, naming VSFlexNode in error 91.
FlexGrid &GridNode::grid() const
{
    if (!m_grid)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("VSFlexNode"));
    return *m_grid;
}

const automation::Members<GridNode> &GridNode::members()
{
    using NodeTable = automation::Members<GridNode>;
    // Built once like the grid table; a node exposes only outline navigation and its expansion
    // state.
    static const NodeTable table = [] {
        NodeTable t(QStringLiteral("VSFlexNode"));
        t.property(QStringLiteral("Row"), [](GridNode &n, Args) { return toVariant(n.row()); });
        t.property(QStringLiteral("Level"), [](GridNode &n, Args) { return toVariant(n.grid().RowOutlineLevel(n.row())); });
        // Expanded is the inverse of IsCollapsed both when read and when set.
        t.property(QStringLiteral("Expanded"),
                   [](GridNode &n, Args) { return vb::Variant(!n.grid().IsCollapsed(n.row())); },
                   [](GridNode &n, Args, const vb::Variant &v) { n.grid().setIsCollapsed(n.row(), !vb::CBool(v)); });
        t.property(QStringLiteral("Children"), [](GridNode &n, Args) {
            int count = 0;
            // Counts direct children by walking from the first child through next siblings until
            // GetNodeRow returns a negative row; children at rows 3, 5 and 8 give 3, after which
            // -1 ends the walk.
            for (int r = n.grid().GetNodeRow(n.row(), nodeFirstChild); r >= 0;
                 r = n.grid().GetNodeRow(r, nodeNextSibling))
                ++count;
            return toVariant(count);
        });
        t.method(QStringLiteral("GetNode"), [](GridNode &n, Args a) {
            a.expect(1, 1);
            // The argument is a relation code for GetNodeRow; a negative row means no such node
            // and yields Nothing instead of an error.
            const int row = n.grid().GetNodeRow(n.row(), vb::CLng(a.at(0)));
            return row < 0 ? vb::Variant::nothing() : vb::Variant(vb::DispatchRef(new GridNode(&n.grid(), row)));
        });
        t.method(QStringLiteral("Expand"), [](GridNode &n, Args) {
            n.grid().setIsCollapsed(n.row(), false);
            return vb::Variant();
        });
        t.method(QStringLiteral("Collapse"), [](GridNode &n, Args) {
            n.grid().setIsCollapsed(n.row(), true);
            return vb::Variant();
        });
        // A node used as a value reads its Row.
        t.defaultMember(QStringLiteral("Row"));
        return t;
    }();
    return table;
}

} // namespace grid
