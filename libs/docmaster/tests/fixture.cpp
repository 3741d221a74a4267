/*
 * Builds the fakes and the fresh database that docmaster tests run on. BaseDemo::SetUp empties the
 * settings store, installs DialogosFalsos as the dialog service and a factory that makes
 * UtilidadesPrueba, creates the demo database in a temporary directory and strips its demo
 * documents. TearDown drops the connection first and only then uninstalls the services and empties
 * the settings again. A global Entorno sets up one QApplication and the regional settings for the
 * whole run.
 */
#include "fixture.h"

#include "docmaster/common/parametros.h"
#include "docmaster/common/recursos.h"

#include "common/testing/sindocumentosdemo.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/regional.h"

#include <QApplication>
#include <QStandardPaths>

namespace docmaster::prueba {

// Shared by every UtilidadesPrueba and reset in each SetUp, so a failure set by one test does not
// carry into the next.
bool UtilidadesPrueba::contadorFalla = false;

int DialogosFalsos::MsgInfo(const QString &prompt, int buttons, const QString &title)
{
    // One line per box, in the "prompt | buttons | title" shape that the reference tests match
    // whole.
    mensajes << QStringLiteral("%1 | %2 | %3").arg(prompt).arg(buttons).arg(title);
    // The hook runs before the answer is returned, while the caller still waits on the box.
    if (alMostrar)
        alMostrar();
    return respuesta;
}

int32_t UtilidadesPrueba::TableCounter(db::Connection &connection, const QString &table)
{
    // With the flag set the counter reports -1 instead of asking the base class.
    return contadorFalla ? -1 : clsUtilidades::TableCounter(connection, table);
}

void BaseDemo::SetUp()
{
    // Settings loaded by an earlier test are dropped; each suite loads them itself when it needs
    // them.
    VaciarParametrosGenerales();
    UtilidadesPrueba::contadorFalla = false;
    setDialogo(&dialogos);
    setFabricaUtilidades([] { return std::make_unique<UtilidadesPrueba>(); });
    const QString archivo = dir.filePath(QStringLiteral("demo.db"));
    dbsetup::createDatabase(archivo, true);
    conexion = std::make_shared<db::Connection>(dbsetup::connectString(archivo));
    // Only the documents go, so the demo accounts the tests use, such as 2 and 3, remain.
    common::QuitarDocumentosDemo(*conexion);
}

void BaseDemo::TearDown()
{
    // Released before the services are uninstalled.
    conexion.reset();
    setDialogo(nullptr);
    setFabricaUtilidades({});
    setFabricaSeguridad({});
    VaciarParametrosGenerales();
}

void BaseDemo::ejecutar(const QString &sql)
{
    conexion->execute(sql);
}

vb::Variant BaseDemo::valor(const QString &sql)
{
    auto filas = conexion->openResultset(sql);
    // Only the first column of the first row; an empty result gives an empty Variant.
    return filas->eof() ? vb::Variant() : filas->value(0);
}

int32_t BaseDemo::cuentaDemo()
{
    // The lowest account id that is not a folder.
    return vb::CLng(
        valor(QStringLiteral("SELECT MIN(CueID) FROM cceCuentas WHERE CueEsCarpeta = 0")));
}

namespace {

// One application for the run, a home of its own and the pinned regional settings.
class Entorno : public ::testing::Environment {
public:
    void SetUp() override
    {
        // HOME and the XDG folders point into the temporary directory, so the run reads and writes
        // no settings of the user's own.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + QStringLiteral("/data")).toUtf8());
        QStandardPaths::setTestModeEnabled(true);
        // Static because QApplication keeps referring to argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "docmaster_tests";
        static char *argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        // The Spanish defaults are what make amounts show as "1.234,50".
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
    }
    void TearDown() override { m_app.reset(); }

private:
    QTemporaryDir m_home;
    std::unique_ptr<QApplication> m_app;
};

// Registered during static initialisation; gtest takes ownership of the environment.
[[maybe_unused]] auto *const entorno = ::testing::AddGlobalTestEnvironment(new Entorno);

} // namespace

} // namespace docmaster::prueba
