/*
 * Runs the database layer against the SQLite ODBC driver. Each test gets a fresh database file in
 * a temporary folder and a db::Connection opened through the driver's connect string; when that
 * string comes back empty the test is skipped. The tests cover column types and Null, binding
 * every kind of parameter, and exact amounts under two sets of regional settings. They also cover
 * rollback and commit, writing through an updatable resultset, collecting driver errors, and the
 * text given for a busy lock. Some results are cross-checked through a second connection opened
 * with the embedded connect string.
 */
#include "db/busy.h"
#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/errors.h"
#include "db/resultset.h"
#include "db/tests/sqliteodbc.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/regional.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The ODBC backend against the SQLite ODBC driver, with the translator on.
class OdbcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file sits inside the temporary folder, so it goes away with `dir` when the fixture
        // is destroyed. `path` is kept for tests that open a second connection to the same file.
        path = QDir(dir.path()).filePath(QStringLiteral("conta.db"));
        const QString connect = dbfixtures::sqliteOdbcConnectString(dir.path(), path);
        // An empty connect string means the driver was not found. GTEST_SKIP in SetUp leaves the
        // fixture and the test body does not run, so `connection` stays null only in skipped
        // tests.
        if (connect.isEmpty())
            GTEST_SKIP() << "the SQLite ODBC driver (libsqliteodbc) is not installed";
        dbsetup::createDatabase(path, true);
        connection = std::make_unique<db::Connection>(connect);
    }

    // Reads the first column of the first row, so it needs at least one row. Every caller here
    // asks for a COUNT or a single known row.
    vb::Variant scalar(const QString &sql) { return connection->openResultset(sql)->value(0); }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<db::Connection> connection;
};

TEST_F(OdbcTest, ReadsColumnsWithTheirTypesAndNull)
{
    auto rs
        = connection->openResultset(QStringLiteral("SELECT TOP 1 [CueID], CueCodigo, CueHijaDe, "
                                                   "CueEsCarpeta FROM cceCuentas WHERE CueID = 1"));
    ASSERT_FALSE(rs->eof());
    // Columns are found by name regardless of case: 'cueid' reaches [CueID].
    EXPECT_EQ(rs->value(QStringLiteral("cueid")).asLong(), 1);
    EXPECT_EQ(rs->value(1).asString(), QStringLiteral("1"));
    EXPECT_TRUE(rs->value(2).isNull());
    EXPECT_EQ(rs->column(0).type, db::ColumnType::Integer);
    // TOP 1 leaves a single row, so one move passes it and eof turns true.
    rs->moveNext();
    EXPECT_TRUE(rs->eof());

    // Translated T-SQL that needs the registered functions and collations.
    EXPECT_EQ(
        scalar(
            QStringLiteral(
                "SELECT CueCodigo + ' ' + CueNombre FROM cceCuentas WHERE CueNombre LIKE 'CA[j]%'"))
            .asString(),
        QStringLiteral("1.1 Caja"));
}

TEST_F(OdbcTest, BindsParametersOfEveryKind)
{
    const vb::Date date{46370.5}; // 14/12/2026 12:00
    const std::vector<vb::Variant> params{7, QStringLiteral("O'Brien ñandú"), date,
                                          vb::Variant::null()};
    // The four parameters are an integer, text with a quote and non-ASCII letters, a date and
    // Null. The quote shows the text is bound as a value, not spliced into the SQL.
    connection->execute(QStringLiteral("INSERT INTO genEntes (EntID, EntGuardarComo, "
                                       "EntFechaEliminado, EntOwner) VALUES (?, ?, ?, ?)"),
                        params);
    EXPECT_EQ(connection->rowsAffected(), 1);
    const vb::Variant id(7);
    // The key comes back as a bound parameter too, passed as a one-element span over `id`.
    auto rs = connection->openResultset(
        QStringLiteral(
            "SELECT EntGuardarComo, EntOwner, EntFechaEliminado FROM genEntes WHERE EntID = ?"),
        db::CursorType::Dynamic, db::LockType::ReadOnly, std::span(&id, 1));
    EXPECT_EQ(rs->value(0).asString(), QStringLiteral("O'Brien ñandú"));
    EXPECT_TRUE(rs->value(1).isNull());
    // Only that the bound date came back non-Null is checked here.
    EXPECT_FALSE(rs->value(2).isNull());
}

// Amounts travel as exact decimal text and come back as amounts, whatever the regional settings
// say the decimal separator is: read as text, "-1.2345" became -12345 where the full stop
// separates thousands.
TEST_F(OdbcTest, AmountsComeBackExactUnderAnyRegionalSettings)
{
    // The regional settings are swapped below and restored from this copy at the end. The EXPECTs
    // inside do not return early, so the restore always runs.
    const vb::RegionalSettings saved = vb::regional();
    vb::RegionalSettings fullStop = vb::RegionalSettings::spanishDefaults();
    // The second set reverses the Spanish defaults, making the full stop the decimal separator and
    // the comma the thousands separator.
    fullStop.decimalSeparator = fullStop.currencyDecimalSeparator = u'.';
    fullStop.thousandsSeparator = fullStop.currencyThousandsSeparator = u',';
    for (const vb::RegionalSettings &settings : {vb::RegionalSettings::spanishDefaults(), fullStop}) {
        vb::setRegional(settings);
        // Units are ten-thousandths: -12345 is -1.2345, and 123456789012 is 12345678.9012, a count
        // beyond 32-bit range.
        for (const int64_t units : {int64_t{-12345}, int64_t{1}, int64_t{123456789012}}) {
            SCOPED_TRACE(testing::Message() << "decimal " << settings.decimalSeparator.toLatin1()
                                            << ", amount " << units);
            const std::vector<vb::Variant> amount{vb::Currency{units}};
            connection->execute(
                QStringLiteral("UPDATE cceCuentas SET CueSaldo = ? WHERE CueID = 2"), amount);
            auto rs = connection->openResultset(
                QStringLiteral("SELECT CueSaldo FROM cceCuentas WHERE CueID = 2"));
            // The column must be reported as Decimal and the value as Currency. Read as text, it
            // would pass through the regional separators.
            EXPECT_EQ(rs->column(0).type, db::ColumnType::Decimal);
            const vb::Variant read = rs->value(0);
            EXPECT_EQ(read.type(), vb::VarType::Currency);
            EXPECT_EQ(vb::CCur(read), vb::Currency{units});
        }
    }
    vb::setRegional(saved);
}

TEST_F(OdbcTest, RollbackUndoesAndCommitKeeps)
{
    // The count before the transaction is what the rollback must restore. It must be above zero,
    // or the DELETE below would prove nothing.
    const long quotes
        = scalar(QStringLiteral("SELECT COUNT(*) FROM genCotizacionesMoneda")).asLong();
    ASSERT_GT(quotes, 0);
    connection->beginTrans();
    connection->execute(QStringLiteral("DELETE FROM genCotizacionesMoneda"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM genCotizacionesMoneda")).asLong(), 0);
    connection->rollbackTrans();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM genCotizacionesMoneda")).asLong(),
              quotes);

    connection->beginTrans();
    // DELETE without FROM is T-SQL, so this line needs the translator.
    connection->execute(QStringLiteral("DELETE genTipoCotizacionMoneda WHERE TCMCodigo = 3"));
    connection->commitTrans();
    // This second connection uses the embedded connect string rather than the driver. It sees the
    // deletion only because it was committed.
    db::Connection embedded(dbsetup::connectString(path));
    EXPECT_EQ(
        embedded.openResultset(QStringLiteral("SELECT COUNT(*) FROM genTipoCotizacionMoneda"))
            ->value(0)
            .asLong(),
        2);
}

TEST_F(OdbcTest, UpdatesThroughTheKeyOfTheBaseTable)
{
    // A dynamic cursor with LockType::Values makes a single-table SELECT updatable. Update then
    // writes the changed column back to the row found by the table's key.
    auto rs
        = connection->openResultset(QStringLiteral("SELECT * FROM genTipoCotizacionMoneda WHERE TCMCodigo = 2"),
                                    db::CursorType::Dynamic, db::LockType::Values);
    ASSERT_TRUE(rs->isUpdatable());
    rs->edit();
    rs->setValue(QStringLiteral("TCMNombre"), QStringLiteral("Billete verde"));
    rs->update();
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT TCMNombre FROM genTipoCotizacionMoneda WHERE TCMCodigo = 2"))
            .asString(),
        QStringLiteral("Billete verde"));
}

TEST_F(OdbcTest, DriverErrorsAreCollected)
{
    // The collection keeps entries from earlier statements, so it is emptied first for the count
    // of 1 to hold.
    db::engineErrors().clear();
    try {
        connection->execute(QStringLiteral("SELECT * FROM NoExiste"));
        // FAIL returns from the test, so reaching it means the statement did not throw.
        FAIL();
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.number(), db::err::StatementFailed);
    }
    EXPECT_EQ(db::engineErrors().count(), 1);
    // The collected entry carries the driver's SQLSTATE alongside the raised error.
    EXPECT_FALSE(db::engineErrors().item(0).sqlState.isEmpty());
}

// The driver's own words for a lock it waited for in vain become the data layer's one text.
TEST_F(OdbcTest, ABusyDatabaseSaysSoInSpanish)
{
    // A short Timeout keeps the wait for the held lock brief.
    const auto rapida = std::make_unique<db::Connection>(
        QStringLiteral("DRIVER={SQLite3};Database=%1;Timeout=50;Translate=Yes").arg(path));
    db::Connection otro(dbsetup::connectString(path));
    // `otro` holds an open write transaction on the same file until the rollback at the end, so
    // rapida's write has to wait for the lock and give up.
    otro.beginTrans();
    otro.execute(QStringLiteral("DELETE FROM genTipoCotizacionMoneda WHERE TCMCodigo = 3"));
    try {
        rapida->execute(QStringLiteral("DELETE FROM genTipoCotizacionMoneda WHERE TCMCodigo = 2"));
        ADD_FAILURE() << "a write went through another workstation's lock";
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.number(), db::err::StatementFailed);
        EXPECT_EQ(e.description(), db::kBusyText);
        EXPECT_TRUE(db::isBusy(e));
    }
    // The lock is released here whether the write failed as expected or not, since ADD_FAILURE
    // does not leave the test.
    otro.rollbackTrans();
}

} // namespace
