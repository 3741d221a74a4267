#pragma once

#include <QString>

#include <cstdint>

namespace common {
class DialogService;
class LanguageText;
class Seguridad;
class Utilidades;
} // namespace common

namespace tuneup {

struct SesionAsistente;

// The command line the shell writes: "EMP=<company>|KEY=<application key>". Names are compared
// upper-cased and untrimmed, values trimmed; the later item wins. Raises vb::Error for a company
// that is no number and for a KEY or EMP item without "=".
struct ArgumentosAsistente {
    QString appKey; // upper case
    int32_t empresa = 0;
};
ArgumentosAsistente LeerLineaComandos(const QString &linea);

// What the program's start needs beyond the session values.
struct ServiciosInicio {
    common::Utilidades &utilidades;
    common::Seguridad &seguridad;
    common::DialogService &dialogs;
    common::LanguageText &idioma;
    // The one-use session token the shell handed over in the environment ("" when none).
    QString token;
};

// The program's start: reads the command line, loads the texts, connects, takes the shell's
// user from its token and checks the right "T" on the company. True when the assistant window
// is to be shown; false when the program is to end (after telling the user why, where there is
// something to tell).
bool IniciarAsistente(SesionAsistente &sesion, const QString &lineaComandos,
                      ServiciosInicio &servicios);

// Help context of a topic: 631 for "PrimerEstadoCuenta", else 0.
int32_t ContextoAyuda(const QString &tema);
void MostrarAyuda(const SesionAsistente &sesion, const QString &tema);

} // namespace tuneup
