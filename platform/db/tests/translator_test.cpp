/*
 * Tests the T-SQL translator, both through a db::Connection on a fresh SQLite database and by
 * calling db::tsql::translateStatement directly. A rule table pairs SQL Server statements with the
 * text of their first value. A value-parameterized suite runs each rule against a database built
 * once, and `text` turns each result into that written form. Further tests cover updates and
 * deletes over joins, qualified update targets, column names, and the bound on nesting. Others
 * cover refused statements, procedures, INSTEAD OF triggers on a view, schema changes and the
 * rendered SQL. Tests that change the shared rows roll their transaction back, so later tests see
 * the rows as set up.
 */
#include "db/connection.h"
#include "db/datetext.h"
#include "db/errors.h"
#include "db/resultset.h"
#include "db/tsql/translator.h"
#include "testdb.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <gtest/gtest.h>

namespace {

// One translator rule: a SQL Server statement and the first value it must give on SQLite,
// written as text (dates as stored, Null as "NULL").
struct Rule {
    // The rule's name becomes the test's name through ruleName, so it must be unique and made of
    // letters and digits.
    const char *name;
    const char *sql;
    // Compared with the output of `text`, so it follows that function's forms for Null, dates,
    // booleans and doubles.
    const char *expected;
};

// gtest finds this PrintTo by argument lookup and shows a failing rule by its name instead of its
// raw bytes.
void PrintTo(const Rule &rule, std::ostream *os)
{
    *os << rule.name;
}

// Renders a value in the form the rules are written in. Null becomes NULL, dates go through
// db::dateText as stored, booleans become 1 or 0, and doubles get 15 significant digits. Anything
// else goes through vb::CStr.
QString text(const vb::Variant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.type() == vb::VarType::Date)
        return db::dateText(v.asDate());
    if (v.type() == vb::VarType::Boolean)
        return v.asBool() ? QStringLiteral("1") : QStringLiteral("0");
    // Fifteen digits hide binary noise: 2.68 prints as 2.68 rather than 2.6800000000000002, and
    // 'g' drops trailing zeros so 3.5 stays 3.5.
    if (v.type() == vb::VarType::Double)
        return QString::number(v.asDouble(), 'g', 15);
    return vb::CStr(v);
}

class TranslatorRules : public ::testing::TestWithParam<Rule> {
protected:
    static void SetUpTestSuite()
    {
        // The connection is released from its unique_ptr into a raw static and deleted by hand in
        // TearDownTestSuite.
        database = new TestDatabase;
        connection = database->open(true).release();
        // The tables themselves are written in SQL Server's dialect (brackets, ON [PRIMARY], a
        // CLUSTERED key constraint), so creating them already runs through the translator.
        connection->execute(QStringLiteral(
            "CREATE TABLE [Art] ([ArtID] int NOT NULL PRIMARY KEY, [ArtNombre] varchar(30) NULL, "
            "[ArtPrecio] money NULL, [ArtFecha] datetime NULL, [ArtActivo] bit NOT NULL DEFAULT 1, "
            "[ArtGrupo] int NULL) ON [PRIMARY]"));
        connection->execute(
            QStringLiteral("CREATE TABLE Grp (GrpID int NOT NULL, GrpNombre varchar(30) NULL, "
                           "CONSTRAINT PK_Grp PRIMARY KEY CLUSTERED (GrpID))"));
        // Several INSERTs in one call set up the cases the rules rely on. Row 2 has a name with
        // trailing blanks, row 3 non-ASCII letters and a price of 2.675 for rounding, and row 4
        // Nulls, while the dates come in two literal forms.
        connection->execute(QStringLiteral(
            "INSERT INTO Art VALUES (1, 'Mesa', 10.5, '20240105', 1, 1); "
            "INSERT INTO Art VALUES (2, 'silla  ', 7, '2024-01-31 10:30:00', 0, 1); "
            "INSERT INTO Art VALUES (3, 'Ñandú', 2.675, NULL, 1, 2); "
            "INSERT INTO Art VALUES (4, NULL, NULL, '2023-12-31', 1, NULL); "
            "INSERT INTO Grp VALUES (1, 'Muebles'); INSERT INTO Grp VALUES (2, 'Aves')"));
    }
    static void TearDownTestSuite()
    {
        // The connection goes first, so the file is closed before TestDatabase removes its folder.
        delete connection;
        delete database;
    }
    static TestDatabase *database;
    static db::Connection *connection;
};

TestDatabase *TranslatorRules::database = nullptr;
db::Connection *TranslatorRules::connection = nullptr;

TEST_P(TranslatorRules, RunsOnSqlite)
{
    const Rule &rule = GetParam();
    const QString sql = QString::fromUtf8(rule.sql);
    try {
        auto rs = connection->openResultset(sql);
        // Failures print the native SQL the translator produced, so the rewritten statement shows
        // next to the expectation.
        ASSERT_FALSE(rs->eof()) << qPrintable(connection->nativeSql(sql));
        EXPECT_EQ(text(rs->value(0)).toStdString(), rule.expected)
            << qPrintable(connection->nativeSql(sql));
    } catch (const vb::Error &e) {
        // A thrown error fails the rule with its description and the original statement, not the
        // translated one.
        FAIL() << qPrintable(e.description()) << "\n" << rule.sql;
    }
}

// Worked examples: LenIgnoresTrailingBlanks reads row 2's 'silla  ' and expects 5, and
// RoundHalfAwayFromZero rounds row 3's 2.675 to 2.68. TopPerUnionBranch expects 3 because each
// branch keeps its own TOP, 1 plus 2.
const Rule kRules[] = {
    {"Brackets", "SELECT [ArtNombre] FROM [Art] WHERE [ArtID] = 1", "Mesa"},
    {"Top", "SELECT TOP 1 ArtID FROM Art ORDER BY ArtID DESC", "4"},
    {"TopInSubselect",
     "SELECT ArtNombre FROM Art WHERE ArtID = (SELECT TOP 1 ArtID FROM Art ORDER BY ArtPrecio "
     "DESC)",
     "Mesa"},
    {"TopPerUnionBranch",
     "SELECT COUNT(*) FROM (SELECT TOP 1 ArtID FROM Art UNION ALL SELECT TOP 2 GrpID FROM Grp) x",
     "3"},
    {"TopDistinct",
     "SELECT DISTINCT TOP 1 ArtGrupo FROM Art WHERE ArtGrupo IS NOT NULL ORDER BY ArtGrupo DESC",
     "2"},
    {"IsNull", "SELECT ISNULL(ArtNombre, '-') FROM Art WHERE ArtID = 4", "-"},
    {"Left", "SELECT LEFT(ArtNombre, 2) FROM Art WHERE ArtID = 3", "Ña"},
    {"Right", "SELECT RIGHT('abcdef', 3)", "def"},
    {"PlusJoinsText",
     "SELECT ArtNombre + '-' + CONVERT(varchar(5), ArtID) FROM Art WHERE ArtID = 1", "Mesa-1"},
    {"PlusAddsNumbers", "SELECT ArtID + ArtGrupo * 2 FROM Art WHERE ArtID = 3", "7"},
    {"PlusWithNullIsNull", "SELECT ArtNombre + 'x' FROM Art WHERE ArtID = 4", "NULL"},
    {"PlusTextNumber", "SELECT '5' + 1", "6"},
    {"PlusInCase",
     "SELECT CASE WHEN ArtID = 1 THEN 'a' + 'b' ELSE 'c' END FROM Art WHERE ArtID = 1", "ab"},
    {"MinusThenPlus", "SELECT 10 - 3 + 2", "9"},
    {"ConvertInt", "SELECT CONVERT(int, '42') + 1", "43"},
    {"ConvertDateStyle103", "SELECT CONVERT(varchar(10), ArtFecha, 103) FROM Art WHERE ArtID = 1",
     "05/01/2024"},
    {"ConvertToDateFromStyle", "SELECT CONVERT(datetime, '31/01/2024', 103)", "2024-01-31"},
    {"CastAsVarchar", "SELECT CAST(ArtID AS varchar(10)) + 'x' FROM Art WHERE ArtID = 2", "2x"},
    {"CastAsMoney", "SELECT CAST('12.34567' AS money)", "12.3457"},
    {"IsNumeric", "SELECT ISNUMERIC('12.5') + ISNUMERIC('abc') + ISNUMERIC(' 1,000 ')", "2"},
    {"CharIndex", "SELECT CHARINDEX('LL', 'silla')", "3"},
    {"CharIndexFrom", "SELECT CHARINDEX('a', 'banana', 3)", "4"},
    {"Substring", "SELECT SUBSTRING('contable', 4, 3)", "tab"},
    {"LenIgnoresTrailingBlanks", "SELECT LEN(ArtNombre) FROM Art WHERE ArtID = 2", "5"},
    {"Trims", "SELECT '[' + LTRIM(RTRIM('  a  ')) + ']'", "[a]"},
    {"Replicate", "SELECT REPLICATE('0', 3) + '7'", "0007"},
    {"Space", "SELECT '[' + SPACE(2) + ']'", "[  ]"},
    {"Str", "SELECT STR(3.14159, 6, 2)", "  3.14"},
    {"GetDate", "SELECT YEAR(GETDATE()) - YEAR(GETDATE())", "0"},
    {"DateAddMonthEnd", "SELECT DATEADD(month, 1, ArtFecha) FROM Art WHERE ArtID = 2",
     "2024-02-29 10:30:00"},
    {"DateAddDay", "SELECT DATEADD(dd, -5, '20240103')", "2023-12-29"},
    {"DateDiffDays", "SELECT DATEDIFF(day, '2023-12-31', ArtFecha) FROM Art WHERE ArtID = 1", "5"},
    {"DateDiffMonthsCountsBoundaries", "SELECT DATEDIFF(mm, '2024-01-31', '2024-02-01')", "1"},
    {"DatePartWeekday", "SELECT DATEPART(dw, '2024-01-07')", "1"},
    {"YearMonthDay",
     "SELECT YEAR(ArtFecha) * 10000 + MONTH(ArtFecha) * 100 + DAY(ArtFecha) FROM Art WHERE ArtID = "
     "1",
     "20240105"},
    {"NullIf", "SELECT NULLIF(ArtGrupo, 1) FROM Art WHERE ArtID = 1", "NULL"},
    {"Sign", "SELECT SIGN(-4.5)", "-1"},
    {"RoundHalfAwayFromZero", "SELECT ROUND(ArtPrecio, 2) FROM Art WHERE ArtID = 3", "2.68"},
    {"RoundNegative", "SELECT ROUND(1250, -2)", "1300"},
    {"RoundTruncates", "SELECT ROUND(2.679, 2, 1)", "2.67"},
    {"IntegerDivision", "SELECT 7 / 2", "3"},
    {"MoneyDivisionIsDecimal", "SELECT ArtPrecio / 2 FROM Art WHERE ArtID = 2", "3.5"},
    {"DistinctParenthesised", "SELECT COUNT(*) FROM (SELECT DISTINCT(ArtGrupo) FROM Art) d", "3"},
    {"AliasWithoutAs", "SELECT a.ArtNombre nombre FROM Art a WHERE a.ArtID = 1", "Mesa"},
    {"NestedJoins",
     "SELECT g.GrpNombre FROM (Art a INNER JOIN Grp g ON a.ArtGrupo = g.GrpID) INNER JOIN Art b ON "
     "b.ArtID = a.ArtID WHERE a.ArtID = 3",
     "Aves"},
    {"UnionOrderByOrdinal",
     "SELECT ArtNombre FROM Art WHERE ArtID = 1 UNION SELECT GrpNombre FROM Grp ORDER BY 1",
     "Aves"},
    {"UnionOrderByAlias",
     "SELECT ArtNombre AS n FROM Art WHERE ArtID = 1 UNION SELECT GrpNombre FROM Grp ORDER BY n "
     "DESC",
     "Muebles"},
    {"CompareIgnoresCase", "SELECT COUNT(*) FROM Art WHERE ArtNombre = 'MESA'", "1"},
    {"CompareIgnoresCaseBeyondAscii", "SELECT ArtID FROM Art WHERE ArtNombre = 'ñANDÚ'", "3"},
    {"CompareIgnoresTrailingBlanks", "SELECT ArtID FROM Art WHERE ArtNombre = 'Silla'", "2"},
    {"OrderIgnoresCase", "SELECT ArtNombre FROM Art WHERE ArtNombre IS NOT NULL ORDER BY ArtNombre",
     "Mesa"},
    {"LikeIgnoresCase", "SELECT ArtID FROM Art WHERE ArtNombre LIKE 'ñan%'", "3"},
    {"LikeClass", "SELECT COUNT(*) FROM Art WHERE ArtNombre LIKE '[ms]%'", "2"},
    {"LikeNegatedClass",
     "SELECT ArtID FROM Art WHERE ArtNombre LIKE '[^a-m]%' AND ArtNombre NOT LIKE 'Ñ%'", "2"},
    {"DateLiteralFormsCompareEqual", "SELECT ArtID FROM Art WHERE ArtFecha = '2024-01-05'", "1"},
    {"DateRange",
     "SELECT COUNT(*) FROM Art WHERE ArtFecha BETWEEN '20240101' AND '20240131 23:59:59'", "2"},
    {"MaxOfDatesIsDate", "SELECT MAX(ArtFecha) FROM Art", "2024-01-31 10:30:00"},
    {"BitColumn", "SELECT ArtActivo FROM Art WHERE ArtID = 2", "0"},
    {"NationalString", "SELECT N'año'", "año"},
    {"Sysfiles", "SELECT COUNT(*) FROM sysfiles WHERE filename IS NOT NULL", "1"},
    {"NameWithHash", "SELECT COUNT(*) FROM (SELECT ArtID AS Art#ID FROM Art) t WHERE Art#ID > 1",
     "3"},
    {"DateLiteralsAreStoredInOneForm", "SELECT MIN(ArtFecha) FROM Art WHERE ArtID = 1",
     "2024-01-05"},
    {"TopParenthesised", "SELECT TOP (2) ArtID FROM Art ORDER BY ArtID DESC", "4"},
    {"SetNocountIsDropped", "SET NOCOUNT ON; SELECT 5", "5"},
    {"Ascii", "SELECT ASCII('A')", "65"},
    {"Ceiling", "SELECT CEILING(2.1)", "3"},
    {"UpperBeyondAscii", "SELECT UPPER(ArtNombre) FROM Art WHERE ArtID = 3", "ÑANDÚ"},
    {"LikeLiteralAgainstPatternColumn",
     "SELECT COUNT(*) FROM Art WHERE 'Mesa grande' LIKE ArtNombre + '%'", "1"},
};

std::string ruleName(const ::testing::TestParamInfo<Rule> &info)
{
    return info.param.name;
}

// Each rule runs as Table/TranslatorRules.RunsOnSqlite/ followed by its name.
INSTANTIATE_TEST_SUITE_P(Table, TranslatorRules, ::testing::ValuesIn(kRules), ruleName);

// Statements that change rows: run them, then read the effect back.
TEST_F(TranslatorRules, DeleteWithoutFromAndUpdateFromJoin)
{
    // The changes are rolled back at the end so the rows stay as SetUpTestSuite wrote them.
    connection->beginTrans();
    // An UPDATE through an alias with FROM and a join: only row 3, in group 2 (Aves), takes the
    // group's name followed by '!'.
    connection->execute(
        QStringLiteral("UPDATE a SET ArtNombre = g.GrpNombre + '!' FROM Art a INNER JOIN Grp g ON "
                       "g.GrpID = a.ArtGrupo WHERE a.ArtID = 3"));
    EXPECT_EQ(
        text(connection->openResultset(QStringLiteral("SELECT ArtNombre FROM Art WHERE ArtID = 3"))
                 ->value(0)),
        QStringLiteral("Aves!"));
    // The comma join picks rows 1 and 2, both in group 1 (Muebles), so rowsAffected is 2.
    connection->execute(QStringLiteral("UPDATE Art SET ArtPrecio = 1 FROM Art, Grp WHERE Grp.GrpID "
                                       "= Art.ArtGrupo AND Grp.GrpNombre = 'Muebles'"));
    EXPECT_EQ(connection->rowsAffected(), 2);
    // DELETE alias FROM a join removes row 3, the only row of group Aves.
    connection->execute(QStringLiteral(
        "DELETE a FROM Art a INNER JOIN Grp g ON g.GrpID = a.ArtGrupo WHERE g.GrpNombre = 'Aves'"));
    EXPECT_EQ(connection->rowsAffected(), 1);
    // DELETE without FROM removes row 4, which leaves 2 of the 4 rows.
    connection->execute(QStringLiteral("DELETE Art WHERE ArtID = 4"));
    EXPECT_EQ(connection->rowsAffected(), 1);
    EXPECT_EQ(text(connection->openResultset(QStringLiteral("SELECT COUNT(*) FROM Art"))->value(0)),
              QStringLiteral("2"));
    connection->rollbackTrans();
}

// SQL Server takes the target qualified by its alias or name; SQLite only the bare column.
TEST_F(TranslatorRules, UpdateWithQualifiedTargetColumns)
{
    connection->beginTrans();
    // Both targets carry the alias a., which the translator has to strip. Row 1, in group 1, takes
    // the name Muebles and the price 99.
    connection->execute(QStringLiteral(
        "UPDATE a SET a.ArtNombre = g.GrpNombre, a.ArtPrecio = 99 FROM Art a JOIN Grp g ON "
        "g.GrpID = a.ArtGrupo WHERE a.ArtID = 1"));
    // Here the qualifier is the bracketed table name rather than an alias.
    connection->execute(QStringLiteral("UPDATE Art SET [Art].ArtPrecio = 3 WHERE ArtID = 2"));
    auto rs = connection->openResultset(
        QStringLiteral("SELECT ArtNombre, ArtPrecio FROM Art WHERE ArtID IN (1, 2) ORDER BY ArtID"));
    EXPECT_EQ(text(rs->value(0)), QStringLiteral("Muebles"));
    EXPECT_EQ(text(rs->value(1)), QStringLiteral("99"));
    rs->moveNext();
    EXPECT_EQ(text(rs->value(1)), QStringLiteral("3"));
    connection->rollbackTrans();
}

// Nesting, the written kind and the kind the "+" rule adds, is bounded: within the bound the
// statement runs, beyond it the translator says so instead of exhausting the stack or the clock.
TEST_F(TranslatorRules, NestingWithinTheBoundRunsAndBeyondItIsRefused)
{
    // parens(d) wraps 1 in d pairs of parentheses, and sum(n) adds n ones, the nesting the + rule
    // introduces.
    const auto parens = [](int depth) {
        return QStringLiteral("SELECT ") + QString(depth, u'(') + u'1' + QString(depth, u')');
    };
    const auto sum = [](int terms) {
        QStringList ones;
        for (int k = 0; k < terms; ++k)
            ones << QStringLiteral("1");
        return QStringLiteral("SELECT ") + ones.join(QStringLiteral(" + "));
    };
    // Sixty levels and thirty terms run through the connection to a value.
    EXPECT_EQ(text(connection->openResultset(parens(60))->value(0)), QStringLiteral("1"));
    EXPECT_EQ(text(connection->openResultset(sum(30))->value(0)), QStringLiteral("30"));
    // Deeper than SQLite's parser goes, but still within the bound.
    EXPECT_NO_THROW(db::tsql::translateStatement(parens(120)));
    EXPECT_NO_THROW(db::tsql::translateStatement(sum(120)));
    // Each of these is refused with Untranslatable. The two huge cases show the refusal comes
    // without exhausting the stack. The last wraps a 70-term sum (mid(7) drops the 7 characters of
    // "SELECT ") in 70 parentheses; 70 of either kind alone is within the bound, but together they
    // pass it.
    for (const QString &sql : {parens(130), parens(100'000), sum(130), sum(10'000),
                               QStringLiteral("SELECT ") + QString(70, u'(') + sum(70).mid(7)
                                   + QString(70, u')')}) {
        try {
            db::tsql::translateStatement(sql);
            ADD_FAILURE() << sql.size();
        } catch (const vb::Error &e) {
            EXPECT_EQ(e.number(), db::err::Untranslatable) << sql.size();
        }
    }
}

TEST(Translator, RejectsWhatSqlServerRejectsOrSqliteCannotExpress)
{
    // Each statement must raise Untranslatable rather than a different error: an empty IN list,
    // TOP PERCENT, an unclosed string or parenthesis, and three ALTER TABLE forms.
    for (const char *sql : {"SELECT 1 WHERE 1 IN ()", "SELECT TOP 10 PERCENT a FROM t",
                            "SELECT 'open", "SELECT (1",
                            // A date column would miss the table's date triggers.
                            "ALTER TABLE Doc ADD DocFecha datetime NULL",
                            "ALTER TABLE Doc ADD a int NULL, b int NULL",
                            "ALTER TABLE Doc ADD CONSTRAINT UQ_Doc UNIQUE (DocID)"}) {
        try {
            db::tsql::translateStatement(QString::fromUtf8(sql));
            ADD_FAILURE() << sql;
        } catch (const vb::Error &e) {
            EXPECT_EQ(e.number(), db::err::Untranslatable) << sql;
        }
    }
}

TEST_F(TranslatorRules, ComputedColumnsHaveNoNameAndEqualsNamesAColumn)
{
    // Names follow SQL Server's rules. A plain or qualified column keeps its bare name, and an
    // aggregate or expression has an empty name. Both Total = expr and an alias with or without AS
    // name the column.
    auto rs = connection->openResultset(QStringLiteral(
        "SELECT ArtID, a.ArtNombre, COUNT(*), ArtID + 1, Total = SUM(ArtID), ArtGrupo g, 2 AS Dos "
        "FROM Art a WHERE ArtID = 1 GROUP BY ArtID, a.ArtNombre, ArtGrupo"));
    const QStringList names{"ArtID", "ArtNombre", "", "", "Total", "g", "Dos"};
    ASSERT_EQ(rs->columnCount(), names.size());
    for (int c = 0; c < rs->columnCount(); ++c)
        EXPECT_EQ(rs->column(c).name, names[c]) << c;
    // Only row 1 is grouped, so SUM(ArtID) is 1, found through the name that Total = gave it.
    EXPECT_EQ(rs->value(QStringLiteral("Total")).asLong(), 1);
}

TEST(Translator, LeavesProcedureDefinitionsToSqlServer)
{
    // A procedure definition translates to empty SQL, so nothing of it reaches SQLite.
    EXPECT_TRUE(db::tsql::translateStatement(
                    QStringLiteral("CREATE PROCEDURE qv_Mover @id int AS BEGIN UPDATE t SET a = 1 "
                                   "WHERE id = @id; DELETE t WHERE id = 0; END"))
                    .sql.isEmpty());
}

// A view over a shared table takes writes through INSTEAD OF triggers written for SQL Server:
// the pseudo-tables become the row values of SQLite's row triggers.
TEST(Translator, InsteadOfTriggersWriteThroughAView)
{
    TestDatabase database;
    auto c = database.open(true);
    c->execute(QStringLiteral("CREATE TABLE Lista (Vista smallint NOT NULL, Cod int NOT NULL, "
                              "Txt varchar(30) NULL, CONSTRAINT PK_Lista PRIMARY KEY (Vista, Cod))"));
    c->execute(QStringLiteral("CREATE VIEW Colores AS SELECT Cod AS ColID, Txt AS ColNombre, "
                              "Vista AS ColVista FROM Lista WHERE Vista = 7"));
    // ISNULL(inserted.ColVista, 7) puts rows inserted without ColVista into list 7, which the view
    // shows.
    c->execute(QStringLiteral(
        "CREATE TRIGGER Colores_Insert ON Colores INSTEAD OF INSERT AS "
        "INSERT INTO Lista (Vista, Cod, Txt) SELECT ISNULL(inserted.ColVista, 7), inserted.ColID, "
        "inserted.ColNombre FROM inserted"));
    c->execute(QStringLiteral(
        "CREATE TRIGGER Colores_Update ON Colores INSTEAD OF UPDATE AS "
        "UPDATE Lista SET Txt = (SELECT inserted.ColNombre FROM inserted WHERE inserted.ColID = "
        "Lista.Cod) WHERE Vista = 7 AND Cod IN (SELECT deleted.ColID FROM deleted)"));
    c->execute(QStringLiteral("CREATE TRIGGER Colores_Delete ON Colores INSTEAD OF DELETE AS "
                              "DELETE FROM Lista WHERE Vista = 7 AND Cod IN (SELECT deleted.ColID "
                              "FROM deleted)"));
    // Row 1 comes in without ColVista and row 2 with 7. Row 8/1 is written straight to the table,
    // outside the view.
    c->execute(QStringLiteral("INSERT INTO Colores (ColID, ColNombre) VALUES (1, 'Rojo')"));
    c->execute(QStringLiteral("INSERT INTO Colores (ColID, ColNombre, ColVista) VALUES (2, 'Azul', 7)"));
    c->execute(QStringLiteral("INSERT INTO Lista VALUES (8, 1, 'otra lista')"));
    // The update trigger limits itself to Vista = 7, so the row with the same Cod in list 8 keeps
    // its text.
    c->execute(QStringLiteral("UPDATE Colores SET ColNombre = 'Verde' WHERE ColID = 1"));
    // Deleting ColID 2 leaves 7/1 Verde beside the untouched 8/1, as the joined rows below show.
    c->execute(QStringLiteral("DELETE FROM Colores WHERE ColID = 2"));
    auto rs = c->openResultset(QStringLiteral("SELECT Vista, Cod, Txt FROM Lista ORDER BY Vista, Cod"));
    QStringList rows;
    for (; !rs->eof(); rs->moveNext())
        rows << QStringLiteral("%1/%2/%3").arg(vb::CStr(rs->value(0)), vb::CStr(rs->value(1)),
                                               vb::CStr(rs->value(2)));
    EXPECT_EQ(rows.join(u' '), QStringLiteral("7/1/Verde 8/1/otra lista"));
    // Only INSTEAD OF triggers are translated; an AFTER trigger raises.
    EXPECT_THROW(db::tsql::translateStatement(QStringLiteral("CREATE TRIGGER t ON x AFTER INSERT AS "
                                                             "DELETE FROM y")),
                 vb::Error);
}

// What an upgrade of a stored database does: a column added as CREATE TABLE would declare it, an
// index dropped in SQL Server's form and made again.
TEST(Translator, AltersTablesAndIndexesAsTheSchemaDeclaresThem)
{
    TestDatabase database;
    auto c = database.open(true);
    c->execute(QStringLiteral("CREATE TABLE Doc (DocID int NOT NULL PRIMARY KEY, DocNumero "
                              "varchar(10) NULL)"));
    c->execute(QStringLiteral("CREATE UNIQUE INDEX UX_Doc ON Doc (DocNumero)"));
    c->execute(QStringLiteral("INSERT INTO Doc VALUES (1, 'a-1')"));
    c->execute(QStringLiteral("ALTER TABLE Doc ADD DocNota varchar(20) NULL"));
    // The NOT NULL column needs its DEFAULT, so the existing row 1 gets 0.
    c->execute(QStringLiteral("ALTER TABLE Doc ADD DocTotal money NOT NULL DEFAULT 0"));
    // SQL Server's DROP INDEX name ON table form. The IF EXISTS form must then pass quietly with
    // the index already gone.
    c->execute(QStringLiteral("DROP INDEX UX_Doc ON Doc"));
    c->execute(QStringLiteral("DROP INDEX IF EXISTS UX_Doc ON Doc"));
    // The filtered index covers only rows with a Null note. Row 2 has a note, so its 'A-1' is not
    // indexed beside row 1's 'a-1'.
    c->execute(QStringLiteral("CREATE UNIQUE INDEX UX_Doc ON Doc (DocNumero) WHERE DocNota IS NULL"));
    c->execute(QStringLiteral("INSERT INTO Doc VALUES (2, 'A-1', 'recibido', 2.5)"));
    // 'RECIBIDO  ' matches 'recibido' only when case and trailing blanks are ignored, which the
    // added column must do.
    auto rs = c->openResultset(
        QStringLiteral("SELECT COUNT(*) FROM Doc WHERE DocNota = 'RECIBIDO  ' AND DocTotal = 2.5"));
    EXPECT_EQ(vb::CLng(rs->value(0)), 1) << "the added text column compares as SQL Server's";
    auto types = c->openResultset(QStringLiteral(
        "SELECT type FROM pragma_table_info('Doc') WHERE name = 'DocTotal'"));
    // The declared type of the added money column reads 'money real', the form CREATE TABLE gives
    // the same column.
    EXPECT_EQ(vb::CStr(types->value(0)), QStringLiteral("money real"));
}

TEST(Translator, RendersTheRewrittenStatement)
{
    // ISNULL becomes coalesce and brackets become double quotes. The unnamed expression gets the
    // alias "", matching the empty names of computed columns checked above.
    EXPECT_EQ(db::tsql::Translator::instance()
                  .translate(QStringLiteral("SELECT ISNULL(a, 0) FROM [t]"))
                  .sql,
              QStringLiteral("SELECT coalesce(a, 0) AS \"\" FROM \"t\""));
}

} // namespace
