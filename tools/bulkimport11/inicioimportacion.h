#pragma once

#include "frmimportarasientos.h"

namespace common {
class DialogService;
class LanguageText;
class Seguridad;
class Utilidades;
} // namespace common

namespace bulkimport {

struct ServiciosImportacion {
    common::Utilidades &utilidades;
    common::Seguridad &seguridad;
    common::DialogService &dialogs;
    common::LanguageText &idioma;
    QString token; // the shell's one-use session token ("" when none)
};

// The program's start: command line, texts, connection, the shell's user, the right to import,
// the company's chart and entries (asking when it already has registered entries) and its
// settings. Fills `contexto` and answers true when the wizard is to be shown; false when the
// program is to end, after telling the user why where there is something to tell.
bool IniciarImportacion(const QString &lineaComandos, ServiciosImportacion &servicios,
                        ContextoImportacion &contexto);

} // namespace bulkimport
