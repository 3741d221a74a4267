/*
 * Tests EjecutarScripts, which evaluates ScriptCode and ScriptEval markers in a page's text using
 * a helper object from the given factory, and the markup helper that cuts code blocks out of a
 * text.
 */
#include "scriptrun/pagescripts.h"
#include "scriptrun/scriptmarkup.h"

#include "common/clsvbafuncs.h"

#include <gtest/gtest.h>

namespace {

using scriptrun::EjecutarScripts;

// Counts factory calls, to show that a helper is made only when the text contains markers.
struct CountedFunctions {
    int made = 0;
    std::function<vb::DispatchRef()> factory()
    {
        return [this] {
            ++made;
            return vb::DispatchRef(new clsVBAFuncs(clsVBAFuncs::Scope::Page, {}));
        };
    }
};

TEST(PageScripts, TextWithoutMarkersMakesNoEngine)
{
    CountedFunctions functions;
    EXPECT_EQ(EjecutarScripts("<p>sin scripts</p>", {}, functions.factory()), "<p>sin scripts</p>");
    EXPECT_EQ(functions.made, 0);
    EXPECT_EQ(
        EjecutarScripts("<p><ScriptEval>iiF(True, 1, 2)</ScriptEval></p>", {}, functions.factory()),
        "<p>1</p>");
    EXPECT_EQ(functions.made, 1);
}

TEST(PageScripts, PageScriptsSeeTheFirstFiveMembersOnly)
{
    CountedFunctions functions;
    EXPECT_EQ(
        EjecutarScripts("<ScriptEval>VBA.Format(3, \"00\")</ScriptEval>", {}, functions.factory()),
        "03");
    // Members past the first five raise vb::Error when a page script calls them.
    EXPECT_THROW(
        EjecutarScripts("<ScriptEval>VBA.qnFFQuery(Now)</ScriptEval>", {}, functions.factory()),
        vb::Error);
    EXPECT_THROW(EjecutarScripts("<ScriptEval>VBA.TipoDeCambio(1, 2, Now)</ScriptEval>", {},
                                 functions.factory()),
                 vb::Error);
}

// An expression whose value is itself a ScriptEval marker raises vb::Error rather than being
// expanded again.
TEST(PageScripts, AnExpressionReturningItsOwnTagFailsInsteadOfLooping)
{
    CountedFunctions functions;
    EXPECT_THROW(
        EjecutarScripts("<ScriptCode>Function T()\r\nT = \"<Script\" & \"Eval>T()</Script\" & "
                        "\"Eval>\"\r\nEnd Function</ScriptCode>a<ScriptEval>T()</ScriptEval>",
                        {}, functions.factory()),
        vb::Error);
}

TEST(PageScripts, CodeBlocksAreCutOutInOrder)
{
    QString text = "a<ScriptCode>x = 1</scriptcode>b<SCRIPTCODE>y = 2</ScriptCode>c<ScriptCode>z";
    // Markers match regardless of case. Closed blocks come out in order with CR around them, while
    // an unclosed one loses only its opening marker and its text stays in place.
    EXPECT_EQ(scriptrun::markup::ExtraerScriptCode(text), "\rx = 1\ry = 2\r");
    EXPECT_EQ(text, "abcz");
}

} // namespace
