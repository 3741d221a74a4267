/*
 * Turns VBScript source text into a CodeUnit of procedures, classes and a top-level body by
 * recursive descent over the token vector from tokenize. One Parser instance owns the tokens and a
 * single cursor, and every statement and expression method consumes tokens from that cursor and
 * returns or appends owned tree nodes stamped with a source line and column. Counters on the
 * parser (nesting depth, open one-line Ifs, enclosing Do and For loops, the current procedure
 * kind) carry context between the methods, so each method that raises one must restore it before
 * returning. parseProgram and parseExpressionUnit both run through parseWith, which catches any
 * ScriptError and rethrows it with the text of the failing source line attached.
 */
#include "parser.h"

#include "lexer.h"
#include "scripterror.h"

#include "vb/datetime.h"

#include <QRegularExpression>

#include <utility>

namespace vbscript {

namespace {

// Date literals are read the same on every machine: month/day/year or year-month-day, then an
// optional time with AM/PM.
std::optional<vb::Date> dateLiteral(const QString &text)
{
    // Groups 1, 3 and 4 are the date fields and group 2 captures the first separator, which the
    // back-reference \2 then requires again, so both separators must be the same; groups 5 to 7
    // are hours, minutes and optional seconds, and group 8 is AM/PM.
    static const QRegularExpression pattern(
        QStringLiteral("^(?:(\\d{1,4})([/-])(\\d{1,2})\\2(\\d{1,4}))?\\s*"
                       "(?:(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*([AaPp][Mm])?)?$"));
    const auto m = pattern.match(text);
    // Both halves of the pattern are optional, so the empty string matches; the isEmpty test
    // rejects it.
    if (!m.hasMatch() || text.isEmpty())
        return std::nullopt;
    double serial = 0;
    if (m.capturedLength(1) > 0) {
        int a = m.captured(1).toInt(), b = m.captured(3).toInt(), c = m.captured(4).toInt();
        // A first field longer than two digits is read as the year (year-month-day); otherwise the
        // order is month/day/year with the year last.
        const bool isoOrder = m.capturedLength(1) > 2;
        const int year = isoOrder ? a : c, month = isoOrder ? b : a, day = isoOrder ? c : b;
        // Only the ranges 1-12 and 1-31 are checked here; the day is not checked against the
        // length of the month before DateSerial receives it.
        if (month < 1 || month > 12 || day < 1 || day > 31)
            return std::nullopt;
        serial = vb::DateSerial(year, month, day).serial;
    }
    // A time-only literal leaves serial at 0, so the result is the time serial alone; a missing
    // seconds group reads as 0 through toInt on an empty capture.
    if (m.capturedLength(5) > 0) {
        int hour = m.captured(5).toInt();
        const QString ampm = m.captured(8).toLower();
        // Twelve-hour conversion: "1:00 PM" gives hour 13, "12:30 AM" gives hour 0, and "12:30 PM"
        // stays 12; without AM/PM the hour is used as written.
        if (ampm == u"pm" && hour < 12)
            hour += 12;
        else if (ampm == u"am" && hour == 12)
            hour = 0;
        serial += vb::TimeSerial(hour, m.captured(6).toInt(), m.captured(7).toInt()).serial;
    }
    return vb::Date{serial};
}

// Recursive-descent parser over a finished token vector; every syntax error is thrown as a
// ScriptError positioned at the current token, so no method returns a partial result on failure.
class Parser {
public:
    Parser(std::vector<Token> tokens, CodeUnit &unit) : m_toks(std::move(tokens)), m_unit(unit) {}

    // Items are separated by any run of newlines and colons; procedures and classes go straight
    // into the unit's lists, and everything else becomes a statement of the top-level body.
    void program()
    {
        auto top = std::make_unique<Procedure>();
        top->kind = ProcKind::TopLevel;
        while (true) {
            skipSeparators();
            if (at(Tok::EndOfInput))
                break;
            topItem(top->body);
            endOfStatement();
        }
        m_unit.topLevel = std::move(top);
    }

    // Builds a top-level procedure holding the single statement "result = expression", with the
    // target bound to a local binding here rather than resolved by name; any token left after the
    // expression is an error.
    void expressionOnly()
    {
        auto top = std::make_unique<Procedure>();
        top->kind = ProcKind::TopLevel;
        auto stmt = std::make_unique<AssignStmt>();
        position(*stmt, peek());
        stmt->isResult = true;
        auto result = std::make_unique<NameExpr>();
        result->binding = {Binding::Kind::Local, 0, -1};
        stmt->target = std::move(result);
        // An empty expression is worth Empty, so that hosts may evaluate whatever text they cut
        // out.
        stmt->value = at(Tok::EndOfInput) ? literal(peek(), vb::Variant()) : expression();
        if (!at(Tok::EndOfInput))
            fail(err::ExpectedEndOfStatement);
        top->body.push_back(std::move(stmt));
        m_unit.topLevel = std::move(top);
    }

private:
    // ---- tokens
    const Token &peek(int ahead = 0) const
    {
        // The token list must not be empty; lookahead past the end clamps to the last token, so
        // repeated peeks near the end keep seeing that token.
        const size_t i = std::min(m_pos + ahead, m_toks.size() - 1);
        return m_toks[i];
    }
    bool at(Tok k) const { return peek().kind == k; }
    // Never moves the cursor past the last token, so calling next at the end returns that same
    // token again.
    const Token &next() { return m_toks[m_pos < m_toks.size() - 1 ? m_pos++ : m_pos]; }
    bool accept(Tok k)
    {
        if (!at(k))
            return false;
        next();
        return true;
    }
    const Token &expect(Tok k, int error)
    {
        if (!at(k))
            fail(error);
        return next();
    }
    bool atWord(QStringView word, int ahead = 0) const
    {
        const Token &t = peek(ahead);
        return t.kind == Tok::Identifier && t.text.compare(word, Qt::CaseInsensitive) == 0;
    }
    void expectWord(QStringView word, int error)
    {
        if (!atWord(word))
            fail(error);
        next();
    }
    bool atEndOfStatement() const
    {
        const Tok k = peek().kind;
        // Inside a one-line If (m_singleLineIf > 0), Else also ends a statement, so "If a Then b
        // Else c" stops the statement b at Else.
        return k == Tok::Newline || k == Tok::Colon || k == Tok::EndOfInput
               || (m_singleLineIf > 0 && k == Tok::KwElse);
    }
    void endOfStatement()
    {
        if (!atEndOfStatement())
            fail(err::ExpectedEndOfStatement);
        // Else is left unconsumed so that the enclosing one-line If can accept it.
        if (!at(Tok::KwElse))
            next();
    }
    void skipSeparators()
    {
        while (at(Tok::Newline) || at(Tok::Colon))
            next();
    }
    [[noreturn]] void fail(int number) const
    {
        const Token &t = peek();
        // The source-line text is left empty here; parseWith fills it in when it rethrows.
        throw ScriptError(ErrorKind::Syntax, number, t.line, t.column, {});
    }
    QString identifier() { return expect(Tok::Identifier, err::ExpectedIdentifier).text; }
    // Member names after a dot may be reserved words (obj.End, rs.Fields.Item, Err.Raise).
    QString memberName()
    {
        const Token &t = peek();
        // Keywords are allowed as member names, and t.text stays valid after next() because the
        // token vector is never modified.
        if (t.kind != Tok::Identifier && !isKeyword(t.kind))
            fail(err::ExpectedIdentifier);
        next();
        return t.text;
    }
    static void position(Stmt &s, const Token &t)
    {
        s.line = t.line;
        s.column = t.column;
    }
    static void position(Expr &e, const Token &t)
    {
        e.line = t.line;
        e.column = t.column;
    }
    // A node is one level deeper than its deepest operand. Together with the blocks, parentheses
    // and argument lists the parser is inside of, that depth stays within kMaxDepth, so the
    // resolver and the interpreter, which recurse along the tree, stay within it as well.
    void deepen(Expr &e, std::initializer_list<const Expr *> operands)
    {
        int below = 0;
        for (const Expr *o : operands)
            below = std::max(below, int(o->depth));
        setDepth(e, below);
    }
    void deepen(CallExpr &call)
    {
        int below = call.callee->depth;
        for (const ExprPtr &a : call.args)
            if (a)
                below = std::max(below, int(a->depth));
        setDepth(call, below);
    }
    void setDepth(Expr &e, int below)
    {
        // Example: with m_depth at 3 and a deepest operand of depth 5, the check is 3 + 5 + 1
        // against kMaxDepth, and the node's depth becomes 6.
        if (m_depth + below + 1 > kMaxDepth)
            fail(err::TooDeeplyNested);
        e.depth = static_cast<uint16_t>(below + 1);
    }
    // Scope guard counting one nesting level for each block, expression and prefix operator the
    // parser is inside; its destructor gives the level back when the scope ends, including on a
    // thrown error.
    struct Nest {
        explicit Nest(Parser &p) : parser(p)
        {
            if (++parser.m_depth > kMaxDepth)
                parser.fail(err::TooDeeplyNested);
        }
        ~Nest() { --parser.m_depth; }
        Parser &parser;
    };

    // ---- top level, procedures and classes
    void topItem(Block &top)
    {
        // Only "Option Explicit" is accepted; the flag is set on the unit wherever the line
        // appears at top level.
        if (at(Tok::KwOption)) {
            next();
            expectWord(u"explicit", err::ExpectedIdentifier);
            m_unit.optionExplicit = true;
            return;
        }
        bool isPublic = true, hasVisibility = false, isDefault = false;
        const Token &first = peek();
        // Public or Private, optionally followed by Default, prefixes a procedure; with no
        // procedure or Const after it, the prefix declares variables the way Dim does.
        if (at(Tok::KwPublic) || at(Tok::KwPrivate)) {
            isPublic = at(Tok::KwPublic);
            hasVisibility = true;
            next();
            if (atWord(u"default")) {
                next();
                isDefault = true;
            }
        }
        if (at(Tok::KwSub) || at(Tok::KwFunction) || atWord(u"property")) {
            auto proc = procedure(isPublic, isDefault);
            m_unit.procedures.push_back(std::move(proc));
            return;
        }
        // "Public Class" or "Private Class" does not reach here and falls into the variable branch
        // below, where the Class keyword is not an identifier and fails.
        if (at(Tok::KwClass) && !hasVisibility) {
            classDecl();
            return;
        }
        if (hasVisibility) {
            if (at(Tok::KwConst)) {
                constDecl(top);
                return;
            }
            auto dim = std::make_unique<DimStmt>();
            position(*dim, first);
            dimList(dim->vars, false);
            top.push_back(std::move(dim));
            return;
        }
        statement(top);
    }

    // Parses one Sub, Function or Property through its End line; endWord records which word must
    // follow End, with Tok::Identifier standing for "Property" because Property is matched as a
    // word, not as a keyword token.
    std::unique_ptr<Procedure> procedure(bool isPublic, bool isDefault, ClassInfo *owner = nullptr)
    {
        auto proc = std::make_unique<Procedure>();
        proc->isPublic = isPublic;
        proc->isDefault = isDefault;
        proc->owner = owner;
        proc->line = peek().line;
        proc->column = peek().column;
        Tok endWord = Tok::KwSub;
        if (accept(Tok::KwSub)) {
            proc->kind = ProcKind::Sub;
        } else if (accept(Tok::KwFunction)) {
            proc->kind = ProcKind::Function;
            endWord = Tok::KwFunction;
        } else {
            // Property arrives as an identifier, so it is consumed with next(); Get and Let are
            // matched as words, while Set is a keyword token.
            next(); // Property
            if (atWord(u"get"))
                proc->kind = ProcKind::PropertyGet;
            else if (atWord(u"let"))
                proc->kind = ProcKind::PropertyLet;
            else if (at(Tok::KwSet))
                proc->kind = ProcKind::PropertySet;
            else
                fail(err::SyntaxError);
            next();
            endWord = Tok::Identifier;
        }
        proc->name = identifier();
        if (accept(Tok::LParen)) {
            if (!at(Tok::RParen)) {
                do {
                    Param p;
                    if (accept(Tok::KwByVal))
                        p.byVal = true;
                    else
                        accept(Tok::KwByRef);
                    p.name = identifier();
                    // A parameter written as "name()" has its parentheses consumed without
                    // anything being recorded on the Param.
                    if (accept(Tok::LParen))
                        expect(Tok::RParen, err::ExpectedRParen);
                    proc->params.push_back(std::move(p));
                } while (accept(Tok::Comma));
            }
            expect(Tok::RParen, err::ExpectedRParen);
        }
        endOfStatement();
        // The kind is stored for Exit checks, and the loop counters are zeroed so that Exit Do or
        // Exit For inside the body cannot count loops that enclose the declaration; all three are
        // restored afterwards.
        m_procKind = proc->kind;
        const int outerDo = std::exchange(m_doDepth, 0), outerFor = std::exchange(m_forDepth, 0);
        // The body stops at any End token; nested blocks consume their own End If, End Select and
        // End With first, so the End seen here is the procedure's own.
        proc->body = block([&] { return at(Tok::KwEnd); });
        m_doDepth = outerDo;
        m_forDepth = outerFor;
        m_procKind = ProcKind::TopLevel;
        expect(Tok::KwEnd, err::ExpectedEnd);
        if (endWord == Tok::Identifier)
            expectWord(u"property", err::ExpectedProperty);
        else
            expect(endWord, endWord == Tok::KwSub ? err::ExpectedSub : err::ExpectedFunction);
        return proc;
    }

    // Class members are Public/Private/Dim field lists or procedures; procedures get the class as
    // owner, and fields keep their array bounds as plain numbers.
    void classDecl()
    {
        next(); // Class
        auto cls = std::make_unique<ClassInfo>();
        cls->name = identifier();
        endOfStatement();
        while (true) {
            skipSeparators();
            if (at(Tok::KwEnd))
                break;
            if (at(Tok::EndOfInput))
                fail(err::ExpectedEnd);
            // Members without Public or Private, including Dim fields and bare
            // Sub/Function/Property, are public.
            bool isPublic = true, isDefault = false;
            if (at(Tok::KwPublic) || at(Tok::KwPrivate)) {
                isPublic = at(Tok::KwPublic);
                next();
                if (atWord(u"default")) {
                    next();
                    isDefault = true;
                }
            } else if (!accept(Tok::KwDim) && !at(Tok::KwSub) && !at(Tok::KwFunction)
                       && !atWord(u"property")) {
                fail(err::ExpectedStatement);
            }
            if (at(Tok::KwSub) || at(Tok::KwFunction) || atWord(u"property")) {
                cls->procedures.push_back(procedure(isPublic, isDefault, cls.get()));
            } else {
                std::vector<DimVar> vars;
                dimList(vars, false);
                for (DimVar &v : vars) {
                    FieldDecl f;
                    f.name = v.name->name;
                    f.isPublic = isPublic;
                    f.isArray = v.isArray;
                    for (const ExprPtr &d : v.dims) {
                        // dimList with literal bounds only produces LiteralExpr nodes, so every
                        // bound reaching here is already an integer literal.
                        if (d->kind != ExprKind::Literal)
                            fail(err::ExpectedInteger);
                        f.dims.push_back(static_cast<const LiteralExpr &>(*d).value.asLong());
                    }
                    cls->fields.push_back(std::move(f));
                }
            }
            endOfStatement();
        }
        // The loop stops only at End, so any End other than "End Class" fails on the Class check.
        next(); // End
        expect(Tok::KwClass, err::ExpectedClass);
        m_unit.classes.push_back(std::move(cls));
    }

    // ---- statements
    template <class Stop> Block block(Stop stop)
    {
        Nest nest(*this);
        Block body;
        while (true) {
            skipSeparators();
            if (at(Tok::EndOfInput) || stop())
                return body;
            statement(body);
            endOfStatement();
        }
    }

    // Two-token lookahead for closing pairs such as "End If".
    bool atEnd(Tok what) const { return at(Tok::KwEnd) && peek(1).kind == what; }

    void statement(Block &out)
    {
        // first is a reference into the token vector, which is never modified, so it stays valid
        // after the cursor moves on.
        const Token &first = peek();
        switch (first.kind) {
        case Tok::KwDim: {
            next();
            auto dim = std::make_unique<DimStmt>();
            position(*dim, first);
            dimList(dim->vars, false);
            out.push_back(std::move(dim));
            return;
        }
        case Tok::KwReDim: {
            next();
            auto stmt = std::make_unique<ReDimStmt>();
            position(*stmt, first);
            if (atWord(u"preserve")) {
                next();
                stmt->preserve = true;
            }
            dimList(stmt->vars, true);
            out.push_back(std::move(stmt));
            return;
        }
        case Tok::KwConst:
            constDecl(out);
            return;
        case Tok::KwIf:
            ifStatement(out);
            return;
        case Tok::KwSelect:
            selectStatement(out);
            return;
        case Tok::KwFor:
            forStatement(out);
            return;
        case Tok::KwDo:
            doStatement(out);
            return;
        case Tok::KwWhile:
            whileStatement(out);
            return;
        case Tok::KwWith:
            withStatement(out);
            return;
        case Tok::KwExit:
            exitStatement(out);
            return;
        case Tok::KwOn:
            onErrorStatement(out);
            return;
        case Tok::KwErase: {
            next();
            auto stmt = std::make_unique<EraseStmt>();
            position(*stmt, first);
            stmt->target = name();
            out.push_back(std::move(stmt));
            return;
        }
        case Tok::KwSet: {
            next();
            auto stmt = std::make_unique<AssignStmt>();
            position(*stmt, first);
            stmt->isSet = true;
            stmt->target = postfix(primary());
            expect(Tok::Equal, err::ExpectedEqual);
            stmt->value = expression();
            out.push_back(std::move(stmt));
            return;
        }
        case Tok::KwCall: {
            next();
            auto stmt = std::make_unique<CallStmt>();
            position(*stmt, first);
            stmt->call = postfix(primary());
            out.push_back(std::move(stmt));
            return;
        }
        case Tok::Identifier:
            // A leading Let is dropped only when an identifier follows, so "let = 1" still assigns
            // to a variable named let.
            if (first.text.compare(u"let", Qt::CaseInsensitive) == 0
                && peek(1).kind == Tok::Identifier)
                next();
            [[fallthrough]];
        // A leading dot is a member of the With object, as in ".Value = 1" inside a With block.
        case Tok::Dot:
        case Tok::KwMe:
            simpleStatement(out);
            return;
        case Tok::KwNext:
            // fail never returns, so these cases need no break.
            fail(err::ExpectedStatement);
        case Tok::KwLoop:
            fail(err::LoopWithoutDo);
        default:
            fail(err::ExpectedStatement);
        }
    }

    // How many pieces "s = s & a & b ..." appends to s: the length of a left-leaning chain of &
    // whose first operand is the target's name; 0 for any other assignment.
    static uint16_t appendPieces(const Expr &target, const Expr &value)
    {
        if (target.kind != ExprKind::Name)
            return 0;
        int count = 0;
        const Expr *e = &value;
        for (; e->kind == ExprKind::Binary && static_cast<const BinaryExpr &>(*e).op == BinOp::Concat;
             e = static_cast<const BinaryExpr &>(*e).left.get())
            ++count;
        // A chain longer than 16 bits can hold returns 0 rather than a truncated count.
        if (count == 0 || count > UINT16_MAX || e->kind != ExprKind::Name
            || static_cast<const NameExpr &>(*e).name.compare(
                   static_cast<const NameExpr &>(target).name, Qt::CaseInsensitive)
                   != 0)
            return 0;
        return static_cast<uint16_t>(count);
    }

    // An assignment, or a call with or without parentheses ("f a, b", "f(a)", "obj.M (a) + 1, b").
    void simpleStatement(Block &out)
    {
        const Token &first = peek();
        ExprPtr target = postfix(primary());
        // Anything parsed as the target, including a call or member chain, can become the left
        // side of "=".
        if (accept(Tok::Equal)) {
            auto stmt = std::make_unique<AssignStmt>();
            position(*stmt, first);
            stmt->target = std::move(target);
            stmt->value = expression();
            stmt->appendPieces = appendPieces(*stmt->target, *stmt->value);
            out.push_back(std::move(stmt));
            return;
        }
        auto stmt = std::make_unique<CallStmt>();
        position(*stmt, first);
        // With no tokens after the target, the whole target is the call: "f(x)" passes x as a
        // parenthesized argument, while "f(a, b)" keeps its two arguments.
        if (atEndOfStatement()) {
            // "f(x)" as a statement: the parentheses belong to the argument, which goes by value.
            if (target->kind == ExprKind::Call) {
                auto &call = static_cast<CallExpr &>(*target);
                if (call.args.size() == 1 && call.args[0])
                    call.args[0]->parenthesized = true;
            }
            stmt->call = std::move(target);
            out.push_back(std::move(stmt));
            return;
        }
        auto call = std::make_unique<CallExpr>();
        position(*call, first);
        // Example "obj.M (a) + 1, b": postfix already read M(a) as a call; its single argument is
        // taken back, marked parenthesized, and handed through m_injected to expression(), which
        // continues with "+ 1", giving the arguments (a) + 1 and b.
        if (target->kind == ExprKind::Call && static_cast<CallExpr &>(*target).args.size() == 1
            && static_cast<CallExpr &>(*target).args[0]) {
            // "f (a) + 1, b": the parenthesised text was the start of the first argument.
            auto &inner = static_cast<CallExpr &>(*target);
            ExprPtr firstArg = std::move(inner.args[0]);
            firstArg->parenthesized = true;
            call->callee = std::move(inner.callee);
            // For "f (a), b" a comma follows at once, so the parenthesized value is itself the
            // first argument.
            if (!at(Tok::Comma)) {
                // powerLevel takes m_injected as the leftmost operand, and unaryLevel skips Not
                // and signs while it is set, so the operand cannot gain a prefix operator.
                m_injected = std::move(firstArg);
                firstArg = expression();
            }
            call->args.push_back(std::move(firstArg));
            if (accept(Tok::Comma))
                argumentsUntilEnd(call->args);
        } else {
            call->callee = std::move(target);
            argumentsUntilEnd(call->args);
        }
        deepen(*call);
        stmt->call = std::move(call);
        out.push_back(std::move(stmt));
    }

    // Missing arguments become null entries: "f a, , c" yields a, null, c, and "f a," yields a,
    // null.
    void argumentsUntilEnd(std::vector<ExprPtr> &args)
    {
        while (true) {
            if (at(Tok::Comma) || atEndOfStatement())
                args.push_back(nullptr);
            else
                args.push_back(expression());
            if (!accept(Tok::Comma))
                break;
        }
    }

    ExprPtr name()
    {
        auto e = std::make_unique<NameExpr>();
        position(*e, peek());
        e->name = identifier();
        return e;
    }

    // Dim and class fields take only integer number tokens as bounds, while ReDim takes any
    // expressions; "Dim a()" is an array with no dimensions.
    void dimList(std::vector<DimVar> &vars, bool boundsAreExpressions)
    {
        do {
            DimVar v;
            v.name.reset(static_cast<NameExpr *>(name().release()));
            if (accept(Tok::LParen)) {
                v.isArray = true;
                if (!at(Tok::RParen)) {
                    do {
                        if (boundsAreExpressions) {
                            v.dims.push_back(expression());
                        } else {
                            auto lit = std::make_unique<LiteralExpr>();
                            position(*lit, peek());
                            const vb::Variant &n = peek().value;
                            // A non-number token or a Double fails, so "Dim a(2.5)" is an error;
                            // Integer and Long values are stored as 32-bit literals.
                            if (!at(Tok::Number) || n.type() == vb::VarType::Double)
                                fail(err::ExpectedInteger);
                            lit->value = vb::Variant(static_cast<int32_t>(
                                n.type() == vb::VarType::Integer ? n.asInteger() : n.asLong()));
                            next();
                            v.dims.push_back(std::move(lit));
                        }
                    } while (accept(Tok::Comma));
                }
                expect(Tok::RParen, err::ExpectedRParen);
            }
            vars.push_back(std::move(v));
        } while (accept(Tok::Comma));
    }

    // Each name gets its own constant assignment, so "Const a = 1, b = 2" appends two statements.
    void constDecl(Block &out)
    {
        next(); // Const
        do {
            auto stmt = std::make_unique<AssignStmt>();
            position(*stmt, peek());
            stmt->isConst = true;
            stmt->target = name();
            expect(Tok::Equal, err::ExpectedEqual);
            stmt->value = expression();
            out.push_back(std::move(stmt));
        } while (accept(Tok::Comma));
    }

    void ifStatement(Block &out)
    {
        const Token &first = next();
        auto stmt = std::make_unique<IfStmt>();
        position(*stmt, first);
        IfStmt::Branch branch;
        branch.condition = expression();
        expect(Tok::KwThen, err::ExpectedThen);
        // Anything other than a newline, a colon or end of input after Then selects the one-line
        // form.
        if (!at(Tok::Newline) && !at(Tok::EndOfInput) && !at(Tok::Colon)) {
            // One-line form: statements separated by ':' up to the line end, an optional Else part.
            ++m_singleLineIf;
            branch.body = lineStatements();
            stmt->branches.push_back(std::move(branch));
            if (accept(Tok::KwElse))
                stmt->elseBody = lineStatements();
            --m_singleLineIf;
            // Example "If x Then y = 1 End If": lineStatements stops at End If, and the pair is
            // skipped here.
            if (at(Tok::KwEnd) && peek(1).kind == Tok::KwIf) { // tolerated "... End If" on the line
                next();
                next();
            }
            out.push_back(std::move(stmt));
            return;
        }
        // The first branch and ElseIf branches stop at ElseIf, Else or End If; the Else body stops
        // only at End If, so a second Else reaches statement() and fails.
        auto stop = [&] { return at(Tok::KwElseIf) || at(Tok::KwElse) || atEnd(Tok::KwIf); };
        branch.body = block(stop);
        stmt->branches.push_back(std::move(branch));
        while (accept(Tok::KwElseIf)) {
            IfStmt::Branch b;
            b.condition = expression();
            expect(Tok::KwThen, err::ExpectedThen);
            b.body = block(stop);
            stmt->branches.push_back(std::move(b));
        }
        if (accept(Tok::KwElse))
            stmt->elseBody = block([&] { return atEnd(Tok::KwIf); });
        expect(Tok::KwEnd, err::ExpectedEnd);
        expect(Tok::KwIf, err::ExpectedIf);
        out.push_back(std::move(stmt));
    }

    // Parses colon-separated statements up to the line end or an Else; a trailing colon is
    // allowed, and the newline is left for the caller's endOfStatement. In "If a Then If b Then c
    // Else d" the inner If sees Else first, so Else belongs to the innermost If.
    Block lineStatements()
    {
        Nest nest(*this);
        Block body;
        while (true) {
            statement(body);
            if (!accept(Tok::Colon))
                break;
            if (at(Tok::Newline) || at(Tok::EndOfInput) || at(Tok::KwElse))
                break;
        }
        if (!at(Tok::Newline) && !at(Tok::EndOfInput) && !at(Tok::KwElse) && !atEnd(Tok::KwIf))
            fail(err::ExpectedEndOfStatement);
        return body;
    }

    // Case values are plain expression lists; Case Else ends the loop, so any Case after it makes
    // the End Select check fail, as does a statement placed before the first Case.
    void selectStatement(Block &out)
    {
        const Token &first = next();
        auto stmt = std::make_unique<SelectStmt>();
        position(*stmt, first);
        expect(Tok::KwCase, err::ExpectedCase);
        stmt->subject = expression();
        endOfStatement();
        skipSeparators();
        auto stop = [&] { return at(Tok::KwCase) || atEnd(Tok::KwSelect); };
        while (accept(Tok::KwCase)) {
            if (accept(Tok::KwElse)) {
                stmt->hasElse = true;
                stmt->elseBody = block([&] { return atEnd(Tok::KwSelect); });
                break;
            }
            SelectStmt::Case c;
            do
                c.values.push_back(expression());
            while (accept(Tok::Comma));
            c.body = block(stop);
            stmt->cases.push_back(std::move(c));
        }
        expect(Tok::KwEnd, err::ExpectedEnd);
        expect(Tok::KwSelect, err::ExpectedSelect);
        out.push_back(std::move(stmt));
    }

    // A variable name after Next is consumed without being compared to the loop variable.
    void loopEnd()
    {
        expect(Tok::KwNext, err::ExpectedNext);
        if (at(Tok::Identifier))
            next();
    }

    // m_forDepth counts enclosing For and For Each loops so that Exit For is accepted only inside
    // one; Step is matched as a word, not a keyword.
    void forStatement(Block &out)
    {
        const Token &first = next();
        if (accept(Tok::KwEach)) {
            auto stmt = std::make_unique<ForEachStmt>();
            position(*stmt, first);
            stmt->variable = name();
            expect(Tok::KwIn, err::ExpectedIn);
            stmt->collection = expression();
            ++m_forDepth;
            stmt->body = block([&] { return at(Tok::KwNext); });
            --m_forDepth;
            loopEnd();
            out.push_back(std::move(stmt));
            return;
        }
        auto stmt = std::make_unique<ForStmt>();
        position(*stmt, first);
        stmt->variable = name();
        expect(Tok::Equal, err::ExpectedEqual);
        stmt->from = expression();
        expect(Tok::KwTo, err::ExpectedTo);
        stmt->to = expression();
        if (atWord(u"step")) {
            next();
            stmt->step = expression();
        }
        ++m_forDepth;
        stmt->body = block([&] { return at(Tok::KwNext); });
        --m_forDepth;
        loopEnd();
        out.push_back(std::move(stmt));
    }

    // Reads an optional While or Until condition; until records which of the two was written.
    void loopCondition(DoStmt &stmt)
    {
        if (at(Tok::KwWhile) || at(Tok::KwUntil)) {
            stmt.until = next().kind == Tok::KwUntil;
            stmt.condition = expression();
        }
    }

    void doStatement(Block &out)
    {
        const Token &first = next();
        auto stmt = std::make_unique<DoStmt>();
        position(*stmt, first);
        // A condition at the top is read first; the body is counted in m_doDepth for Exit Do.
        loopCondition(*stmt);
        ++m_doDepth;
        stmt->body = block([&] { return at(Tok::KwLoop); });
        --m_doDepth;
        expect(Tok::KwLoop, err::ExpectedLoop);
        // testFirst is cleared only when the top had no condition, and then a bottom condition may
        // follow Loop; a condition at both ends is rejected, and with neither the condition stays
        // null.
        if (!stmt->condition) {
            stmt->testFirst = false;
            loopCondition(*stmt);
        } else if (at(Tok::KwWhile) || at(Tok::KwUntil)) {
            fail(err::ExpectedEndOfStatement);
        }
        out.push_back(std::move(stmt));
    }

    // While...Wend becomes a DoStmt but does not raise m_doDepth, so Exit Do inside it is accepted
    // only when a Do loop encloses it.
    void whileStatement(Block &out)
    {
        const Token &first = next();
        auto stmt = std::make_unique<DoStmt>();
        position(*stmt, first);
        stmt->isWhileWend = true;
        stmt->condition = expression();
        stmt->body = block([&] { return at(Tok::KwWend); });
        expect(Tok::KwWend, err::ExpectedWend);
        out.push_back(std::move(stmt));
    }

    void withStatement(Block &out)
    {
        const Token &first = next();
        auto stmt = std::make_unique<WithStmt>();
        position(*stmt, first);
        // Inside the body, leading-dot members (parsed by primary) refer to this object.
        stmt->object = expression();
        stmt->body = block([&] { return atEnd(Tok::KwWith); });
        expect(Tok::KwEnd, err::ExpectedEnd);
        expect(Tok::KwWith, err::ExpectedWith);
        out.push_back(std::move(stmt));
    }

    // Exit Do and Exit For need an enclosing loop of that kind within the current procedure; Exit
    // Sub, Exit Function and Exit Property need the matching procedure kind; what is set only for
    // Do and For.
    void exitStatement(Block &out)
    {
        const Token &first = next();
        auto stmt = std::make_unique<ExitStmt>();
        position(*stmt, first);
        const bool inProc = m_procKind != ProcKind::TopLevel;
        if (m_doDepth > 0 && accept(Tok::KwDo)) {
            stmt->what = ExitKind::Do;
        } else if (m_forDepth > 0 && accept(Tok::KwFor)) {
            stmt->what = ExitKind::For;
        } else if (at(Tok::KwSub) && m_procKind == ProcKind::Sub) {
            next();
        } else if (at(Tok::KwFunction) && m_procKind == ProcKind::Function) {
            next();
        } else if (atWord(u"property") && inProc && m_procKind != ProcKind::Sub
                   && m_procKind != ProcKind::Function) {
            next();
        } else {
            fail(err::InvalidExit);
        }
        out.push_back(std::move(stmt));
    }

    // Only "On Error Resume Next" and "On Error GoTo 0" are accepted; GoTo 0 leaves resumeNext
    // unset.
    void onErrorStatement(Block &out)
    {
        const Token &first = next();
        expectWord(u"error", err::SyntaxError);
        auto stmt = std::make_unique<OnErrorStmt>();
        position(*stmt, first);
        if (atWord(u"resume")) {
            next();
            expect(Tok::KwNext, err::ExpectedNext);
            stmt->resumeNext = true;
        } else if (atWord(u"goto")) {
            next();
            const Token &zero = expect(Tok::Number, err::SyntaxError);
            // The number must be an Integer-typed literal equal to 0.
            if (zero.value.type() != vb::VarType::Integer || zero.value.asInteger() != 0)
                fail(err::SyntaxError);
        } else {
            fail(err::SyntaxError);
        }
        out.push_back(std::move(stmt));
    }

    // ---- expressions, lowest precedence first
    ExprPtr expression()
    {
        // Every expression, including parenthesized ones and arguments, counts one nesting level.
        Nest nest(*this);
        return binaryLevel(0);
    }

    // Precedence levels from the loosest: Imp, Eqv, Xor, Or, And, (Not), comparisons, &, + -, Mod,
    // \, * /, (unary -), ^.
    static int levelOf(Tok k, BinOp &op)
    {
        switch (k) {
        case Tok::KwImp:
            op = BinOp::Imp;
            return 0;
        case Tok::KwEqv:
            op = BinOp::Eqv;
            return 1;
        case Tok::KwXor:
            op = BinOp::Xor;
            return 2;
        case Tok::KwOr:
            op = BinOp::Or;
            return 3;
        case Tok::KwAnd:
            op = BinOp::And;
            return 4;
        case Tok::Equal:
            op = BinOp::Equal;
            return 6;
        case Tok::NotEqual:
            op = BinOp::NotEqual;
            return 6;
        case Tok::Less:
            op = BinOp::Less;
            return 6;
        case Tok::Greater:
            op = BinOp::Greater;
            return 6;
        case Tok::LessEqual:
            op = BinOp::LessEqual;
            return 6;
        case Tok::GreaterEqual:
            op = BinOp::GreaterEqual;
            return 6;
        case Tok::KwIs:
            op = BinOp::Is;
            return 6;
        case Tok::Ampersand:
            op = BinOp::Concat;
            return 7;
        case Tok::Plus:
            op = BinOp::Add;
            return 8;
        case Tok::Minus:
            op = BinOp::Subtract;
            return 8;
        case Tok::KwMod:
            op = BinOp::Mod;
            return 9;
        case Tok::Backslash:
            op = BinOp::IntDivide;
            return 10;
        case Tok::Star:
            op = BinOp::Multiply;
            return 11;
        case Tok::Slash:
            op = BinOp::Divide;
            return 11;
        default:
            return -1;
        }
    }
    static constexpr int kNotLevel = 5;
    static constexpr int kNegateLevel = 12;

    // Precedence climbing: the right operand is parsed at level + 1, so operators of equal level
    // associate to the left. Example "a - b - c": the right side of the first minus is just b, and
    // the loop then builds ((a - b) - c); in "a + b * c" the right side at level 9 takes b * c.
    ExprPtr binaryLevel(int minLevel)
    {
        ExprPtr left = unaryLevel(minLevel);
        while (true) {
            BinOp op;
            const int level = levelOf(peek().kind, op);
            if (level < minLevel || level < 0)
                return left;
            const Token &optok = next();
            auto e = std::make_unique<BinaryExpr>();
            position(*e, optok);
            e->op = op;
            e->left = std::move(left);
            e->right = binaryLevel(level + 1);
            deepen(*e, {e->left.get(), e->right.get()});
            left = std::move(e);
        }
    }

    ExprPtr unaryLevel(int minLevel)
    {
        if (!m_injected) {
            // Not is taken only where its level is allowed, and its operand is parsed at level 5:
            // "Not a = b" gives Not (a = b), while "Not a And b" gives (Not a) And b because And
            // is level 4.
            if (at(Tok::KwNot) && minLevel <= kNotLevel) {
                Nest nest(*this);
                const Token &t = next();
                auto e = std::make_unique<UnaryExpr>();
                position(*e, t);
                e->op = UnOp::Not;
                e->operand = binaryLevel(kNotLevel);
                deepen(*e, {e->operand.get()});
                return e;
            }
            if (at(Tok::Minus) || at(Tok::Plus)) {
                Nest nest(*this);
                const Token &t = next();
                auto e = std::make_unique<UnaryExpr>();
                position(*e, t);
                e->op = t.kind == Tok::Minus ? UnOp::Negate : UnOp::Plus;
                // Negation binds tighter than * but looser than ^: "-a * b" is (-a) * b, while "-a
                // ^ b" is -(a ^ b).
                e->operand = binaryLevel(std::max(minLevel, kNegateLevel));
                deepen(*e, {e->operand.get()});
                return e;
            }
        }
        return powerLevel();
    }

    // ^ is left-associative here: "a ^ b ^ c" gives (a ^ b) ^ c, and each right operand comes from
    // powerOperand so that it may carry a sign.
    ExprPtr powerLevel()
    {
        // An injected operand already had postfix applied in simpleStatement, so it is used as is.
        ExprPtr left = m_injected ? std::move(m_injected) : postfix(primary());
        while (at(Tok::Caret)) {
            const Token &t = next();
            auto e = std::make_unique<BinaryExpr>();
            position(*e, t);
            e->op = BinOp::Power;
            e->left = std::move(left);
            e->right = powerOperand();
            deepen(*e, {e->left.get(), e->right.get()});
            left = std::move(e);
        }
        return left;
    }

    ExprPtr powerOperand()
    {
        if (at(Tok::Minus) || at(Tok::Plus)) {
            Nest nest(*this);
            const Token &t = next();
            auto e = std::make_unique<UnaryExpr>();
            position(*e, t);
            e->op = t.kind == Tok::Minus ? UnOp::Negate : UnOp::Plus;
            // Signs may repeat, as in "a ^ - -b", with each sign counting a nesting level.
            e->operand = powerOperand();
            deepen(*e, {e->operand.get()});
            return e;
        }
        return postfix(primary());
    }

    ExprPtr literal(const Token &t, vb::Variant value)
    {
        auto e = std::make_unique<LiteralExpr>();
        position(*e, t);
        e->value = std::move(value);
        return e;
    }

    ExprPtr primary()
    {
        const Token &t = peek();
        switch (t.kind) {
        case Tok::Number:
        case Tok::String:
            next();
            return literal(t, t.value);
        case Tok::DateLiteral: {
            // Date literal text is converted at parse time; text that dateLiteral rejects is a
            // syntax error at the literal.
            const auto d = dateLiteral(t.text);
            if (!d)
                fail(err::SyntaxError);
            next();
            return literal(t, vb::Variant(*d));
        }
        case Tok::KwTrue:
            next();
            return literal(t, vb::Variant(true));
        case Tok::KwFalse:
            next();
            return literal(t, vb::Variant(false));
        case Tok::KwEmpty:
            next();
            return literal(t, vb::Variant());
        case Tok::KwNull:
            next();
            return literal(t, vb::Variant::null());
        case Tok::KwNothing:
            next();
            return literal(t, vb::Variant::nothing());
        case Tok::KwMe: {
            next();
            auto e = std::make_unique<MeExpr>();
            position(*e, t);
            return e;
        }
        case Tok::KwNew: {
            next();
            auto e = std::make_unique<NewExpr>();
            position(*e, t);
            e->className = identifier();
            return e;
        }
        case Tok::LParen: {
            next();
            ExprPtr inner = expression();
            expect(Tok::RParen, err::ExpectedRParen);
            // Marking the inner expression stops postfix from treating a following "(" as a call
            // on it.
            inner->parenthesized = true;
            return inner;
        }
        case Tok::Identifier:
            return name();
        case Tok::Dot: {
            next();
            // A leading-dot member has no object; it names a member of the enclosing With object.
            auto e = std::make_unique<MemberExpr>();
            position(*e, t);
            e->name = memberName();
            return e;
        }
        default:
            fail(err::ExpectedExpression);
        }
    }

    // Applies calls and member accesses left to right, as in a.b(c).d; literals are never called
    // or dereferenced.
    ExprPtr postfix(ExprPtr e)
    {
        while (true) {
            if (at(Tok::LParen) && e->kind != ExprKind::Literal && !e->parenthesized) {
                const Token &t = next();
                auto call = std::make_unique<CallExpr>();
                position(*call, t);
                // Call and member nodes take the position of their callee or object, so errors
                // point at the start of the expression rather than at "(" or ".".
                call->line = e->line;
                call->column = e->column;
                call->callee = std::move(e);
                if (!at(Tok::RParen)) {
                    while (true) {
                        // Empty argument slots become null: "f()" has no arguments and "f(,)" has
                        // two null ones.
                        if (at(Tok::Comma) || at(Tok::RParen))
                            call->args.push_back(nullptr);
                        else
                            call->args.push_back(expression());
                        if (!accept(Tok::Comma))
                            break;
                    }
                }
                expect(Tok::RParen, err::ExpectedRParen);
                deepen(*call);
                e = std::move(call);
            } else if (at(Tok::Dot) && !peek().spaceBefore && e->kind != ExprKind::Literal) {
                next();
                auto m = std::make_unique<MemberExpr>();
                m->line = e->line;
                m->column = e->column;
                m->object = std::move(e);
                m->name = memberName();
                deepen(*m, {m->object.get()});
                e = std::move(m);
            } else {
                return e;
            }
        }
    }

    std::vector<Token> m_toks;
    // Index into m_toks; next() never moves it past the last token.
    size_t m_pos = 0;
    CodeUnit &m_unit;
    // Levels currently open through Nest; setDepth adds this to a node's depth when checking
    // kMaxDepth.
    int m_depth = 0;
    // Number of one-line Ifs being parsed; while it is above zero, Else ends a statement.
    int m_singleLineIf = 0;
    int m_doDepth = 0; // Exit Do and Exit For need a loop of their kind around them
    int m_forDepth = 0;
    // Kind of the procedure being parsed, TopLevel outside any procedure, used by the Exit checks.
    ProcKind m_procKind = ProcKind::TopLevel;
    ExprPtr m_injected; // an operand already parsed, to be the leftmost of the next expression
};

std::unique_ptr<CodeUnit> parseWith(const QString &source, bool expressionOnly)
{
    auto unit = std::make_unique<CodeUnit>();
    // Source lines are kept on the unit so that an error can quote the line it occurred on.
    unit->lines = splitLines(source);
    try {
        Parser parser(tokenize(source), *unit);
        if (expressionOnly)
            parser.expressionOnly();
        else
            parser.program();
    } catch (const ScriptError &e) {
        // Error lines are 1-based; a line outside the stored range gives empty text.
        const QString text = e.line() >= 1 && e.line() <= unit->lines.size()
                                 ? unit->lines[e.line() - 1]
                                 : QString();
        // Errors from tokenize are caught here too, since it runs inside the try; exceptions other
        // than ScriptError pass through unchanged.
        throw ScriptError(ErrorKind::Syntax, e, e.line(), e.column(), text);
    }
    return unit;
}

} // namespace

// CR, LF and CRLF each end a line, and CRLF counts once. Example: "a\r\nb\n" gives "a", "b", ""
// and an empty source gives one empty line, so line n of an error is element n - 1.
QStringList splitLines(const QString &source)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] != u'\r' && source[i] != u'\n')
            continue;
        lines.append(source.mid(start, i - start));
        if (source[i] == u'\r' && i + 1 < source.size() && source[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(source.mid(start));
    return lines;
}

std::unique_ptr<CodeUnit> parseProgram(const QString &source)
{
    // Parses a whole program: options, top-level statements, procedures and classes.
    return parseWith(source, false);
}

std::unique_ptr<CodeUnit> parseExpressionUnit(const QString &source)
{
    // Parses one expression, or none at all, which yields Empty, as a unit that stores its value
    // as the result.
    return parseWith(source, true);
}

} // namespace vbscript
