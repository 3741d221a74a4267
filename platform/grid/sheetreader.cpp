#include "sheetreader.h"

#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zip.h>

#include <memory>
#include <set>

namespace grid {

namespace {

constexpr int kInvalidFileFormat = 321;
// The largest sheet a spreadsheet program makes; a reference beyond it is damage.
constexpr int kMaxSheetRows = 1'048'576;
constexpr int kMaxSheetCols = 16'384;

[[noreturn]] void badFile(const QString &fileName, const QString &why)
{
    throw vb::Error(kInvalidFileFormat,
                    QStringLiteral("El archivo \"%1\" no es una hoja de cálculo válida: %2.").arg(fileName, why),
                    QStringLiteral("FlexGrid"));
}

void put(std::vector<QStringList> &table, int row, int col, const QString &text)
{
    if (row < 0 || row >= kMaxSheetRows || col < 0 || col >= kMaxSheetCols)
        return;
    if (static_cast<int>(table.size()) <= row)
        table.resize(static_cast<std::size_t>(row) + 1);
    QStringList &fields = table[static_cast<std::size_t>(row)];
    while (fields.size() <= col)
        fields << QString();
    fields[col] = text;
}

QString dateText(double serial)
{
    return vb::CStr(vb::Variant(vb::Date{serial}));
}

// ---- .xlsx ---------------------------------------------------------------------------------

class ZipArchive {
public:
    explicit ZipArchive(const QString &fileName)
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

    // The entry's bytes; null when there is no such entry.
    QByteArray read(const QString &name) const
    {
        zip_stat_t stat;
        const QByteArray entry = name.toUtf8();
        if (zip_stat(m_zip, entry.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return {};
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(m_zip, entry.constData(), 0), &zip_fclose);
        if (!file)
            return {};
        QByteArray data(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(file.get(), data.data(), stat.size);
        if (got != static_cast<zip_int64_t>(stat.size))
            return {};
        return data;
    }

private:
    zip_t *m_zip = nullptr;
};

// "AB12" -> column 27 (0-based), row 11 (0-based).
bool parseReference(QStringView ref, int &row, int &col)
{
    col = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    bool ok = false;
    row = ref.mid(i).toInt(&ok) - 1;
    --col;
    return ok && i > 0 && col >= 0 && row >= 0;
}

QString firstSheetPath(const ZipArchive &zip)
{
    QString relationId;
    QXmlStreamReader workbook(zip.read(QStringLiteral("xl/workbook.xml")));
    while (!workbook.atEnd() && relationId.isEmpty()) {
        if (workbook.readNext() == QXmlStreamReader::StartElement && workbook.name() == QLatin1String("sheet"))
            for (const QXmlStreamAttribute &a : workbook.attributes())
                if (a.name() == QLatin1String("id"))
                    relationId = a.value().toString();
    }
    QXmlStreamReader rels(zip.read(QStringLiteral("xl/_rels/workbook.xml.rels")));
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

QStringList sharedStrings(const ZipArchive &zip)
{
    QStringList strings;
    QXmlStreamReader xml(zip.read(QStringLiteral("xl/sharedStrings.xml")));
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
                strings << current;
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
    QXmlStreamReader xml(zip.read(QStringLiteral("xl/styles.xml")));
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

std::vector<QStringList> readXlsx(const QString &fileName)
{
    const ZipArchive zip(fileName);
    if (!zip.isOpen())
        badFile(fileName, QStringLiteral("el archivo comprimido está dañado"));
    const QByteArray sheet = zip.read(firstSheetPath(zip));
    if (sheet.isNull())
        badFile(fileName, QStringLiteral("no tiene hojas"));
    const QStringList strings = sharedStrings(zip);
    const std::vector<bool> dates = dateStyles(zip);

    std::vector<QStringList> table;
    QXmlStreamReader xml(sheet);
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
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            row = ok ? r - 1 : row + 1;
            col = -1;
        } else if (name == QLatin1String("c")) {
            const QXmlStreamAttributes a = xml.attributes();
            int r, c;
            if (parseReference(a.value(QLatin1String("r")), r, c)) {
                row = r;
                col = c;
            } else {
                ++col;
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
            put(table, row, col, text);
        } else if (name == QLatin1String("is")) {
            put(table, row, col, xml.readElementText(QXmlStreamReader::IncludeChildElements));
        }
    }
    if (xml.hasError())
        badFile(fileName, xml.errorString());
    return table;
}

// ---- .xls ----------------------------------------------------------------------------------

std::vector<QStringList> readXls(const QString &fileName)
{
    const void *handle = nullptr;
    if (freexl_open(QFile::encodeName(fileName).constData(), &handle) != FREEXL_OK)
        badFile(fileName, QStringLiteral("el libro está dañado o no se puede leer"));
    std::unique_ptr<const void, void (*)(const void *)> guard(handle, [](const void *h) { freexl_close(h); });
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK)
        badFile(fileName, QStringLiteral("no tiene hojas"));
    std::vector<QStringList> table;
    table.reserve(rows);
    for (unsigned int r = 0; r < rows; ++r) {
        QStringList fields;
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue cell;
            QString text;
            if (freexl_get_cell_value(handle, r, c, &cell) == FREEXL_OK) {
                switch (cell.type) {
                case FREEXL_CELL_INT:
                    text = vb::CStr(vb::Variant(static_cast<int32_t>(cell.value.int_value)));
                    break;
                case FREEXL_CELL_DOUBLE:
                    text = vb::CStr(vb::Variant(cell.value.double_value));
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    text = QString::fromUtf8(cell.value.text_value);
                    break;
                case FREEXL_CELL_DATE:
                    text = vb::CStr(vb::Variant(vb::fromQDate(
                        QDate::fromString(QString::fromUtf8(cell.value.text_value), Qt::ISODate))));
                    break;
                case FREEXL_CELL_DATETIME:
                    text = vb::CStr(vb::Variant(vb::fromQDateTime(QDateTime::fromString(
                        QString::fromUtf8(cell.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss")))));
                    break;
                case FREEXL_CELL_TIME: {
                    const QTime time = QTime::fromString(QString::fromUtf8(cell.value.text_value), Qt::ISODate);
                    text = dateText(time.msecsSinceStartOfDay() / 86'400'000.0);
                    break;
                }
                default:
                    break;
                }
            }
            fields << text;
        }
        while (!fields.isEmpty() && fields.back().isEmpty())
            fields.removeLast();
        table.push_back(fields);
    }
    return table;
}

} // namespace

std::vector<QStringList> readSpreadsheet(const QString &fileName)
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
        return readXlsx(fileName);
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return readXls(fileName);
    badFile(fileName, QStringLiteral("no es un libro de Excel"));
}

} // namespace grid
