#pragma once

#include <QString>

#include <vector>

namespace grid {

// A cell of a worksheet that the file holds: 0-based row and column.
struct SheetCell {
    int row = 0;
    int col = 0;
    QString text;
};

// The cells of a worksheet as the file holds them, without the empty ones between them: a sheet
// with one cell far to the right costs one cell, not a padded row.
struct Sheet {
    int rows = 0; // the rows the sheet reaches, one past the last
    int cols = 0; // the columns the sheet reaches, one past the last
    std::vector<SheetCell> cells; // in file order; of two cells at one place the later counts
};

// The most a part of an .xlsx file may unpack to by default. The parts are parsed in memory, so
// this bounds what a file can make us hold, whatever sizes its archive claims; a sheet of a
// million rows of a few cells fits.
constexpr qsizetype kDefaultMaxPartBytes = 256 * 1024 * 1024;

// The first worksheet of a spreadsheet file. The format is told from the content: Office Open
// XML (.xlsx) or the older binary workbook (.xls), whatever the file is called. Numbers and
// dates become the texts VB gives them with the regional settings. Raises VB error 321 for a
// file of neither kind or a damaged one (an .xlsx part that unpacks past `maxPartBytes`, or an
// .xls sheet whose claimed rows and columns would make a cell table past it, included), 53
// when it does not exist.
Sheet readSpreadsheet(const QString &fileName, qsizetype maxPartBytes = kDefaultMaxPartBytes);

} // namespace grid
