#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace querydoc {

// What the document's parameter string (the text after "?" of its address) gives it.
struct ParametrosDocumento {
    int16_t idQuery = 0;      // "psidqy"
    int32_t idEmpresa = 0;    // "psidempresa"
    QString nombreEmpresa;    // "psnombreempresa"
    int16_t idUsuario = 0;    // "psidusuario"
    QString cKey;             // "psckey", the application key
    QString keyInit;          // "pskeyinit", names this visit's state files
    // The request's other items as statements of the script ("name = value"), in order.
    QStringList lineasPedido;
};

// Reads the parameter string: items separated by "|" ("%7C" stands for "|" and "%22" for a
// double quote), each a name, "=" and a value, names compared in lower case; a later item of a
// name overwrites an earlier one. An unfilled "[prmprm]" item is dropped. Every other item
// becomes a request line only when its name is a plain identifier; its value is kept when it is
// already a literal of the script and is written as a quoted literal otherwise, so that no
// request can add code to the report.
//
// Raises the VB error of the first unusable item (an item without "=", an id out of range); the
// values read before it stay set.
void LeerParametrosEntrada(const QString &parametros, ParametrosDocumento &valores);

} // namespace querydoc
