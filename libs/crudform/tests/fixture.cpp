/*
 * Replaces the library's dialog, rights and utility services with recording fakes, and gives each
 * test a fresh demo database. BaseDemo::SetUp creates the database in a per-test temporary folder,
 * installs the fakes and resets their static records. TearDown uninstalls them. The records live
 * in statics because the factories hand out a new fake on each request. A global environment
 * supplies the one QApplication, a private home folder and Spanish regional settings.
 */
#include "fixture.h"

#include "crudform/recursos.h"

#include "db/dbsetup.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/regional.h"

#include <QApplication>
#include <QStandardPaths>

namespace crudform::prueba {

// Defaults that SetUp restores before every test, since statics outlive a single test.
QString SeguridadFalsa::letras = QStringLiteral("AME");
int32_t SeguridadFalsa::usuario = 1;
QStringList SeguridadFalsa::consultas;
bool UtilidadesPrueba::contadorFalla = false;
QStringList UtilidadesPrueba::ejecutados;

int DialogosFalsos::MsgInfo(const QString &prompt, int buttons, const QString &title)
{
    mensajes.push_back({prompt, buttons, title});
    // Runs before an answer is chosen, so a test can act while the box would be on screen.
    if (alMostrar)
        alMostrar();
    // The low four bits select the buttons. For 53 the group is 5, Retry/Cancel, which answers 2
    // (Cancel) when nothing is queued.
    const int grupo = buttons & 0xF;
    if (grupo == 4 || grupo == 5) {
        if (respuestas.empty())
            return grupo == 4 ? 6 : 2;
        const int r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    return 1;
}

void DialogosFalsos::MsgError(const QString &prompt, const QString &, const QString &,
                              const QString &errDesc)
{
    // An empty description still leaves the trailing " | ", and the tests compare against that.
    errores << prompt + QStringLiteral(" | ") + errDesc;
    if (alMostrar)
        alMostrar();
}

QString SeguridadFalsa::Permisos(db::Connection &, const QString &, const QString &objeto,
                                 int32_t empresa)
{
    consultas << QStringLiteral("%1/%2").arg(objeto).arg(empresa);
    return letras;
}

int32_t UtilidadesPrueba::TableCounter(db::Connection &connection, const QString &table)
{
    return contadorFalla ? -1 : clsUtilidades::TableCounter(connection, table);
}

bool UtilidadesPrueba::EjecutarPrograma(const QString &path, const QString &, bool)
{
    ejecutados << path;
    return true;
}

void UtilidadesPrueba::MostrarAyuda(const QString &, int32_t kind, int32_t topic)
{
    ejecutados << QStringLiteral("ayuda %1 %2").arg(kind).arg(topic);
}

void BaseDemo::SetUp()
{
    archivo = dir.filePath(QStringLiteral("demo.db"));
    dbsetup::createDatabase(archivo, true);
    conexion = std::make_shared<db::Connection>(dbsetup::connectString(archivo));
    setDialogo(&dialogos);
    // A failing ASSERT skips the rest of SetUp and stops the test.
    ASSERT_TRUE(CargarIdioma());
    SeguridadFalsa::letras = QStringLiteral("AME");
    SeguridadFalsa::usuario = 1;
    SeguridadFalsa::consultas.clear();
    UtilidadesPrueba::contadorFalla = false;
    UtilidadesPrueba::ejecutados.clear();
    setFabricaSeguridad([] { return std::make_unique<SeguridadFalsa>(); });
    setFabricaUtilidades([] { return std::make_unique<UtilidadesPrueba>(); });
}

void BaseDemo::TearDown()
{
    // Clears the pointer to the member dialogos before the fixture that owns it is destroyed.
    setDialogo(nullptr);
    setFabricaSeguridad({});
    setFabricaUtilidades({});
    conexion.reset();
}

QString BaseDemo::columna(const QString &sql)
{
    QStringList valores;
    for (auto rs = conexion->openResultset(sql); !rs->eof(); rs->moveNext())
        valores << (rs->value(0).isNull() ? QStringLiteral("NULL") : vb::CStr(rs->value(0)));
    return valores.join(u'|');
}

int BaseDemo::contar(const QString &sql)
{
    // Reads only the first row's first column.
    return vb::CLng(conexion->openResultset(sql)->value(0));
}

namespace {

// One application for the run, a home of its own, and the pinned regional settings.
class Entorno : public ::testing::Environment {
public:
    void SetUp() override
    {
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + QStringLiteral("/data")).toUtf8());
        QStandardPaths::setTestModeEnabled(true);
        // Static, because QApplication keeps referring to argc and argv for its whole life.
        static int argc = 1;
        static char name[] = "crudform_tests";
        static char *argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        // Pinned so that number formats such as the decimal comma do not depend on the machine.
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
    }
    void TearDown() override { m_app.reset(); }

private:
    QTemporaryDir m_home;
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] auto *const entorno = ::testing::AddGlobalTestEnvironment(new Entorno);

} // namespace

} // namespace crudform::prueba
