#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace common {
class DialogService;
class Entorno;
}
namespace db {
class Connection;
}

namespace shell {
class clsMain;
}

namespace shell::startup {

// The status the start-up gives when it cannot go on (the connection statuses of the environment
// component are 65 not configured, 90 no connection, anything else open).
constexpr uint8_t kSinArranque = 99;

// Opens the shared connection for the key and, when it opened, remembers the engine in `main`.
uint8_t AbrirConexion(common::Entorno &entorno, db::Connection &conexion, clsMain &main,
                      const QString &appKey);

// The start-up connection step: one open, one retry through the database chooser when nothing
// could be reached, then the system parameters.
struct PasosConexion {
    std::function<uint8_t()> abrir;
    // Lets the user choose another database and reconnects; false when nothing was chosen.
    std::function<bool()> reintentar;
    // Loads the system parameters; false when they could not be read.
    std::function<bool()> cargarParametros;
};
uint8_t ConectarBaseDatos(const PasosConexion &pasos);

// The checks that decide whether the main window may be created.
struct PasosValidacion {
    // Registers the hosted documents as safe to open; never stops the start-up.
    std::function<void()> registrarDocumentos;
    std::function<bool()> validarRegional;
    std::function<bool()> validarFecha;
    // Initialises the globals; false when the temporary folder is missing.
    std::function<bool()> iniciarGlobales;
    std::function<uint8_t()> conectar;
    // Starts a program with its argument text; false when it could not be started.
    std::function<bool(const QString &ruta, const QString &argumentos)> ejecutarPrograma;
};

struct DatosAplicacion {
    QString rootPath;
    QString programa; // the main program's own name, without extension
    QString titulo;
    std::function<QString(int32_t)> textoRecurso;
};

// The workstation configuration program and its argument text, for a key not yet configured.
QString RutaConfigurador(const QString &rootPath);
QString ArgumentosConfigurador(const QString &rootPath, const QString &programa);

// True when start-up may go on to the main window; otherwise the reason has been shown or the
// configuration program has been started.
bool ValidarConfiguraciones(const PasosValidacion &pasos, const DatosAplicacion &app,
                            common::DialogService &dialogos);

} // namespace shell::startup
