#pragma once

#include <QString>

namespace vb {
class Error;
}

namespace db {

// What the data layer says, on every engine, of a write the file system refuses: the database's
// file may not be written, or its folder takes no new file where the engine keeps what it is
// writing (SQLite's write-ahead log). Callers that know the file add what to do.
inline const QString kReadOnlyText
    = QStringLiteral("No se puede escribir en la base de datos: el programa no tiene permiso para "
                     "modificar su archivo o para crear archivos en su carpeta");

// Whether an error is that refusal, raised by a statement or by the opening of the file.
bool isReadOnly(const vb::Error &error);

} // namespace db
