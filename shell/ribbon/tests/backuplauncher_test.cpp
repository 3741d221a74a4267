/*
 * Tests BackupLauncher::RespaldarRestaurar for each mode. FakeSeguridad hands back the rights
 * letters and records each permission query. FakeUtilidades records each program started and can
 * report it as missing. FakeDialogs supplies the confirmation answer and records every box. Each
 * case builds a temporary suite folder holding the backup program, runs one mode, and then checks
 * the query, the box shown, the command line and whether the close callback ran.
 */
#include "fakes.h"

#include "ribbon/backuplauncher.h"

#include "common/testing/seguridadprueba.h"
#include "common/utilidades.h"
#include "db/connection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ribbon {
namespace {

using testing::FakeDialogs;

// Records each rights query as "key/object/company" and answers with the letters the case sets.
class FakeSeguridad : public common::SeguridadPrueba {
public:
    QString letras;
    QStringList consultas;
    QString Permisos(db::Connection &, const QString &appKey, const QString &object,
                     int32_t company) override
    {
        consultas << QStringLiteral("%1/%2/%3").arg(appKey, object).arg(company);
        return letras;
    }
    uint8_t IniciarSesionConToken(db::Connection &, const QString &, const QString &) override
    {
        return 0;
    }
};

// Only EjecutarPrograma matters here: it records "path [arguments]" and returns programaExiste, so
// a test can make the start fail.
class FakeUtilidades : public common::Utilidades {
public:
    bool programaExiste = true;
    QStringList programas;
    int32_t TableCounter(db::Connection &, const QString &) override { return -1; }
    vb::Date FechaServidor(db::Connection &) override { return {}; }
    QString RutaBase() override { return {}; }
    bool ConectarBD(db::Connection &, const QString &, int32_t) override { return false; }
    vb::Variant LeerConfiguracion(const QString &) override { return {}; }
    vb::Variant LeerConfiguracionApp(const QString &, const QString &) override { return {}; }
    QString TextoBusqueda(const QString &typed) override { return typed; }
    QString TextoCampo(const vb::Variant &) override { return {}; }
    int32_t ColorRGB(int32_t color) override { return color; }
    int32_t ColorVariante(int32_t rgb, int32_t) override { return rgb; }
    QString FormatoPorNumero(int32_t) override { return {}; }
    bool EjecutarPrograma(const QString &path, const QString &arguments, bool) override
    {
        programas << path + QStringLiteral(" [") + arguments + QStringLiteral("]");
        return programaExiste;
    }
    bool EjecutarProgramaConEntorno(const QString &, const QString &, const QStringList &) override
    {
        return false;
    }
    void MostrarAyuda(const QString &, int32_t, int32_t) override {}
};

// One mode under one set of rights. `respuesta` is what the confirmation box answers, and `cierra`
// says whether the close callback must run once.
struct Caso {
    const char *nombre;
    uint8_t modo;
    const char *letras;
    bool servidor;
    int respuesta;
    const char *mensaje;  // the box shown, "" for none
    const char *programa; // the program started, "" for none
    bool cierra;
};

class BackupTest : public ::testing::TestWithParam<Caso> {};

TEST_P(BackupTest, ChecksRightsConfirmsStartsAndCloses)
{
    const Caso &caso = GetParam();
    FakeSeguridad seguridad;
    seguridad.letras = QString::fromLatin1(caso.letras);
    FakeUtilidades utilidades;
    FakeDialogs dialogs;
    dialogs.respuesta = caso.respuesta;
    db::Connection conexion;
    int cierres = 0;
    // The suite's folder, with the backup program installed; its name has a blank in it.
    QTemporaryDir carpeta;
    ASSERT_TRUE(QDir(carpeta.path()).mkpath(QStringLiteral("Pelmo Zodavide/Aplicaciones")));
    QFile instalado(carpeta.filePath(QStringLiteral("Pelmo Zodavide/Aplicaciones/safekeep")));
    ASSERT_TRUE(instalado.open(QIODevice::WriteOnly));
    instalado.close();
    // The text lookup turns an id into "T<id>", so the expected message names which text was used.
    // The second callback says whether the shell runs on the server, and the third counts the
    // close requests.
    BackupLauncher launcher({seguridad, conexion, utilidades, dialogs,
                             [](int32_t id) { return QStringLiteral("T%1").arg(id); },
                             [&] { return caso.servidor; }, [&] { ++cierres; }});
    // The root is passed with its blank written as %20, while the file exists under the real
    // blank; the expected command line holds that real path.
    const QString raiz = carpeta.filePath(QStringLiteral("Pelmo%20Zodavide"));
    // The 3 in the session values is the user id that appears as uid=3 in every expected command
    // line.
    launcher.RespaldarRestaurar(caso.modo, {3, raiz, "/opt/pelmo/acctmain"});

    // Every case, including the declined and denied ones, asks for the rights exactly once, with
    // company 0.
    EXPECT_EQ(seguridad.consultas, QStringList{"vym01/BackupRestore/0"});
    EXPECT_EQ(dialogs.mensajes,
              *caso.mensaje ? QStringList{QString::fromLatin1(caso.mensaje)} : QStringList{});
    // The table writes paths under a fixed folder, and they are rewritten to the temporary folder
    // before the comparison.
    const QString programa = QString::fromUtf8(caso.programa)
                                 .replace(QStringLiteral("/opt/Pelmo Zodavide"),
                                          carpeta.filePath(QStringLiteral("Pelmo Zodavide")));
    EXPECT_EQ(utilidades.programas, *caso.programa ? QStringList{programa} : QStringList{});
    EXPECT_EQ(cierres, caso.cierra ? 1 : 0);
}

// The trailing blank leaves one space before the bracketed arguments, which matches the " [" the
// fake writes.
#define SAFEKEEP "/opt/Pelmo Zodavide/Aplicaciones/safekeep "
// The rows fix the id passed to the program: 1 for backup, 3 for compact, 4 for a server backup
// and 5 for a server restore. Restore needs the A right, and a lower-case right letter still
// counts. A server backup asks nothing, sends an empty exeName and leaves the shell open, and a
// server compact does nothing at all. Answer 7 declines.
INSTANTIATE_TEST_SUITE_P(
    Modos, BackupTest,
    ::testing::Values(
        Caso{"Backup", 1, "Q", false, 6, "36:T816",
             SAFEKEEP "[app=Pelmo Zodavide|id=1|prm=vym01|uid=3|exeName=/opt/pelmo/acctmain]",
             true},
        Caso{"BackupDeclined", 1, "Q", false, 7, "36:T816", "", false},
        Caso{"CompactWithLowerCaseRight", 3, "xq", false, 6, "36:T819",
             SAFEKEEP "[app=Pelmo Zodavide|id=3|prm=vym01|uid=3|exeName=/opt/pelmo/acctmain]",
             true},
        Caso{"RestoreNeedsA", 2, "q", false, 6, "48:T821", "", false},
        Caso{"NoRightsNoBackup", 1, "", false, 6, "48:T821", "", false},
        Caso{"ServerBackupAsksNothingAndStaysOpen", 1, "QA", true, 6, "",
             SAFEKEEP "[app=Pelmo Zodavide|id=4|prm=vym01|uid=3|exeName=]", false},
        Caso{"ServerRestore", 2, "A", true, 6, "36:T817",
             SAFEKEEP "[app=Pelmo Zodavide|id=5|prm=vym01|uid=3|exeName=/opt/pelmo/acctmain]",
             true},
        Caso{"ServerCompactDoesNothing", 3, "Q", true, 6, "", "", false}),
    [](const ::testing::TestParamInfo<Caso> &info) { return std::string(info.param.nombre); });

// With the program missing, every mode shows the same error naming what the component is for. Its
// details give the path that was looked for, and the shell is neither asked nor closed.
TEST(Backup, AProgramThatIsNotInstalledIsNamedByWhatItIsForAndKeepsTheShellOpen)
{
    FakeSeguridad seguridad;
    seguridad.letras = "QA";
    FakeUtilidades utilidades;
    utilidades.programaExiste = false;
    FakeDialogs dialogs;
    db::Connection conexion;
    int cierres = 0;
    BackupLauncher launcher({seguridad, conexion, utilidades, dialogs,
                             [](int32_t) { return QString(); }, [] { return false; },
                             [&] { ++cierres; }});
    for (uint8_t modo : {1, 2, 3})
        launcher.RespaldarRestaurar(modo, {1, "/no/existe", "/opt/pelmo/acctmain"});
    const QString aviso = QStringLiteral(
        "Esta función (la copia de seguridad, la restauración y la compactación de la base de "
        "datos) pertenece a un componente de la suite que no se instala con este sistema.");
    EXPECT_EQ(dialogs.errores, QStringList({aviso, aviso, aviso}));
    EXPECT_EQ(dialogs.detalles.value(0), "No instalado: /no/existe/Aplicaciones/safekeep");
    // Nobody is asked to close the program for a backup that cannot run.
    EXPECT_EQ(dialogs.mensajes, QStringList());
    EXPECT_EQ(utilidades.programas, QStringList());
    EXPECT_EQ(cierres, 0);
}

} // namespace
} // namespace ribbon
