#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace common {

// The suite's per-user preference store (clsPreferencias): text values by key for one user.
class Preferencias {
public:
    virtual ~Preferencias() = default;

    virtual void setConexion(db::Connection *connection) = 0;
    virtual void setUsuario(int32_t userId) = 0;
    // "" for a key never stored.
    virtual QString LeerValor(const QString &key) = 0;
    virtual void GrabarValor(const QString &key, const QString &value) = 0;
    // Keeps what was written since the last Guardar.
    virtual void Guardar() = 0;
};

} // namespace common
