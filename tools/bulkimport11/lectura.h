#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace bulkimport {

// What a journal-entry file can hold; past it the file is refused with a message that says so,
// before its size can freeze the window or fill the memory.
constexpr int kMaxFilasArchivo = 1'048'576;  // a worksheet's rows
constexpr int kMaxColumnasArchivo = 256;     // an entry line needs six
constexpr qsizetype kMaxLargoCelda = 32'767; // a spreadsheet cell's text
constexpr qsizetype kMaxBytesHoja = 32 * 1024 * 1024; // a worksheet part as unpacked
// The rows a long read or split handles between two pauses for the window.
constexpr size_t kFilasPorPausa = 4096;

// A source file as read: spreadsheets (.xls, .xlsx, told apart by content) and comma-separated
// files give their cells; any other file gives its text lines, each one cell. A worksheet's rows
// keep only the cells up to their last one that holds something.
struct ArchivoLeido {
    std::vector<QStringList> filas;
    bool porCeldas = false;
    // A ";"-separated file's cells are joined by ";" again (a cell holding one is quoted), as
    // the lines were written, so that the format step proposes and splits by ";".
    QChar separador;
    int columnas = 0; // the columns a worksheet reaches
    QString digest; // SHA-256 of the file's bytes, in hex

    // Each row as the format step splits it: the cells joined by Tab (or the separator), or the
    // text line.
    QStringList lineas() const;
};

// Reads a source file. Comma-separated files use the separator their first line uses most (";"
// or ","); text lines end at CR, LF or CRLF; text is UTF-8, a line that is not valid UTF-8
// Windows-1252. Raises vb::Error (53 missing, 75 unreadable, 321 a damaged spreadsheet or a
// file past the limits above). `pausa`, when given, runs between blocks of rows, so that a
// window reading a large file can keep painting.
ArchivoLeido LeerArchivo(const QString &ruta, const std::function<void()> &pausa = {});

} // namespace bulkimport
