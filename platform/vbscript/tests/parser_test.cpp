/*
 * Checks the parser's error reporting and the shape of the parsed unit. A table of sources each
 * expects one syntax error with its number, line and column; further tests check the nesting
 * limit, the line text carried by an error, how procedures, classes and top-level statements are
 * collected, and line splitting on every line end. Each error test fails if the source parses.
 */
#include "vbscript/parser.h"
#include "vbscript/scripterror.h"

#include <gtest/gtest.h>

namespace {

using vbscript::ScriptError;

// Line and column are 1-based: in "x = 1 2" the column 7 points at the 2.
struct SyntaxCase {
    const char *source;
    int number;
    int line;
    int column;
};

// Lets gtest show a failing case by its source text instead of the struct's raw bytes.
void PrintTo(const SyntaxCase &c, std::ostream *out)
{
    *out << c.source;
}

class SyntaxErrors : public testing::TestWithParam<SyntaxCase> {};

TEST_P(SyntaxErrors, ReportNumberLineAndColumn)
{
    const SyntaxCase &c = GetParam();
    try {
        vbscript::parseProgram(QString::fromUtf8(c.source));
        // Reaching this line means no error was thrown, which fails the case.
        FAIL() << "parsed: " << c.source;
    } catch (const ScriptError &e) {
        EXPECT_EQ(e.kind(), vbscript::ErrorKind::Syntax);
        EXPECT_EQ(e.number(), c.number) << c.source;
        EXPECT_EQ(e.line(), c.line) << c.source;
        EXPECT_EQ(e.column(), c.column) << c.source;
        EXPECT_FALSE(e.description().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SyntaxErrors,
    testing::Values(SyntaxCase{"x = ", vbscript::err::ExpectedExpression, 1, 5},
                    SyntaxCase{"a = 1\r\nb = (2\r\n", vbscript::err::ExpectedRParen, 2, 7},
                    // CR alone, LF alone and CR LF each end one line.
                    SyntaxCase{"a = 1\rb = 2\nc = 3\r\nd = \"open",
                               vbscript::err::UnterminatedString, 4, 5},
                    SyntaxCase{"If x Then\n  y = 1\n", vbscript::err::ExpectedEnd, 3, 1},
                    SyntaxCase{"For i = 1 To 2\nLoop", vbscript::err::LoopWithoutDo, 2, 1},
                    SyntaxCase{"Sub A\nEnd Function", vbscript::err::ExpectedSub, 2, 5},
                    SyntaxCase{"x = 1 2", vbscript::err::ExpectedEndOfStatement, 1, 7},
                    SyntaxCase{"Exit Do", vbscript::err::InvalidExit, 1, 6},
                    SyntaxCase{"x = 1 _\n + 2 +", vbscript::err::ExpectedExpression, 2, 7},
                    SyntaxCase{"Do\n  Exit For\nLoop", vbscript::err::InvalidExit, 2, 8},
                    SyntaxCase{"x = 5 ' comment\n? = 1", vbscript::err::InvalidCharacter, 2, 1}));

QString repeated(const QString &text, int times)
{
    QString out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(Parser, RefusesCodeNestedDeeperThanTheLimit)
{
    // One level over kMaxDepth, applied to each shape of nesting: operator chains, parentheses,
    // calls, unary minus and If blocks; the member chain uses 10000 links instead.
    const int over = vbscript::kMaxDepth + 1;
    const QString tooDeep[] = {
        QStringLiteral("x = 1") + repeated(QStringLiteral(" + 1"), over),
        QStringLiteral("x = ") + QString(over, u'(') + u'1' + QString(over, u')'),
        QStringLiteral("x = a") + repeated(QStringLiteral(".b"), 10000),
        QStringLiteral("x = ") + repeated(QStringLiteral("f("), over) + u'1' + QString(over, u')'),
        QStringLiteral("x = ") + repeated(QStringLiteral("-"), over) + u'1',
        repeated(QStringLiteral("If x Then\n"), over) + repeated(QStringLiteral("End If\n"), over),
    };
    for (const QString &source : tooDeep) {
        try {
            vbscript::parseProgram(source);
            // ADD_FAILURE, unlike FAIL, lets the loop go on to the next source.
            ADD_FAILURE() << "parsed: " << source.left(40).toStdString();
        } catch (const ScriptError &e) {
            EXPECT_EQ(e.kind(), vbscript::ErrorKind::Syntax);
            EXPECT_EQ(e.number(), vbscript::err::TooDeeplyNested) << source.left(40).toStdString();
        }
    }
}

TEST(Parser, LineTextComesWithTheError)
{
    try {
        vbscript::parseProgram(QStringLiteral("a = 1\nb = 2 +\nc = 3"));
        FAIL();
    } catch (const ScriptError &e) {
        EXPECT_EQ(e.line(), 2);
        // The text is the line the error is on, without its line end.
        EXPECT_EQ(e.text(), QStringLiteral("b = 2 +"));
    }
}

TEST(Parser, CollectsProceduresClassesAndTopLevel)
{
    const auto unit = vbscript::parseProgram(QStringLiteral(
        "Option Explicit\nDim a : a = 1\nPrivate Function F(ByVal x, y)\nF = x\nEnd Function\n"
        "Class K\nPublic P\nProperty Get Q : Q = 1 : End Property\nEnd Class\nSub S : End Sub"));
    EXPECT_TRUE(unit->optionExplicit);
    // Only the unit's own procedures, F and S, are counted; Property Get Q belongs to class K.
    ASSERT_EQ(unit->procedures.size(), 2u);
    EXPECT_EQ(unit->procedures[0]->name, QStringLiteral("F"));
    EXPECT_FALSE(unit->procedures[0]->isPublic);
    ASSERT_EQ(unit->procedures[0]->params.size(), 2u);
    EXPECT_TRUE(unit->procedures[0]->params[0].byVal);
    EXPECT_FALSE(unit->procedures[0]->params[1].byVal);
    ASSERT_EQ(unit->classes.size(), 1u);
    EXPECT_EQ(unit->classes[0]->fields.size(), 1u);
    EXPECT_EQ(unit->classes[0]->procedures.size(), 1u);
    // The two statements are Dim a and a = 1, split by the colon.
    EXPECT_EQ(unit->topLevel->body.size(), 2u);
}

TEST(Parser, SplitsLinesAtEveryKindOfLineEnd)
{
    EXPECT_EQ(vbscript::splitLines(QStringLiteral("a\rb\nc\r\nd")),
              QStringList({"a", "b", "c", "d"}));
}

} // namespace
