#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace common {
class Entorno;
}

namespace shell {

// The shell's application-wide values: fixed names, the running session and the system
// parameters. Plain data: start-up and the session fill it, every navigation routine reads it.
class clsMain {
public:
    QString Colores;
    QString VersionComponentes;
    QString VersionBD;
    QString WebVersion;
    int16_t IDUsuario = 0;
    QString NombreUsuario;
    bool MultiUsuario = false;
    bool HomeMultiUsuario = false;
    uint8_t Idioma = 0;
    QString ClaveSesion;
    int16_t Pais = 0;
    uint8_t TipoMotorBD = 0;
    QString MotorBD;
    uint8_t TipoAyuda = 0;
    QString BDDateFormat;
    QString BDDateCharSQLs;

    // The program's folder and the session's temporary folder ("Interface"); start-up sets them
    // (the temporary folder follows the user's cache folder, not the program's).
    QString RootPath;
    QString TempDir;

    QString SitioWeb() const { return QStringLiteral("https://www.pelmozodavide.example"); }
    // The temporary folder's "error.htm" while it exists, else the blank page; looked up on
    // every read because the file may come and go.
    QString NavError() const;
    static QString KeyHome() { return QStringLiteral("fnc_NavHome"); }
    static QString NavBlank() { return QStringLiteral("about:blank"); }
    static QString SrcError() { return QStringLiteral("main_Error"); }
    static QString FrameComodin() { return QStringLiteral("Frame_Comodin"); }
    static QString FrameCentro() { return QString(); }

    // A fresh session key: a positive 31-bit decimal number from the system's random source,
    // drawn again while files of that key are present in `tempDir`, so that one session's
    // clean-up ("csctmp_" + key + "_…", "lg" + key + "_…") never reaches another's files.
    // `draw` gives the candidates (tests pin it); by default the system's random source.
    static QString NuevaClaveSesion(const QString &tempDir,
                                    const std::function<int32_t()> &draw = {});
};

// Whether the shared connection's engine is SQL Server. With `actualizar` the engine's type and
// name are first read again from the environment component (when it can be asked); without it
// the remembered name answers. Any error answers false ("not SQL Server").
bool EsSQLServer(clsMain &main, common::Entorno *entorno, bool actualizar);

} // namespace shell
