#pragma once

#include "vb/variant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace grid {

class FlexGrid;

// File kinds of SaveGrid and LoadGrid.
enum FileKind {
    fileAll = 0,       // the whole state in our own versioned format
    fileCommaText = 3, // comma-separated text
    fileTabText = 4,   // tab-separated text
    fileExcel = 6,     // spreadsheet: .xlsx written; .xlsx or .xls read, told apart by content
};

// What an export writes. Options come as a number (bits 1 fixed cells, 2 skip hidden rows and
// columns, 4 cell texts as shown with the column formats, and spreadsheet fonts and colours)
// or as letters ("f" fixed cells, "h" skip hidden, "v" texts as shown).
struct ExportOptions {
    bool fixedCells = false;
    bool skipHidden = false;
    bool formatted = false;

    static ExportOptions from(const vb::Variant &options);
};

// Saves and loads a grid. Errors are VB errors: 53 file not found, 75 a file that cannot be
// written or read, 321 a file that is not of the kind (the grid is then left as it was), 5 an
// unknown kind. Loading text and spreadsheets puts the cells from the first scrollable cell on
// (FixedRows, FixedCols), replacing the scrollable rows.
void saveGrid(const FlexGrid &grid, const QString &fileName, int kind, const vb::Variant &options);
void loadGrid(FlexGrid &grid, const QString &fileName, int kind, const vb::Variant &options);

// Comma-separated text, quoted where a field needs it; exposed for the tests and the importers.
QString toCsvLine(const QStringList &fields, QChar separator = QLatin1Char(','));
// Imported text: UTF-8 (a byte-order mark dropped); when the bytes are not all valid UTF-8, each
// line that is stays UTF-8 and each other line is read as Windows-1252.
QString decodeText(const QByteArray &bytes);
// Parses comma-separated text: quoted fields keep commas, quotes ("") and line breaks.
std::vector<QStringList> parseCsv(const QString &text, QChar separator = QLatin1Char(','));
// The same, handing each row over as it is parsed, so that a large file need not be held as
// cells.
void forEachCsvRow(const QString &text, QChar separator,
                   const std::function<void(QStringList &&row)> &eachRow);

} // namespace grid
