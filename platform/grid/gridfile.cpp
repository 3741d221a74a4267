/*
 * Loads and saves a FlexGrid in four file kinds chosen by `kind`: the engine's full state through
 * GridState, comma- or tab-separated text, and a spreadsheet workbook written with libxlsxwriter
 * and read through readSpreadsheet. Saving turns the caller's option Variant into ExportOptions
 * and picks the exported rows and columns with exportArea. It then writes text fields with leading
 * formula characters neutralised, or workbook cells with cached formats. Loading reads the whole
 * file, decodes text as UTF-8 with a per-line Windows-1252 fallback, parses it into rows and fills
 * the scrollable cells inside one bulk update. File failures surface as vb::Error thrown by
 * fileError.
 */
#include "gridfile.h"

#include "cellvalue.h"
#include "flexgrid.h"
#include "gridstate.h"
#include "sheetreader.h"

#include "color/vbcolor.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <xlsxwriter.h>

#include <map>

namespace grid {

namespace {

constexpr int kFileAccessError = 75;

// Builds the message from the file name and an optional reason, then throws; being noreturn lets
// callers end a failed check with it.
[[noreturn]] void fileError(int number, const QString &fileName, const QString &why = {})
{
    // Only vb::err::FileNotFound gets the not-found wording; every other number gets the generic
    // access message.
    QString text = number == vb::err::FileNotFound
        ? QStringLiteral("No se encontró el archivo \"%1\".").arg(fileName)
        : QStringLiteral("No se pudo acceder al archivo \"%1\".").arg(fileName);
    if (!why.isEmpty())
        text += QLatin1Char(' ') + why;
    throw vb::Error(number, text, QStringLiteral("FlexGrid"));
}

QByteArray readWholeFile(const QString &fileName)
{
    QFile file(fileName);
    // Checking existence first separates a missing file (FileNotFound) from one that exists but
    // cannot be opened (the access error, with Qt's errorString as the reason).
    if (!file.exists())
        fileError(vb::err::FileNotFound, fileName);
    if (!file.open(QIODevice::ReadOnly))
        fileError(kFileAccessError, fileName, file.errorString());
    return file.readAll();
}

void writeWholeFile(const QString &fileName, const QByteArray &data)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // open, a short write or a failed commit leaves any existing file as it was and raises the
    // access error.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        fileError(kFileAccessError, fileName, file.errorString());
}

// The grid rows and columns an export covers, in grid order; output row i and column j come from
// rows[i] and cols[j], so skipped fixed or hidden ones leave no gaps in the output.
struct ExportArea {
    std::vector<int> rows;
    std::vector<int> cols;
};

// A column hidden by its flag or by a width of 0.
bool columnHidden(const GridEngine &e, int col)
{
    return e.column(col).hidden || e.column(col).width == 0;
}

// Starts at index 0 when fixedCells is set, else at the first scrollable one; with skipHidden,
// rows hidden or folded and columns hidden by flag or by zero width are left out.
ExportArea exportArea(const FlexGrid &grid, const ExportOptions &options)
{
    const GridEngine &e = grid.engine();
    ExportArea area;
    for (int r = options.fixedCells ? 0 : e.fixedRows(); r < e.rows(); ++r)
        if (!options.skipHidden || e.row(r).isVisible())
            area.rows.push_back(r);
    for (int c = options.fixedCells ? 0 : e.fixedCols(); c < e.cols(); ++c)
        if (!options.skipHidden || !columnHidden(e, c))
            area.cols.push_back(c);
    return area;
}

// A spreadsheet opening the text runs a cell that begins with = + - @ (or a tab or carriage
// return before one) as a formula; a leading quote makes it plain text. Amounts such as
// "-1.500,25" are left alone: digits and separators alone never make a formula.
QString withoutFormula(const QString &text)
{
    // Anchored, so the whole text must be an optional sign, a digit, then only digits, dots and
    // commas: "-1.500,25" matches, while "-1+2" and "=SUM(A1)" do not.
    static const QRegularExpression amount(
        QRegularExpression::anchoredPattern(QStringLiteral("[-+]?[0-9][0-9.,]*")));
    static const QString starters = QStringLiteral("=+-@\t\r");
    // Empty text, text starting with any other character, and plain amounts come back unchanged;
    // "@home" becomes "'@home" while "-5" stays "-5".
    if (text.isEmpty() || !starters.contains(text.front()) || amount.match(text).hasMatch())
        return text;
    return QLatin1Char('\'') + text;
}

QString exportText(const GridEngine &e, int row, int col, const ExportOptions &options)
{
    // A formatted export writes what the cell shows (column pattern applied); otherwise the raw
    // cell text.
    return options.formatted ? e.displayText(row, col) : e.textAt(row, col);
}

// Text has no way to hide a column, so a hidden column stays out of it.
void saveText(const FlexGrid &grid, const QString &fileName, const ExportOptions &options, QChar separator)
{
    ExportArea area = exportArea(grid, options);
    // exportArea drops hidden columns only under skipHidden, so here they are dropped whatever the
    // options say.
    std::erase_if(area.cols, [&](int c) { return columnHidden(grid.engine(), c); });
    QString text;
    QStringList fields;
    for (int r : area.rows) {
        fields.clear();
        for (int c : area.cols)
            fields << withoutFormula(exportText(grid.engine(), r, c, options));
        // Tab-separated lines join the fields as they are; any other separator goes through
        // toCsvLine, which quotes the fields that need it. Every line ends with CR LF, and the
        // file is written as UTF-8.
        text += separator == QLatin1Char('\t') ? fields.join(separator) : toCsvLine(fields, separator);
        text += QLatin1String("\r\n");
    }
    writeWholeFile(fileName, text.toUtf8());
}

// What goes to the sheet as a number, column by column: a column typed as text never does, a
// column typed as a number or given a number pattern does wherever its text is a number, and
// any other column does when every text in it is a number as the workstation shows one and the
// script did not align it left as text. Account codes ("1.1.01", "1.1") and numbers with a
// leading zero fail that test and keep the whole column as text.
enum class ColumnKind { Text, Number, Shown };

// True only for the six listed VB numeric types; Boolean, Date, String and every other type count
// as non-numeric.
bool numericType(int dataType)
{
    using T = vb::VarType;
    for (T t : {T::Integer, T::Long, T::Single, T::Double, T::Currency, T::Byte})
        if (dataType == static_cast<int>(t))
            return true;
    return false;
}

bool alignedLeft(int alignment)
{
    return alignment == alignLeftTop || alignment == alignLeftCenter || alignment == alignLeftBottom;
}

// A VB number pattern that a spreadsheet reads the same way; named formats and date patterns
// (whose letters differ) are left to the spreadsheet's general format.
QByteArray spreadsheetNumberFormat(const QString &pattern)
{
    // Any letter rejects the pattern, which covers named formats and date patterns; a pattern with
    // no 0 or # placeholder is rejected too. So "#,##0.00" passes, while "Currency" and
    // "dd/mm/yyyy" give an empty result.
    if (pattern.isEmpty() || pattern.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
        return {};
    if (!pattern.contains(QLatin1Char('0')) && !pattern.contains(QLatin1Char('#')))
        return {};
    return pattern.toUtf8();
}

// Writes one worksheet: run() sets each column's width and kind, then writes each exported cell as
// a number, a string or a formatted blank. It holds the workbook handle and a cache of formats
// keyed by look; the destructor closes a workbook that run() left open by throwing.
class XlsxExport {
public:
    XlsxExport(const FlexGrid &grid, const QString &fileName, const ExportOptions &options)
        : m_grid(grid), m_fileName(fileName), m_options(options)
    {
    }

    void run()
    {
        const QByteArray path = QFile::encodeName(m_fileName);
        lxw_workbook_options workbookOptions{};
        // With constant_memory off the library keeps the whole sheet in memory instead of flushing
        // it row by row.
        workbookOptions.constant_memory = LXW_FALSE;
        m_workbook = workbook_new_opt(path.constData(), &workbookOptions);
        if (!m_workbook)
            fileError(kFileAccessError, m_fileName);
        lxw_worksheet *sheet = workbook_add_worksheet(m_workbook, nullptr);
        const GridEngine &e = m_grid.engine();
        const ExportArea area = exportArea(m_grid, m_options);
        std::vector<ColumnKind> kinds;
        for (std::size_t j = 0; j < area.cols.size(); ++j) {
            // A hidden column is written hidden with its own width (twips, 15 to the pixel), or
            // the grid's default when it was hidden by a width of 0, so the user can show it
            // again in the spreadsheet program.
            const int c = area.cols[j];
            const bool hidden = columnHidden(e, c);
            // A visible column uses its current pixel width; a hidden one with ColWidth 1500 twips
            // gets 100 pixels.
            const double pixels = !hidden                ? m_grid.colWidthPx(c)
                                : m_grid.ColWidth(c) > 0 ? m_grid.ColWidth(c) / 15.0
                                                         : m_grid.defaultColWidthPx();
            const double width = pixels / 7.0;
            lxw_row_col_options options{};
            // hidden is set on every pass, but the options are passed only for hidden columns;
            // visible ones get none.
            options.hidden = LXW_TRUE;
            const auto col = static_cast<lxw_col_t>(j);
            worksheet_set_column_opt(sheet, col, col, width, nullptr, hidden ? &options : nullptr);
            // The kind is settled once per column over all exported rows before any cell is
            // written, because a single non-number text turns a whole Shown column into Text.
            kinds.push_back(columnKind(c, area.rows));
        }
        for (std::size_t i = 0; i < area.rows.size(); ++i) {
            const int r = area.rows[i];
            for (std::size_t j = 0; j < area.cols.size(); ++j) {
                const int c = area.cols[j];
                const QString &text = e.textAt(r, c);
                // Cells in fixed rows or columns are never written as numbers, even in a Number
                // column.
                const bool fixed = r < e.fixedRows() || c < e.fixedCols();
                const std::optional<ShownNumber> number = fixed ? std::nullopt : numberIn(text, kinds[j]);
                lxw_format *format = formatFor(r, c, number ? &*number : nullptr);
                const auto row = static_cast<lxw_row_t>(i);
                const auto col = static_cast<lxw_col_t>(j);
                // A number goes out as its value, read from the raw text; a non-empty non-number
                // goes out as the exported string, shown or raw. An empty cell is written only
                // when it has a format, so plain empty cells stay absent from the sheet.
                if (number)
                    worksheet_write_number(sheet, row, col, number->value, format);
                else if (!text.isEmpty())
                    worksheet_write_string(sheet, row, col,
                                           exportText(e, r, c, m_options).toUtf8().constData(), format);
                else if (format)
                    worksheet_write_blank(sheet, row, col, format);
            }
        }
        // workbook_close writes the file; the handle is cleared right after, before the result is
        // checked, so the destructor never closes it a second time.
        const lxw_error result = workbook_close(m_workbook);
        m_workbook = nullptr;
        if (result != LXW_NO_ERROR)
            fileError(kFileAccessError, m_fileName, QString::fromUtf8(lxw_strerror(result)));
    }

    ~XlsxExport()
    {
        // Reached with a handle only when run() was left by an exception between workbook_new_opt
        // and workbook_close.
        if (m_workbook)
            workbook_close(m_workbook);
    }

private:
    // Order matters: a String type wins over everything, then a numeric type or a usable number
    // pattern forces Number, then left alignment forces Text, and only then are the texts tested.
    // An untyped column with "1.1.01" in one scrollable row becomes Text for every row; fixed rows
    // are not tested.
    ColumnKind columnKind(int col, const std::vector<int> &rows) const
    {
        const GridEngine &e = m_grid.engine();
        const Column &column = e.column(col);
        if (column.dataType == static_cast<int>(vb::VarType::String))
            return ColumnKind::Text;
        if (numericType(column.dataType) || !spreadsheetNumberFormat(column.format).isEmpty())
            return ColumnKind::Number;
        if (alignedLeft(column.alignment))
            return ColumnKind::Text;
        for (int r : rows)
            if (r >= e.fixedRows() && !e.textAt(r, col).isEmpty() && !readShownNumber(e.textAt(r, col)))
                return ColumnKind::Text;
        return ColumnKind::Shown;
    }

    // The number a cell holds, with the spreadsheet format that shows it as the grid does: the
    // column's pattern when it has one, else the form the text is written in.
    std::optional<ShownNumber> numberIn(const QString &text, ColumnKind kind) const
    {
        // Text columns and empty cells give none. In a Number column, text not in a shown number
        // form falls back to readNumber and gets no format of its own.
        if (kind == ColumnKind::Text || text.isEmpty())
            return std::nullopt;
        std::optional<ShownNumber> shown = readShownNumber(text);
        if (!shown && kind == ColumnKind::Number) {
            double value;
            if (readNumber(text, value))
                shown = ShownNumber{value, {}};
        }
        return shown;
    }

    // Formats are made once per distinct look: a workbook has a limit and each costs memory.
    // A number gets the column's pattern when the export is formatted and the column has one,
    // else the form its text was written in.
    lxw_format *formatFor(int row, int col, const ShownNumber *number)
    {
        const GridEngine &e = m_grid.engine();
        // The column's pattern wins only in a formatted export; otherwise, or when the column has
        // none, the number keeps the format read from its text.
        const QByteArray columnFormat = m_options.formatted && number
            ? spreadsheetNumberFormat(e.column(col).format) : QByteArray();
        const QByteArray numberFormat = !columnFormat.isEmpty() ? columnFormat
                                      : number                 ? number->format
                                                               : QByteArray();
        // An unformatted export carries number formats only: no fonts and no colours.
        if (!m_options.formatted) {
            if (numberFormat.isEmpty())
                return nullptr;
            return cachedFormat(QString::fromUtf8(numberFormat), [&](lxw_format *format) {
                format_set_num_format(format, numberFormat.constData());
            });
        }
        const CellFormat *cell = e.look(row, col);
        const bool fixed = row < e.fixedRows() || col < e.fixedCols();
        // A cell's bold of 0 or more decides; a negative one, or no look at all, leaves bold to
        // whether the cell is fixed, so captions come out bold.
        const bool bold = cell && cell->bold >= 0 ? cell->bold : fixed;
        const bool italic = cell && cell->italic > 0;
        const bool underline = cell && cell->underline > 0;
        const QPalette palette = m_grid.palette();
        // A colour of 0 counts as unset; any other is turned into RGB through the grid's palette
        // and masked to 24 bits, and -1 stands for none.
        const int back = cell && cell->backColor != 0 ? vbcolor::toQColor(cell->backColor, palette).rgb() & 0xFFFFFF : -1;
        const int fore = cell && cell->foreColor != 0 ? vbcolor::toQColor(cell->foreColor, palette).rgb() & 0xFFFFFF : -1;
        // A cell with nothing to show gets no format at all, so plain cells cost the workbook
        // nothing.
        if (!bold && !italic && !underline && numberFormat.isEmpty() && back < 0 && fore < 0)
            return nullptr;
        // The key holds every attribute the format sets, so cells with the same look share one
        // workbook format.
        const QString key = QStringLiteral("%1%2%3|%4|%5|%6").arg(bold).arg(italic).arg(underline)
                                .arg(QString::fromUtf8(numberFormat)).arg(back).arg(fore);
        return cachedFormat(key, [&](lxw_format *format) {
            if (bold)
                format_set_bold(format);
            if (italic)
                format_set_italic(format);
            if (underline)
                format_set_underline(format, LXW_UNDERLINE_SINGLE);
            if (!numberFormat.isEmpty())
                format_set_num_format(format, numberFormat.constData());
            if (back >= 0) {
                format_set_pattern(format, LXW_PATTERN_SOLID);
                format_set_bg_color(format, static_cast<lxw_color_t>(back));
            }
            if (fore >= 0)
                format_set_font_color(format, static_cast<lxw_color_t>(fore));
        });
    }

    template <typename SetUp>
    lxw_format *cachedFormat(const QString &key, const SetUp &setUp)
    {
        // A hit returns the shared format; only a miss creates one and runs setUp. The formats
        // belong to the workbook, so the map only borrows the pointers, which stay valid until
        // workbook_close.
        auto it = m_formats.find(key);
        if (it != m_formats.end())
            return it->second;
        lxw_format *format = workbook_add_format(m_workbook);
        setUp(format);
        m_formats.emplace(key, format);
        return format;
    }

    const FlexGrid &m_grid;
    QString m_fileName;
    ExportOptions m_options;
    lxw_workbook *m_workbook = nullptr;
    std::map<QString, lxw_format *> m_formats;
};

// Makes the scrollable cells `rows` × `cols` (columns only when there are any) and empties them;
// fixed rows stay.
void resizeForTable(GridEngine &e, int rows, int cols)
{
    // Shrinking to the fixed rows first drops every scrollable row with its cells, so the later
    // regrow gives empty rows. When cols is 0, as for an empty table, the column count is kept.
    e.setRows(e.fixedRows());
    if (cols > 0)
        e.setCols(e.fixedCols() + cols);
    e.setRows(e.fixedRows() + rows);
}

// Puts a table into the scrollable cells, replacing the scrollable rows.
void loadTable(FlexGrid &grid, const std::vector<QStringList> &table)
{
    GridEngine &e = grid.engine();
    // The widest row sets the column count; shorter rows leave their trailing cells empty.
    qsizetype widest = 0;
    for (const QStringList &fields : table)
        widest = std::max(widest, fields.size());
    // Inside the bulk, the setText reports of every cell fold into one layout report at endBulk.
    e.beginBulk();
    resizeForTable(e, static_cast<int>(table.size()), static_cast<int>(widest));
    for (std::size_t i = 0; i < table.size(); ++i)
        for (qsizetype j = 0; j < table[i].size(); ++j)
            e.setText(e.fixedRows() + static_cast<int>(i), e.fixedCols() + static_cast<int>(j), table[i][j]);
    e.endBulk();
}

// Puts a worksheet into the scrollable cells, replacing the scrollable rows.
void loadSheet(FlexGrid &grid, const Sheet &sheet)
{
    GridEngine &e = grid.engine();
    e.beginBulk();
    resizeForTable(e, sheet.rows, sheet.cols);
    // The sheet's cells are sparse and 0-based, so each is offset past the fixed rows and columns
    // and the rest stay empty.
    for (const SheetCell &cell : sheet.cells)
        e.setText(e.fixedRows() + cell.row, e.fixedCols() + cell.col, cell.text);
    e.endBulk();
}

} // namespace

ExportOptions ExportOptions::from(const vb::Variant &options)
{
    ExportOptions result;
    // Empty, Missing or Null options leave every flag off.
    if (options.isEmpty() || options.isMissing() || options.isNull())
        return result;
    // A non-numeric string is read as letters in any case and order: "VF" sets fixedCells and
    // formatted. A numeric string such as "5" goes on to CLng instead.
    if (options.isString() && !vb::IsNumeric(options)) {
        const QString letters = options.asString().toLower();
        result.fixedCells = letters.contains(QLatin1Char('f'));
        result.skipHidden = letters.contains(QLatin1Char('h'));
        result.formatted = letters.contains(QLatin1Char('v'));
        return result;
    }
    // Bits 1, 2 and 4 map to fixedCells, skipHidden and formatted; 5 sets fixedCells and
    // formatted.
    const int32_t bits = vb::CLng(options);
    result.fixedCells = bits & 1;
    result.skipHidden = bits & 2;
    result.formatted = bits & 4;
    return result;
}

QString toCsvLine(const QStringList &fields, QChar separator)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += separator;
        const QString &field = fields[i];
        // A field is quoted when it holds the separator, a quote, CR or LF, or starts or ends with
        // whitespace; inner quotes are doubled, so say "hi" becomes "say ""hi""" in quotes.
        const bool quote = field.contains(separator) || field.contains(QLatin1Char('"'))
            || field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'))
            || (!field.isEmpty() && (field.front().isSpace() || field.back().isSpace()));
        if (quote) {
            QString escaped = field;
            escaped.replace(QLatin1String("\""), QLatin1String("\"\""));
            line += QLatin1Char('"') + escaped + QLatin1Char('"');
        } else {
            line += field;
        }
    }
    return line;
}

// Walks the text character by character, holding one open field and a quoted flag, and hands each
// finished row to eachRow. Inside quotes a doubled quote is one literal quote, and separators and
// line breaks are kept. CR, LF or CRLF end a row; "a,\"b,c\"\r\n" gives the fields a and b,c.
void forEachCsvRow(const QString &text, QChar separator,
                   const std::function<void(QStringList &&row)> &eachRow)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    bool lineHasContent = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += ch;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += ch;
            }
            continue;
        }
        // A quote opens a quoted section only at the start of a field; anywhere else it is kept as
        // text. Characters after a closing quote join the same field.
        if (ch == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            lineHasContent = true;
        } else if (ch == separator) {
            fields << field;
            field.clear();
            lineHasContent = true;
        } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            if (ch == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            // A blank line still yields a row with one empty field, so blank lines keep their
            // place among the rows.
            if (lineHasContent || !field.isEmpty())
                fields << field;
            else
                fields << QString();
            eachRow(std::move(fields));
            fields = QStringList();
            field.clear();
            lineHasContent = false;
        } else {
            field += ch;
            lineHasContent = true;
        }
    }
    // A last line without a line break is emitted only when it holds something, so a trailing
    // newline adds no empty row.
    if (lineHasContent || !field.isEmpty()) {
        fields << field;
        eachRow(std::move(fields));
    }
}

std::vector<QStringList> parseCsv(const QString &text, QChar separator)
{
    std::vector<QStringList> rows;
    forEachCsvRow(text, separator, [&rows](QStringList &&row) { rows.push_back(std::move(row)); });
    return rows;
}

// The options matter only for the text and spreadsheet kinds; an unknown kind raises
// InvalidProcedureCall.
void saveGrid(const FlexGrid &grid, const QString &fileName, int kind, const vb::Variant &options)
{
    const ExportOptions exportOptions = ExportOptions::from(options);
    switch (kind) {
    case fileAll:
        writeWholeFile(fileName, GridState::write(grid));
        return;
    case fileCommaText:
        saveText(grid, fileName, exportOptions, QLatin1Char(','));
        return;
    case fileTabText:
        saveText(grid, fileName, exportOptions, QLatin1Char('\t'));
        return;
    case fileExcel:
        XlsxExport(grid, fileName, exportOptions).run();
        return;
    default:
        vb::raise(vb::err::InvalidProcedureCall);
    }
}

// fileAll replaces the whole grid state; the other kinds replace only the scrollable rows and keep
// the fixed ones. The options argument is not used when loading.
void loadGrid(FlexGrid &grid, const QString &fileName, int kind, const vb::Variant &)
{
    switch (kind) {
    case fileAll:
        GridState::read(grid, readWholeFile(fileName));
        return;
    case fileCommaText:
        loadTable(grid, parseCsv(decodeText(readWholeFile(fileName)), QLatin1Char(',')));
        return;
    case fileTabText:
        loadTable(grid, parseCsv(decodeText(readWholeFile(fileName)), QLatin1Char('\t')));
        return;
    case fileExcel:
        loadSheet(grid, readSpreadsheet(fileName));
        return;
    default:
        vb::raise(vb::err::InvalidProcedureCall);
    }
}

QString decodeText(const QByteArray &bytes)
{
    // The whole buffer is decoded as UTF-8 first; only after an error is it redone line by line.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        // One line in another encoding must not mangle the valid UTF-8 of all the others.
        text.clear();
        for (qsizetype start = 0; start < bytes.size();) {
            const qsizetype newline = bytes.indexOf('\n', start);
            // Each line runs up to and including its LF, so line breaks survive in the rebuilt
            // text.
            const qsizetype end = newline < 0 ? bytes.size() : newline + 1;
            const QByteArrayView line(bytes.constData() + start, end - start);
            QStringDecoder lineUtf8(QStringDecoder::Utf8);
            const QString decoded = lineUtf8.decode(line);
            if (!lineUtf8.hasError()) {
                text += decoded;
            } else {
                QStringDecoder windows("windows-1252");
                // A line that is not valid UTF-8 is read as Windows-1252, or as Latin-1 when that
                // codec is unavailable.
                text += windows.isValid() ? windows.decode(line) : QString::fromLatin1(line);
            }
            start = end;
        }
    }
    // A leading byte order mark is dropped whichever way the text was decoded.
    return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
}

} // namespace grid
