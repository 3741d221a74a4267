/*
 * Tests saving and loading a grid through its file formats: the native state file, comma- and
 * tab-separated text, and spreadsheet workbooks. A fixture gives each test a fresh temporary
 * directory and a sample grid with text, typed row and cell data, column formats, borders, a
 * picture, and hidden rows and columns. Tests save a grid, sometimes read or tamper with the
 * bytes, load them into a second grid and compare the two. Round trips are checked cell by cell
 * through the engine's format lookup. Damaged input must raise a vb::Error and leave the target
 * grid as it was, and one test checks the workbook with an external Python reader.
 */
#include "grid/flexgrid.h"
#include "grid/gridfile.h"
#include "gridtest.h"

#include "vb/conversion.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

using grid::FlexGrid;

namespace {

// Wraps an int as a 32-bit Variant for the row, column and value arguments of Cell and setCell.
vb::Variant v(int value)
{
    return vb::Variant(static_cast<int32_t>(value));
}

// Passed as a left-out optional argument; in setCell the shown calls pass it for the end row and
// column so that only the one cell is set.
const vb::Variant missing = vb::Variant::missing();

// Yields an empty array when the file cannot be opened, so a missing file reads as empty content
// instead of failing here.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper records the failure and returns from this helper only, so the
// calling test goes on running.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// One tab-joined string per row, from column 0 to the last, so whole grids can be compared as
// text.
QStringList allTexts(const FlexGrid &g)
{
    QStringList rows;
    for (int r = 0; r < g.Rows(); ++r)
        rows << g.engine().rangeText(r, 0, r, g.Cols() - 1);
    return rows;
}

class GridFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Every file lives inside the temporary directory, which goes away with the fixture.
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    // A small entries-like grid with typed data, formats and layout.
    void buildSample(FlexGrid &g)
    {
        // With no columns left, the format string alone defines them: the leading "|" gives an
        // empty column 0, then three headed columns, with ">" making column 3 right-aligned.
        g.setCols(0);
        g.setFormatString(QStringLiteral("|<Cuenta|<Detalle|>Importe"));
        g.setRows(5);
        g.setTextMatrix(1, 1, QStringLiteral("1.1.01"));
        // The comma and the quotes make comma-text export quote the field and double the inner
        // quotes.
        g.setTextMatrix(1, 2, QStringLiteral("Caja, \"chica\""));
        // Column 3's format "#,##0.00" turns this into "1.500,25" and the "-20" below into
        // "-20,00" in the comma-text export.
        g.setTextMatrix(1, 3, QStringLiteral("1500,25"));
        g.setTextMatrix(2, 1, QStringLiteral("2.1.01"));
        g.setTextMatrix(2, 3, QStringLiteral("-20"));
        g.setTextMatrix(3, 2, QStringLiteral("oculta"));
        // An embedded newline, which comma text must keep inside one quoted field.
        g.setTextMatrix(4, 2, QStringLiteral("línea\nsegunda"));
        g.setColFormat(3, QStringLiteral("#,##0.00"));
        g.setRowData(1, vb::Variant(int32_t(1001)));
        g.setRowData(2, vb::Variant(vb::Date{45000.5}));
        g.setCell(grid::cpData, v(1), v(1), missing, missing, vb::Variant(vb::Currency{15002500}));
        g.setCell(grid::cpData, v(2), v(1), missing, missing, vb::Variant(QStringLiteral("clave")));
        // Colours the range of rows 1 to 2 and columns 1 to 3; the round-trip test reads it back
        // at its far corner (2,3).
        g.setCell(grid::cpBackColor, v(1), v(1), v(2), v(3), v(0x00C0FFEE));
        g.setCell(grid::cpFontBold, v(2), v(2), missing, missing, vb::Variant(true));
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        // Sets the picture directly on the engine's format for cell (2,3).
        g.engine().updateFormat(2, 3, [&](grid::CellFormat &f) { f.setPicture(picture); });
        // CellBorder acts on the selection, so this Select picks the cells that get the border.
        g.Select(1, 1, v(2), v(2));
        g.CellBorder(0x000000, 1, 1, 1, 1, 1, -1);
        g.setRowHeight(2, 600);
        // Comma text written with "fv" keeps this hidden row, while the export with 7 leaves it
        // out.
        g.setRowHidden(3, true);
        // Every export shown leaves out this hidden column 0.
        g.setColHidden(0, true);
        g.setIsSubtotal(1, true);
        g.setBackColorAlternate(0x00EEEEEE);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(GridFileTest, StateRoundTripsEverythingAndIgnoresTrailingData)
{
    FlexGrid original;
    buildSample(original);
    original.SaveGrid(path("estado.qgr"), grid::fileAll);

    // A caller reads the file as text, appends its own section and writes it back.
    QString text = QString::fromUtf8(readFile(path("estado.qgr")));
    // The file is rewritten with CRLF line endings and an extra section, so loading must accept
    // both the changed endings and trailing data after the grid block.
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    text += QStringLiteral("[FILTROS]\r\nCuenta=1.1.01\r\n");
    writeFile(path("estado.qgr"), text.toUtf8());

    FlexGrid loaded;
    loaded.LoadGrid(path("estado.qgr"), grid::fileAll);
    EXPECT_EQ(allTexts(loaded), allTexts(original));
    EXPECT_EQ(loaded.FixedRows(), 1);
    EXPECT_EQ(loaded.FormatString(), original.FormatString());
    EXPECT_EQ(loaded.ColFormat(3), QStringLiteral("#,##0.00"));
    EXPECT_EQ(loaded.ColAlignment(3), grid::alignRightCenter);
    EXPECT_EQ(loaded.RowData(1).type(), vb::VarType::Long);
    EXPECT_EQ(loaded.RowData(1).asLong(), 1001);
    EXPECT_EQ(loaded.RowData(2).type(), vb::VarType::Date);
    EXPECT_EQ(loaded.RowData(2).asDate().serial, 45000.5);
    EXPECT_EQ(loaded.Cell(grid::cpData, v(1), v(1)).asCurrency().scaled, 15002500);
    EXPECT_EQ(loaded.Cell(grid::cpData, v(2), v(1)).asString(), QStringLiteral("clave"));
    EXPECT_EQ(loaded.Cell(grid::cpBackColor, v(2), v(3)).asLong(), 0x00C0FFEE);
    EXPECT_TRUE(loaded.Cell(grid::cpFontBold, v(2), v(2)).asBool());
    // Both formats must be either absent or equal, for every cell in rows 1 to 4 and columns 0 to
    // 3.
    for (int r = 1; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            const std::optional<grid::CellFormat> a = original.engine().format(r, c);
            const std::optional<grid::CellFormat> b = loaded.engine().format(r, c);
            ASSERT_EQ(a.has_value(), b.has_value()) << r << "," << c;
            if (a) {
                EXPECT_TRUE(*a == *b) << r << "," << c;
            }
        }
    EXPECT_EQ(loaded.RowHeight(2), 600);
    EXPECT_TRUE(loaded.RowHidden(3));
    EXPECT_TRUE(loaded.ColHidden(0));
    EXPECT_TRUE(loaded.IsSubtotal(1));
    EXPECT_EQ(loaded.BackColorAlternate(), 0x00EEEEEE);
}

// A wide row's cells, with gaps between them and looks, data or both, all come back.
TEST_F(GridFileTest, StateRoundTripsEveryCellOfAWideRow)
{
    // 400 columns make one row hold many cells, with gaps between them.
    constexpr int kCols = 400;
    FlexGrid original;
    original.setCols(kCols);
    original.setRows(3);
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    // Only columns with c % 4 == 0 get no format. The others get a colour (1, 3), data (2, 3) or
    // both (3). Font sizes fall only where c % 12 == 3, which is always a "both" column, and
    // pictures only where c % 50 == 1, which is always a coloured column.
    original.engine().updateRowFormats(1, 0, kCols - 1, [&](int c, grid::CellFormat &f) {
        if (c % 4 == 1 || c % 4 == 3)
            f.backColor = 0x100 + c % 7;
        if (c % 4 >= 2)
            f.data = v(c);
        if (c % 12 == 3)
            f.setFontSize(8.0f + c % 5);
        if (c % 50 == 1)
            f.setPicture(picture);
    });
    original.SaveGrid(path("ancha.qgr"), grid::fileAll);
    FlexGrid loaded;
    loaded.LoadGrid(path("ancha.qgr"), grid::fileAll);

    int formatted = 0;
    for (int c = 0; c < kCols; ++c) {
        const std::optional<grid::CellFormat> expected = original.engine().format(1, c);
        const std::optional<grid::CellFormat> read = loaded.engine().format(1, c);
        ASSERT_EQ(expected.has_value(), read.has_value()) << c;
        if (read) {
            EXPECT_TRUE(*expected == *read) << c;
            ++formatted;
        }
    }
    // Three formatted columns in every four: 400 * 3 / 4 = 300.
    EXPECT_EQ(formatted, kCols * 3 / 4);
}

// A picture and a font of a cell's own live in a block apart from its other settings: they
// travel with the cell, survive a save, and the block goes once neither is set.
TEST_F(GridFileTest, PictureAndFontOfACellTravelWithItAndClearOneByOne)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(4);
    g.setTextMatrix(1, 1, QStringLiteral("b"));
    g.setTextMatrix(2, 1, QStringLiteral("c"));
    g.setTextMatrix(3, 1, QStringLiteral("a"));
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // Cell (2,2) gets the picture and font extras plus an ordinary colour, so both parts of its
    // format can be checked after moves and saves.
    g.setCellPicture(2, 2, 2, 2, picture);
    g.setCell(grid::cpPictureAlignment, v(2), v(2), missing, missing, v(grid::alignRightCenter));
    g.setCell(grid::cpFontName, v(2), v(2), missing, missing, vb::Variant(QStringLiteral("Serif")));
    g.setCell(grid::cpFontSize, v(2), v(2), missing, missing, vb::Variant(14.0f));
    g.setCell(grid::cpBackColor, v(2), v(2), missing, missing, v(0x00FF00));

    const auto expectLook = [&](const FlexGrid &grid, int row) {
        const grid::CellFormat *f = grid.engine().look(row, 2);
        ASSERT_NE(f, nullptr) << row;
        EXPECT_EQ(f->picture().pixelColor(1, 1), QColor(Qt::red)) << row;
        EXPECT_EQ(grid.Cell(grid::cpPictureAlignment, v(row), v(2)).asInteger(), grid::alignRightCenter);
        EXPECT_EQ(grid.Cell(grid::cpFontName, v(row), v(2)).asString(), QStringLiteral("Serif"));
        EXPECT_EQ(grid.Cell(grid::cpFontSize, v(row), v(2)).asSingle(), 14.0f);
        EXPECT_EQ(f->backColor, 0x00FF00);
    };
    // Row 2 ("c") moves to position 3 and row 3 ("a") shifts up, so the look must follow the moved
    // row and leave (2,2) without a format.
    g.engine().moveRow(2, 3);
    EXPECT_FALSE(g.engine().format(2, 2));
    expectLook(g, 3);
    g.engine().sort(grid::sortStringDescending, 1, 1, 3, 1); // "c", the moved row, goes first
    expectLook(g, 1);
    // Row 3 now holds "a", which never had a format.
    EXPECT_FALSE(g.engine().format(3, 2));

    g.SaveGrid(path("celda.qgr"), grid::fileAll);
    FlexGrid loaded;
    loaded.LoadGrid(path("celda.qgr"), grid::fileAll);
    expectLook(loaded, 1);
    EXPECT_TRUE(*loaded.engine().format(1, 2) == *g.engine().format(1, 2));

    // A copy shares the block until one of them changes it.
    grid::CellFormat copy = *g.engine().format(1, 2);
    copy.setFontName(QStringLiteral("Mono"));
    EXPECT_EQ(g.engine().format(1, 2)->fontName(), QStringLiteral("Serif"));
    EXPECT_FALSE(copy == *g.engine().format(1, 2));

    // Clearing them one by one: the block stays while any is set, then the cell keeps its
    // colour alone, and without it no format at all.
    g.setCell(grid::cpPicture, v(1), v(2), missing, missing, vb::Variant(QString()));
    g.setCell(grid::cpFontName, v(1), v(2), missing, missing, vb::Variant(QString()));
    g.setCell(grid::cpPictureAlignment, v(1), v(2), missing, missing, v(0));
    ASSERT_TRUE(g.engine().format(1, 2));
    EXPECT_TRUE(g.engine().format(1, 2)->hasExtras());
    EXPECT_TRUE(g.engine().format(1, 2)->picture().isNull());
    // Setting size 0.0 clears the last extra, so hasExtras turns false while the colour keeps the
    // format alive.
    g.setCell(grid::cpFontSize, v(1), v(2), missing, missing, vb::Variant(0.0f));
    ASSERT_TRUE(g.engine().format(1, 2));
    EXPECT_FALSE(g.engine().format(1, 2)->hasExtras());
    grid::CellFormat colourOnly;
    colourOnly.backColor = 0x00FF00;
    EXPECT_TRUE(*g.engine().format(1, 2) == colourOnly);
    // A colour of 0 leaves nothing set, so the cell loses its format entirely.
    g.setCell(grid::cpBackColor, v(1), v(2), missing, missing, v(0));
    EXPECT_FALSE(g.engine().format(1, 2));
}

TEST_F(GridFileTest, DamagedOrForeignStateFilesFailAndLeaveTheGridAlone)
{
    FlexGrid source;
    buildSample(source);
    source.SaveGrid(path("bueno.qgr"), grid::fileAll);
    const QByteArray good = readFile(path("bueno.qgr"));
    // The state file starts with a one-line text header; everything after the first newline is the
    // base64 body.
    const qsizetype headerEnd = good.indexOf('\n');

    QByteArray flipped = good;
    // Changes one character of the encoded body to whichever of 'A' or 'B' it is not, so the byte
    // always differs from the original.
    flipped[headerEnd + 10] = flipped[headerEnd + 10] == 'A' ? 'B' : 'A';
    QByteArray newer = good;
    // Raises the version field in the header.
    newer.replace("ACCGRID 1 ", "ACCGRID 9 ");
    // The checksum guards against accidents only: a crafted file frames any payload correctly.
    const auto framed = [](const QByteArray &payload) {
        const QByteArray encoded = payload.toBase64();
        return "ACCGRID 1 " + QByteArray::number(encoded.size()) + ' '
            + QByteArray::number(qChecksum(payload)) + '\n' + encoded + '\n';
    };
    // Decodes the body back to raw bytes, dropping the newlines around the base64 text.
    QByteArray payload = QByteArray::fromBase64(good.mid(headerEnd + 1).replace("\n", ""));
    payload.replace(0, 4, QByteArray("\x02\x62\x5A\x00", 4)); // 40,000,000 rows
    // One row of no columns whose row data is an array of two thousand million elements.
    QByteArray hugeArray;
    {
        // A fixed stream version gives the hand-built bytes a fixed layout.
        QDataStream out(&hugeArray, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << qint32(1) << qint32(0) << qint32(0) << qint32(0) << qint32(0) << qint32(0)
            << qint32(0) << false << quint16(vb::VarType::Array) << qint32(1) << qint32(0)
            << qint32(2'000'000'000);
    }
    struct Case {
        const char *name;
        QByteArray content;
    };
    const Case cases[] = {
        {"empty", {}},
        {"foreign text", "Cuenta;Importe\n1.1.01;20\n"},
        {"truncated", good.left(good.size() / 2)},
        {"changed byte", flipped},
        {"newer version", newer},
        {"bad header", "ACCGRID x y z\n" + good.mid(headerEnd + 1)},
        {"rows beyond the data", framed(payload)},
        {"array beyond the data", framed(hugeArray)},
        {"block length beyond the file", "ACCGRID 1 9999999999999999 0\nAAAA\n"},
    };
    FlexGrid target;
    target.setRows(3);
    target.setTextMatrix(1, 1, QStringLiteral("intacta"));
    // Every case must throw, and the target must keep its three rows and its text afterwards.
    for (const Case &c : cases) {
        writeFile(path("malo.qgr"), c.content);
        try {
            target.LoadGrid(path("malo.qgr"), grid::fileAll);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const vb::Error &e) {
            // Every damaged or foreign case gives the same error number and some description.
            EXPECT_EQ(e.number(), 321) << c.name;
            EXPECT_FALSE(e.description().isEmpty());
        }
        EXPECT_EQ(target.Rows(), 3) << c.name;
        EXPECT_EQ(target.TextMatrix(1, 1), QStringLiteral("intacta")) << c.name;
    }
    // A missing file gives a different error number from a damaged one.
    EXPECT_EQ(vbErrorOf([&] { target.LoadGrid(path("no-existe.qgr"), grid::fileAll); }), 53);
    // Saving with the format value 2 must fail with its own error number.
    EXPECT_EQ(vbErrorOf([&] { target.SaveGrid(path("x.qgr"), 2); }), 5);
}

TEST_F(GridFileTest, CommaTextWritesTheChosenCellsAndReadsQuotedFields)
{
    FlexGrid g;
    buildSample(g);
    // The hidden column 0 stays out: text cannot hide it.
    g.SaveGrid(path("datos.csv"), grid::fileCommaText, vb::Variant(QStringLiteral("fv")));
    EXPECT_EQ(QString::fromUtf8(readFile(path("datos.csv"))),
              QStringLiteral("Cuenta,Detalle,Importe\r\n"
                             "1.1.01,\"Caja, \"\"chica\"\"\",\"1.500,25\"\r\n"
                             "2.1.01,,\"-20,00\"\r\n"
                             ",oculta,\r\n"
                             ",\"línea\nsegunda\",\r\n"));
    g.SaveGrid(path("datos7.csv"), grid::fileCommaText, v(7));
    EXPECT_EQ(QString::fromUtf8(readFile(path("datos7.csv"))),
              QStringLiteral("Cuenta,Detalle,Importe\r\n"
                             "1.1.01,\"Caja, \"\"chica\"\"\",\"1.500,25\"\r\n"
                             "2.1.01,,\"-20,00\"\r\n"
                             ",\"línea\nsegunda\",\r\n"));

    // Loading puts the fields from the first scrollable cell on, as the import screen expects.
    FlexGrid imported;
    // Starting from no rows and one fixed column shows that the loader adds rows and places the
    // fields from column 1: three fields plus the fixed column give 4 columns, and the five lines
    // of datos.csv give 5 rows.
    imported.setRows(0);
    imported.setCols(2);
    imported.setFixedCols(1);
    imported.LoadGrid(path("datos.csv"), grid::fileCommaText);
    EXPECT_EQ(imported.Rows(), 5);
    EXPECT_EQ(imported.Cols(), 4);
    EXPECT_EQ(imported.engine().rangeText(1, 1, 1, 3), QStringLiteral("1.1.01\tCaja, \"chica\"\t1.500,25"));
    EXPECT_EQ(imported.TextMatrix(4, 2), QStringLiteral("línea\nsegunda"));

    // Windows-1252 text that is not UTF-8 still reads.
    writeFile(path("ansi.csv"), QByteArray("a\xF1o,\"x,y\"\r\n"));
    imported.LoadGrid(path("ansi.csv"), grid::fileCommaText);
    // The second load replaces the earlier contents, so only its one line remains.
    EXPECT_EQ(imported.Rows(), 1);
    EXPECT_EQ(imported.engine().rangeText(0, 1, 0, 2), QStringLiteral("año\tx,y"));
}

TEST_F(GridFileTest, TextExportsNeutraliseCellsASpreadsheetWouldRunAsFormulas)
{
    FlexGrid g;
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setCols(1);
    // Text starting with "=", "+", "-", "@", a tab or a carriage return gets a leading apostrophe,
    // as does a lone "-". Numbers such as "-12,50", "-1.500,25" and "+7" stay as they are, and so
    // does an "=" later in the text.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("=HYPERLINK(\"http://x\")"), QStringLiteral("'=HYPERLINK(\"http://x\")")},
        {QStringLiteral("+1+cmd|' /C calc'!A0"), QStringLiteral("'+1+cmd|' /C calc'!A0")},
        {QStringLiteral("-2+3"), QStringLiteral("'-2+3")},
        {QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
        {QStringLiteral("\t=1"), QStringLiteral("'\t=1")},
        {QStringLiteral("\r=1"), QStringLiteral("'\r=1")},
        {QStringLiteral("-"), QStringLiteral("'-")},
        {QStringLiteral("-12,50"), QStringLiteral("-12,50")},
        {QStringLiteral("-1.500,25"), QStringLiteral("-1.500,25")},
        {QStringLiteral("+7"), QStringLiteral("+7")},
        {QStringLiteral("a=b"), QStringLiteral("a=b")},
    };
    g.setRows(int(std::size(cases)));
    for (int r = 0; r < g.Rows(); ++r)
        g.setTextMatrix(r, 0, cases[r].first);
    g.SaveGrid(path("f.txt"), grid::fileTabText);
    g.SaveGrid(path("f.csv"), grid::fileCommaText);
    const QStringList tab = QString::fromUtf8(readFile(path("f.txt"))).split(QStringLiteral("\r\n"));
    // parseCsv undoes the quoting, so both exports can be compared with the same expected strings.
    const std::vector<QStringList> csv = grid::parseCsv(QString::fromUtf8(readFile(path("f.csv"))));
    for (int r = 0; r < g.Rows(); ++r) {
        EXPECT_EQ(tab.value(r), cases[r].second) << r;
        ASSERT_GT(csv.size(), size_t(r));
        EXPECT_EQ(csv[r].value(0), cases[r].second) << r;
    }
}

TEST_F(GridFileTest, SpreadsheetIsWrittenAsXlsxAndReadBack)
{
    FlexGrid g;
    buildSample(g);
    // Even with an .xls name, fileExcel writes a ZIP container, as the check on the first bytes
    // shows.
    g.SaveGrid(path("libro.xls"), grid::fileExcel, v(5));
    EXPECT_TRUE(readFile(path("libro.xls")).startsWith("PK\x03\x04")) << "Office Open XML, whatever the name";

    FlexGrid back;
    back.setRows(0);
    back.setFixedCols(0);
    // With no fixed columns the header lands in row 0 and the empty header of column 0 comes back
    // as an empty first field.
    back.LoadGrid(path("libro.xls"), grid::fileExcel);
    ASSERT_EQ(back.Rows(), 5);
    EXPECT_EQ(back.engine().rangeText(0, 0, 0, 3), QStringLiteral("\tCuenta\tDetalle\tImporte"));
    // The workbook gives back the stored text "1500,25", not the formatted "1.500,25" that comma
    // text writes.
    EXPECT_EQ(back.engine().rangeText(1, 1, 1, 3), QStringLiteral("1.1.01\tCaja, \"chica\"\t1500,25"));
    EXPECT_EQ(back.TextMatrix(2, 3), QStringLiteral("-20"));
    EXPECT_EQ(back.TextMatrix(4, 2), QStringLiteral("línea\nsegunda"));

    writeFile(path("no.xls"), "esto no es un libro");
    // A file that is not a workbook gives the same error number as a damaged state file, and the
    // failed loads leave the five rows in place.
    EXPECT_EQ(vbErrorOf([&] { back.LoadGrid(path("no.xls"), grid::fileExcel); }), 321);
    EXPECT_EQ(vbErrorOf([&] { back.LoadGrid(path("falta.xlsx"), grid::fileExcel); }), 53);
    EXPECT_EQ(back.Rows(), 5);
}

// Read back by a spreadsheet library the writer does not share: what a user's spreadsheet
// program sums.
TEST_F(GridFileTest, SpreadsheetGetsShownNumbersAsNumbersAndCodesAsText)
{
    FlexGrid g;
    g.setCols(0);
    g.setFormatString(QStringLiteral("Id|<Código|Cuenta|>Debe|Saldo|Asiento|Nº|Texto"));
    // Column 7 is typed String, so its "15" to "18" stay text in the workbook.
    g.setColDataType(7, static_cast<int>(vb::VarType::String));
    const char *filas[][8] = {
        {"3", "1.1", "Caja", "12.406.264,20", "(5,00)", "1234", "0001-00000012", "15"},
        {"4", "1.1.01", "Banco", "", "3,00 €", "88", "0007", "16"},
        {"5", "1.100", "Otra", "2,5", "-1.000,00", "7", "12", "17"},
        {"6", "2", "Total", "0,30", "4-", "9", "", "18"},
    };
    g.setRows(5);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c)
            g.setTextMatrix(r + 1, c, QString::fromUtf8(filas[r][c]));
    g.setColWidth(0, 0);
    // The expected output shows that shown numbers become numbers: "(5,00)" is written as -5 with
    // format "0.00;(0.00)", "3,00 €" as 3 with a euro format, and "4-" as -4 with "0;0-". Codes
    // such as "1.1", "1.100", "0001-00000012" and "0007" stay strings, and empty cells stay empty.
    g.SaveGrid(path("balancete.xlsx"), grid::fileExcel, v(5));

    QProcess lector;
    // Needs /usr/bin/python3 with openpyxl. The script prints each data row's type initial and
    // value, the sum of column D with four number formats, and whether column A is hidden with a
    // width above zero.
    lector.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(
        "import sys, openpyxl\n"
        "h = openpyxl.load_workbook(sys.argv[1]).active\n"
        "for fila in h.iter_rows(min_row=2):\n"
        "    print('|'.join(type(c.value).__name__[0] + ':' + str(c.value) for c in fila))\n"
        "print(sum(c.value for c in h['D'][1:] if c.value), h['D2'].number_format, h['E2'].number_format,"
        " h['E3'].number_format, h['E5'].number_format)\n"
        "print(h.column_dimensions['A'].hidden, h.column_dimensions['A'].width > 0)\n"),
        path("balancete.xlsx")});
    ASSERT_TRUE(lector.waitForFinished(30000));
    // The sum 12406264.2 + 2.5 + 0.3 = 12406267.0 shows that column D's three values are read as
    // numbers. Column A, width 0 in the grid, is written as hidden, still with a positive width.
    // Standard error is printed when the output differs.
    EXPECT_EQ(QString::fromUtf8(lector.readAllStandardOutput()).trimmed(),
              QStringLiteral(
                  "i:3|s:1.1|s:Caja|f:12406264.2|i:-5|i:1234|s:0001-00000012|s:15\n"
                  "i:4|s:1.1.01|s:Banco|N:None|i:3|i:88|s:0007|s:16\n"
                  "i:5|s:1.100|s:Otra|f:2.5|i:-1000|i:7|s:12|s:17\n"
                  "i:6|s:2|s:Total|f:0.3|i:-4|i:9|N:None|s:18\n"
                  "12406267.0 #,##0.00 0.00;(0.00) 0.00 \"€\" 0;0-\n"
                  "True True"))
        << lector.readAllStandardError().toStdString();
}

TEST_F(GridFileTest, ReadsTheOlderBinaryWorkbook)
{
    FlexGrid g;
    g.setRows(0);
    g.setCols(2);
    g.setFixedCols(1);
    // A workbook in the older binary format from the test data folder; the one fixed column puts
    // its three columns from column 1 on, in the file's own order.
    g.LoadGrid(QStringLiteral(ACC_TEST_DATA_DIR "/data/asientos.xls"), grid::fileExcel);
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.engine().rangeText(0, 1, 0, 3), QStringLiteral("Detalle\tCuenta\tImporte"));
    EXPECT_EQ(g.engine().rangeText(1, 1, 1, 3), QStringLiteral("Caja\t1.1.01\t1500,25"));
    EXPECT_EQ(g.engine().rangeText(2, 1, 2, 3), QStringLiteral("Banco\t1.1.02\t-20"));
}
