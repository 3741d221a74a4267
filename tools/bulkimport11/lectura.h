#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace bulkimport {

// A source file as read: spreadsheets (.xls, .xlsx, told apart by content) and comma-separated
// files give their cells; any other file gives its text lines, each one cell.
struct ArchivoLeido {
    std::vector<QStringList> filas;
    bool porCeldas = false;

    // Each row as the format step splits it: the cells joined by Tab, or the text line.
    QStringList lineas() const;
};

// Reads a source file. Comma-separated files use the separator their first line uses most (";"
// or ","); text lines end at CR, LF or CRLF; text is UTF-8, or Windows-1252 when it is not valid
// UTF-8. Raises vb::Error (53 missing, 75 unreadable, 321 a damaged spreadsheet).
ArchivoLeido LeerArchivo(const QString &ruta);

} // namespace bulkimport
