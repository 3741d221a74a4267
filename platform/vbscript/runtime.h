#pragma once

// The state a script runs against: global slots, the host's named objects and the classes the code
// defined. The resolver binds names into it; the interpreter reads and writes it.

#include "ast.h"

#include "vb/dispatch.h"

#include <memory>

namespace vbscript {

class Interpreter;

struct GlobalSlot {
    QString name;
    vb::Variant value;
    const Procedure *procedure = nullptr; // a global Sub or Function: the name calls it
    bool isConst = false;
    bool isFixedArray = false; // declared with its size (Dim a(9)): ReDim refuses it
    // Declared (Dim, Const, a procedure) or, when only script-level code used the name, assigned
    // by that code: from then on a procedure's undeclared use of the name means this variable.
    bool exists = false;
};

struct NamedObject {
    QString name;
    vb::DispatchRef object;
    bool globalMembers = false;
};

struct Environment {
    // Each slot on its own: slots never move, so a by-reference argument may point into one while
    // code adds globals (ExecuteGlobal).
    std::vector<std::unique_ptr<GlobalSlot>> globals;
    QHash<QString, int> globalIndex; // lower-case name -> slot
    std::vector<NamedObject> objects;
    QHash<QString, int> objectIndex; // lower-case name -> object
    QHash<QString, const ClassInfo *> classes;
    // Global procedures in the order the code defined them (a redefinition keeps its place).
    std::vector<const Procedure *> procedureOrder;

    GlobalSlot &global(int index) { return *globals[index]; }
    int findGlobal(const QString &name) const { return globalIndex.value(name.toLower(), -1); }
    // The slot of a global name, made when missing; `declared` marks it as existing.
    int declareGlobal(const QString &name, bool declared);
    void defineProcedure(const Procedure *procedure);
    // The first object added with global members that has a member of this name.
    Binding hostMember(const QString &name) const;
};

// An instance of a class defined in script. Hosts and TypeName see it as any Dispatch object.
class ScriptObject final : public vb::Dispatch {
public:
    ScriptObject(const ClassInfo &cls, std::shared_ptr<const CodeUnit> unit,
                 std::weak_ptr<Interpreter> engine);
    ~ScriptObject() override;

    int memberId(const QString &name) const override;
    vb::Variant invoke(int memberId, vb::CallKind kind, std::span<vb::Variant> args) override;
    QString className() const override { return m_class.name; }

    const ClassInfo &classInfo() const { return m_class; }
    std::vector<vb::Variant> &fields() { return m_fields; }
    Interpreter *engine() const { return m_engineRaw; }

private:
    const ClassInfo &m_class;
    std::shared_ptr<const CodeUnit> m_unit; // keeps the class's code alive
    std::weak_ptr<Interpreter> m_engine;
    Interpreter *m_engineRaw;
    std::vector<vb::Variant> m_fields;
};

// What GetRef returns: calling its default member runs the procedure (event handlers, callbacks).
class ProcedureReference final : public vb::Dispatch {
public:
    ProcedureReference(const Procedure &procedure, std::shared_ptr<const CodeUnit> unit,
                       std::weak_ptr<Interpreter> engine);

    int memberId(const QString &name) const override;
    vb::Variant invoke(int memberId, vb::CallKind kind, std::span<vb::Variant> args) override;
    QString className() const override { return QStringLiteral("Object"); }

private:
    const Procedure &m_procedure;
    std::shared_ptr<const CodeUnit> m_unit;
    std::weak_ptr<Interpreter> m_engine;
};

} // namespace vbscript
