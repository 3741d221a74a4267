/*
 * Stores a grid's rows and columns and provides the text, cell formats, outline, merge, sort and
 * aggregate operations on them. Each Row is placement-constructed in an arena and owned through a
 * RowPtr whose deleter hands the memory back. A row holds one text slot per column, a
 * column-sorted list of formatted cells and optional row data. Each formatted cell has a look
 * index into the shared m_looks table plus a packed data value. Mutators check indexes with
 * checkRow/checkCol, or raise kInvalidPropertyValue for bad counts and modes, then call notify.
 * notify reaches the listener only while no bulk is open. Structural and outline changes keep each
 * row's folded flag current.
 */
#include "gridengine.h"

#include "cellvalue.h"

#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/operators.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <new>
#include <numeric>

namespace grid {

namespace {

// Raised by the setters below when a count, level, mode or sort setting is outside the range they
// accept.
constexpr int kInvalidPropertyValue = 380;

// Accepts 0 <= value < count only, so with a count of 0 every index raises.
void checkRange(int value, int count)
{
    if (value < 0 || value >= count)
        vb::raise(vb::err::SubscriptOutOfRange);
}

// Lets a range be given corner by corner in either order: rows 5..2 are walked as 2..5.
void normalize(int &a, int &b)
{
    if (a > b)
        std::swap(a, b);
}

} // namespace

// A cell without an extras block reads one shared default block, so callers always get a
// reference.
const CellFormatExtras &CellFormat::extras() const
{
    static const CellFormatExtras none;
    return m_extras ? *m_extras.constData() : none;
}

// Creates the block on demand, applies the change, and drops the block again when the change
// leaves it at defaults. A non-null m_extras therefore always holds at least one non-default
// field, which sameLook relies on.
template <typename Change>
void CellFormat::changeExtras(const Change &change)
{
    if (!m_extras)
        m_extras = new CellFormatExtras;
    CellFormatExtras &extras = *m_extras.data(); // a block shared with a copy is copied first
    change(extras);
    if (extras.isDefault())
        m_extras.reset();
}

// Setting a field to its default on a cell without the block leaves it without one.
void CellFormat::setPicture(const QImage &picture)
{
    if (m_extras || !picture.isNull())
        changeExtras([&picture](CellFormatExtras &e) { e.picture = picture; });
}

void CellFormat::setPictureAlignment(int alignment)
{
    if (m_extras || alignment != 0)
        changeExtras([alignment](CellFormatExtras &e) { e.pictureAlignment = static_cast<int8_t>(alignment); });
}

void CellFormat::setFontName(const QString &name)
{
    if (m_extras || !name.isEmpty())
        changeExtras([&name](CellFormatExtras &e) { e.fontName = name; });
}

void CellFormat::setFontSize(float size)
{
    if (m_extras || size != 0)
        changeExtras([size](CellFormatExtras &e) { e.fontSize = size; });
}

// Colours count as unset at 0, and alignment and the font flags at negative values. A cell holding
// any data is never default.
bool CellFormat::isDefault() const
{
    return !m_extras && data.isEmpty() && backColor == 0 && foreColor == 0 && alignment < 0
        && checked == checkNone && bold < 0 && italic < 0 && underline < 0 && strikeout < 0
        && !hasBorder();
}

// Compares every visual field but the data. Pointer equality covers two cells sharing one extras
// block without comparing its fields.
bool sameLook(const CellFormat &a, const CellFormat &b)
{
    // A block is never left at its defaults, so a cell with one differs from a cell without.
    const CellFormatExtras *ea = a.m_extras.constData();
    const CellFormatExtras *eb = b.m_extras.constData();
    const bool sameExtras = ea == eb || (ea && eb && *ea == *eb);
    return sameExtras && a.backColor == b.backColor && a.foreColor == b.foreColor
        && a.borderColor == b.borderColor && a.alignment == b.alignment && a.checked == b.checked
        && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline
        && a.strikeout == b.strikeout && std::equal(a.border, a.border + 4, b.border);
}

// Full equality adds the cell data, compared with Variant::sameAs.
bool operator==(const CellFormat &a, const CellFormat &b)
{
    return sameLook(a, b) && a.data.sameAs(b.data);
}

// A month view holds one per row; its text slots, formats and RowData sit in blocks of their own.
static_assert(sizeof(Row) <= 64, "Row grew; a long grid pays for every byte of it");

// Row memory belongs to the arena, so the text slots and the format block are released to it
// explicitly. The boxed data Variant was placement-constructed, so it is destroyed by hand before
// its bytes go back.
Row::~Row()
{
    text.release(*arena);
    cells.release(*arena);
    if (dataBox) {
        dataBox->~Variant();
        arena->deallocate(dataBox, sizeof(vb::Variant));
    }
}

const vb::Variant &Row::data() const
{
    // Rows without data share one empty Variant, so rowData can return a reference either way.
    static const vb::Variant none;
    return dataBox ? *dataBox : none;
}

// The box is allocated only for non-empty data. Once allocated it stays, even when later set to an
// empty value.
void Row::setData(const vb::Variant &data)
{
    if (dataBox)
        *dataBox = data;
    else if (!data.isEmpty())
        dataBox = new (arena->allocate(sizeof(vb::Variant))) vb::Variant(data);
}

// A new grid starts with two columns and two rows.
GridEngine::GridEngine()
{
    m_cols.resize(2);
    resizeRows(2);
}

// m_layoutChanges counts layout changes even while an open bulk keeps the listener from being
// called.
void GridEngine::notify(bool layout)
{
    if (layout)
        ++m_layoutChanges;
    if (m_bulk > 0)
        return;
    if (m_listener)
        m_listener(layout);
}

void GridEngine::endBulk()
{
    // Only the call that closes the outermost bulk notifies, and always as a layout change, since
    // the kinds of the suppressed changes are not kept. A call with m_bulk already at 0 does
    // nothing.
    if (m_bulk > 0 && --m_bulk == 0) {
        if (m_listener)
            m_listener(true);
    }
}

void GridEngine::checkRow(int row) const
{
    checkRange(row, rows());
}

void GridEngine::checkCol(int col) const
{
    checkRange(col, cols());
}

void RowDeleter::operator()(Row *row) const noexcept
{
    // The arena pointer is read before the destructor runs, because the row's memory, that field
    // included, is handed back right after.
    RowArena *arena = row->arena;
    row->~Row();
    arena->deallocate(row, sizeof(Row));
}

// Each new row gets one empty text slot per current column, so text[col] is valid for every col <
// cols().
RowPtr GridEngine::newRow() const
{
    RowArena *arena = m_arena.get();
    RowPtr row(new (arena->allocate(sizeof(Row))) Row(arena));
    row->text.resize(m_cols.size(), *arena);
    return row;
}

// Shrinking erases rows from the end, and RowDeleter frees them. Growing reserves once, then
// appends fresh rows. Folding and notification are left to the caller.
void GridEngine::resizeRows(int count)
{
    if (count < rows()) {
        m_rows.erase(m_rows.begin() + count, m_rows.end());
        return;
    }
    m_rows.reserve(static_cast<std::size_t>(count));
    while (rows() < count)
        m_rows.push_back(newRow());
}

// Fixed rows are clamped first, then frozen rows to what is left, keeping fixed + frozen <= rows.
// Example: 10 rows with 3 fixed and 5 frozen, set to 4, keeps 3 fixed and leaves 1 frozen.
void GridEngine::setRows(int count)
{
    if (count < 0)
        vb::raise(kInvalidPropertyValue);
    resizeRows(count);
    m_fixedRows = std::min(m_fixedRows, count);
    m_frozenRows = std::min(m_frozenRows, count - m_fixedRows);
    refold();
    notify(true);
}

// Every row's text is resized. A row's format list is rebuilt only when its last cell, the highest
// column since the list is column-sorted, falls beyond the new count, so growing never touches
// formats. Columns play no part in folding, so no refold follows.
void GridEngine::setCols(int count)
{
    if (count < 0)
        vb::raise(kInvalidPropertyValue);
    m_cols.resize(static_cast<std::size_t>(count));
    for (const auto &row : m_rows) {
        row->text.resize(static_cast<std::size_t>(count), *m_arena);
        if (!row->cells.empty() && row->cells.col(row->cells.size() - 1) >= count) {
            editRowFormats(*row, [count](std::vector<FormattedCell> &cells) {
                std::erase_if(cells, [count](const FormattedCell &c) { return c.col >= count; });
            });
        }
    }
    m_fixedCols = std::min(m_fixedCols, count);
    m_frozenCols = std::min(m_frozenCols, count - m_fixedCols);
    notify(true);
}

// The count may equal rows(). It changes which rows the outline scan covers, so folding is redone.
void GridEngine::setFixedRows(int count)
{
    if (count < 0 || count > rows())
        vb::raise(kInvalidPropertyValue);
    m_fixedRows = count;
    m_frozenRows = std::min(m_frozenRows, rows() - count);
    refold();
    notify(true);
}

void GridEngine::setFixedCols(int count)
{
    if (count < 0 || count > cols())
        vb::raise(kInvalidPropertyValue);
    m_fixedCols = count;
    m_frozenCols = std::min(m_frozenCols, cols() - count);
    notify(true);
}

// Frozen rows come after the fixed ones and must fit in the rows that remain.
void GridEngine::setFrozenRows(int count)
{
    if (count < 0 || count > rows() - m_fixedRows)
        vb::raise(kInvalidPropertyValue);
    m_frozenRows = count;
    notify(true);
}

void GridEngine::setFrozenCols(int count)
{
    if (count < 0 || count > cols() - m_fixedCols)
        vb::raise(kInvalidPropertyValue);
    m_frozenCols = count;
    notify(true);
}

// A row of -1 appends, and rows() itself is also accepted as an append position. Tab-separated
// fields fill columns from 0; fields beyond cols() are dropped, and columns without a field stay
// empty. Returns the index the row was inserted at.
int GridEngine::addItem(const QString &item, int row)
{
    if (row == -1)
        row = rows();
    else if (row < 0 || row > rows())
        vb::raise(vb::err::SubscriptOutOfRange);
    Row &added = **m_rows.insert(m_rows.begin() + row, newRow());
    if (!item.isEmpty()) {
        const QStringList fields = item.split(QLatin1Char('\t'));
        for (int c = 0; c < cols() && c < fields.size(); ++c)
            added.text[c] = fields[c];
    }
    // A plain row opens and closes no group, so no other row's folding changes: it is folded
    // exactly when the row before it in the scan's direction leaves a collapsed node open. One
    // neighbour instead of a pass over the grid keeps filling a grid row by row linear.
    const int vecina = m_subtotalAbove ? row - 1 : row + 1;
    // Example with subtotals above: inserting at row 6 when row 5 is a collapsed node makes the
    // new row folded. If row 5 is a plain row, its own folded flag is copied.
    if (row < m_fixedRows) {
        recomputeFolding(); // a fixed row pushes the last fixed one among the scrolled rows
    } else if (vecina >= m_fixedRows && vecina < rows()) {
        const Row &v = *m_rows[vecina];
        m_rows[row]->folded = v.folded || (v.subtotal && v.collapsed);
    } else {
        // The neighbour in the scan's direction is fixed or does not exist, so no node is open
        // before the new row.
        m_rows[row]->folded = false;
    }
    notify(true);
    return row;
}

void GridEngine::removeItem(int row)
{
    checkRow(row);
    // A plain scrolled row opens and closes no group, so taking it away changes no other row's
    // folding. Only a node or a fixed row (which lets a scrolled row in among the fixed ones)
    // regroups rows: clearing a collapsed group row by row stays linear.
    const bool regroups = row < m_fixedRows || m_rows[row]->subtotal;
    m_rows.erase(m_rows.begin() + row);
    // The fixed count only shrinks when the removed row was among fixed rows covering the whole
    // grid. Frozen rows are then clamped to what is left.
    m_fixedRows = std::min(m_fixedRows, rows());
    m_frozenRows = std::min(m_frozenRows, rows() - m_fixedRows);
    if (regroups)
        refold();
    notify(true);
}

// drop is asked once per index from first on, before any row moves, so its indexes refer to the
// grid as it was. Rows before first are never dropped, and a negative first counts as 0.
void GridEngine::removeRows(int first, FunctionRef<bool(int row)> drop)
{
    // Marked first, against the rows as they stand, then compacted in order: each kept row's
    // pointer moves once, whatever number of rows goes.
    first = std::max(first, 0);
    std::vector<char> drops(static_cast<std::size_t>(std::max(rows() - first, 0)));
    bool any = false;
    bool regroups = false;
    for (int r = first; r < rows(); ++r) {
        if (!drop(r))
            continue;
        drops[static_cast<std::size_t>(r - first)] = 1;
        any = true;
        regroups = regroups || r < m_fixedRows || m_rows[r]->subtotal;
    }
    if (!any)
        return;
    auto out = m_rows.begin() + first;
    for (auto in = out; in != m_rows.end(); ++in) {
        if (!drops[static_cast<std::size_t>(in - m_rows.begin() - first)])
            *out++ = std::move(*in); // frees the dropped row it lands on
    }
    // out trails in, so erasing from out frees the dropped rows that were not overwritten and
    // discards the emptied pointers.
    m_rows.erase(out, m_rows.end());
    m_fixedRows = std::min(m_fixedRows, rows());
    m_frozenRows = std::min(m_frozenRows, rows() - m_fixedRows);
    // As with one row: only a node or a fixed row regroups the rows left.
    if (regroups)
        refold();
    notify(true);
}

// The row at from ends at to, and the rows in between shift one place towards from. Example: from
// 2 to 5 moves rows 3, 4 and 5 to 2, 3 and 4. When from equals to, the else branch rotates an
// empty span.
void GridEngine::moveRow(int from, int to)
{
    checkRow(from);
    checkRow(to);
    if (from < to)
        std::rotate(m_rows.begin() + from, m_rows.begin() + from + 1, m_rows.begin() + to + 1);
    else
        std::rotate(m_rows.begin() + to, m_rows.begin() + from, m_rows.begin() + from + 1);
    refold();
    notify(true);
}

// Column widths and flags, every row's text and every cell's column index are moved by the same
// rotation.
void GridEngine::moveCol(int from, int to)
{
    checkCol(from);
    checkCol(to);
    if (from == to)
        return;
    auto rotate = [from, to](auto &v) {
        if (from < to)
            std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
        else
            std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
    };
    // Where the column now at index c came from: the inverse of the rotation.
    auto newIndex = [from, to](int c) {
        // Example from 1 to 3: old column 1 becomes 3, old columns 2 and 3 become 1 and 2, and
        // columns 0 and 4 keep their index.
        if (c == from)
            return to;
        if (from < to && c > from && c <= to)
            return c - 1;
        if (from > to && c >= to && c < from)
            return c + 1;
        return c;
    };
    rotate(m_cols);
    for (const auto &row : m_rows) {
        rotate(row->text);
        if (!row->cells.empty()) {
            editRowFormats(*row, [&newIndex](std::vector<FormattedCell> &cells) {
                for (FormattedCell &c : cells)
                    c.col = newIndex(c.col);
                // The remapping moves one column past others, so the list is sorted by column
                // again before it is written back.
                std::sort(cells.begin(), cells.end(),
                          [](const FormattedCell &a, const FormattedCell &b) { return a.col < b.col; });
            });
        }
    }
    notify(true);
}

const QString &GridEngine::text(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    return m_rows[row]->text[col];
}

void GridEngine::setText(int row, int col, const QString &text)
{
    checkRow(row);
    checkCol(col);
    m_rows[row]->text[col] = text;
    // A text change is not a layout change.
    notify(false);
}

// Rows are joined with a carriage return and cells with a tab, with no trailing separator.
// Example: a 2x2 range gives a\tb\rc\td.
QString GridEngine::rangeText(int row1, int col1, int row2, int col2) const
{
    checkRow(row1);
    checkRow(row2);
    checkCol(col1);
    checkCol(col2);
    normalize(row1, row2);
    normalize(col1, col2);
    QString result;
    for (int r = row1; r <= row2; ++r) {
        if (r > row1)
            result += QLatin1Char('\r');
        for (int c = col1; c <= col2; ++c) {
            if (c > col1)
                result += QLatin1Char('\t');
            result += m_rows[r]->text[c];
        }
    }
    return result;
}

void GridEngine::setRangeText(int row1, int col1, int row2, int col2, const QString &text)
{
    checkRow(row1);
    checkRow(row2);
    checkCol(col1);
    checkCol(col2);
    normalize(row1, row2);
    normalize(col1, col2);
    // Text with no tab or carriage return fills every cell of the range.
    if (!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\r'))) {
        for (int r = row1; r <= row2; ++r)
            for (int c = col1; c <= col2; ++c)
                m_rows[r]->text[c] = text;
    } else {
        // Otherwise the text is laid out from the top-left corner, with CRLF read as CR. Rows and
        // fields beyond the range are ignored, and cells the text does not reach keep their text.
        QString lines = text;
        lines.replace(QLatin1String("\r\n"), QLatin1String("\r"));
        const QStringList rowsText = lines.split(QLatin1Char('\r'));
        for (int i = 0; i < rowsText.size() && row1 + i <= row2; ++i) {
            const QStringList fields = rowsText[i].split(QLatin1Char('\t'));
            for (int j = 0; j < fields.size() && col1 + j <= col2; ++j)
                m_rows[row1 + i]->text[col1 + j] = fields[j];
        }
    }
    notify(false);
}

const vb::Variant &GridEngine::rowData(int row) const
{
    checkRow(row);
    return m_rows[row]->data();
}

void GridEngine::setRowData(int row, const vb::Variant &data)
{
    checkRow(row);
    // Row data is not visual, so nothing is notified.
    m_rows[row]->setData(data);
}

// Scans from `from` (negative counts as 0) and returns the first match, or -1. Besides sameAs, two
// numeric variants match when a binary vb::compare finds them equal.
int GridEngine::findRowData(const vb::Variant &data, int from) const
{
    if (from < 0)
        from = 0;
    for (int r = from; r < rows(); ++r) {
        const vb::Variant &candidate = m_rows[r]->data();
        if (candidate.sameAs(data))
            return r;
        if (candidate.isNumberType() && data.isNumberType()
            && vb::compare(candidate, data, vb::CompareMode::Binary) == 0)
            return r;
    }
    return -1;
}

// Returns nullopt for a cell with no entry. Otherwise it returns a copy of the cell's interned
// look with the cell's data filled in.
std::optional<CellFormat> GridEngine::format(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    const RowFormats &cells = m_rows[row]->cells;
    const vb::Variant *data = nullptr;
    const int i = cells.find(col, &data);
    if (i < 0)
        return std::nullopt;
    std::optional<CellFormat> f(m_looks[cells.look(i)]);
    f->data = *data;
    return f;
}

// Returns no pointer for a missing cell, or for a cell on the plain look, which is kept only for
// its data.
const CellFormat *GridEngine::look(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    const RowFormats &cells = m_rows[row]->cells;
    const int i = cells.find(col);
    if (i < 0 || cells.look(i) == LookTable::kPlain)
        return nullptr;
    return &m_looks[cells.look(i)];
}

const vb::Variant &GridEngine::cellData(int row, int col) const
{
    static const vb::Variant none;
    checkRow(row);
    checkCol(col);
    // Starts at the shared empty value, which is returned unless find points data elsewhere.
    const vb::Variant *data = &none;
    m_rows[row]->cells.find(col, &data);
    return *data;
}

void GridEngine::updateFormat(int row, int col, FunctionRef<void(CellFormat &)> change)
{
    updateFormat(row, col, row, col, change);
}

// Each row of the range is changed in turn, and the change sees each cell's format together with
// its data. A single notify follows at the end.
void GridEngine::updateFormat(int row1, int col1, int row2, int col2,
                              FunctionRef<void(CellFormat &)> change)
{
    checkRow(row1);
    checkRow(row2);
    checkCol(col1);
    checkCol(col2);
    normalize(row1, row2);
    normalize(col1, col2);
    for (int r = row1; r <= row2; ++r)
        changeRowFormats(r, col1, col2, [&change](int, CellFormat &f) { change(f); });
    notify(false);
}

void GridEngine::updateRowFormats(int row, int col1, int col2,
                                  FunctionRef<void(int col, CellFormat &)> change)
{
    checkRow(row);
    checkCol(col1);
    checkCol(col2);
    normalize(col1, col2);
    changeRowFormats(row, col1, col2, change);
    notify(false);
}

template <typename Change>
void GridEngine::changeRowFormats(int row, int col1, int col2, const Change &change)
{
    // The range's cells are changed aside first, so the row is untouched until every change went
    // through. When no cell comes or goes and each keeps having data or not, they are written
    // back in place (a second pass over a row, a colour or a border); otherwise the row's block
    // is laid out once, to the size it needs.
    if (m_looks.sweepDue(m_rows.size())) {
        m_looks.sweep([this](const auto &mark) {
            for (const RowPtr &r : m_rows)
                for (int i = 0; i < r->cells.size(); ++i)
                    mark(r->cells.look(i));
        });
    }
    RowFormats &cells = m_rows[row]->cells;
    std::vector<FormattedCell> &changed = m_changedCells;
    changed.clear();
    int i = 0;
    int k = 0; // data before cell i
    // i and k walk past the cells before col1. k counts their data, because a row stores data
    // packed, one slot per cell that has data.
    for (; i < cells.size() && cells.col(i) < col1; ++i)
        k += cells.hasData(i);
    const int first = i;
    const int firstData = k;
    bool inPlace = true;
    // One format serves every cell: it is set to a cell's look only when the last cell's change
    // left it as another look.
    CellFormat &f = m_changing;
    uint32_t last = UINT32_MAX; // the look `f` holds, its data aside (none yet)
    for (int c = col1; c <= col2; ++c) {
        uint32_t look = LookTable::kPlain;
        const bool had = i < cells.size() && cells.col(i) == c;
        bool hadData = false;
        if (had) {
            look = cells.look(i);
            hadData = cells.hasData(i);
            ++i;
        }
        // The format is reloaded only when the look differs from what f holds. A run of cells on
        // one look therefore copies it once.
        if (look != last)
            f = m_looks[look];
        // A cell without data gets an empty Variant, so the change never sees the previous cell's
        // data.
        f.data = hadData ? cells.dataAt(k++) : vb::Variant();
        change(c, f);
        // The changed format is interned into the table, and the look index it gets is what the
        // cell stores.
        look = m_looks.intern(f, look);
        last = look; // what `f` looks like now
        const bool hasData = !f.data.isEmpty();
        // A border colour alone, without widths, keeps no cell.
        const bool kept = hasData || (look != LookTable::kPlain && !f.isDefault());
        // Example: recolouring three formatted cells keeps inPlace. Clearing one of them, or
        // giving data to a cell that had none, forces a rebuild.
        inPlace = inPlace && had == kept && (!kept || hadData == hasData);
        if (kept)
            changed.push_back({c, look, std::move(f.data)});
    }
    // An empty row simply takes the changed cells, which are already in column order.
    if (cells.empty()) {
        cells.assign(changed, *m_arena);
        return;
    }
    if (inPlace) {
        // The changed cells replace the range's old ones one for one, so cell first + j gets
        // changed[j]. k advances past each data slot as it is rewritten.
        k = firstData;
        for (std::size_t j = 0; j < changed.size(); ++j) {
            const int at = first + static_cast<int>(j);
            const bool hasData = cells.hasData(at);
            cells.set(at, k, changed[j].look, std::move(changed[j].data));
            k += hasData;
        }
        return;
    }
    // Otherwise the row is rebuilt from its cells left of the range, the changed ones, and those
    // right of it, which keeps column order.
    std::vector<FormattedCell> &all = m_rowCells;
    all.clear();
    cells.forEach([&](int col, uint32_t look, const vb::Variant &data) {
        if (col < col1)
            all.push_back({col, look, data});
    });
    std::move(changed.begin(), changed.end(), std::back_inserter(all));
    cells.forEach([&](int col, uint32_t look, const vb::Variant &data) {
        if (col > col2)
            all.push_back({col, look, data});
    });
    cells.assign(all, *m_arena);
}

template <typename Edit>
void GridEngine::editRowFormats(Row &row, const Edit &edit)
{
    // The row's cells are copied into the reused m_rowCells buffer, edited freely, and assigned
    // back in one new layout. changeRowFormats rebuilds through the same buffer, so neither may
    // run inside the other.
    std::vector<FormattedCell> &cells = m_rowCells;
    cells.clear();
    row.cells.forEach([&cells](int col, uint32_t look, const vb::Variant &data) {
        cells.push_back({col, look, data});
    });
    edit(cells);
    row.cells.assign(cells, *m_arena);
}

void GridEngine::clearFormats(int row1, int col1, int row2, int col2)
{
    // Every visual field goes back to its default while the data is carried over. Cells that still
    // have data stay, and the rest drop out.
    updateFormat(row1, col1, row2, col2, [](CellFormat &f) {
        vb::Variant data = std::move(f.data);
        f = CellFormat();
        f.data = std::move(data);
    });
}

QString GridEngine::displayText(int row, int col) const
{
    const QString &t = text(row, col);
    // Fixed cells show their raw text, while scrollable cells go through their column's format.
    if (row < m_fixedRows || col < m_fixedCols)
        return t;
    return formatCellText(t, m_cols[col].format);
}

double GridEngine::value(int row, int col) const
{
    double number = 0;
    // Text that does not read as a number gives 0.
    return readNumber(text(row, col), number) ? number : 0.0;
}

int GridEngine::checkState(int row, int col) const
{
    // An explicit checked state on the cell wins. Otherwise, only a scrollable cell in a boolean
    // column derives one from its text, and empty or unconvertible text reads as unchecked.
    if (const CellFormat *f = look(row, col); f && f->checked != checkNone)
        return f->checked;
    if (row < m_fixedRows || !isBooleanColumn(col))
        return checkNone;
    const QString &t = m_rows[row]->text[col];
    if (t.isEmpty())
        return checkUnchecked;
    try {
        return vb::CBool(vb::Variant(t)) ? checkChecked : checkUnchecked;
    } catch (const vb::Error &) {
        return checkUnchecked;
    }
}

const Row &GridEngine::row(int row) const
{
    checkRow(row);
    return *m_rows[row];
}

const Column &GridEngine::column(int col) const
{
    checkCol(col);
    return m_cols[col];
}

Column &GridEngine::editColumn(int col)
{
    checkCol(col);
    return m_cols[col];
}

void GridEngine::setRowHeight(int row, int twips)
{
    checkRow(row);
    // Every negative height is stored as -1.
    m_rows[row]->height = twips < 0 ? -1 : twips;
    notify(true);
}

void GridEngine::setRowHidden(int row, bool hidden)
{
    checkRow(row);
    m_rows[row]->hidden = hidden;
    notify(true);
}

void GridEngine::setColWidth(int col, int twips)
{
    checkCol(col);
    m_cols[col].width = twips < 0 ? -1 : twips;
    notify(true);
}

void GridEngine::setColHidden(int col, bool hidden)
{
    checkCol(col);
    m_cols[col].hidden = hidden;
    notify(true);
}

void GridEngine::setMergeRow(int row, bool merge)
{
    checkRow(row);
    m_rows[row]->merge = merge;
    notify(false);
}

void GridEngine::setMergeCol(int col, bool merge)
{
    checkCol(col);
    m_cols[col].merge = merge;
    notify(false);
}

// Changes the scan direction, so the folding is recomputed.
void GridEngine::setSubtotalAbove(bool above)
{
    m_subtotalAbove = above;
    recomputeFolding();
    notify(true);
}

void GridEngine::setIsSubtotal(int row, bool subtotal)
{
    checkRow(row);
    m_rows[row]->subtotal = subtotal;
    recomputeFolding();
    notify(true);
}

void GridEngine::setOutlineLevel(int row, int level)
{
    checkRow(row);
    if (level < 0 || level > SHRT_MAX)
        vb::raise(kInvalidPropertyValue);
    m_rows[row]->outlineLevel = static_cast<int16_t>(level);
    recomputeFolding();
    notify(true);
}

void GridEngine::setCollapsed(int row, bool collapsed)
{
    checkRow(row);
    m_rows[row]->collapsed = collapsed;
    recomputeFolding();
    notify(true);
}

// Collapses each node at `level` or deeper and expands the shallower ones; a negative level
// expands all of them. Example: outline(2) collapses nodes at levels 2 and 3 and leaves level 1
// open.
void GridEngine::outline(int level)
{
    for (const auto &row : m_rows)
        if (row->subtotal)
            row->collapsed = level >= 0 && row->outlineLevel >= level;
    recomputeFolding();
    notify(true);
}

void GridEngine::recomputeFolding()
{
    // One pass in the direction the nodes head their groups: a stack of the open nodes, and the
    // number of collapsed ones among them decides whether a row is folded away.
    struct Open {
        int level;
        bool collapsed;
    };
    std::vector<Open> open;
    int collapsedCount = 0;
    m_mayFold = false;
    auto visit = [&](Row &row) {
        if (row.subtotal) {
            // m_mayFold ends true only when some scrolled node is collapsed.
            m_mayFold = m_mayFold || row.collapsed;
            // A node first closes every open node at its level or deeper. Example: with open
            // levels 1 and 2, a new level-2 node pops the old one and sits under level 1.
            while (!open.empty() && open.back().level >= row.outlineLevel) {
                collapsedCount -= open.back().collapsed;
                open.pop_back();
            }
            // A node is folded by collapsed nodes around it, never by its own flag. A collapsed
            // node stays visible and hides only the rows of its group.
            row.folded = collapsedCount > 0;
            open.push_back({row.outlineLevel, row.collapsed});
            collapsedCount += row.collapsed;
        } else {
            row.folded = collapsedCount > 0;
        }
    };
    // Fixed rows are never folded and never scanned.
    const int first = std::min(m_fixedRows, rows());
    for (int r = 0; r < first; ++r)
        m_rows[r]->folded = false;
    if (m_subtotalAbove) {
        for (int r = first; r < rows(); ++r)
            visit(*m_rows[r]);
    } else {
        for (int r = rows() - 1; r >= first; --r)
            visit(*m_rows[r]);
    }
}

int GridEngine::nodeRow(int row, int relation) const
{
    checkRow(row);
    // Only relations from nodeRoot to nodeNextSibling are accepted.
    if (relation < nodeRoot || relation > nodeNextSibling)
        vb::raise(vb::err::InvalidProcedureCall);
    const int step = m_subtotalAbove ? 1 : -1;   // from a node towards its children
    const int first = m_fixedRows;
    auto inGrid = [&](int r) { return r >= first && r < rows(); };
    auto levelOf = [&](int r) { return m_rows[r]->subtotal ? int(m_rows[r]->outlineLevel) : INT_MAX; };
    // Walks against step to the nearest node shallower than the row. A plain row counts as deepest
    // (INT_MAX), so any node before it in that direction is its parent.
    auto parentOf = [&](int r) {
        const int level = levelOf(r);
        for (int p = r - step; inGrid(p); p -= step)
            if (m_rows[p]->subtotal && m_rows[p]->outlineLevel < level)
                return p;
        return -1;
    };
    // The rows sharing a parent, in grid order of their group. One walk away from the parent:
    // a row is its child when every node passed on the way is at its level or deeper (a plain
    // row, being deepest, only before the first node), which is what parentOf asks.
    auto childrenOf = [&](int parent) {
        std::vector<int> result;
        int shallowest = INT_MAX; // the lowest level among the nodes passed
        // With no parent, the walk covers every scrolled row from the scan's start and yields the
        // top-level rows.
        int r = parent < 0 ? (step > 0 ? first : rows() - 1) : parent + step;
        for (; inGrid(r); r += step) {
            // The next node at the parent's level or shallower ends the parent's group.
            if (parent >= 0 && m_rows[r]->subtotal && m_rows[r]->outlineLevel <= m_rows[parent]->outlineLevel)
                break;
            const int level = levelOf(r);
            // Example under a level-1 node: plain a, plain b, a level-2 node, plain c, a level-2
            // node gives a, b and both level-2 nodes. c is skipped because shallowest is 2 by
            // then.
            if (level <= shallowest)
                result.push_back(r);
            shallowest = std::min(shallowest, level);
        }
        return result;
    };
    switch (relation) {
    case nodeRoot: {
        // Climbs parents until there are none, so a row without a parent is its own root.
        int r = row;
        for (int p = parentOf(r); p >= 0; p = parentOf(r))
            r = p;
        return r;
    }
    case nodeParent:
        return parentOf(row);
    case nodeFirstChild:
    case nodeLastChild: {
        // A plain row has no children.
        if (!m_rows[row]->subtotal)
            return -1;
        const std::vector<int> children = childrenOf(row);
        if (children.empty())
            return -1;
        return relation == nodeFirstChild ? children.front() : children.back();
    }
    default: {
        // Siblings are the parent's children, or the top-level rows for a row without a parent. A
        // row that is not in that list, such as a fixed row, gets -1 for every sibling relation.
        const std::vector<int> siblings = childrenOf(parentOf(row));
        auto it = std::find(siblings.begin(), siblings.end(), row);
        if (it == siblings.end())
            return -1;
        switch (relation) {
        case nodeFirstSibling:
            return siblings.front();
        case nodeLastSibling:
            return siblings.back();
        case nodePreviousSibling:
            return it == siblings.begin() ? -1 : *(it - 1);
        default:
            return it + 1 == siblings.end() ? -1 : *(it + 1);
        }
    }
    }
}

void GridEngine::setMergeMode(int mode)
{
    if (mode < mergeNever || mode > mergeSpill)
        vb::raise(kInvalidPropertyValue);
    m_mergeMode = mode;
    notify(false);
}

// Returns a rectangle with x as column and y as row. A row merge is tried first and is used only
// when it spans more than one cell. Otherwise a column merge applies, even for a single cell.
QRect GridEngine::mergedRange(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    const QRect single(col, row, 1, 1);
    if (m_mergeMode == mergeNever || m_mergeMode == mergeSpill)
        return single;
    const bool fixedCell = row < m_fixedRows || col < m_fixedCols;
    if (m_mergeMode == mergeFixedOnly && !fixedCell)
        return single;
    const QString &t = m_rows[row]->text[col];
    if (t.isEmpty())
        return single;
    // Fixed and scrollable cells never merge with each other.
    if (m_rows[row]->merge) {
        // Example: row texts "A","A","B" with a row merge give columns 0..1 for column 1. With one
        // fixed column, lowest is 1 and the run is column 1 alone.
        const int lowest = col < m_fixedCols ? 0 : m_fixedCols;
        const int highest = col < m_fixedCols ? m_fixedCols - 1 : cols() - 1;
        int c1 = col;
        int c2 = col;
        while (c1 > lowest && m_rows[row]->text[c1 - 1] == t)
            --c1;
        while (c2 < highest && m_rows[row]->text[c2 + 1] == t)
            ++c2;
        if (c2 > c1)
            return QRect(QPoint(c1, row), QPoint(c2, row));
    }
    if (m_cols[col].merge) {
        const int lowest = row < m_fixedRows ? 0 : m_fixedRows;
        const int highest = row < m_fixedRows ? m_fixedRows - 1 : rows() - 1;
        int r1 = row;
        int r2 = row;
        while (r1 > lowest && m_rows[r1 - 1]->text[col] == t)
            --r1;
        while (r2 < highest && m_rows[r2 + 1]->text[col] == t)
            ++r2;
        return QRect(QPoint(col, r1), QPoint(col, r2));
    }
    return single;
}

// Text that does not parse as a date in a date column falls back to plain number reading.
bool GridEngine::readKeyNumber(int col, const QString &text, double &number) const
{
    // A date column orders its dates by day, not by their text.
    if (m_cols[col].dataType == static_cast<int>(vb::VarType::Date)) {
        if (const std::optional<vb::Date> date = vb::parseDate(text)) {
            number = date->serial;
            return true;
        }
    }
    return readNumber(text, number);
}

void GridEngine::sort(int setting, int row1, int col1, int row2, int col2)
{
    if (setting == sortNone)
        return;
    if (setting < sortGenericAscending || (setting > sortStringDescending && setting != sortUseColSort))
        vb::raise(kInvalidPropertyValue);
    checkRow(row1);
    checkRow(row2);
    checkCol(col1);
    checkCol(col2);
    normalize(row1, row2);
    normalize(col1, col2);

    struct KeyColumn {
        int col;
        int setting;
    };
    std::vector<KeyColumn> keyColumns;
    for (int c = col1; c <= col2; ++c) {
        const int s = setting == sortUseColSort ? m_cols[c].sort : setting;
        if (s >= sortGenericAscending && s <= sortStringDescending)
            keyColumns.push_back({c, s});
    }
    if (keyColumns.empty())
        return;

    // Numbers are read and texts case-folded once per cell, not once per comparison.
    const int count = row2 - row1 + 1;
    const int keyCount = static_cast<int>(keyColumns.size());
    struct Key {
        const QString *text;
        QString folded;
        double number;
        bool isNumber;
    };
    // Keys are stored row by row: key k of row i sits at i * keyCount + k.
    std::vector<Key> keys(static_cast<std::size_t>(count) * keyCount);
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < keyCount; ++k) {
            Key &key = keys[static_cast<std::size_t>(i) * keyCount + k];
            key.text = &m_rows[row1 + i]->text[keyColumns[k].col];
            key.number = 0;
            const int s = keyColumns[k].setting;
            // Numbers are read only for the settings up to sortNumericDescending.
            key.isNumber = s <= sortNumericDescending && readKeyNumber(keyColumns[k].col, *key.text, key.number);
            const bool generic = s == sortGenericAscending || s == sortGenericDescending;
            if (generic || s == sortStringNoCaseAscending || s == sortStringNoCaseDescending)
                key.folded = key.text->toCaseFolded();
        }
    }
    auto compareKey = [](const Key &a, const Key &b, int s) {
        int result;
        switch (s) {
        case sortGenericAscending:
        case sortGenericDescending:
            // In a generic sort a number and a text compare by folded text. In a numeric sort,
            // text that is not a number counts as 0.
            if (a.isNumber && b.isNumber)
                result = a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
            else
                result = a.folded.compare(b.folded);
            break;
        case sortNumericAscending:
        case sortNumericDescending:
            result = a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
            break;
        case sortStringNoCaseAscending:
        case sortStringNoCaseDescending:
            result = a.folded.compare(b.folded);
            break;
        default:
            result = a.text->compare(*b.text, Qt::CaseSensitive);
            break;
        }
        return s % 2 == 0 ? -result : result; // even settings are the descending ones
    };
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // The sort is stable, so rows with equal keys keep their order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (int k = 0; k < keyCount; ++k) {
            const int result = compareKey(keys[static_cast<std::size_t>(a) * keyCount + k],
                                          keys[static_cast<std::size_t>(b) * keyCount + k],
                                          keyColumns[k].setting);
            if (result != 0)
                return result < 0;
        }
        return false;
    });
    // The rows are moved out in sorted order and moved back into the range.
    std::vector<RowPtr> sorted;
    sorted.reserve(order.size());
    for (int i : order)
        sorted.push_back(std::move(m_rows[row1 + i]));
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + row1);
    recomputeFolding();
    notify(true);
}

double GridEngine::aggregate(int function, int row1, int col1, int row2, int col2) const
{
    // Any function outside the seven listed raises.
    if (function != aggSum && function != aggCount && function != aggAverage && function != aggMax
        && function != aggMin && function != aggStdDev && function != aggVariance)
        vb::raise(vb::err::InvalidProcedureCall);
    checkRow(row1);
    checkRow(row2);
    checkCol(col1);
    checkCol(col2);
    normalize(row1, row2);
    normalize(col1, col2);
    double sum = 0;
    double sumSquares = 0;
    double lowest = 0;
    double highest = 0;
    int count = 0;
    for (int r = row1; r <= row2; ++r) {
        for (int c = col1; c <= col2; ++c) {
            double number;
            // Cells whose text is not a number are skipped entirely. With none left, min and max
            // give 0.
            if (!readNumber(m_rows[r]->text[c], number))
                continue;
            lowest = count == 0 ? number : std::min(lowest, number);
            highest = count == 0 ? number : std::max(highest, number);
            sum += number;
            sumSquares += number * number;
            ++count;
        }
    }
    switch (function) {
    case aggSum:
        return sum;
    case aggCount:
        return count;
    case aggAverage:
        return count ? sum / count : 0.0;
    case aggMax:
        return highest;
    case aggMin:
        return lowest;
    default: {
        if (count < 2)
            return 0.0;
        // Sample variance from the running sums: (sumSq - sum²/n)/(n-1). Example: 2, 4, 6 gives
        // (56 - 144/3)/2 = 4, so the standard deviation is 2. The clamp keeps a slightly negative
        // rounding result away from sqrt.
        const double variance = std::max(0.0, (sumSquares - sum * sum / count) / (count - 1));
        return function == aggVariance ? variance : std::sqrt(variance);
    }
    }
}

void GridEngine::swap(GridEngine &other)
{
    // The arena moves together with the rows, so each row's arena pointer still refers to the
    // arena that owns it. The listener, the bulk depth, the layout count and the scratch buffers
    // stay with each engine, and only this one notifies.
    std::swap(m_arena, other.m_arena);
    std::swap(m_rows, other.m_rows);
    std::swap(m_looks, other.m_looks);
    std::swap(m_cols, other.m_cols);
    std::swap(m_fixedRows, other.m_fixedRows);
    std::swap(m_fixedCols, other.m_fixedCols);
    std::swap(m_frozenRows, other.m_frozenRows);
    std::swap(m_frozenCols, other.m_frozenCols);
    std::swap(m_mergeMode, other.m_mergeMode);
    std::swap(m_subtotalAbove, other.m_subtotalAbove);
    std::swap(m_mayFold, other.m_mayFold);
    notify(true);
}

} // namespace grid
