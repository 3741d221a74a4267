#pragma once

// Runs resolved code over vb::Variant values: a tree-walking evaluator whose names are already
// frameSlots. Runtime errors travel as vb::Error; the statement they pass first records its
// position, and the entry points turn them into ScriptError.

#include "framestack.h"
#include "runtime.h"
#include "scripterror.h"

#include <QElapsedTimer>

#include <functional>
#include <optional>

namespace vbscript {

class ErrObject;
class ArgPack;

// What the script asks of its host: dialogs and object creation.
struct HostServices {
    // MsgBox: returns the button pressed (VB's vbOK = 1 ...).
    std::function<int(const QString &prompt, int buttons, const QString &title)> messageBox;
    // InputBox: the text entered, or nothing when the user cancelled.
    std::function<std::optional<QString>(const QString &prompt, const QString &title,
                                         const QString &defaultText)>
        inputBox;
    // CreateObject for identifiers the engine does not make itself; a null reference is error 429.
    std::function<vb::DispatchRef(const QString &identifier)> createObject;
    // A call from the host has run longer than the timeout: true lets it go on for another period.
    // Asked only while user interface is allowed; without it, without this callback, or when the
    // callback raises (no box can be shown), the run stops with the timeout error.
    std::function<bool()> continueAfterTimeout;
};

struct Frame {
    vb::Variant **frameSlots = nullptr;
    ScriptObject *me = nullptr;
    const CodeUnit *unit = nullptr;
    const Procedure *procedure = nullptr;
    Frame *enclosing = nullptr; // the frame whose Eval or Execute runs this code
    bool resumeNext = false;
};

class Interpreter : public std::enable_shared_from_this<Interpreter> {
public:
    Interpreter();
    ~Interpreter();
    Interpreter(const Interpreter &) = delete;
    Interpreter &operator=(const Interpreter &) = delete;

    // The services live with the host (the script control), which outlives every run; callbacks
    // are never copied, so one may run while the script calls back into the host.
    const HostServices &host() const { return *m_host; }
    void setHost(const HostServices *services) { m_host = services ? services : &kNoServices; }
    bool allowUI() const { return m_allowUI; }
    void setAllowUI(bool allow) { m_allowUI = allow; }
    // Milliseconds a call from the host may run; -1 for no limit.
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

    void addObject(const QString &name, vb::DispatchRef object, bool globalMembers);
    const Environment &environment() const { return m_env; }

    // Entry points from the host. Each throws ScriptError.
    void addCode(const QString &code);
    vb::Variant eval(const QString &expression);
    vb::Variant run(const QString &name, std::span<vb::Variant> args);

    // Entry points from the script's own built-ins; they throw vb::Error like any other statement.
    // Eval and Execute see the locals of the procedure that calls them; ExecuteGlobal does not.
    vb::Variant evalNested(const QString &expression);
    void executeNested(const QString &code, bool global);

    ErrObject &err() { return *m_err; }
    vb::DispatchRef procedureReference(const QString &name);
    vb::DispatchRef errObject() const;
    vb::DispatchRef createObject(const QString &identifier);
    float nextRandom(std::optional<double> argument);
    void randomize(std::optional<double> seed);

    // Member calls on instances of script classes (from the host or from other scripts). `args`
    // holds pointers to the argument values; for Let and Set the last one is the value assigned.
    vb::Variant invokeMember(ScriptObject &object, int memberIndex, vb::CallKind kind,
                             std::span<vb::Variant *> args);
    vb::Variant invokeReference(const Procedure &procedure, std::span<vb::Variant> args);
    void construct(ScriptObject &object);
    void destruct(ScriptObject &object);

    // The value of an object's default member, followed until it is not an object (VB's rule for
    // objects used where a value is expected).
    static vb::Variant defaultValue(const vb::Variant &value);

private:
    enum class Flow : uint8_t { Normal, ExitDo, ExitFor, ExitProcedure };
    struct Position {
        int line = 0;
        int column = 0;
        QString text;
    };
    class Entry;

    std::shared_ptr<const CodeUnit> unitOf(const CodeUnit *unit) const;
    std::shared_ptr<CodeUnit> compile(std::unique_ptr<CodeUnit> unit, Frame *enclosing = nullptr);
    void runTopLevel(const CodeUnit &unit, vb::Variant *result, Frame *enclosing = nullptr);
    // Runs the code of Eval and Execute.
    void runNested(const CodeUnit &unit, vb::Variant *result, Frame *enclosing);
    // The frame of the statement calling a built-in, for Eval and Execute.
    Frame *scopeFrame() const;
    ScriptError toScriptError(const vb::Error &error) const;
    // Runs code for the host: a run-time error leaves as a ScriptError with where it happened.
    template <class F> auto reported(F &&body) -> decltype(body());

    // statements
    void notePosition(const Stmt &s, const Frame &f);
    Flow execBlock(const Block &body, Frame &f);
    Flow runBlock(std::span<const StmtPtr> body, Frame &f);
    Flow exec(const Stmt &s, Frame &f);
    void execCall(const Expr &call, Frame &f);
    void erase(const EraseStmt &s, Frame &f);
    Flow execIf(const IfStmt &s, Frame &f);
    Flow execWith(const WithStmt &s, Frame &f);
    void assignOperator(const AssignStmt &s, Frame &f);
    void storeInName(const Expr &target, Frame &f, vb::Variant value);
    void assign(const AssignStmt &s, Frame &f);
    bool appendInPlace(const AssignStmt &s, Frame &f);
    void dim(const std::vector<DimVar> &vars, bool redim, bool preserve, Frame &f);
    Flow execFor(const ForStmt &s, Frame &f);
    Flow execForEach(const ForEachStmt &s, Frame &f);
    Flow execDo(const DoStmt &s, Frame &f);
    Flow execSelect(const SelectStmt &s, Frame &f);

    // expressions
    vb::Variant eval(const Expr &e, Frame &f);
    // A reference to the variable an expression names, or null when it is not a plain variable.
    // Locals and globals, nearly every name a loop reads, are found in place.
    [[gnu::always_inline]] vb::Variant *variable(const Expr &e, Frame &f)
    {
        if (e.parenthesized)
            return nullptr;
        const auto &n = static_cast<const NameExpr &>(e); // the access says it is a name
        const Access access = e.access;
        if (access == Access::Local)
            return f.frameSlots[n.binding.index];
        if (access == Access::Global) {
            // Constants are not variables: ByRef gets a copy, assignment an error.
            GlobalSlot &g = *n.global;
            return g.procedure || g.isConst ? nullptr : &g.value;
        }
        if (access == Access::Other)
            return otherVariable(n, f);
        return nullptr;
    }
    vb::Variant *otherVariable(const NameExpr &e, Frame &f);
    // The same for a variable a statement writes: script-level code assigning a name it did not
    // declare makes the variable exist from then on.
    [[gnu::always_inline]] vb::Variant *assignable(const Expr &e, Frame &f)
    {
        vb::Variant *v = variable(e, f);
        if (v) // a plain name: variable() gives nothing for others
            assigned(e);
        return v;
    }
    [[gnu::always_inline]] static void assigned(const Expr &name)
    {
        if (name.access == Access::Global)
            static_cast<const NameExpr &>(name).global->exists = true;
    }
    // What a name stands for at this moment: late and Dynamic bindings decided now.
    Binding runtimeBinding(const NameExpr &e) const;
    const vb::Variant &operand(const Expr &e, Frame &f, std::optional<vb::Variant> &temp);
    // A literal or a variable, read in place without running anything; null for anything else.
    [[gnu::always_inline]] const vb::Variant *plainOperand(const Expr &e, Frame &f)
    {
        // Tested in this order: locals and globals, most operands, take one test each.
        const Access access = e.access;
        if (access == Access::Local) {
            const vb::Variant *v = f.frameSlots[static_cast<const NameExpr &>(e).binding.index];
            if (!v) // a frame slot always refers to a value: callers need not test it
                __builtin_unreachable();
            return v;
        }
        if (access == Access::Global) {
            const GlobalSlot &g = *static_cast<const NameExpr &>(e).global;
            return g.procedure ? nullptr : &g.value;
        }
        if (access == Access::Literal)
            return &static_cast<const LiteralExpr &>(e).value;
        if (access == Access::Other)
            return otherVariable(static_cast<const NameExpr &>(e), f);
        return nullptr;
    }
    vb::Variant evalName(const NameExpr &e, Frame &f);
    vb::Variant evalCall(const Expr &callee, const std::vector<ExprPtr> *args, Frame &f);
    vb::Variant evalMemberCall(const MemberExpr &m, const std::vector<ExprPtr> *args, Frame &f,
                               vb::CallKind kind, const vb::Variant *assigned);
    void evalBinaryInto(const BinaryExpr &e, Frame &f, vb::Variant &out);
    vb::Variant evalOperator(const BinaryExpr &e, Frame &f);
    vb::Variant evalOperands(const BinaryExpr &e, Frame &f);
    vb::Variant evalUnary(const UnaryExpr &e, Frame &f);
    vb::Variant evalNew(const NewExpr &e);
    bool condition(const Expr &e, Frame &f);
    bool otherCondition(const Expr &e, Frame &f);
    bool branchTaken(const Expr &condition, Frame &f);
    const vb::Variant &objectOf(const MemberExpr &m, Frame &f, std::optional<vb::Variant> &temp);
    Binding lateBinding(const NameExpr &e) const;

    // calls
    vb::Variant callProcedure(const Procedure &proc, ScriptObject *me,
                              const std::vector<ExprPtr> *args, Frame &caller);
    void packArgument(ArgPack &pack, size_t index, const Expr *arg, Frame &f, bool byRef);
    static bool takesArgumentsInFrame(const Procedure &proc, const std::vector<ExprPtr> *args);
    vb::Variant callWithPack(const Procedure &proc, ScriptObject *me,
                             const std::vector<ExprPtr> *args, Frame &caller);
    vb::Variant callWithFrame(const Procedure &proc, ScriptObject *me,
                              const std::vector<ExprPtr> *args, Frame &caller);
    vb::Variant runFrame(const Procedure &proc, ScriptObject *me, vb::Variant *values,
                         vb::Variant **frameSlots);
    vb::Variant invokeProcedure(const Procedure &proc, ScriptObject *me,
                                std::span<vb::Variant *> args);
    vb::Variant callDispatch(vb::Dispatch *object, int id, vb::CallKind kind,
                             const std::vector<ExprPtr> *args, Frame &f,
                             const vb::Variant *assigned);
    vb::Variant callBuiltin(int index, const std::vector<ExprPtr> *args, Frame &f);
    vb::Variant indexValue(const vb::Variant &target, const std::vector<ExprPtr> &args, Frame &f);
    void assignIndexed(vb::Variant &target, const std::vector<ExprPtr> &args, Frame &f,
                       vb::Variant value, bool isSet);
    void assignTo(const Expr &target, Frame &f, vb::Variant value, bool isSet);
    int memberIdOf(vb::Dispatch *object, const MemberExpr &m);
    void checkStack()
    {
        // Native stack a script may use below its outermost entry before it gets "Out of stack
        // space".
        constexpr std::ptrdiff_t kStackBudget = 3 * 1024 * 1024;
        const char here = 0;
        if (m_stackBase && m_stackBase - &here > kStackBudget)
            outOfStack();
        tick();
    }
    [[noreturn]] static void outOfStack();
    // Counted down on every loop round and call; the clock is read only every kTicksPerCheck.
    void tick()
    {
        if (--m_ticksLeft == 0) [[unlikely]]
            checkTimeout();
    }
    void checkTimeout();
    // Asks the host whether a run past its timeout may go on for another period.
    bool userLetsRunGoOn() const;
    // At the end of a call from the host: a timeout that a Class_Terminate swallowed after the
    // run's last round still ends the call as stopped, not as done.
    void stopIfTimedOut() const;
    // Whether an error lets this frame go on with the next statement (On Error Resume Next). The
    // timeout stops the run: no handler resumes after it.
    bool resumesAfterError(const Frame &f) const { return f.resumeNext && !m_timedOut; }
    static constexpr uint32_t kTicksPerCheck = 256;

    FrameStack m_frames;
    Environment m_env;
    std::vector<std::shared_ptr<CodeUnit>> m_units;
    static const HostServices kNoServices;
    const HostServices *m_host = &kNoServices;
    vb::DispatchRef m_errRef;
    ErrObject *m_err = nullptr;
    bool m_allowUI = true;
    int m_timeoutMs = -1;
    QElapsedTimer m_clock;
    uint32_t m_ticksLeft = kTicksPerCheck;
    bool m_timedOut = false;           // the timeout has stopped this call from the host
    bool m_cleaningUp = false;         // in a Class_Terminate run after the timeout
    int m_depth = 0;                   // nested entries from the host and the script's own calls
    const char *m_stackBase = nullptr; // the native stack at the outermost entry
    Frame *m_builtinCaller = nullptr;
    bool m_positionSet = false;
    Position m_errorPosition;
    uint32_t m_rndSeed = 0x50000;
    float m_lastRandom = 0;
};

} // namespace vbscript
