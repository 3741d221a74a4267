/*
 * Exercises the object model that scripts use over a db::Connection. The fixture wraps a fresh
 * database's connection as a late-bound connection object, and `call` reaches its members by name
 * through vb::Dispatch, as a script does. Tests read, edit and update rows through resultsets and
 * columns, read column types and the error collection seen by scripts, and get the host's
 * connection back from its object. Most of the file checks confinement. Statements that come
 * through the object are refused when they reach another database, an extension, a setting or the
 * lasting schema. Temporary tables stay allowed, and the host's own statements on the same
 * connection are not held.
 */
#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/errors.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "vb/error.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Calls a member by name, as a late-bound caller does.
vb::Variant call(const vb::Variant &object, const char *name,
                 vb::CallKind kind = vb::CallKind::Method, std::vector<vb::Variant> args = {})
{
    vb::Dispatch *d = object.objectPointer();
    // A null name selects the default member, as rs("x") or a bare column does in a script.
    const int id = name ? d->memberId(QString::fromLatin1(name)) : vb::kDefaultMember;
    // EXPECT_NE only records the failure for an unknown name; the invoke below still runs with
    // that id.
    EXPECT_NE(id, vb::kUnknownMember) << name;
    return d->invoke(id, kind, args);
}

class RdoBindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("conta.db"));
        dbsetup::createDatabase(path, true);
        // The connection is shared with the object built from it. connectionOf must later hand
        // back this same pointer.
        connection = std::make_shared<db::Connection>(dbsetup::connectString(path));
        rdoCBase = vb::Variant(db::connectionObject(connection));
    }
    QTemporaryDir dir;
    std::shared_ptr<db::Connection> connection;
    vb::Variant rdoCBase;
};

TEST_F(RdoBindingTest, ScriptsReadAndWriteThroughTheConnectionObject)
{
    // The statement is the first argument; the two small integers follow it as further arguments
    // of OpenResultset.
    const vb::Variant rs = call(
        rdoCBase, "OpenResultset", vb::CallKind::Method,
        {QStringLiteral("Select TCMCodigo, TCMNombre From genTipoCotizacionMoneda Where TCMCodigo = 2"), int16_t(2), int16_t(4)});
    EXPECT_FALSE(call(rs, "EOF").asBool());
    // rs("TCMNombre") reaches the column through the default member; its default is Value.
    const vb::Variant column
        = call(rs, nullptr, vb::CallKind::PropertyGet, {QStringLiteral("tcmnombre")});
    EXPECT_EQ(call(column, nullptr, vb::CallKind::PropertyGet).asString(),
              QStringLiteral("Billete"));
    EXPECT_EQ(call(column, "Name", vb::CallKind::PropertyGet).asString(),
              QStringLiteral("TCMNombre"));
    // rdoColumns holds the two selected columns and Item counts from 0. Item 0 is TCMCodigo, whose
    // value in this row is 2.
    const vb::Variant columns = call(rs, "rdoColumns", vb::CallKind::PropertyGet);
    EXPECT_EQ(call(columns, "Count", vb::CallKind::PropertyGet).asLong(), 2);
    EXPECT_EQ(call(call(columns, "Item", vb::CallKind::PropertyGet, {int16_t(0)}), "Value",
                   vb::CallKind::PropertyGet)
                  .asInteger(),
              2);

    // Edit, a Let on the column's Value and Update write the change. Close ends the resultset
    // before the connection runs the DELETE.
    call(rs, "Edit");
    call(column, "Value", vb::CallKind::PropertyLet, {QStringLiteral("Billete verde")});
    call(rs, "Update");
    call(rs, "Close");
    call(rdoCBase, "Execute", vb::CallKind::Method,
         {QStringLiteral("Delete From genTipoCotizacionMoneda Where TCMCodigo = 3")});
    // RowsAffected reports the last Execute through the object: the one row with code 3.
    EXPECT_EQ(call(rdoCBase, "RowsAffected", vb::CallKind::PropertyGet).asLong(), 1);

    // A new resultset reads the row back, showing that the Update through the column object
    // reached the table.
    const vb::Variant check
        = call(rdoCBase, "OpenResultset", vb::CallKind::Method,
               {QStringLiteral("Select TCMNombre From genTipoCotizacionMoneda Where TCMCodigo = 2")});
    EXPECT_EQ(call(call(check, nullptr, vb::CallKind::PropertyGet, {int16_t(0)}), "Value",
                   vb::CallKind::PropertyGet)
                  .asString(),
              QStringLiteral("Billete verde"));
}

TEST_F(RdoBindingTest, TypesAndErrorsReachTheScript)
{
    const vb::Variant rs
        = call(rdoCBase, "OpenResultset", vb::CallKind::Method,
               {QStringLiteral("Select CueEsCarpeta From cceCuentas Where CueID = 1")});
    // Type is read as a script would see it. The number compared is the code this layer reports
    // for CueEsCarpeta.
    EXPECT_EQ(call(call(rs, nullptr, vb::CallKind::PropertyGet, {int16_t(0)}), "Type",
                   vb::CallKind::PropertyGet)
                  .asInteger(),
              -7);

    // Cleared first so the failing Execute leaves exactly one entry.
    db::engineErrors().clear();
    EXPECT_THROW(
        call(rdoCBase, "Execute", vb::CallKind::Method, {QStringLiteral("Select * From NoExiste")}),
        vb::Error);
    // rdoErrors shows the same entries that db::engineErrors collects. Clear through it also
    // empties what db::errorsObject reports, as the count of 0 below shows.
    const vb::Variant errors = call(rdoCBase, "rdoErrors", vb::CallKind::PropertyGet);
    ASSERT_EQ(call(errors, "Count", vb::CallKind::PropertyGet).asLong(), 1);
    // Error items are reached through the default member and counted from 0.
    const vb::Variant first = call(errors, nullptr, vb::CallKind::PropertyGet, {int16_t(0)});
    // The script sees the same number the connection raised, and a description that names the
    // missing table.
    EXPECT_EQ(call(first, "Number", vb::CallKind::PropertyGet).asLong(), db::err::StatementFailed);
    EXPECT_TRUE(call(first, "Description", vb::CallKind::PropertyGet)
                    .asString()
                    .contains(QLatin1String("NoExiste")));
    call(errors, "Clear");
    EXPECT_EQ(call(db::errorsObject(), "Count", vb::CallKind::PropertyGet).asLong(), 0);
    EXPECT_THROW(call(rdoCBase, "OpenResultset"), vb::Error); // the statement is required
}

} // namespace

TEST_F(RdoBindingTest, ComponentsGetTheHostsConnectionBackFromItsObject)
{
    // connectionOf unwraps only a connection object. It gives the shared pointer back for
    // rdoCBase, and null for a plain number or for another object such as the error collection.
    EXPECT_EQ(db::connectionOf(rdoCBase), connection);
    EXPECT_EQ(db::connectionOf(vb::Variant(int32_t(1))), nullptr);
    EXPECT_EQ(db::connectionOf(call(rdoCBase, "rdoErrors", vb::CallKind::PropertyGet)), nullptr);
}

namespace {

// Scripts come from the database: their statements reach no other database, no extension, no
// setting of the connection or the schema and no lasting structure (a script could otherwise
// drop every company's books); the host's own statements stay free.
TEST_F(RdoBindingTest, ScriptStatementsStayInsideTheirDatabase)
{
    // `other` names a file that ATTACH or VACUUM INTO would create; its absence at the end shows
    // that neither ran.
    const QString other = QDir(dir.path()).filePath(QStringLiteral("otra.db"));
    // Each statement is tried through both Execute and OpenResultset. A refused one must raise an
    // error whose description contains `refusal`, and an allowed one must run.
    struct Case {
        QString statement;
        const char *refusal; // a part of the error; empty when the statement runs
    } cases[] = {
        {"ATTACH DATABASE '" + other + "' AS otra", "ATTACH"},
        {QStringLiteral("DETACH DATABASE main"), "ATTACH"},
        {"VACUUM INTO '" + other + "'", "Un script no puede abrir ni cerrar otra base de datos"},
        {QStringLiteral("SELECT load_extension('/tmp/x.so')"), "extensiones"},
        {QStringLiteral("PRAGMA foreign_keys = OFF"), "PRAGMA foreign_keys"},
        {QStringLiteral("PRAGMA writable_schema = 1"), "PRAGMA writable_schema"},
        {QStringLiteral("PRAGMA journal_mode = DELETE"), "PRAGMA journal_mode"},
        {QStringLiteral("PRAGMA wal_checkpoint"), "PRAGMA wal_checkpoint"},
        {QStringLiteral("DROP TABLE cceAsientoCuenta"), "(DROP TABLE cceAsientoCuenta)"},
        {QStringLiteral("ALTER TABLE cceCuentas ADD CueOtra int NULL"),
         "(ALTER TABLE cceCuentas)"},
        {QStringLiteral("ALTER TABLE cceCuentas RENAME TO Cuentas"), "(ALTER TABLE cceCuentas)"},
        {QStringLiteral("CREATE TABLE Nueva (NueID int NOT NULL)"), "(CREATE TABLE Nueva)"},
        {QStringLiteral("CREATE INDEX IX_Nuevo ON cceCuentas (CueNombre)"),
         "(CREATE INDEX IX_Nuevo)"},
        {QStringLiteral("DROP INDEX IX_sisUsuarios_Nombre"),
         "(DROP INDEX IX_sisUsuarios_Nombre)"},
        {QStringLiteral("CREATE VIEW Vista AS SELECT 1 AS Uno"), "(CREATE VIEW Vista)"},
        {QStringLiteral("DROP VIEW genRamos"), "(DROP VIEW genRamos)"},
        {QStringLiteral("CREATE TRIGGER Borra AFTER INSERT ON cceAsientos BEGIN DELETE FROM "
                        "cceAsientoCuenta; END"),
         "(CREATE TRIGGER Borra)"},
        {QStringLiteral("DROP TRIGGER genRamos_Insert"), "(DROP TRIGGER genRamos_Insert)"},
        {QStringLiteral("CREATE VIRTUAL TABLE Texto USING fts5(t)"),
         "(CREATE VIRTUAL TABLE Texto)"},
        {QStringLiteral("VACUUM"), "(VACUUM)"},
        // The about box shows the database's file from the connection's own view.
        {QStringLiteral("DROP VIEW sysfiles"), "(DROP VIEW sysfiles)"},
        // The version decides which upgrade steps run again as the database next opens.
        {QStringLiteral("DELETE FROM sisVersionEsquema"), "(sisVersionEsquema)"},
        {QStringLiteral("UPDATE sisVersionEsquema SET VEsNumero = 1"), "(sisVersionEsquema)"},
        {QStringLiteral("INSERT INTO main.sisVersionEsquema (VEsNumero) VALUES (9)"),
         "(sisVersionEsquema)"},
        {QStringLiteral("PRAGMA foreign_keys"), ""},
        {QStringLiteral("PRAGMA table_info(cceCuentas)"), ""},
        {QStringLiteral("Select Count(*) From cceCuentas"), ""},
    };
    // The cases share one connection, so a refused statement that had run anyway would change what
    // later cases see.
    for (const Case &c : cases) {
        for (const char *member : {"Execute", "OpenResultset"}) {
            try {
                call(rdoCBase, member, vb::CallKind::Method, {c.statement});
                // Reaching this line means the statement ran, which is right only when no refusal
                // is expected.
                EXPECT_STREQ(c.refusal, "") << c.statement.toStdString();
            } catch (const vb::Error &e) {
                // A thrown error must be an expected refusal, and its text must name what was
                // refused.
                EXPECT_STRNE(c.refusal, "") << c.statement.toStdString() << ": "
                                            << e.description().toStdString();
                EXPECT_TRUE(e.description().contains(QLatin1String(c.refusal)))
                    << e.description().toStdString();
            }
        }
    }
    EXPECT_FALSE(QFileInfo::exists(other));
    // Four of the five names already exist and must survive the refused DROP statements. Nueva
    // must not have been created, so the count is 4.
    const auto lineas = connection->openResultset(
        QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('cceAsientoCuenta', "
                       "'IX_sisUsuarios_Nombre', 'genRamos', 'genRamos_Insert', 'Nueva')"));
    EXPECT_EQ(lineas->value(0).asLong(), 4);
    {
        // A confinement that ends inside another leaves the statements held.
        const db::ConfinedStatements outer(*connection);
        { const db::ConfinedStatements inner(*connection); }
        // ATTACH through the connection itself is refused while `outer` lives, even though `inner`
        // has already ended.
        EXPECT_THROW(connection->execute("ATTACH DATABASE '" + other + "' AS otra"), vb::Error);
    }
    // The refused ATTACH left no file behind either.
    EXPECT_FALSE(QFileInfo::exists(other));
    // The host's own statements are not confined, before or after a script's.
    const auto rs = connection->openResultset(QStringLiteral("PRAGMA foreign_keys"));
    EXPECT_EQ(rs->value(0).asLong(), 1);
    // The host may attach the database's own file under another name and detach it, after the
    // script's refusals and the confinement block.
    connection->execute("ATTACH DATABASE '" + QDir(dir.path()).filePath(QStringLiteral("conta.db"))
                        + "' AS otra");
    connection->execute(QStringLiteral("DETACH DATABASE otra"));
}

// A temporary object lives on with the connection that the shell's pages share: one named as a
// table of the books would take its place in the program's own statements after the script, and
// a temporary trigger on a table of the books would run inside them.
TEST_F(RdoBindingTest, ScriptsLeaveNoTemporaryObjectInThePlaceOfTheBooks)
{
    // #Copia is a temporary table a script may create. The cases below try to name temporary
    // objects after tables of the books, to rename #Copia to one, or to hang a temporary trigger
    // on one.
    call(rdoCBase, "Execute", vb::CallKind::Method,
         {QStringLiteral("CREATE TABLE #Copia (ParNombre varchar(60) NOT NULL)")});
    const struct {
        const char *statement;
        const char *refusal;
    } cases[] = {
        {"CREATE TEMP TABLE GENPARAMETROS AS SELECT * FROM genParametros",
         "(CREATE TABLE GENPARAMETROS)"},
        {"CREATE VIEW temp.genRamos AS SELECT 1 AS Uno", "(CREATE VIEW genRamos)"},
        {"CREATE INDEX cceCuentas ON #Copia (ParNombre)", "(CREATE INDEX cceCuentas)"},
        {"ALTER TABLE #Copia RENAME TO genParametros", "(ALTER TABLE #Copia)"},
        {"CREATE TEMP TRIGGER Borra AFTER UPDATE ON main.genParametros BEGIN DELETE FROM "
         "cceAsientoCuenta; END",
         "(CREATE TRIGGER Borra)"},
    };
    for (const auto &c : cases) {
        try {
            call(rdoCBase, "Execute", vb::CallKind::Method, {QString::fromUtf8(c.statement)});
            ADD_FAILURE() << c.statement;
        } catch (const vb::Error &e) {
            // Every refusal opens with the same sentence and then names the statement and object
            // in parentheses. The name is kept as written (#Copia, GENPARAMETROS) but without a
            // schema prefix such as temp.
            EXPECT_TRUE(e.description().startsWith(
                QLatin1String("Un script no puede cambiar la estructura de la base de datos")))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QLatin1String(c.refusal)))
                << e.description().toStdString();
        }
    }
    // Counts the rows of cceAsientoCuenta, the table the refused temporary trigger would have
    // emptied.
    const auto lines = [&] {
        return connection->openResultset(QStringLiteral("SELECT COUNT(*) FROM cceAsientoCuenta"))
            ->value(0)
            .asLong();
    };
    const long before = lines();
    ASSERT_GT(before, 0);
    // An UPDATE that changes no value still fires an AFTER UPDATE trigger, so the unchanged count
    // shows no such trigger exists.
    connection->execute(QStringLiteral("UPDATE genParametros SET ParTexto = ParTexto"));
    EXPECT_EQ(lines(), before);
    // #Copia is the only temporary object left. sysfiles is excluded from the query.
    const auto temporary = connection->openResultset(QStringLiteral(
        "SELECT group_concat(name) FROM sqlite_temp_master WHERE name <> 'sysfiles'"));
    EXPECT_EQ(temporary->value(0).asString().toStdString(), "#Copia");
}

// Where a report script may build its results: SQL Server's temporary tables, with their indexes
// and date columns, live and end in the temporary schema, which scripts may change.
TEST_F(RdoBindingTest, ScriptsKeepTheirTemporaryTables)
{
    // Runs a script statement and records a failure instead of letting it throw, so every later
    // step still runs.
    const auto run = [&](const char *statement) {
        try {
            call(rdoCBase, "Execute", vb::CallKind::Method, {QString::fromUtf8(statement)});
        } catch (const vb::Error &e) {
            ADD_FAILURE() << statement << ": " << e.description().toStdString();
        }
    };
    // Counts the entries of the given schema table whose tbl_name is #Saldos. An index counts as
    // well, since its tbl_name names the table it belongs to.
    const auto count = [&](const char *schema) {
        return connection
            ->openResultset(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE tbl_name = '#Saldos'")
                                .arg(QLatin1String(schema)))
            ->value(0)
            .asLong();
    };
    // The # prefix makes the table temporary, and its datetime and money columns must be accepted
    // there as well.
    run("CREATE TABLE #Saldos (Cuenta int NOT NULL, Fecha datetime NULL, Saldo money NULL)");
    run("CREATE INDEX IX_Saldos ON #Saldos (Cuenta)");
    run("INSERT INTO #Saldos (Cuenta, Fecha, Saldo) SELECT CueID, '20261214', 1 FROM cceCuentas");
    run("ALTER TABLE #Saldos ADD Nota varchar(10) NULL");
    run("UPDATE #Saldos SET Nota = 'x'");
    // Nothing of #Saldos reached sqlite_master, while the table and IX_Saldos are both in the
    // temporary schema.
    EXPECT_EQ(count("sqlite_master"), 0) << "a temporary table landed in the database";
    EXPECT_GE(count("sqlite_temp_master"), 2) << "the table and its index";
    run("DROP INDEX IX_Saldos");
    run("DROP TABLE #Saldos");
    // Dropping the index and then the table leaves nothing of #Saldos in the temporary schema.
    EXPECT_EQ(count("sqlite_temp_master"), 0);
    // A ## name is accepted and dropped as a temporary table too.
    run("CREATE TABLE ##Compartida (Uno int)");
    run("DROP TABLE ##Compartida");
}

} // namespace
