#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace common {

// The user of the open session, as clsSeguridad.UsuarioActual answers it (id 0: none).
struct UsuarioSesion {
    int32_t id = 0;
    int16_t numero = 0;
    QString nombre;
};

// The environment variable that carries a session token to a program the shell starts: the
// environment is the program's own, while a command line is visible to every user of the machine.
// The program takes the variable out of its environment as it reads it, so that nothing it starts
// in turn inherits the token.
inline constexpr char kVariableTokenSesion[] = "CONTABILIDAD_TOKEN_SESION";

// The suite's users and rights component (clsSeguridad).
class Seguridad {
public:
    // Results of CambiarClave.
    static constexpr uint8_t kClaveCambiada = 0;
    static constexpr uint8_t kUsuarioDesconocido = 1;
    static constexpr uint8_t kClaveIncorrecta = 2;
    static constexpr uint8_t kErrorClave = 9;

    virtual ~Seguridad() = default;

    // 0 refused (the same answer whether the user or the password was wrong), else accepted.
    virtual uint8_t IniciarSesion(db::Connection &connection, const QString &appKey,
                                  const QString &userNameOrNumber, const QString &password) = 0;
    // The user of the process's open session: every instance of the component answers the same.
    virtual UsuarioSesion UsuarioActual(db::Connection &connection, const QString &appKey) = 0;
    // Ends the session; the session tokens it handed out expire with it.
    virtual void CerrarSesion(db::Connection &connection, const QString &appKey) = 0;
    virtual uint8_t CambiarClave(db::Connection &connection, const QString &appKey, int32_t userId,
                                 const QString &oldPassword, const QString &newPassword) = 0;
    // Why the last CambiarClave answered kErrorClave; empty when the component cannot say.
    virtual QString ErrorCambioClave() const { return {}; }
    // The rights letters of the session's user on a named object in a company ("" for none).
    virtual QString Permisos(db::Connection &connection, const QString &appKey,
                             const QString &object, int32_t companyId) = 0;
    // The users holding `letter` on the object, as "id|name" entries separated by carriage returns.
    virtual QString UsuariosConPermiso(db::Connection &connection, const QString &appKey,
                                       const QString &object, int32_t companyId, const QString &letter) = 0;

    // A program started from the session runs as its user without asking again: the session hands
    // it a one-use token, never the password. The token is stored only as a hash, serves once,
    // for a short while, and never after the session that issued it has ended. Empty when no user
    // is logged in.
    virtual QString EmitirTokenSesion(db::Connection &connection, const QString &appKey) = 0;
    // The started program's side: opens the session of the token's user when the token was issued,
    // is unused, still in time and its session still open; a known token is spent by the attempt.
    // 0 refused, 1 accepted.
    virtual uint8_t IniciarSesionConToken(db::Connection &connection, const QString &appKey,
                                          const QString &token)
        = 0;
};

} // namespace common
