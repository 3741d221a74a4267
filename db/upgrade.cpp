/*
 * Brings a database of an older schema version up to this build's version, or refuses it with a
 * Spanish vb::Error tagged with the source "dbsetup". bringUpToDate reads the version, refuses a
 * newer one and takes the write lock by opening a transaction. It reads the version again under
 * that lock, optionally keeps a copy, and runs every upgrade step above the version found. It may
 * then compare the schema with a seeded reference database, then brings over system content and
 * records the new version before committing. Any vb::Error inside the transaction rolls it back
 * and deletes the copy. upgradeFile adds the copy and the shape check for a file; upgradeServer
 * uses neither; requireCurrentVersion only checks.
 */
#include "db/upgrade.h"

#include "db/referencedatabase.h"
#include "db/schemaversion.h"
#include "db/systemcontent.h"

#include "db/busy.h"
#include "db/connection.h"
#include "db/errors.h"
#include "db/readonly.h"
#include "db/sqlite/snapshot.h"
#include "vb/error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace dbsetup {
namespace {

// Source named on every error that refuse and runStep raise.
const QString kSource = QStringLiteral("dbsetup");
// Name shown in messages about a server database, which has no file name.
const QString kServer = QStringLiteral("del servidor");

// Every refusal carries the same error number, BadConnectString, whatever its cause, so callers
// tell refusals apart only by the message.
[[noreturn]] void refuse(const QString &message)
{
    throw vb::Error(db::err::BadConnectString, message, kSource);
}

// Only a version above this build's is refused; an equal or older one returns without effect.
void refuseNewer(int version, const QString &name)
{
    if (version > schemaVersion())
        refuse(QStringLiteral("La base de datos %1 es de una versión más nueva del programa "
                              "(versión %2; este programa llega hasta la %3). Actualice el "
                              "programa para abrirla; la base de datos no se modificó.")
                   .arg(name)
                   .arg(version)
                   .arg(schemaVersion()));
}

// The copy sits in the database's folder, named from the base name, the version and the local time
// to the second: "/datos/conta.db" at version 3 gives "/datos/conta.copia-v3-yyyyMMdd-HHmmss.db".
// completeBaseName drops only the last suffix, so "a.b.db" keeps "a.b".
QString copyPathFor(const QString &path, int version)
{
    const QFileInfo file(path);
    return file.absoluteDir().filePath(
        QStringLiteral("%1.copia-v%2-%3.db")
            .arg(file.completeBaseName())
            .arg(version)
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
}

[[noreturn]] void refuseBusy(const QString &name)
{
    refuse(
        QStringLiteral("La base de datos %1 está ocupada: otra estación la está actualizando o "
                       "escribiendo en ella. Vuelva a abrirla en unos momentos; la base de datos "
                       "no se modificó.")
            .arg(name));
}

// Called from bringUpToDate once the write lock is held. A busy database gets the busy refusal;
// any other failure of the copy becomes a refusal naming the engine's description and the folder
// to make writable.
QString keepCopy(const QString &path, int version)
{
    const QString copy = copyPathFor(path, version);
    try {
        db::sqlite::copyDatabase(path, copy);
    } catch (const vb::Error &e) {
        if (db::isBusy(e))
            refuseBusy(QFileInfo(path).fileName());
        refuse(QStringLiteral("No se pudo guardar una copia de la base de datos %1 antes de "
                              "actualizarla (%2). Libere espacio en el disco o permita escribir "
                              "en la carpeta %3 y vuelva a abrirla; la base de datos no se "
                              "modificó.")
                   .arg(QFileInfo(path).fileName(), e.description(),
                        QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
    }
    return copy;
}

// Opening the transaction is what takes the write lock here. A busy database is refused with the
// busy message; every other error passes through unchanged.
void takeWriteLock(db::Connection &connection, const QString &name)
{
    try {
        connection.beginTrans();
    } catch (const vb::Error &e) {
        if (!db::isBusy(e))
            throw;
        refuseBusy(name);
    }
}

// A failed step keeps the engine's error number but gets a message naming both versions: from 3
// with schemaVersion() at 5 it reads "de la versión 3 a la 5".
void runStep(db::Connection &connection, const UpgradeStep &step, int from, const QString &name)
{
    try {
        runScript(connection, step.script);
    } catch (const vb::Error &e) {
        // The file system's refusal has a remedy of its own (upgradeFile).
        if (db::isReadOnly(e))
            throw;
        throw vb::Error(e.number(),
                        QStringLiteral("No se pudo actualizar la base de datos %1 de la versión "
                                       "%2 a la %3 (%4). La base de datos no se modificó: siga "
                                       "usándola con la versión anterior del programa y consulte "
                                       "con el soporte técnico.")
                            .arg(name)
                            .arg(from)
                            .arg(schemaVersion())
                            .arg(e.description()),
                        kSource);
    }
}

// Compares the upgraded database with the reference built from the seed. The message lists at most
// three differences joined by "; ", with "…" after them when there are more: five differences show
// the first three and the ellipsis.
void requireSchemaShape(ReferenceDatabase &reference, db::Connection &connection,
                        const QString &name)
{
    const QStringList differences = schemaDifferences(reference.connection(), connection);
    if (differences.isEmpty())
        return;
    constexpr int kShown = 3;
    refuse(QStringLiteral("La base de datos %1 es de una versión de prueba anterior a las que este "
                          "programa sabe actualizar (%2%3). Siga usándola con el programa que la "
                          "creó; la base de datos no se modificó.")
               .arg(name, differences.mid(0, kShown).join(QStringLiteral("; ")),
                    differences.size() > kShown ? QStringLiteral("…") : QString()));
}

// `keepCopy` (may be empty) keeps a copy of the database, of the version it gives, once the
// write lock is held and before any change; it answers where. The shape is compared with the
// schema only where the engine's catalogue can be read (the embedded engine).
Upgrade bringUpToDate(db::Connection &connection, const QString &name,
                      const std::function<QString(int)> &keepCopy, bool compareShape)
{
    // The first read is outside any transaction, so an up-to-date database is never locked. Its
    // result {found, found, {}} has done() false.
    const int found = versionOf(connection);
    if (found == schemaVersion())
        return {found, found, {}};
    // A newer database is refused before the lock is taken, so nothing is written to it.
    refuseNewer(found, name);
    takeWriteLock(connection, name);
    QString copy;
    try {
        // Read again under the lock, because another workstation may have finished the upgrade
        // meanwhile. In that case the transaction is rolled back and the same "nothing done"
        // result is returned.
        const int from = versionOf(connection);
        if (from == schemaVersion()) {
            connection.rollbackTrans();
            return {from, from, {}};
        }
        refuseNewer(from, name);
        // The copy is made after the lock and the second read, and before any step. It is named
        // after the version found under the lock.
        if (keepCopy)
            copy = keepCopy(from);
        // The reference is built before the steps run. It serves both the shape comparison and as
        // the source of system content.
        ReferenceDatabase reference(Content::Seed);
        // Steps are run in the order upgradeSteps lists them, skipping those at or below the
        // version found: from 3, the steps for 4 and 5 run.
        for (const UpgradeStep &step : upgradeSteps())
            if (step.version > from)
                runStep(connection, step, from, name);
        // Checked after all steps but before content and version are written, so a mismatch rolls
        // back everything.
        if (compareShape)
            requireSchemaShape(reference, connection, name);
        bringSystemContent(reference.connection(), connection);
        // The version is recorded last; the commit makes steps, content and version visible
        // together.
        recordVersion(connection, schemaVersion());
        connection.commitTrans();
        return {from, schemaVersion(), copy};
    } catch (const vb::Error &) {
        try {
            connection.rollbackTrans();
        } catch (const vb::Error &) {
            // The refusal being raised says more than a rollback on a broken link.
        }
        // The copy is empty when no keepCopy was given, or when the failure came before it
        // returned.
        if (!copy.isEmpty())
            QFile::remove(copy);
        throw;
    }
}

} // namespace

// The lambda captures path by reference; bringUpToDate calls it only while this call is running.
// The shape comparison is on, because the embedded engine's catalogue can be read.
Upgrade upgradeFile(const QString &path)
{
    const QFileInfo file(path);
    try {
        db::Connection connection(connectString(path));
        return bringUpToDate(
            connection, file.fileName(), [&path](int version) { return keepCopy(path, version); },
            true);
    } catch (const vb::Error &e) {
        // Only read-only failures, including those runStep rethrows untouched, get the permissions
        // message; every other error propagates as raised.
        if (!db::isReadOnly(e))
            throw;
        // The engine keeps its log and its shared index in files beside the database, which a
        // refused attempt can leave behind, as read-only as the database was.
        refuse(QStringLiteral("No se puede escribir en la base de datos %1: el programa no tiene "
                              "permiso para modificar su archivo o para crear archivos en su "
                              "carpeta %2. Permita escribir en esa carpeta y en los archivos "
                              "%1, %1-wal y %1-shm que haya en ella, y vuelva a abrirla; la base "
                              "de datos no se modificó.")
                   .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())));
    }
}

// The server gets neither a copy nor a shape comparison.
Upgrade upgradeServer(db::Connection &connection)
{
    return bringUpToDate(connection, kServer, {}, false);
}

// Unlike upgradeServer, this never writes. A newer database gets refuseNewer's message, an older
// one a message for the administrator, and an equal one returns.
void requireCurrentVersion(db::Connection &connection)
{
    const int version = versionOf(connection);
    refuseNewer(version, kServer);
    if (version < schemaVersion())
        refuse(QStringLiteral("La base de datos %1 es de una versión anterior del programa "
                              "(versión %2; este programa necesita la %3). El administrador debe "
                              "actualizarla con «dbtool upgrade --odbc» "
                              "después de hacer una copia de seguridad; hasta entonces no se "
                              "puede abrir.")
                   .arg(kServer)
                   .arg(version)
                   .arg(schemaVersion()));
}

} // namespace dbsetup
