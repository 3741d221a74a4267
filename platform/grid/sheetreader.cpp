#include "sheetreader.h"

#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <QtEndian>

#include <freexl.h>
#include <zip.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace grid {

namespace {

constexpr int kInvalidFileFormat = 321;
// The largest sheet a spreadsheet program makes; a reference beyond it is damage.
constexpr int kMaxSheetRows = 1'048'576;
constexpr int kMaxSheetCols = 16'384;
// The longest text a spreadsheet program keeps in a cell; a longer one is damage, and copied
// into many cells it would fill the memory.
constexpr qsizetype kMaxCellText = 32'767;

[[noreturn]] void badFile(const QString &fileName, const QString &why)
{
    throw vb::Error(kInvalidFileFormat,
                    QStringLiteral("El archivo \"%1\" no es una hoja de cálculo válida: %2.").arg(fileName, why),
                    QStringLiteral("FlexGrid"));
}

void put(Sheet &sheet, int row, int col, const QString &text)
{
    if (row < 0 || row >= kMaxSheetRows || col < 0 || col >= kMaxSheetCols)
        return;
    sheet.rows = std::max(sheet.rows, row + 1);
    sheet.cols = std::max(sheet.cols, col + 1);
    sheet.cells.push_back({row, col, text});
}

// A 1-based position as the file gives it, 0-based; a damaged one lands just outside the sheet,
// where put() keeps nothing, instead of overflowing.
int zeroBased(qint64 position, int limit)
{
    return static_cast<int>(std::clamp<qint64>(position, 0, limit + 1)) - 1;
}

QString dateText(double serial)
{
    return vb::CStr(vb::Variant(vb::Date{serial}));
}

// ---- .xlsx ---------------------------------------------------------------------------------

class ZipArchive {
public:
    ZipArchive(const QString &fileName, qsizetype maxPartBytes) : m_fileName(fileName), m_limit(maxPartBytes)
    {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &error);
    }
    ~ZipArchive()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    bool isOpen() const { return m_zip != nullptr; }

    // The entry's bytes; nothing when there is no such entry. The size the archive claims is
    // only believed as far as the bytes that actually come: an entry that unpacks past the
    // limit, or to other than its claimed size, or fails its CRC, makes the file a damaged one.
    std::optional<QByteArray> read(const QString &name) const
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        const QByteArray entry = name.toUtf8();
        if (zip_stat(m_zip, entry.constData(), 0, &stat) != 0)
            return std::nullopt;
        const bool sizeKnown = stat.valid & ZIP_STAT_SIZE;
        if (sizeKnown && stat.size > static_cast<zip_uint64_t>(m_limit))
            tooLarge(name);
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(m_zip, entry.constData(), 0), &zip_fclose);
        if (!file)
            damaged(name);
        QByteArray data;
        QByteArray block(64 * 1024, Qt::Uninitialized);
        for (;;) {
            const zip_int64_t got = zip_fread(file.get(), block.data(), static_cast<zip_uint64_t>(block.size()));
            if (got < 0)
                damaged(name);
            if (got == 0)
                break;
            if (got > m_limit - data.size())
                tooLarge(name);
            data.append(block.constData(), static_cast<qsizetype>(got));
        }
        if (sizeKnown && static_cast<zip_uint64_t>(data.size()) != stat.size)
            damaged(name);
        return data;
    }

private:
    [[noreturn]] void damaged(const QString &name) const
    {
        badFile(m_fileName, QStringLiteral("la parte \"%1\" está dañada").arg(name));
    }
    [[noreturn]] void tooLarge(const QString &name) const
    {
        badFile(m_fileName, QStringLiteral("la parte \"%1\" ocupa más de %2 bytes").arg(name).arg(m_limit));
    }

    QString m_fileName;
    qsizetype m_limit;
    zip_t *m_zip = nullptr;
};

// A part the workbook may lack; one that is missing reads as empty.
QByteArray optionalPart(const ZipArchive &zip, const QString &name)
{
    return zip.read(name).value_or(QByteArray());
}

bool isAsciiLetter(QChar ch)
{
    const char16_t c = ch.unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// "AB12" -> column 27 (0-based), row 11 (0-based).
bool parseReference(QStringView ref, int &row, int &col)
{
    qsizetype i = 0;
    qint64 column = 0;
    for (; i < ref.size() && isAsciiLetter(ref[i]); ++i)
        column = std::min<qint64>(column * 26 + (ref[i].toUpper().unicode() - 'A' + 1), kMaxSheetCols + 1);
    bool ok = false;
    row = zeroBased(ref.mid(i).toLongLong(&ok), kMaxSheetRows);
    col = zeroBased(column, kMaxSheetCols);
    return ok && i > 0 && col >= 0 && row >= 0;
}

QString firstSheetPath(const ZipArchive &zip)
{
    QString relationId;
    QXmlStreamReader workbook(optionalPart(zip, QStringLiteral("xl/workbook.xml")));
    while (!workbook.atEnd() && relationId.isEmpty()) {
        if (workbook.readNext() == QXmlStreamReader::StartElement && workbook.name() == QLatin1String("sheet"))
            for (const QXmlStreamAttribute &a : workbook.attributes())
                if (a.name() == QLatin1String("id"))
                    relationId = a.value().toString();
    }
    QXmlStreamReader rels(optionalPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd() && !relationId.isEmpty()) {
        if (rels.readNext() == QXmlStreamReader::StartElement
            && rels.name() == QLatin1String("Relationship")
            && rels.attributes().value(QLatin1String("Id")) == relationId) {
            const QString target = rels.attributes().value(QLatin1String("Target")).toString();
            return target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

const QString &cellText(const QString &fileName, const QString &text)
{
    if (text.size() > kMaxCellText)
        badFile(fileName, QStringLiteral("una celda tiene más de %1 caracteres").arg(kMaxCellText));
    return text;
}

QStringList sharedStrings(const QString &fileName, const ZipArchive &zip)
{
    QStringList strings;
    QXmlStreamReader xml(optionalPart(zip, QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    int phonetic = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("si"))
                current.clear();
            else if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                current += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("si"))
                strings << cellText(fileName, current);
            else if (xml.name() == QLatin1String("rPh"))
                --phonetic;
        }
    }
    return strings;
}

bool isDateFormatCode(const QString &code)
{
    bool quoted = false;
    int bracket = 0;
    for (const QChar ch : code) {
        if (ch == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && ch == QLatin1Char('['))
            ++bracket;
        else if (!quoted && ch == QLatin1Char(']'))
            --bracket;
        else if (!quoted && bracket == 0) {
            const QChar c = ch.toLower();
            if (c == QLatin1Char('d') || c == QLatin1Char('y') || c == QLatin1Char('h') || c == QLatin1Char('s'))
                return true;
        }
    }
    return false;
}

// For each cell style index, whether its number format is a date or time.
std::vector<bool> dateStyles(const ZipArchive &zip)
{
    std::set<int> dateFormats = {14, 15, 16, 17, 18, 19, 20, 21, 22, 45, 46, 47};
    std::vector<bool> styles;
    QXmlStreamReader xml(optionalPart(zip, QStringLiteral("xl/styles.xml")));
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("numFmt")) {
                if (isDateFormatCode(xml.attributes().value(QLatin1String("formatCode")).toString()))
                    dateFormats.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt());
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                styles.push_back(dateFormats.count(xml.attributes().value(QLatin1String("numFmtId")).toInt()) > 0);
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    return styles;
}

Sheet readXlsx(const QString &fileName, qsizetype maxPartBytes)
{
    const ZipArchive zip(fileName, maxPartBytes);
    if (!zip.isOpen())
        badFile(fileName, QStringLiteral("el archivo comprimido está dañado"));
    const std::optional<QByteArray> sheetXml = zip.read(firstSheetPath(zip));
    if (!sheetXml)
        badFile(fileName, QStringLiteral("no tiene hojas"));
    const QStringList strings = sharedStrings(fileName, zip);
    const std::vector<bool> dates = dateStyles(zip);

    Sheet sheet;
    QXmlStreamReader xml(*sheetXml);
    int row = -1;
    int col = -1;
    QString type;
    int style = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("row")) {
            bool ok = false;
            const qint64 r = xml.attributes().value(QLatin1String("r")).toLongLong(&ok);
            row = ok ? zeroBased(r, kMaxSheetRows) : std::min(row + 1, kMaxSheetRows);
            col = -1;
        } else if (name == QLatin1String("c")) {
            const QXmlStreamAttributes a = xml.attributes();
            int r, c;
            if (parseReference(a.value(QLatin1String("r")), r, c)) {
                row = r;
                col = c;
            } else {
                col = std::min(col + 1, kMaxSheetCols);
            }
            type = a.value(QLatin1String("t")).toString();
            style = a.value(QLatin1String("s")).toInt();
        } else if (name == QLatin1String("v")) {
            const QString v = xml.readElementText();
            QString text;
            if (type == QLatin1String("s")) {
                const int index = v.toInt();
                text = index >= 0 && index < strings.size() ? strings[index] : QString();
            } else if (type == QLatin1String("b")) {
                text = vb::CStr(vb::Variant(v == QLatin1String("1")));
            } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
                text = v;
            } else {
                bool ok = false;
                const double number = v.toDouble(&ok);
                const bool isDate = style >= 0 && style < static_cast<int>(dates.size()) && dates[style];
                text = !ok ? v : isDate ? dateText(number) : vb::CStr(vb::Variant(number));
            }
            put(sheet, row, col, cellText(fileName, text));
        } else if (name == QLatin1String("is")) {
            put(sheet, row, col, cellText(fileName, xml.readElementText(QXmlStreamReader::IncludeChildElements)));
        }
    }
    if (xml.hasError())
        badFile(fileName, xml.errorString());
    return sheet;
}

// ---- .xls ----------------------------------------------------------------------------------

// FreeXL's text of a cell; it is trusted no further than a pointer it hands back.
QString freexlText(const QString &fileName, const FreeXL_CellValue &cell)
{
    if (!cell.value.text_value)
        badFile(fileName, QStringLiteral("una celda de texto está dañada"));
    return QString::fromUtf8(cell.value.text_value);
}

// The text VB gives a cell; empty for an empty cell.
QString xlsCellText(const QString &fileName, const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return vb::CStr(vb::Variant(static_cast<int32_t>(cell.value.int_value)));
    case FREEXL_CELL_DOUBLE:
        return vb::CStr(vb::Variant(cell.value.double_value));
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return freexlText(fileName, cell);
    case FREEXL_CELL_DATE:
        return vb::CStr(vb::Variant(vb::fromQDate(QDate::fromString(freexlText(fileName, cell), Qt::ISODate))));
    case FREEXL_CELL_DATETIME:
        return vb::CStr(vb::Variant(vb::fromQDateTime(
            QDateTime::fromString(freexlText(fileName, cell), QStringLiteral("yyyy-MM-dd HH:mm:ss")))));
    case FREEXL_CELL_TIME: {
        const QTime time = QTime::fromString(freexlText(fileName, cell), Qt::ISODate);
        return dateText(time.msecsSinceStartOfDay() / 86'400'000.0);
    }
    default:
        return {};
    }
}

// The compound file that holds an .xls workbook, read only as far as needed to check what the
// workbook claims before FreeXL trusts it. Every chain is followed at most as many steps as the
// file has sectors, so a looping or dangling chain is damage, not a hang.
class CompoundFile {
public:
    CompoundFile(const QString &fileName, QByteArray bytes) : m_fileName(fileName), m_bytes(std::move(bytes))
    {
        if (m_bytes.size() < 512)
            badFile(fileName, QStringLiteral("el encabezado está incompleto"));
        const quint16 sectorShift = u16(0x1E);
        if ((sectorShift != 9 && sectorShift != 12) || u16(0x20) != 6)
            badFile(fileName, QStringLiteral("el tamaño de sus sectores no es válido"));
        m_sectorSize = 1u << sectorShift;
        // The header fills the first sector; sector 0 is the one after it.
        const quint64 sectors = quint64(m_bytes.size()) >> sectorShift;
        m_sectors = sectors > 0 ? sectors - 1 : 0;
        // Directory sectors (counted only by version 4), FAT, mini FAT and DIFAT sectors: FreeXL
        // sizes its tables from these counts before it reads a sector.
        const quint64 claimed = quint64(u32(0x28)) + u32(0x2C) + u32(0x40) + u32(0x48);
        if (claimed > sectors)
            badFile(fileName, QStringLiteral("dice tener %1 sectores y solo tiene %2").arg(claimed).arg(sectors));
        readFat();
    }

    // The workbook stream ("Workbook", or "Book" in older files); empty when there is none.
    QByteArray workbook() const
    {
        const QByteArray directory = chain(u32(0x30), std::numeric_limits<quint64>::max());
        for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
            const char *entry = directory.constData() + at;
            const quint16 nameBytes = qFromLittleEndian<quint16>(entry + 64);
            if (nameBytes < 2 || nameBytes > 64 || entry[66] != 2)
                continue;
            // FreeXL reads a name up to its first NUL, whatever length the entry gives it.
            QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(entry), nameBytes / 2 - 1);
            if (const qsizetype end = name.indexOf(QChar(u'\0')); end >= 0)
                name.truncate(end);
            if (name != QLatin1String("Workbook") && name != QLatin1String("Book"))
                continue;
            const quint32 start = qFromLittleEndian<quint32>(entry + 116);
            const quint64 size = qFromLittleEndian<quint32>(entry + 120);
            if (size >= u32(0x38))
                return chain(start, size);
            return miniStream(directory, start, size);
        }
        return {};
    }

private:
    quint16 u16(int at) const { return qFromLittleEndian<quint16>(m_bytes.constData() + at); }
    quint32 u32(int at) const { return qFromLittleEndian<quint32>(m_bytes.constData() + at); }

    [[noreturn]] void damaged() const { badFile(m_fileName, QStringLiteral("sus sectores están dañados")); }

    QByteArrayView sector(quint32 n) const
    {
        if (n >= m_sectors)
            damaged();
        return QByteArrayView(m_bytes).sliced(qsizetype((quint64(n) + 1) * m_sectorSize), m_sectorSize);
    }

    void appendEntries(std::vector<quint32> &table, QByteArrayView bytes) const
    {
        for (qsizetype at = 0; at + 4 <= bytes.size(); at += 4)
            table.push_back(qFromLittleEndian<quint32>(bytes.data() + at));
    }

    // The FAT sectors are listed by the header's 109 entries and then by the DIFAT chain.
    void readFat()
    {
        std::vector<quint32> fatSectors;
        appendEntries(fatSectors, QByteArrayView(m_bytes).sliced(0x4C, 109 * 4));
        quint32 next = u32(0x44);
        for (quint32 n = 0; n < u32(0x48) && next < kLastSector; ++n) {
            const QByteArrayView difat = sector(next);
            appendEntries(fatSectors, difat.first(m_sectorSize - 4));
            next = qFromLittleEndian<quint32>(difat.data() + m_sectorSize - 4);
        }
        for (quint32 n = 0; n < u32(0x2C) && n < fatSectors.size(); ++n)
            appendEntries(m_fat, sector(fatSectors[n]));
    }

    // The bytes of a sector chain, at most `size` of them.
    QByteArray chain(quint32 start, quint64 size) const { return follow(m_fat, start, size, [this](quint32 n) { return sector(n); }); }

    QByteArray miniStream(const QByteArray &directory, quint32 start, quint64 size) const
    {
        if (directory.size() < 128)
            damaged();
        const QByteArray container = chain(qFromLittleEndian<quint32>(directory.constData() + 116),
                                           qFromLittleEndian<quint32>(directory.constData() + 120));
        std::vector<quint32> miniFat;
        appendEntries(miniFat, chain(u32(0x3C), quint64(u32(0x40)) * m_sectorSize));
        const qsizetype miniSize = qsizetype(1) << u16(0x20);
        return follow(miniFat, start, size, [&](quint32 n) {
            if ((quint64(n) + 1) * miniSize > quint64(container.size()))
                damaged();
            return QByteArrayView(container).sliced(n * miniSize, miniSize);
        });
    }

    template <typename Sector>
    QByteArray follow(const std::vector<quint32> &table, quint32 start, quint64 size, Sector read) const
    {
        QByteArray bytes;
        for (quint32 n = start; n < kLastSector && quint64(bytes.size()) < size; n = table[n]) {
            if (n >= table.size() || quint64(bytes.size()) >= quint64(m_bytes.size()))
                damaged();
            bytes.append(read(n));
        }
        if (size != std::numeric_limits<quint64>::max() && quint64(bytes.size()) < size)
            damaged();
        return size < quint64(bytes.size()) ? bytes.first(qsizetype(size)) : bytes;
    }

    static constexpr quint32 kLastSector = 0xFFFFFFFA; // the end of chain and free marks lie above
    QString m_fileName;
    QByteArray m_bytes;
    quint32 m_sectorSize = 512;
    quint64 m_sectors = 0;
    std::vector<quint32> m_fat;
};

// FreeXL sizes a sheet's cell table from the rows and columns its DIMENSIONS record claims, before
// it reads a cell: a claim whose table would pass `maxBytes` is refused first.
void checkClaimedDimensions(const QString &fileName, qsizetype maxBytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        badFile(fileName, file.errorString());
    const QByteArray stream = CompoundFile(fileName, file.readAll()).workbook();
    if (stream.isEmpty())
        badFile(fileName, QStringLiteral("el libro está dañado o no se puede leer"));
    constexpr quint64 kBytesPerCell = 16; // FreeXL's cell: a type and a value
    bool dimensionsSeen = false;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 type = qFromLittleEndian<quint16>(stream.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        at += 4;
        // A sheet begins with its BOF record (0x0809, or 0x0409 / 0x0209 / 0x0009 in older books).
        if ((type & 0x00FF) == 0x09 && (type >> 8) <= 0x08)
            dimensionsSeen = false;
        // FreeXL sizes a new cell table for each DIMENSIONS record and loses or frees the earlier
        // one wrongly when a damaged sheet repeats it: a sheet has one, or the book is refused.
        if (type == 0x0200 && std::exchange(dimensionsSeen, true))
            badFile(fileName, QStringLiteral("una hoja repite sus dimensiones"));
        // Past the first row and column they give: 32-bit rows in BIFF8, 16-bit in the older one.
        const bool biff8 = length >= 14;
        if (type == 0x0200 && length >= 10 && at + length <= stream.size()) {
            const char *record = stream.constData() + at;
            const quint64 rows = biff8 ? qFromLittleEndian<quint32>(record + 4) : qFromLittleEndian<quint16>(record + 2);
            const quint64 cols = qFromLittleEndian<quint16>(record + (biff8 ? 10 : 6));
            if (rows * cols * kBytesPerCell > quint64(maxBytes))
                badFile(fileName, QStringLiteral("la hoja dice tener %1 filas y %2 columnas").arg(rows).arg(cols));
        }
        at += length;
    }
}

Sheet readXls(const QString &fileName, qsizetype maxTableBytes)
{
    checkClaimedDimensions(fileName, maxTableBytes);
    // FreeXL wants its handle closed even when opening failed.
    const void *handle = nullptr;
    const int opened = freexl_open(QFile::encodeName(fileName).constData(), &handle);
    std::unique_ptr<const void, void (*)(const void *)> guard(handle, [](const void *h) { freexl_close(h); });
    if (opened != FREEXL_OK || !handle)
        badFile(fileName, QStringLiteral("el libro está dañado o no se puede leer"));
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK)
        badFile(fileName, QStringLiteral("no tiene hojas"));
    if (rows > static_cast<unsigned int>(kMaxSheetRows) || cols > kMaxSheetCols)
        badFile(fileName, QStringLiteral("la hoja dice tener %1 filas y %2 columnas").arg(rows).arg(cols));
    Sheet sheet;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
                badFile(fileName, QStringLiteral("la celda de la fila %1, columna %2 no se puede leer").arg(r + 1).arg(c + 1));
            const QString text = cellText(fileName, xlsCellText(fileName, cell));
            if (!text.isEmpty())
                put(sheet, static_cast<int>(r), c, text);
        }
    }
    // The rows the sheet's dimensions give count even when their last ones are empty.
    sheet.rows = static_cast<int>(rows);
    return sheet;
}

} // namespace

Sheet readSpreadsheet(const QString &fileName, qsizetype maxPartBytes)
{
    QFile file(fileName);
    if (!file.exists())
        throw vb::Error(vb::err::FileNotFound, QStringLiteral("No se encontró el archivo \"%1\".").arg(fileName),
                        QStringLiteral("FlexGrid"));
    if (!file.open(QIODevice::ReadOnly))
        badFile(fileName, file.errorString());
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith("PK\x03\x04"))
        return readXlsx(fileName, maxPartBytes);
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return readXls(fileName, maxPartBytes);
    badFile(fileName, QStringLiteral("no es un libro de Excel"));
}

} // namespace grid
