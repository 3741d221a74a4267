#pragma once

#include "common/seguridad.h"

// A users component for tests that answers every member neutrally: log-in refused, no user, no
// rights, no users holding a letter, no tokens. A test's fake derives from it and overrides only
// the members its test looks at, so a member added to the interface costs the fakes nothing.
namespace common {

class SeguridadPrueba : public Seguridad {
public:
    uint8_t IniciarSesion(db::Connection &, const QString &, const QString &,
                          const QString &) override
    {
        return 0;
    }
    UsuarioSesion UsuarioActual(db::Connection &, const QString &) override { return {}; }
    void CerrarSesion(db::Connection &, const QString &) override {}
    uint8_t CambiarClave(db::Connection &, const QString &, int32_t, const QString &,
                         const QString &) override
    {
        return kClaveCambiada;
    }
    QString Permisos(db::Connection &, const QString &, const QString &, int32_t) override
    {
        return {};
    }
    QString UsuariosConPermiso(db::Connection &, const QString &, const QString &, int32_t,
                               const QString &) override
    {
        return {};
    }
    QString EmitirTokenSesion(db::Connection &, const QString &) override { return {}; }
    uint8_t IniciarSesionConToken(db::Connection &, const QString &, const QString &) override
    {
        return 0;
    }
};

} // namespace common
