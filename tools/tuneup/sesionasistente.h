#pragma once

#include "vb/error.h"
#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace common {
class DialogService;
class Utilidades;
} // namespace common
namespace db {
class Connection;
}

namespace tuneup {

// The assistant's program-wide values: the company, the key, the open connection, the message
// title and the services every routine reaches. Owned by the program's module; every routine
// borrows it for its own call only.
struct SesionAsistente {
    std::shared_ptr<db::Connection> cnn;
    QString appKey; // upper case ("VYM01", "VYM04")
    int32_t empresa = 0;
    int32_t usuario = 0;
    QString titulo = QStringLiteral("tuneup");
    common::Utilidades *utilidades = nullptr;
    common::DialogService *dialogs = nullptr;
    // The language text of a caller's number ("RNF n" when it cannot be had).
    std::function<QString(int32_t)> texto;
    // The workstation's name as the workstation component gives it.
    std::function<QString()> nombreEstacion;
    // The user's rights letters on a rights object of the company, from the users component.
    std::function<QString(const QString &objeto)> permisos;

    db::Connection &conexion() const;
    QString textoRecurso(int32_t numero) const;
    // The error box every routine shows: "Error <rutina>: " and the error's text (for an error
    // from outside the runtime, which has no number, its own description).
    void reportar(const QString &rutina, const std::exception &error) const;
    // The workstation's clock, as the rows' Modificado stamp.
    static vb::Variant ahora();
};

// The next key of a table's counter; raises error 8000 from `fuente` when none is given.
int32_t NuevaClave(const SesionAsistente &sesion, const QString &tabla, const QString &fuente);

// A count read from the first column of a statement's first row: 0 for no row or Null.
int32_t Contar(db::Connection &cnn, const QString &sql);

// Replaces every "[p]"-style marker of `texto` (case-sensitive); the value is not searched again.
QString Reemplazar(QString texto, const QString &marcador, const QString &valor);

} // namespace tuneup
