/*
 * Tests dbtool end to end by running the built binary as a child process, and tests dbsetup's
 * functions directly on temporary SQLite files. The dbtool helper starts one process with the
 * inherited environment minus DBTOOL_ADMIN_PASSWORD, feeds it standard input and collects its exit
 * code and both outputs. The tests cover exit codes 0, 1 and 2, owner-only file permissions, the
 * tab-separated output of query, and upgrades of dumps from earlier builds, including two upgrades
 * at once. They also cover batch splitting, the schema check report, the seed's reference content
 * and the demo company's accounting.
 */
#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "db/schemaversion.h"
#include "db/tests/earlierbuilds.h"
#include "suite/clsestacion.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QDir>
#include <QFile>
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

// Removing DBTOOL_ADMIN_PASSWORD keeps a value in the test's own environment from reaching the
// tool. Closing the write channel after the input lets a tool reading standard input see its end.
// The wait allows up to 60 seconds.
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
    // Accounts, entries and password hashes are for the owner's eyes only, the journal too.
    const auto privado = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                         | QFileDevice::WriteUser;
    // An exact comparison, so any group or other permission bit makes the test fail.
    EXPECT_EQ(QFile::permissions(file), privado);
    {
        // The block closes the connection before dbtool check opens the file. While the connection
        // is open, any -wal or -shm journal file beside the database must carry the same
        // owner-only permissions.
        db::Connection abierta(dbsetup::connectString(file));
        // The write makes any journal files exist for the permission check below, and it gives
        // account 1 the name the query output expects.
        abierta.execute(QStringLiteral("UPDATE cceCuentas SET CueNombre = 'Activo' WHERE CueID = 1"));
        for (const char *diario : {"-wal", "-shm"})
            if (QFileInfo::exists(file + diario))
                EXPECT_EQ(QFile::permissions(file + diario), privado) << diario;
    }
    ToolRun checked = dbtool({QStringLiteral("check"), file});
    EXPECT_EQ(checked.exitCode, 0) << qPrintable(checked.out + checked.err);

    // A negative fraction shows both the sign and the decimal point in the query output.
    ASSERT_EQ(dbtool({QStringLiteral("query"), file,
                      QStringLiteral("UPDATE cceCuentas SET CueSaldo = -1234.5 WHERE CueID = 1")})
                  .exitCode,
              0);
    // The tool must accept TOP on a SQLite file, as the exit code of 0 asserted below requires.
    ToolRun queried = dbtool({QStringLiteral("query"), file,
                              QStringLiteral("SELECT TOP 2 CueCodigo, CueNombre, CueSaldo, "
                                             "CueEsCarpeta FROM cceCuentas ORDER BY CueID")});
    ASSERT_EQ(queried.exitCode, 0) << qPrintable(queried.err);
    // A header line and then one line per row. The Double -1234.5 prints with a decimal point, the
    // folder flag prints as 1 or 0, and account 1.1's empty balance prints as NULL.
    EXPECT_EQ(queried.out, QStringLiteral("CueCodigo\tCueNombre\tCueSaldo\tCueEsCarpeta\n1\tActivo"
                                          "\t-1234.5\t1\n1.1\tCaja\tNULL\t0\n"));

    // The article photo sits beside the database, under the company's image folder.
    const QString images = QDir(dir.path()).filePath(QStringLiteral("Imagenes"));
    EXPECT_TRUE(QFileInfo(QDir(images).filePath(QStringLiteral("TPV/yerba.png"))).isFile());
    ToolRun folder = dbtool({QStringLiteral("query"), file, QStringLiteral("SELECT EmpPathImg FROM cceEmpresas")});
    // The stored image folder is the absolute path of Imagenes in the folder where the database
    // was created.
    EXPECT_EQ(folder.out, QStringLiteral("EmpPathImg\n") + images + QLatin1Char('\n'));

    // The demo's workstation is the machine that created it, so its branch applies here.
    ToolRun workstation = dbtool({QStringLiteral("query"), file,
                                  QStringLiteral("SELECT TerNombre FROM Terminales WHERE TerID = 1")});
    // clsEstacion().Nombre() is this machine's workstation name, compared with the name stored for
    // terminal 1.
    EXPECT_EQ(workstation.out, QStringLiteral("TerNombre\n") + clsEstacion().Nombre() + QLatin1Char('\n'));
}

TEST(DbTool, CreatesAnAdministratorWithAPasswordFromStandardInput)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("admin.db"));
    // The password comes on standard input with a trailing newline, which must not become part of
    // it.
    ToolRun created = dbtool({QStringLiteral("create"), file, QStringLiteral("--admin"), QStringLiteral("jefe")},
                             "s3creta\n");
    ASSERT_EQ(created.exitCode, 0) << qPrintable(created.err);
    ToolRun users = dbtool({QStringLiteral("query"), file,
                            QStringLiteral("SELECT UsuNombre, UsuAdministrador, UsuClave FROM sisUsuarios")});
    // The stored password starts with the pbkdf2-sha256$ prefix, and the plain text appears
    // nowhere in the output.
    EXPECT_TRUE(users.out.contains(QStringLiteral("jefe\t1\tpbkdf2-sha256$"))) << qPrintable(users.out);
    EXPECT_FALSE(users.out.contains(QStringLiteral("s3creta")));

    const QString noPassword = QDir(dir.path()).filePath(QStringLiteral("nopass.db"));
    // With no input there is no password, so the tool must exit with 2 and leave no file behind.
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
    // Each case must exit with 2 and a message starting "dbtool: ". The cases are: no command, an
    // unknown command, query, check or upgrade on a missing file, create over an existing file, a
    // syntax error, an unknown table, upgrade with no target, and --odbc with empty input.
    const QList<QStringList> cases = {
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("query"), missing, QStringLiteral("SELECT 1")},
        {QStringLiteral("check"), missing},
        {QStringLiteral("create"), file},
        {QStringLiteral("query"), file, QStringLiteral("SELEC nada FROM")},
        {QStringLiteral("query"), file, QStringLiteral("SELECT * FROM NoExiste")},
        {QStringLiteral("upgrade")},
        {QStringLiteral("upgrade"), missing},
        {QStringLiteral("upgrade"), QStringLiteral("--odbc")},
    };
    for (const QStringList &args : cases) {
        const ToolRun run = dbtool(args);
        EXPECT_EQ(run.exitCode, 2) << qPrintable(args.join(u' '));
        EXPECT_TRUE(run.err.startsWith(QLatin1String("dbtool: "))) << qPrintable(run.err);
    }
    // A file's upgrade keeps a copy first: the server's path, which keeps none, is not for it.
    const ToolRun deUnArchivo = dbtool({QStringLiteral("upgrade"), QStringLiteral("--odbc")},
                                       ("Provider=SQLite;Database=" + file).toUtf8());
    // A SQLite connect string given through --odbc is refused with 2, and the message points to
    // the file form of upgrade.
    EXPECT_EQ(deUnArchivo.exitCode, 2);
    EXPECT_TRUE(deUnArchivo.err.contains(QLatin1String("dbtool upgrade <archivo>")))
        << qPrintable(deUnArchivo.err);
}

TEST(DbTool, UpgradesADatabaseOfAnEarlierBuildOnce)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("conta.db"));
    // check exits with 1 on the earlier build's dump, which differs from the schema; 1 is distinct
    // from the 2 of bad input.
    dbfixtures::loadDump(dbfixtures::dumpOf("14ea789"), file);
    EXPECT_EQ(dbtool({QStringLiteral("check"), file}).exitCode, 1);

    const ToolRun upgraded = dbtool({QStringLiteral("upgrade"), file});
    ASSERT_EQ(upgraded.exitCode, 0) << qPrintable(upgraded.err);
    const QString version = QString::number(dbsetup::schemaVersion());
    // The test expects this dump to be reported at version 0. The copy's name carries that version
    // as conta.copia-v0-, and what follows it is not checked.
    EXPECT_TRUE(upgraded.out.startsWith(
        QStringLiteral("Base de datos actualizada de la versión 0 a la %1.\nCopia de la base "
                       "anterior: %2/conta.copia-v0-")
            .arg(version, dir.path())))
        << qPrintable(upgraded.out);
    const ToolRun checked = dbtool({QStringLiteral("check"), file});
    EXPECT_EQ(checked.exitCode, 0) << qPrintable(checked.out);

    // A second run finds the recorded version equal to schemaVersion and only reports that.
    const ToolRun again = dbtool({QStringLiteral("upgrade"), file});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, QStringLiteral("La base de datos ya está al día (versión %1).\n").arg(version));
}

// Two workstations opening the database at once: whichever takes the write lock first upgrades
// it, the other finds it done.
TEST(DbTool, TwoProcessesUpgradingTheSameDatabaseUpgradeItOnce)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("conta.db"));
    dbfixtures::loadDump(dbfixtures::dumpOf("473fd58"), file);
    QProcess first;
    QProcess second;
    // Both processes start before either is awaited, so their runs overlap on the same file.
    for (QProcess *p : {&first, &second})
        p->start(QStringLiteral(ACC_BINARY_DIR "/bin/dbtool"), {QStringLiteral("upgrade"), file});
    QStringList outputs;
    for (QProcess *p : {&first, &second}) {
        // Each process gets up to 120 seconds, and both must exit with 0 whichever of them did the
        // upgrade.
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << qPrintable(QString::fromUtf8(p->readAllStandardError()));
        outputs << QString::fromUtf8(p->readAllStandardOutput());
    }
    // Exactly one output reports the upgrade from version 3, exactly one finds the database up to
    // date, and only one backup copy is made.
    EXPECT_EQ(outputs.filter(QStringLiteral("Base de datos actualizada de la versión 3")).size(), 1)
        << qPrintable(outputs.join(u'|'));
    EXPECT_EQ(outputs.filter(QStringLiteral("ya está al día")).size(), 1)
        << qPrintable(outputs.join(u'|'));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("conta.copia-*")}).size(), 1);
}

// A step that only changes system content is comments alone: it sends nothing, since a server's
// driver refuses an empty statement, while a batch with a statement keeps its comments.
TEST(DbSetup, BatchesAreTheStatementsBetweenGoLines)
{
    // Lines holding only GO, in either case, separate batches, and a batch of only blanks and
    // comments is dropped.
    EXPECT_EQ(dbsetup::batches(QStringLiteral("-- only a note\n\nGO\n  -- another\ngo\n")),
              QStringList());
    // A kept batch keeps its comment lines and ends with a newline even when the input's last
    // batch has none.
    EXPECT_EQ(dbsetup::batches(QStringLiteral("-- why\nSELECT 1\nGO\nSELECT 2")),
              QStringList({QStringLiteral("-- why\nSELECT 1\n"), QStringLiteral("SELECT 2\n")}));
}

TEST(DbSetup, CheckReportsWhatDiffersFromTheSchema)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("base.db"));
    // false builds the schema and seed without the demo company, which the demo test below gets
    // with true.
    dbsetup::createDatabase(file, false);
    {
        db::Connection c(dbsetup::connectString(file));
        // Three changes of different kinds, each of which must appear in the report: a dropped
        // view, a dropped column and a deleted parameter row.
        c.execute(QStringLiteral("DROP VIEW genRamos"));
        c.execute(QStringLiteral("ALTER TABLE sisTipoReferencia DROP COLUMN TReDefLabel"));
        c.execute(QStringLiteral("DELETE FROM genParametros WHERE ParNombre = 'defBDDateFormat'"));
    }
    const QStringList problems = dbsetup::checkDatabase(file);
    EXPECT_TRUE(problems.contains(QStringLiteral("Falta la vista genRamos")))
        << qPrintable(problems.join(u'\n'));
    // The report gives the table as written and the column name in lower case.
    EXPECT_TRUE(problems.contains(QStringLiteral("Falta la columna sisTipoReferencia.tredeflabel")))
        << qPrintable(problems.join(u'\n'));
    EXPECT_TRUE(problems.contains(QStringLiteral("Falta el parámetro defBDDateFormat")))
        << qPrintable(problems.join(u'\n'));
}

// What later code reads of the system content: an amount format per currency, the normal states,
// and the account-type catalogue with the types the account filters name.
TEST(SystemContent, CurrenciesStatesAndAccountTypes)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("base.db"));
    dbsetup::createDatabase(file, false);
    db::Connection c(dbsetup::connectString(file));
    // Returns the first value of the first row as text, or "NULL" when there is no row or the
    // value is Null.
    const auto text = [&c](const QString &sql) {
        auto rs = c.openResultset(sql);
        return rs->eof() || rs->value(0).isNull() ? QStringLiteral("NULL") : vb::CStr(rs->value(0));
    };
    EXPECT_EQ(text(QStringLiteral("SELECT MonRedondeo FROM genMonedas WHERE MonID = 1")),
              "#,##0.00");
    EXPECT_EQ(text(QStringLiteral("SELECT MonRedondeo FROM genMonedas WHERE MonID = 4")),
              "#,##0.0000");
    EXPECT_EQ(text(QStringLiteral(
                  "SELECT ParTexto FROM genParametros WHERE ParNombre = 'com_EstadosNormales'")),
              "0,1");
    EXPECT_EQ(text(QStringLiteral("SELECT TReNombre FROM sisTipoReferencia WHERE TReID = 3")),
              "Bancos");

    // Each listed type must exist with this name and parent. The ASSERT stops the loop at the
    // first missing id.
    const struct {
        int id;
        const char *name;
        int parent;
    } types[] = {
        {8, "Caja", 1},
        {9, "Bancos", 1},
        {12, "Créditos varios", 1},
        {15, "Bienes de Cambio", 1},
        {20, "Deudas Varias", 2},
        {21, "Deudas Tarjetas de crédito", 2},
        {29, "Ingresos operativos o ventas", 4},
        {33, "Costo operativo o Costo de ventas", 5},
        {35, "Gastos de administración y ventas", 5},
    };
    for (const auto &t : types) {
        auto rs = c.openResultset(
            QStringLiteral("SELECT TCuNombre, TCuHijaDe FROM sisTipoCuenta WHERE TCuID = %1")
                .arg(t.id));
        ASSERT_FALSE(rs->eof()) << t.id;
        EXPECT_EQ(vb::CStr(rs->value(0)), QString::fromUtf8(t.name)) << t.id;
        EXPECT_EQ(vb::CLng(rs->value(1)), t.parent) << t.id;
    }
    // The receipt notes' filters, every one under the income or expense root.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM sisTipoCuenta WHERE TCuHijaDe = 4 "
                                  "AND TCuID IN (29,30,31,32,47,91)")),
              "6");
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM sisTipoCuenta WHERE TCuHijaDe = 5 "
                                  "AND TCuID IN (33,34,35,36,37,38,39,40,48,92)")),
              "10");
    // Every type serves companies of class 1; no reference is Null, never 0.
    EXPECT_EQ(
        text(QStringLiteral("SELECT COUNT(*) FROM sisTipoCuenta WHERE TCuClaseEmpresa IS NULL "
                            "OR TCuClaseEmpresa <> 1 OR TCuTipoReferencia = 0")),
        "0");
    // Type 8 has no reference type: its value is Null, and the count above rules out 0.
    EXPECT_EQ(text(QStringLiteral("SELECT TCuTipoReferencia FROM sisTipoCuenta WHERE TCuID = 8")),
              "NULL");
}

// The demo company's year: every entry but the incomplete one balanced in the accounting
// currency, on accounts of the company that take entries and whose type serves the company's
// class; a line in another currency holds that currency on its side and the accounting currency
// at the latest quote.
TEST(DemoCompany, EveryEntryBalancesOnAccountsThatTakeEntries)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("demo.db"));
    dbsetup::createDatabase(file, true);
    db::Connection c(dbsetup::connectString(file));
    // The first column of the first row as a Long; each query here is an aggregate that returns
    // one row.
    const auto count
        = [&c](const QString &sql) { return vb::CLng(c.openResultset(sql)->value(0)); };

    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM cceAsientos WHERE AsiEstado = 1")), 100);
    // Every entry is in state 0, 1, 2 or 9 and dated within the bounds. The dates compare as
    // yyyymmdd text.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM cceAsientos WHERE AsiEstado NOT IN (0, 1, 2, 9) "
                             "OR AsiFechaAsiento < '20260101' OR AsiFechaAsiento > '20261231'")),
        0);
    // A draft, an incomplete and a deleted entry, which the reports must leave out.
    for (int estado : {0, 2, 9})
        EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM cceAsientos WHERE AsiEstado = %1")
                            .arg(estado)),
                  1)
            << estado;
    // Every entry has at least two lines.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cceAsientos a WHERE (SELECT COUNT(*) FROM "
                                   "cceAsientoCuenta l WHERE l.ACuIDAsiento = a.AsiID) < 2")),
              0);
    // Debit lines add their accounting-currency amount and credit lines, those with ACuDebe Null,
    // subtract it. Every entry that is not incomplete (state 2) must net to within 0.001.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM (SELECT ACuIDAsiento FROM cceAsientoCuenta "
                             "WHERE ACuIDAsiento NOT IN (SELECT AsiID FROM cceAsientos "
                             "WHERE AsiEstado = 2) "
                             "GROUP BY ACuIDAsiento HAVING ABS(SUM(CASE WHEN ACuDebe IS NULL "
                             "THEN -ACuImporteMC ELSE ACuImporteMC END)) > 0.001) x")),
        0);
    // Each line has a positive amount and exactly one of debit or credit.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cceAsientoCuenta WHERE ACuImporteMC <= 0 "
                                   "OR (ACuDebe IS NULL AND ACuHaber IS NULL) "
                                   "OR (ACuDebe IS NOT NULL AND ACuHaber IS NOT NULL)")),
              0);
    // Each LEFT JOIN condition that fails leaves t Null: an account of another company, a folder,
    // a disabled account, or a type not of the company's class. No line may match any of these.
    EXPECT_EQ(
        count(QStringLiteral(
            "SELECT COUNT(*) FROM cceAsientoCuenta l INNER JOIN cceAsientos a ON a.AsiID = "
            "l.ACuIDAsiento "
            "INNER JOIN cceEmpresas e ON e.EmpID = a.AsiEmpresa "
            "LEFT JOIN cceCuentas k ON k.CueID = l.ACuCuenta AND k.CueIDEmpresa = a.AsiEmpresa "
            "AND k.CueEsCarpeta = 0 AND k.CueDeshabilitada IS NULL "
            "LEFT JOIN sisTipoCuenta t ON t.TCuID = k.CueTipo AND t.TCuClaseEmpresa = e.EmpClase "
            "WHERE t.TCuID IS NULL")),
        0);
    // Lines in the accounting currency carry the same amount twice.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM cceAsientoCuenta l INNER JOIN cceCuentas k ON "
                             "k.CueID = l.ACuCuenta "
                             "INNER JOIN cceEmpresas e ON e.EmpID = k.CueIDEmpresa WHERE "
                             "k.CueMoneda = e.EmpMonedaContabilidad "
                             "AND ABS(ISNULL(l.ACuDebe, l.ACuHaber) - l.ACuImporteMC) > 0.001")),
        0);
    // Lines in dollars are worth the pesos of the quote in force on the entry's date.
    auto lines = c.openResultset(QStringLiteral(
        "SELECT a.AsiID, ISNULL(l.ACuDebe, l.ACuHaber), l.ACuImporteMC, (SELECT q.CMoCompra FROM "
        "genCotizacionesMoneda q WHERE q.CMoMoneda = k.CueMoneda AND q.CMoCotizaEn = "
        "e.EmpMonedaContabilidad "
        "AND q.CMoTipoCotizacion = e.EmpTipoTCComprobantes AND q.CMoFecha = (SELECT "
        "MAX(p.CMoFecha) FROM "
        "genCotizacionesMoneda p WHERE p.CMoMoneda = k.CueMoneda AND p.CMoCotizaEn = "
        "e.EmpMonedaContabilidad "
        "AND p.CMoTipoCotizacion = e.EmpTipoTCComprobantes AND p.CMoFecha <= a.AsiFechaAsiento)) "
        "FROM cceAsientoCuenta l INNER JOIN cceAsientos a ON a.AsiID = l.ACuIDAsiento "
        "INNER JOIN cceCuentas k ON k.CueID = l.ACuCuenta INNER JOIN cceEmpresas e ON e.EmpID = "
        "a.AsiEmpresa "
        "WHERE k.CueMoneda <> e.EmpMonedaContabilidad"));
    // The quote is the buying rate on the latest date not after the entry's, for the company's
    // document quote type. The accounting amount must equal the line's amount times that quote
    // within 0.0051: 100 at 40.5 must give 4050.
    int foreign = 0;
    for (; !lines->eof(); lines->moveNext(), ++foreign) {
        ASSERT_FALSE(lines->value(3).isNull())
            << "no quote for entry " << vb::CLng(lines->value(0));
        const double pesos = vb::CDbl(lines->value(1)) * vb::CDbl(lines->value(3));
        EXPECT_NEAR(vb::CDbl(lines->value(2)), pesos, 0.0051)
            << "entry " << vb::CLng(lines->value(0));
    }
    // At least 12 foreign-currency lines, so the checks in the loop above cannot pass by having
    // nothing to check.
    EXPECT_GE(foreign, 12);
    // Each counter equals the highest id its table holds.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT AutContador FROM genAutonumerico WHERE AutTabla = 'cceAsientos'")),
              count(QStringLiteral("SELECT MAX(AsiID) FROM cceAsientos")));
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT AutContador FROM genAutonumerico WHERE AutTabla = 'cceCuentas'")),
              count(QStringLiteral("SELECT MAX(CueID) FROM cceCuentas")));
}

} // namespace
