#include "db/tests/earlierbuilds.h"
#include "db/tests/readonlypath.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/referencedatabase.h"
#include "db/resultset.h"
#include "db/schemaversion.h"
#include "db/systemcontent.h"
#include "db/upgrade.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <sys/resource.h>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The engine's copy writes the database's pages as they are; only the header's counters of
// changes and of the schema's version are its own.
bool samePages(QByteArray original, QByteArray copy)
{
    if (original.size() != copy.size())
        return false;
    for (const auto &[offset, size] : {std::pair{24, 4}, {40, 4}, {92, 4}}) {
        original.replace(offset, size, QByteArray(size, '\0'));
        copy.replace(offset, size, QByteArray(size, '\0'));
    }
    return original == copy;
}

vb::Variant scalar(db::Connection &connection, const QString &sql)
{
    auto rs = connection.openResultset(sql);
    return rs->eof() ? vb::Variant() : rs->value(0);
}

std::map<QString, int> rowCounts(db::Connection &connection)
{
    std::map<QString, int> counts;
    QStringList tables;
    auto rs = connection.openResultset(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite[_]%'"));
    for (; !rs->eof(); rs->moveNext())
        tables << rs->value(0).asString();
    for (const QString &table : tables)
        counts[table]
            = vb::CLng(scalar(connection, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)));
    return counts;
}

const dbsetup::SeedTable *seedTable(const QString &name)
{
    for (const dbsetup::SeedTable &table : dbsetup::seedTables())
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}

QStringList filesIn(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
}

TEST(UpgradeSteps, RunFromOneAndANewDatabaseRecordsTheLast)
{
    const QList<dbsetup::UpgradeStep> steps = dbsetup::upgradeSteps();
    ASSERT_FALSE(steps.isEmpty());
    for (int i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].version, i + 1) << qPrintable(steps[i].script.name);
    EXPECT_EQ(dbsetup::schemaVersion(), steps.size());

    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("nueva.db"));
    dbsetup::createDatabase(file, false);
    db::Connection connection(dbsetup::connectString(file));
    EXPECT_EQ(dbsetup::versionOf(connection), dbsetup::schemaVersion())
        << "db/seed/00_version.sql must record the last step";
}

// A seed change that writes another table must say what an upgrade does with its rows.
TEST(SystemContent, EveryTableTheSeedWritesHasItsRule)
{
    dbsetup::ReferenceDatabase reference(dbsetup::Content::Seed);
    for (const auto &[table, rows] : rowCounts(reference.connection())) {
        if (rows == 0)
            continue;
        const dbsetup::SeedTable *rule = seedTable(table);
        ASSERT_NE(rule, nullptr) << qPrintable(table) << " has no line in dbsetup::seedTables";
        for (const QString &column : rule->key + rule->userColumns)
            EXPECT_NO_THROW(scalar(reference.connection(),
                                   QStringLiteral("SELECT COUNT(%1) FROM %2").arg(column, table)))
                << qPrintable(table + u'.' + column);
    }
}

// What the seed gives the tables an upgrade brings, as one digest: their rows in key order.
QByteArray systemContentDigest(db::Connection &connection)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const dbsetup::SeedTable &table : dbsetup::seedTables()) {
        if (table.rows == dbsetup::SeedRows::Untouched)
            continue;
        hash.addData(table.name.toUtf8());
        auto rs = connection.openResultset(QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                                               .arg(table.name, table.key.join(u',')));
        for (; !rs->eof(); rs->moveNext())
            for (int c = 0; c < rs->columnCount(); ++c) {
                const vb::Variant &value = rs->value(c);
                hash.addData(value.isNull() ? QByteArray("\x01") : vb::CStr(value).toUtf8());
                hash.addData(QByteArray("\x00", 1));
            }
    }
    return hash.result().toHex();
}

// Databases of the last version take the seed's system content only from an upgrade step: a
// seed change without one would reach new databases alone. The digest is recorded with the
// version whose step brings it.
TEST(SystemContent, ASeedChangeComesWithTheUpgradeStepThatBringsIt)
{
    constexpr int kVersion = 5;
    constexpr const char *kDigest
        = "185d59d947a047c824786af0089c07f41233771812378fc4b4becf60800d6c92";
    dbsetup::ReferenceDatabase reference(dbsetup::Content::Seed);
    const QByteArray digest = systemContentDigest(reference.connection());
    ASSERT_EQ(dbsetup::schemaVersion(), kVersion)
        << "a new upgrade step: record here its version and the digest " << digest.constData();
    EXPECT_EQ(digest.toStdString(), kDigest) << "db/seed changed what an upgrade brings: add an upgrade step "
                                  "(db/upgrade/NNN_*.sql), then record its version and this "
                                  "digest here";
}

// A read that fails for another reason than a missing table says nothing of the version: taken
// for an older database's, it would have steps run again on a current one.
TEST(UpgradeSteps, AFailingReadOfTheVersionIsRaised)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("actual.db"));
    int page = 0;
    int pageSize = 0;
    {
        db::Connection connection(dbsetup::connectString(file, true));
        connection.execute(QStringLiteral("CREATE TABLE sisVersionEsquema (VEsNumero int)"));
        connection.execute(QStringLiteral("INSERT INTO sisVersionEsquema VALUES (5)"));
        connection.execute(QStringLiteral("CREATE TABLE cceComprobantes (ComRecibido bit)"));
        page = vb::CLng(scalar(connection, QStringLiteral("SELECT rootpage FROM sqlite_master "
                                                          "WHERE name = 'sisVersionEsquema'")));
        pageSize = vb::CLng(scalar(connection, QStringLiteral("PRAGMA page_size")));
    }
    // A table page no engine can read: the link to the file counts as lost.
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    ASSERT_TRUE(damaged.seek(qint64(page - 1) * pageSize));
    damaged.write(QByteArray(pageSize, '\xff'));
    damaged.close();

    db::Connection connection(dbsetup::connectString(file));
    EXPECT_THROW(dbsetup::versionOf(connection), vb::Error);

    // A statement the engine refuses as it runs, for a reason that is no missing table.
    const QString other = QDir(dir.path()).filePath(QStringLiteral("otra.db"));
    db::Connection refusing(dbsetup::connectString(other, true));
    refusing.execute(QStringLiteral(
        "CREATE VIEW sisVersionEsquema AS SELECT ABS(-9223372036854775807 - 1) AS VEsNumero"));
    refusing.execute(QStringLiteral("CREATE TABLE cceComprobantes (ComRecibido bit)"));
    EXPECT_THROW(dbsetup::versionOf(refusing), vb::Error);
}

struct EarlierBuild {
    const char *commit;
    int version; // what its shape shows
};

void PrintTo(const EarlierBuild &build, std::ostream *os)
{
    *os << build.commit;
}

class UpgradeOfAnEarlierBuild : public ::testing::TestWithParam<EarlierBuild> {
protected:
    void SetUp() override
    {
        file = QDir(dir.path()).filePath(QStringLiteral("contabilidad.db"));
        dbfixtures::loadDump(dbfixtures::dumpOf(GetParam().commit), file);
    }

    QTemporaryDir dir;
    QString file;
};

TEST_P(UpgradeOfAnEarlierBuild, KeepsACopyThenBringsShapeAndSystemContentUpToDateLosingNoRow)
{
    {
        // What the user made of the system content and of the lists it started with.
        db::Connection user(dbsetup::connectString(file));
        user.execute(QStringLiteral(
            "UPDATE ABMGenerico SET ABMColumnasAncho = '4100|2200' WHERE ABMIDFormVista = 86"));
        user.execute(QStringLiteral("UPDATE genParametros SET ParValor = 1 WHERE ParNombre = "
                                    "'sis_MultiUsuario'"));
        user.execute(
            QStringLiteral("UPDATE genCodigoTexto SET CTeTextoCorto = 'Comercio minorista' "
                           "WHERE CTeIDTipoVista = 9 AND CTeCodigo = 1"));
        user.execute(QStringLiteral(
            "DELETE FROM genCodigoTexto WHERE CTeIDTipoVista = 9 AND CTeCodigo = 4"));
        EXPECT_EQ(dbsetup::versionOf(user), GetParam().version);
    }
    const QByteArray original = bytesOf(file);
    std::map<QString, int> before;
    {
        db::Connection old(dbsetup::connectString(file));
        before = rowCounts(old);
    }

    const dbsetup::Upgrade upgrade = dbsetup::upgradeFile(file);
    EXPECT_EQ(upgrade.from, GetParam().version);
    EXPECT_EQ(upgrade.to, dbsetup::schemaVersion());
    EXPECT_EQ(QFileInfo(upgrade.copy).dir(), QFileInfo(file).dir());
    EXPECT_TRUE(QFileInfo(upgrade.copy)
                    .fileName()
                    .startsWith(QStringLiteral("contabilidad.copia-v%1-").arg(GetParam().version)))
        << qPrintable(upgrade.copy);
    EXPECT_EQ(QFile::permissions(upgrade.copy), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ReadUser
                                                    | QFileDevice::WriteUser);
    EXPECT_TRUE(samePages(original, bytesOf(upgrade.copy)));
    EXPECT_EQ(dbsetup::checkDatabase(file), QStringList());

    db::Connection now(dbsetup::connectString(file));
    EXPECT_EQ(dbsetup::versionOf(now), dbsetup::schemaVersion());
    for (const auto &[table, rows] : before) {
        const dbsetup::SeedTable *rule = seedTable(table);
        const int after
            = vb::CLng(scalar(now, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)));
        if (rule && rule->rows != dbsetup::SeedRows::Untouched) {
            EXPECT_GE(after, rows) << qPrintable(table);
        } else if (table != QLatin1String("sisVersionEsquema")) {
            EXPECT_EQ(after, rows) << qPrintable(table);
        }
    }

    // Received documents are marked, so that the number key leaves them out.
    auto received = now.openResultset(
        QStringLiteral("SELECT ComID FROM cceComprobantes WHERE ComRecibido = 1"));
    ASSERT_FALSE(received->eof());
    EXPECT_EQ(vb::CLng(received->value(0)), 502);
    received->moveNext();
    EXPECT_TRUE(received->eof());

    // The system's rows are the seed's; the user's choices stay.
    dbsetup::ReferenceDatabase reference(dbsetup::Content::Seed);
    for (const char *sql :
         {"SELECT ABMSQLValidarDuplicados FROM ABMGenerico WHERE ABMIDFormVista = 86",
          "SELECT COUNT(*) FROM genForaneas",
          "SELECT ForSQLForanea FROM genForaneas WHERE ForTablaAControlar = 'Sucursales' AND "
          "ForOrdenSQL = 3",
          "SELECT COUNT(*) FROM sisQueries", "SELECT QueScript FROM sisQueries WHERE QueID = 11",
          "SELECT COUNT(*) FROM genFuentes"}) {
        const QString query = QString::fromLatin1(sql);
        EXPECT_EQ(vb::CStr(scalar(now, query)).toStdString(),
                  vb::CStr(scalar(reference.connection(), query)).toStdString())
            << sql;
    }
    const struct {
        const char *sql;
        const char *value;
    } userChoices[] = {
        {"SELECT ABMColumnasAncho FROM ABMGenerico WHERE ABMIDFormVista = 86", "4100|2200"},
        {"SELECT ParValor FROM genParametros WHERE ParNombre = 'sis_MultiUsuario'", "1"},
        {"SELECT CTeTextoCorto FROM genCodigoTexto WHERE CTeIDTipoVista = 9 AND CTeCodigo = 1",
         "Comercio minorista"},
        {"SELECT COUNT(*) FROM genCodigoTexto WHERE CTeIDTipoVista = 9 AND CTeCodigo = 4", "0"},
    };
    for (const auto &choice : userChoices)
        EXPECT_EQ(vb::CStr(scalar(now, QString::fromLatin1(choice.sql))).toStdString(),
                  choice.value)
            << choice.sql;
}

TEST_P(UpgradeOfAnEarlierBuild, RunsOnceAndThenFindsItDone)
{
    const dbsetup::Upgrade first = dbsetup::upgradeFile(file);
    ASSERT_TRUE(first.done());
    const QStringList files = filesIn(dir);
    const QByteArray upgraded = bytesOf(file);

    const dbsetup::Upgrade again = dbsetup::upgradeFile(file);
    EXPECT_FALSE(again.done());
    EXPECT_EQ(again.to, dbsetup::schemaVersion());
    EXPECT_TRUE(again.copy.isEmpty());
    EXPECT_EQ(filesIn(dir), files);
    EXPECT_EQ(bytesOf(file), upgraded);
}

INSTANTIATE_TEST_SUITE_P(Builds, UpgradeOfAnEarlierBuild,
                         ::testing::Values(EarlierBuild{"473fd58", 3}, EarlierBuild{"14ea789", 0}),
                         [](const auto &info) {
                             return std::string("build_") + info.param.commit;
                         });

// A refusal leaves the file as it was and no copy beside it, and says what to do.
class RefusedUpgrade : public ::testing::Test {
protected:
    void SetUp() override { file = QDir(dir.path()).filePath(QStringLiteral("contabilidad.db")); }

    void expectRefusal(const QString &message)
    {
        const QByteArray original = bytesOf(file);
        try {
            dbsetup::upgradeFile(file);
            ADD_FAILURE() << "the upgrade should have been refused";
        } catch (const vb::Error &e) {
            EXPECT_TRUE(e.description().contains(message)) << qPrintable(e.description());
            EXPECT_TRUE(e.description().contains(QStringLiteral("la base de datos no se modificó"),
                                                 Qt::CaseInsensitive))
                << qPrintable(e.description());
        }
        EXPECT_EQ(bytesOf(file), original);
        // A connection the engine opened read-only cannot remove its log and shared index.
        QStringList files = filesIn(dir);
        files.removeAll(QStringLiteral("contabilidad.db-shm"));
        files.removeAll(QStringLiteral("contabilidad.db-wal"));
        EXPECT_EQ(files, QStringList{QStringLiteral("contabilidad.db")});
    }

    QTemporaryDir dir;
    QString file;
};

TEST_F(RefusedUpgrade, ADatabaseOfALaterBuild)
{
    dbsetup::createDatabase(file, false);
    {
        db::Connection later(dbsetup::connectString(file));
        dbsetup::recordVersion(later, dbsetup::schemaVersion() + 1);
    }
    expectRefusal(QStringLiteral("es de una versión más nueva del programa"));
}

// A build before the number key let documents repeat their numbers: the key cannot be made, and
// nothing of the steps before it stays.
TEST_F(RefusedUpgrade, AFailingStepUndoesTheStepsBeforeIt)
{
    dbfixtures::loadDump(dbfixtures::dumpOf("14ea789"), file);
    {
        db::Connection older(dbsetup::connectString(file));
        older.execute(QStringLiteral("DROP INDEX UX_cceComprobantes_Numero"));
        older.execute(
            QStringLiteral("UPDATE cceComprobantes SET ComNumero = 'C-1001' WHERE ComID = 503"));
    }
    expectRefusal(QStringLiteral("No se pudo actualizar la base de datos contabilidad.db de la "
                                 "versión 0 a la %1")
                      .arg(dbsetup::schemaVersion()));
    db::Connection after(dbsetup::connectString(file));
    EXPECT_EQ(dbsetup::versionOf(after), 0);
}

// A test build older than any shape the steps know lacks what they do not make.
TEST_F(RefusedUpgrade, ADatabaseTheStepsCannotBringToTheSchema)
{
    dbfixtures::loadDump(dbfixtures::dumpOf("14ea789"), file);
    {
        db::Connection older(dbsetup::connectString(file));
        older.execute(QStringLiteral("DROP TABLE DicTipoComprobante"));
    }
    expectRefusal(QStringLiteral("es de una versión de prueba anterior a las que este programa "
                                 "sabe actualizar (Falta la tabla DicTipoComprobante)"));
}

// The program may not write the file, or may not add beside it the log the engine writes
// through: the upgrade, and the opening of a file already at this build's version, say what to
// allow.
TEST_F(RefusedUpgrade, AFileOrFolderTheProgramMayNotWrite)
{
    const struct {
        const char *build; // nullptr: this build's
        bool folder;       // the folder is read-only, else the file
    } cases[] = {{"473fd58", true}, {"473fd58", false}, {nullptr, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.build ? c.build : "this build")
                     + (c.folder ? " folder" : " file"));
        for (const QString &name : filesIn(dir))
            QFile::remove(QDir(dir.path()).filePath(name));
        if (c.build)
            dbfixtures::loadDump(dbfixtures::dumpOf(c.build), file);
        else
            dbsetup::createDatabase(file, false);
        const dbfixtures::ReadOnlyPath readOnly(c.folder ? dir.path() : file);
        expectRefusal(QStringLiteral("Permita escribir en esa carpeta y en los archivos "
                                     "contabilidad.db, contabilidad.db-wal y contabilidad.db-shm"));
    }
}

// A disk too full for the copy: the process may not write a file that large.
TEST_F(RefusedUpgrade, ACopyThatCannotBeWritten)
{
    dbfixtures::loadDump(dbfixtures::dumpOf("473fd58"), file);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{rlim_t(QFileInfo(file).size() / 2), limit.rlim_max};
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    expectRefusal(
        QStringLiteral("No se pudo guardar una copia de la base de datos contabilidad.db"));
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
}

} // namespace
