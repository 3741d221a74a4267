/*
 * Binds every name in a parsed code unit to where it lives at run time: a frame slot, a global
 * slot, a class field or method, a named object, a builtin or a host member. It also builds each
 * class's member table. run works in a fixed order: class tables, then procedures registered as
 * globals, then top-level declarations made globals, then the top level and every procedure body.
 * Each body is walked depth-first by one Resolver whose per-procedure state is reset at each
 * start; the walk writes bindings, access kinds, frame slots and flags into the tree. Errors found
 * here throw syntax ScriptErrors, and Environment's tables are keyed by lower-case names.
 */
#include "resolver.h"

#include "builtins.h"
#include "scripterror.h"

#include <QSet>

namespace vbscript {

namespace {

class Resolver {
public:
    Resolver(CodeUnit &unit, Environment &env, const Procedure *enclosing)
        : m_unit(unit), m_env(env), m_enclosing(enclosing)
    {
    }

    // The order matters: classes come first so member lookups work, and all top-level declarations
    // become globals before any body is walked, so a procedure sees a global declared later in the
    // text as existing.
    void run()
    {
        for (auto &cls : m_unit.classes)
            buildClass(*cls);
        for (auto &proc : m_unit.procedures)
            m_env.defineProcedure(proc.get());
        declareTopLevel(m_unit.topLevel->body);
        // The top level runs with the enclosing procedure's owner as its class, so Me and that
        // class's fields resolve in code run inside a method's frame.
        procedure(*m_unit.topLevel, m_enclosing ? m_enclosing->owner : nullptr);
        for (auto &proc : m_unit.procedures)
            procedure(*proc, nullptr);
        for (auto &cls : m_unit.classes)
            for (auto &proc : cls->procedures)
                procedure(*proc, cls.get());
    }

private:
    // A line outside the unit's text still throws, just with an empty source line.
    [[noreturn]] void fail(int number, int line, int column) const
    {
        const QString text
            = line >= 1 && line <= m_unit.lines.size() ? m_unit.lines[line - 1] : QString();
        throw ScriptError(ErrorKind::Syntax, number, line, column, text);
    }

    // Fields and procedures are merged by lower-case name into one Member each, so Property Get,
    // Let and Set of one name share a Member. Filling an accessor kind twice, or giving a
    // procedure a field's name, is NameRedefined.
    void buildClass(ClassInfo &cls)
    {
        // The Member keeps the spelling and visibility of the first declaration seen; later ones
        // only find it.
        auto member = [&](const QString &name, bool isPublic) -> ClassInfo::Member & {
            const QString key = name.toLower();
            auto it = cls.memberIndex.constFind(key);
            if (it != cls.memberIndex.constEnd())
                return cls.members[*it];
            cls.memberIndex.insert(key, static_cast<int>(cls.members.size()));
            cls.members.push_back({name, isPublic});
            return cls.members.back();
        };
        // Fields go in before procedures so that a procedure with a field's name finds m.field set
        // and fails.
        for (int i = 0; i < static_cast<int>(cls.fields.size()); ++i) {
            ClassInfo::Member &m = member(cls.fields[i].name, cls.fields[i].isPublic);
            m.field = i;
        }
        for (auto &proc : cls.procedures) {
            const QString lower = proc->name.toLower();
            // Class_Initialize and Class_Terminate count only as Subs, and they still also become
            // ordinary members below.
            if (lower == u"class_initialize" && proc->kind == ProcKind::Sub)
                cls.initialize = proc.get();
            else if (lower == u"class_terminate" && proc->kind == ProcKind::Sub)
                cls.terminate = proc.get();
            ClassInfo::Member &m = member(proc->name, proc->isPublic);
            Procedure **place = nullptr;
            switch (proc->kind) {
            case ProcKind::Sub:
            case ProcKind::Function:
                place = &m.method;
                break;
            case ProcKind::PropertyGet:
                place = &m.get;
                break;
            case ProcKind::PropertyLet:
                place = &m.let;
                break;
            case ProcKind::PropertySet:
                place = &m.set;
                break;
            // TopLevel leaves place null, which the check below turns into NameRedefined.
            case ProcKind::TopLevel:
                break;
            }
            if (!place || *place || m.field >= 0)
                fail(err::NameRedefined, proc->line, proc->column);
            *place = proc.get();
            // A member is public when any one of its accessors is.
            m.isPublic = m.isPublic || proc->isPublic;
            if (proc->isDefault) {
                // Several accessors of one property may all be Default, since they share one
                // member index; only a second member fails.
                if (cls.defaultMember >= 0 && cls.defaultMember != cls.memberIndex.value(lower))
                    fail(err::MultipleDefaults, proc->line, proc->column);
                cls.defaultMember = cls.memberIndex.value(lower);
            }
        }
        m_env.classes.insert(cls.name.toLower(), &cls);
    }

    // Dim, Public, Private and Const at the top level make globals, wherever they stand.
    void declareTopLevel(const Block &body)
    {
        // Passing true marks each slot as existing, which keeps procedures from treating these
        // names as Dynamic.
        forEachDeclaration(body, [&](const QString &name, bool fixedArray) {
            const int slot = m_env.declareGlobal(name, true);
            if (fixedArray)
                m_env.global(slot).isFixedArray = true;
        });
    }

    // Recurses into every nested block, so a Dim inside a loop or If declares the name for the
    // whole procedure or script. Const counts through its Assign statement, ReDim does not count,
    // and a Dim with dimensions reports a fixed array.
    template <class F> void forEachDeclaration(const Block &body, const F &declare)
    {
        for (const StmtPtr &s : body) {
            switch (s->kind) {
            case StmtKind::Dim:
                for (const DimVar &v : static_cast<const DimStmt &>(*s).vars)
                    declare(v.name->name, !v.dims.empty());
                break;
            case StmtKind::Assign: {
                const auto &a = static_cast<const AssignStmt &>(*s);
                if (a.isConst)
                    declare(static_cast<const NameExpr &>(*a.target).name, false);
                break;
            }
            case StmtKind::If: {
                const auto &i = static_cast<const IfStmt &>(*s);
                for (const auto &b : i.branches)
                    forEachDeclaration(b.body, declare);
                forEachDeclaration(i.elseBody, declare);
                break;
            }
            case StmtKind::Select: {
                const auto &sel = static_cast<const SelectStmt &>(*s);
                for (const auto &c : sel.cases)
                    forEachDeclaration(c.body, declare);
                forEachDeclaration(sel.elseBody, declare);
                break;
            }
            case StmtKind::For:
                forEachDeclaration(static_cast<const ForStmt &>(*s).body, declare);
                break;
            case StmtKind::ForEach:
                forEachDeclaration(static_cast<const ForEachStmt &>(*s).body, declare);
                break;
            case StmtKind::Do:
                forEachDeclaration(static_cast<const DoStmt &>(*s).body, declare);
                break;
            case StmtKind::With:
                forEachDeclaration(static_cast<const WithStmt &>(*s).body, declare);
                break;
            default:
                break;
            }
        }
    }

    // ---- one procedure
    void procedure(Procedure &proc, ClassInfo *cls)
    {
        // All per-procedure state is cleared because one Resolver walks every procedure of the
        // unit in turn.
        m_proc = &proc;
        m_class = cls;
        m_locals.clear();
        m_dynamic.clear();
        m_fixedLocals.clear();
        m_withSlots.clear();
        const bool topLevel = proc.kind == ProcKind::TopLevel;
        // Slot 0 is kept for the result, so parameters start at 1: in Function F(a, b), a is 1, b
        // is 2, slotCount starts at 3, and F maps to 0.
        int slot = 1;
        for (const Param &p : proc.params) {
            if (m_locals.contains(p.name.toLower()))
                fail(err::NameRedefined, proc.line, proc.column);
            m_locals.insert(p.name.toLower(), slot++);
        }
        proc.slotCount = slot;
        // At the top level, declarations were already made globals by declareTopLevel, so only
        // procedures give them frame slots.
        if (!topLevel)
            forEachDeclaration(proc.body, [&](const QString &name, bool fixedArray) {
                const int slot = local(name);
                if (fixedArray)
                    m_fixedLocals.insert(slot);
            });
        block(proc.body);
        // Copied onto the procedure so a later unit with this procedure as its enclosing one can
        // reach its slots.
        proc.localSlots = m_locals;
        proc.dynamicGlobals = m_dynamic;
        // The result name goes in only after the walk: m_locals never holds it, and bind reaches
        // slot 0 through isOwnResult instead.
        if (proc.returnsValue())
            proc.localSlots.insert(proc.name.toLower(), 0);
        m_proc = nullptr;
    }

    // Returns the existing slot for a name, or else appends one past every slot handed out so far,
    // With slots included.
    int local(const QString &name)
    {
        const QString key = name.toLower();
        auto it = m_locals.constFind(key);
        if (it != m_locals.constEnd())
            return *it;
        const int slot = m_proc->slotCount++;
        m_locals.insert(key, slot);
        return slot;
    }

    bool isFixedArray(const Binding &b)
    {
        switch (b.kind) {
        case Binding::Kind::Local:
            // Field reads m_class without a check; this holds because only global() makes Field
            // bindings, and only when a class is set.
            return !isTopLevel() && m_fixedLocals.contains(b.index);
        case Binding::Kind::Global:
            return m_env.global(b.index).isFixedArray;
        case Binding::Kind::Field:
            return !m_class->fields[b.index].dims.empty();
        default:
            return false;
        }
    }

    bool isTopLevel() const { return m_proc->kind == ProcKind::TopLevel; }

    // Whether `name` inside a Function or Property Get is the procedure's own result.
    bool isOwnResult(const QString &lower) const
    {
        return m_proc->returnsValue() && m_proc->name.toLower() == lower;
    }

    // Lookup order is the procedure's own result, its Dynamic names, its locals, the enclosing
    // frame (top level only), then global(). Only if all of these miss is an undeclared name
    // created, or left Undefined under Option Explicit.
    Binding bind(const QString &name, bool declareIfMissing)
    {
        const QString lower = name.toLower();
        if (!isTopLevel()) {
            if (isOwnResult(lower))
                return {Binding::Kind::Local, 0};
            if (const int g = m_dynamic.value(lower, -1); g >= 0)
                return {Binding::Kind::Dynamic, g, m_locals.value(lower)};
            auto it = m_locals.constFind(lower);
            if (it != m_locals.constEnd())
                return {Binding::Kind::Local, *it};
        }
        if (isTopLevel() && m_enclosing) {
            const int slot = m_enclosing->localSlots.value(lower, -1);
            // A Dynamic name of the enclosing frame wins over its plain local; slot stays -1 when
            // the enclosing frame has no such local.
            if (const int g = m_enclosing->dynamicGlobals.value(lower, -1); g >= 0)
                return {Binding::Kind::EnclosingDynamic, g, slot};
            if (slot >= 0)
                return {Binding::Kind::Enclosing, slot};
        }
        if (Binding b = global(lower); b.kind != Binding::Kind::Unresolved) {
            // Script-level code that only uses the name has not made the variable yet: until it
            // assigns it, an assignment here makes a local, as the language decides at run time.
            if (b.kind == Binding::Kind::Global && !isTopLevel() && !m_unit.optionExplicit
                && !m_env.global(b.index).exists) {
                m_dynamic.insert(lower, b.index);
                // Example: without Option Explicit, script code that only assigns x leaves the
                // global x not existing, so a Sub using x gets Dynamic with x's global index and a
                // fresh local slot.
                return {Binding::Kind::Dynamic, b.index, local(name)};
            }
            return b;
        }
        // Under Option Explicit an unknown name becomes Undefined here instead of failing at once;
        // Dim, ReDim and Const pass declareIfMissing to escape this.
        if (m_unit.optionExplicit && !declareIfMissing)
            return {Binding::Kind::Undefined};
        // Implicit script-level names become globals that do not yet exist, which is what makes
        // procedures bind them as Dynamic.
        if (isTopLevel())
            return {Binding::Kind::Global, m_env.declareGlobal(name, false)};
        return {Binding::Kind::Local, local(name)};
    }

    // Everything outside the procedure's own frame, nearest first.
    Binding global(const QString &lower)
    {
        if (m_class) {
            auto it = m_class->memberIndex.constFind(lower);
            if (it != m_class->memberIndex.constEnd()) {
                const ClassInfo::Member &m = m_class->members[*it];
                // A Method binding carries the member index, not a procedure, so Property
                // accessors and methods share it.
                return m.field >= 0 ? Binding{Binding::Kind::Field, m.field}
                                    : Binding{Binding::Kind::Method, *it};
            }
        }
        if (const int g = m_env.findGlobal(lower); g >= 0)
            return {Binding::Kind::Global, g};
        if (const int o = m_env.objectIndex.value(lower, -1); o >= 0)
            return {Binding::Kind::NamedObject, o};
        // A host object's lent members come after the language's functions: a control's "Left"
        // position must never stand for Left(text, n).
        if (const int f = findBuiltin(lower); f >= 0)
            return {Binding::Kind::Builtin, f};
        if (Binding b = m_env.hostMember(lower); b.kind != Binding::Kind::Unresolved)
            return b;
        return {};
    }

    void name(NameExpr &e, bool declareIfMissing = false)
    {
        // A binding set earlier, as for a recursive call, is kept.
        if (e.binding.kind == Binding::Kind::Unresolved)
            e.binding = bind(e.name, declareIfMissing);
        switch (e.binding.kind) {
        case Binding::Kind::Local:
            e.access = Access::Local;
            break;
        case Binding::Kind::Global:
            e.access = Access::Global;
            // The pointer stays valid as globals grows, because each GlobalSlot sits behind its
            // own unique_ptr.
            e.global = &m_env.global(e.binding.index);
            break;
        case Binding::Kind::Field:
        case Binding::Kind::Enclosing:
        case Binding::Kind::Dynamic:
        case Binding::Kind::EnclosingDynamic:
        // Method, NamedObject, Builtin and HostMember bindings leave access as it was.
        case Binding::Kind::Undefined:
            e.access = Access::Other;
            break;
        default:
            break;
        }
    }

    void block(Block &body)
    {
        for (StmtPtr &s : body)
            statement(*s);
    }

    void statement(Stmt &s)
    {
        switch (s.kind) {
        case StmtKind::Call:
            expr(*static_cast<CallStmt &>(s).call);
            break;
        case StmtKind::Assign: {
            auto &a = static_cast<AssignStmt &>(s);
            expr(*a.value);
            if (a.target->kind == ExprKind::Name)
                name(static_cast<NameExpr &>(*a.target), a.isConst);
            else
                expr(*a.target);
            // intoName marks only a plain assignment to a bare name: no Set, no Const, no result
            // target and no appended pieces.
            a.intoName = a.target->kind == ExprKind::Name && !a.isSet && !a.isConst
                         && !a.isResult && a.appendPieces == 0;
            break;
        }
        case StmtKind::Dim:
            for (DimVar &v : static_cast<DimStmt &>(s).vars) {
                name(*v.name, true);
                for (ExprPtr &d : v.dims)
                    expr(*d);
            }
            break;
        case StmtKind::ReDim:
            for (DimVar &v : static_cast<ReDimStmt &>(s).vars) {
                name(*v.name, true);
                // The flag is worked out here, where the binding kind says which table records the
                // dimensions.
                v.fixedArray = isFixedArray(v.name->binding);
                for (ExprPtr &d : v.dims)
                    expr(*d);
            }
            break;
        case StmtKind::Erase: {
            auto &erase = static_cast<EraseStmt &>(s);
            expr(*erase.target);
            // Only a bare name gets the fixed-array check; any other Erase target keeps the flag
            // as it was.
            if (erase.target->kind == ExprKind::Name)
                erase.fixedArray
                    = isFixedArray(static_cast<const NameExpr &>(*erase.target).binding);
            break;
        }
        case StmtKind::If: {
            auto &i = static_cast<IfStmt &>(s);
            for (auto &b : i.branches) {
                expr(*b.condition);
                block(b.body);
            }
            block(i.elseBody);
            break;
        }
        case StmtKind::Select: {
            auto &sel = static_cast<SelectStmt &>(s);
            expr(*sel.subject);
            for (auto &c : sel.cases) {
                for (ExprPtr &v : c.values)
                    expr(*v);
                block(c.body);
            }
            block(sel.elseBody);
            break;
        }
        case StmtKind::For: {
            auto &f = static_cast<ForStmt &>(s);
            expr(*f.variable);
            expr(*f.from);
            expr(*f.to);
            if (f.step)
                expr(*f.step);
            block(f.body);
            break;
        }
        case StmtKind::ForEach: {
            auto &f = static_cast<ForEachStmt &>(s);
            expr(*f.variable);
            expr(*f.collection);
            block(f.body);
            break;
        }
        case StmtKind::Do: {
            auto &d = static_cast<DoStmt &>(s);
            if (d.condition)
                expr(*d.condition);
            block(d.body);
            break;
        }
        case StmtKind::With: {
            auto &w = static_cast<WithStmt &>(s);
            expr(*w.object);
            // Each With gets a fresh frame slot that is never reused, so nested and sequential
            // Withs never share one, even at the top level.
            w.slot = m_proc->slotCount++;
            m_withSlots.push_back(w.slot);
            block(w.body);
            // Popped so that a leading-dot member after End With binds to the outer With, or to
            // none.
            m_withSlots.pop_back();
            break;
        }
        case StmtKind::Exit:
        case StmtKind::OnError:
            break;
        }
    }

    void expr(Expr &e)
    {
        switch (e.kind) {
        case ExprKind::Literal:
            e.access = Access::Literal;
            break;
        case ExprKind::Name:
            name(static_cast<NameExpr &>(e));
            break;
        case ExprKind::Member: {
            auto &m = static_cast<MemberExpr &>(e);
            if (m.object)
                expr(*m.object);
            else if (!m_withSlots.empty())
                m.withSlot = m_withSlots.back();
            break;
        }
        case ExprKind::Call: {
            auto &c = static_cast<CallExpr &>(e);
            if (c.callee->kind == ExprKind::Name) {
                // Inside a function, its own name with arguments calls it again.
                auto &n = static_cast<NameExpr &>(*c.callee);
                // Example: inside Function Fact(n), Fact(n - 1) binds to Fact itself through
                // global(), or to slot 0 if nothing outside is found. A bare Fact, or Fact() with
                // no arguments, stays the result slot.
                if (n.binding.kind == Binding::Kind::Unresolved && isOwnResult(n.name.toLower())
                    && !c.args.empty()) {
                    n.binding = global(n.name.toLower());
                    if (n.binding.kind == Binding::Kind::Unresolved)
                        n.binding = {Binding::Kind::Local, 0};
                }
            }
            expr(*c.callee);
            for (ExprPtr &a : c.args)
                if (a)
                    expr(*a);
            break;
        }
        case ExprKind::Unary:
            expr(*static_cast<UnaryExpr &>(e).operand);
            break;
        case ExprKind::Binary: {
            auto &b = static_cast<BinaryExpr &>(e);
            expr(*b.left);
            expr(*b.right);
            break;
        }
        // The class name after New is not looked up here.
        case ExprKind::New:
            break;
        case ExprKind::Me:
            // Me is accepted wherever a class is set, including a top level run inside a method's
            // frame.
            if (!m_class)
                fail(err::InvalidUseOfMe, e.line, e.column);
            break;
        }
    }

    CodeUnit &m_unit;
    Environment &m_env;
    const Procedure *m_enclosing;
    Procedure *m_proc = nullptr;
    ClassInfo *m_class = nullptr;
    QHash<QString, int> m_locals;
    QHash<QString, int> m_dynamic; // lower-case name -> global slot, for Dynamic bindings
    // Innermost With last; its slot is what a leading-dot member uses.
    std::vector<int> m_withSlots;
    // Local slots of procedure Dims with dimensions, for the fixed-array checks of ReDim and
    // Erase.
    QSet<int> m_fixedLocals;
};

} // namespace

// Lookup ignores case and keeps the first spelling; passing declared only ever sets exists, never
// clears it, and the same name always returns the same index.
int Environment::declareGlobal(const QString &name, bool declared)
{
    const QString key = name.toLower();
    int index = globalIndex.value(key, -1);
    if (index < 0) {
        index = static_cast<int>(globals.size());
        globals.push_back(std::make_unique<GlobalSlot>());
        globals.back()->name = name;
        globalIndex.insert(key, index);
    }
    if (declared)
        globals[index]->exists = true;
    return index;
}

// Redefining a procedure replaces it in place in procedureOrder, keeping its original position,
// and resets the slot's value to a default Variant.
void Environment::defineProcedure(const Procedure *procedure)
{
    const int index = declareGlobal(procedure->name, true);
    GlobalSlot &slot = global(index);
    if (slot.procedure) {
        for (const Procedure *&p : procedureOrder)
            if (p == slot.procedure)
                p = procedure;
    } else {
        procedureOrder.push_back(procedure);
    }
    slot.procedure = procedure;
    slot.value = vb::Variant();
}

// The first named object in list order that lends global members and knows the name wins; the
// binding holds the object index and the member id.
Binding Environment::hostMember(const QString &name) const
{
    for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
        const NamedObject &o = objects[i];
        if (!o.globalMembers || !o.object)
            continue;
        const int id = o.object->memberId(name);
        if (id != vb::kUnknownMember)
            return {Binding::Kind::HostMember, i, id};
    }
    return {};
}

// enclosing may be null; when it is set, the unit's top level can reach that procedure's locals
// and Dynamic names.
void resolveUnit(CodeUnit &unit, Environment &env, const Procedure *enclosing)
{
    Resolver(unit, env, enclosing).run();
}

} // namespace vbscript
