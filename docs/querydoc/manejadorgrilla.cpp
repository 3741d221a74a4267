/*
 * Carries out the "vsData" events on the grid of the tab shown at the moment of each call. Each
 * handler gets that grid through grilla(), which raises error 91 when there is none, and passes
 * the call on to FlexGrid. Property reads and writes by name go through four lookup tables, plain
 * and indexed, for reading and for writing. Each table maps a name to a lambda that converts the
 * script's Variant with CLng, CBool, CStr or CInt. The handlers wrapped in sinErrores drop the
 * grid's vb::Error, while the others let it reach the script, and AddItem also gives every row a
 * distinct RowData key.
 */
#include "manejadorgrilla.h"

#include "grid/flexgrid.h"
#include "grid/gridobject.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QHash>

#include <algorithm>
#include <functional>

namespace querydoc {

namespace {

using grid::FlexGrid;
using vb::Variant;

// Runs `accion` and drops any error it raises: the handlers whose grid errors never reach the
// script.
template <class F>
void sinErrores(F &&accion)
{
    // Only vb::Error is caught, so any other exception type still leaves the handler.
    try {
        accion();
    } catch (const vb::Error &) {
    }
}

// A null value stands for "the same as the first" in a range; the grid reads missing as that.
Variant comoOmitido(const Variant &v)
{
    // Used only for the second corner of Cell's range: a missing row2 or col2 is passed on as
    // null, and any other value passes unchanged.
    return v.isMissing() ? Variant::null() : v;
}

using Lectura = std::function<Variant(FlexGrid &)>;
using Escritura = std::function<void(FlexGrid &, const Variant &)>;
using LecturaIndice = std::function<Variant(FlexGrid &, int)>;
using EscrituraIndice = std::function<void(FlexGrid &, int, const Variant &)>;

// The cast makes the Variant hold a 32-bit integer whatever int's size is.
Variant entero(int v) { return Variant(static_cast<int32_t>(v)); }

const QHash<QString, Lectura> &lecturas()
{
    // The table is built once, by the lambda called on the first lookup; C++ initialises a
    // function-local static only once, even with concurrent callers.
    static const QHash<QString, Lectura> tabla = [] {
        QHash<QString, Lectura> t;
        // Wraps a const int getter given as a member-function pointer, so each numeric property
        // needs one line below.
        auto numero = [&t](const char *n, int (FlexGrid::*get)() const) {
            t.insert(QString::fromLatin1(n), [get](FlexGrid &g) { return entero((g.*get)()); });
        };
        numero("Rows", &FlexGrid::Rows);
        numero("Cols", &FlexGrid::Cols);
        numero("Row", &FlexGrid::Row);
        numero("Col", &FlexGrid::Col);
        numero("MouseRow", &FlexGrid::MouseRow);
        numero("MouseCol", &FlexGrid::MouseCol);
        numero("BackColor", &FlexGrid::BackColor);
        numero("BackColorFixed", &FlexGrid::BackColorFixed);
        numero("GridColor", &FlexGrid::GridColor);
        numero("FixedRows", &FlexGrid::FixedRows);
        numero("FixedCols", &FlexGrid::FixedCols);
        numero("FrozenRows", &FlexGrid::FrozenRows);
        numero("ForeColorFixed", &FlexGrid::ForeColorFixed);
        numero("ForeColor", &FlexGrid::ForeColor);
        // These three are registered directly; FormatString and EditText come back as text
        // Variants.
        t.insert(QStringLiteral("CellTop"), [](FlexGrid &g) { return entero(g.CellTop()); });
        t.insert(QStringLiteral("FormatString"), [](FlexGrid &g) { return Variant(g.FormatString()); });
        t.insert(QStringLiteral("EditText"), [](FlexGrid &g) { return Variant(g.EditText()); });
        return t;
    }();
    return tabla;
}

const QHash<QString, LecturaIndice> &lecturasIndice()
{
    // The index reaches these lambdas already converted with CLng by PropertyGET2; the Hidden and
    // IsSubtotal entries return booleans.
    static const QHash<QString, LecturaIndice> tabla{
        {QStringLiteral("ColWidth"), [](FlexGrid &g, int i) { return entero(g.ColWidth(i)); }},
        {QStringLiteral("RowHeight"), [](FlexGrid &g, int i) { return entero(g.RowHeight(i)); }},
        {QStringLiteral("RowHidden"), [](FlexGrid &g, int i) { return Variant(g.RowHidden(i)); }},
        {QStringLiteral("ColHidden"), [](FlexGrid &g, int i) { return Variant(g.ColHidden(i)); }},
        {QStringLiteral("IsSubtotal"), [](FlexGrid &g, int i) { return Variant(g.IsSubtotal(i)); }},
    };
    return tabla;
}

const QHash<QString, Escritura> &escrituras()
{
    static const QHash<QString, Escritura> tabla = [] {
        QHash<QString, Escritura> t;
        // Numeric setters receive the value through CLng and logical ones through CBool, so a
        // conversion error is raised before the grid is touched.
        auto numero = [&t](const char *n, void (FlexGrid::*set)(int)) {
            t.insert(QString::fromLatin1(n),
                     [set](FlexGrid &g, const Variant &v) { (g.*set)(vb::CLng(v)); });
        };
        auto logico = [&t](const char *n, void (FlexGrid::*set)(bool)) {
            t.insert(QString::fromLatin1(n),
                     [set](FlexGrid &g, const Variant &v) { (g.*set)(vb::CBool(v)); });
        };
        // Looked up by name on the grid at the time of the call, the value as the script gave it.
        auto porNombre = [&t](const char *n) {
            const QString nombre = QString::fromLatin1(n);
            t.insert(nombre, [nombre](FlexGrid &g, const Variant &v) {
                // A new GridObject wraps the grid on each call, and the name is resolved to a
                // member id only at this point, then invoked as a property assignment with the
                // script's value as its one argument.
                vb::DispatchRef objeto(new grid::GridObject(&g));
                Variant argumentos[] = {v};
                objeto->invoke(objeto->memberId(nombre), vb::CallKind::PropertyLet, argumentos);
            });
        };
        numero("Rows", &FlexGrid::setRows);
        numero("Cols", &FlexGrid::setCols);
        numero("FixedCols", &FlexGrid::setFixedCols);
        numero("FixedRows", &FlexGrid::setFixedRows);
        numero("FrozenRows", &FlexGrid::setFrozenRows);
        numero("BackColor", &FlexGrid::setBackColor);
        numero("BackColorBkg", &FlexGrid::setBackColorBkg);
        numero("BackColorAlternate", &FlexGrid::setBackColorAlternate);
        numero("BackColorFixed", &FlexGrid::setBackColorFixed);
        numero("BackColorFrozen", &FlexGrid::setBackColorFrozen);
        numero("BackColorSel", &FlexGrid::setBackColorSel);
        numero("GridColor", &FlexGrid::setGridColor);
        numero("GridColorFixed", &FlexGrid::setGridColorFixed);
        numero("ForeColor", &FlexGrid::setForeColor);
        numero("ForeColorFixed", &FlexGrid::setForeColorFixed);
        numero("ForeColorFrozen", &FlexGrid::setForeColorFrozen);
        numero("ForeColorSel", &FlexGrid::setForeColorSel);
        numero("SheetBorder", &FlexGrid::setSheetBorder);
        numero("GridLines", &FlexGrid::setGridLines);
        numero("GridLinesFixed", &FlexGrid::setGridLinesFixed);
        numero("FocusRect", &FlexGrid::setFocusRect);
        numero("HighLight", &FlexGrid::setHighLight);
        numero("RowHeightMin", &FlexGrid::setRowHeightMin);
        numero("Editable", &FlexGrid::setEditable);
        numero("Appearance", &FlexGrid::setAppearance);
        numero("SelectionMode", &FlexGrid::setSelectionMode);
        numero("ExplorerBar", &FlexGrid::setExplorerBar);
        numero("MergeCells", &FlexGrid::setMergeCells);
        numero("SubtotalPosition", &FlexGrid::setSubtotalPosition);
        numero("BorderStyle", &FlexGrid::setBorderStyle);
        numero("OutlineCol", &FlexGrid::setOutlineCol);
        numero("OutlineBar", &FlexGrid::setOutlineBar);
        numero("Sort", &FlexGrid::setSort);
        numero("AutoSizeMode", &FlexGrid::setAutoSizeMode);
        numero("Row", &FlexGrid::setRow);
        numero("Col", &FlexGrid::setCol);
        logico("AllowSelection", &FlexGrid::setAllowSelection);
        logico("ExtendLastCol", &FlexGrid::setExtendLastCol);
        logico("WordWrap", &FlexGrid::setWordWrap);
        logico("PicturesOver", &FlexGrid::setPicturesOver);
        logico("AutoResize", &FlexGrid::setAutoResize);
        t.insert(QStringLiteral("FormatString"),
                 [](FlexGrid &g, const Variant &v) { g.setFormatString(vb::CStr(v)); });
        porNombre("ForeColorBkg");
        porNombre("ForeColorAlternate");
        // RemoveItem receives the Variant exactly as the script passed it, with no conversion.
        t.insert(QStringLiteral("RemoveItem"), [](FlexGrid &g, const Variant &v) { g.RemoveItem(v); });
        t.insert(QStringLiteral("Outline"), [](FlexGrid &g, const Variant &v) { g.Outline(vb::CInt(v)); });
        return t;
    }();
    return tabla;
}

const QHash<QString, EscrituraIndice> &escriturasIndice()
{
    static const QHash<QString, EscrituraIndice> tabla = [] {
        QHash<QString, EscrituraIndice> t;
        auto numero = [&t](const char *n, void (FlexGrid::*set)(int, int)) {
            t.insert(QString::fromLatin1(n),
                     [set](FlexGrid &g, int i, const Variant &v) { (g.*set)(i, vb::CLng(v)); });
        };
        auto logico = [&t](const char *n, void (FlexGrid::*set)(int, bool)) {
            t.insert(QString::fromLatin1(n),
                     [set](FlexGrid &g, int i, const Variant &v) { (g.*set)(i, vb::CBool(v)); });
        };
        // RowData is always stored as a Long, so the keys AddItem later reads back pass its
        // IsNumeric test.
        t.insert(QStringLiteral("RowData"), [](FlexGrid &g, int i, const Variant &v) {
            g.setRowData(i, Variant(vb::CLng(v)));
        });
        numero("RowHeight", &FlexGrid::setRowHeight);
        numero("ColWidth", &FlexGrid::setColWidth);
        logico("IsSubtotal", &FlexGrid::setIsSubtotal);
        numero("ColDataType", &FlexGrid::setColDataType);
        logico("ColHidden", &FlexGrid::setColHidden);
        t.insert(QStringLiteral("ColFormat"),
                 [](FlexGrid &g, int i, const Variant &v) { g.setColFormat(i, vb::CStr(v)); });
        numero("ColAlignment", &FlexGrid::setColAlignment);
        numero("ColSort", &FlexGrid::setColSort);
        logico("MergeRow", &FlexGrid::setMergeRow);
        logico("RowHidden", &FlexGrid::setRowHidden);
        t.insert(QStringLiteral("RowOutlineLevel"), [](FlexGrid &g, int i, const Variant &v) {
            g.setRowOutlineLevel(i, vb::CInt(v));
        });
        numero("ColPosition", &FlexGrid::setColPosition);
        numero("RowPosition", &FlexGrid::setRowPosition);
        // Any nonzero number counts as collapsed; the value goes through CLng rather than CBool.
        t.insert(QStringLiteral("IsCollapsed"), [](FlexGrid &g, int i, const Variant &v) {
            g.setIsCollapsed(i, vb::CLng(v) != 0);
        });
        return t;
    }();
    return tabla;
}

} // namespace

FlexGrid &ManejadorGrilla::grilla() const
{
    // An empty function and a function returning null are treated alike.
    FlexGrid *g = m_grillaActual ? m_grillaActual() : nullptr;
    if (!g)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("vsData"));
    return *g;
}

void ManejadorGrilla::AddItem(const QString &item, int32_t index)
{
    FlexGrid &g = grilla();
    // -1 appends the row, and the new last row's key is its own index: with 5 rows, the added row
    // 5 gets RowData 5.
    if (index == -1) {
        g.AddItem(item);
        const int ultima = g.Rows() - 1;
        g.setRowData(ultima, entero(ultima));
        return;
    }
    g.AddItem(item, Variant(index));
    // The inserted row takes a key no other row holds: painted cells are found by key, and the
    // last row keeps its own.
    int32_t mayor = 0;
    // Scans every row but the inserted one, skipping empty or non-numeric keys. With keys 0, 1, 2
    // and 7, the new row gets 8; with no usable key, mayor stays 0 and the new row gets 1.
    for (int r = 0; r < g.Rows(); ++r) {
        if (r == index)
            continue;
        const Variant clave = g.RowData(r);
        if (vb::IsNumeric(clave) && !clave.isEmpty())
            mayor = std::max(mayor, vb::CLng(clave));
    }
    g.setRowData(index, entero(mayor + 1));
}

void ManejadorGrilla::CellBorder(int32_t color, int16_t left, int16_t top, int16_t right,
                                 int16_t bottom, int16_t vertical, int16_t horizontal)
{
    // Border errors are not caught and reach the script.
    grilla().CellBorder(color, left, top, right, bottom, vertical, horizontal);
}

void ManejadorGrilla::Select2(int32_t row1, int32_t col1, int32_t row2, int32_t col2)
{
    // -1 for the far corner means the same row or column as the first: Select2(3, 2, -1, -1)
    // selects only cell (3, 2).
    sinErrores([&] {
        grilla().Select(row1, col1, Variant(row2 == -1 ? row1 : row2),
                        Variant(col2 == -1 ? col1 : col2));
    });
}

void ManejadorGrilla::GetNode(int32_t row, Variant &node)
{
    FlexGrid &g = grilla();
    // The row is checked by the grid engine before a GridNode holding the grid and that row is
    // stored in node.
    g.engine().checkRow(row);
    node = Variant(vb::DispatchRef(new grid::GridNode(&g, row)));
}

void ManejadorGrilla::GetNodeRow(int32_t row, int32_t which, int32_t &result)
{
    // Errors from the grid reach the script here.
    result = grilla().GetNodeRow(row, which);
}

void ManejadorGrilla::Cell(int32_t setting, const Variant &row1, const Variant &col1,
                           const Variant &row2, const Variant &col2, const Variant &value)
{
    sinErrores([&] {
        // A picture that is neither a number nor a picture object is handed over as its text
        // (a file name).
        const Variant valor = (setting == 3 && !value.isObject() && !vb::IsNumeric(value))
            ? Variant(vb::CStr(value))
            : value;
        // Only setting 3 is treated as a picture; every other setting passes the value unchanged.
        grilla().setCell(setting, row1, col1, comoOmitido(row2), comoOmitido(col2), valor);
    });
}

void ManejadorGrilla::CellGET(int32_t setting, const Variant &row1, const Variant &col1,
                              const Variant &row2, const Variant &col2, Variant &value)
{
    // When the grid raises, the error is dropped and value keeps whatever the caller put in it;
    // row2 and col2 are passed as given, with no null replacement.
    sinErrores([&] { value = grilla().Cell(setting, row1, col1, row2, col2); });
}

void ManejadorGrilla::PropertyGET(const QString &name, Variant &value)
{
    // grilla() is called only for a known name, so an unknown name never raises error 91 and
    // leaves value untouched. Lookup is case-sensitive, because the keys are QStrings.
    const auto it = lecturas().constFind(name);
    if (it != lecturas().constEnd())
        value = (*it)(grilla());
}

void ManejadorGrilla::PropertyGET2(const QString &name, const Variant &index, Variant &value)
{
    const auto it = lecturasIndice().constFind(name);
    // The index is converted with CLng outside any error handling, so a bad index reaches the
    // script.
    if (it != lecturasIndice().constEnd())
        value = (*it)(grilla(), vb::CLng(index));
}

void ManejadorGrilla::PropertySET(const QString &name, const Variant &value)
{
    const auto it = escrituras().constFind(name);
    // Errors from conversion or from the grid reach the script; an unknown name does nothing.
    if (it != escrituras().constEnd())
        (*it)(grilla(), value);
}

void ManejadorGrilla::PropertySET2(const QString &name, const Variant &index, const Variant &value)
{
    const auto it = escriturasIndice().constFind(name);
    // Here both the index conversion and the write run inside sinErrores, unlike PropertyGET2.
    if (it != escriturasIndice().constEnd())
        sinErrores([&] { (*it)(grilla(), vb::CLng(index), value); });
}

void ManejadorGrilla::AutoSize(int32_t col1, int32_t col2, bool equal, float extraSpace)
{
    // col2 is handed over as a Variant, so the grid receives it as an optional argument.
    sinErrores([&] { grilla().AutoSize(col1, Variant(col2), equal, extraSpace); });
}

void ManejadorGrilla::Aggregate(int32_t function, int32_t row1, int32_t col1, int32_t row2,
                                int32_t col2, double &result)
{
    // Errors reach the script, and result is unchanged when the grid raises.
    result = grilla().Aggregate(function, row1, col1, row2, col2);
}

void ManejadorGrilla::ShowCell(int32_t row, int32_t col)
{
    // A cell the grid cannot show raises nothing to the script.
    sinErrores([&] { grilla().ShowCell(row, col); });
}

} // namespace querydoc
