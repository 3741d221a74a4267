/*
 * Fakes and fixture helpers for the assistant's tests. DialogosFalsos records every prompt and
 * answers Yes/No questions from a queue of replies. UtilidadesPrueba can fail the table counter,
 * connects only while a database file is set, and records program launches and help calls instead
 * of running them. BaseAsistente gives each test a freshly created demo database and a session
 * wired to these fakes, plus helpers that read a column or a count back. A global environment
 * creates one QApplication for the whole run, with a home directory of its own and the Spanish
 * regional settings pinned.
 */
#include "prueba.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/regional.h"

#include <QApplication>
#include <QStandardPaths>

namespace tuneup::prueba {

// In the button value, 4 in the low four bits asks a Yes/No question. Queued replies are used in
// order, and 6 (Yes) is answered once the queue is empty. Every other style answers 1.
int DialogosFalsos::MsgInfo(const QString &prompt, int buttons, const QString &)
{
    mensajes << prompt;
    if ((buttons & 0xF) == 4) {
        if (respuestas.empty())
            return 6;
        const int r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    return 1;
}

int32_t UtilidadesPrueba::TableCounter(db::Connection &connection, const QString &table)
{
    // -1 is the failed counter result that NuevaClave turns into error 8000.
    return contadorFalla ? -1 : clsUtilidades::TableCounter(connection, table);
}

bool UtilidadesPrueba::ConectarBD(db::Connection &connection, const QString &, int32_t)
{
    // Clearing archivo makes the connection fail before anything is opened.
    if (archivo.isEmpty())
        return false;
    connection.open(dbsetup::connectString(archivo));
    return true;
}

bool UtilidadesPrueba::EjecutarPrograma(const QString &path, const QString &arguments, bool)
{
    // Records the path and arguments joined by one space. Whether the launch succeeds is set by
    // programasArrancan.
    ejecutados << path + u' ' + arguments;
    return programasArrancan;
}

void UtilidadesPrueba::MostrarAyuda(const QString &, int32_t kind, int32_t topic)
{
    ejecutados << QStringLiteral("ayuda %1 %2").arg(kind).arg(topic);
}

QString TextoPrueba(int32_t numero)
{
    // Every number gives "T<n>:" and the three markers, so a test can see which text was picked
    // and which markers were replaced.
    return QStringLiteral("T%1:[p][p1][p2]").arg(numero);
}

void BaseAsistente::SetUp()
{
    archivo = dir.filePath(QStringLiteral("demo.db"));
    dbsetup::createDatabase(archivo, true);
    sesion.cnn = std::make_shared<db::Connection>(dbsetup::connectString(archivo));
    sesion.appKey = QStringLiteral("VYM04");
    sesion.empresa = 1;
    sesion.utilidades = &utilidades;
    sesion.dialogs = &dialogos;
    sesion.texto = TextoPrueba;
    // The name is padded with blanks so tests can check that lookups trim it while stored rows
    // keep it as given.
    sesion.nombreEstacion = [] { return QStringLiteral(" estacion-prueba "); };
    // The letters include A, M, E and T, so rights checks pass unless a test replaces this
    // function.
    sesion.permisos = [](const QString &) { return QStringLiteral("AMET"); };
    utilidades.archivo = archivo;
}

int32_t BaseAsistente::nuevaEmpresa(int32_t id)
{
    sesion.cnn->execute(
        QStringLiteral("INSERT INTO cceEmpresas (EmpID, EmpNombre, EmpMonedaContabilidad) "
                       "VALUES (%1, 'Nueva [p] S.A.', 1)")
            .arg(id));
    // Returns the id so a test can assign it to sesion.empresa in one step.
    return id;
}

QString BaseAsistente::columna(const QString &sql)
{
    QStringList valores;
    // Every row's first column is read, Null is written as "NULL", and the values are joined with
    // "|". No rows give an empty string.
    for (auto rs = sesion.cnn->openResultset(sql); !rs->eof(); rs->moveNext())
        valores << (rs->value(0).isNull() ? QStringLiteral("NULL") : vb::CStr(rs->value(0)));
    return valores.join(u'|');
}

int BaseAsistente::contar(const QString &sql)
{
    // Only the first row's first column is read.
    return vb::CLng(sesion.cnn->openResultset(sql)->value(0));
}

std::shared_ptr<db::Connection> BaseAsistente::otraConexion() const
{
    // A separate connection to the same file, for tests that run routines on two threads.
    return std::make_shared<db::Connection>(dbsetup::connectString(archivo));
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
        // These are static because QApplication keeps references to argc and argv for as long as
        // it lives.
        static int argc = 1;
        static char name[] = "tuneup_tests";
        static char *argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
    }
    // Destroys the application at the end of the run, before the temporary home directory is
    // removed.
    void TearDown() override { m_app.reset(); }

private:
    QTemporaryDir m_home;
    std::unique_ptr<QApplication> m_app;
};

// Registered during static initialization. Googletest takes ownership of the environment and runs
// its SetUp before any test.
const auto *const entorno = ::testing::AddGlobalTestEnvironment(new Entorno);

} // namespace

} // namespace tuneup::prueba
