#pragma once

#include "common/seguridad.h"

// The suite's users and rights component.
//
// Users are rows of sisUsuarios (the password only as a salted hash); rights are rows of
// sisPermisos: letters per user, named object and company (company 0: every company).
// Administrators hold every letter, and so does the operator of a single-user installation
// (parameter "sis_MultiUsuario" not 1), where nobody logs in. The session is the process's: every
// instance sees the same user. Session tokens are rows of sisTokensSesion, kept by hash.
class clsSeguridad : public common::Seguridad {
public:
    uint8_t IniciarSesion(db::Connection &connection, const QString &appKey,
                          const QString &userNameOrNumber, const QString &password) override;
    common::UsuarioSesion UsuarioActual(db::Connection &connection, const QString &appKey) override;
    void CerrarSesion(db::Connection &connection, const QString &appKey) override;
    uint8_t CambiarClave(db::Connection &connection, const QString &appKey, int32_t userId,
                         const QString &oldPassword, const QString &newPassword) override;
    QString ErrorCambioClave() const override { return m_passwordError; }
    QString Permisos(db::Connection &connection, const QString &appKey, const QString &object,
                     int32_t companyId) override;
    QString UsuariosConPermiso(db::Connection &connection, const QString &appKey, const QString &object,
                               int32_t companyId, const QString &letter) override;
    QString EmitirTokenSesion(db::Connection &connection, const QString &appKey) override;
    uint8_t IniciarSesionConToken(db::Connection &connection, const QString &appKey,
                                  const QString &token) override;

    // Adds a user (key from the table counter); its id. Raises vb::Error on failure.
    static int32_t CrearUsuario(db::Connection &connection, const QString &name, const QString &password,
                                bool administrator);
    // Gives a user rights letters on an object in a company (0: every company).
    static void OtorgarPermisos(db::Connection &connection, int32_t userId, const QString &object,
                                int32_t companyId, const QString &letters);

private:
    QString m_passwordError;
};
