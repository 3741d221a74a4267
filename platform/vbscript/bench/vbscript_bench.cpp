// Speed of the engine on small programs; figures are recorded in the delivery notes, not checked.

#include "vbscript/scriptcontrol.h"

#include <benchmark/benchmark.h>

namespace {

struct Program {
    const char *name;
    const char *code;
};

// Only the time addCode takes on each text is measured; no result such as r, s or n is read back
// afterwards.
const Program kPrograms[] = {
    {"IntegerLoop5M", "Dim i, n\nn = 0\nFor i = 1 To 5000000\n  n = n + 1\nNext\n"},
    {"Fib25", "Function Fib(n)\n  If n < 2 Then\n    Fib = n\n  Else\n    Fib = Fib(n - 1) + Fib(n "
              "- 2)\n  End If\n"
              "End Function\nDim r\nr = Fib(25)\n"},
    {"StringAppend20K", "Dim i, s\ns = \"\"\nFor i = 1 To 20000\n  s = s & \"x\"\nNext\n"},
    {"StringChain20K",
     "Dim i, s, a, b\ns = \"\" : a = \"x\" : b = \"y\"\nFor i = 1 To 20000\n  s = s & a & b\nNext\n"},
    {"Calls200K", "Function Add(a, b)\n  Add = a + b\nEnd Function\nDim i, r\nFor i = 1 To "
                  "200000\n  r = Add(i, 1)\nNext\n"},
    {"Dictionary100K",
     "Dim d, i, s\nSet d = CreateObject(\"Scripting.Dictionary\")\nFor i = 1 To 100000\n"
     "  d.Add \"k\" & i, i\nNext\ns = 0\nFor i = 1 To 100000\n  s = s + d.Item(\"k\" & i)\nNext\n"},
};

void runProgram(benchmark::State &state, const Program &program)
{
    // Each iteration builds a new control, so engine setup and teardown fall inside every measured
    // time and no script state carries over to the next run.
    for (auto _ : state) {
        vbscript::ScriptControl control;
        // With no timeout, a long program such as IntegerLoop5M runs to its end rather than being
        // stopped part way.
        control.setTimeout(vbscript::ScriptControl::kNoTimeout);
        control.addCode(QString::fromLatin1(program.code));
    }
}

// Registration runs during static initialization, before the main that BENCHMARK_MAIN defines,
// giving one benchmark per entry of kPrograms reported in milliseconds; the bool exists only so
// that the lambda runs.
const bool registered = [] {
    for (const Program &p : kPrograms)
        benchmark::RegisterBenchmark(p.name, runProgram, p)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

BENCHMARK_MAIN();
