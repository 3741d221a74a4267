#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "vb/error.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};

ToolRun dbtool(const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DBTOOL_ADMIN_PASSWORD"));
    p.setProcessEnvironment(environment);
    p.start(QStringLiteral(ACC_BINARY_DIR "/bin/dbtool"), args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(DbTool, CreatesTheDemoDatabaseThatCheckAccepts)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("demo.db"));
    ToolRun created = dbtool({QStringLiteral("create"), file, QStringLiteral("--demo")});
    ASSERT_EQ(created.exitCode, 0) << qPrintable(created.err);
    ToolRun checked = dbtool({QStringLiteral("check"), file});
    EXPECT_EQ(checked.exitCode, 0) << qPrintable(checked.out + checked.err);

    ASSERT_EQ(dbtool({QStringLiteral("query"), file,
                      QStringLiteral("UPDATE cceCuentas SET CueSaldo = -1234.5 WHERE CueID = 1")})
                  .exitCode,
              0);
    ToolRun queried = dbtool({QStringLiteral("query"), file,
                              QStringLiteral("SELECT TOP 2 CueCodigo, CueNombre, CueSaldo, "
                                             "CueEsCarpeta FROM cceCuentas ORDER BY CueID")});
    ASSERT_EQ(queried.exitCode, 0) << qPrintable(queried.err);
    EXPECT_EQ(queried.out, QStringLiteral("CueCodigo\tCueNombre\tCueSaldo\tCueEsCarpeta\n1\tActivo"
                                          "\t-1234.5\t1\n1.1\tCaja\tNULL\t0\n"));

    // The article photo sits beside the database, under the company's image folder.
    const QString images = QDir(dir.path()).filePath(QStringLiteral("Imagenes"));
    EXPECT_TRUE(QFileInfo(QDir(images).filePath(QStringLiteral("TPV/yerba.png"))).isFile());
    ToolRun folder = dbtool({QStringLiteral("query"), file, QStringLiteral("SELECT EmpPathImg FROM cceEmpresas")});
    EXPECT_EQ(folder.out, QStringLiteral("EmpPathImg\n") + images + QLatin1Char('\n'));
}

TEST(DbTool, CreatesAnAdministratorWithAPasswordFromStandardInput)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("admin.db"));
    ToolRun created = dbtool({QStringLiteral("create"), file, QStringLiteral("--admin"), QStringLiteral("jefe")},
                             "s3creta\n");
    ASSERT_EQ(created.exitCode, 0) << qPrintable(created.err);
    ToolRun users = dbtool({QStringLiteral("query"), file,
                            QStringLiteral("SELECT UsuNombre, UsuAdministrador, UsuClave FROM sisUsuarios")});
    EXPECT_TRUE(users.out.contains(QStringLiteral("jefe\t1\tpbkdf2-sha256$"))) << qPrintable(users.out);
    EXPECT_FALSE(users.out.contains(QStringLiteral("s3creta")));

    const QString noPassword = QDir(dir.path()).filePath(QStringLiteral("nopass.db"));
    ToolRun refused = dbtool({QStringLiteral("create"), noPassword, QStringLiteral("--admin"), QStringLiteral("jefe")});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_FALSE(QFileInfo::exists(noPassword));
}

TEST(DbTool, BadInputGivesAMessageAndExitCode2)
{
    QTemporaryDir dir;
    const QString missing = QDir(dir.path()).filePath(QStringLiteral("missing.db"));
    const QString file = QDir(dir.path()).filePath(QStringLiteral("base.db"));
    ASSERT_EQ(dbtool({QStringLiteral("create"), file}).exitCode, 0);
    const QList<QStringList> cases = {
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("query"), missing, QStringLiteral("SELECT 1")},
        {QStringLiteral("check"), missing},
        {QStringLiteral("create"), file},
        {QStringLiteral("query"), file, QStringLiteral("SELEC nada FROM")},
        {QStringLiteral("query"), file, QStringLiteral("SELECT * FROM NoExiste")},
    };
    for (const QStringList &args : cases) {
        const ToolRun run = dbtool(args);
        EXPECT_EQ(run.exitCode, 2) << qPrintable(args.join(u' '));
        EXPECT_TRUE(run.err.startsWith(QLatin1String("dbtool: "))) << qPrintable(run.err);
    }
}

TEST(DbSetup, CheckReportsWhatDiffersFromTheSchema)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("base.db"));
    dbsetup::createDatabase(file, false);
    {
        db::Connection c(dbsetup::connectString(file));
        c.execute(QStringLiteral("DROP TABLE genRamos"));
        c.execute(QStringLiteral("ALTER TABLE genLibros DROP COLUMN LibDelSistema"));
        c.execute(QStringLiteral("DELETE FROM genParametros WHERE ParNombre = 'defBDDateFormat'"));
    }
    const QStringList problems = dbsetup::checkDatabase(file);
    EXPECT_TRUE(problems.contains(QStringLiteral("Falta la tabla genRamos")))
        << qPrintable(problems.join(u'\n'));
    EXPECT_TRUE(problems.contains(QStringLiteral("Falta la columna genLibros.libdelsistema")))
        << qPrintable(problems.join(u'\n'));
    EXPECT_TRUE(problems.contains(QStringLiteral("Falta el parámetro defBDDateFormat")))
        << qPrintable(problems.join(u'\n'));
}

} // namespace
