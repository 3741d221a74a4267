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
    virtual UsuarioSesion UsuarioActual(db::Connection &connection, const QString &appKey) = 0;
    virtual void CerrarSesion(const QString &appKey) = 0;
    virtual uint8_t CambiarClave(db::Connection &connection, const QString &appKey, int32_t userId,
                                 const QString &oldPassword, const QString &newPassword) = 0;
    // Why the last CambiarClave answered kErrorClave; empty when the component cannot say.
    virtual QString ErrorCambioClave() const { return {}; }
    // The rights letters of the session's user on a named object in a company ("" for none).
    virtual QString Permisos(db::Connection &connection, const QString &appKey,
                             const QString &object, int32_t companyId) = 0;
    // The names of the users holding `letter` on the object, separated by carriage returns.
    virtual QString UsuariosConPermiso(db::Connection &connection, const QString &appKey,
                                       const QString &object, int32_t companyId, const QString &letter) = 0;
};

} // namespace common
