/*
 * Tests db::Connection, its result sets and the SQLite backend against a real database file in a
 * temporary directory. ConnectionTest::SetUp builds a fresh database for each test and clears the
 * engine error collection; tests that need another program open a second Connection on the same
 * path, sometimes on a thread of its own. StreamedSetTest adds a six-row table Numeros and checks
 * that forward-only read-only sets read their rows as they move and still show the rows as they
 * were when they opened. The tests named SqliteBackend drive the backend directly and use the
 * sqlite3 C API to inspect its statements, lock the file and run checkpoints.
 */
#include "db/busy.h"
#include "db/connection.h"
#include "db/datetext.h"
#include "db/dbsetup.h"
#include "db/errors.h"
#include "db/owntransaction.h"
#include "db/resultset.h"
#include "db/sqlite/procedures.h"
#include "db/sqlite/sqlitebackend.h"
#include "testdb.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <thread>

namespace {

using db::CursorType;
using db::LockType;

// A fresh database built from the project's schema and seed, with the demo company.
class ConnectionTest : public ::testing::Test {
protected:
    // Each test gets its own file in its own temporary directory, so writes never leak from one
    // test into the next.
    void SetUp() override
    {
        path = QDir(dir.path()).filePath(QStringLiteral("conta.db"));
        dbsetup::createDatabase(path, true);
        connection = std::make_unique<db::Connection>(dbsetup::connectString(path));
        // The engine error collection keeps the last failure until cleared. Clearing it here means
        // a later check of item(0) can only see an error raised by the test itself.
        db::engineErrors().clear();
    }

    // Dynamic with LockType::Values gives an editable set. Its update is refused with RowChanged
    // when the stored row no longer matches what the set read (see
    // SecondUpdateOfAChangedRowFailsAndLosesNothing).
    std::unique_ptr<db::Resultset> updatable(db::Connection &c, const QString &sql)
    {
        return c.openResultset(sql, CursorType::Dynamic, LockType::Values);
    }
    // Reads the first column of the first row. On a set with no rows this raises NoCurrentRow, as
    // value(0) does past the end.
    vb::Variant scalar(const QString &sql) { return connection->openResultset(sql)->value(0); }

    // Runs `action` and returns the vb::Error number it raised (0 when none).
    template <class F> static int errorOf(F action)
    {
        try {
            action();
        } catch (const vb::Error &e) {
            return e.number();
        }
        return 0;
    }

    // Declared before connection, so it is destroyed after it: members are destroyed in reverse
    // order, and the connection closes its file before the directory is removed.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<db::Connection> connection;
};

// Two connections read the same row and then both edit it. The first update wins and the second is
// refused, even though it touched a different column.
TEST_F(ConnectionTest, SecondUpdateOfAChangedRowFailsAndLosesNothing)
{
    db::Connection other(dbsetup::connectString(path));
    auto mine = updatable(*connection, QStringLiteral("SELECT * FROM cceCuentas WHERE CueID = 2"));
    auto theirs = updatable(other, QStringLiteral("SELECT * FROM cceCuentas WHERE CueID = 2"));

    theirs->edit();
    theirs->setValue(QStringLiteral("CueNombre"), QStringLiteral("Caja chica"));
    theirs->update();

    mine->edit();
    mine->setValue(QStringLiteral("CueSaldo"), vb::Currency{150000});
    // The other connection changed only CueNombre, yet this update of CueSaldo is refused: a
    // change to any column of the row read is enough.
    EXPECT_EQ(errorOf([&] { mine->update(); }), db::err::RowChanged);
    // The refused update leaves the edit open with its pending value, so the caller can cancel it
    // or retry it.
    EXPECT_EQ(mine->editMode(), db::EditMode::InProgress);
    EXPECT_EQ(mine->value(QStringLiteral("CueSaldo")).asCurrency(), vb::Currency{150000});
    EXPECT_EQ(scalar(QStringLiteral("SELECT CueNombre FROM cceCuentas WHERE CueID = 2")).asString(),
              QStringLiteral("Caja chica"));
    // CueSaldo of row 2 is still the seed's Null, so nothing of the refused update was written.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT CueSaldo FROM cceCuentas WHERE CueID = 2")).isNull());
    EXPECT_EQ(db::engineErrors().item(0).number, db::err::RowChanged);

    // Read again, the same change goes through.
    mine->cancelUpdate();
    // The set is read again, so the values it will compare on its next update include the other
    // connection's change.
    mine = updatable(*connection, QStringLiteral("SELECT * FROM cceCuentas WHERE CueID = 2"));
    mine->edit();
    mine->setValue(QStringLiteral("CueSaldo"), vb::Currency{150000});
    mine->update();
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT CueSaldo FROM cceCuentas WHERE CueID = 2")).asCurrency(),
        vb::Currency{150000});
}

// Writes through execute and through an updatable set inside a nested transaction. Rolling back
// the outer level must undo all of them, including the counter row.
TEST_F(ConnectionTest, RollbackRestoresEveryTable)
{
    const int asientos = scalar(QStringLiteral("SELECT COUNT(*) FROM cceAsientos")).asLong();
    const int lineas = scalar(QStringLiteral("SELECT COUNT(*) FROM cceAsientoCuenta")).asLong();
    const int contador
        = scalar(QStringLiteral(
                     "SELECT AutContador FROM genAutonumerico WHERE AutTabla = 'cceAsientos'"))
              .asLong();
    connection->beginTrans();
    // Each beginTrans raises the depth by one. The commitTrans below only brings it back to 1, and
    // the rollback then decides for everything.
    connection->beginTrans(); // nested: only the outermost decides
    connection->execute(QStringLiteral(
        "UPDATE genAutonumerico SET AutContador = AutContador + 1 WHERE AutTabla = 'cceAsientos'"));
    connection->execute(
        QStringLiteral("INSERT INTO cceAsientos (AsiID, AsiEmpresa, "
                       "AsiFechaAsiento, AsiTipo) VALUES (9001, 1, '20260201', 1)"));
    auto lines = updatable(*connection,
                           QStringLiteral("SELECT * FROM cceAsientoCuenta WHERE ACuIDAsiento = 0"));
    lines->addNew();
    lines->setValue(QStringLiteral("ACuIDAsiento"), 9001);
    lines->setValue(QStringLiteral("ACuOrden"), int16_t(1));
    lines->setValue(QStringLiteral("ACuCuenta"), 2);
    lines->update();
    // Written without FROM, the statement must still be accepted: a failure would raise out of the
    // test and fail it.
    connection->execute(QStringLiteral("DELETE cceAsientoCuenta WHERE ACuIDAsiento = 1"));
    connection->commitTrans();
    EXPECT_EQ(connection->transactionDepth(), 1);
    connection->rollbackTrans();

    EXPECT_EQ(connection->transactionDepth(), 0);
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT AutContador FROM genAutonumerico WHERE AutTabla = 'cceAsientos'"))
                  .asLong(),
              contador);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cceAsientos")).asLong(), asientos);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cceAsientoCuenta")).asLong(), lineas);
    // Once the rollback closes the outermost level no transaction remains, so another commit is
    // refused.
    EXPECT_EQ(errorOf([&] { connection->commitTrans(); }), db::err::TransactionState);
}

// A unit of work inside the caller's transaction undoes its own writes and nothing before them;
// what it commits stays the caller's to commit or undo.
TEST_F(ConnectionTest, AnOwnTransactionInsideTheCallersUndoesOnlyItsOwn)
{
    // Counts sysLogs rows. Each log(n) adds one row, so the checks below trace a running count
    // from antes.
    const auto logs
        = [&] { return scalar(QStringLiteral("SELECT COUNT(*) FROM sysLogs")).asLong(); };
    const auto log = [&](int code) {
        connection->execute(
            QStringLiteral("INSERT INTO sysLogs (SLoFecha, SLoTipo) VALUES ('20260101', %1)")
                .arg(code));
    };
    const long antes = logs();
    connection->beginTrans();
    log(1);
    {
        db::OwnTransaction undone(*connection);
        log(2);
        {
            db::OwnTransaction kept(*connection);
            log(3);
            kept.commit();
        }
        // The inner unit committed log 3 into the outer unit, which has not ended yet. Logs 1, 2
        // and 3 are all present: antes + 3.
        EXPECT_EQ(logs(), antes + 3);
    }
    // The outer unit ended without commit, which undoes logs 2 and 3 but leaves log 1. The
    // caller's transaction is still open at depth 1.
    EXPECT_EQ(connection->transactionDepth(), 1);
    EXPECT_EQ(logs(), antes + 1);
    {
        db::OwnTransaction kept(*connection);
        log(4);
        kept.commit();
    }
    connection->commitTrans();
    // Log 1 and log 4 remain after the caller commits: antes + 2.
    EXPECT_EQ(logs(), antes + 2);

    // Alone it is the transaction; one rolled back whole by someone else cannot commit.
    {
        // With no caller transaction the unit owns the whole transaction. Ending without commit
        // undoes log 5, so the count stays at antes + 2.
        db::OwnTransaction own(*connection);
        log(5);
    }
    EXPECT_EQ(logs(), antes + 2);
    connection->beginTrans();
    {
        db::OwnTransaction inner(*connection);
        log(6);
        // The caller rolls everything back while the unit is still open. The unit can no longer
        // commit, and log 6 is gone.
        connection->rollbackTrans();
        EXPECT_EQ(errorOf([&] { inner.commit(); }), db::err::TransactionState);
    }
    EXPECT_EQ(connection->transactionDepth(), 0);
    EXPECT_EQ(logs(), antes + 2);
}

TEST_F(ConnectionTest, AddNewOnAnIdentityTableTakesTheEngineKey)
{
    // No row has SLoID 0, so the set opens empty, at both bof and eof, and serves only to add
    // rows.
    auto logs = updatable(*connection, QStringLiteral("SELECT * FROM sysLogs WHERE SLoID = 0"));
    ASSERT_TRUE(logs->eof());
    ASSERT_TRUE(logs->bof());
    for (int code : {10, 11}) {
        logs->addNew();
        // The engine assigns the identity, so writing the key column of a new row is refused while
        // the other columns stay writable.
        EXPECT_EQ(errorOf([&] { logs->setValue(QStringLiteral("SLoID"), 99); }),
                  db::err::NotUpdatable);
        logs->setValue(QStringLiteral("SLoFecha"), QStringLiteral("2026-12-14 10:20:30"));
        logs->setValue(QStringLiteral("SLoTipo"), int16_t(2));
        logs->setValue(QStringLiteral("SLoCodigo1"), code);
        logs->update();
    }
    // After update the added row stays current, with the key the engine gave it. The second of two
    // rows gets 2, so the table started empty.
    EXPECT_EQ(logs->value(QStringLiteral("SLoID")).asLong(), 2);
    EXPECT_EQ(logs->value(QStringLiteral("SLoEmpresa")).asLong(), 0); // the default, read back
    // The row just added can be edited at once, because the set knows its key.
    logs->edit();
    logs->setValue(QStringLiteral("SLoCodigo2"), 5);
    logs->update();
    auto stored = connection->openResultset(QStringLiteral(
        "SELECT SLoID, SLoFecha, SLoCodigo1, SLoEmpresa FROM sysLogs ORDER BY SLoID"));
    EXPECT_EQ(stored->rowCount(), 2);
    EXPECT_EQ(stored->value(0).asLong(), 1);
    // The text written to SLoFecha reads back as a Date value.
    EXPECT_EQ(stored->value(1).type(), vb::VarType::Date);
    EXPECT_EQ(stored->value(2).asLong(), 10);
    EXPECT_EQ(stored->value(3).asLong(), 0); // the column's default
}

// Column names are matched without regard to case. Every value carries the Variant type of its
// data, and every column keeps its declared type even when the value is Null.
TEST_F(ConnectionTest, ColumnsCarryTheirTypesAndNullIsNotEmpty)
{
    connection->execute(QStringLiteral("UPDATE cceCuentas SET CueSaldo = 1234.5678, "
                                       "CueFechaCerrada = '20261130' WHERE CueID = 3"));
    auto rs = connection->openResultset(QStringLiteral(
        "SELECT CueID, CueNombre, CueSaldo, CueFechaCerrada, CueEsCarpeta, CueHijaDe, "
        "EmpAdvertencia, EmpPrms "
        "FROM cceCuentas INNER JOIN cceEmpresas ON EmpID = CueIDEmpresa WHERE CueID = 3"));
    struct Expect {
        const char *name;
        vb::VarType type;
        db::ColumnType columnType;
    };
    const Expect expected[] = {
        {"CueID", vb::VarType::Long, db::ColumnType::Integer},
        {"cuenombre", vb::VarType::String, db::ColumnType::VarChar},
        {"CUESALDO", vb::VarType::Currency, db::ColumnType::Decimal},
        {"CueFechaCerrada", vb::VarType::Date, db::ColumnType::Timestamp},
        {"CueEsCarpeta", vb::VarType::Boolean, db::ColumnType::Bit},
        {"CueHijaDe", vb::VarType::Long, db::ColumnType::Integer},
        {"EmpAdvertencia", vb::VarType::Null, db::ColumnType::VarChar},
        {"EmpPrms", vb::VarType::String, db::ColumnType::VarChar},
    };
    for (const Expect &e : expected) {
        const int ordinal = rs->requireColumn(QString::fromLatin1(e.name));
        EXPECT_EQ(rs->value(ordinal).type(), e.type) << e.name;
        EXPECT_EQ(rs->column(ordinal).type, e.columnType) << e.name;
    }
    // The numbers of ColumnType are fixed: Bit must be -7.
    EXPECT_EQ(int(rs->column(4).type), -7);
    // Size is the declared width of CueNombre.
    EXPECT_EQ(rs->column(1).size, 100);
    // Currency counts ten-thousandths: the stored 1234.5678 reads as 1234.5678 × 10000 = 12345678.
    EXPECT_EQ(rs->value(2).asCurrency(), vb::Currency{12345678});
    EXPECT_FALSE(rs->value(QStringLiteral("EmpPrms")).isNull()) << "a stored text is no Null";
    EXPECT_EQ(errorOf([&] { rs->value(QStringLiteral("NoExiste")); }), db::err::ColumnNotFound);
    // The query has eight columns, numbered 0 to 7, so ordinal 8 is no column.
    EXPECT_EQ(errorOf([&] { rs->value(8); }), db::err::ColumnNotFound);
    // The query matched one row, so one move reaches the end.
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(errorOf([&] { rs->value(0); }), db::err::NoCurrentRow);

    // Empty written to a column stores Null.
    auto edit = updatable(*connection, QStringLiteral("SELECT * FROM cceEmpresas WHERE EmpID = 1"));
    edit->edit();
    // EmpPrms held a text (checked above). Writing an empty Variant stores Null, not an empty
    // text.
    edit->setValue(QStringLiteral("EmpPrms"), vb::Variant());
    edit->update();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT EmpPrms FROM cceEmpresas WHERE EmpID = 1")).isNull());
}

// In an updatable set over a join, only the columns of one table can be written. Columns of the
// other table raise NotUpdatable, and the other table is left untouched.
TEST_F(ConnectionTest, AJoinedSetWritesOnlyTheTableThatOwnsTheColumns)
{
    auto rs = updatable(*connection,
                        QStringLiteral("SELECT c.*, t.TCuNombre FROM cceCuentas c INNER JOIN "
                                       "sisTipoCuenta t ON t.TCuID = c.CueTipo WHERE c.CueID = 5"));
    ASSERT_TRUE(rs->isUpdatable());
    rs->edit();
    EXPECT_EQ(errorOf([&] { rs->setValue(QStringLiteral("TCuNombre"), QStringLiteral("x")); }),
              db::err::NotUpdatable);
    rs->setValue(QStringLiteral("CueNombre"), QStringLiteral("Clientes"));
    // -1 written to the column reads back as true.
    rs->setValue(QStringLiteral("CueDeshabilitada"), -1);
    rs->update();
    auto check = connection->openResultset(
        QStringLiteral("SELECT CueNombre, CueDeshabilitada FROM cceCuentas WHERE CueID = 5"));
    EXPECT_EQ(check->value(0).asString(), QStringLiteral("Clientes"));
    EXPECT_TRUE(check->value(1).asBool());
    // The type row joined in keeps its name, so the edit wrote only cceCuentas.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT TCuNombre FROM sisTipoCuenta WHERE TCuID = 12")).asString(),
        QStringLiteral("Créditos varios"));
    // The owning table may come second in the join; one edit writes one table.
    auto both
        = updatable(*connection, QStringLiteral("SELECT e.EmpNombre, e.EmpID, c.CueID, c.CueNombre "
                                                "FROM cceEmpresas e INNER JOIN cceCuentas c "
                                                "ON c.CueIDEmpresa = e.EmpID WHERE c.CueID = 7"));
    both->edit();
    both->setValue(QStringLiteral("CueNombre"), QStringLiteral("Proveedores locales"));
    // The edit has already written a cceCuentas column, so a cceEmpresas column is refused within
    // the same edit.
    EXPECT_EQ(errorOf([&] { both->setValue(QStringLiteral("EmpNombre"), QStringLiteral("x")); }),
              db::err::NotUpdatable);
    both->update();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CueNombre FROM cceCuentas WHERE CueID = 7")).asString(),
              QStringLiteral("Proveedores locales"));
    // A new edit may choose the other table of the join.
    both->edit();
    both->setValue(QStringLiteral("EmpNombre"), QStringLiteral("Demo S.R.L."));
    both->update();
    // Reads the first company row, which the edit through the join just renamed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT EmpNombre FROM cceEmpresas")).asString(),
              QStringLiteral("Demo S.R.L."));
    // An aggregate has no row to write back to. The default cursor and lock of openResultset also
    // give a set that is not updatable.
    EXPECT_FALSE(
        updatable(*connection, QStringLiteral("SELECT COUNT(*) FROM cceCuentas"))->isUpdatable());
    EXPECT_FALSE(
        connection->openResultset(QStringLiteral("SELECT * FROM cceCuentas"))->isUpdatable());
}

// A read set stays open and moves on while each of its rows is reopened, edited and updated
// through another set on the same connection.
TEST_F(ConnectionTest, SetsStayOpenTogetherAndUpdateWhileAnotherIterates)
{
    auto accounts = connection->openResultset(
        QStringLiteral("SELECT CueID FROM cceCuentas WHERE CueEsCarpeta = 0 ORDER BY CueID"));
    const int postings = vb::CLng(
        scalar(QStringLiteral("SELECT COUNT(*) FROM cceCuentas WHERE CueEsCarpeta = 0")));
    int updated = 0;
    for (; !accounts->eof(); accounts->moveNext()) {
        const vb::Variant id = accounts->value(0);
        auto one
            = connection->openResultset(QStringLiteral("SELECT * FROM cceCuentas WHERE CueID = ?"),
                                        CursorType::Dynamic, LockType::Values, std::span(&id, 1));
        one->edit();
        one->setValue(QStringLiteral("CueSaldo"), vb::Currency{10000});
        one->update();
        ++updated;
    }
    // Guards against a loop that ran only once or not at all, which would prove nothing about
    // interleaving.
    EXPECT_GT(postings, 1);
    EXPECT_EQ(updated, postings);
    // Each posting account now holds Currency{10000}, which is 1.0. The sum equals the number of
    // accounts only when the folder accounts add nothing to it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(CueSaldo) FROM cceCuentas")).asDouble(), postings);

    // Deleting through a set skips the row in later moves.
    const QString december
        = QStringLiteral(" FROM genCotizacionesMoneda WHERE CMoFecha >= '20261201'");
    // The three quotes from December onward, in date order.
    auto quotes = updatable(*connection, QStringLiteral("SELECT *") + december
                                             + QStringLiteral(" ORDER BY CMoFecha"));
    ASSERT_EQ(quotes->rowCount(), 3);
    quotes->moveNext();
    // Deletes the second of the three rows.
    quotes->deleteRow();
    quotes->moveFirst();
    // Lands on what was the third row, since the deleted row is skipped. Its CMoMoneda is 2.
    quotes->moveNext();
    EXPECT_EQ(quotes->value(QStringLiteral("CMoMoneda")).asInteger(), 2);
    EXPECT_EQ(quotes->rowCount(), 2);
    quotes->moveLast();
    quotes->movePrevious();
    quotes->movePrevious();
    // With two rows, moveLast reaches row 2, the first movePrevious reaches row 1, and the second
    // goes before the first row.
    EXPECT_TRUE(quotes->bof());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*)") + december).asLong(), 2);
}

// One connection holds the write lock inside a transaction while a second connection on a thread
// tries to write. The second waits, within the busy timeout, instead of failing, and runs after
// the commit.
TEST_F(ConnectionTest, AWriterWaitsForAnotherProgramsTransaction)
{
    connection->beginTrans();
    connection->execute(
        QStringLiteral("UPDATE genRamos SET RamNombre = 'Comercio mayorista' WHERE RamCodigo = 1"));
    // The second Connection lives only on the thread, standing for another program on the same
    // file.
    std::thread other([this] {
        db::Connection second(dbsetup::connectString(path));
        second.execute(
            QStringLiteral("UPDATE genRamos SET RamNombre = RamNombre + '!' WHERE RamCodigo = 1"));
    });
    // Gives the thread time to reach the lock before the commit releases it. Had it run sooner it
    // would only wait longer.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    connection->commitTrans();
    other.join();
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT RamNombre FROM genRamos WHERE RamCodigo = 1")).asString(),
        QStringLiteral("Comercio mayorista!"));
}

// A value holding quotes, a statement separator and a comment marker is stored as plain text,
// whether it is bound to a placeholder or pasted through db::quoted.
TEST_F(ConnectionTest, ValuesAreBoundNeverPasted)
{
    const QString name = QStringLiteral("O'Brien'); DROP TABLE genEntes; --");
    const std::vector<vb::Variant> params{1, name};
    connection->execute(
        QStringLiteral("INSERT INTO genEntes (EntID, EntGuardarComo) VALUES (?, ?)"), params);
    connection->execute(
        QStringLiteral("INSERT INTO genEntes (EntID, EntGuardarComo) VALUES (2, %1)")
            .arg(db::quoted(name)));
    // Both rows match the exact text, and genEntes still exists, so neither insert ran the text as
    // statements.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM genEntes WHERE EntGuardarComo = %1")
                         .arg(db::quoted(name)))
                  .asLong(),
              2);
}

TEST_F(ConnectionTest, ExecRunsAProcedureWrittenForTheEmbeddedEngine)
{
    // The procedure receives the backend and the evaluated arguments, and what it returns becomes
    // the count execute returns.
    db::sqlite::registerProcedure(
        QStringLiteral("qv_TestLog"),
        [](db::Backend &backend, const std::vector<vb::Variant> &args) {
            const std::vector<vb::Variant> params{args.at(0), args.at(1)};
            return backend
                .run(QStringLiteral("INSERT INTO sysLogs (SLoFecha, SLoTipo, SLoCodigo1) VALUES "
                                    "('2026-12-14', ?, ?)"),
                     params)
                ->rowsAffected();
        });
    // The second argument arrives as 42, so arguments are evaluated before the call. The
    // procedure's one inserted row gives the 1.
    EXPECT_EQ(connection->execute(QStringLiteral("EXEC qv_TestLog 7, 40 + 2")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SLoCodigo1 FROM sysLogs WHERE SLoTipo = 7")).asLong(),
              42);
    // An EXEC of a name never registered fails like any other statement.
    EXPECT_EQ(errorOf([&] { connection->execute(QStringLiteral("EXEC qv_NoExiste 1")); }),
              db::err::StatementFailed);
}

// The error collection keeps the errors of the last failure: a statement that succeeds leaves
// them, and the next failure replaces them.
TEST_F(ConnectionTest, TheErrorsOfTheLastFailureStayUntilCleared)
{
    EXPECT_EQ(errorOf([&] { connection->execute(QStringLiteral("SELECT * FROM NoExiste")); }),
              db::err::StatementFailed);
    ASSERT_EQ(connection->errors().count(), 1);
    EXPECT_TRUE(connection->errors().item(0).description.contains(QLatin1String("NoExiste")));
    // Succeeds, and the count stays 1.
    connection->execute(QStringLiteral("SELECT 1"));
    EXPECT_EQ(connection->errors().count(), 1);
    EXPECT_EQ(errorOf([&] {
                  connection->execute(QStringLiteral(
                      "INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, "
                      "CueMoneda) VALUES (99, 99, '9', 'x', 1, 1)"));
              }),
              db::err::StatementFailed); // the foreign key the schema declares
    ASSERT_EQ(connection->errors().count(), 1);
    EXPECT_TRUE(connection->errors().item(0).description.contains(QLatin1String("FOREIGN KEY")));
    connection->errors().clear();
    EXPECT_EQ(connection->errors().count(), 0);
}

TEST_F(ConnectionTest, ALostDatabaseRaises40002)
{
    // The database file is removed under an open connection, which must then report itself dead
    // and raise LostConnection.
    EXPECT_TRUE(connection->isAlive());
    // In WAL mode the -wal and -shm files beside the database also hold its state, so all three
    // are removed.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
    EXPECT_FALSE(connection->isAlive());
    EXPECT_EQ(errorOf([&] { connection->execute(QStringLiteral("DELETE FROM sysLogs")); }),
              db::err::LostConnection);
    // After close the connection is not lost but not open, which raises a different error.
    connection->close();
    EXPECT_EQ(errorOf([&] { connection->execute(QStringLiteral("SELECT 1")); }), db::err::NotOpen);
    EXPECT_EQ(errorOf([] {
                  // The backend creates no file unless asked to, so a path in a folder that does
                  // not exist is refused as a bad connect string.
                  db::Connection c(QStringLiteral("Provider=SQLite;Database=/nonexistent/x.db"));
              }),
              db::err::BadConnectString);
    // A file that exists but is no database is refused the same way.
    const QString notes = QDir(dir.path()).filePath(QStringLiteral("notas.txt"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no es una base de datos\n");
    file.close();
    EXPECT_EQ(errorOf([&] { db::Connection c(dbsetup::connectString(notes)); }),
              db::err::BadConnectString);
}

// A forward-only read-only set reads its rows as it moves. Whatever the connection does
// meanwhile, it shows the rows as they were when it opened, and what the connection writes is
// committed and visible to other programs at once, not when the set ends.
class StreamedSetTest : public ConnectionTest {
protected:
    // Fills Numeros with rows 1 to kRows whose Texto is "n" followed by N, all with one Fecha.
    void SetUp() override
    {
        ConnectionTest::SetUp();
        connection->execute(QStringLiteral("CREATE TABLE Numeros (N int PRIMARY KEY, Texto "
                                           "varchar(20), Fecha datetime)"));
        for (int n = 1; n <= kRows; ++n) {
            const vb::Variant values[]
                = {vb::Variant(int32_t(n)), vb::Variant(QStringLiteral("n%1").arg(n))};
            connection->execute(
                QStringLiteral("INSERT INTO Numeros (N, Texto, Fecha) VALUES (?, ?, '20260601')"),
                values);
        }
    }
    // openResultset with no cursor or lock arguments gives the forward-only read-only set these
    // tests examine.
    std::unique_ptr<db::Resultset> numbers()
    {
        return connection->openResultset(QStringLiteral("SELECT N, Texto FROM Numeros ORDER BY N"));
    }
    // The texts the set shows from its current row to its end.
    static QStringList rest(db::Resultset &rs)
    {
        QStringList texts;
        for (; !rs.eof(); rs.moveNext())
            texts << rs.value(1).asString();
        return texts;
    }
    // The texts of rows from to to, both included: texts(2, 6) is n2 to n6.
    static QStringList texts(int from, int to)
    {
        QStringList t;
        for (int n = from; n <= to; ++n)
            t << QStringLiteral("n%1").arg(n);
        return t;
    }
    // A separate Connection, destroyed on return, stands for another program.
    vb::Variant otherProgramReads(const QString &sql)
    {
        db::Connection other(dbsetup::connectString(path));
        return other.openResultset(sql)->value(0);
    }

    static constexpr int kRows = 6;
};

// Each set keeps the rows as they were when it opened, whatever is written later by this
// connection or another one. A set opened later shows those writes.
TEST_F(StreamedSetTest, ShowsTheRowsAsTheyWereWhileTheConnectionReadsAndWrites)
{
    auto rs = numbers();
    ASSERT_EQ(rs->value(1).asString(), QStringLiteral("n1"));
    // Another program's change shows in the connection's next statement, not in the open set.
    {
        db::Connection other(dbsetup::connectString(path));
        // The other program's Connection closes at the end of the block, so its change is
        // committed before the next read.
        other.execute(QStringLiteral("UPDATE Numeros SET Texto = 'otro' WHERE N = 2"));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Texto FROM Numeros WHERE N = 2")).asString(),
              QStringLiteral("otro"));
    rs->moveNext();
    EXPECT_EQ(rs->value(1).asString(), QStringLiteral("n2"));
    // Other reads interleave: nested sets of every kind, read to their end or left open.
    auto nested = numbers();
    nested->moveNext();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Numeros")).asLong(), kRows);
    auto dynamic = updatable(*connection, QStringLiteral("SELECT * FROM Numeros WHERE N = 3"));
    EXPECT_EQ(rs->value(1).asString(), QStringLiteral("n2"));

    // A write outside a transaction is committed at once, for other programs too.
    connection->execute(QStringLiteral("UPDATE Numeros SET Texto = 'cambiado' WHERE N = 4"));
    EXPECT_EQ(otherProgramReads(QStringLiteral("SELECT Texto FROM Numeros WHERE N = 4")).asString(),
              QStringLiteral("cambiado"));
    // Edits through another set, and a transaction that ends while the sets are open.
    dynamic->edit();
    dynamic->setValue(QStringLiteral("Texto"), QStringLiteral("editado"));
    dynamic->update();
    connection->beginTrans();
    connection->execute(QStringLiteral("DELETE FROM Numeros WHERE N = 5"));
    connection->execute(QStringLiteral("INSERT INTO Numeros (N, Texto) VALUES (99, 'nuevo')"));
    connection->commitTrans();
    EXPECT_EQ(
        otherProgramReads(QStringLiteral("SELECT COUNT(*) FROM Numeros WHERE N = 99")).asLong(), 1);

    // rs opened before any change, so it shows n2 to n6 unchanged.
    EXPECT_EQ(rest(*rs), texts(2, kRows));
    EXPECT_EQ(rest(*nested), QStringList{QStringLiteral("otro")} + texts(3, kRows));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Texto FROM Numeros WHERE N = 3")).asString(),
              QStringLiteral("editado"));

    // A set opened after the changes shows them; a rollback does not reach a set already open.
    auto after = numbers();
    connection->beginTrans();
    connection->execute(QStringLiteral("DELETE FROM Numeros"));
    connection->rollbackTrans();
    // The set's rows were read before DELETE FROM Numeros ran, so the rollback has nothing to
    // restore in it.
    EXPECT_EQ(rest(*after), (QStringList{QStringLiteral("n1"), QStringLiteral("otro"),
                                         QStringLiteral("editado"), QStringLiteral("cambiado"),
                                         QStringLiteral("n6"), QStringLiteral("nuevo")}));
}

TEST_F(StreamedSetTest, MovesCountsAndReadsPastTheEndAsAMaterialisedSet)
{
    auto rs = numbers();
    EXPECT_TRUE(!rs->bof() && !rs->eof());
    rs->moveNext();
    rs->moveNext();
    // Positions count from 0: after two moves the current row, n3, is at 2.
    EXPECT_EQ(rs->absolutePosition(), 2);
    // Counting the rows reads to the end of the set, yet the current row stays n3.
    EXPECT_EQ(rs->rowCount(), kRows); // read ahead: the current row stays
    EXPECT_EQ(rs->value(1).asString(), QStringLiteral("n3"));
    rs->moveNext();
    // A forward-only set still moves back over rows it has read.
    rs->movePrevious();
    EXPECT_EQ(rs->value(1).asString(), QStringLiteral("n3"));

    auto walked = numbers();
    walked->moveNext();
    walked->moveNext();
    walked->movePrevious(); // back before the row it keeps
    EXPECT_EQ(walked->value(1).asString(), QStringLiteral("n2"));
    walked->movePrevious();
    walked->movePrevious();
    // From n2 one move back reaches n1 and the next goes before the first row.
    EXPECT_TRUE(walked->bof());
    walked->moveNext();
    EXPECT_EQ(rest(*walked), texts(1, kRows));
    EXPECT_TRUE(walked->eof());
    EXPECT_EQ(errorOf([&] { walked->value(0); }), db::err::NoCurrentRow);
    // At eof both reading and moving on raise NoCurrentRow.
    EXPECT_EQ(errorOf([&] { walked->moveNext(); }), db::err::NoCurrentRow);
    walked->moveFirst();
    EXPECT_EQ(walked->value(1).asString(), QStringLiteral("n1"));
    walked->moveLast();
    EXPECT_EQ(walked->value(1).asString(), QStringLiteral("n6"));
    EXPECT_EQ(walked->rowCount(), kRows);

    auto empty = connection->openResultset(QStringLiteral("SELECT N FROM Numeros WHERE N < 0"));
    EXPECT_TRUE(empty->eof() && empty->bof());
    EXPECT_EQ(empty->rowCount(), 0);
    // An empty set still reports its column.
    EXPECT_EQ(empty->columnCount(), 1);
}

// Once read to its end a set holds no snapshot of the database (a checkpoint could not complete
// past one); closing the connection reads what remains of its open sets, and they stay readable.
TEST_F(StreamedSetTest, HoldsTheDatabaseOnlyWhileRowsRemain)
{
    // Closing the connection after one move must still leave n2 to n6 readable.
    auto rs = numbers();
    rs->moveNext();
    connection->close();
    EXPECT_EQ(rest(*rs), texts(2, kRows));

    // The connection was closed, so a new one opens the same file.
    connection = std::make_unique<db::Connection>(dbsetup::connectString(path));
    auto done = numbers();
    rest(*done);
    db::Connection other(dbsetup::connectString(path));
    other.execute(QStringLiteral("UPDATE Numeros SET Texto = 'otra' WHERE N = 1"));
    // Other writes a change and asks for a checkpoint that truncates the WAL file, which needs no
    // reader to hold an old snapshot.
    auto checkpoint = other.openResultset(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // The first column of wal_checkpoint is 1 when the checkpoint could not complete and 0 when it
    // did.
    EXPECT_EQ(checkpoint->value(0).asLong(), 0) << "a finished set still holds the database";
}

// A row the engine cannot compute fails where the rows reach it, also when a write made the set
// read ahead: the write itself succeeds.
TEST_F(StreamedSetTest, ARowThatFailsRaisesOnTheMoveThatReachesIt)
{
    const QString sql = QStringLiteral("SELECT N, LEFT(Texto, 3 - N) FROM Numeros");
    for (const bool writeMeanwhile : {false, true}) {
        auto rs = connection->openResultset(sql);
        rs->moveNext();
        if (writeMeanwhile) {
            // The update changes all kRows rows and succeeds, even though the open set must read
            // ahead past its failing row.
            EXPECT_EQ(connection->execute(QStringLiteral("UPDATE Numeros SET Texto = Texto")),
                      kRows);
        }
        rs->moveNext();
        EXPECT_EQ(rs->value(0).asLong(), 3);
        // The error is raised by the move that reaches row 4, not earlier, and leaves the set at
        // eof.
        EXPECT_EQ(errorOf([&] { rs->moveNext(); }), db::err::StatementFailed) << writeMeanwhile;
        EXPECT_TRUE(rs->eof());
    }
}

// Rows that repeat a text or a date read a row or a few rows before, in the same column, read as
// their own values.
TEST_F(StreamedSetTest, RepeatedValuesReadAsEachRowHoldsThem)
{
    // Rows 1, 2 and 6 repeat the text 20260601, and texts a and b recur. Row 3 is Null in both
    // columns, and row 5 holds a text in the date column that is no date.
    const char *const rows[][2] = {{"a", "20260601"},   {"b", "20260601"},    {nullptr, nullptr},
                                   {"a", "2026-06-02"}, {"b", "no es fecha"}, {"a", "20260601"}};
    for (int n = 1; n <= kRows; ++n) {
        const auto valor = [](const char *t) {
            return t ? vb::Variant(QString::fromLatin1(t)) : vb::Variant::null();
        };
        const vb::Variant values[]
            = {valor(rows[n - 1][0]), valor(rows[n - 1][1]), vb::Variant(int32_t(n))};
        connection->execute(QStringLiteral("UPDATE Numeros SET Texto = ?, Fecha = ? WHERE N = ?"),
                            values);
    }
    auto rs
        = connection->openResultset(QStringLiteral("SELECT Texto, Fecha FROM Numeros ORDER BY N"));
    QStringList read;
    for (; !rs->eof(); rs->moveNext()) {
        QStringList row;
        for (int c = 0; c < 2; ++c) {
            const vb::Variant &v = rs->value(c);
            // Renders each value with its type, so a date that read as a String would not match.
            row << (v.isNull() ? QStringLiteral("Null")
                    : v.type() == vb::VarType::Date
                        ? QStringLiteral("Date=") + db::dateText(v.asDate())
                        : v.typeName() + u'=' + v.asString());
        }
        read << row.join(u' ');
    }
    EXPECT_EQ(read, QStringList({"String=a Date=2026-06-01", "String=b Date=2026-06-01",
                                 "Null Null", "String=a Date=2026-06-02",
                                 "String=b String=no es fecha", "String=a Date=2026-06-01"}));
}

// A set long enough to be read on a thread of its own behaves as a short one.
TEST_F(StreamedSetTest, ALongSetReadAheadBehavesAsAShortOne)
{
    // Rows 7 to 5000 are added in one transaction, so the set is long enough to be read ahead.
    constexpr int kLong = 5000;
    connection->beginTrans();
    for (int n = kRows + 1; n <= kLong; ++n) {
        const vb::Variant values[]
            = {vb::Variant(int32_t(n)), vb::Variant(QStringLiteral("n%1").arg(n))};
        connection->execute(QStringLiteral("INSERT INTO Numeros (N, Texto) VALUES (?, ?)"), values);
    }
    connection->commitTrans();

    // A write while the set is read ahead: committed at once, and not in the set.
    auto rs = numbers();
    // 1999 moves from n1 leave n2000 current.
    for (int n = 1; n < 2000; ++n)
        rs->moveNext();
    connection->execute(QStringLiteral("UPDATE Numeros SET Texto = 'cambiado'"));
    // The update reached all kLong rows and another program sees it at once.
    EXPECT_EQ(otherProgramReads(
                  QStringLiteral("SELECT COUNT(*) FROM Numeros WHERE Texto = 'cambiado'"))
                  .asLong(),
              kLong);
    // The set still shows the texts from when it opened, n2000 to n5000.
    EXPECT_EQ(rest(*rs), texts(2000, kLong));

    // A row that fails far into the set, read on the thread or when the connection moves on.
    for (const bool writeMeanwhile : {false, true}) {
        auto failing = connection->openResultset(
            QStringLiteral("SELECT N, LEFT(Texto, 4000 - N) FROM Numeros ORDER BY N"));
        for (int n = 1; n < 1500; ++n)
            failing->moveNext();
        if (writeMeanwhile)
            connection->execute(QStringLiteral("UPDATE Numeros SET Texto = Texto WHERE N = 1"));
        // 1499 moves leave row 1500 current. The loop reads up to 4000, and the move to 4001
        // raises.
        int read = 1500;
        const int error = errorOf([&] {
            for (; !failing->eof(); failing->moveNext())
                read = failing->value(0).asLong();
        });
        EXPECT_EQ(error, db::err::StatementFailed) << writeMeanwhile;
        EXPECT_EQ(read, 4000) << writeMeanwhile;
        EXPECT_TRUE(failing->eof());
    }

    // Closing the connection part-way leaves the rest readable.
    auto open = numbers();
    for (int n = 1; n < 3000; ++n)
        open->moveNext();
    connection->close();
    // 2999 moves leave n3000 current, so n3000 to n5000 remain: 5000 - 2999 = 2001 rows.
    EXPECT_EQ(rest(*open).size(), kLong - 2999);
}

// A date column sorts as its dates do where both texts read as dates, and as text otherwise;
// the stored forms, compared by their text first, keep that order exactly (times before 1900 run
// backwards, a date equals its midnight). A date in another form is left out: beside a text that
// is no date it makes the order circular.
TEST(SqliteBackend, DateColumnsSortByTheirDates)
{
    // Dates in several forms, times before 1900, values that are not dates (2026-13-01, abc) and
    // duplicates such as the two spellings of 2026-06-01 08:00.
    const char *const texts[] = {
        "2026-06-01 08:00",
        "2026-06-01",
        "2026-06-01 00:00:00",
        "2026-05-31 23:59:59.999",
        "2026-06-01 00:00:00.001",
        "2026-06-02 07:00:00",
        "2026-06-02 06:59:59",
        "1899-12-29",
        "1899-12-29 06:00:00",
        "1899-12-29 18:00:00",
        "1899-12-30 06:00:00",
        "1899-12-28 23:00:00",
        "2026-13-01",
        "abc",
        "2026-12-31",
        "2027-01-01",
        "0001-01-01",
        "9999-12-31",
        "2026-06-01 08:00:00",
    };
    TestDatabase database;
    auto connection = database.open(true);
    connection->execute(QStringLiteral("CREATE TABLE Fechas (Id int PRIMARY KEY, F datetime)"));
    QList<QByteArray> inserted;
    // Each text is stored with its index as Id, so the Id read back names its text.
    for (int i = 0; i < int(std::size(texts)); ++i) {
        const vb::Variant values[]
            = {vb::Variant(int32_t(i)), vb::Variant(QString::fromLatin1(texts[i]))};
        connection->execute(QStringLiteral("INSERT INTO Fechas (Id, F) VALUES (?, ?)"), values);
        inserted << texts[i];
    }
    // The order before the stored forms were compared by their text.
    const auto order = [](const QByteArray &a, const QByteArray &b) {
        const auto da = db::parseDateUtf8(a);
        const auto dbb = db::parseDateUtf8(b);
        if (da && dbb)
            return da->serial < dbb->serial ? -1 : da->serial > dbb->serial ? 1 : 0;
        return a < b ? -1 : a > b ? 1 : 0;
    };
    auto rs = connection->openResultset(QStringLiteral("SELECT Id FROM Fechas ORDER BY F, Id"));
    QList<QByteArray> sorted;
    for (; !rs->eof(); rs->moveNext())
        sorted << texts[rs->value(0).asLong()];
    ASSERT_EQ(sorted.size(), inserted.size());
    // Only neighbours are compared, since the order is required between adjacent rows of the
    // result.
    for (int i = 1; i < sorted.size(); ++i)
        EXPECT_LE(order(sorted[i - 1], sorted[i]), 0)
            << sorted[i - 1].constData() << " / " << sorted[i].constData();
    // Sorted as plain bytes, both lists must be equal: every inserted row came back exactly once.
    std::sort(sorted.begin(), sorted.end());
    std::sort(inserted.begin(), inserted.end());
    EXPECT_EQ(sorted, inserted);
}

// A statement refused while its values are bound must not stay prepared: it would keep the
// database file open after the connection closes.
TEST(SqliteBackend, AStatementRefusedWhileBindingIsReleased)
{
    // Opens the backend directly, with create set.
    TestDatabase database;
    db::sqlite::SqliteBackend backend(database.path(), true);
    const struct {
        const char *sql;
        std::vector<vb::Variant> params;
    } cases[] = {
        {"SELECT ?, ?", {1}},                   // a value missing
        {"SELECT ?", {vb::Variant::nothing()}}, // a value no column can hold
    };
    for (const auto &c : cases) {
        EXPECT_THROW(backend.run(QString::fromLatin1(c.sql), c.params), vb::Error) << c.sql;
        // sqlite3_next_stmt from null gives the first statement still prepared on the connection;
        // null means the refused statement was finalized.
        EXPECT_EQ(sqlite3_next_stmt(backend.handle(), nullptr), nullptr) << c.sql;
    }
}

// A statement that returns no rows is kept prepared and runs again with new values; kept, it is
// still refused once statements are confined.
TEST(SqliteBackend, AStatementKeptPreparedRunsAgainAndIsRefusedOnceConfined)
{
    TestDatabase database;
    db::sqlite::SqliteBackend backend(database.path(), true);
    // The three inserts below share one text, so the first run's prepared statement is kept and
    // reused by the next two.
    backend.run(QStringLiteral("CREATE TABLE t (n int)"), {});
    for (int i = 1; i <= 3; ++i) {
        const vb::Variant n(i);
        // {&n, 1} binds the one value, and each run inserts one row.
        EXPECT_EQ(backend.run(QStringLiteral("INSERT INTO t VALUES (?)"), {&n, 1})->rowsAffected(),
                  1);
    }
    auto suma = backend.run(QStringLiteral("SELECT SUM(n) FROM t"), {});
    db::RowStore rows(1);
    ASSERT_TRUE(suma->fetch(rows));
    // 1 + 2 + 3 = 6: every run used its own value, not the first one bound.
    EXPECT_EQ(rows.at(0, 0).asLong(), 6);
    const QString pragma = QStringLiteral("PRAGMA user_version = 5");
    // Returns no rows, so this statement is kept prepared too.
    backend.run(pragma, {});
    backend.confineStatements(true);
    // Same text, now confined: the kept statement is not reused, and preparing it again is
    // refused.
    EXPECT_THROW(backend.run(pragma, {}), vb::Error);
}

// Another workstation holds the write lock: every statement that needs it, and a transaction's
// start, fail with the one Spanish text of a busy database, which isBusy knows; other failures
// keep the engine's own text.
TEST(SqliteBackend, ABusyDatabaseSaysSoInSpanish)
{
    TestDatabase database;
    db::sqlite::SqliteBackend backend(database.path(), true);
    backend.run(QStringLiteral("CREATE TABLE t (n int)"), {});
    sqlite3 *otro = nullptr;
    // A second sqlite3 connection on the same file stands for another workstation.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(database.path()).constData(), &otro), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, and the transaction stays open after
    // sqlite3_exec returns, so the lock is held.
    ASSERT_EQ(sqlite3_exec(otro, "BEGIN IMMEDIATE; INSERT INTO t VALUES (1)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    // The lock is known to be held: there is nothing to wait for.
    sqlite3_busy_timeout(backend.handle(), 0);
    // Two writing statements and a transaction's start, each of which needs the lock.
    const std::function<void()> writes[] = {
        [&] { backend.run(QStringLiteral("INSERT INTO t VALUES (2)"), {}); },
        [&] { backend.run(QStringLiteral("UPDATE t SET n = 3"), {}); },
        [&] { backend.begin(); },
    };
    for (const auto &write : writes) {
        try {
            write();
            // ADD_FAILURE lets the loop go on, so each write is checked even when an earlier one
            // went through.
            ADD_FAILURE() << "a write went through another workstation's lock";
        } catch (const vb::Error &e) {
            EXPECT_EQ(e.number(), db::err::StatementFailed);
            EXPECT_EQ(e.description(), db::kBusyText);
            EXPECT_TRUE(db::isBusy(e));
        }
    }
    // Ends the other transaction and closes it, so the failure below comes from the missing table,
    // not from the lock.
    sqlite3_exec(otro, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(otro);
    try {
        backend.run(QStringLiteral("INSERT INTO nada VALUES (1)"), {});
        ADD_FAILURE() << "a missing table was written";
    } catch (const vb::Error &e) {
        EXPECT_FALSE(db::isBusy(e)) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QLatin1String("nada")));
    }
}

// Whether a statement that gives rows is still open on the connection (a statement kept
// prepared for its next run gives none, and is reset).
bool aCursorIsOpen(sqlite3 *db)
{
    // Walks every statement prepared on the connection. Any with result columns gives rows, and
    // any started but not reset is still running; a kept statement has neither.
    for (sqlite3_stmt *s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        if (sqlite3_column_count(s) > 0 || sqlite3_stmt_busy(s))
            return true;
    return false;
}

// Another statement settles the open cursors: they end their statements, so that a write is
// committed at once, and give the rest of their rows from memory.
TEST(SqliteBackend, AnotherStatementSettlesTheOpenCursors)
{
    // Owned through a pointer so the backend can be destroyed while a cursor it made is still
    // alive.
    TestDatabase database;
    auto owned = std::make_unique<db::sqlite::SqliteBackend>(database.path(), true);
    db::sqlite::SqliteBackend &backend = *owned;
    backend.run(QStringLiteral("CREATE TABLE t (n int)"), {});
    backend.run(QStringLiteral("INSERT INTO t VALUES (1), (2), (3)"), {});
    auto reading = backend.run(QStringLiteral("SELECT n FROM t ORDER BY n"), {});
    db::RowStore rows(1);
    // One row is read, so the cursor still has rows pending in its statement.
    ASSERT_TRUE(reading->fetch(rows));
    auto nested = backend.run(QStringLiteral("SELECT n FROM t"), {});
    // Both SELECT cursors are open on the connection.
    EXPECT_TRUE(aCursorIsOpen(backend.handle()));
    // The write makes the backend read the rest of both cursors into memory and end their
    // statements.
    backend.run(QStringLiteral("DELETE FROM t"), {});
    EXPECT_FALSE(aCursorIsOpen(backend.handle()));
    // Autocommit is back on, so no read held a transaction open and the DELETE is committed.
    EXPECT_TRUE(sqlite3_get_autocommit(backend.handle()));
    while (reading->fetch(rows)) {
    }
    // The table is empty now, but the cursor still gives all three rows from memory: rows
    // accumulates one row per successful fetch.
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.at(2, 0).asLong(), 3);
    // Closing settles too: the cursor outlives its backend.
    auto last = backend.run(QStringLiteral("SELECT 7"), {});
    // Destroying the backend settles its open cursors first, so last still holds its one row.
    owned.reset();
    db::RowStore seven(1);
    EXPECT_TRUE(last->fetch(seven));
    // The one row comes out once, and the next fetch reports the end.
    EXPECT_FALSE(last->fetch(seven));
    EXPECT_EQ(seven.at(0, 0).asLong(), 7);
}

} // namespace
