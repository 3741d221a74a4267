#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace common {

// The suite's connection and environment component (clsEntorno): where the database of each
// application key is and how to open it, and the user's own folder.
class Entorno {
public:
    // Status letters of ConexionAbrir.
    static constexpr uint8_t kNotConfigured = 65; // 'A'
    static constexpr uint8_t kNoConnection = 90;  // 'Z'
    static constexpr uint8_t kOpen = 79;          // 'O'

    virtual ~Entorno() = default;

    // Opens the shared connection for the key; returns one of the status letters.
    virtual uint8_t ConexionAbrir(const QString &appKey, db::Connection &connection) = 0;
    // Hands the key's connection back; never closes the shared connection.
    virtual void ConexionLiberar(const QString &appKey) = 0;
    virtual void ConexionCerrar(db::Connection &connection) = 0;
    virtual bool ConexionDisponible(const QString &appKey) = 0;
    // "SQLite" or "SQL Server", and a code for the kind: 1 embedded, 2 server.
    virtual QString MotorBD() = 0;
    virtual uint8_t TipoMotorBD() = 0;
    virtual bool EstablecerAplicacion(const QString &appKey) = 0;
    // The application key later calls refer to (the context of the user's folder).
    virtual void Contexto(const QString &appKey) = 0;
    virtual QString VersionComponentes() = 0;
    virtual QString NombreBD() = 0;
    virtual QString NombreBDGeneral() = 0;
    // The user's own folder of the application, created when missing.
    virtual QString CarpetaUsuario() = 0;
    // Asks the user for another database; true when one was chosen.
    virtual bool CambiarBaseDatos(const QString &appKey) = 0;
    virtual void PublicarBaseDatos(const QString &appKey) = 0;
    virtual void PaginaWebAbierta(const QString &appKey) = 0;
    // An add-on request "key</prm>name"; "" when there is no such add-on.
    virtual QString Complemento(const QString &request) = 0;
};

} // namespace common
