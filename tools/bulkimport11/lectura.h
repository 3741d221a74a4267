#pragma once

#include "separacion.h"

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

// A source file as read, each row held once as the line the format step splits: spreadsheets
// (.xls, .xlsx, told apart by content) and comma-separated files join their cells by Tab (a
// ";"-separated file by ";", so that the format step proposes and splits by ";"), quoted where a
// cell needs it as in a comma-separated file; any other file gives its text lines. A worksheet's rows keep only the cells up to their last one that holds
// something.
struct ArchivoLeido {
    QStringList lineas;
    bool porCeldas = false;
    QChar separador; // what joins a row's cells: Tab, or the ";" of a ";"-separated file

    // The cells of a row as the file grid shows them: the line split again where its cells
    // were joined, or the whole text line.
    QStringList celdas(int fila) const;
    // The format the step proposes: lines joined from cells are split as they were joined, by
    // their separator and the quote, so that each gives back its cells whatever they hold; text
    // lines get the format that splits the last one the most.
    Propuesta propuesta() const;
};

// Reads a source file. Comma-separated files use the separator their first line uses most (";"
// or ","); text lines end at CR, LF or CRLF; text is UTF-8, a line that is not valid UTF-8
// Windows-1252. Raises vb::Error (53 missing, 75 unreadable, 321 a damaged spreadsheet or a
// file past the limits above). `pausa`, when given, runs between blocks of rows and, while
// another thread reads a spreadsheet, every few milliseconds, so that a window reading a large
// file can keep painting.
ArchivoLeido LeerArchivo(const QString &ruta, const std::function<void()> &pausa = {});

} // namespace bulkimport
