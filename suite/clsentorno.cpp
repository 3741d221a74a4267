/*
 * Resolves, for each application key, which database engine and connect string the suite settings
 * give, and opens the shell's shared connection at this build's version. connectStringFor reads
 * Motor: SQL Server takes Cadena as stored, while SQLite needs the BaseDatos file, or the default
 * file, to exist and hold no ";". ConexionAbrir, EstablecerAplicacion and Contexto store the key
 * in m_appKey, and openAtCurrentVersion, MotorBD, NombreBD and CarpetaUsuario read it, so those
 * report on the key set last. An open that fails or is refused closes the connection, shows the
 * reason when a dialog service exists, and answers kNoConnection.
 */
#include "clsentorno.h"

#include "suitesettings.h"

#include "common/dialogservice.h"
#include "common/noinstalado.h"
#include "db/connection.h"
#include "db/upgrade.h"
#include "vb/error.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// The only Motor value that selects the server path, matched without regard to case; any other
// value, empty included, means SQLite.
const QString kSqlServer = QStringLiteral("SQL Server");
const QString kTituloBaseDatos = QStringLiteral("Base de datos");
constexpr int kEstiloCritico = 16;
constexpr int kEstiloInformacion = 64;

bool isSqlServer(const QString &engine)
{
    return engine.compare(kSqlServer, Qt::CaseInsensitive) == 0;
}

// A setting missing from the key's group reads as an empty string, which the callers take as "use
// the default".
QString settingOf(const QString &appKey, const QString &name)
{
    return suite::openSettings()->value(suite::keyGroup(appKey) + u'/' + name).toString();
}

} // namespace

QString clsEntorno::defaultDatabaseFile()
{
    return QDir(suite::dataFolder()).filePath(QStringLiteral("contabilidad.db"));
}

// An empty BaseDatos falls back to the default file, so every key resolves to some file; whether
// the key is configured depends on that file existing.
QString clsEntorno::databaseFileFor(const QString &appKey)
{
    const QString file = settingOf(appKey, QStringLiteral("BaseDatos"));
    return file.isEmpty() ? defaultDatabaseFile() : file;
}

QString clsEntorno::connectStringFor(const QString &appKey)
{
    // Cadena is returned as stored, unchecked; an empty Cadena makes a SQL Server key read as not
    // configured.
    if (isSqlServer(settingOf(appKey, QStringLiteral("Motor"))))
        return settingOf(appKey, QStringLiteral("Cadena"));
    const QString file = databaseFileFor(appKey);
    // A missing file makes ConexionAbrir answer kNotConfigured without touching the connection.
    if (!QFileInfo::exists(file))
        return {};
    // The connect string's own syntax separates with ";": a file name holding one is refused.
    if (file.contains(u';'))
        return {};
    return QStringLiteral("Provider=SQLite;Database=") + file;
}

// Both Motor and BaseDatos are written, so a key that was on SQL Server switches to the file; its
// Cadena is left in place.
void clsEntorno::configureSqlite(const QString &appKey, const QString &file)
{
    auto settings = suite::openSettings();
    const QString group = suite::keyGroup(appKey);
    settings->setValue(group + QStringLiteral("/Motor"), QStringLiteral("SQLite"));
    settings->setValue(group + QStringLiteral("/BaseDatos"), file);
}

uint8_t clsEntorno::ConexionAbrir(const QString &appKey, db::Connection &connection)
{
    // Set before anything else so that openAtCurrentVersion reads this key's Motor.
    m_appKey = appKey;
    const QString connect = connectStringFor(appKey);
    if (connect.isEmpty())
        return kNotConfigured;
    try {
        // An open connection is closed first, so a second call, even with another key, replaces
        // it.
        if (connection.isOpen())
            connection.close();
        openAtCurrentVersion(connection, connect);
    } catch (const vb::Error &refusal) {
        // Closed here too: a server database can open and then be refused by
        // requireCurrentVersion.
        if (connection.isOpen())
            connection.close();
        if (m_dialogs)
            m_dialogs->MsgInfo(refusal.description(), kEstiloCritico, kTituloBaseDatos);
        return kNoConnection;
    }
    // An open that raised nothing but does not answer is reported as no connection, without a
    // message.
    if (!connection.isAlive())
        return kNoConnection;
    return kOpen;
}

void clsEntorno::openAtCurrentVersion(db::Connection &connection, const QString &connect)
{
    if (isSqlServer(settingOf(m_appKey, QStringLiteral("Motor")))) {
        connection.open(connect);
        dbsetup::requireCurrentVersion(connection);
        return;
    }
    // The file is brought up to date before the shared connection opens it, by the one routine
    // that also refuses, with what to do, a file the program may not write.
    const dbsetup::Upgrade upgrade = dbsetup::upgradeFile(databaseFileFor(m_appKey));
    // The user is told only when an upgrade took place, and only if there is a dialog service.
    if (upgrade.done() && m_dialogs)
        m_dialogs->MsgInfo(QStringLiteral("La base de datos se actualizó de la versión %1 a la %2. "
                                          "La copia de la versión anterior quedó en %3.")
                               .arg(upgrade.from)
                               .arg(upgrade.to)
                               .arg(QDir::toNativeSeparators(upgrade.copy)),
                           kEstiloInformacion, kTituloBaseDatos);
    connection.open(connect);
}

void clsEntorno::ConexionLiberar(const QString &)
{
    // The shared connection belongs to the shell; nothing of ours holds it.
}

void clsEntorno::ConexionCerrar(db::Connection &)
{
    // The shell closes the connection itself right after this call.
}

// Checks configuration only, through connectStringFor; it never tries to open anything.
bool clsEntorno::ConexionDisponible(const QString &appKey)
{
    return !connectStringFor(appKey).isEmpty();
}

QString clsEntorno::MotorBD()
{
    return isSqlServer(settingOf(m_appKey, QStringLiteral("Motor"))) ? kSqlServer : QStringLiteral("SQLite");
}

uint8_t clsEntorno::TipoMotorBD()
{
    // 2 for SQL Server and 1 for SQLite, derived from MotorBD's own text.
    return isSqlServer(MotorBD()) ? 2 : 1;
}

// The key is kept for later calls even when it turns out not to be configured.
bool clsEntorno::EstablecerAplicacion(const QString &appKey)
{
    m_appKey = appKey;
    return ConexionDisponible(appKey);
}

QString clsEntorno::VersionComponentes()
{
    // The version of this build's components; a database created by it records the same text in
    // sis_VersionUpgrade (db/seed/01_parametros.sql), and the shell compares the two at log-in.
    return QStringLiteral("2026.0001");
}

// For SQL Server, scans Cadena's ";" parts for a Database or Initial Catalog entry;
// "Server=x;Database=Conta" gives "Conta", and no such part gives "". For SQLite, gives the file's
// complete base name, so "/d/contabilidad.db" gives "contabilidad".
QString clsEntorno::NombreBD()
{
    if (isSqlServer(MotorBD())) {
        for (const QString &part : settingOf(m_appKey, QStringLiteral("Cadena")).split(u';')) {
            const qsizetype eq = part.indexOf(u'=');
            const QString name = part.left(eq).trimmed();
            if (name.compare(QStringLiteral("Database"), Qt::CaseInsensitive) == 0
                || name.compare(QStringLiteral("Initial Catalog"), Qt::CaseInsensitive) == 0)
                return part.mid(eq + 1).trimmed();
        }
        return {};
    }
    const QString file = settingOf(m_appKey, QStringLiteral("BaseDatos"));
    return QFileInfo(file.isEmpty() ? defaultDatabaseFile() : file).completeBaseName();
}

// A folder named after the key's settings group under the data folder, created when missing.
QString clsEntorno::CarpetaUsuario()
{
    const QString folder = QDir(suite::dataFolder()).filePath(suite::keyGroup(m_appKey));
    QDir().mkpath(folder);
    return folder;
}

// A cancelled dialog returns an empty name and is answered with false; a name holding ";" is
// refused for the same reason as in connectStringFor. The file is only stored, not opened or
// checked.
bool clsEntorno::CambiarBaseDatos(const QString &appKey)
{
    const QString file = QFileDialog::getOpenFileName(nullptr, QStringLiteral("Elegir base de datos"),
                                                      suite::dataFolder(),
                                                      QStringLiteral("Bases de datos (*.db);;Todos (*)"));
    if (file.isEmpty() || file.contains(u';'))
        return false;
    configureSqlite(appKey, file);
    return true;
}

void clsEntorno::PublicarBaseDatos(const QString &)
{
    const QString parte = QStringLiteral("PublicarBaseDatos");
    if (!m_dialogs)
        throw vb::Error(vb::err::ObjectDoesNotSupportProperty, common::TextoNoInstalado(parte),
                        QStringLiteral("clsEntorno"));
    common::AvisarNoInstalado(*m_dialogs, parte, QStringLiteral("clsEntorno.PublicarBaseDatos"));
}

// An empty answer for every request.
QString clsEntorno::Complemento(const QString &)
{
    // No report add-ons are installed with this system.
    return {};
}
