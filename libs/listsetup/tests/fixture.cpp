/*
 * Builds the shared test world for the options library. SetUp gives each test a temporary home
 * with the XDG folders redirected into it, Spanish regional settings, a freshly created demo
 * database and a session for company 1 and user 1. The dialog, security and station-name hooks are
 * replaced by test doubles, and TearDown clears those hooks and the session again. Recording
 * components are registered in the automation registry once per identifier. Their factory builds a
 * Grabador that writes every member access into the running test's log, answering from a
 * process-wide table that later registrations overwrite.
 */
#include "fixture.h"

#include "listsetup/sesionopciones.h"

#include "automation/registry.h"
#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/regional.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace opcionestest {

namespace {

// Turns an argument into log text: objects become <obj> and missing arguments an empty string.
// That is why a call logs as ActivarABM(72,0,) with a trailing comma.
QString texto(const vb::Variant &v)
{
    if (v.isObject())
        return QStringLiteral("<obj>");
    return v.isMissing() ? QString() : vb::CStr(v);
}

// The answers of each registered identifier, by lower-case member name.
QHash<QString, QHash<QString, vb::Variant>> &respuestasRegistradas()
{
    // Process-wide because the registry's factories outlive each test; keyed by the lower-cased
    // identifier.
    static QHash<QString, QHash<QString, vb::Variant>> respuestas;
    return respuestas;
}

// Points at the log of the test in progress. Factories read it when they create a component, so
// components may only be created between SetUp and TearDown.
QStringList *&logActual()
{
    static QStringList *log = nullptr;
    return log;
}

} // namespace

int FakeDialogs::MsgInfo(const QString &prompt, int buttons, const QString &title)
{
    infos.append(prompt + u'|' + QString::number(buttons) + u'|' + title);
    // Answers are taken from the queue in order; once it is empty, every question gets 1.
    return answers.isEmpty() ? 1 : answers.takeFirst();
}

void FakeDialogs::MsgError(const QString &prompt, const QString &title, const QString &,
                           const QString &errDesc)
{
    errors.append(prompt + u'|' + title + u'|' + errDesc);
}

// Ids are handed out in order of first request, and a name asked for again gets its earlier id.
// The comparison is exact, so names that differ only in case get separate ids.
int Grabador::memberId(const QString &name) const
{
    const int existente = m_miembros.indexOf(name);
    if (existente >= 0)
        return existente;
    m_miembros.append(name);
    return int(m_miembros.size() - 1);
}

vb::Variant Grabador::invoke(int memberId, vb::CallKind kind, std::span<vb::Variant> args)
{
    // An unknown id yields an empty name.
    const QString nombre = m_miembros.value(memberId);
    QStringList valores;
    for (const vb::Variant &a : args)
        valores.append(texto(a));
    switch (kind) {
    case vb::CallKind::PropertyLet:
        // Property writes log the assigned values joined with commas and return nothing.
        m_log.append(m_nombre + QStringLiteral(" Let ") + nombre + u'=' + valores.join(u','));
        return {};
    case vb::CallKind::PropertySet:
        m_log.append(m_nombre + QStringLiteral(" Set ") + nombre);
        return {};
    case vb::CallKind::PropertyGet:
        m_log.append(m_nombre + QStringLiteral(" Get ") + nombre);
        // Reads log only the member name, then go on to the answer table just as calls do.
        break;
    default:
        m_log.append(m_nombre + QStringLiteral(" Call ") + nombre + u'(' + valores.join(u',')
                     + u')');
        break;
    }
    // Looked up by lower-case name, so IDModificado finds idmodificado. A member with no listed
    // answer returns an empty Variant.
    return m_respuestas.value(nombre.toLower());
}

void OpcionesTest::SetUp()
{
    // A failed ASSERT returns from SetUp early. idiomaCargado then stays false, so TearDown does
    // not free language texts that were never loaded.
    ASSERT_TRUE(home.isValid());
    // Sends the per-user config and data folders into the temporary home, so nothing outside it is
    // read or written.
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toUtf8());
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    file = QDir(home.path()).filePath("opciones.db");
    // A new database file for each test, so no test sees another's writes.
    dbsetup::createDatabase(file, true);
    conexion = std::make_shared<db::Connection>(dbsetup::connectString(file));
    listsetup::setDialogo(&dialogs);
    listsetup::setFabricaSeguridad([this] { return std::make_unique<FakeSeguridad>(seguridad); });
    listsetup::setNombreEstacion([] { return QStringLiteral("PC O'Brien"); });
    listsetup::CargarIdiomaLibreria();
    idiomaCargado = true;
    listsetup::ContextoOpciones &sesion = listsetup::contexto();
    // Wipes whatever an earlier test left in the session before filling in the fields that the
    // window and launchers read.
    sesion = {};
    sesion.appKey = QStringLiteral("vym01");
    sesion.conexion = conexion;
    sesion.empresa = 1;
    sesion.usuario = 1;
    sesion.titulo = QStringLiteral("Organizar Datos");
    // From here on, registered factories can create components.
    logActual() = &log;
}

void OpcionesTest::TearDown()
{
    // Cleared first, so no component created during teardown can write into this test's log.
    logActual() = nullptr;
    listsetup::contexto() = {};
    if (idiomaCargado)
        listsetup::LiberarIdiomaLibreria();
    listsetup::setNombreEstacion({});
    listsetup::setFabricaSeguridad({});
    listsetup::setDialogo(nullptr);
}

vb::Variant OpcionesTest::valor(const QString &sql) const
{
    // First column of the first row, or an empty Variant when the statement returns no rows.
    auto rs = conexion->openResultset(sql);
    return rs->eof() ? vb::Variant() : vb::Variant(rs->value(0));
}

void OpcionesTest::ejecutar(const QString &sql) const
{
    conexion->execute(sql);
}

void OpcionesTest::fallarAlActualizar(const QString &parametro) const
{
    // The system's SQL has no such trigger; the test writes SQLite's own straight to the file.
    sqlite3 *db = nullptr;
    // Opens the database file directly through SQLite, alongside the test's own connection.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    // The trigger aborts any update of that one row. It has a fixed name, so a second call in the
    // same test makes sqlite3_exec fail.
    const QByteArray sql = QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON genParametros "
                                          "WHEN OLD.ParNombre = '%1' BEGIN "
                                          "SELECT RAISE(ABORT, 'escritura rechazada'); END")
                               .arg(parametro)
                               .toUtf8();
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

void OpcionesTest::registrar(const QString &identificador, QHash<QString, vb::Variant> respuestas)
{
    const QString clave = identificador.toLower();
    // Only the first registration of an identifier reaches the registry. Later ones just replace
    // the answers, which the factory reads each time it creates a component.
    const bool nuevo = !respuestasRegistradas().contains(clave);
    respuestasRegistradas()[clave] = std::move(respuestas);
    if (!nuevo)
        return;
    // The class name is the text after the first dot; for example, ABMGenerico.clsAMBGenerico
    // gives clsAMBGenerico, which Grabador prefixes to each log entry.
    const QString nombre = identificador.section(u'.', 1);
    automation::Registry::instance().registerClass(
        identificador, [clave, nombre]() -> vb::Dispatch * {
            // As the registry answers for a library that is not installed.
            if (respuestasRegistradas().value(clave).contains(QStringLiteral("<ausente>")))
                vb::raise(vb::err::CannotCreateObject, clave);
            // Dereferences the current log, so this needs a test in progress.
            return new Grabador(nombre, *logActual(), respuestasRegistradas().value(clave));
        });
}

} // namespace opcionestest

int main(int argc, char **argv)
{
    // Widgets need a QApplication before any test creates a window.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
