#pragma once

#include "ribbonbuilder.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace common {
class DialogService;
class Seguridad;
class Utilidades;
} // namespace common
namespace db {
class Connection;
}

namespace ribbon {

// Hands the database to the backup program for a backup (1), a restore (2) or a compaction (3)
// and closes the shell so that nobody else holds the database open.
class BackupLauncher {
public:
    struct Servicios {
        common::Seguridad &seguridad;
        db::Connection &conexion;
        common::Utilidades &utilidades;
        common::DialogService &dialogs;
        TextoRecurso texto;
        std::function<bool()> esSQLServer; // refreshed by the caller when the engine is unknown
        std::function<void()> solicitarCierre;
    };
    struct Sesion {
        int32_t idUsuario = 0;
        QString rootPath;
        QString programaShell; // the shell's own program file, handed to the backup program
    };

    explicit BackupLauncher(Servicios servicios);

    // The user's rights on "BackupRestore" are read in every mode, single-user too: "Q" for a
    // backup or compaction, "A" for a restore. A program that is not installed is named by what
    // it is for; one that does not start raises error 53. Either leaves the shell open.
    void RespaldarRestaurar(uint8_t modo, const Sesion &sesion);

    // The installation's backup program; "%20" in the root folder stands for a blank.
    static QString ProgramaRespaldo(const QString &rootPath);
    // "app=Pelmo Zodavide|id=2|prm=vym01|uid=3|exeName=/opt/pelmo/acctmain"; mode 4 (a server
    // backup that keeps the shell open) hands no program name.
    static QString ArgumentosRespaldo(uint8_t modo, int32_t idUsuario,
                                      const QString &programaShell);

private:
    Servicios m_s;
};

} // namespace ribbon
