#include "interpreter.h"

#include "builtins.h"
#include "objects.h"
#include "parser.h"
#include "resolver.h"
#include "valuerelease.h"

#include "vb/conversion.h"
#include "vb/operators.h"

#include <QDateTime>

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <typeinfo>

namespace vbscript {

namespace {

constexpr int kInlineValues = 8;

// A few values, on the native stack when there are few of them: frames and argument lists.
// Plain types (pointers, flags, subscripts) are left for the caller to set, every one of them.
template <class T> class SmallBuffer {
public:
    explicit SmallBuffer(size_t n) : m_size(n)
    {
        if (n > kInlineValues) {
            m_heap = std::make_unique<T[]>(n);
            m_data = m_heap.get();
        } else {
            m_data = reinterpret_cast<T *>(m_inline);
            if constexpr (!std::is_trivially_default_constructible_v<T>)
                for (size_t i = 0; i < n; ++i)
                    new (m_data + i) T();
        }
    }
    ~SmallBuffer()
    {
        if (!m_heap)
            for (size_t i = 0; i < m_size; ++i)
                m_data[i].~T();
    }
    SmallBuffer(const SmallBuffer &) = delete;
    SmallBuffer &operator=(const SmallBuffer &) = delete;

    T &operator[](size_t i) { return m_data[i]; }
    T *data() { return m_data; }
    size_t size() const { return m_size; }

private:
    alignas(T) unsigned char m_inline[kInlineValues * sizeof(T)];
    std::unique_ptr<T[]> m_heap;
    T *m_data;
    size_t m_size;
};

using vb::Variant;
using vb::VarType;

bool isSmallInt(VarType t)
{
    return t == VarType::Integer || t == VarType::Long;
}

int32_t smallInt(const Variant &v)
{
    return v.type() == VarType::Integer ? v.asInteger() : v.asLong();
}

// Integer and Long results move up a type instead of overflowing, as VB's arithmetic does.
[[gnu::always_inline]] inline void setIntegerResult(Variant &out, int64_t r, bool bothInteger)
{
    if (bothInteger && r >= std::numeric_limits<int16_t>::min()
        && r <= std::numeric_limits<int16_t>::max())
        out.setInteger(static_cast<int16_t>(r));
    else if (r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max())
        out.setLong(static_cast<int32_t>(r));
    else
        out.setDouble(static_cast<double>(r));
}

bool isShortPathNumber(VarType t)
{
    return t == VarType::Integer || t == VarType::Long || t == VarType::Double;
}

double realOf(const Variant &v)
{
    return v.type() == VarType::Double ? v.asDouble() : smallInt(v);
}

// A Double result, raising Overflow past the range as VB's arithmetic does.
[[gnu::always_inline]] inline void setRealResult(Variant &out, double r)
{
    if (!std::isfinite(r))
        vb::raise(vb::err::Overflow);
    out.setDouble(r);
}

// The operators on Integer, Long and Double pairs, with the same results as the VB runtime: false,
// having written nothing, for any other pair or operator. `result` may be one of the operands: they
// are read before it is written. Built into every caller: they are the body of nearly every loop.
[[gnu::always_inline]] inline bool numberOp(BinOp op, const Variant &a, const Variant &b,
                                            Variant &result)
{
    const VarType ta = a.type(), tb = b.type();
    if (isSmallInt(ta) && isSmallInt(tb) && op != BinOp::Divide) {
        const int64_t x = smallInt(a), y = smallInt(b);
        const bool bothInteger = ta == VarType::Integer && tb == VarType::Integer;
        switch (op) {
        case BinOp::Add:
            setIntegerResult(result, x + y, bothInteger);
            return true;
        case BinOp::Subtract:
            setIntegerResult(result, x - y, bothInteger);
            return true;
        case BinOp::Multiply:
            setIntegerResult(result, x * y, bothInteger);
            return true;
        case BinOp::Equal:
            result.setBool(x == y);
            return true;
        case BinOp::NotEqual:
            result.setBool(x != y);
            return true;
        case BinOp::Less:
            result.setBool(x < y);
            return true;
        case BinOp::Greater:
            result.setBool(x > y);
            return true;
        case BinOp::LessEqual:
            result.setBool(x <= y);
            return true;
        case BinOp::GreaterEqual:
            result.setBool(x >= y);
            return true;
        default:
            return false;
        }
    }
    if (isShortPathNumber(ta) && isShortPathNumber(tb)) {
        // At least one Double (or a division): the result is a Double.
        const double x = realOf(a), y = realOf(b);
        switch (op) {
        case BinOp::Add:
            setRealResult(result, x + y);
            return true;
        case BinOp::Subtract:
            setRealResult(result, x - y);
            return true;
        case BinOp::Multiply:
            setRealResult(result, x * y);
            return true;
        case BinOp::Divide:
            if (y == 0.0)
                vb::raise(x == 0.0 ? vb::err::Overflow : vb::err::DivisionByZero);
            setRealResult(result, x / y);
            return true;
        case BinOp::Equal:
            result.setBool(x == y);
            return true;
        case BinOp::NotEqual:
            result.setBool(x != y);
            return true;
        case BinOp::Less:
            result.setBool(x < y);
            return true;
        case BinOp::Greater:
            result.setBool(x > y);
            return true;
        case BinOp::LessEqual:
            result.setBool(x <= y);
            return true;
        case BinOp::GreaterEqual:
            result.setBool(x >= y);
            return true;
        default:
            return false;
        }
    }
    return false;
}

// A comparison of two Integer, Long or Double values as a truth value, the same as the Boolean that
// numberOp gives: false, having set nothing, for other values or operators.
[[gnu::always_inline]] inline bool compareNumbers(BinOp op, const Variant &a, const Variant &b,
                                                  bool &result)
{
    const VarType ta = a.type(), tb = b.type();
    if (!isShortPathNumber(ta) || !isShortPathNumber(tb))
        return false;
    const bool bothSmall = isSmallInt(ta) && isSmallInt(tb);
    const int32_t x = bothSmall ? smallInt(a) : 0, y = bothSmall ? smallInt(b) : 0;
    const double dx = bothSmall ? 0.0 : realOf(a), dy = bothSmall ? 0.0 : realOf(b);
    switch (op) {
    case BinOp::Equal:
        result = bothSmall ? x == y : dx == dy;
        return true;
    case BinOp::NotEqual:
        result = bothSmall ? x != y : dx != dy;
        return true;
    case BinOp::Less:
        result = bothSmall ? x < y : dx < dy;
        return true;
    case BinOp::Greater:
        result = bothSmall ? x > y : dx > dy;
        return true;
    case BinOp::LessEqual:
        result = bothSmall ? x <= y : dx <= dy;
        return true;
    case BinOp::GreaterEqual:
        result = bothSmall ? x >= y : dx >= dy;
        return true;
    default:
        return false;
    }
}

Variant otherBinaryOp(BinOp op, const Variant &a, const Variant &b);

// The operators on values: numbers take the short path above, everything else the VB runtime.
[[gnu::always_inline]] inline Variant binaryOp(BinOp op, const Variant &a, const Variant &b)
{
    Variant result;
    if (numberOp(op, a, b, result))
        return result;
    return otherBinaryOp(op, a, b);
}

[[gnu::noinline]] Variant otherBinaryOp(BinOp op, const Variant &a, const Variant &b)
{
    const VarType ta = a.type(), tb = b.type();
    if (ta == VarType::String && tb == VarType::String) {
        switch (op) {
        case BinOp::Concat:
        case BinOp::Add:
            return Variant(a.asString() + b.asString());
        case BinOp::Equal:
            return Variant(a.asString() == b.asString());
        case BinOp::NotEqual:
            return Variant(a.asString() != b.asString());
        default:
            break;
        }
    }
    if (op == BinOp::Is) {
        if (!a.isObject() || !b.isObject())
            vb::raise(vb::err::ObjectRequired);
        return Variant(a.objectPointer() == b.objectPointer());
    }
    if (ta == VarType::Object || tb == VarType::Object)
        return binaryOp(op, Interpreter::defaultValue(a), Interpreter::defaultValue(b));
    switch (op) {
    case BinOp::Power:
        return vb::power(a, b);
    case BinOp::Multiply:
        return vb::multiply(a, b);
    case BinOp::Divide:
        return vb::divide(a, b);
    case BinOp::IntDivide:
        return vb::intDivide(a, b);
    case BinOp::Mod:
        return vb::mod(a, b);
    case BinOp::Add:
        return vb::add(a, b);
    case BinOp::Subtract:
        return vb::subtract(a, b);
    case BinOp::Concat:
        return vb::concat(a, b);
    case BinOp::Equal:
        return vb::equal(a, b);
    case BinOp::NotEqual:
        return vb::notEqual(a, b);
    case BinOp::Less:
        return vb::less(a, b);
    case BinOp::Greater:
        return vb::greater(a, b);
    case BinOp::LessEqual:
        return vb::lessEqual(a, b);
    case BinOp::GreaterEqual:
        return vb::greaterEqual(a, b);
    case BinOp::And:
        return vb::logicalAnd(a, b);
    case BinOp::Or:
        return vb::logicalOr(a, b);
    case BinOp::Xor:
        return vb::logicalXor(a, b);
    case BinOp::Eqv:
        return vb::logicalEqv(a, b);
    case BinOp::Imp:
        return vb::logicalImp(a, b);
    case BinOp::Is:
        break;
    }
    return {};
}

// The same out of line, for paths that are not the body of a loop: the loops keep room for their
// bodies built in.
[[gnu::noinline]] Variant outlinedBinaryOp(BinOp op, const Variant &a, const Variant &b)
{
    return binaryOp(op, a, b);
}

bool otherTruth(const Variant &v);

// The truth of a condition: Null counts as False, as in If and loop conditions. Comparisons give
// Booleans, worked out where they are made.
[[gnu::always_inline]] inline bool truth(const Variant &v)
{
    if (v.type() == VarType::Boolean)
        return v.asBool();
    return otherTruth(v);
}

bool otherTruth(const Variant &v)
{
    switch (v.type()) {
    case VarType::Boolean:
        return v.asBool();
    case VarType::Null:
        return false;
    case VarType::Integer:
        return v.asInteger() != 0;
    case VarType::Long:
        return v.asLong() != 0;
    case VarType::Object:
        return vb::CBool(Interpreter::defaultValue(v));
    default:
        return vb::CBool(v);
    }
}

// Evaluates into a std::optional<Variant> without a move: optional::emplace(Deferred) builds the
// value straight from the call's result. Temporaries that end up unused then cost nothing.
template <class F> struct Deferred {
    F make;
    operator Variant() const { return make(); } // NOLINT(google-explicit-constructor)
};
template <class F> Deferred(F) -> Deferred<F>;

int32_t subscript(const Variant &v)
{
    if (isSmallInt(v.type()))
        return smallInt(v);
    return vb::CLng(Interpreter::defaultValue(v));
}

} // namespace

// The values of a call's arguments. A plain variable is passed as a reference to itself (ByRef);
// an array element goes as a temporary written back into the array after the call (a pointer into
// the array could dangle if the callee resized it); anything else is evaluated into a temporary.
// A left-out argument is Variant::missing().
class ArgPack {
public:
    explicit ArgPack(size_t n) : temps(n), refs(n), byRef(n) {}
    SmallBuffer<std::optional<Variant>> temps;
    SmallBuffer<Variant *> refs;
    SmallBuffer<bool> byRef;
    struct Element {
        size_t arg;
        Variant *array;
        std::vector<int32_t> index;
    };
    std::vector<Element> elements;

    std::span<Variant *> span() { return {refs.data(), refs.size()}; }
    void writeBackElements()
    {
        if (!elements.empty())
            writeBackElementsNow();
    }

private:
    void writeBackElementsNow()
    {
        for (const Element &e : elements) {
            if (!e.array->isArray())
                continue;
            vb::SafeArray &array = e.array->mutableArray();
            bool inside = static_cast<int>(e.index.size()) == array.dimensions();
            for (size_t d = 0; inside && d < e.index.size(); ++d)
                inside = e.index[d] >= array.lowerBound(static_cast<int>(d) + 1)
                         && e.index[d] <= array.upperBound(static_cast<int>(d) + 1);
            if (inside)
                array.at(std::span<const int32_t>(e.index)) = *refs[e.arg];
        }
    }
};

namespace {

bool isVariableBinding(const Binding &b)
{
    return b.kind == Binding::Kind::Local || b.kind == Binding::Kind::Field
           || b.kind == Binding::Kind::Global || b.kind == Binding::Kind::Dynamic;
}

} // namespace

// Marks the outermost entry from the host: the stack base, the clock and the error position.
class Interpreter::Entry {
public:
    explicit Entry(Interpreter &in) : m_in(in)
    {
        if (in.m_depth++ == 0) {
            in.m_stackBase = static_cast<const char *>(__builtin_frame_address(0));
            in.m_positionSet = false;
            in.m_timedOut = false;
            in.m_cleaningUp = false;
            in.m_clock.start();
        }
    }
    ~Entry() { --m_in.m_depth; }
    Entry(const Entry &) = delete;
    Entry &operator=(const Entry &) = delete;

private:
    Interpreter &m_in;
};

const HostServices Interpreter::kNoServices;

Interpreter::Interpreter()
{
    m_err = new ErrObject;
    m_errRef = vb::DispatchRef(m_err);
}

Interpreter::~Interpreter()
{
    // Globals may hold instances whose Class_Terminate runs now; they see an engine going away.
    m_env.globals.clear();
}

vb::DispatchRef Interpreter::errObject() const
{
    return m_errRef;
}

void Interpreter::addObject(const QString &name, vb::DispatchRef object, bool globalMembers)
{
    const QString key = name.toLower();
    if (m_env.objectIndex.contains(key))
        vbscript::raise(err::NameRedefined);
    m_env.objectIndex.insert(key, static_cast<int>(m_env.objects.size()));
    m_env.objects.push_back({name, std::move(object), globalMembers});
}

std::shared_ptr<CodeUnit> Interpreter::compile(std::unique_ptr<CodeUnit> parsed, Frame *enclosing)
{
    std::shared_ptr<CodeUnit> unit(std::move(parsed));
    unit->topLevel->unit = unit.get();
    for (auto &p : unit->procedures)
        p->unit = unit.get();
    for (auto &c : unit->classes) {
        c->unit = unit.get();
        for (auto &p : c->procedures)
            p->unit = unit.get();
    }
    // Units that define procedures or classes stay: their code is reachable after the run, and
    // from the environment as soon as the resolver has entered them (even if it then fails).
    if (!unit->procedures.empty() || !unit->classes.empty())
        m_units.push_back(unit);
    resolveUnit(*unit, m_env, enclosing ? enclosing->procedure : nullptr);
    return unit;
}

void Interpreter::runTopLevel(const CodeUnit &unit, Variant *result, Frame *enclosing)
{
    const Procedure &top = *unit.topLevel;
    const FrameScope frame(m_frames, top.slotCount);
    Frame f;
    f.frameSlots = frame.refs();
    f.unit = &unit;
    f.procedure = &top;
    f.enclosing = enclosing;
    f.me = enclosing ? enclosing->me : nullptr;
    execBlock(top.body, f);
    if (result)
        *result = std::move(frame.values()[0]);
}

ScriptError Interpreter::toScriptError(const vb::Error &error) const
{
    const Position p = m_positionSet ? m_errorPosition : Position{};
    return ScriptError(ErrorKind::Runtime, error, p.line, p.column, p.text);
}

template <class F> auto Interpreter::reported(F &&body) -> decltype(body())
{
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            stopIfTimedOut();
        } else {
            auto result = body();
            stopIfTimedOut();
            return result;
        }
    } catch (const ScriptError &) {
        throw;
    } catch (const vb::Error &e) {
        throw toScriptError(e);
    }
}

void Interpreter::addCode(const QString &code)
{
    Entry entry(*this);
    const auto unit = compile(parseProgram(code));
    reported([&] { runTopLevel(*unit, nullptr); });
}

Variant Interpreter::eval(const QString &expression)
{
    Entry entry(*this);
    const auto unit = compile(parseExpressionUnit(expression));
    return reported([&] {
        Variant result;
        runTopLevel(*unit, &result);
        return result;
    });
}

Variant Interpreter::run(const QString &name, std::span<Variant> args)
{
    Entry entry(*this);
    const int g = m_env.findGlobal(name.trimmed());
    const Procedure *proc = g >= 0 ? m_env.global(g).procedure : nullptr;
    if (!proc)
        throw ScriptError(ErrorKind::Runtime,
                          vb::Error(vb::err::ObjectDoesNotSupportProperty,
                                    errorDescription(vb::err::ObjectDoesNotSupportProperty)
                                        + QStringLiteral(": '%1'").arg(name)),
                          0, 0, {});
    SmallBuffer<Variant *> refs(args.size());
    for (size_t i = 0; i < args.size(); ++i)
        refs[i] = &args[i];
    return reported([&] { return invokeProcedure(*proc, nullptr, {refs.data(), refs.size()}); });
}

Frame *Interpreter::scopeFrame() const
{
    Frame *f = m_builtinCaller;
    // Code run by Eval or Execute inside a procedure reaches that procedure's frame.
    while (f && f->enclosing)
        f = f->enclosing;
    return f && f->procedure && f->procedure->kind != ProcKind::TopLevel ? f : nullptr;
}

Variant Interpreter::evalNested(const QString &expression)
{
    Frame *scope = scopeFrame();
    const auto unit = compile(parseExpressionUnit(expression), scope);
    Variant result;
    runNested(*unit, &result, scope);
    return result;
}

void Interpreter::executeNested(const QString &code, bool global)
{
    Frame *scope = global ? nullptr : scopeFrame();
    const auto unit = compile(parseProgram(code), scope);
    runNested(*unit, nullptr, scope);
}

void Interpreter::runNested(const CodeUnit &unit, Variant *result, Frame *enclosing)
{
    // Code that runs itself through Execute or Eval recurses like a procedure calling itself.
    checkStack();
    try {
        runTopLevel(unit, result, enclosing);
    } catch (const vb::Error &) {
        // The text run by Eval or Execute is no line of the caller's source: the error is placed
        // at the statement that called them.
        m_positionSet = false;
        throw;
    }
}

std::shared_ptr<const CodeUnit> Interpreter::unitOf(const CodeUnit *unit) const
{
    for (const auto &u : m_units)
        if (u.get() == unit)
            return u;
    return nullptr;
}

vb::DispatchRef Interpreter::procedureReference(const QString &name)
{
    const int g = m_env.findGlobal(name.trimmed());
    const Procedure *proc = g >= 0 ? m_env.global(g).procedure : nullptr;
    if (!proc)
        vb::raise(vb::err::InvalidProcedureCall, name);
    return vb::DispatchRef(new ProcedureReference(*proc, unitOf(proc->unit), weak_from_this()));
}

Variant Interpreter::invokeReference(const Procedure &procedure, std::span<Variant> args)
{
    Entry entry(*this);
    SmallBuffer<Variant *> refs(args.size());
    for (size_t i = 0; i < args.size(); ++i)
        refs[i] = &args[i];
    Variant result = invokeProcedure(procedure, nullptr, {refs.data(), refs.size()});
    stopIfTimedOut();
    return result;
}

vb::DispatchRef Interpreter::createObject(const QString &identifier)
{
    const QString id = identifier.trimmed().toLower();
    if (id == u"scripting.dictionary")
        return vb::DispatchRef(new Dictionary);
    if (id == u"vbscript.regexp")
        return vb::DispatchRef(new RegExpObject);
    vb::DispatchRef made
        = m_host->createObject ? m_host->createObject(identifier) : vb::DispatchRef();
    if (!made)
        throw vb::Error(vb::err::CannotCreateObject, {}, identifier);
    return made;
}

// VB's generator: a 24-bit linear congruential sequence; Randomize mixes the seed into it.
float Interpreter::nextRandom(std::optional<double> argument)
{
    if (argument && *argument == 0)
        return m_lastRandom;
    if (argument && *argument < 0) {
        const float f = static_cast<float>(*argument);
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        m_rndSeed = (bits + (bits >> 24)) & 0xFFFFFF;
    }
    m_rndSeed = (m_rndSeed * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFF;
    m_lastRandom = static_cast<float>(m_rndSeed) / 16777216.0f;
    return m_lastRandom;
}

void Interpreter::randomize(std::optional<double> seed)
{
    const double value
        = seed ? *seed
               : static_cast<double>(QDateTime::currentMSecsSinceEpoch() % 86400000) / 1000.0;
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const uint32_t mixed = static_cast<uint32_t>(bits >> 32) ^ static_cast<uint32_t>(bits);
    m_rndSeed = (m_rndSeed & 0xFF) | (((mixed >> 16) ^ mixed) & 0xFFFF) << 8;
    m_rndSeed &= 0xFFFFFF;
}

Variant Interpreter::defaultValue(const Variant &value)
{
    Variant v = value;
    for (int hops = 0; v.isObject(); ++hops) {
        vb::Dispatch *object = v.objectPointer();
        if (!object)
            vb::raise(vb::err::ObjectVariableNotSet);
        if (hops > 8)
            vb::raise(vb::err::TypeMismatch);
        v = object->invoke(vb::kDefaultMember, vb::CallKind::PropertyGet, {});
    }
    return v;
}

void Interpreter::outOfStack()
{
    vb::raise(vb::err::OutOfStackSpace);
}

void Interpreter::checkTimeout()
{
    if (!m_timedOut) {
        m_ticksLeft = kTicksPerCheck;
        if (m_timeoutMs < 0 || m_clock.elapsed() <= m_timeoutMs)
            return;
        if (userLetsRunGoOn()) {
            m_clock.restart();
            return;
        }
        m_timedOut = true;
    }
    // From now on every round and call raises it again: Class_Terminate, which has to swallow
    // errors, cannot carry the run on either (it gets kTicksPerCheck rounds to clean up).
    m_ticksLeft = 1;
    vbscript::raise(err::Timeout);
}

bool Interpreter::userLetsRunGoOn() const
{
    if (!m_allowUI || !m_host->continueAfterTimeout)
        return false;
    try {
        return m_host->continueAfterTimeout();
    } catch (const vb::Error &) {
        // The question could not be asked (no box can be shown): the run stops as a No stops
        // it, and the host hears of the timeout, not of the box.
        return false;
    }
}

void Interpreter::stopIfTimedOut() const
{
    // Only the outermost call: one the host makes while a script runs (a Class_Terminate
    // calling out among them) leaves the stop to the run.
    if (m_timedOut && m_depth == 1)
        vbscript::raise(err::Timeout);
}

// ---- statements

void Interpreter::notePosition(const Stmt &s, const Frame &f)
{
    if (!m_positionSet) {
        m_positionSet = true;
        // The line's text is kept, not its unit: code run by Execute is gone when the error
        // reaches the host.
        const QStringList &lines = f.unit->lines;
        m_errorPosition = {s.line, s.column,
                           s.line >= 1 && s.line <= lines.size() ? lines[s.line - 1] : QString()};
    }
}

Interpreter::Flow Interpreter::execBlock(const Block &body, Frame &f)
{
    return runBlock(body, f);
}

// The statements of a block; built into the loops as well, which run their bodies without a call.
[[gnu::always_inline]] inline Interpreter::Flow Interpreter::runBlock(std::span<const StmtPtr> body,
                                                                      Frame &f)
{
    for (const StmtPtr &s : body) {
        Flow flow = Flow::Normal;
        try {
            // Assignments, most statements of a loop, skip the general dispatch.
            if (s->kind == StmtKind::Assign) {
                const auto &a = static_cast<const AssignStmt &>(*s);
                if (!a.intoName)
                    assign(a, f);
                else if (a.value->kind == ExprKind::Binary)
                    assignOperator(a, f);
                else
                    storeInName(*a.target, f, eval(*a.value, f));
            } else if (s->kind == StmtKind::If) {
                flow = execIf(static_cast<const IfStmt &>(*s), f);
            } else {
                flow = exec(*s, f);
            }
        } catch (const vb::Error &e) {
            if (!resumesAfterError(f)) {
                notePosition(*s, f);
                throw;
            }
            m_positionSet = false;
            m_err->set(e);
            continue;
        } catch (const std::bad_alloc &) {
            // A huge array or string: the script gets VB's "out of memory" instead of the host
            // dying.
            const vb::Error e(vb::err::OutOfMemory);
            if (!f.resumeNext) {
                notePosition(*s, f);
                throw e;
            }
            m_positionSet = false;
            m_err->set(e);
            continue;
        }
        if (flow != Flow::Normal)
            return flow;
    }
    return Flow::Normal;
}

// Only dispatches, as eval does: each statement is run by a function of its own.
Interpreter::Flow Interpreter::exec(const Stmt &s, Frame &f)
{
    switch (s.kind) {
    case StmtKind::Call:
        execCall(*static_cast<const CallStmt &>(s).call, f);
        return Flow::Normal;
    case StmtKind::Assign:
        assign(static_cast<const AssignStmt &>(s), f);
        return Flow::Normal;
    case StmtKind::Dim:
        dim(static_cast<const DimStmt &>(s).vars, false, false, f);
        return Flow::Normal;
    case StmtKind::ReDim: {
        const auto &r = static_cast<const ReDimStmt &>(s);
        dim(r.vars, true, r.preserve, f);
        return Flow::Normal;
    }
    case StmtKind::Erase:
        erase(static_cast<const EraseStmt &>(s), f);
        return Flow::Normal;
    case StmtKind::If:
        return execIf(static_cast<const IfStmt &>(s), f);
    case StmtKind::Select:
        return execSelect(static_cast<const SelectStmt &>(s), f);
    case StmtKind::For:
        return execFor(static_cast<const ForStmt &>(s), f);
    case StmtKind::ForEach:
        return execForEach(static_cast<const ForEachStmt &>(s), f);
    case StmtKind::Do:
        return execDo(static_cast<const DoStmt &>(s), f);
    case StmtKind::Exit:
        switch (static_cast<const ExitStmt &>(s).what) {
        case ExitKind::Do:
            return Flow::ExitDo;
        case ExitKind::For:
            return Flow::ExitFor;
        case ExitKind::Procedure:
            return Flow::ExitProcedure;
        }
        return Flow::Normal;
    case StmtKind::With:
        return execWith(static_cast<const WithStmt &>(s), f);
    case StmtKind::OnError:
        f.resumeNext = static_cast<const OnErrorStmt &>(s).resumeNext;
        m_err->clear();
        return Flow::Normal;
    }
    return Flow::Normal;
}

void Interpreter::execCall(const Expr &call, Frame &f)
{
    if (call.kind == ExprKind::Call) {
        const auto &c = static_cast<const CallExpr &>(call);
        if (c.callee->kind == ExprKind::Member)
            evalMemberCall(static_cast<const MemberExpr &>(*c.callee), &c.args, f,
                           vb::CallKind::Method, nullptr);
        else
            evalCall(*c.callee, &c.args, f);
    } else if (call.kind == ExprKind::Member) {
        evalMemberCall(static_cast<const MemberExpr &>(call), nullptr, f, vb::CallKind::Method,
                       nullptr);
    } else {
        evalCall(call, nullptr, f);
    }
}

void Interpreter::erase(const EraseStmt &erase, Frame &f)
{
    Variant *v = variable(*erase.target, f);
    if (!v || !v->isArray())
        vb::raise(vb::err::TypeMismatch);
    if (erase.fixedArray) {
        for (Variant &item : v->mutableArray().data())
            item = Variant();
    } else {
        *v = Variant(std::make_shared<vb::SafeArray>());
    }
}

// The chosen block runs here, not through execBlock: a call less for every If.
Interpreter::Flow Interpreter::execIf(const IfStmt &i, Frame &f)
{
    const Block *chosen = &i.elseBody;
    for (const auto &b : i.branches)
        if (branchTaken(*b.condition, f)) {
            chosen = &b.body;
            break;
        }
    return runBlock(*chosen, f);
}

Interpreter::Flow Interpreter::execWith(const WithStmt &w, Frame &f)
{
    Variant &slot = *f.frameSlots[w.slot];
    slot = eval(*w.object, f);
    if (!slot.isObject())
        vb::raise(vb::err::ObjectRequired);
    Flow flow = Flow::Normal;
    try {
        flow = execBlock(w.body, f);
    } catch (...) {
        slot = Variant();
        throw;
    }
    slot = Variant();
    return flow;
}

// "x = a op b": with literals and variables for operands, as in most loops, the value is worked out
// and stored without a call.
[[gnu::always_inline]] inline void Interpreter::assignOperator(const AssignStmt &s, Frame &f)
{
    const auto &b = static_cast<const BinaryExpr &>(*s.value);
    const Variant *l = plainOperand(*b.left, f);
    const Variant *r = l ? plainOperand(*b.right, f) : nullptr;
    if (!r) {
        storeInName(*s.target, f, evalOperands(b, f));
        return;
    }
    // Numbers go straight into the variable: the operands are read before it is written, and
    // an overflow leaves it as it was.
    if (Variant *v = variable(*s.target, f); v && numberOp(b.op, *l, *r, *v)) {
        assigned(*s.target);
        return;
    }
    storeInName(*s.target, f, outlinedBinaryOp(b.op, *l, *r));
}

// A value into a variable is moved in place; anything else assigns through its binding.
[[gnu::always_inline]] inline void Interpreter::storeInName(const Expr &target, Frame &f,
                                                            Variant value)
{
    if (!value.isObject()) {
        if (Variant *v = assignable(target, f)) {
            *v = std::move(value);
            return;
        }
    }
    assignTo(target, f, std::move(value), false);
}

void Interpreter::assign(const AssignStmt &s, Frame &f)
{
    if (s.isResult) {
        *f.frameSlots[0] = eval(*s.value, f);
        return;
    }
    if (s.isConst) {
        const Binding &b = static_cast<const NameExpr &>(*s.target).binding;
        Variant value = eval(*s.value, f);
        if (b.kind == Binding::Kind::Global) {
            GlobalSlot &g = m_env.global(b.index);
            g.value = std::move(value);
            g.isConst = true;
        } else if (Variant *v = variable(*s.target, f)) {
            *v = std::move(value);
        }
        return;
    }
    if (s.appendPieces > 0 && !s.isSet && appendInPlace(s, f))
        return;
    if (!s.isSet && s.target->kind == ExprKind::Name) {
        storeInName(*s.target, f, eval(*s.value, f));
        return;
    }
    assignTo(*s.target, f, eval(*s.value, f), s.isSet);
}

// "s = s & a & b ..." (any left-leaning chain of & that starts with the target) on a string
// variable appends in place instead of copying the whole text for every piece.
bool Interpreter::appendInPlace(const AssignStmt &s, Frame &f)
{
    const size_t count = s.appendPieces;
    if (count == 0)
        return false;
    const auto &target = static_cast<const NameExpr &>(*s.target);
    if (!isVariableBinding(target.binding))
        return false;
    SmallBuffer<const Expr *> pieces(count); // in source order
    const Expr *e = s.value.get();
    for (size_t i = count; i-- > 0; e = static_cast<const BinaryExpr &>(*e).left.get())
        pieces[i] = static_cast<const BinaryExpr &>(*e).right.get();
    const Binding &first = static_cast<const NameExpr &>(*e).binding;
    if (first.kind != target.binding.kind || first.index != target.binding.index)
        return false;
    Variant *v = assignable(target, f);
    if (!v || !v->isString())
        return false;
    // The operands run left to right, each made text before the next runs, as the operators would:
    // a function among them may change the variable, so its text is read first (the copy shares
    // it) and the variable is written only at the end.
    SmallBuffer<QString> texts(count);
    QString text = v->asString();
    for (size_t i = 0; i < count; ++i) {
        std::optional<Variant> temp;
        const Variant &value = operand(*pieces[i], f, temp);
        Variant held;
        const Variant &piece = value.isObject() ? (held = defaultValue(value)) : value;
        if (piece.isString())
            texts[i] = piece.asString();
        else if (!piece.isNull())
            texts[i] = vb::CStr(piece);
    }
    v = assignable(target, f);
    if (v)
        *v = Variant(); // the variable's share of the text goes: the append is in place
    for (size_t i = 0; i < count; ++i)
        text += texts[i];
    if (v)
        *v = Variant(std::move(text));
    else
        assignTo(target, f, Variant(std::move(text)), false);
    return true;
}

void Interpreter::assignTo(const Expr &target, Frame &f, Variant value, bool isSet)
{
    if (isSet) {
        if (!value.isObject())
            vb::raise(vb::err::ObjectRequired);
    } else if (value.isObject()) {
        value = defaultValue(value);
    }
    const vb::CallKind kind = isSet ? vb::CallKind::PropertySet : vb::CallKind::PropertyLet;
    switch (target.kind) {
    case ExprKind::Name: {
        const auto &n = static_cast<const NameExpr &>(target);
        if (Variant *v = assignable(n, f)) {
            *v = std::move(value);
            return;
        }
        const Binding b = runtimeBinding(n);
        switch (b.kind) {
        case Binding::Kind::Global:
            if (!m_env.global(b.index).procedure && !m_env.global(b.index).isConst) {
                m_env.global(b.index).value = std::move(value);
                return;
            }
            break;
        case Binding::Kind::Method: {
            Variant *args[] = {&value};
            invokeMember(*f.me, b.index, kind, args);
            return;
        }
        case Binding::Kind::HostMember:
            m_env.objects[b.index].object->invoke(b.member, kind, std::span<Variant>(&value, 1));
            return;
        case Binding::Kind::Undefined:
            vbscript::raise(err::VariableUndefined);
        default:
            break;
        }
        vbscript::raise(err::IllegalAssignment);
    }
    case ExprKind::Member:
        evalMemberCall(static_cast<const MemberExpr &>(target), nullptr, f, kind, &value);
        return;
    case ExprKind::Call: {
        const auto &c = static_cast<const CallExpr &>(target);
        if (c.callee->kind == ExprKind::Member) {
            evalMemberCall(static_cast<const MemberExpr &>(*c.callee), &c.args, f, kind, &value);
            return;
        }
        if (Variant *v = variable(*c.callee, f)) {
            assignIndexed(*v, c.args, f, std::move(value), isSet);
            return;
        }
        if (c.callee->kind == ExprKind::Name) {
            const auto &n = static_cast<const NameExpr &>(*c.callee);
            SmallBuffer<Variant> values(c.args.size() + 1);
            SmallBuffer<Variant *> refs(c.args.size() + 1);
            for (size_t i = 0; i < c.args.size(); ++i) {
                values[i] = c.args[i] ? eval(*c.args[i], f) : Variant::missing();
                refs[i] = &values[i];
            }
            values[c.args.size()] = std::move(value);
            refs[c.args.size()] = &values[c.args.size()];
            switch (n.binding.kind) {
            case Binding::Kind::Method:
                invokeMember(*f.me, n.binding.index, kind, {refs.data(), refs.size()});
                return;
            case Binding::Kind::HostMember:
            case Binding::Kind::NamedObject: {
                const NamedObject &o = m_env.objects[n.binding.index];
                o.object->invoke(n.binding.kind == Binding::Kind::HostMember ? n.binding.member
                                                                             : vb::kDefaultMember,
                                 kind, {values.data(), values.size()});
                return;
            }
            default:
                break;
            }
        }
        vbscript::raise(err::IllegalAssignment);
    }
    default:
        vbscript::raise(err::IllegalAssignment);
    }
}

void Interpreter::assignIndexed(Variant &target, const std::vector<ExprPtr> &args, Frame &f,
                                Variant value, bool isSet)
{
    if (target.isArray()) {
        SmallBuffer<int32_t> index(args.size());
        for (size_t i = 0; i < args.size(); ++i) {
            if (!args[i])
                vb::raise(vb::err::SubscriptOutOfRange);
            index[i] = subscript(eval(*args[i], f));
        }
        target.mutableArray().at(std::span<const int32_t>(index.data(), index.size()))
            = std::move(value);
        return;
    }
    if (target.isObject()) {
        if (!target.objectPointer())
            vb::raise(vb::err::ObjectVariableNotSet);
        SmallBuffer<Variant> values(args.size() + 1);
        for (size_t i = 0; i < args.size(); ++i)
            values[i] = args[i] ? eval(*args[i], f) : Variant::missing();
        values[args.size()] = std::move(value);
        vb::DispatchRef keep = target.asObject();
        keep->invoke(vb::kDefaultMember,
                     isSet ? vb::CallKind::PropertySet : vb::CallKind::PropertyLet,
                     {values.data(), values.size()});
        return;
    }
    vb::raise(vb::err::TypeMismatch);
}

void Interpreter::dim(const std::vector<DimVar> &vars, bool redim, bool preserve, Frame &f)
{
    for (const DimVar &d : vars) {
        if (!d.isArray)
            continue;
        Variant *v = assignable(*d.name, f);
        if (!v)
            vbscript::raise(err::IllegalAssignment);
        if (redim && d.fixedArray)
            vb::raise(vb::err::ArrayFixedOrLocked);
        std::vector<vb::ArrayBound> bounds;
        for (const ExprPtr &e : d.dims) {
            const int32_t upper = subscript(eval(*e, f));
            if (upper < -1)
                vb::raise(vb::err::SubscriptOutOfRange);
            bounds.push_back({0, upper + 1});
        }
        if (redim && preserve && v->isArray())
            v->mutableArray().redimPreserve(std::move(bounds));
        else if (bounds.empty())
            *v = Variant(std::make_shared<vb::SafeArray>());
        else
            *v = Variant(std::make_shared<vb::SafeArray>(std::move(bounds)));
    }
}

// A comparison of numbers from two literals or variables, most conditions, is worked out where the
// condition is tested.
[[gnu::always_inline]] inline bool Interpreter::condition(const Expr &e, Frame &f)
{
    if (e.kind == ExprKind::Binary) {
        const auto &b = static_cast<const BinaryExpr &>(e);
        const Variant *l = plainOperand(*b.left, f);
        const Variant *r = l ? plainOperand(*b.right, f) : nullptr;
        bool yes;
        if (r && compareNumbers(b.op, *l, *r, yes))
            return yes;
    }
    return otherCondition(e, f);
}

bool Interpreter::otherCondition(const Expr &e, Frame &f)
{
    std::optional<Variant> temp;
    return truth(operand(e, f, temp));
}

// Under On Error Resume Next, execution goes on with the statement after the one that failed; for
// a failing If condition that is the first statement of its block, as the language has always done.
[[gnu::always_inline]] inline bool Interpreter::branchTaken(const Expr &conditionExpr, Frame &f)
{
    if (!f.resumeNext)
        return condition(conditionExpr, f);
    try {
        return condition(conditionExpr, f);
    } catch (const vb::Error &e) {
        if (!resumesAfterError(f))
            throw;
        m_positionSet = false;
        m_err->set(e);
        return true;
    }
}

Interpreter::Flow Interpreter::execFor(const ForStmt &s, Frame &f)
{
    Variant *counter = assignable(*s.variable, f);
    if (!counter)
        vbscript::raise(err::InvalidForVariable);
    // The bounds are numbers, read once: a text bound counts as its number, not as a text that
    // every number is less than (a loop that would never end).
    const Variant from = vb::toNumber(eval(*s.from, f));
    const Variant to = vb::toNumber(eval(*s.to, f));
    const Variant step = s.step ? vb::toNumber(eval(*s.step, f)) : Variant(static_cast<int16_t>(1));
    const bool down = truth(outlinedBinaryOp(BinOp::Less, step, Variant(static_cast<int16_t>(0))));
    *counter = from;
    // Integer and Long bounds, nearly every loop: the counter is compared and stepped directly
    // while it stays one of them (the body may give it any value). The counter stepped past Long
    // becomes a Double, which compares with the end as the exact sum does.
    const bool smallBounds = isSmallInt(to.type()) && isSmallInt(step.type());
    const int64_t last = smallBounds ? smallInt(to) : 0;
    const int64_t by = smallBounds ? smallInt(step) : 0;
    const int64_t direction = down ? -1 : 1; // past the end: (counter - last) * direction > 0
    const bool integerStep = step.type() == VarType::Integer;
    auto pastEnd = [&] {
        const Variant &c = *counter;
        if (smallBounds && isSmallInt(c.type()))
            return (smallInt(c) - last) * direction > 0;
        return !truth(outlinedBinaryOp(down ? BinOp::GreaterEqual : BinOp::LessEqual, c, to));
    };
    const std::span<const StmtPtr> body(s.body);
    bool past = pastEnd();
    while (!past) {
        const Flow flow = runBlock(body, f);
        if (flow == Flow::ExitFor)
            break;
        if (flow != Flow::Normal)
            return flow;
        if (smallBounds && isSmallInt(counter->type())) {
            const int64_t next = smallInt(*counter) + by;
            setIntegerResult(*counter, next, integerStep && counter->type() == VarType::Integer);
            past = (next - last) * direction > 0;
        } else {
            *counter = outlinedBinaryOp(BinOp::Add, *counter, step);
            past = pastEnd();
        }
        tick();
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::execForEach(const ForEachStmt &s, Frame &f)
{
    const Variant collection = eval(*s.collection, f);
    auto step = [&](const Variant &item) -> std::optional<Flow> {
        if (Variant *v = assignable(*s.variable, f))
            *v = item;
        else
            assignTo(*s.variable, f, item, item.isObject());
        const Flow flow = execBlock(s.body, f);
        tick();
        if (flow == Flow::ExitFor)
            return Flow::Normal;
        if (flow != Flow::Normal)
            return flow;
        return std::nullopt;
    };
    if (collection.isArray()) {
        const std::shared_ptr<vb::SafeArray> array = collection.sharedArray();
        for (size_t i = 0; i < array->data().size(); ++i)
            if (auto flow = step(array->data()[i]))
                return *flow;
        return Flow::Normal;
    }
    if (!collection.isObject())
        vbscript::raise(err::ObjectNotCollection);
    if (!collection.objectPointer())
        vb::raise(vb::err::ObjectVariableNotSet);
    const vb::DispatchRef keep = collection.asObject();
    std::unique_ptr<vb::Enumerator> items = keep->enumerate();
    if (!items)
        vbscript::raise(err::ObjectNotCollection);
    Variant item;
    while (items->next(item))
        if (auto flow = step(item))
            return *flow;
    return Flow::Normal;
}

Interpreter::Flow Interpreter::execDo(const DoStmt &s, Frame &f)
{
    auto stop = [&] { return s.condition && condition(*s.condition, f) == s.until; };
    while (true) {
        if (s.testFirst && stop())
            break;
        const Flow flow = execBlock(s.body, f);
        if (flow == Flow::ExitDo && !s.isWhileWend)
            break;
        if (flow != Flow::Normal)
            return flow;
        if (!s.testFirst && stop())
            break;
        tick();
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::execSelect(const SelectStmt &s, Frame &f)
{
    const Variant subject = defaultValue(eval(*s.subject, f));
    for (const auto &c : s.cases) {
        for (const ExprPtr &e : c.values) {
            std::optional<Variant> temp;
            if (truth(binaryOp(BinOp::Equal, subject, operand(*e, f, temp))))
                return execBlock(c.body, f);
        }
    }
    return execBlock(s.elseBody, f);
}

// ---- expressions

Variant *Interpreter::otherVariable(const NameExpr &e, Frame &f)
{
    const Binding &b = e.binding;
    switch (b.kind) {
    case Binding::Kind::Enclosing:
        return f.enclosing->frameSlots[b.index];
    case Binding::Kind::Field:
        return &f.me->fields()[b.index];
    case Binding::Kind::Undefined: {
        const Binding late = lateBinding(e);
        if (late.kind == Binding::Kind::Global && !m_env.global(late.index).procedure)
            return &m_env.global(late.index).value;
        return nullptr;
    }
    case Binding::Kind::Dynamic:
    case Binding::Kind::EnclosingDynamic: {
        GlobalSlot &g = m_env.global(b.index);
        if (g.exists)
            return g.procedure || g.isConst ? nullptr : &g.value;
        return b.kind == Binding::Kind::Dynamic ? f.frameSlots[b.member]
                                                : f.enclosing->frameSlots[b.member];
    }
    default:
        return nullptr;
    }
}

Binding Interpreter::runtimeBinding(const NameExpr &e) const
{
    const Binding &b = e.binding;
    switch (b.kind) {
    case Binding::Kind::Undefined:
        return lateBinding(e);
    case Binding::Kind::Dynamic:
    case Binding::Kind::EnclosingDynamic:
        if (m_env.globals[b.index]->exists)
            return {Binding::Kind::Global, b.index};
        return {b.kind == Binding::Kind::Dynamic ? Binding::Kind::Local : Binding::Kind::Enclosing,
                b.member};
    default:
        return b;
    }
}

// Under Option Explicit a name the code did not declare may still be a global that later code
// (ExecuteGlobal, another AddCode) defined.
Binding Interpreter::lateBinding(const NameExpr &e) const
{
    if (const int g = m_env.findGlobal(e.name); g >= 0)
        return {Binding::Kind::Global, g};
    if (const int o = m_env.objectIndex.value(e.name.toLower(), -1); o >= 0)
        return {Binding::Kind::NamedObject, o};
    if (Binding b = m_env.hostMember(e.name); b.kind != Binding::Kind::Unresolved)
        return b;
    return {Binding::Kind::Undefined};
}

[[gnu::always_inline]] inline const Variant &Interpreter::operand(const Expr &e, Frame &f,
                                                                 std::optional<Variant> &temp)
{
    if (e.kind == ExprKind::Literal)
        return static_cast<const LiteralExpr &>(e).value;
    if (const Variant *v = variable(e, f))
        return *v;
    return temp.emplace(Deferred{[&] { return eval(e, f); }});
}

// Only dispatches: each kind is worked out in a function of its own, so that the values of the
// commonest ones pass through here without this function saving registers or taking stack.
Variant Interpreter::eval(const Expr &e, Frame &f)
{
    switch (e.kind) {
    case ExprKind::Literal:
        return static_cast<const LiteralExpr &>(e).value;
    case ExprKind::Name:
        return evalName(static_cast<const NameExpr &>(e), f);
    case ExprKind::Binary:
        return evalOperator(static_cast<const BinaryExpr &>(e), f);
    case ExprKind::Call: {
        const auto &c = static_cast<const CallExpr &>(e);
        if (c.callee->access == Access::Global) { // a script procedure, most calls: called at once
            if (const Procedure *p = static_cast<const NameExpr &>(*c.callee).global->procedure)
                return callProcedure(*p, nullptr, &c.args, f);
        }
        if (c.callee->kind == ExprKind::Member)
            return evalMemberCall(static_cast<const MemberExpr &>(*c.callee), &c.args, f,
                                  vb::CallKind::PropertyGet, nullptr);
        return evalCall(*c.callee, &c.args, f);
    }
    case ExprKind::Member:
        return evalMemberCall(static_cast<const MemberExpr &>(e), nullptr, f,
                              vb::CallKind::PropertyGet, nullptr);
    case ExprKind::Unary:
        return evalUnary(static_cast<const UnaryExpr &>(e), f);
    case ExprKind::New:
        return evalNew(static_cast<const NewExpr &>(e));
    case ExprKind::Me:
        return Variant(vb::DispatchRef(f.me));
    }
    return {};
}

Variant Interpreter::evalUnary(const UnaryExpr &u, Frame &f)
{
    std::optional<Variant> temp;
    const Variant &v = operand(*u.operand, f, temp);
    switch (u.op) {
    case UnOp::Plus:
        return v.isObject() ? defaultValue(v) : v;
    case UnOp::Negate:
        if (v.type() == VarType::Integer && v.asInteger() != std::numeric_limits<int16_t>::min())
            return Variant(static_cast<int16_t>(-v.asInteger()));
        if (v.type() == VarType::Long && v.asLong() != std::numeric_limits<int32_t>::min())
            return Variant(-v.asLong());
        if (v.type() == VarType::Double)
            return Variant(-v.asDouble());
        return vb::negate(v.isObject() ? defaultValue(v) : v);
    case UnOp::Not:
        return vb::logicalNot(v.isObject() ? defaultValue(v) : v);
    }
    return {};
}

// Numbers from two literals or variables, the operands of most loops and calls, are worked out here
// and written straight into `out`, which holds nothing of its own yet.
[[gnu::always_inline]] inline void Interpreter::evalBinaryInto(const BinaryExpr &e, Frame &f,
                                                               Variant &out)
{
    const Variant *l = plainOperand(*e.left, f);
    const Variant *r = l ? plainOperand(*e.right, f) : nullptr;
    if (!r)
        out = evalOperands(e, f);
    else if (!numberOp(e.op, *l, *r, out))
        out = otherBinaryOp(e.op, *l, *r);
}

Variant Interpreter::evalOperator(const BinaryExpr &e, Frame &f)
{
    Variant result;
    evalBinaryInto(e, f, result);
    return result;
}

// An operator with an operand that runs something (a call, another operator).
Variant Interpreter::evalOperands(const BinaryExpr &e, Frame &f)
{
    std::optional<Variant> leftTemp, rightTemp;
    // The left operand is read in place only when the right one cannot change it.
    const bool rightIsSimple
        = e.right->kind == ExprKind::Literal
          || (e.right->kind == ExprKind::Name
              && isVariableBinding(static_cast<const NameExpr &>(*e.right).binding));
    const Variant &left = rightIsSimple
                              ? operand(*e.left, f, leftTemp)
                              : leftTemp.emplace(Deferred{[&] { return eval(*e.left, f); }});
    const Variant &right = operand(*e.right, f, rightTemp);
    return binaryOp(e.op, left, right);
}

Variant Interpreter::evalName(const NameExpr &e, Frame &f)
{
    const Binding &b = e.binding;
    switch (b.kind) {
    case Binding::Kind::Local:
        return *f.frameSlots[b.index];
    case Binding::Kind::Field:
        return f.me->fields()[b.index];
    case Binding::Kind::Global: {
        const GlobalSlot &g = m_env.global(b.index);
        if (g.procedure)
            return invokeProcedure(*g.procedure, nullptr, {});
        return g.value;
    }
    default:
        return evalCall(e, nullptr, f);
    }
}

Variant Interpreter::evalCall(const Expr &callee, const std::vector<ExprPtr> *args, Frame &f)
{
    if (callee.kind == ExprKind::Member)
        return evalMemberCall(static_cast<const MemberExpr &>(callee), args, f,
                              vb::CallKind::PropertyGet, nullptr);
    if (callee.kind == ExprKind::Name) {
        const auto &n = static_cast<const NameExpr &>(callee);
        if (n.access == Access::Global && n.global->procedure) // most calls: found in place
            return callProcedure(*n.global->procedure, nullptr, args, f);
        const Binding b = runtimeBinding(n);
        switch (b.kind) {
        case Binding::Kind::Global: {
            const GlobalSlot &g = m_env.global(b.index);
            if (g.procedure)
                return callProcedure(*g.procedure, nullptr, args, f);
            return args ? indexValue(g.value, *args, f) : g.value;
        }
        case Binding::Kind::Local:
        case Binding::Kind::Enclosing:
        case Binding::Kind::Field: {
            const Variant &v = b.kind == Binding::Kind::Local ? *f.frameSlots[b.index]
                               : b.kind == Binding::Kind::Enclosing
                                   ? *f.enclosing->frameSlots[b.index]
                                   : f.me->fields()[b.index];
            return args ? indexValue(v, *args, f) : v;
        }
        case Binding::Kind::Method: {
            const ClassInfo::Member &m = f.me->classInfo().members[b.index];
            const Procedure *p = m.method ? m.method : m.get;
            if (!p)
                vb::raise(vb::err::ObjectDoesNotSupportProperty);
            vb::DispatchRef keep(f.me);
            return callProcedure(*p, f.me, args, f);
        }
        case Binding::Kind::NamedObject: {
            const vb::DispatchRef &object = m_env.objects[b.index].object;
            if (!args)
                return Variant(object);
            return callDispatch(object.get(), vb::kDefaultMember, vb::CallKind::PropertyGet, args,
                                f, nullptr);
        }
        case Binding::Kind::HostMember:
            return callDispatch(m_env.objects[b.index].object.get(), b.member, vb::CallKind::Method,
                                args, f, nullptr);
        case Binding::Kind::Builtin:
            return callBuiltin(b.index, args, f);
        default:
            vbscript::raise(err::VariableUndefined);
        }
    }
    const Variant target = eval(callee, f);
    return args ? indexValue(target, *args, f) : target;
}

Variant Interpreter::indexValue(const Variant &target, const std::vector<ExprPtr> &args, Frame &f)
{
    if (target.isArray()) {
        SmallBuffer<int32_t> index(args.size());
        for (size_t i = 0; i < args.size(); ++i) {
            if (!args[i])
                vb::raise(vb::err::SubscriptOutOfRange);
            std::optional<Variant> temp;
            index[i] = subscript(operand(*args[i], f, temp));
        }
        return target.asArray().at(std::span<const int32_t>(index.data(), index.size()));
    }
    if (target.isObject()) {
        if (!target.objectPointer())
            vb::raise(vb::err::ObjectVariableNotSet);
        // The call keeps the object alive while the arguments may reassign the variable.
        return callDispatch(target.objectPointer(), vb::kDefaultMember, vb::CallKind::PropertyGet,
                            &args, f, nullptr);
    }
    // Parentheses after a value that is neither an array nor an object call something that is
    // not there ("NoExiste()"): VBScript's type mismatch, even without arguments.
    vb::raise(vb::err::TypeMismatch);
}

const Variant &Interpreter::objectOf(const MemberExpr &m, Frame &f, std::optional<Variant> &temp)
{
    if (m.object)
        return operand(*m.object, f, temp);
    if (m.withSlot < 0)
        vbscript::raise(err::InvalidReference);
    return *f.frameSlots[m.withSlot];
}

int Interpreter::memberIdOf(vb::Dispatch *object, const MemberExpr &m)
{
    // Only a script class numbers the members of all its instances alike. A host object may number
    // them per instance, and a new one can take the address of one released before it.
    if (typeid(*object) != typeid(ScriptObject))
        return object->memberId(m.name);
    const ClassInfo *cls = &static_cast<ScriptObject *>(object)->classInfo();
    if (m.cache.cls != cls) {
        m.cache.id = object->memberId(m.name);
        m.cache.cls = cls;
    }
    return m.cache.id;
}

Variant Interpreter::evalMemberCall(const MemberExpr &m, const std::vector<ExprPtr> *args, Frame &f,
                                    vb::CallKind kind, const Variant *assigned)
{
    // A variable holding the object is read in place; the call below keeps the object alive.
    std::optional<Variant> objectTemp;
    const Variant &objectValue = objectOf(m, f, objectTemp);
    if (!objectValue.isObject())
        vb::raise(vb::err::ObjectRequired);
    vb::Dispatch *object = objectValue.objectPointer();
    if (!object)
        vb::raise(vb::err::ObjectVariableNotSet);
    const int id = memberIdOf(object, m);
    if (id == vb::kUnknownMember)
        throw vb::Error(vb::err::ObjectDoesNotSupportProperty,
                        errorDescription(vb::err::ObjectDoesNotSupportProperty)
                            + QStringLiteral(": '%1'").arg(m.name));
    if (typeid(*object) == typeid(ScriptObject)
        && static_cast<ScriptObject *>(object)->engine() == this) {
        // A script object of this engine: by-reference arguments reach the caller's variables.
        auto *script = static_cast<ScriptObject *>(object);
        const vb::DispatchRef keep(object);
        const size_t n = args ? args->size() : 0;
        ArgPack pack(n + (assigned ? 1 : 0));
        for (size_t i = 0; i < n; ++i)
            packArgument(pack, i, (*args)[i].get(), f, true);
        if (assigned) {
            pack.refs[n] = &pack.temps[n].emplace(*assigned);
            pack.byRef[n] = false;
        }
        const int index = id == vb::kDefaultMember ? script->classInfo().defaultMember : id - 1;
        if (index < 0)
            vb::raise(vb::err::ObjectDoesNotSupportProperty);
        Variant result = invokeMember(*script, index, kind, pack.span());
        pack.writeBackElements();
        return result;
    }
    return callDispatch(object, id, kind, args, f, assigned);
}

Variant Interpreter::callDispatch(vb::Dispatch *object, int id, vb::CallKind kind,
                                  const std::vector<ExprPtr> *args, Frame &f,
                                  const Variant *assigned)
{
    const vb::DispatchRef keep(object);
    const size_t n = args ? args->size() : 0;
    ArgPack pack(n);
    for (size_t i = 0; i < n; ++i)
        packArgument(pack, i, (*args)[i].get(), f, true);
    SmallBuffer<Variant> values(n + (assigned ? 1 : 0));
    // A value argument lives only in the pack: hand it over instead of copying it.
    for (size_t i = 0; i < n; ++i)
        values[i] = pack.byRef[i] ? *pack.refs[i] : std::move(*pack.refs[i]);
    if (assigned)
        values[n] = *assigned;
    Variant result = object->invoke(id, kind, {values.data(), values.size()});
    for (size_t i = 0; i < n; ++i)
        if (pack.byRef[i])
            *pack.refs[i] = std::move(values[i]);
    pack.writeBackElements();
    return result;
}

Variant Interpreter::callBuiltin(int index, const std::vector<ExprPtr> *args, Frame &f)
{
    const Builtin &fn = builtin(index);
    const size_t n = args ? args->size() : 0;
    if (static_cast<int>(n) < fn.minArgs || static_cast<int>(n) > fn.maxArgs)
        vb::raise(vb::err::WrongArgumentCount);
    SmallBuffer<Variant> values(n);
    for (size_t i = 0; i < n; ++i)
        values[i] = (*args)[i] ? eval(*(*args)[i], f) : Variant::missing();
    m_builtinCaller = &f;
    return fn.function(*this, {values.data(), values.size()});
}

Variant Interpreter::evalNew(const NewExpr &e)
{
    const QString key = e.className.toLower();
    const ClassInfo *cls = m_env.classes.value(key, nullptr);
    if (!cls) {
        if (key == u"regexp")
            return Variant(vb::DispatchRef(new RegExpObject));
        vbscript::raise(err::ClassNotDefined);
    }
    auto *object = new ScriptObject(*cls, unitOf(cls->unit), weak_from_this());
    vb::DispatchRef ref(object);
    construct(*object);
    return Variant(ref);
}

// ---- calls

Variant Interpreter::callProcedure(const Procedure &proc, ScriptObject *me,
                                   const std::vector<ExprPtr> *args, Frame &caller)
{
    const size_t n = args ? args->size() : 0;
    if (n == proc.params.size() && takesArgumentsInFrame(proc, args))
        return callWithFrame(proc, me, args, caller);
    return callWithPack(proc, me, args, caller);
}

// A call whose arguments go through an ArgPack: an array element by reference, a wrong count.
Variant Interpreter::callWithPack(const Procedure &proc, ScriptObject *me,
                                  const std::vector<ExprPtr> *args, Frame &caller)
{
    const size_t n = args ? args->size() : 0;
    ArgPack pack(n);
    for (size_t i = 0; i < n; ++i)
        packArgument(pack, i, (*args)[i].get(), caller,
                     i < proc.params.size() && !proc.params[i].byVal);
    Variant result = invokeProcedure(proc, me, pack.span());
    pack.writeBackElements();
    return result;
}

void Interpreter::packArgument(ArgPack &pack, size_t i, const Expr *a, Frame &f, bool byRef)
{
    pack.byRef[i] = false;
    if (!a) {
        pack.refs[i] = &pack.temps[i].emplace(Variant::missing());
        return;
    }
    if (byRef && !a->parenthesized) {
        if (Variant *ref = assignable(*a, f)) {
            pack.refs[i] = ref;
            pack.byRef[i] = true;
            return;
        }
        if (a->kind == ExprKind::Call) {
            const auto &call = static_cast<const CallExpr &>(*a);
            Variant *array = variable(*call.callee, f);
            if (array && array->isArray()) {
                std::vector<int32_t> index;
                for (const ExprPtr &e : call.args) {
                    if (!e)
                        vb::raise(vb::err::SubscriptOutOfRange);
                    index.push_back(subscript(eval(*e, f)));
                }
                pack.refs[i] = &pack.temps[i].emplace(array->asArray().at(index));
                pack.byRef[i] = true;
                pack.elements.push_back({i, array, std::move(index)});
                return;
            }
        }
    }
    pack.refs[i] = &pack.temps[i].emplace(Deferred{[&] { return eval(*a, f); }});
}

// Whether a call's arguments can go straight into the callee's frame: all but an array element
// passed by reference, which goes through an ArgPack to be written back after the call.
bool Interpreter::takesArgumentsInFrame(const Procedure &proc, const std::vector<ExprPtr> *args)
{
    if (!args)
        return true;
    for (size_t i = 0; i < args->size(); ++i) {
        const Expr *a = (*args)[i].get();
        if (a && a->kind == ExprKind::Call && !a->parenthesized && !proc.params[i].byVal)
            return false;
    }
    return true;
}

// A call whose arguments are evaluated in order straight into the callee's frame: a variable passed
// by reference is the frame's slot, any other value is the parameter itself.
[[gnu::always_inline]] inline Variant Interpreter::callWithFrame(const Procedure &proc,
                                                                ScriptObject *me,
                                                                const std::vector<ExprPtr> *args,
                                                                Frame &caller)
{
    const FrameScope frame(m_frames, proc.slotCount);
    Variant *values = frame.values();
    for (size_t i = 0; args && i < args->size(); ++i) {
        const Expr *a = (*args)[i].get();
        if (!a) {
            values[i + 1] = Variant::missing();
            continue;
        }
        if (a->access == Access::Evaluated) {
            if (a->kind == ExprKind::Binary)
                evalBinaryInto(static_cast<const BinaryExpr &>(*a), caller, values[i + 1]);
            else
                values[i + 1] = eval(*a, caller);
            continue;
        }
        if (!proc.params[i].byVal && !a->parenthesized)
            if (Variant *ref = assignable(*a, caller)) {
                frame.refs()[i + 1] = ref;
                continue;
            }
        if (const Variant *v = plainOperand(*a, caller))
            values[i + 1] = *v;
        else
            values[i + 1] = eval(*a, caller);
    }
    checkStack();
    return runFrame(proc, me, values, frame.refs());
}

Variant Interpreter::invokeProcedure(const Procedure &proc, ScriptObject *me,
                                     std::span<Variant *> args)
{
    if (args.size() != proc.params.size())
        vb::raise(vb::err::WrongArgumentCount);
    checkStack();
    const FrameScope frame(m_frames, proc.slotCount);
    for (size_t i = 0; i < args.size(); ++i) {
        if (proc.params[i].byVal)
            frame.values()[i + 1] = *args[i];
        else
            frame.refs()[i + 1] = args[i];
    }
    return runFrame(proc, me, frame.values(), frame.refs());
}

Variant Interpreter::runFrame(const Procedure &proc, ScriptObject *me, Variant *values,
                              Variant **frameSlots)
{
    Frame f;
    f.frameSlots = frameSlots;
    f.me = me;
    f.unit = proc.unit;
    f.procedure = &proc;
    execBlock(proc.body, f);
    return proc.returnsValue() ? std::move(values[0]) : Variant();
}

Variant Interpreter::invokeMember(ScriptObject &object, int memberIndex, vb::CallKind kind,
                                  std::span<Variant *> args)
{
    Entry entry(*this);
    const vb::DispatchRef keep(&object);
    const ClassInfo::Member &m = object.classInfo().members[memberIndex];
    if (m.field >= 0) {
        Variant &field = object.fields()[m.field];
        if (kind == vb::CallKind::PropertyLet || kind == vb::CallKind::PropertySet) {
            const bool isSet = kind == vb::CallKind::PropertySet;
            Variant value = *args.back();
            if (isSet && !value.isObject())
                vb::raise(vb::err::ObjectRequired);
            if (!isSet && value.isObject())
                value = defaultValue(value);
            if (args.size() == 1) {
                field = std::move(value);
                return {};
            }
            if (!field.isArray())
                vb::raise(vb::err::TypeMismatch);
            SmallBuffer<int32_t> index(args.size() - 1);
            for (size_t i = 0; i + 1 < args.size(); ++i)
                index[i] = subscript(*args[i]);
            field.mutableArray().at(std::span<const int32_t>(index.data(), index.size()))
                = std::move(value);
            return {};
        }
        if (args.empty())
            return field;
        if (field.isArray()) {
            SmallBuffer<int32_t> index(args.size());
            for (size_t i = 0; i < args.size(); ++i)
                index[i] = subscript(*args[i]);
            return field.asArray().at(std::span<const int32_t>(index.data(), index.size()));
        }
        if (field.isObject()) {
            SmallBuffer<Variant> values(args.size());
            for (size_t i = 0; i < args.size(); ++i)
                values[i] = *args[i];
            if (!field.objectPointer())
                vb::raise(vb::err::ObjectVariableNotSet);
            const vb::DispatchRef target = field.asObject();
            return target->invoke(vb::kDefaultMember, vb::CallKind::PropertyGet,
                                  {values.data(), values.size()});
        }
        vb::raise(vb::err::TypeMismatch);
    }
    const Procedure *p = nullptr;
    switch (kind) {
    case vb::CallKind::Method:
        p = m.method ? m.method : m.get;
        break;
    case vb::CallKind::PropertyGet:
        p = m.get ? m.get : m.method;
        break;
    case vb::CallKind::PropertyLet:
        p = m.let ? m.let : m.set;
        break;
    case vb::CallKind::PropertySet:
        p = m.set ? m.set : m.let;
        break;
    }
    if (!p)
        vb::raise(vb::err::ObjectDoesNotSupportProperty);
    return invokeProcedure(*p, &object, args);
}

void Interpreter::construct(ScriptObject &object)
{
    if (const Procedure *init = object.classInfo().initialize)
        invokeProcedure(*init, &object, {});
}

void Interpreter::destruct(ScriptObject &object)
{
    const Procedure *term = object.classInfo().terminate;
    if (!term)
        return;
    Entry entry(*this);
    // Objects dropped while a timed-out run unwinds still get to clean up (close what they
    // opened), within kTicksPerCheck rounds and calls, shared with the cleanups theirs set off
    // (a Class_Terminate that drops objects of its own class would otherwise branch on for
    // ever); the code that dropped them then goes on with the rounds it had left.
    const bool budget = m_timedOut && !m_cleaningUp;
    const uint32_t ticksLeft = m_ticksLeft;
    if (budget) {
        m_ticksLeft = kTicksPerCheck;
        m_cleaningUp = true;
    }
    try {
        invokeProcedure(*term, &object, {});
    } catch (const vb::Error &) {
        // An error in Class_Terminate has nowhere to go: the statement that dropped the last
        // reference has finished. A timeout it met stops the run at its next round or call, or
        // when it returns to the host.
    }
    if (budget) {
        m_cleaningUp = false;
        m_ticksLeft = ticksLeft;
    }
}

// ---- ProcedureReference

ProcedureReference::ProcedureReference(const Procedure &procedure,
                                       std::shared_ptr<const CodeUnit> unit,
                                       std::weak_ptr<Interpreter> engine)
    : m_procedure(procedure), m_unit(std::move(unit)), m_engine(std::move(engine))
{
}

int ProcedureReference::memberId(const QString &) const
{
    return vb::kUnknownMember;
}

Variant ProcedureReference::invoke(int memberId, vb::CallKind kind, std::span<Variant> args)
{
    const auto engine = m_engine.lock();
    if (!engine || memberId != vb::kDefaultMember || kind == vb::CallKind::PropertyLet
        || kind == vb::CallKind::PropertySet)
        vb::raise(vb::err::ObjectDoesNotSupportProperty);
    return engine->invokeReference(m_procedure, args);
}

// ---- ScriptObject

ScriptObject::ScriptObject(const ClassInfo &cls, std::shared_ptr<const CodeUnit> unit,
                           std::weak_ptr<Interpreter> engine)
    : m_class(cls), m_unit(std::move(unit)), m_engine(std::move(engine)),
      m_engineRaw(m_engine.lock().get()), m_fields(cls.fields.size())
{
    for (size_t i = 0; i < cls.fields.size(); ++i) {
        const FieldDecl &d = cls.fields[i];
        if (!d.isArray)
            continue;
        std::vector<vb::ArrayBound> bounds;
        for (int upper : d.dims)
            bounds.push_back({0, upper + 1});
        m_fields[i] = bounds.empty() ? Variant(std::make_shared<vb::SafeArray>())
                                     : Variant(std::make_shared<vb::SafeArray>(std::move(bounds)));
    }
}

ScriptObject::~ScriptObject()
{
    // Class_Terminate may pass Me around; the extra reference keeps those from deleting us again.
    addRef();
    if (auto engine = m_engine.lock())
        engine->destruct(*this);
    releaseValues(m_fields);
}

int ScriptObject::memberId(const QString &name) const
{
    const int index = m_class.memberIndex.value(name.toLower(), -1);
    if (index < 0 || !m_class.members[index].isPublic)
        return vb::kUnknownMember;
    return index + 1;
}

Variant ScriptObject::invoke(int memberId, vb::CallKind kind, std::span<Variant> args)
{
    const auto engine = m_engine.lock();
    if (!engine)
        vb::raise(vb::err::ObjectDoesNotSupportProperty, m_class.name);
    const int index = memberId == vb::kDefaultMember ? m_class.defaultMember : memberId - 1;
    if (index < 0 || index >= static_cast<int>(m_class.members.size()))
        vb::raise(vb::err::ObjectDoesNotSupportProperty, m_class.name);
    SmallBuffer<Variant *> refs(args.size());
    for (size_t i = 0; i < args.size(); ++i)
        refs[i] = &args[i];
    return engine->invokeMember(*this, index, kind, {refs.data(), refs.size()});
}

} // namespace vbscript
