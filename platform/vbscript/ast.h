#pragma once

// The syntax tree the parser builds and the resolver annotates with bindings. The interpreter walks
// it; nothing in it is looked up by name once the resolver is done.

#include "vb/variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace vbscript {

struct Procedure;
struct ClassInfo;
struct GlobalSlot;

enum class ExprKind : uint8_t { Literal, Name, Member, Call, Unary, Binary, New, Me };

enum class BinOp : uint8_t {
    Power,
    Multiply,
    Divide,
    IntDivide,
    Mod,
    Add,
    Subtract,
    Concat,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    Is,
    And,
    Or,
    Xor,
    Eqv,
    Imp
};
enum class UnOp : uint8_t { Negate, Plus, Not };

// What a name stands for, decided by the resolver.
struct Binding {
    enum class Kind : uint8_t {
        Unresolved,
        Local,       // index: slot of the running procedure's frame
        Global,      // index: global slot (a variable, a constant or a procedure)
        Field,       // index: field of Me
        Method,      // index: member of Me's class
        NamedObject, // index: object added by the host
        HostMember,  // index: global object, member: its member id
        Builtin,     // index: built-in function
        Undefined,   // Option Explicit is on and nothing declares the name
        Enclosing,   // index: slot of the procedure that ran Eval or Execute on this code
        // A name a procedure uses without declaring it while script-level code also uses it
        // undeclared: index: that global slot, member: the procedure's local slot, taken until
        // script-level code has assigned the global. EnclosingDynamic: the same name seen by Eval
        // or Execute in that procedure, member: the procedure's slot.
        Dynamic,
        EnclosingDynamic,
    };
    Kind kind = Kind::Unresolved;
    int index = -1;
    int member = -1;
};

// How the interpreter reads an expression's value in place, decided once by the resolver so that
// running it does not sort out the expression again.
enum class Access : uint8_t {
    Evaluated, // anything that runs: calls, operators, members
    Literal,   // the literal's value
    Local,     // a slot of the running frame
    Global,    // a global slot (a procedure there is called instead)
    Other,     // another kind of variable: a field, an enclosing or a Dynamic local, a late global
};

struct Expr {
    explicit Expr(ExprKind k) : kind(k) {}
    virtual ~Expr() = default;
    ExprKind kind;
    Access access = Access::Evaluated;
    bool parenthesized = false; // "(x)": passed by value even to a ByRef parameter
    uint16_t depth = 1;         // levels of the tree from here down, leaves counting 1
    int line = 0;
    int column = 0;
};
using ExprPtr = std::unique_ptr<Expr>;

struct LiteralExpr : Expr {
    LiteralExpr() : Expr(ExprKind::Literal) {}
    vb::Variant value;
};

struct NameExpr : Expr {
    NameExpr() : Expr(ExprKind::Name) {}
    QString name;
    Binding binding;
    GlobalSlot *global = nullptr; // a Global binding's slot, which never moves
};

// A remembered member id for one call site: another instance of the same script class skips the
// name lookup.
struct MemberCache {
    const ClassInfo *cls = nullptr;
    int id = -1;
};

struct MemberExpr : Expr {
    MemberExpr() : Expr(ExprKind::Member) {}
    ExprPtr object; // null inside With: the With object
    int withSlot = -1;
    QString name;
    mutable MemberCache cache;
};

struct CallExpr : Expr {
    CallExpr() : Expr(ExprKind::Call) {}
    ExprPtr callee;
    std::vector<ExprPtr> args; // a null entry is an argument left out
};

struct UnaryExpr : Expr {
    UnaryExpr() : Expr(ExprKind::Unary) {}
    UnOp op = UnOp::Negate;
    ExprPtr operand;
};

struct BinaryExpr : Expr {
    BinaryExpr() : Expr(ExprKind::Binary) {}
    BinOp op = BinOp::Add;
    ExprPtr left;
    ExprPtr right;
};

struct NewExpr : Expr {
    NewExpr() : Expr(ExprKind::New) {}
    QString className;
};

struct MeExpr : Expr {
    MeExpr() : Expr(ExprKind::Me) {}
};

enum class StmtKind : uint8_t {
    Call,
    Assign,
    Dim,
    ReDim,
    Erase,
    If,
    Select,
    For,
    ForEach,
    Do,
    Exit,
    With,
    OnError
};

struct Stmt {
    explicit Stmt(StmtKind k) : kind(k) {}
    virtual ~Stmt() = default;
    StmtKind kind;
    int line = 0;
    int column = 0;
};
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

struct CallStmt : Stmt {
    CallStmt() : Stmt(StmtKind::Call) {}
    ExprPtr call; // a Name, Member or Call expression
};

struct AssignStmt : Stmt {
    AssignStmt() : Stmt(StmtKind::Assign) {}
    ExprPtr target;
    ExprPtr value;
    bool isSet = false;
    bool isConst = false;  // Const: the one assignment a constant gets
    bool isResult = false; // Eval's result: any value, objects included, as it is
    // "s = s & a & b": the pieces a left-leaning chain of & adds to the target's own name (0: none).
    uint16_t appendPieces = 0;
    // "x = value": a value into a name (no Set, Const, append or Eval result). Set by the resolver.
    bool intoName = false;
};

struct DimVar {
    std::unique_ptr<NameExpr> name;
    bool isArray = false;      // declared with parentheses
    std::vector<ExprPtr> dims; // upper bounds; empty for "x()"
    bool fixedArray = false;   // ReDim: set by the resolver when Dim gave the array its size
};

struct DimStmt : Stmt {
    DimStmt() : Stmt(StmtKind::Dim) {}
    std::vector<DimVar> vars; // only arrays with bounds do anything at run time
};

struct ReDimStmt : Stmt {
    ReDimStmt() : Stmt(StmtKind::ReDim) {}
    bool preserve = false;
    std::vector<DimVar> vars;
};

struct EraseStmt : Stmt {
    EraseStmt() : Stmt(StmtKind::Erase) {}
    ExprPtr target;
    bool fixedArray = false; // set by the resolver: a fixed array keeps its size, its elements reset
};

struct IfStmt : Stmt {
    IfStmt() : Stmt(StmtKind::If) {}
    struct Branch {
        ExprPtr condition;
        Block body;
    };
    std::vector<Branch> branches;
    Block elseBody;
};

struct SelectStmt : Stmt {
    SelectStmt() : Stmt(StmtKind::Select) {}
    struct Case {
        std::vector<ExprPtr> values;
        Block body;
    };
    ExprPtr subject;
    std::vector<Case> cases;
    bool hasElse = false;
    Block elseBody;
};

struct ForStmt : Stmt {
    ForStmt() : Stmt(StmtKind::For) {}
    ExprPtr variable;
    ExprPtr from;
    ExprPtr to;
    ExprPtr step; // null: 1
    Block body;
};

struct ForEachStmt : Stmt {
    ForEachStmt() : Stmt(StmtKind::ForEach) {}
    ExprPtr variable;
    ExprPtr collection;
    Block body;
};

struct DoStmt : Stmt {
    DoStmt() : Stmt(StmtKind::Do) {}
    ExprPtr condition; // null: loops until Exit Do
    bool testFirst = true;
    bool until = false;
    bool isWhileWend = false; // Exit Do does not leave While ... Wend
    Block body;
};

enum class ExitKind : uint8_t { Do, For, Procedure };

struct ExitStmt : Stmt {
    ExitStmt() : Stmt(StmtKind::Exit) {}
    ExitKind what = ExitKind::Procedure;
};

struct WithStmt : Stmt {
    WithStmt() : Stmt(StmtKind::With) {}
    ExprPtr object;
    int slot = -1; // the frame slot that holds the object
    Block body;
};

struct OnErrorStmt : Stmt {
    OnErrorStmt() : Stmt(StmtKind::OnError) {}
    bool resumeNext = false;
};

enum class ProcKind : uint8_t { Sub, Function, PropertyGet, PropertyLet, PropertySet, TopLevel };

struct Param {
    QString name;
    bool byVal = false;
};

struct Procedure {
    QString name;
    ProcKind kind = ProcKind::Sub;
    std::vector<Param> params;
    Block body;
    bool isPublic = true;
    bool isDefault = false;
    int line = 0;
    int column = 0;
    ClassInfo *owner = nullptr;
    const struct CodeUnit *unit = nullptr; // for the source text of error positions
    // Set by the resolver: slot 0 holds the result, 1..params the parameters, then the locals.
    int slotCount = 1;
    QHash<QString, int> localSlots;     // lower-case name -> slot, for Eval and Execute inside it
    QHash<QString, int> dynamicGlobals; // lower-case name -> global slot of its Dynamic locals
    bool returnsValue() const
    {
        return kind == ProcKind::Function || kind == ProcKind::PropertyGet;
    }
};

struct FieldDecl {
    QString name;
    bool isPublic = true;
    bool isArray = false;
    std::vector<int> dims;
};

struct ClassInfo {
    QString name;
    const struct CodeUnit *unit = nullptr;
    std::vector<FieldDecl> fields;
    std::vector<std::unique_ptr<Procedure>> procedures;

    // Built by the resolver. Member ids seen by callers are index + 1.
    struct Member {
        QString name;
        bool isPublic = true;
        int field = -1;
        Procedure *method = nullptr; // Sub or Function
        Procedure *get = nullptr;
        Procedure *let = nullptr;
        Procedure *set = nullptr;
    };
    std::vector<Member> members;
    QHash<QString, int> memberIndex; // lower-case name -> index
    int defaultMember = -1;
    Procedure *initialize = nullptr;
    Procedure *terminate = nullptr;
};

// One text handed to the engine (AddCode, ExecuteStatement, Execute, ExecuteGlobal).
struct CodeUnit {
    QStringList lines; // for the source text of error positions
    bool optionExplicit = false;
    std::vector<std::unique_ptr<Procedure>> procedures;
    std::vector<std::unique_ptr<ClassInfo>> classes;
    std::unique_ptr<Procedure> topLevel;
};

} // namespace vbscript
