#include "grid/flexgrid.h"
#include "grid/gridfile.h"
#include "grid/sheetreader.h"
#include "gridtest.h"
#include "vb/error.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <tuple>

namespace {

QString dataFile(const char *name)
{
    return QStringLiteral(ACC_TEST_DATA_DIR "/data/") + QString::fromUtf8(name);
}

std::vector<std::tuple<int, int, QString>> cellsOf(const grid::Sheet &sheet)
{
    std::vector<std::tuple<int, int, QString>> cells;
    for (const grid::SheetCell &cell : sheet.cells)
        cells.emplace_back(cell.row, cell.col, cell.text);
    return cells;
}

class SheetReaderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The smallest .xlsx the reader takes: a workbook without its index, so the first sheet is
    // found where spreadsheet programs put it.
    QString workbookWithSheet(const QByteArray &sheetXml)
    {
        const QString path = dir.filePath(QStringLiteral("libro.xlsx"));
        int error = 0;
        zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(archive, nullptr);
        zip_source_t *source = zip_source_buffer(archive, sheetXml.constData(), zip_uint64_t(sheetXml.size()), 0);
        EXPECT_GE(zip_file_add(archive, "xl/worksheets/sheet1.xml", source, 0), 0);
        EXPECT_EQ(zip_close(archive), 0);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(SheetReaderTest, OnlyTheCellsPresentAreKept)
{
    // 2000 rows of one cell each in the sheet's last column: no row is padded out to it.
    const grid::Sheet sheet = grid::readSpreadsheet(dataFile("xlsx-wide-rows-2000.xlsx"));
    EXPECT_EQ(sheet.rows, 2000);
    EXPECT_EQ(sheet.cols, 16384);
    ASSERT_EQ(sheet.cells.size(), 2000u);
    EXPECT_EQ(sheet.cells.back().row, 1999);
    EXPECT_EQ(sheet.cells.back().col, 16383);
    EXPECT_EQ(sheet.cells.back().text, QStringLiteral("1"));
}

TEST_F(SheetReaderTest, PositionsOutsideTheSheetHoldNothing)
{
    // Column MWLQKXA is far past the last one; counted in 32 bits it would wrap round to E.
    const QString path = workbookWithSheet(
        "<worksheet><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"str\"><v>a</v></c><c r=\"XFE1\"><v>1</v></c>"
        "<c r=\"MWLQKXA1\"><v>2</v></c><c><v>3</v></c></row>"
        "<row r=\"2147483647\"><c><v>4</v></c></row>"
        "<row><c><v>5</v></c></row>"
        "<row r=\"-2147483648\"><c><v>6</v></c></row>"
        "<row r=\"3\"><c r=\"XFD1048576\" t=\"str\"><v>corner</v></c><c r=\"A1048577\"><v>7</v></c></row>"
        "</sheetData></worksheet>");
    const grid::Sheet sheet = grid::readSpreadsheet(path);
    EXPECT_EQ(sheet.rows, 1'048'576);
    EXPECT_EQ(sheet.cols, 16'384);
    const std::vector<std::tuple<int, int, QString>> expected = {
        {0, 0, QStringLiteral("a")},
        {1'048'575, 16'383, QStringLiteral("corner")},
    };
    EXPECT_EQ(cellsOf(sheet), expected);
}

TEST_F(SheetReaderTest, DamagedWorkbooksGiveAClearErrorAndLeaveTheGrid)
{
    // A part claiming 2^62 bytes, a binary workbook FreeXL cannot decode, and a part larger than
    // the caller allows.
    const QString tooLarge = workbookWithSheet("<worksheet><sheetData><row><c><v>1</v></c></row></sheetData></worksheet>");
    EXPECT_EQ(vbErrorOf([&] { grid::readSpreadsheet(tooLarge, 20); }), 321);
    EXPECT_EQ(grid::readSpreadsheet(tooLarge, 200).cells.size(), 1u);

    for (const char *name : {"xlsx-zip64-declared-size.xlsx", "xls-freexl-iconv-overread.xls"}) {
        SCOPED_TRACE(name);
        grid::FlexGrid g;
        g.setRows(3);
        g.setTextMatrix(2, 1, QStringLiteral("sigue"));
        EXPECT_EQ(vbErrorOf([&] { g.LoadGrid(dataFile(name), grid::fileExcel); }), 321);
        EXPECT_EQ(g.Rows(), 3);
        EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("sigue"));
    }
    // A binary workbook whose sheet claims 65536 rows of 256 columns: FreeXL would size a cell
    // table of 256 MB from the claim before reading a cell.
    try {
        grid::readSpreadsheet(dataFile("xls-claimed-dimensions.xls"), 32 * 1024 * 1024);
        ADD_FAILURE() << "read";
    } catch (const vb::Error &error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral("65536 filas y 256 columnas")))
            << error.description().toStdString();
    }
    // Damaged sheets that repeat their DIMENSIONS record: FreeXL loses the first cell table, or
    // frees a pointer it never allocated when the workbook's entry is damaged as well. Both are
    // refused before FreeXL opens them.
    const std::pair<const char *, const char *> repeated[] = {
        {"xls-repeated-dimensions.xls", "una hoja repite sus dimensiones"},
        {"xls-repeated-dimensions-hidden-name.xls", "el libro está dañado"}};
    for (const auto &[name, reason] : repeated) {
        SCOPED_TRACE(name);
        try {
            grid::readSpreadsheet(dataFile(name), 32 * 1024 * 1024);
            ADD_FAILURE() << "read";
        } catch (const vb::Error &error) {
            EXPECT_TRUE(error.description().contains(QString::fromUtf8(reason))) << error.description().toStdString();
        }
    }
}

} // namespace
