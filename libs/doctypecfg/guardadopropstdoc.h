#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

// The saving side of the document-type properties dialog: the next-number check of automatic
// numbering, and the write of a type's configuration row with, when asked, its contact
// settings copied to every configured type of the branch.
namespace doctypecfg {

// The highest number of a stored document of `tipo` and `empresa` in `serie` ("serie-number")
// at or above `numero`; -1 when there is none. Apostrophes are taken out of `serie` first, and
// the caller keeps the cleaned series. Raises vb::Error when the database fails.
int32_t NumeroOcupado(db::Connection &conexion, QString &serie, int32_t numero, int16_t tipo,
                      int16_t empresa);

// The contact settings copied to every type of the branch.
struct ContactosTDoc {
    int32_t contacto = 0;    // field 18
    int32_t buscarPor = 0;   // field 19; 0 when nothing is chosen
    int modificarNombre = 0; // fields 20 to 24
    int mostrarDireccion = 0;
    int modificarDireccion = 0;
    int mostrarRUC = 0;
    int modificarRUC = 0;
    int infoRenglones = 0;                    // field 25: the chosen position + 1
    std::optional<int32_t> ultimosIngresados; // field 26, when chosen
    int validarContacto = 0;                  // field 56
    int validarAlGrabar = 0;                  // field 57
};

// `valores` with the contact settings of `c` as a type of classification `clasificacion`
// takes them, padded to 69 fields.
QString AplicarContactos(const QString &valores, const ContactosTDoc &c, int16_t clasificacion);

struct GuardadoPropsTDoc {
    int32_t tipo = 0;
    int32_t sucursal = 0;
    int16_t empresa = 0;
    QString valores;
    // The numbering the user confirmed in the numbering dialog, written with the automatic mode.
    std::optional<QString> serie;
    int32_t numero = 0;
    int32_t tope = 0;
};

// Writes the row of `guardado`'s type in its branch, adding it when missing: the string, the
// date and, when given, the numbering. Runs in the caller's transaction, if any.
void GrabarFilaConfiguracion(db::Connection &conexion, const GuardadoPropsTDoc &guardado,
                             const vb::Date &modificado);
// Writes the type's row (adding it when missing). Raises vb::Error, with nothing written.
void GrabarConfiguracion(db::Connection &conexion, const GuardadoPropsTDoc &guardado,
                         const vb::Date &modificado);
// Copies the contact settings `c` into every configured document type of the branch (receipts,
// whose fields mean other things, are left alone), all or nothing. Raises vb::Error, with
// nothing written.
void AplicarContactosEnTodos(db::Connection &conexion, int32_t sucursal, int16_t empresa,
                             const ContactosTDoc &c, const vb::Date &modificado);

} // namespace doctypecfg
