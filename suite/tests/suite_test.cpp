/*
 * Runs the suite's shared components against a fresh SQLite database for each test. It covers the
 * utility component's counters, search text, formats and program launching, and the security
 * component's log-in, rights, session tokens and password changes. It also covers preferences, the
 * environment component's opening and upgrading of configured databases, registry keys, the
 * settings' permissions and password hashing. SuiteTest points XDG configuration and data into a
 * temporary folder before building the database, and TearDown logs off because the log-in belongs
 * to the process. Dialogs go to DialogosGrabados, and the tests compare their "|"-joined text.
 */
#include "suite/clscuentas.h"
#include "suite/clsentorno.h"
#include "suite/clspreferencias.h"
#include "suite/clsregistrykeys.h"
#include "suite/clsseguridad.h"
#include "suite/clsutilidades.h"
#include "suite/passwordhash.h"
#include "suite/suitesettings.h"

#include "common/testing/dialogosgrabados.h"
#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "db/schemaversion.h"
#include "db/tests/earlierbuilds.h"
#include "db/tests/readonlypath.h"
#include "db/tests/sqliteodbc.h"
#include "db/upgrade.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/regional.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A fresh database built from the project's schema and seed, and per-user folders of our own.
class SuiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every path below is built inside this folder, so the test stops here if it could not be
        // made.
        ASSERT_TRUE(home.isValid());
        // Both variables are set before any component reads its settings, so registry keys,
        // preferences and configured databases all land in the temporary folder.
        qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toUtf8());
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        file = QDir(home.path()).filePath("test.db");
        dbsetup::createDatabase(file, false);
        connection.open(dbsetup::connectString(file));
    }
    // The log-in is the process's: no test leaves it to the next.
    void TearDown() override { clsSeguridad().CerrarSesion(connection, "vym01"); }

    QTemporaryDir home;
    QString file;
    db::Connection connection;
};

TEST_F(SuiteTest, CountersAdvanceAndNeverRepeatAcrossConnections)
{
    clsUtilidades utilidades;
    // A second connection to the same file shows that keys are unique across connections, not just
    // within one.
    db::Connection other(dbsetup::connectString(file));
    QSet<int32_t> seen;
    for (int i = 0; i < 10; ++i) {
        const int32_t a = utilidades.TableCounter(connection, "cceAsientos");
        const int32_t b = utilidades.TableCounter(other, "cceAsientos");
        EXPECT_FALSE(seen.contains(a));
        seen.insert(a);
        EXPECT_FALSE(seen.contains(b));
        seen.insert(b);
    }
    // Ten rounds of two keys give 20 distinct values, so no key was handed out twice.
    EXPECT_EQ(seen.size(), 20);
    // On a fresh database, the cceAsientos counter starts at 1.
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 1);

    // A name with a trailing blank is the same counter; a counter that gave its first key reads 1, 1.
    // (The seed's classifications took the counter's first five keys.)
    EXPECT_EQ(utilidades.TableCounter(connection, "ClasificacionComentarios"), 6);
    EXPECT_EQ(utilidades.TableCounter(connection, "ClasificacionComentarios "), 7);
    // A name with no counter yet creates one and returns 1; the query below shows that it stores 1
    // in both AutContador and AutPartida.
    EXPECT_EQ(utilidades.TableCounter(connection, "TablaNueva"), 1);
    auto rs = connection.openResultset("SELECT AutContador, AutPartida FROM genAutonumerico WHERE AutTabla = 'TablaNueva'");
    EXPECT_EQ(vb::CLng(rs->value(0)), 1);
    EXPECT_EQ(vb::CLng(rs->value(1)), 1);
}

TEST_F(SuiteTest, CounterFailsWithMinusOneAndInsideACallersTransaction)
{
    clsUtilidades utilidades;
    // A blank table name gives -1 instead of throwing.
    EXPECT_EQ(utilidades.TableCounter(connection, "  "), -1);
    connection.beginTrans();
    const int32_t key = utilidades.TableCounter(connection, "cceAsientos");
    // The key taken inside the caller's transaction is handed out again after the rollback, so the
    // counter's update is part of that transaction and not committed apart from it.
    connection.rollbackTrans();
    EXPECT_EQ(utilidades.TableCounter(connection, "cceAsientos"), key);
    db::Connection closed;
    // An unopened connection also gives -1.
    EXPECT_EQ(utilidades.TableCounter(closed, "cceAsientos"), -1);
}

TEST_F(SuiteTest, SearchTextMatchesLiterallyInSqlLike)
{
    clsUtilidades utilidades;
    // Row t1 holds a quote, a percent sign and an underscore as text. Row t2 has x in their
    // places, so any search that treated them as wildcards would match both rows.
    connection.execute("INSERT INTO genParametros (ParNombre, ParTexto) VALUES ('t1', 'O''Brien 50% a_b')");
    connection.execute("INSERT INTO genParametros (ParNombre, ParTexto) VALUES ('t2', 'Oxbrien 50x axb')");
    const struct {
        const char *typed;
        int matches;
    } cases[] = {{"O'Brien", 1}, {"50%", 1}, {"a_b", 1}, {"brien", 2}, {"[x]", 0}, {"?", 0}};
    for (const auto &c : cases) {
        // The converted text goes between the LIKE pattern's % signs inside a quoted literal, so a
        // typed quote must come back in a form that keeps the literal whole.
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM genParametros WHERE ParTexto LIKE '%")
                            + utilidades.TextoBusqueda(QString::fromUtf8(c.typed)) + QStringLiteral("%'");
        auto rs = connection.openResultset(sql);
        // Streaming c.typed names the failing case in the report.
        EXPECT_EQ(vb::CLng(rs->value(0)), c.matches) << c.typed;
    }
    // The quote comes back doubled inside brackets, and ? and # come back bracketed, while * is
    // left as typed.
    EXPECT_EQ(utilidades.TextoBusqueda("O'B*?#"), "O['']B*[?][#]");
}

TEST_F(SuiteTest, FieldTextColoursAndFormats)
{
    clsUtilidades utilidades;
    // A null field gives an empty string, and a number gives its plain text.
    EXPECT_EQ(utilidades.TextoCampo(vb::Variant::null()), "");
    EXPECT_EQ(utilidades.TextoCampo(vb::Variant(int32_t(42))), "42");
    EXPECT_EQ(utilidades.ColorRGB(0x00123456), 0x00123456);
    // Each of the three bytes rises by 13: 0x10 (16) becomes 0x1D (29). The next line shows that a
    // byte already at 255 stays there.
    EXPECT_EQ(utilidades.ColorVariante(0x00101010, 13), 0x001D1D1D);
    EXPECT_EQ(utilidades.ColorVariante(0x00FFFFFF, 13), 0x00FFFFFF);
    EXPECT_EQ(utilidades.FormatoPorNumero(0), "dd/mm/yyyy");
    EXPECT_EQ(utilidades.FormatoPorNumero(2), "#,##0.00");
    // An unknown format number gives an empty string and not an error.
    EXPECT_EQ(utilidades.FormatoPorNumero(99), "");
    // A program that does not exist, or an empty name, gives false and does not throw.
    EXPECT_FALSE(utilidades.EjecutarPrograma(QDir(home.path()).filePath("nada.exe"), "EMP=1|KEY=vym01", false));
    EXPECT_FALSE(utilidades.EjecutarPrograma("", "", false));
}

// Values for a started program's environment reach it there, apart from its one argument.
TEST_F(SuiteTest, AProgramGetsItsEnvironmentApartFromItsArgument)
{
    const QString program = QDir(home.path()).filePath("tuneup");
    const QString output = QDir(home.path()).filePath("salida.txt");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes to a .tmp file and then renames it. The polling below therefore sees the
    // output file only once it is complete, never half written.
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$CONTABILIDAD_TOKEN_SESION\" \"$1\" > '%1.tmp'\n"
                                "mv '%1.tmp' '%1'\n")
                     .arg(output)
                     .toUtf8());
    script.close();
    // Without the owner's execute bit, the shell script could not be started.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    clsUtilidades utilidades;
    // The name is passed with ".exe" added, and the script without it still runs, so the call
    // finds the program under the name without that suffix.
    ASSERT_TRUE(utilidades.EjecutarProgramaConEntorno(program + ".exe", "EMP=1|KEY=vym01",
                                                      {"CONTABILIDAD_TOKEN_SESION=abc=1"}));
    QFile result(output);
    // The program runs apart from the test, so this waits up to 500 × 10 ms, five seconds, for its
    // output.
    for (int i = 0; i < 500 && !result.exists(); ++i)
        QThread::msleep(10);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    // The environment value comes first, then the one argument whole, with its "|" left unsplit.
    EXPECT_EQ(QString::fromUtf8(result.readAll()), "abc=1|EMP=1|KEY=vym01");
    EXPECT_FALSE(utilidades.EjecutarProgramaConEntorno(QDir(home.path()).filePath("nada"), "", {}));
}

TEST_F(SuiteTest, LogInRefusesAlikeAndChangesPasswords)
{
    // CrearUsuario is static and returns the new user's id, which later lines use as a key.
    const int32_t ana = clsSeguridad::CrearUsuario(connection, "ana", "s3creta", false);
    clsSeguridad seguridad;
    EXPECT_EQ(seguridad.IniciarSesion(connection, "vym01", "ana", "mal"), 0);
    // A wrong password and an unknown user both give 0, so the two failures look the same to the
    // caller.
    EXPECT_EQ(seguridad.IniciarSesion(connection, "vym01", "nadie", "s3creta"), 0);
    EXPECT_EQ(seguridad.UsuarioActual(connection, "vym01").id, 0);
    // The user name is matched regardless of case, and the next lines show that the user's id as
    // text is accepted too.
    EXPECT_EQ(seguridad.IniciarSesion(connection, "vym01", "ANA", "s3creta"), 1);
    EXPECT_EQ(seguridad.UsuarioActual(connection, "vym01").nombre, "ana");
    EXPECT_EQ(seguridad.IniciarSesion(connection, "vym01", QString::number(ana), "s3creta"), 1);

    auto rs = connection.openResultset("SELECT UsuClave FROM sisUsuarios");
    // The stored column does not contain the password as typed.
    EXPECT_FALSE(vb::CStr(rs->value(0)).contains("s3creta"));

    EXPECT_EQ(seguridad.CambiarClave(connection, "vym01", 999, "s3creta", "x"), common::Seguridad::kUsuarioDesconocido);
    EXPECT_EQ(seguridad.CambiarClave(connection, "vym01", ana, "mal", "x"), common::Seguridad::kClaveIncorrecta);
    // An empty new password is refused with kErrorClave, and ErrorCambioClave then holds the
    // reason.
    EXPECT_EQ(seguridad.CambiarClave(connection, "vym01", ana, "s3creta", ""), common::Seguridad::kErrorClave);
    EXPECT_FALSE(seguridad.ErrorCambioClave().isEmpty()) << "a refusal says why";
    // A password with non-ASCII characters is accepted; afterwards only it opens the session and
    // the old one is refused.
    EXPECT_EQ(seguridad.CambiarClave(connection, "vym01", ana, "s3creta", "ñandú €"), common::Seguridad::kClaveCambiada);
    EXPECT_EQ(seguridad.IniciarSesion(connection, "vym01", "ana", "s3creta"), 0);
    EXPECT_EQ(seguridad.IniciarSesion(connection, "vym01", "ana", "ñandú €"), 1);
    seguridad.CerrarSesion(connection, "vym01");
    // After log-off, UsuarioActual reports id 0.
    EXPECT_EQ(seguridad.UsuarioActual(connection, "vym01").id, 0);
}

TEST_F(SuiteTest, RightsLettersPerObjectAndCompany)
{
    const int32_t ana = clsSeguridad::CrearUsuario(connection, "ana", "a", false);
    const int32_t jefe = clsSeguridad::CrearUsuario(connection, "jefe", "j", true);
    clsSeguridad::OtorgarPermisos(connection, ana, "Empresa", 1, "qt");
    clsSeguridad::OtorgarPermisos(connection, ana, "BackupRestore", 0, "Q");
    clsSeguridad seguridad;
    // Nobody logs in to a single-user installation: its operator holds every right.
    EXPECT_EQ(seguridad.Permisos(connection, "vym01", "BackupRestore", 0), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Only after switching the installation to multi-user do rights depend on who is logged in.
    connection.execute("UPDATE genParametros SET ParValor = 1 WHERE ParNombre = 'sis_MultiUsuario'");
    // With nobody logged in, a multi-user installation gives no letters.
    EXPECT_EQ(seguridad.Permisos(connection, "vym01", "Empresa", 1), "");
    ASSERT_EQ(seguridad.IniciarSesion(connection, "vym01", "ana", "a"), 1);
    // The letters were granted as "qt" and come back as "QT", so they are stored or read in upper
    // case.
    EXPECT_EQ(seguridad.Permisos(connection, "vym01", "Empresa", 1), "QT");
    EXPECT_EQ(seguridad.Permisos(connection, "vym01", "Empresa", 2), "");
    EXPECT_EQ(seguridad.Permisos(connection, "vym01", "BackupRestore", 7), "Q");
    // Users with the letter come as "id|name" entries.
    clsSeguridad::OtorgarPermisos(connection, ana, "Empresa", 0, "T");
    // jefe was created with the last argument true and is listed without any grant. Entries are
    // separated by "\r", and ana qualifies through company 0's T.
    EXPECT_EQ(seguridad.UsuariosConPermiso(connection, "", "Empresa", 1, "T"),
              QStringLiteral("%1|ana\r%2|jefe").arg(ana).arg(jefe));
    // Lower-case "q" asks for Q. For company 2, ana holds only company 0's T, so only jefe is
    // listed.
    EXPECT_EQ(seguridad.UsuariosConPermiso(connection, "", "Empresa", 2, "q"),
              QStringLiteral("%1|jefe").arg(jefe));
    ASSERT_EQ(seguridad.IniciarSesion(connection, "vym01", "jefe", "j"), 1);
    // jefe holds A even on an object with no grants at all.
    EXPECT_TRUE(seguridad.Permisos(connection, "vym01", "Cualquiera", 3).contains('A'));
    EXPECT_NE(jefe, ana);
}

// Components that create the users component for one call (the document libraries asking rights)
// see the user logged in through another instance.
TEST_F(SuiteTest, TheLoggedInUserIsTheProcesss)
{
    // Multi-user mode is needed so that the rights read below depend on the logged-in user.
    connection.execute(
        "UPDATE genParametros SET ParValor = 1 WHERE ParNombre = 'sis_MultiUsuario'");
    const int32_t ana = clsSeguridad::CrearUsuario(connection, "ana", "a", false);
    clsSeguridad::OtorgarPermisos(connection, ana, "PasajeAsientos", 1, "T");
    // The temporary instance that logs in is destroyed at the end of this statement, yet the
    // separate instance below still sees ana.
    ASSERT_EQ(clsSeguridad().IniciarSesion(connection, "vym01", "ana", "a"), 1);
    clsSeguridad porLlamada;
    EXPECT_EQ(porLlamada.UsuarioActual(connection, "vym01").id, ana);
    // An empty first argument still finds the process's log-in and its rights.
    EXPECT_EQ(porLlamada.Permisos(connection, "", "PasajeAsientos", 1), "T");
    porLlamada.CerrarSesion(connection, "vym01");
    // Log-off through one instance ends the session for new instances too.
    EXPECT_EQ(clsSeguridad().UsuarioActual(connection, "vym01").id, 0);
    EXPECT_EQ(clsSeguridad().Permisos(connection, "", "PasajeAsientos", 1), "");
}

// A program started from the session gets a token in place of the password; the program's own
// process opens the session with it.
TEST_F(SuiteTest, SessionTokensServeOnceWhileTheirSessionLasts)
{
    const int32_t ana = clsSeguridad::CrearUsuario(connection, "ana", "a", false);
    clsSeguridad shell;
    // With nobody logged in, no token is issued and the result is an empty string.
    EXPECT_EQ(shell.EmitirTokenSesion(connection, "vym01"), "") << "nobody is logged in";

    ASSERT_EQ(shell.IniciarSesion(connection, "vym01", "ana", "a"), 1);
    const QString token = shell.EmitirTokenSesion(connection, "vym01");
    EXPECT_GE(token.size(), 40);
    // Each call issues a new token, and all of them are stored with ana's id.
    EXPECT_NE(shell.EmitirTokenSesion(connection, "vym01"), token);
    auto stored = connection.openResultset("SELECT TSeHash, TSeUsuario FROM sisTokensSesion");
    for (; !stored->eof(); stored->moveNext()) {
        // The table holds a hash of each token and never the token as issued.
        EXPECT_NE(vb::CStr(stored->value(0)), token) << "only the hash is kept";
        EXPECT_EQ(vb::CLng(stored->value(1)), ana);
    }
    // Releases the reader before the token calls below go on to use the same table.
    stored.reset();

    clsSeguridad programa;
    EXPECT_EQ(programa.IniciarSesionConToken(connection, "vym01", token), 1);
    EXPECT_EQ(programa.UsuarioActual(connection, "vym01").nombre, "ana");
    EXPECT_EQ(programa.IniciarSesionConToken(connection, "vym01", token), 0)
        << "a token serves once";
    // The failed second use also leaves nobody logged in, so a refused token ends the process's
    // earlier session.
    EXPECT_EQ(programa.UsuarioActual(connection, "vym01").id, 0);

    // Log-off ends the tokens of the session.
    ASSERT_EQ(shell.IniciarSesion(connection, "vym01", "ana", "a"), 1);
    const QString afterLogOff = shell.EmitirTokenSesion(connection, "vym01");
    shell.CerrarSesion(connection, "vym01");
    // A token issued before CerrarSesion is refused after it.
    EXPECT_EQ(programa.IniciarSesionConToken(connection, "vym01", afterLogOff), 0);

    // A token out of time, or of a user disabled since, opens nothing.
    ASSERT_EQ(shell.IniciarSesion(connection, "vym01", "ana", "a"), 1);
    const QString late = shell.EmitirTokenSesion(connection, "vym01");
    // Moving every token's expiry to a past date makes the token that was just issued stale.
    connection.execute("UPDATE sisTokensSesion SET TSeVence = '20000101'");
    EXPECT_EQ(programa.IniciarSesionConToken(connection, "vym01", late), 0);
    ASSERT_EQ(shell.IniciarSesion(connection, "vym01", "ana", "a"), 1);
    const QString disabled = shell.EmitirTokenSesion(connection, "vym01");
    // Disables every user, ana included, after her token was issued.
    connection.execute("UPDATE sisUsuarios SET UsuActivo = 0");
    EXPECT_EQ(programa.IniciarSesionConToken(connection, "vym01", disabled), 0);

    // An empty token, a made-up one and one carrying SQL quote text all give 0.
    for (const char *forged : {"", "x", "' OR 1=1 --"})
        EXPECT_EQ(programa.IniciarSesionConToken(connection, "vym01", forged), 0) << forged;
    EXPECT_EQ(programa.UsuarioActual(connection, "vym01").id, 0);
}

TEST_F(SuiteTest, RightsAreReplacedWholeOrNotAtAll)
{
    const int32_t ana = clsSeguridad::CrearUsuario(connection, "ana", "a", false);
    clsSeguridad::OtorgarPermisos(connection, ana, "Empresa", 1, "Q");
    // The trigger aborts any insert into sisPermisos, so the second grant fails partway through
    // replacing the rights.
    connection.execute("CREATE TRIGGER refuse_rights BEFORE INSERT ON sisPermisos "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(clsSeguridad::OtorgarPermisos(connection, ana, "Empresa", 1, "QT"), vb::Error);
    connection.execute("DROP TRIGGER refuse_rights");
    const vb::Variant user(ana);
    auto rs = connection.openResultset("SELECT PerLetras FROM sisPermisos WHERE PerIDUsuario = ?",
                                       db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&user, 1});
    ASSERT_FALSE(rs->eof());
    // The earlier Q is still there, so a failed grant leaves the previous letters in place.
    EXPECT_EQ(vb::CStr(rs->value(0)), "Q");
}

TEST_F(SuiteTest, PreferencesSurviveReopening)
{
    {
        clsPreferencias preferencias;
        preferencias.setConexion(&connection);
        preferencias.setUsuario(5);
        preferencias.GrabarValor("EmpresasVisitadas", "1;2");
        EXPECT_EQ(preferencias.LeerValor("EmpresasVisitadas"), "1;2");
        // The second Guardar overwrites the first, so only the latest value is kept.
        preferencias.Guardar();
        preferencias.GrabarValor("EmpresasVisitadas", "3");
        preferencias.Guardar();
    }
    // Closing before reopening makes the values below come from the file and not from the open
    // connection.
    connection.close();
    db::Connection reopened(dbsetup::connectString(file));
    clsPreferencias preferencias;
    preferencias.setConexion(&reopened);
    preferencias.setUsuario(5);
    EXPECT_EQ(preferencias.LeerValor("EmpresasVisitadas"), "3");
    // A key that was never saved reads as an empty string.
    EXPECT_EQ(preferencias.LeerValor("Nunca"), "");
    preferencias.setUsuario(6);
    // Another user does not see user 5's value.
    EXPECT_EQ(preferencias.LeerValor("EmpresasVisitadas"), "");
}

TEST_F(SuiteTest, EnvironmentOpensTheConfiguredDatabase)
{
    clsEntorno entorno;
    db::Connection shared;
    // Before configureSqlite, the name "vym01" is reported as not configured.
    EXPECT_EQ(entorno.ConexionAbrir("vym01", shared), common::Entorno::kNotConfigured);
    // Configured as "VYM01" but opened as "vym01", so the configured name is matched regardless of
    // case.
    clsEntorno::configureSqlite("VYM01", file);
    EXPECT_EQ(entorno.ConexionAbrir("vym01", shared), common::Entorno::kOpen);
    EXPECT_TRUE(shared.isOpen());
    EXPECT_EQ(entorno.MotorBD(), "SQLite");
    // The name is the file's base name: "test.db" gives "test".
    EXPECT_EQ(entorno.NombreBD(), "test");
    EXPECT_TRUE(QDir(entorno.CarpetaUsuario()).exists());

    clsUtilidades utilidades;
    db::Connection viaUtility;
    EXPECT_TRUE(utilidades.ConectarBD(viaUtility, "vym01", 15));
    EXPECT_GT(utilidades.FechaServidor(viaUtility).serial, 40000.0);

    // A configured path to a missing file is also reported as not configured, not as a failure to
    // connect.
    clsEntorno::configureSqlite("vym01", QDir(home.path()).filePath("missing.db"));
    EXPECT_EQ(entorno.ConexionAbrir("vym01", shared), common::Entorno::kNotConfigured);

    // Publishing is not done here and says so instead of seeming to succeed.
    try {
        entorno.PublicarBaseDatos("vym01");
        ADD_FAILURE() << "publishing should report that it is not available";
    } catch (const vb::Error &error) {
        // The refusal arrives as a vb::Error carrying ObjectDoesNotSupportProperty.
        EXPECT_EQ(error.number(), vb::err::ObjectDoesNotSupportProperty);
    }
}

// The accounts wizard is not installed here, and says so as every missing part does.
TEST(CuentasAsistente, SaysItIsNotInstalledInTheSharedBox)
{
    common::DialogosGrabados dialogos;
    clsCuentas cuentas(&dialogos);
    db::Connection conexion;
    int32_t empresa = 1;
    QString paginas;
    // The call only records an error; the connection is never opened.
    cuentas.MostrarAsistente(conexion, empresa, paginas);
    // The recorded error has three "|"-separated parts: a title, the text, and the name of the
    // call that is not installed.
    EXPECT_EQ(dialogos.errors.join('\n').toStdString(),
              "El asistente de cuentas|Esta función (el asistente de cuentas) pertenece a un "
              "componente de la suite que no se instala con este sistema.|No instalado: "
              "clsCuentas.MostrarAsistente");
}

// Opening the database of an earlier build upgrades it, once, and says where the copy is; one of
// a later build is refused with the reason and left closed.
TEST_F(SuiteTest, EnvironmentUpgradesAnEarlierDatabaseAsItOpensAndRefusesALaterOne)
{
    const QString older = QDir(home.path()).filePath("anterior.db");
    // Loads the dump that dbfixtures::dumpOf names "14ea789" into a new file, to stand for a
    // database of an earlier build.
    dbfixtures::loadDump(dbfixtures::dumpOf("14ea789"), older);
    clsEntorno::configureSqlite("vym01", older);
    common::DialogosGrabados dialogs;
    clsEntorno entorno(&dialogs);
    db::Connection shared;
    ASSERT_EQ(entorno.ConexionAbrir("vym01", shared), common::Entorno::kOpen);
    // Opening raises the schema version to the current one.
    EXPECT_EQ(dbsetup::versionOf(shared), dbsetup::schemaVersion());
    // Exactly one cceComprobantes row has ComRecibido set after the upgrade.
    EXPECT_EQ(vb::CLng(shared.openResultset("SELECT COUNT(*) FROM cceComprobantes WHERE ComRecibido = 1")->value(0)), 1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The single message reports the step from version 0 to the current one and the copy's path,
    // which is prefixed with the file's base name and the old version.
    EXPECT_TRUE(dialogs.messages[0].startsWith(
        QStringLiteral("Base de datos|La base de datos se actualizó de la versión 0 a la %1. La "
                       "copia de la versión anterior quedó en %2/anterior.copia-v0-")
            .arg(dbsetup::schemaVersion())
            .arg(home.path())))
        << qPrintable(dialogs.messages[0]);
    // Exactly one copy of the old file is left beside it.
    EXPECT_EQ(QDir(home.path()).entryList({"anterior.copia-v0-*.db"}).size(), 1);
    ASSERT_EQ(entorno.ConexionAbrir("vym01", shared), common::Entorno::kOpen);
    // Opening again adds no message, so the upgrade and its notice happen only once.
    EXPECT_EQ(dialogs.messages.size(), 1);

    // Marks the fixture's own database one version beyond this build, then configures it.
    dbsetup::recordVersion(connection, dbsetup::schemaVersion() + 1);
    clsEntorno::configureSqlite("vym01", file);
    EXPECT_EQ(entorno.ConexionAbrir("vym01", shared), common::Entorno::kNoConnection);
    // The refused database is left closed.
    EXPECT_FALSE(shared.isOpen());
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].contains("es de una versión más nueva del programa"))
        << qPrintable(dialogs.messages[1]);
    // Checks the refusal's last "|"-separated field, which the later utility test checks the same
    // way.
    EXPECT_TRUE(dialogs.messages[1].endsWith("|16")) << qPrintable(dialogs.messages[1]);
}

// The start-up's retry through the database chooser, the reconnection and the suite's other
// programs open the database through the utility component: the user hears what the environment
// component tells, of an upgrade as of a refusal.
TEST_F(SuiteTest, TheUtilityTellsWhatTheEnvironmentTellsAsItConnects)
{
    common::DialogosGrabados dialogs;
    clsUtilidades utilidades(&dialogs);
    db::Connection shared;

    const QString older = QDir(home.path()).filePath("anterior.db");
    dbfixtures::loadDump(dbfixtures::dumpOf("14ea789"), older);
    clsEntorno::configureSqlite("vym01", older);
    // ConectarBD succeeds and passes on the environment's upgrade message.
    EXPECT_TRUE(utilidades.ConectarBD(shared, "vym01", 10));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("La base de datos se actualizó de la versión 0"))
        << qPrintable(dialogs.messages[0]);
    shared.close();

    // A file of this build in a folder where the engine may not add its log.
    const QString folder = QDir(home.path()).filePath("solo-lectura");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString current = QDir(folder).filePath("contabilidad.db");
    ASSERT_TRUE(QFile::copy(older, current));
    clsEntorno::configureSqlite("vym01", current);
    {
        // The folder is read-only only while this block runs, and writable again once it ends.
        const dbfixtures::ReadOnlyPath readOnly(folder);
        // Opening fails, and the message asks the user to allow writing in the folder.
        EXPECT_FALSE(utilidades.ConectarBD(shared, "vym01", 10));
    }
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].contains(
        QStringLiteral("Permita escribir en esa carpeta y en los archivos contabilidad.db")))
        << qPrintable(dialogs.messages[1]);
    EXPECT_TRUE(dialogs.messages[1].endsWith("|16")) << qPrintable(dialogs.messages[1]);

    dbsetup::recordVersion(connection, dbsetup::schemaVersion() + 1);
    clsEntorno::configureSqlite("vym01", file);
    // A database marked one version beyond this build is refused through the utility as well.
    EXPECT_FALSE(utilidades.ConectarBD(shared, "vym01", 10));
    ASSERT_EQ(dialogs.messages.size(), 3);
    EXPECT_TRUE(dialogs.messages[2].contains("es de una versión más nueva del programa"))
        << qPrintable(dialogs.messages[2]);

    // A file chosen by mistake.
    const QString text = QDir(home.path()).filePath("texto.db");
    QFile written(text);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    // 4096 'x' bytes: a file with content that is not a database.
    written.write(QByteArray(4096, 'x'));
    written.close();
    clsEntorno::configureSqlite("vym01", text);
    EXPECT_FALSE(utilidades.ConectarBD(shared, "vym01", 10));
    ASSERT_EQ(dialogs.messages.size(), 4);
    // The message names the file and gives the engine's reason.
    EXPECT_TRUE(dialogs.messages[3].endsWith(
        QStringLiteral("No se pudo abrir %1: El archivo no es una base de datos|16").arg(text)))
        << qPrintable(dialogs.messages[3]);
}

// A server's database is its administrator's to upgrade: the program refuses an older one until
// dbtool's steps (the same, through ODBC) have run.
TEST_F(SuiteTest, EnvironmentOpensAServerDatabaseOnlyOnceItsAdministratorUpgradedIt)
{
    const QString older = QDir(home.path()).filePath("servidor.db");
    const QString connect = dbfixtures::sqliteOdbcConnectString(home.path(), older);
    // Without the driver no connect string is built, and the test is skipped.
    if (connect.isEmpty())
        GTEST_SKIP() << "the SQLite ODBC driver (libsqliteodbc) is not installed";
    dbfixtures::loadDump(dbfixtures::dumpOf("473fd58"), older);
    {
        auto settings = suite::openSettings();
        // Engine and connect string are set directly in the settings; with "SQL Server"
        // configured, opening does not upgrade the database.
        settings->setValue("vym01/Motor", "SQL Server");
        settings->setValue("vym01/Cadena", connect);
    }
    common::DialogosGrabados dialogs;
    clsEntorno entorno(&dialogs);
    db::Connection shared;
    // The older server database is refused, and the message names the version and the command to
    // run.
    EXPECT_EQ(entorno.ConexionAbrir("vym01", shared), common::Entorno::kNoConnection);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(
        "es de una versión anterior del programa (versión 3; este programa necesita la"))
        << qPrintable(dialogs.messages[0]);
    EXPECT_TRUE(dialogs.messages[0].contains("«dbtool upgrade --odbc»"));

    db::Connection administrator(connect);
    const dbsetup::Upgrade upgrade = dbsetup::upgradeServer(administrator);
    EXPECT_EQ(upgrade.from, 3);
    EXPECT_EQ(upgrade.to, dbsetup::schemaVersion());
    // No copy is made when a server database is upgraded.
    EXPECT_TRUE(upgrade.copy.isEmpty());
    administrator.close();
    // An empty list from checkDatabase means the upgraded file passes every check.
    EXPECT_EQ(dbsetup::checkDatabase(older), QStringList());
    EXPECT_EQ(entorno.ConexionAbrir("vym01", shared), common::Entorno::kOpen);
    // The second open succeeds without a new message.
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(SuiteTest, RegistryKeysKeepValues)
{
    clsRegistryKeys registry;
    QString handle;
    // A key that was never created cannot be opened; CrearClave returns a handle for the one it
    // creates.
    EXPECT_FALSE(registry.AbrirClave(clsRegistryKeys::HKEY_CURRENT_USER, "Software\\Pelmo\\Pelmo Zodavide", handle));
    ASSERT_TRUE(registry.CrearClave(clsRegistryKeys::HKEY_CURRENT_USER, "Software\\Pelmo\\Pelmo Zodavide", handle));
    EXPECT_TRUE(registry.GrabarValor(handle, "FormPosTLWH", "10:20:800:600"));
    QString again;
    ASSERT_TRUE(registry.AbrirClave(clsRegistryKeys::HKEY_CURRENT_USER, "Software\\Pelmo\\Pelmo Zodavide", again));
    QString value;
    EXPECT_TRUE(registry.LeerValor(again, "FormPosTLWH", value));
    EXPECT_EQ(value, "10:20:800:600");
    // A value name that was never written gives false.
    EXPECT_FALSE(registry.LeerValor(again, "Nada", value));
}

// The settings name the database; the folders hold it: both are the owner's alone.
TEST(SuiteSettings, FoldersAndSettingsAreTheOwnersAlone)
{
    auto settings = suite::openSettings();
    settings->setValue(QStringLiteral("vym01/BaseDatos"), QStringLiteral("/x/conta.db"));
    settings->sync();
    // Expected masks: folders with read, write and execute for the owner only, and the file with
    // read and write for the owner only.
    const auto carpeta = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const auto archivo = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Clears the User bits, which describe the current user's access. What remains are the owner,
    // group and other bits.
    const auto propios = [](const QString &path) {
        return QFile::permissions(path)
               & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    };
    EXPECT_EQ(propios(suite::configFolder()), carpeta);
    EXPECT_EQ(propios(suite::dataFolder()), carpeta);
    EXPECT_EQ(propios(settings->fileName()), archivo);
}

TEST(PasswordHash, SaltedAndVerified)
{
    const QString a = suite::hashPassword("clave");
    const QString b = suite::hashPassword("clave");
    // Two hashes of the same password differ, which the rest of this file shows comes from a salt
    // in each.
    EXPECT_NE(a, b);
    EXPECT_TRUE(suite::verifyPassword("clave", a));
    EXPECT_FALSE(suite::verifyPassword("Clave", a));
    EXPECT_FALSE(suite::verifyPassword("clave", "garbage"));
    // Text that is not a hash, and an empty password against an empty hash, never verify.
    EXPECT_FALSE(suite::verifyPassword("", ""));
}

// A failed check does the work of a new hash whatever is stored: a current hash, one of the old
// iteration count, or none (an unknown user, an empty column).
TEST(PasswordHash, EveryCheckCostsTheWorkOfANewHash)
{
    const QString antiguo = QStringLiteral(
        "pbkdf2-sha256$60000$c2FsLWRlLXBydWViYS0xNg==$lR6xtjCT5hrHvkLazbm7Q+6yC4Pg22/hviIUWYbX1Ec=");
    const QString almacenados[] = {suite::hashPassword("clave"), antiguo, QString(), "garbage",
                                   "pbkdf2-sha256$0$AA==$AA=="};
    for (const QString &almacenado : almacenados) {
        SCOPED_TRACE(almacenado.toStdString());
        int iteraciones = 0;
        EXPECT_FALSE(suite::verifyPassword("otra", almacenado, &iteraciones));
        // Every failed check reports 600000 iterations, whatever was stored, even nothing at all.
        EXPECT_EQ(iteraciones, 600000);
    }
    int iteraciones = 0;
    EXPECT_TRUE(suite::verifyPassword("clave", antiguo, &iteraciones));
    // The correct password against the old hash also reports 600000.
    EXPECT_EQ(iteraciones, 600000);
}

// Hashes made with the old iteration count still let their users in, and are replaced then.
TEST_F(SuiteTest, OldHashesVerifyAndAreReplacedAtTheNextLogIn)
{
    // New hashes are written with 600000 iterations.
    EXPECT_TRUE(suite::hashPassword("clave").startsWith("pbkdf2-sha256$600000$"));
    // "clave" with salt "sal-de-prueba-16" at 60,000 iterations, as earlier versions stored it.
    const QString antiguo = QStringLiteral(
        "pbkdf2-sha256$60000$c2FsLWRlLXBydWViYS0xNg==$lR6xtjCT5hrHvkLazbm7Q+6yC4Pg22/hviIUWYbX1Ec=");
    EXPECT_TRUE(suite::verifyPassword("clave", antiguo));
    EXPECT_TRUE(suite::needsRehash(antiguo));
    EXPECT_FALSE(suite::needsRehash(suite::hashPassword("clave")));

    const int32_t ana = clsSeguridad::CrearUsuario(connection, "ana", "otra", false);
    const vb::Variant valores[] = {vb::Variant(antiguo), vb::Variant(ana)};
    // Stores the old hash directly in place of the one CrearUsuario wrote.
    connection.execute("UPDATE sisUsuarios SET UsuClave = ? WHERE UsuID = ?", valores);
    clsSeguridad seguridad;
    // Reads ana's stored hash fresh on each call.
    const auto guardado = [&] {
        const vb::Variant id(ana);
        return vb::CStr(connection
                            .openResultset("SELECT UsuClave FROM sisUsuarios WHERE UsuID = ?",
                                           db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&id, 1})
                            ->value(0));
    };
    EXPECT_EQ(seguridad.IniciarSesion(connection, "vym01", "ana", "mal"), 0);
    EXPECT_EQ(guardado(), antiguo) << "a failed log-in changes nothing";
    EXPECT_EQ(seguridad.IniciarSesion(connection, "vym01", "ana", "clave"), 1);
    const QString nuevo = guardado();
    // The successful log-in replaced the old hash with one at the current count.
    EXPECT_TRUE(nuevo.startsWith("pbkdf2-sha256$600000$")) << qPrintable(nuevo);
    EXPECT_EQ(seguridad.IniciarSesion(connection, "vym01", "ana", "clave"), 1);
    // A hash already at the current count is left as it is.
    EXPECT_EQ(guardado(), nuevo);
}

} // namespace
