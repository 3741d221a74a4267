#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace grid {

// The first worksheet of a spreadsheet file as rows of cell texts, the first cell of each row
// in column A. The format is told from the content: Office Open XML (.xlsx) or the older
// binary workbook (.xls), whatever the file is called. Numbers and dates become the texts VB
// gives them with the regional settings. Raises VB error 321 for a file of neither kind or a
// damaged one, 53 when it does not exist.
std::vector<QStringList> readSpreadsheet(const QString &fileName);

} // namespace grid
