#pragma once

#include "common/entorno.h"

namespace common {
class DialogService;
}

// The suite's connection and environment component.
//
// Each application key has a settings group of the suite's settings file:
//   Motor = "SQLite" (default) or "SQL Server"
//   BaseDatos = the SQLite file (default: "contabilidad.db" in the user's data folder)
//   Cadena = the ODBC connect string, for SQL Server
// A key with no group and no default file is "not configured".
//
// A database opens only at this build's version: an embedded file made by an earlier build is
// upgraded as it opens (dbsetup::upgradeFile keeps a copy beside it and the user is told where);
// a server database of another version, a file of a later build or one the program may not
// write is refused with the reason and what to do, as is any database that does not open, and
// answers "no connection".
class clsEntorno : public common::Entorno {
public:
    // `dialogs` (may be null) tells the user about what is not installed here.
    explicit clsEntorno(common::DialogService *dialogs = nullptr) : m_dialogs(dialogs) {}

    uint8_t ConexionAbrir(const QString &appKey, db::Connection &connection) override;
    void ConexionLiberar(const QString &appKey) override;
    void ConexionCerrar(db::Connection &connection) override;
    bool ConexionDisponible(const QString &appKey) override;
    QString MotorBD() override;
    uint8_t TipoMotorBD() override;
    bool EstablecerAplicacion(const QString &appKey) override;
    void Contexto(const QString &appKey) override { m_appKey = appKey; }
    QString VersionComponentes() override;
    QString NombreBD() override;
    QString NombreBDGeneral() override { return NombreBD(); }
    QString CarpetaUsuario() override;
    bool CambiarBaseDatos(const QString &appKey) override;
    // Publishing a database for other workstations is the suite administrator's work, which is
    // not installed here: tells the user so, as the backup program's commands do; without a
    // dialog service raises error 438 rather than pretending it was done.
    void PublicarBaseDatos(const QString &appKey) override;
    void PaginaWebAbierta(const QString &) override {}
    QString Complemento(const QString &request) override;

    // The connect string of a key, or "" when the key is not configured.
    static QString connectStringFor(const QString &appKey);
    // Stores the embedded database file of a key (what the set-up of a workstation does).
    static void configureSqlite(const QString &appKey, const QString &file);
    static QString defaultDatabaseFile();

private:
    static QString databaseFileFor(const QString &appKey);
    // Opens `connect` into `connection` at this build's version, upgrading an embedded file
    // first, or raises vb::Error with the reason it cannot be used.
    void openAtCurrentVersion(db::Connection &connection, const QString &connect);

    common::DialogService *m_dialogs = nullptr;
    QString m_appKey = QStringLiteral("vym01");
};
