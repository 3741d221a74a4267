/*
 * Exercises the script control end to end with GoogleTest: each test gets a fresh control whose
 * object Check is a Host, feeds it script text through addCode, eval, run or executeStatement, and
 * checks the host's fields, the returned Variants or the ScriptError that the fixture's failure
 * helper catches. Host publishes a member table and an enumerator that scripts reach by name, with
 * or without the Check prefix. Hook runs a test-supplied callback when a script calls Fire, so a
 * test can reset the control or watch the clock while a script runs. Record numbers its members by
 * its own field order and places every instance in one shared buffer. Before each test the
 * regional settings are set to their Spanish defaults.
 */
#include "vbscript/scriptcontrol.h"

#include "vbscript/parser.h"

#include "automation/object.h"
#include "vb/conversion.h"
#include "vb/regional.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <map>

namespace {

using automation::Args;
using vb::Variant;
using vbscript::ScriptControl;
using vbscript::ScriptError;

// A host object with the kinds of members the documents publish: indexed properties, a property
// with five arguments, by-reference outputs, optional arguments, typed arguments and a collection.
class Host : public automation::Object<Host> {
public:
    // Each entry pairs a name with a getter lambda and, for writable properties, a setter; the
    // class name given here is what TypeName reports, as the CreateObject test checks with
    // clsHost.
    static const automation::Members<Host> &members()
    {
        // A function-local static, so the table is built on the first call and then shared by
        // every Host. Caption's getter reads through the map's operator[], so reading an index
        // that was never set inserts and returns an empty caption.
        static const auto table
            = automation::Members<Host>(QStringLiteral("clsHost"))
                  .property(
                      QStringLiteral("Caption"),
                      [](Host &h, Args a) { return Variant(h.captions[vb::CLng(a.at(0))]); },
                      [](Host &h, Args a, const Variant &v) {
                          // The index is converted with CLng and the value with CStr, so
                          // Check.Caption(2) = Title & "!" stores the resulting text under key 2.
                          h.captions[vb::CLng(a.at(0))] = vb::CStr(v);
                      })
                  .property(
                      QStringLiteral("Cell"),
                      [](Host &h, Args a) {
                          // Both accessors check the argument count against five before key()
                          // reads indices 0 to 4, which is what lets Cell take all five of its
                          // arguments.
                          a.expect(5, 5);
                          // A cell that was never written comes back as an Empty Variant, inserted
                          // by the map's operator[].
                          return h.cells[key(a)];
                      },
                      [](Host &h, Args a, const Variant &v) {
                          a.expect(5, 5);
                          // Stored under the same comma-joined key the getter builds, so Cell(6,
                          // r1, 1, r1 + 1, 2) with r1 = 3 and Cell(6, 3, 1, 4, 2) address one
                          // entry.
                          h.cells[key(a)] = v;
                      })
                  .method(QStringLiteral("Fill"),
                          [](Host &, Args a) {
                              // Writes into the argument slots themselves; the by-reference test
                              // shows that script variables and array elements receive these
                              // values, while arguments wrapped in parentheses do not.
                              a.at(0) = Variant(QStringLiteral("filled"));
                              a.at(1) = Variant(static_cast<int32_t>(42));
                              return Variant(true);
                          })
                  .method(QStringLiteral("Describe"),
                          [](Host &, Args a) {
                              // An argument left out, as in Describe(1), or left blank after a
                              // comma, as in Describe(1, ), counts as missing; an explicit Empty
                              // does not, and yields its type name instead.
                              if (a.isMissing(1))
                                  return Variant(QStringLiteral("missing"));
                              return Variant(a.at(1).typeName());
                          })
                  .method(QStringLiteral("TakeByte"),
                          [](Host &, Args a) { return Variant(vb::CByte(a.at(0))); })
                  .method(QStringLiteral("Twice"),
                          [](Host &, Args a) { return Variant(vb::CLng(a.at(0)) * 2); })
                  .property(QStringLiteral("Self"),
                            [](Host &h, Args) { return Variant(vb::DispatchRef(&h)); })
                  .property(QStringLiteral("Left"),
                            [](Host &, Args) { return Variant(static_cast<int32_t>(120)); })
                  .property(
                      QStringLiteral("Title"), [](Host &h, Args) { return Variant(h.title); },
                      [](Host &h, Args, const Variant &v) { h.title = vb::CStr(v); });
        return table;
    }
    // Gives For Each over the host its items; each call makes a new enumerator, so every loop
    // starts again from the first item.
    std::unique_ptr<vb::Enumerator> enumerate() override
    {
        struct Items : vb::Enumerator {
            // Counts 1, 2, 3, and each item is ten times the count, so a loop sees 10, 20 and 30.
            int next_ = 1;
            bool next(Variant &item) override
            {
                // After the third item next() returns false, which ends the script's For Each and
                // leaves item unchanged.
                if (next_ > 3)
                    return false;
                item = Variant(static_cast<int32_t>(next_++ * 10));
                return true;
            }
        };
        return std::make_unique<Items>();
    }

    // Joins the first five arguments, in order, as CStr text with commas: arguments 6, 3, 1, 4, 2
    // give "6,3,1,4,2".
    static QString key(Args a)
    {
        QStringList parts;
        for (int i = 0; i < 5; ++i)
            parts << vb::CStr(a.at(i));
        return parts.join(u',');
    }

    // Keyed by the Long index given to Caption; a read through operator[] inserts a missing key.
    std::map<int, QString> captions;
    // Keyed by key()'s comma-joined text of Cell's five indices.
    std::map<QString, Variant> cells;
    // The member the tests most often assign from script, both as Check.Title and as the bare
    // global Title.
    QString title;
};

// Calls back into the host while the script runs.
class Hook : public automation::Object<Hook> {
public:
    // The only member, Fire, calls onFire and returns Empty; the table is built once, like Host's.
    static const automation::Members<Hook> &members()
    {
        static const auto table = automation::Members<Hook>(QStringLiteral("Hook"))
                                      .method(QStringLiteral("Fire"), [](Hook &h, Args) {
                                          // onFire must be set before a script calls Fire, since
                                          // calling an empty std::function throws
                                          // std::bad_function_call. An exception thrown by onFire,
                                          // such as StillRunning in the handled-errors test, is
                                          // expected to pass through the engine to the test's own
                                          // try block.
                                          h.onFire();
                                          return Variant();
                                      });
        return table;
    }
    std::function<void()> onFire;
};

// A record whose member ids follow its own field order, as rows of different queries do. All
// records share one storage, so each new one takes the address of the one released before it.
class Record final : public vb::Dispatch {
public:
    // Takes the field names in the order the record exposes them as members.
    explicit Record(QStringList fields) : m_fields(std::move(fields)) {}
    // Every Record is placed in the one static buffer, so each new record has the same address as
    // the one before it, which is what the per-object numbering test needs. EXPECT_LE marks the
    // test failed, without stopping it, if the object outgrows the 256 bytes.
    static void *operator new(size_t size)
    {
        EXPECT_LE(size, sizeof storage);
        return storage;
    }
    // Does nothing: the storage is static and is reused by the next Record.
    static void operator delete(void *) {}

    // Ids are one-based positions in the field list, compared without case. With fields A,B the
    // name b gets 2, and with B,A it gets 1; a name not in the list returns kUnknownMember.
    int memberId(const QString &name) const override
    {
        for (qsizetype i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i) + 1;
        return vb::kUnknownMember;
    }
    // Treats every call kind alike and returns the field's own name, so reading b gives "B"
    // whatever the field order; the id is taken as one that memberId returned.
    Variant invoke(int id, vb::CallKind, std::span<Variant>) override
    {
        return Variant(m_fields.at(id - 1));
    }
    QString className() const override { return QStringLiteral("Record"); }

private:
    // Aligned to max_align_t, so any object operator new places there is suitably aligned.
    alignas(std::max_align_t) static inline unsigned char storage[256];
    QStringList m_fields;
};

class ScriptControlTest : public testing::Test {
protected:
    // Runs before each test: regional settings first, then a new Host registered as Check with its
    // members also global, which lets scripts write Title without Check.
    void SetUp() override
    {
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        // The fixture keeps a raw pointer only to read the host's fields after scripts run; the
        // control reaches the object through the DispatchRef.
        host = new Host;
        // The language is set before any object or code is added.
        control.setLanguage(QStringLiteral("VBScript"));
        control.addObject(QStringLiteral("Check"), vb::DispatchRef(host), true);
    }

    // Runs call and returns the ScriptError it throws. If call returns normally, the test is
    // marked failed and a default ScriptError comes back for the later checks to compare against;
    // exceptions of other types are not caught here and pass on to the caller.
    ScriptError failure(const std::function<void()> &call)
    {
        try {
            call();
        } catch (const ScriptError &e) {
            return e;
        }
        ADD_FAILURE() << "no error";
        return {};
    }

    // Each test gets its own control, built before SetUp runs and destroyed after the test.
    ScriptControl control;
    Host *host = nullptr;
};

// The bare Title resolves to Check's Title through the global flag, and Twice(21) computes
// CLng(21) * 2 = 42.
TEST_F(ScriptControlTest, GlobalMembersResolveWithAndWithoutTheObjectName)
{
    control.addCode(QStringLiteral("Title = \"global\"\nCheck.Caption(2) = Title & \"!\""));
    EXPECT_EQ(host->title, QStringLiteral("global"));
    EXPECT_EQ(host->captions[2], QStringLiteral("global!"));
    EXPECT_EQ(vb::CLng(control.eval(QStringLiteral("Twice(21)"))), 42);
}

// Host also has a Left property that returns 120. Inside a script function, Left must still be the
// language's string function, so Left("20260101", 4) gives "2026"; only Check.Left reaches the
// host member.
TEST_F(ScriptControlTest, GlobalMembersNeverHideTheLanguagesFunctions)
{
    control.addCode(QStringLiteral("Function Corta(t)\nCorta = Left(t, 4)\nEnd Function"));
    EXPECT_EQ(control.eval(QStringLiteral("Corta(\"20260101\")")).asString(), QStringLiteral("2026"));
    EXPECT_EQ(control.eval(QStringLiteral("Left(\"abc\", 1)")).asString(), QStringLiteral("a"));
    EXPECT_EQ(vb::CLng(control.eval(QStringLiteral("Check.Left"))), 120) << "by name it still answers";
}

// Both hosts publish Title globally; Check, added first in SetUp, takes the assignment, and the
// second host's title stays empty.
TEST_F(ScriptControlTest, GlobalMembersFollowTheOrderObjectsWereAdded)
{
    auto *second = new Host;
    control.addObject(QStringLiteral("Other"), vb::DispatchRef(second), true);
    control.addCode(QStringLiteral("Title = \"first wins\""));
    EXPECT_EQ(host->title, QStringLiteral("first wins"));
    EXPECT_TRUE(second->title.isEmpty());
}

// r1 + 1 evaluates to 4, so the write and both reads, qualified and global, hit the key
// "6,3,1,4,2".
TEST_F(ScriptControlTest, IndexedPropertiesTakeAllTheirArguments)
{
    control.addCode(QStringLiteral("Dim r1 : r1 = 3\nCheck.Cell(6, r1, 1, r1 + 1, 2) = \"v\"\n"
                                   "x = Check.Cell(6, 3, 1, 4, 2) & \"/\" & Cell(6, 3, 1, 4, 2)"));
    EXPECT_EQ(host->cells[QStringLiteral("6,3,1,4,2")].asString(), QStringLiteral("v"));
    EXPECT_EQ(control.eval(QStringLiteral("x")).asString(), QStringLiteral("v/v"));
}

// Variables and array elements are passed by reference and receive Fill's outputs. Parentheses
// make each argument an expression, so Fill writes to a temporary and c and d stay Empty.
TEST_F(ScriptControlTest, ByReferenceArgumentsAreWrittenBack)
{
    control.addCode(QStringLiteral("Dim a, b, arr(1)\nCheck.Fill a, b\nCheck.Fill arr(0), arr(1)\n"
                                   "Dim c, d : Check.Fill (c), (d)"));
    EXPECT_EQ(control.eval(QStringLiteral("a & b")).asString(), QStringLiteral("filled42"));
    EXPECT_EQ(control.eval(QStringLiteral("arr(0) & arr(1)")).asString(),
              QStringLiteral("filled42"));
    EXPECT_TRUE(control.eval(QStringLiteral("IsEmpty(c) And IsEmpty(d)")).asBool());
}

// The two-argument call with a blank second argument must report missing, the same as leaving the
// argument out.
TEST_F(ScriptControlTest, MissingArgumentsDifferFromEmpty)
{
    EXPECT_EQ(control.eval(QStringLiteral("Describe(1)")).asString(), QStringLiteral("missing"));
    EXPECT_EQ(control.eval(QStringLiteral("Describe(1, )")).asString(), QStringLiteral("missing"));
    EXPECT_EQ(control.eval(QStringLiteral("Describe(1, Empty)")).asString(),
              QStringLiteral("Empty"));
}

// TakeByte converts with CByte: 200 fits in 0 to 255, while 300 overflows and "abc" cannot be
// converted. Both failures arrive as runtime ScriptErrors carrying VB error numbers, and the
// overflow is placed on the script's second line.
TEST_F(ScriptControlTest, CoercionAtTheBoundaryRaisesVbErrors)
{
    EXPECT_EQ(control.eval(QStringLiteral("TakeByte(200)")).asByte(), 200);
    const ScriptError e
        = failure([&] { control.addCode(QStringLiteral("x = 1\nx = TakeByte(300)")); });
    EXPECT_EQ(e.number(), vb::err::Overflow);
    EXPECT_EQ(e.kind(), vbscript::ErrorKind::Runtime);
    EXPECT_EQ(e.line(), 2);
    EXPECT_EQ(failure([&] { control.eval(QStringLiteral("TakeByte(\"abc\")")); }).number(),
              vb::err::TypeMismatch);
}

// Self returns the host itself, so For Each over it yields 10, 20 and 30, and the chain
// Self.Self.Title sets the same host's title.
TEST_F(ScriptControlTest, MethodsReturningObjectsAndForEachOverHostCollections)
{
    control.addCode(QStringLiteral("Dim s, v\nFor Each v In Check.Self\n  s = s & v & \" \"\nNext\n"
                                   "Check.Self.Self.Title = \"deep\""));
    EXPECT_EQ(control.eval(QStringLiteral("s")).asString(), QStringLiteral("10 20 30 "));
    EXPECT_EQ(host->title, QStringLiteral("deep"));
}

TEST_F(ScriptControlTest, ChainsUpToTheDepthLimitRun)
{
    // The chain and the statement around it stay a few levels inside the limit.
    QString chain = QStringLiteral("Check");
    // kMaxDepth - 10 steps of .Self; with the assignment around them, the nesting stays below the
    // limit.
    for (int i = 0; i < vbscript::kMaxDepth - 10; ++i)
        chain += QStringLiteral(".Self");
    control.addCode(chain + QStringLiteral(".Title = \"far\""));
    EXPECT_EQ(host->title, QStringLiteral("far"));
}

// For each of Execute, ExecuteGlobal and Eval, a division by zero inside the evaluated text is
// reported at the statement in Run that made the call: the script's third line, whose text
// includes its two leading spaces.
TEST_F(ScriptControlTest, ErrorsInsideEvaluatedCodeStandAtTheCallingStatement)
{
    const QString calls[]
        = {QStringLiteral("Execute \"y = 1 / 0\""), QStringLiteral("ExecuteGlobal \"y = 1 / 0\""),
           QStringLiteral("y = Eval(\"1 / 0\")")};
    for (const QString &call : calls) {
        // Clears the previous round's code, so y and Run can be declared again.
        control.reset();
        const ScriptError e = failure([&] {
            control.addCode(QStringLiteral("Dim y\nSub Run()\n  ") + call + "\nEnd Sub\nRun");
        });
        EXPECT_EQ(e.number(), vb::err::DivisionByZero) << call.toStdString();
        EXPECT_EQ(e.kind(), vbscript::ErrorKind::Runtime);
        EXPECT_EQ(e.line(), 3) << call.toStdString();
        EXPECT_EQ(e.text(), QStringLiteral("  ") + call);
    }
}

// run passes the vector's elements by reference. Add returns 2 + 3 = 5, and its assignment a = 0
// reaches args[0], while the ByVal b leaves args[1] at 3.
TEST_F(ScriptControlTest, RunPassesArgumentsByReferenceAndReturnsTheResult)
{
    control.addCode(
        QStringLiteral("Function Add(a, ByVal b)\n  Add = a + b\n  a = 0\n  b = 0\nEnd Function\n"
                       "Sub NoArgs()\n  Title = \"ran\"\nEnd Sub"));
    std::vector<Variant> args{Variant(static_cast<int16_t>(2)), Variant(static_cast<int16_t>(3))};
    EXPECT_EQ(vb::CLng(control.run(QStringLiteral("Add"), args)), 5);
    EXPECT_EQ(vb::CLng(args[0]), 0);
    EXPECT_EQ(vb::CLng(args[1]), 3);
    // Procedure names match without regard to case.
    control.run(QStringLiteral("noargs"));
    EXPECT_EQ(host->title, QStringLiteral("ran"));
    // One argument for a two-parameter function raises WrongArgumentCount. An unknown procedure
    // raises some nonzero error, whose exact number the test leaves open.
    EXPECT_EQ(failure([&] { control.run(QStringLiteral("Add"), {Variant(1.0)}); }).number(),
              vb::err::WrongArgumentCount);
    EXPECT_NE(failure([&] { control.run(QStringLiteral("Nowhere")); }).number(), 0);
}

// procedures() lists only top-level Subs and Functions, in source order, and leaves out methods
// inside a Class. hasProcedure ignores case and the spaces around the name.
TEST_F(ScriptControlTest, ProceduresListNamesArgumentCountsAndResults)
{
    control.addCode(
        QStringLiteral("Sub fnc_InicializarControles()\nEnd Sub\nFunction F(a, b)\nEnd Function\n"
                       "Class Hidden\nSub Inside\nEnd Sub\nEnd Class"));
    const auto list = control.procedures();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].name, QStringLiteral("fnc_InicializarControles"));
    EXPECT_EQ(list[0].argumentCount, 0);
    EXPECT_FALSE(list[0].hasReturnValue);
    EXPECT_EQ(list[1].argumentCount, 2);
    EXPECT_TRUE(list[1].hasReturnValue);
    EXPECT_TRUE(control.hasProcedure(QStringLiteral(" FNC_INICIALIZARCONTROLES ")));
    EXPECT_FALSE(control.hasProcedure(QStringLiteral("fnc_InicializarFiltros")));
}

// executeStatement defines Greet and sets x. In eval, = compares rather than assigns, and blank
// text evaluates to Empty.
TEST_F(ScriptControlTest, EvalSeesProceduresAndGlobalsAndComparesWithEquals)
{
    control.executeStatement(
        QStringLiteral("Function Greet(n) : Greet = \"hola \" & n : End Function\nx = 5"));
    EXPECT_EQ(control.eval(QStringLiteral("Greet(\"ana\")")).asString(),
              QStringLiteral("hola ana"));
    EXPECT_TRUE(control.eval(QStringLiteral("x = 5")).asBool());
    EXPECT_EQ(vb::CLng(control.eval(QStringLiteral("x"))), 5);
    EXPECT_TRUE(control.eval(QStringLiteral("  ")).isEmpty());
}

// A syntax error rejects the whole text before any of it runs, so Title stays unset and Sub A is
// never defined. CR LF counts as one line break, which puts the unclosed expression on the third
// line; error() keeps that last error.
TEST_F(ScriptControlTest, SyntaxErrorReportsItsLineAndRunsNothing)
{
    const ScriptError e = failure([&] {
        control.addCode(QStringLiteral("Title = \"ran\"\r\nSub A()\r\n  x = (1 +\r\nEnd Sub"));
    });
    EXPECT_EQ(e.kind(), vbscript::ErrorKind::Syntax);
    EXPECT_EQ(e.line(), 3);
    EXPECT_EQ(e.text(), QStringLiteral("  x = (1 +"));
    EXPECT_TRUE(host->title.isEmpty());
    EXPECT_EQ(control.error().line(), 3);
    EXPECT_FALSE(control.hasProcedure(QStringLiteral("A")));

    // Two Default members in one class are also a syntax error, placed at the second Default, on
    // the class's fourth line.
    const ScriptError twoDefaults = failure([&] {
        control.addCode(QStringLiteral("Class C\n Public Default Function A\n End Function\n"
                                       " Public Default Function B\n End Function\nEnd Class"));
    });
    EXPECT_EQ(twoDefaults.kind(), vbscript::ErrorKind::Syntax);
    EXPECT_EQ(twoDefaults.number(), vbscript::err::MultipleDefaults);
    EXPECT_EQ(twoDefaults.line(), 4);
}

// A report's code is a generated prologue (lines ending in CR alone), an empty line and the stored
// script: an error in the stored script's first line is reported on line 15.
TEST_F(ScriptControlTest, LinesEndingInCarriageReturnsCountForErrorLines)
{
    QString code
        = QStringLiteral("Dim psIDEmpresa, psNombreEmpresa, psIDUsuario\r"
                         "Dim prmBDDateCharSQLs, prmBDDateFormat \r"
                         "psIDEmpresa = 1\r"
                         "psNombreEmpresa = \"La \"\"Casa\"\"\"\r"
                         "psIDUsuario = 7\r"
                         "prmBDDateCharSQLs = \"'\"\r"
                         "prmBDDateFormat = \"yyyymmdd\"\r"
                         "prmQKey = \"ACC\"\r"
                         "pscl_BFondo= 1: pscl_TTitulo = 2: pscl_TBorde = 3: pscl_TFondo = 4\r"
                         "psDocEstadosNormales = \"1,2\"\r"
                         "psAppPath = \"/tmp\"\r"
                         "Dim gstrTDocProc, gbytExcluirTDocProc \r"
                         "gstrTDocProc = \"\": gbytExcluirTDocProc = 0\r"
                         "\r");
    control.addCode(
        code
        + QStringLiteral("Sub fnc_InicializarControles()\r  Title = psNombreEmpresa\rEnd Sub"));
    // The doubled quotes in the prologue unescape, so the title becomes La "Casa".
    control.run(QStringLiteral("fnc_InicializarControles"));
    EXPECT_EQ(host->title, QStringLiteral("La \"Casa\""));

    // Reset before the failing round, so the prologue's declarations can be compiled again.
    control.reset();
    const ScriptError e
        = failure([&] { control.addCode(code + QStringLiteral("Sub Broken(\rEnd Sub")); });
    EXPECT_EQ(e.line(), 15);
    EXPECT_EQ(e.text(), QStringLiteral("Sub Broken("));
}

// With lone CR endings again, the division is on the script's fifth line, and column 3 points at
// q, past the two leading spaces.
TEST_F(ScriptControlTest, RuntimeErrorReportsTheLineInsideTheProcedure)
{
    control.addCode(QStringLiteral("Dim z\rz = 0\rSub Divide()\r  Dim q\r  q = 1 / z\rEnd Sub"));
    const ScriptError e = failure([&] { control.run(QStringLiteral("Divide")); });
    EXPECT_EQ(e.number(), vb::err::DivisionByZero);
    EXPECT_EQ(e.line(), 5);
    EXPECT_EQ(e.column(), 3);
    EXPECT_EQ(e.text(), QStringLiteral("  q = 1 / z"));
    // error() still holds the failure after the throw, with its number and a nonempty description.
    EXPECT_EQ(control.error().number(), vb::err::DivisionByZero);
    EXPECT_FALSE(control.error().description().isEmpty());
}

// reset drops the objects as well as the procedures. Afterwards Check is an unknown name, so under
// Option Explicit it raises VariableUndefined; setLanguage rejects JScript with a vb::Error.
TEST_F(ScriptControlTest, ResetDropsCodeAndObjects)
{
    control.addCode(QStringLiteral("Sub A : End Sub"));
    control.reset();
    EXPECT_TRUE(control.procedures().isEmpty());
    EXPECT_EQ(failure([&] {
                  control.addCode(QStringLiteral("Option Explicit\nCheck.Title = 1"));
              }).number(),
              vbscript::err::VariableUndefined);
    EXPECT_THROW(control.setLanguage(QStringLiteral("JScript")), vb::Error);
}

// Fire resets the control while the script is still running. The rest of the script, down to the
// call to Later, must finish without an error, and afterwards the control lists no procedures.
TEST_F(ScriptControlTest, ResetFromAHostCallbackLeavesTheRunningCodeIntact)
{
    auto *hook = new Hook;
    hook->onFire = [&] { control.reset(); };
    control.addObject(QStringLiteral("Hook"), vb::DispatchRef(hook));
    control.addCode(QStringLiteral("Sub Later : End Sub\nHook.Fire\nDim x : x = 1\nLater"));
    EXPECT_TRUE(control.procedures().isEmpty());
}

// fireEvent calls the script's Object_Event sub, here Check_Click, only once the state is
// Connected. Before that, and for an event with no handler such as Change, it returns false.
TEST_F(ScriptControlTest, EventsReachTheScriptOnlyWhenConnected)
{
    control.addCode(QStringLiteral("Sub Check_Click(n)\n  Title = \"clicked \" & n\nEnd Sub"));
    std::vector<Variant> args{Variant(static_cast<int16_t>(1))};
    EXPECT_FALSE(control.fireEvent(QStringLiteral("Check"), QStringLiteral("Click"), args));
    control.setState(ScriptControl::State::Connected);
    EXPECT_TRUE(control.fireEvent(QStringLiteral("Check"), QStringLiteral("Click"), args));
    EXPECT_EQ(host->title, QStringLiteral("clicked 1"));
    EXPECT_FALSE(control.fireEvent(QStringLiteral("Check"), QStringLiteral("Change"), args));
}

// MsgBox goes through host().messageBox, and its return value, 6 here, becomes MsgBox's result.
// With UI disallowed, MsgBox raises PermissionDenied; an endless Do Loop under a 50 ms timeout
// ends in Timeout.
TEST_F(ScriptControlTest, UserInterfaceAndTimeout)
{
    QString shown;
    control.host().messageBox = [&](const QString &prompt, int, const QString &) {
        shown = prompt;
        return 6;
    };
    EXPECT_EQ(vb::CLng(control.eval(QStringLiteral("MsgBox(\"¿Seguir?\", vbYesNo)"))), 6);
    EXPECT_EQ(shown, QStringLiteral("¿Seguir?"));
    control.setAllowUI(false);
    EXPECT_EQ(failure([&] { control.eval(QStringLiteral("MsgBox(\"x\")")); }).number(),
              vbscript::err::PermissionDenied);

    control.setTimeout(50);
    EXPECT_EQ(failure([&] { control.addCode(QStringLiteral("Do\nLoop")); }).number(),
              vbscript::err::Timeout);
}

// A run past its timeout asks whether to go on; a No, or a question no box can show (no dialogs
// in this program), stops it with the timeout error, which says so plainly.
TEST_F(ScriptControlTest, ATimeoutStopsTheRunWhenTheUserCannotLetItGoOn)
{
    // The first answer declines to go on; the second raises PermissionDenied, as a box that cannot
    // be shown would. Both must end in Timeout with the same description, after exactly one
    // question.
    const std::function<bool()> answers[] = {
        [] { return false; },
        []() -> bool { vb::raise(vbscript::err::PermissionDenied); },
    };
    control.setTimeout(50);
    for (const std::function<bool()> &answer : answers) {
        int asked = 0;
        // Replaced on each round, so asked counts only this round's questions.
        control.host().continueAfterTimeout = [&] {
            ++asked;
            return answer();
        };
        const ScriptError e = failure([&] { control.addCode(QStringLiteral("Do\nLoop")); });
        EXPECT_EQ(e.number(), vbscript::err::Timeout) << e.description().toStdString();
        EXPECT_EQ(e.description().toStdString(), "El script tardó más de lo permitido y se detuvo");
        EXPECT_EQ(asked, 1);
    }
}

// Every kind of loop checks the clock, the ones whose bodies take the engine's short paths too:
// each of these would run for minutes.
TEST_F(ScriptControlTest, TimeoutStopsEveryKindOfLoop)
{
    // Called by the second loop, so the clock must also be checked in rounds that call a
    // procedure.
    control.addCode(QStringLiteral("Function Add(a, b)\nAdd = a + b\nEnd Function"));
    control.setTimeout(50);
    // Each loop runs toward two billion rounds: a plain For, a For with a negative Step and a
    // function call, a Do While, and a While whose body is a single-line If.
    const char *loops[] = {
        "Dim i, s\ns = 0\nFor i = 1 To 2000000000\ns = s + i\nNext",
        "Dim i, s\ns = 0\nFor i = 2000000000 To 1 Step -1\ns = Add(s, i)\nNext",
        "Dim i\ni = 0\nDo While i < 2000000000\ni = i + 1\nLoop",
        "Dim i\ni = 0\nWhile i < 2000000000\nIf i >= 0 Then i = i + 1\nWend",
    };
    for (const char *code : loops)
        EXPECT_EQ(failure([&] { control.addCode(QString::fromLatin1(code)); }).number(),
                  vbscript::err::Timeout)
            << code;
}

// The timeout stops the run whatever handles errors on the way: On Error Resume Next does not go
// on after it (nor a failing If condition into its block), and neither do Class_Terminate, which
// swallows its errors, or code run by Execute. Each endless loop calls Hook.Fire, which gives up
// on a run still going after 10 s, so that a run the timeout misses fails instead of hanging.
TEST_F(ScriptControlTest, TimeoutStopsScriptsThatHandleErrors)
{
    // Thrown from Hook.Fire past the engine, to end a run that the timeout failed to stop.
    struct StillRunning {};
    QElapsedTimer clock;
    auto *hook = new Hook;
    hook->onFire = [&] {
        if (clock.elapsed() > 10000)
            throw StillRunning{};
    };
    control.addObject(QStringLiteral("Hook"), vb::DispatchRef(hook));
    // Endless calls Fire on every round; Slow's Class_Terminate runs a thousand-round For loop
    // each time an instance is released.
    control.addCode(QStringLiteral("Function Endless()\nDo : Hook.Fire : Loop\nEnd Function\n"
                                   "Class Slow\nSub Class_Terminate\nDim j\n"
                                   "For j = 1 To 1000 : Next\nEnd Sub\nEnd Class"));
    control.setAllowUI(false);
    control.setTimeout(200);
    const char *scripts[] = {
        // The fuzzed script: a For loop that never ends (step 0), each round recursing through
        // Execute until the timeout or the stack stops the recursion.
        "On Error Resume Next\nDim runsItself : runsItself = \"Execute runsItself\"\n"
        "For i = 1 To 2 Step 0\nHook.Fire\nExecute runsItself\nNext",
        "On Error Resume Next\nDo\nHook.Fire\nFor j = 1 To 1000 : Next\nLoop",
        "Do\nHook.Fire\nSet o = New Slow\nSet o = Nothing\nLoop",
        "On Error Resume Next\nDo : Loop",
        "On Error Resume Next\nIf Endless() Then Title = \"went into the If\"",
    };
    // Every script has an assignment to Title appended, so an empty title afterwards shows that
    // nothing ran past the timeout.
    for (const char *script : scripts) {
        host->title.clear();
        // Restarted for each script, so the 10 s bound applies to each run alone.
        clock.start();
        const QString code = QString::fromLatin1(script) + QStringLiteral("\nTitle = \"went on\"");
        try {
            EXPECT_EQ(failure([&] { control.addCode(code); }).number(), vbscript::err::Timeout)
                << script;
        } catch (const StillRunning &) {
            ADD_FAILURE() << "still running after 10 s: " << script;
        }
        EXPECT_EQ(host->title, QString()) << script;
    }
}

// Objects a timed-out run drops still clean up, also when their cleanup drops other objects;
// one whose cleanup loops on, or sets off ever more cleanups, is cut short; and a timeout that a
// cleanup met after the run's last round still ends the run as stopped.
TEST_F(ScriptControlTest, TimeoutLetsDroppedObjectsCleanUp)
{
    // Tidy appends "closed "; Stubborn appends "closing " and then loops forever; Outer releases
    // its inner Tidy, then appends 1, 2, 3 and " done"; each Branching release below depth 18
    // creates and releases two more. Run makes the chosen kind of object and then loops until the
    // timeout.
    control.addCode(QStringLiteral(
        "Dim made\nClass Tidy\nSub Class_Terminate\nTitle = Title & \"closed \"\nEnd Sub\nEnd Class\n"
        "Class Stubborn\nSub Class_Terminate\nTitle = Title & \"closing \"\nDo : Loop\n"
        "End Sub\nEnd Class\n"
        "Class Outer\nDim inner\nSub Class_Initialize\nSet inner = New Tidy\nEnd Sub\n"
        "Sub Class_Terminate\nTitle = Title & \"outer \"\nSet inner = Nothing\n"
        "For k = 1 To 3 : Title = Title & k : Next\nTitle = Title & \" done\"\nEnd Sub\n"
        "End Class\n"
        "Class Branching\nDim depth\nSub Class_Terminate\nmade = made + 1\nDim y, i\n"
        "If depth < 18 Then\nFor i = 1 To 2\nSet y = New Branching\ny.depth = depth + 1\n"
        "Set y = Nothing\nNext\nEnd If\nEnd Sub\nEnd Class\n"
        "Sub Run(kind)\nDim o\nIf kind = 1 Then Set o = New Tidy\n"
        "If kind = 2 Then Set o = New Stubborn\nIf kind = 3 Then Set o = New Outer\n"
        "If kind = 4 Then Set o = New Branching\nDo : Loop\nEnd Sub"));
    control.setAllowUI(false);
    control.setTimeout(200);
    // Once the timeout stops Run's loop, o is released: Tidy's cleanup completes, Stubborn's is
    // cut short after its first line, and Outer's runs in full with Tidy's nested inside it. The
    // last case meets Stubborn's loop with no run loop before it.
    const std::pair<const char *, QString> cases[] = {
        {"Run 1", QStringLiteral("closed ")},
        {"Run 2", QStringLiteral("closing ")},
        {"Run 3", QStringLiteral("outer closed 123 done")},
        {"Set s = New Stubborn : Set s = Nothing", QStringLiteral("closing ")},
    };
    for (const auto &[script, title] : cases) {
        host->title.clear();
        EXPECT_EQ(failure([&] { control.addCode(QString::fromLatin1(script)); }).number(),
                  vbscript::err::Timeout)
            << script;
        EXPECT_EQ(host->title, title) << script;
    }
    // Cleanups that set off more cleanups share one allowance: 2^19 of them untimed.
    control.addCode(QStringLiteral("made = 0"));
    // Branching down to depth 18 would release about half a million objects; made must show fewer
    // than 1000 of those releases before the run is stopped.
    EXPECT_EQ(failure([&] { control.addCode(QStringLiteral("Run 4")); }).number(),
              vbscript::err::Timeout);
    EXPECT_LT(vb::CLng(control.eval(QStringLiteral("made"))), 1000);
}

// Class_Terminate runs when a variable lets its object go, and may read or assign that same
// variable: it sees the variable's new value, and what it assigns stays.
TEST_F(ScriptControlTest, ClassTerminateMayAssignTheVariableBeingCleared)
{
    // ClearsIt's cleanup sets g to Nothing, Replaces' sets g to a new Y, and Numbers' assigns 7;
    // each first records TypeName(g) in seen.
    control.addCode(QStringLiteral(
        "Dim g, seen\nClass Y\nEnd Class\n"
        "Class ClearsIt\nSub Class_Terminate\nseen = TypeName(g)\nSet g = Nothing\nEnd Sub\nEnd Class\n"
        "Class Replaces\nSub Class_Terminate\nseen = TypeName(g)\nSet g = New Y\nEnd Sub\nEnd Class\n"
        "Class Numbers\nSub Class_Terminate\nseen = TypeName(g)\ng = 7\nEnd Sub\nEnd Class"));
    // Each case holds the script to run, the TypeName that Class_Terminate saw in g, and
    // TypeName(g) afterwards. With g = 5 the cleanup already sees Integer, and its Set g = New Y
    // replaces the 5.
    const struct {
        const char *script;
        const char *seen;
        const char *after;
    } cases[] = {
        {"Set g = New ClearsIt : Set g = Nothing", "Nothing", "Nothing"},
        {"Set g = New Replaces : Set g = Nothing", "Nothing", "Y"},
        {"Set g = New Replaces : g = 5", "Integer", "Y"},
        {"Set g = New Numbers : g = \"text\"", "String", "Integer"},
        {"g = Array(New ClearsIt) : g = Empty", "Empty", "Nothing"},
        {"Set g = New Numbers : g = Empty", "Empty", "Integer"},
    };
    for (const auto &c : cases) {
        // Resets seen before g; what g holds from the previous case is Nothing, a Y or a plain
        // value, and releasing it runs no cleanup that writes seen.
        control.addCode(QStringLiteral("seen = \"\" : g = Empty"));
        control.addCode(QString::fromLatin1(c.script));
        EXPECT_EQ(control.eval(QStringLiteral("seen")).asString(), QString::fromLatin1(c.seen))
            << c.script;
        EXPECT_EQ(control.eval(QStringLiteral("TypeName(g)")).asString(),
                  QString::fromLatin1(c.after))
            << c.script;
    }
}

// A program that runs scripts without widgets (vbsrun) starts without Qt Widgets and what it
// drags in (GL, X11): the dialogs come from a library loaded on the first box shown.
TEST_F(ScriptControlTest, RunningScriptsLoadsNoWidgets)
{
    // RTLD_NOLOAD makes dlopen only report a library already loaded in the process, returning null
    // otherwise, so running code must not have loaded the Widgets library.
    control.addCode(QStringLiteral("Dim x : x = 1"));
    EXPECT_EQ(dlopen("libQt6Widgets.so.6", RTLD_LAZY | RTLD_NOLOAD), nullptr);
}

TEST_F(ScriptControlTest, CreateObjectMakesOnlyWhatTheHostAllows)
{
    // A Dictionary is built in, while the shell ProgId is refused with CannotCreateObject. Setting
    // createObject lets the host make its own ids, returning an empty DispatchRef for any other
    // id.
    EXPECT_EQ(
        control.eval(QStringLiteral("TypeName(CreateObject(\"Scripting.Dictionary\"))")).asString(),
        QStringLiteral("Dictionary"));
    EXPECT_EQ(
        failure([&] { control.eval(QStringLiteral("CreateObject(\"WScript.Shell\")")); }).number(),
        vb::err::CannotCreateObject);
    control.host().createObject = [](const QString &id) {
        return id == u"acc.Host" ? vb::DispatchRef(new Host) : vb::DispatchRef();
    };
    EXPECT_EQ(control.eval(QStringLiteral("TypeName(CreateObject(\"acc.Host\"))")).asString(),
              QStringLiteral("clsHost"));
}

TEST_F(ScriptControlTest, ScriptObjectsAreDispatchObjectsForTheHost)
{
    // Seen from C++, a script class instance is a vb::Dispatch: memberId finds add without regard
    // to case, the ByRef argument is written back into arg as 0, and Total becomes 1 + 4 = 5.
    control.addCode(QStringLiteral(
        "Class Acc\n  Public Total\n  Public Sub Add(ByRef n)\n    Total = Total + n\n"
        "    n = 0\n  End Sub\nEnd Class\nDim acc : Set acc = New Acc : acc.Total = 1"));
    const Variant object = control.eval(QStringLiteral("acc"));
    ASSERT_TRUE(object.isObject());
    vb::Dispatch *d = object.objectPointer();
    EXPECT_EQ(d->className(), QStringLiteral("Acc"));
    Variant arg(static_cast<int32_t>(4));
    d->invoke(d->memberId(QStringLiteral("add")), vb::CallKind::Method,
              std::span<Variant>(&arg, 1));
    EXPECT_EQ(vb::CLng(arg), 0);
    EXPECT_EQ(
        vb::CLng(d->invoke(d->memberId(QStringLiteral("Total")), vb::CallKind::PropertyGet, {})),
        5);

    // The host may keep the object after the code is gone: it still answers, with an error.
    control.reset();
    // After reset the object still reports its class name, but invoking its members throws
    // vb::Error.
    EXPECT_EQ(d->className(), QStringLiteral("Acc"));
    EXPECT_THROW(d->invoke(d->memberId(QStringLiteral("Total")), vb::CallKind::PropertyGet, {}),
                 vb::Error);
}

TEST_F(ScriptControlTest, HostObjectsNumberTheirMembersEachForItself)
{
    // The id passed to CreateObject is taken as the comma-separated field list. Every Record lands
    // at the same address, so b's id must be looked up for each object, 2 and then 1, for both
    // calls to read "B".
    control.host().createObject
        = [](const QString &fields) { return vb::DispatchRef(new Record(fields.split(u','))); };
    control.addCode(QStringLiteral("Function FieldB(fields)\n"
                                   "  FieldB = CreateObject(fields).b\n"
                                   "End Function"));
    EXPECT_EQ(control.eval(QStringLiteral("FieldB(\"A,B\") & FieldB(\"B,A\")")).asString(),
              QStringLiteral("BB"));
}

TEST_F(ScriptControlTest, AppendingUnderOptionExplicitReadsTheNamedVariable)
{
    // Neither name is declared when the code is compiled: both are found only when it runs.
    control.addCode(QStringLiteral("Option Explicit\n"
                                   "ExecuteGlobal \"Dim a, b : a = \"\"A\"\" : b = \"\"B\"\"\"\n"
                                   "a = b & \"x\""));
    // ExecuteGlobal declares and sets a and b while the code runs; the appended line then reads b
    // and overwrites a, giving "Bx".
    EXPECT_EQ(control.eval(QStringLiteral("a")).asString(), QStringLiteral("Bx"));
}

} // namespace
