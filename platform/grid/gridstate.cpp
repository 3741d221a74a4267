/*
 * Saves a grid's whole state as a text-safe block and restores it. write streams the engine's
 * dimensions, columns, rows with their stored cell formats, the look and two grid settings through
 * a QDataStream at a fixed stream version. It then wraps the payload as base64 lines under a
 * header of magic, version, length and checksum. read checks the header, gathers exactly the
 * stated base64 characters, verifies the checksum and parses the same field order into a fresh
 * GridEngine, bounding every count by the bytes left. The field order in write and read must match
 * exactly.
 */
#include "gridstate.h"

#include "flexgrid.h"

#include "vb/error.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace grid {

namespace {

constexpr char kMagic[] = "ACCGRID";
constexpr quint32 kVersion = 1;
// The VB run-time error number raised for any bad block.
constexpr int kInvalidFileFormat = 321;
// Base64 characters per line in write; read skips line breaks, so it does not depend on this
// width.
constexpr int kLineLength = 76;
// Bounds how deeply arrays may nest, and with it readVariant's recursion.
constexpr int kMaxArrayDepth = 8;
// Bounds that no real grid reaches; a larger count means a damaged file, not a big grid.
constexpr qint32 kMaxRows = 50'000'000;
constexpr qint32 kMaxCols = 100'000;

// Always throws; `why` fills the placeholder of the error description.
[[noreturn]] void fail(const QString &why)
{
    throw vb::Error(kInvalidFileFormat,
                    QStringLiteral("El archivo no contiene un estado de grilla válido: %1.").arg(why),
                    QStringLiteral("FlexGrid"));
}

// A count read from the file is only believed when the bytes left can hold that many items of
// at least `bytesEach` bytes: the checksum is no protection against a crafted file, and a count
// trusted blindly reserves gigabytes before the stream runs dry.
void requireBytes(QDataStream &in, qint64 count, qint64 bytesEach, const QString &why)
{
    // Dividing the bytes left, rather than multiplying the count, keeps the test from overflowing:
    // with 100 bytes left and 2 bytes each, any count above 50 fails. Callers pass -1 to force a
    // failure.
    if (count < 0 || count > in.device()->bytesAvailable() / bytesEach)
        fail(why);
}

void writeVariant(QDataStream &out, const vb::Variant &value)
{
    const auto type = value.type();
    // The tag goes first as 16 bits; readVariant switches on it to know what follows.
    out << static_cast<quint16>(type);
    switch (type) {
    case vb::VarType::Boolean: out << value.asBool(); break;
    case vb::VarType::Byte: out << value.asByte(); break;
    case vb::VarType::Integer: out << value.asInteger(); break;
    case vb::VarType::Long: out << value.asLong(); break;
    case vb::VarType::Single: out << value.asSingle(); break;
    case vb::VarType::Double: out << value.asDouble(); break;
    case vb::VarType::Currency: out << static_cast<qint64>(value.asCurrency().scaled); break;
    case vb::VarType::Date: out << value.asDate().serial; break;
    case vb::VarType::String: out << value.asString(); break;
    case vb::VarType::Error: out << value.asError(); break;
    case vb::VarType::Array: {
        const vb::SafeArray &array = value.asArray();
        // Dimensions, then each bound's lower index and count, then the elements in data order;
        // the element total is not written, since the bounds imply it.
        out << static_cast<qint32>(array.dimensions());
        for (const vb::ArrayBound &b : array.bounds())
            out << b.lower << b.count;
        for (const vb::Variant &item : array.data())
            writeVariant(out, item);
        break;
    }
    default:
        break; // Empty, Null; objects live only in memory and are saved as Empty
    }
}

// Mirrors writeVariant tag by tag; `depth` counts how many arrays enclose this value.
vb::Variant readVariant(QDataStream &in, int depth = 0)
{
    quint16 tag = 0;
    in >> tag;
    switch (static_cast<vb::VarType>(tag)) {
    case vb::VarType::Empty: return {};
    case vb::VarType::Null: return vb::Variant::null();
    case vb::VarType::Boolean: { bool v; in >> v; return vb::Variant(v); }
    case vb::VarType::Byte: { uint8_t v; in >> v; return vb::Variant(v); }
    case vb::VarType::Integer: { int16_t v; in >> v; return vb::Variant(v); }
    case vb::VarType::Long: { int32_t v; in >> v; return vb::Variant(v); }
    case vb::VarType::Single: { float v; in >> v; return vb::Variant(v); }
    case vb::VarType::Double: { double v; in >> v; return vb::Variant(v); }
    case vb::VarType::Currency: { qint64 v; in >> v; return vb::Variant(vb::Currency{v}); }
    case vb::VarType::Date: { double v; in >> v; return vb::Variant(vb::Date{v}); }
    case vb::VarType::String: { QString v; in >> v; return vb::Variant(std::move(v)); }
    case vb::VarType::Error: { int32_t v; in >> v; return vb::Variant::error(v); }
    // An object tag carries no payload and reads back as Empty.
    case vb::VarType::Object: return {};
    case vb::VarType::Array: {
        qint32 dimensions = 0;
        in >> dimensions;
        // The top-level array is at depth 0, so an array at depth 9 (the tenth nested level)
        // fails.
        if (depth > kMaxArrayDepth || dimensions < 1 || dimensions > vb::SafeArray::kMaxDimensions)
            fail(QStringLiteral("una matriz dañada"));
        std::vector<vb::ArrayBound> bounds(static_cast<std::size_t>(dimensions));
        qint64 total = 1;
        for (vb::ArrayBound &b : bounds) {
            in >> b.lower >> b.count;
            // Checking after each dimension keeps the running product under the bytes left, so it
            // cannot overflow qint64. Example: counts 3 and 4 give totals 3 then 12, which need at
            // least 24 bytes left. A negative count adds 0 here, but is passed on as -1 so it
            // fails.
            total *= std::max(b.count, 0);
            // Every element takes at least its type tag.
            requireBytes(in, b.count < 0 ? -1 : total, sizeof(quint16),
                         QStringLiteral("una matriz dañada"));
        }
        // The array is sized from the bounds, and its elements are read back in the order write
        // stored them.
        auto array = std::make_shared<vb::SafeArray>(std::move(bounds));
        for (vb::Variant &item : array->data())
            item = readVariant(in, depth + 1);
        return vb::Variant(std::move(array));
    }
    default:
        fail(QStringLiteral("un valor de tipo desconocido"));
    }
}

// The field order here must match readFormat exactly.
void writeFormat(QDataStream &out, const CellFormat &f)
{
    writeVariant(out, f.data);
    out << f.picture() << f.fontName() << f.fontSize() << f.backColor << f.foreColor
        << f.borderColor << f.alignment << static_cast<int8_t>(f.pictureAlignment()) << f.checked
        << f.bold << f.italic << f.underline << f.strikeout;
    for (int8_t width : f.border)
        out << width;
}

void readFormat(QDataStream &in, CellFormat &f)
{
    // The picture, font and picture alignment are kept behind setters, so they are read into
    // locals and applied afterwards.
    f.data = readVariant(in);
    QImage picture;
    QString fontName;
    float fontSize = 0;
    int8_t pictureAlignment = 0;
    in >> picture >> fontName >> fontSize >> f.backColor >> f.foreColor >> f.borderColor
        >> f.alignment >> pictureAlignment >> f.checked >> f.bold >> f.italic >> f.underline
        >> f.strikeout;
    f.setPicture(picture);
    f.setFontName(fontName);
    f.setFontSize(fontSize);
    f.setPictureAlignment(pictureAlignment);
    for (int8_t &width : f.border)
        in >> width;
}

// The one list of look fields for both directions; adding or moving a field changes the format of
// both write and read.
template <class Stream, class Look>
void streamLook(Stream &s, Look &look)
{
    s & look.backColor & look.foreColor & look.backColorFixed & look.foreColorFixed
        & look.backColorSel & look.foreColorSel & look.backColorBkg & look.foreColorBkg
        & look.backColorFrozen & look.foreColorFrozen & look.backColorAlternate
        & look.foreColorAlternate & look.gridColor & look.gridColorFixed & look.sheetBorder
        & look.gridLines & look.gridLinesFixed & look.highLight & look.focusRect & look.outlineBar
        & look.outlineCol & look.wordWrap & look.picturesOver & look.extendLastCol;
}

// Lets one field list serve both directions.
struct Writer {
    QDataStream &out;
    template <class T>
    Writer &operator&(const T &v) { out << v; return *this; }
};
struct Reader {
    QDataStream &in;
    template <class T>
    Reader &operator&(T &v) { in >> v; return *this; }
};

} // namespace

QByteArray GridState::write(const FlexGrid &grid)
{
    const GridEngine &e = grid.engine();
    QByteArray payload;
    {
        // The stream lives in its own block, so it is done writing before the payload is encoded.
        QDataStream out(&payload, QIODevice::WriteOnly);
        // A fixed stream version keeps the encoding of each type the same whatever Qt version
        // runs; read sets the same one.
        out.setVersion(QDataStream::Qt_6_4);
        out << qint32(e.rows()) << qint32(e.cols()) << qint32(e.m_fixedRows) << qint32(e.m_fixedCols)
            << qint32(e.m_frozenRows) << qint32(e.m_frozenCols) << qint32(e.m_mergeMode)
            << e.m_subtotalAbove;
        for (const Column &c : e.m_cols)
            out << qint32(c.width) << c.hidden << c.merge << c.alignment << c.fixedAlignment
                << qint32(c.dataType) << qint32(c.sort) << c.format << c.comboList;
        for (const auto &row : e.m_rows) {
            const Row &r = *row;
            // One text per column with no count; read relies on each new row having one slot per
            // column read.
            for (const QString &text : r.text)
                out << text;
            writeVariant(out, r.data());
            out << qint32(r.height) << r.outlineLevel << r.hidden << r.subtotal << r.collapsed
                << r.merge;
            // Only stored cells are written, each as its column and its full format. The format is
            // rebuilt from the shared look plus the cell's data, so the file holds no look
            // indexes.
            out << qint32(r.cells.size());
            r.cells.forEach([&](int col, uint32_t look, const vb::Variant &data) {
                out << qint32(col);
                CellFormat format = e.m_looks[look];
                format.data = data;
                writeFormat(out, format);
            });
        }
        GridLook look = grid.look();
        Writer writer{out};
        streamLook(writer, look);
        out << grid.FormatString() << qint32(grid.RowHeightMin());
    }
    // Example: a 300-byte payload becomes 400 base64 characters. The header then gives the length
    // 400 and the checksum of the raw payload, and is followed by five 76-character lines and one
    // of 20.
    const QByteArray encoded = payload.toBase64();
    QByteArray result = QByteArray(kMagic) + ' ' + QByteArray::number(kVersion) + ' '
        + QByteArray::number(encoded.size()) + ' '
        + QByteArray::number(qChecksum(payload)) + '\n';
    for (qsizetype i = 0; i < encoded.size(); i += kLineLength)
        result += encoded.mid(i, kLineLength) + '\n';
    return result;
}

void GridState::read(FlexGrid &grid, const QByteArray &data)
{
    // With no newline, left(-1) returns all of the data, but the check below still fails on
    // headerEnd < 0.
    const qsizetype headerEnd = data.indexOf('\n');
    const QList<QByteArray> header = data.left(headerEnd).trimmed().split(' ');
    if (headerEnd < 0 || header.size() != 4 || header[0] != kMagic)
        fail(QStringLiteral("no tiene la cabecera de una grilla"));
    bool ok = false;
    const uint version = header[1].toUInt(&ok);
    if (!ok || version == 0)
        fail(QStringLiteral("la cabecera está dañada"));
    // With kVersion at 1, only version 1 passes these two checks.
    if (version > kVersion)
        fail(QStringLiteral("fue guardado por una versión más nueva (%1)").arg(version));
    const qsizetype length = header[2].toLongLong(&ok);
    if (!ok || length < 0)
        fail(QStringLiteral("la cabecera está dañada"));
    // The block cannot be longer than what follows the header; a larger length is damage, and
    // reserving it would take whatever memory the number asks for.
    if (length > data.size() - headerEnd - 1)
        fail(QStringLiteral("está incompleto"));
    const quint16 checksum = static_cast<quint16>(header[3].toUInt(&ok));
    if (!ok)
        fail(QStringLiteral("la cabecera está dañada"));

    // Collect the base64 characters of the block, whatever line breaks the text went through.
    QByteArray encoded;
    encoded.reserve(length);
    // Stopping at `length` characters leaves any text appended after the block unread. CR and LF
    // are skipped, but any other stray character is counted and makes decoding fail.
    for (qsizetype i = headerEnd + 1; i < data.size() && encoded.size() < length; ++i) {
        const char c = data[i];
        if (c == '\n' || c == '\r')
            continue;
        encoded += c;
    }
    if (encoded.size() != length)
        fail(QStringLiteral("está incompleto"));
    // Bad base64 gives an empty result rather than partial bytes; the checksum covers the decoded
    // payload, as in write.
    const auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || qChecksum(*decoded) != checksum)
        fail(QStringLiteral("los datos están dañados"));

    QDataStream in(*decoded);
    in.setVersion(QDataStream::Qt_6_4);
    // Everything is read into this fresh engine, so a failure anywhere leaves the grid as it was.
    GridEngine state;
    qint32 rows, cols, fixedRows, fixedCols, frozenRows, frozenCols, mergeMode;
    in >> rows >> cols >> fixedRows >> fixedCols >> frozenRows >> frozenCols >> mergeMode
        >> state.m_subtotalAbove;
    // Frozen rows and columns must fit in the non-fixed part: with 10 rows and 2 fixed, 0 to 8
    // frozen rows are accepted.
    if (in.status() != QDataStream::Ok || rows < 0 || rows > kMaxRows || cols < 0 || cols > kMaxCols
        || fixedRows < 0 || fixedRows > rows || fixedCols < 0 || fixedCols > cols || frozenRows < 0
        || frozenRows > rows - fixedRows || frozenCols < 0 || frozenCols > cols - fixedCols
        || mergeMode < mergeNever || mergeMode > mergeSpill)
        fail(QStringLiteral("las dimensiones no son válidas"));
    // Each column takes at least its numbers and two string lengths; each row a length per
    // cell and its own fields.
    requireBytes(in, cols, 3 * sizeof(qint32) + 2 * sizeof(quint32),
                 QStringLiteral("las dimensiones no son válidas"));
    // Example: with 20 columns, each row needs at least 20 × 4 + 16 = 96 bytes, so 1000 rows need
    // 96,000 bytes left.
    requireBytes(in, rows, qint64(cols) * sizeof(quint32) + 16,
                 QStringLiteral("las dimensiones no son válidas"));
    state.m_fixedRows = fixedRows;
    state.m_fixedCols = fixedCols;
    state.m_frozenRows = frozenRows;
    state.m_frozenCols = frozenCols;
    state.m_mergeMode = mergeMode;
    // The columns are read before any row, since each new row takes its text slots from them.
    state.m_cols.assign(static_cast<std::size_t>(cols), Column());
    for (Column &c : state.m_cols) {
        qint32 width, dataType, sort;
        in >> width >> c.hidden >> c.merge >> c.alignment >> c.fixedAlignment >> dataType >> sort
            >> c.format >> c.comboList;
        c.width = width;
        c.dataType = dataType;
        c.sort = sort;
    }
    state.m_rows.clear();
    state.m_rows.reserve(static_cast<std::size_t>(rows));
    std::vector<std::pair<int, CellFormat>> cells;
    // A failed read stops the loop; the single status check after the look reports it.
    for (qint32 i = 0; i < rows && in.status() == QDataStream::Ok; ++i) {
        RowPtr row = state.newRow(); // with a slot for each of the columns read above
        Row &r = *row;
        for (QString &text : r.text)
            in >> text;
        r.setData(readVariant(in));
        qint32 height, cellCount;
        in >> height >> r.outlineLevel >> r.hidden >> r.subtotal >> r.collapsed >> r.merge >> cellCount;
        r.height = height;
        // A negative count is caught by requireBytes below.
        if (cellCount > cols)
            fail(QStringLiteral("una fila está dañada"));
        // A cell is its column number and at least the type tag of its value.
        requireBytes(in, cellCount, sizeof(qint32) + sizeof(quint16),
                     QStringLiteral("una fila está dañada"));
        // The row is in place at index i before updateRowFormats is called with i.
        state.m_rows.push_back(std::move(row));
        // The row's cells are read first and stored in one pass over the row; a column stored
        // twice takes its last cell.
        cells.clear();
        for (qint32 k = 0; k < cellCount && in.status() == QDataStream::Ok; ++k) {
            qint32 col;
            in >> col;
            if (col < 0 || col >= cols)
                fail(QStringLiteral("una celda está fuera de la grilla"));
            // emplace_back returns the new pair, so the format is read straight into it.
            readFormat(in, cells.emplace_back(col, CellFormat()).second);
        }
        if (cells.empty())
            continue;
        // A stable sort keeps the file order among equal columns: cells for columns 3, 1, 3 become
        // 1, 3, 3, and the cursor assigns both 3s, leaving the later one.
        std::stable_sort(cells.begin(), cells.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        std::size_t next = 0;
        state.updateRowFormats(i, cells.front().first, cells.back().first,
                               [&cells, &next](int col, CellFormat &f) {
                                   for (; next < cells.size() && cells[next].first == col; ++next)
                                       f = std::move(cells[next].second);
                               });
    }
    GridLook look;
    Reader reader{in};
    streamLook(reader, look);
    QString formatString;
    qint32 rowHeightMin;
    in >> formatString >> rowHeightMin;
    // This covers every read since the last check, so a stream that ran dry anywhere is reported
    // as incomplete.
    if (in.status() != QDataStream::Ok)
        fail(QStringLiteral("está incompleto"));
    state.recomputeFolding();

    // Nothing from here on can fail, so the grid changes only once the whole block has been read.
    grid.m_formatString = formatString;
    // A negative minimum height is stored as 0.
    grid.m_rowHeightMin = std::max(0, rowHeightMin);
    grid.editLook() = look;
    grid.engine().swap(state);
}

} // namespace grid
