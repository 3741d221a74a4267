#include "db/tsql/translator.h"

#include "db/errors.h"
#include "db/tsql/lexer.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace db::tsql {
namespace {

// How deep groups and CASE blocks may nest, counting the calls the rules add ("a + b + c" nests
// one tsql_add per "+"). Every phase recurses once per level, so the limit keeps the stack
// bounded; SQLite's own parser gives up sooner (about 100 parentheses, 33 nested calls).
constexpr int kMaxDepth = 128;

// A token, a parenthesised group (items inside the parentheses) or a CASE … END block (items
// between the two words). Rules rewrite one level of nodes and recurse into the others.
struct Node {
    enum class Kind { Token, Group, Case } kind = Kind::Token;
    Token token;
    std::vector<Node> items;
    int height = 0; // levels of groups and CASE blocks from this node down; 0 for a token

    bool isGroup() const { return kind == Kind::Group; }
    bool isWord(const char *w) const { return kind == Kind::Token && token.isWord(w); }
    bool isToken(TokenKind k) const { return kind == Kind::Token && token.kind == k; }
    bool isOperator(const char *op) const { return kind == Kind::Token && token.isOperator(op); }
    bool isName() const
    {
        return isToken(TokenKind::Identifier) || isToken(TokenKind::QuotedIdentifier);
    }
};
using Nodes = std::vector<Node>;

[[noreturn]] void unsupported(const QString &what, int position)
{
    raise(err::Untranslatable, QStringLiteral("%1 (posición %2)").arg(what).arg(position + 1),
          QStringLiteral("T-SQL"));
}

[[noreturn]] void tooDeep(int position)
{
    unsupported(QStringLiteral("Expresión anidada en más de %1 niveles").arg(kMaxDepth), position);
}

// Sets a group's or CASE block's height from its items, refusing one nested too deeply.
void seal(Node &node)
{
    int below = 0;
    for (const Node &item : node.items)
        below = std::max(below, item.height);
    node.height = below + 1;
    if (node.height > kMaxDepth)
        tooDeep(node.token.position);
}

Node nested(Node::Kind kind, const Token &token, Nodes items)
{
    Node node{kind, token, std::move(items)};
    seal(node);
    return node;
}

Node tokenNode(TokenKind kind, const QString &text)
{
    return Node{Node::Kind::Token, Token{kind, text, 0}, {}};
}
Node word(const QString &text)
{
    return tokenNode(TokenKind::Identifier, text);
}
Node stringLiteral(const QString &text)
{
    return tokenNode(TokenKind::String, text);
}
Node comma()
{
    return tokenNode(TokenKind::Comma, QStringLiteral(","));
}
Node group(Nodes items)
{
    return nested(Node::Kind::Group, Token{TokenKind::LeftParen, QStringLiteral("("), 0},
                  std::move(items));
}

// ---- tree ------------------------------------------------------------------------------------

// depth: the groups and CASE blocks open around this level; 0 at the top.
Nodes buildLevel(const std::vector<Token> &tokens, std::size_t &i, int depth, bool inCase)
{
    const bool inGroup = depth > 0;
    Nodes level;
    while (i < tokens.size()) {
        const Token &t = tokens[i];
        if (t.kind == TokenKind::RightParen) {
            if (!inGroup || inCase)
                unsupported(QStringLiteral("Paréntesis de cierre sin abrir"), t.position);
            return level;
        }
        if (inCase && t.isWord("END")) {
            return level;
        }
        ++i;
        const bool opensGroup = t.kind == TokenKind::LeftParen;
        if ((opensGroup || t.isWord("CASE")) && depth >= kMaxDepth)
            tooDeep(t.position);
        if (opensGroup) {
            Nodes items = buildLevel(tokens, i, depth + 1, false);
            if (i >= tokens.size())
                unsupported(QStringLiteral("Paréntesis sin cerrar"), t.position);
            ++i; // the closing parenthesis
            level.push_back(nested(Node::Kind::Group, t, std::move(items)));
        } else if (t.isWord("CASE")) {
            Nodes items = buildLevel(tokens, i, depth + 1, true);
            if (i >= tokens.size())
                unsupported(QStringLiteral("CASE sin END"), t.position);
            ++i; // END
            level.push_back(nested(Node::Kind::Case, t, std::move(items)));
        } else {
            level.push_back(Node{Node::Kind::Token, t, {}});
        }
    }
    if (inGroup)
        unsupported(
            inCase ? QStringLiteral("CASE sin END") : QStringLiteral("Paréntesis sin cerrar"), 0);
    return level;
}

QString renderToken(const Token &t)
{
    switch (t.kind) {
    case TokenKind::Identifier:
        // Names with "#", "@" or "$", valid in T-SQL, need quotes in SQLite.
        for (QChar c : t.text)
            if (!c.isLetterOrNumber() && c != u'_')
                return u'"' + t.text + u'"';
        return t.text;
    case TokenKind::QuotedIdentifier:
        return u'"' + QString(t.text).replace(u'"', QLatin1String("\"\"")) + u'"';
    case TokenKind::String:
        return u'\'' + QString(t.text).replace(u'\'', QLatin1String("''")) + u'\'';
    default:
        return t.text;
    }
}

// Appends to one string: a text per level, joined on the way up, would copy the inner levels
// once for every level around them.
void renderInto(QString &out, const Nodes &nodes)
{
    const Node *previous = nullptr;
    for (const Node &n : nodes) {
        const bool tight = !previous || previous->isToken(TokenKind::Dot)
                           || n.isToken(TokenKind::Dot) || n.isToken(TokenKind::Comma)
                           || (n.isGroup() && previous->isName());
        if (!tight)
            out += u' ';
        switch (n.kind) {
        case Node::Kind::Token:
            out += renderToken(n.token);
            break;
        case Node::Kind::Group:
            out += u'(';
            renderInto(out, n.items);
            out += u')';
            break;
        case Node::Kind::Case:
            out += QLatin1String("CASE ");
            renderInto(out, n.items);
            out += QLatin1String(" END");
            break;
        }
        previous = &n;
    }
}

QString render(const Nodes &nodes)
{
    QString out;
    renderInto(out, nodes);
    return out;
}

// Rules take the nodes they rearrange instead of copying them: a copy of a group copies
// everything inside it, and a rule applied at every level would then cost the square of the
// statement's size.
std::vector<Nodes> splitArguments(Nodes items)
{
    std::vector<Nodes> args(1);
    for (Node &n : items) {
        if (n.isToken(TokenKind::Comma))
            args.emplace_back();
        else
            args.back().push_back(std::move(n));
    }
    if (args.size() == 1 && args[0].empty())
        args.clear();
    return args;
}

void append(Nodes &to, Nodes &&nodes)
{
    to.insert(to.end(), std::make_move_iterator(nodes.begin()),
              std::make_move_iterator(nodes.end()));
}

Nodes joinArguments(std::vector<Nodes> args)
{
    Nodes out;
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (k > 0)
            out.push_back(comma());
        append(out, std::move(args[k]));
    }
    return out;
}

int findWord(const Nodes &nodes, const char *w, int from = 0)
{
    for (int i = from; i < int(nodes.size()); ++i)
        if (nodes[i].isWord(w))
            return i;
    return -1;
}

Nodes slice(const Nodes &nodes, int from, int to)
{
    return Nodes(nodes.begin() + from, nodes.begin() + to);
}

// Nodes in a new list, moved there: a braced list would copy each, and with it a whole group.
template <class... Items>
Nodes sequence(Items... items)
{
    Nodes out;
    out.reserve(sizeof...(items));
    (out.push_back(std::move(items)), ...);
    return out;
}

// The nodes [from, to) moved out; what stays behind is left to be discarded.
Nodes take(Nodes &nodes, int from, int to)
{
    return Nodes(std::make_move_iterator(nodes.begin() + from),
                 std::make_move_iterator(nodes.begin() + to));
}

// ---- functions -------------------------------------------------------------------------------

// How a function's arguments change on the way.
enum class Arguments {
    Same,
    DatePartFirst, // the first argument is a date-part word: passed as text
    FixedPart,     // YEAR(x): a date-part text is put in front
    TypeFirst,     // CONVERT(type, x[, style]): the type is passed as text
};

struct FunctionRule {
    const char *name;
    const char *sqliteName;
    Arguments arguments;
    const char *fixedPart;
};

// SQL Server functions that SQLite lacks, names SQLite reserves, or ones whose rules differ.
// The tsql_ functions are registered on every SQLite connection (sqlite/functions.cpp).
const FunctionRule kFunctions[] = {
    {"ISNULL", "coalesce", Arguments::Same, nullptr},
    {"LEFT", "tsql_left", Arguments::Same, nullptr},
    {"RIGHT", "tsql_right", Arguments::Same, nullptr},
    {"LEN", "tsql_len", Arguments::Same, nullptr},
    {"CHARINDEX", "tsql_charindex", Arguments::Same, nullptr},
    {"SUBSTRING", "substr", Arguments::Same, nullptr},
    {"REPLICATE", "tsql_replicate", Arguments::Same, nullptr},
    {"SPACE", "tsql_space", Arguments::Same, nullptr},
    {"STR", "tsql_str", Arguments::Same, nullptr},
    {"GETDATE", "tsql_getdate", Arguments::Same, nullptr},
    {"ISNUMERIC", "tsql_isnumeric", Arguments::Same, nullptr},
    {"ROUND", "tsql_round", Arguments::Same, nullptr},
    {"ASCII", "unicode", Arguments::Same, nullptr},
    {"CEILING", "ceiling", Arguments::Same, nullptr},
    {"DATEADD", "tsql_dateadd", Arguments::DatePartFirst, nullptr},
    {"DATEDIFF", "tsql_datediff", Arguments::DatePartFirst, nullptr},
    {"DATEPART", "tsql_datepart", Arguments::DatePartFirst, nullptr},
    {"YEAR", "tsql_datepart", Arguments::FixedPart, "year"},
    {"MONTH", "tsql_datepart", Arguments::FixedPart, "month"},
    {"DAY", "tsql_datepart", Arguments::FixedPart, "day"},
    {"CONVERT", "tsql_convert", Arguments::TypeFirst, nullptr},
};

const FunctionRule *functionRule(const QString &name)
{
    for (const FunctionRule &rule : kFunctions)
        if (name.compare(QLatin1String(rule.name), Qt::CaseInsensitive) == 0)
            return &rule;
    return nullptr;
}

// Words after which a name followed by a group is a table, not a call.
bool introducesTable(const Node *previous)
{
    if (!previous)
        return false;
    for (const char *w :
         {"INTO", "FROM", "JOIN", "UPDATE", "TABLE", "VIEW", "EXEC", "EXECUTE", "REFERENCES"})
        if (previous->isWord(w))
            return true;
    return false;
}

QString typeText(const Nodes &type)
{
    return render(type).toLower();
}

void rewriteFunctions(Nodes &nodes)
{
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        Node &name = nodes[i];
        Node &args = nodes[i + 1];
        if (!name.isToken(TokenKind::Identifier) || !args.isGroup())
            continue;
        const Node *previous = i > 0 ? &nodes[i - 1] : nullptr;
        if (introducesTable(previous) || (previous && previous->isToken(TokenKind::Dot)))
            continue;
        if (name.token.isWord("CAST")) {
            // CAST(x AS type) -> tsql_convert('type', x)
            int as = -1;
            for (int k = int(args.items.size()) - 1; k >= 0 && as < 0; --k)
                if (args.items[k].isWord("AS"))
                    as = k;
            if (as < 0)
                unsupported(QStringLiteral("CAST sin AS"), name.token.position);
            const QString type = typeText(slice(args.items, as + 1, int(args.items.size())));
            Nodes value = take(args.items, 0, as);
            name.token.text = QStringLiteral("tsql_convert");
            std::vector<Nodes> list;
            list.push_back(sequence(stringLiteral(type)));
            list.push_back(std::move(value));
            args.items = joinArguments(std::move(list));
            continue;
        }
        const FunctionRule *rule = functionRule(name.token.text);
        if (!rule)
            continue;
        std::vector<Nodes> list = splitArguments(std::move(args.items));
        switch (rule->arguments) {
        case Arguments::Same:
            break;
        case Arguments::DatePartFirst:
            if (list.empty() || list[0].size() != 1
                || !(list[0][0].isName() || list[0][0].isToken(TokenKind::String)))
                unsupported(QStringLiteral("%1 necesita una parte de fecha").arg(rule->name),
                            name.token.position);
            list[0] = {stringLiteral(list[0][0].token.text.toLower())};
            break;
        case Arguments::FixedPart:
            list.insert(list.begin(), Nodes{stringLiteral(QLatin1String(rule->fixedPart))});
            break;
        case Arguments::TypeFirst:
            if (list.size() < 2)
                unsupported(QStringLiteral("CONVERT necesita tipo y valor"), name.token.position);
            list[0] = {stringLiteral(typeText(list[0]))};
            break;
        }
        name.token.text = QLatin1String(rule->sqliteName);
        args.items = joinArguments(std::move(list));
    }
}

// ---- IN () -----------------------------------------------------------------------------------

void rejectEmptyIn(const Nodes &nodes)
{
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i)
        if (nodes[i].isWord("IN") && nodes[i + 1].isGroup() && nodes[i + 1].items.empty())
            unsupported(QStringLiteral("Sintaxis incorrecta cerca de ')': lista IN vacía"),
                        nodes[i].token.position);
}

// ---- TOP -------------------------------------------------------------------------------------

bool isCompoundWord(const Node &n)
{
    return n.isWord("UNION") || n.isWord("EXCEPT") || n.isWord("INTERSECT");
}

// Removes "TOP n" from a branch beginning with SELECT; the limit, when there was one.
std::optional<Nodes> takeTop(Nodes &branch)
{
    std::size_t at = 1;
    if (at < branch.size() && (branch[at].isWord("DISTINCT") || branch[at].isWord("ALL")))
        ++at;
    if (at + 1 >= branch.size() || !branch[at].isWord("TOP"))
        return std::nullopt;
    if (at + 2 < branch.size()
        && (branch[at + 2].isWord("PERCENT") || branch[at + 2].isWord("WITH")))
        unsupported(QStringLiteral("TOP … PERCENT o WITH TIES"), branch[at].token.position);
    Nodes limit = sequence(std::move(branch[at + 1]));
    branch.erase(branch.begin() + at, branch.begin() + at + 2);
    return limit;
}

void appendLimit(Nodes &branch, Nodes limit)
{
    branch.push_back(word(QStringLiteral("LIMIT")));
    append(branch, std::move(limit));
}

void rewriteTop(Nodes &nodes)
{
    const int select = findWord(nodes, "SELECT");
    if (select < 0 || findWord(nodes, "TOP", select) < 0)
        return;
    // The branches of a compound select, each with the compound word that precedes it.
    std::vector<Nodes> branches(1);
    std::vector<Nodes> joins;
    for (int i = select; i < int(nodes.size()); ++i) {
        if (isCompoundWord(nodes[i])) {
            Nodes join = sequence(std::move(nodes[i]));
            if (i + 1 < int(nodes.size()) && nodes[i + 1].isWord("ALL"))
                join.push_back(std::move(nodes[++i]));
            joins.push_back(std::move(join));
            branches.emplace_back();
        } else {
            branches.back().push_back(std::move(nodes[i]));
        }
    }
    if (branches.size() == 1) {
        if (auto limit = takeTop(branches[0]))
            appendLimit(branches[0], std::move(*limit));
    } else {
        for (std::size_t b = 0; b < branches.size(); ++b) {
            Nodes &branch = branches[b];
            if (branch.empty() || !branch[0].isWord("SELECT"))
                continue;
            auto limit = takeTop(branch);
            if (!limit)
                continue;
            // The last branch's trailing ORDER BY orders the whole compound.
            Nodes trailing;
            if (b + 1 == branches.size()) {
                const int order = findWord(branch, "ORDER");
                if (order >= 0) {
                    trailing = take(branch, order, int(branch.size()));
                    branch.resize(order);
                }
            }
            appendLimit(branch, std::move(*limit));
            Nodes wrapped = sequence(word(QStringLiteral("SELECT")),
                                     tokenNode(TokenKind::Operator, QStringLiteral("*")),
                                     word(QStringLiteral("FROM")), group(std::move(branch)));
            append(wrapped, std::move(trailing));
            branch = std::move(wrapped);
        }
    }
    Nodes out = take(nodes, 0, select);
    for (std::size_t b = 0; b < branches.size(); ++b) {
        if (b > 0)
            append(out, std::move(joins[b - 1]));
        append(out, std::move(branches[b]));
    }
    nodes = std::move(out);
}

// ---- + on strings ----------------------------------------------------------------------------

// Words that end an operand; LEFT and RIGHT only when they are not calls.
bool isReserved(const Node &n)
{
    static const char *const words[]
        = {"SELECT",   "FROM",  "WHERE",  "AND",       "OR",    "NOT",    "ON",      "AS",
           "WHEN",     "THEN",  "ELSE",   "END",       "IS",    "IN",     "LIKE",    "BETWEEN",
           "ORDER",    "GROUP", "BY",     "HAVING",    "UNION", "ALL",    "SET",     "VALUES",
           "DISTINCT", "TOP",   "INTO",   "JOIN",      "INNER", "OUTER",  "CROSS",   "FULL",
           "ASC",      "DESC",  "EXCEPT", "INTERSECT", "LIMIT", "ESCAPE", "COLLATE", "EXISTS"};
    if (!n.isToken(TokenKind::Identifier))
        return false;
    for (const char *w : words)
        if (n.token.isWord(w))
            return true;
    return false;
}

// The end of the operand starting at `i`, or -1 when no operand starts there.
int operandEnd(const Nodes &nodes, int i)
{
    const int n = int(nodes.size());
    while (i < n
           && (nodes[i].isOperator("-") || nodes[i].isOperator("+") || nodes[i].isOperator("~")))
        ++i;
    if (i >= n)
        return -1;
    const Node &first = nodes[i];
    if (first.kind == Node::Kind::Case || first.isGroup())
        return i + 1;
    if (first.isToken(TokenKind::String) || first.isToken(TokenKind::Number)
        || first.isToken(TokenKind::Parameter) || first.isToken(TokenKind::Variable))
        return i + 1;
    const bool call
        = (first.isWord("LEFT") || first.isWord("RIGHT")) && i + 1 < n && nodes[i + 1].isGroup();
    if (!first.isName() || (isReserved(first) && !call))
        return -1;
    ++i;
    while (i + 1 < n && nodes[i].isToken(TokenKind::Dot)
           && (nodes[i + 1].isName() || nodes[i + 1].isOperator("*")))
        i += 2;
    if (i < n && nodes[i].isGroup())
        ++i;
    return i;
}

bool isArithmetic(const Node &n)
{
    for (const char *op : {"+", "-", "*", "/", "%", "&", "|", "^"})
        if (n.isOperator(op))
            return true;
    return false;
}
bool isMultiplicative(const Node &n)
{
    return n.isOperator("*") || n.isOperator("/") || n.isOperator("%");
}

// "a + b" becomes tsql_add(a, b): the registered function concatenates when both are text and
// adds otherwise, since the operands' types are not known from the text.
void rewritePlus(Nodes &nodes)
{
    Nodes out;
    int i = 0;
    const int n = int(nodes.size());
    while (i < n) {
        int end = operandEnd(nodes, i);
        if (end < 0) {
            out.push_back(std::move(nodes[i++]));
            continue;
        }
        // Operands joined by arithmetic operators, multiplicative runs kept together.
        std::vector<Nodes> terms;
        terms.push_back(take(nodes, i, end));
        std::vector<Node> ops;
        int j = end;
        while (j < n && isArithmetic(nodes[j])) {
            const int next = operandEnd(nodes, j + 1);
            if (next < 0)
                break;
            if (isMultiplicative(nodes[j])) {
                terms.back().push_back(std::move(nodes[j]));
                append(terms.back(), take(nodes, j + 1, next));
            } else {
                ops.push_back(std::move(nodes[j]));
                terms.push_back(take(nodes, j + 1, next));
            }
            j = next;
        }
        Nodes acc = std::move(terms[0]);
        for (std::size_t k = 0; k < ops.size(); ++k) {
            if (ops[k].isOperator("+")) {
                Nodes args = std::move(acc);
                args.push_back(comma());
                append(args, std::move(terms[k + 1]));
                acc = sequence(word(QStringLiteral("tsql_add")), group(std::move(args)));
            } else {
                acc.push_back(std::move(ops[k]));
                append(acc, std::move(terms[k + 1]));
            }
        }
        append(out, std::move(acc));
        i = j;
    }
    nodes = std::move(out);
}

// ---- statements ------------------------------------------------------------------------------

// The table a target name stands for in a FROM clause ("tbl alias", "tbl AS alias" or "tbl"),
// and where that table reference sits: [begin, end).
struct TableReference {
    Nodes table;
    int begin = -1;
    int end = -1;
};

TableReference findTable(const Nodes &from, const QString &target)
{
    for (int i = 0; i < int(from.size()); ++i) {
        if (!from[i].isName())
            continue;
        int nameEnd = i + 1;
        while (nameEnd + 1 < int(from.size()) && from[nameEnd].isToken(TokenKind::Dot)
               && from[nameEnd + 1].isName())
            nameEnd += 2;
        int aliasAt = nameEnd;
        if (aliasAt < int(from.size()) && from[aliasAt].isWord("AS"))
            ++aliasAt;
        const bool hasAlias = aliasAt < int(from.size()) && from[aliasAt].isName()
                              && !isReserved(from[aliasAt]) && !from[aliasAt].isWord("LEFT")
                              && !from[aliasAt].isWord("RIGHT");
        const QString name = from[nameEnd - 1].token.text;
        if (hasAlias && from[aliasAt].token.text.compare(target, Qt::CaseInsensitive) == 0)
            return {slice(from, i, nameEnd), i, aliasAt + 1};
        if (!hasAlias && name.compare(target, Qt::CaseInsensitive) == 0)
            return {slice(from, i, nameEnd), i, nameEnd};
        i = hasAlias ? aliasAt : nameEnd - 1;
    }
    return {};
}

// DELETE t WHERE … -> DELETE FROM t WHERE …;
// DELETE t FROM t JOIN … WHERE … -> DELETE FROM tbl WHERE rowid IN (SELECT t.rowid FROM … WHERE …)
void rewriteDelete(Nodes &nodes)
{
    if (nodes.size() < 2 || !nodes[0].isWord("DELETE") || nodes[1].isWord("FROM"))
        return;
    const int from = findWord(nodes, "FROM", 2);
    if (from < 0) {
        nodes.insert(nodes.begin() + 1, word(QStringLiteral("FROM")));
        return;
    }
    const QString target = nodes[1].token.text;
    const Nodes source = slice(nodes, from + 1, int(nodes.size()));
    const TableReference ref = findTable(source, target);
    if (ref.begin < 0)
        unsupported(QStringLiteral("DELETE: %1 no está en FROM").arg(target),
                    nodes[1].token.position);
    Nodes select{word(QStringLiteral("SELECT")), nodes[1],
                 tokenNode(TokenKind::Dot, QStringLiteral(".")), word(QStringLiteral("rowid")),
                 word(QStringLiteral("FROM"))};
    select.insert(select.end(), source.begin(), source.end());
    Nodes out{word(QStringLiteral("DELETE")), word(QStringLiteral("FROM"))};
    out.insert(out.end(), ref.table.begin(), ref.table.end());
    out.push_back(word(QStringLiteral("WHERE")));
    out.push_back(word(QStringLiteral("rowid")));
    out.push_back(word(QStringLiteral("IN")));
    out.push_back(group(select));
    nodes = out;
}

// SQL Server takes "SET t.col = …" where t names the updated table or its alias; SQLite takes
// only the column. Assignments run from SET to the first FROM or WHERE of the statement.
void unqualifyAssignments(Nodes &nodes, int set, const QString &target)
{
    const int n = int(nodes.size());
    Nodes out = take(nodes, 0, set + 1);
    bool atTarget = true; // after SET or after the comma that ends an assignment
    int i = set + 1;
    for (; i < n && !nodes[i].isWord("FROM") && !nodes[i].isWord("WHERE"); ++i) {
        if (atTarget && i + 3 < n && nodes[i].isName() && nodes[i + 1].isToken(TokenKind::Dot)
            && nodes[i + 2].isName() && nodes[i + 3].isOperator("=")
            && nodes[i].token.text.compare(target, Qt::CaseInsensitive) == 0)
            i += 2;
        atTarget = nodes[i].isToken(TokenKind::Comma);
        out.push_back(std::move(nodes[i]));
    }
    append(out, take(nodes, i, n));
    nodes = std::move(out);
}

// UPDATE t SET … FROM t [alias] INNER JOIN x ON c … WHERE w
//   -> UPDATE tbl AS t SET … FROM x … WHERE (c) AND … AND (w)
// SQLite's FROM may not name the target again, so the target leaves the FROM and the ON
// conditions of the inner joins that follow it move into WHERE.
void rewriteUpdate(Nodes &nodes)
{
    if (nodes.size() < 4 || !nodes[0].isWord("UPDATE"))
        return;
    const int set = findWord(nodes, "SET", 1);
    if (set < 0)
        return;
    const QString target = nodes[1].token.text;
    unqualifyAssignments(nodes, set, target);
    const int from = findWord(nodes, "FROM", set);
    if (from < 0)
        return;
    const int whereAt = findWord(nodes, "WHERE", from);
    const int fromEnd = whereAt < 0 ? int(nodes.size()) : whereAt;
    Nodes source = slice(nodes, from + 1, fromEnd);
    const TableReference ref = findTable(source, target);
    if (ref.begin != 0)
        unsupported(
            QStringLiteral("UPDATE … FROM: %1 debe ser la primera tabla de FROM").arg(target),
            nodes[1].token.position);
    std::vector<Nodes> conditions;
    Nodes rest = slice(source, ref.end, int(source.size()));
    Nodes tables;
    if (!rest.empty() && rest[0].isToken(TokenKind::Comma))
        rest.erase(rest.begin());
    // Leading inner joins become a list of tables with their conditions in WHERE.
    for (;;) {
        int k = 0;
        if (k < int(rest.size()) && rest[k].isWord("INNER"))
            ++k;
        if (k >= int(rest.size()) || !rest[k].isWord("JOIN"))
            break;
        const int on = findWord(rest, "ON", k + 1);
        if (on < 0)
            break;
        int next = on + 1;
        while (next < int(rest.size()) && !rest[next].isWord("INNER") && !rest[next].isWord("JOIN")
               && !rest[next].isWord("LEFT") && !rest[next].isWord("RIGHT")
               && !rest[next].isWord("CROSS") && !rest[next].isToken(TokenKind::Comma))
            ++next;
        if (!tables.empty())
            tables.push_back(comma());
        Nodes joined = slice(rest, k + 1, on);
        tables.insert(tables.end(), joined.begin(), joined.end());
        conditions.push_back(slice(rest, on + 1, next));
        rest.erase(rest.begin(), rest.begin() + next);
    }
    if (!tables.empty() && !rest.empty() && !rest[0].isToken(TokenKind::Comma))
        tables.push_back(comma());
    tables.insert(tables.end(), rest.begin(), rest.end());
    if (!tables.empty() && tables.back().isToken(TokenKind::Comma))
        tables.pop_back();
    if (whereAt >= 0)
        conditions.push_back(slice(nodes, whereAt + 1, int(nodes.size())));

    Nodes out{word(QStringLiteral("UPDATE"))};
    out.insert(out.end(), ref.table.begin(), ref.table.end());
    out.push_back(word(QStringLiteral("AS")));
    out.push_back(nodes[1]);
    Nodes assignments = slice(nodes, set, from);
    out.insert(out.end(), assignments.begin(), assignments.end());
    if (!tables.empty()) {
        out.push_back(word(QStringLiteral("FROM")));
        out.insert(out.end(), tables.begin(), tables.end());
    }
    for (std::size_t k = 0; k < conditions.size(); ++k) {
        out.push_back(word(k == 0 ? QStringLiteral("WHERE") : QStringLiteral("AND")));
        out.push_back(group(conditions[k]));
    }
    nodes = out;
}

// ---- DDL -------------------------------------------------------------------------------------

// The declared type SQLite gets for a SQL Server type: the T-SQL name stays (result sets read
// it back to type their columns) and a second word gives the storage affinity SQLite needs, so
// that dates stay text and amounts divide as decimals.
QString sqliteType(const QString &type, const QString &size)
{
    const QString t = type.toLower();
    if (t == QLatin1String("datetime") || t == QLatin1String("smalldatetime")
        || t == QLatin1String("date") || t == QLatin1String("datetime2")
        || t == QLatin1String("time"))
        return t + QLatin1String(" text");
    if (t == QLatin1String("money") || t == QLatin1String("smallmoney")
        || t == QLatin1String("decimal") || t == QLatin1String("numeric"))
        return t + QLatin1String(" real");
    if (t == QLatin1String("uniqueidentifier"))
        return t + QLatin1String(" text");
    if (t == QLatin1String("image") || t == QLatin1String("varbinary")
        || t == QLatin1String("binary"))
        return t + QLatin1String(" blob") + size;
    return t + size;
}

bool isTextType(const QString &type)
{
    const QString t = type.toLower();
    return t.endsWith(QLatin1String("char")) || t == QLatin1String("text")
           || t == QLatin1String("ntext");
}
bool isDateType(const QString &type)
{
    const QString t = type.toLower();
    return t.contains(QLatin1String("date")) || t == QLatin1String("time");
}

// The words that open a table constraint where a column definition could stand.
const char *const kConstraintWords[] = {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK"};

// One column definition of CREATE TABLE: type with affinity and collation, IDENTITY as the
// table's autoincrementing key.
Nodes rewriteColumn(Nodes column)
{
    if (column.size() < 2 || !column[0].isName() || !column[1].isName())
        return column; // a table constraint
    for (const char *constraint : kConstraintWords)
        if (column[0].isWord(constraint))
            return column;
    const QString type = column[1].token.text;
    QString size;
    int next = 2;
    if (next < int(column.size()) && column[next].isGroup()) {
        size = u'(' + render(column[next].items) + u')';
        ++next;
    }
    Nodes out{column[0], word(sqliteType(type, size))};
    bool identity = false;
    bool primaryKey = false;
    Nodes rest;
    for (int i = next; i < int(column.size()); ++i) {
        if (column[i].isWord("IDENTITY")) {
            identity = true;
            if (i + 1 < int(column.size()) && column[i + 1].isGroup())
                ++i;
        } else if (column[i].isWord("CLUSTERED") || column[i].isWord("NONCLUSTERED")) {
            continue;
        } else {
            if (column[i].isWord("PRIMARY"))
                primaryKey = true;
            rest.push_back(column[i]);
        }
    }
    if (identity) {
        if (!primaryKey)
            unsupported(QStringLiteral("IDENTITY sólo en la clave primaria de la columna"),
                        column[0].token.position);
        // SQLite fills only an INTEGER PRIMARY KEY; the T-SQL type name is kept after it.
        out = {column[0], word(QStringLiteral("integer")), word(QStringLiteral("PRIMARY")),
               word(QStringLiteral("KEY")), word(QStringLiteral("AUTOINCREMENT"))};
        for (std::size_t i = 0; i < rest.size(); ++i)
            if (!rest[i].isWord("PRIMARY") && !rest[i].isWord("KEY"))
                out.push_back(rest[i]);
        return out;
    }
    if (isTextType(type)) {
        out.push_back(word(QStringLiteral("COLLATE")));
        out.push_back(word(QStringLiteral("tsql")));
    } else if (isDateType(type)) {
        out.push_back(word(QStringLiteral("COLLATE")));
        out.push_back(word(QStringLiteral("tsql_date")));
    }
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

void removeClusteredWords(Nodes &nodes)
{
    std::erase_if(nodes,
                  [](const Node &n) { return n.isWord("CLUSTERED") || n.isWord("NONCLUSTERED"); });
    for (Node &n : nodes)
        if (n.isGroup())
            removeClusteredWords(n.items);
}

QString quotedName(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

// Date literals arrive in several forms ('20261214', '2026-12-14T10:00:00'); triggers store
// every date column in the one form result sets read back as dates, also where the column's
// type is lost (MAX, UNION).
QString dateTriggers(const QString &table, const QStringList &dateColumns)
{
    QStringList assignments;
    QStringList names;
    for (const QString &column : dateColumns) {
        assignments << QStringLiteral("%1 = tsql_datetext(%1)").arg(quotedName(column));
        names << quotedName(column);
    }
    const QString body = QStringLiteral(" BEGIN UPDATE %1 SET %2 WHERE rowid = NEW.rowid; END")
                             .arg(quotedName(table), assignments.join(QLatin1String(", ")));
    return QStringLiteral("; CREATE TRIGGER %1 AFTER INSERT ON %2%3; CREATE TRIGGER %4 AFTER "
                          "UPDATE OF %5 ON %2%3")
        .arg(quotedName(QStringLiteral("tsql_date_%1_insert").arg(table)), quotedName(table), body,
             quotedName(QStringLiteral("tsql_date_%1_update").arg(table)),
             names.join(QLatin1String(", ")));
}

// Rewrites CREATE TABLE; returns the statements that must follow it (the date triggers).
QString rewriteCreateTable(Nodes &nodes)
{
    if (nodes.size() < 4 || !nodes[0].isWord("CREATE") || !nodes[1].isWord("TABLE"))
        return {};
    int body = 2;
    while (body < int(nodes.size()) && !nodes[body].isGroup())
        ++body;
    if (body >= int(nodes.size()))
        return {};
    const QString table = nodes[body - 1].token.text;
    QStringList dateColumns;
    std::vector<Nodes> columns = splitArguments(std::move(nodes[body].items));
    for (Nodes &column : columns) {
        if (column.size() >= 2 && column[0].isName() && column[1].isName()
            && isDateType(column[1].token.text))
            dateColumns << column[0].token.text;
        column = rewriteColumn(column);
        removeClusteredWords(column);
    }
    nodes[body].items = joinArguments(std::move(columns));
    // "ON [PRIMARY]" and similar storage clauses after the body mean nothing to SQLite.
    nodes.resize(body + 1);
    // "#name" and "##name" are SQL Server's temporary tables: they end with the connection and
    // change nothing of the database's lasting structure, which scripts may not change.
    if (table.startsWith(u'#'))
        nodes.insert(nodes.begin() + 1, word(QStringLiteral("TEMP")));
    return dateColumns.isEmpty() ? QString() : dateTriggers(table, dateColumns);
}

void rewriteCreateIndex(Nodes &nodes)
{
    if (nodes.size() > 2 && nodes[0].isWord("CREATE"))
        removeClusteredWords(nodes);
}

// "ALTER TABLE t ADD column type …": the column as CREATE TABLE writes it. SQLite adds one plain
// column per statement, and a date column would miss the table's date triggers, which only
// CREATE TABLE writes: those are refused rather than left to store dates in any form.
void rewriteAlterTableAdd(Nodes &nodes)
{
    if (nodes.size() < 4 || !nodes[0].isWord("ALTER") || !nodes[1].isWord("TABLE")
        || !nodes[3].isWord("ADD"))
        return;
    const int position = nodes[0].token.position;
    std::vector<Nodes> columns = splitArguments(take(nodes, 4, int(nodes.size())));
    if (columns.size() != 1)
        unsupported(QStringLiteral("ALTER TABLE … ADD agrega una sola columna"), position);
    Nodes &column = columns[0];
    const bool constraint = std::any_of(
        std::begin(kConstraintWords), std::end(kConstraintWords),
        [&column](const char *w) { return !column.empty() && column[0].isWord(w); });
    if (constraint || column.size() < 2 || !column[0].isName() || !column[1].isName())
        unsupported(QStringLiteral("ALTER TABLE … ADD sólo agrega columnas"), position);
    if (isDateType(column[1].token.text))
        unsupported(QStringLiteral("Una columna de fecha se agrega creando la tabla de nuevo"),
                    position);
    nodes.resize(4);
    append(nodes, rewriteColumn(std::move(column)));
}

// "DROP INDEX [IF EXISTS] name ON table": SQLite names the index alone.
void rewriteDropIndex(Nodes &nodes)
{
    if (nodes.size() < 5 || !nodes[0].isWord("DROP") || !nodes[1].isWord("INDEX"))
        return;
    const int on = findWord(nodes, "ON", 3);
    if (on > 0 && on + 2 == int(nodes.size()))
        nodes.resize(on);
}

// ---- select lists ----------------------------------------------------------------------------

// The [begin, end) ranges of the items of each select list at this level (every branch of a
// compound select), after SELECT, ALL/DISTINCT and TOP n.
std::vector<std::pair<int, int>> selectItems(const Nodes &nodes)
{
    std::vector<std::pair<int, int>> items;
    const int n = int(nodes.size());
    for (int select = 0; select < n; ++select) {
        if (!nodes[select].isWord("SELECT"))
            continue;
        int i = select + 1;
        if (i < n && (nodes[i].isWord("ALL") || nodes[i].isWord("DISTINCT")))
            ++i;
        if (i + 1 < n && nodes[i].isWord("TOP"))
            i += 2;
        int begin = i;
        for (; i <= n; ++i) {
            const bool end = i == n || nodes[i].isWord("FROM") || nodes[i].isWord("INTO")
                             || nodes[i].isWord("WHERE") || isCompoundWord(nodes[i])
                             || nodes[i].isWord("ORDER") || nodes[i].isWord("GROUP");
            if (end || nodes[i].isToken(TokenKind::Comma)) {
                if (i > begin)
                    items.emplace_back(begin, i);
                begin = i + 1;
            }
            if (end)
                break;
        }
        select = i - 1;
    }
    return items;
}

// T-SQL's "SELECT Total = SUM(x)" names a column; SQLite reads it as a comparison.
void rewriteEqualsAliases(Nodes &nodes)
{
    // Rebuilt in one pass: editing the list in place would shift its tail once per item.
    Nodes out;
    int copied = 0;
    for (const auto &[begin, end] : selectItems(nodes)) {
        if (end - begin < 3 || !nodes[begin + 1].isOperator("=")
            || !(nodes[begin].isName() || nodes[begin].isToken(TokenKind::String)))
            continue;
        append(out, take(nodes, copied, begin));
        Node alias = std::move(nodes[begin]);
        alias.token.kind = TokenKind::QuotedIdentifier;
        append(out, take(nodes, begin + 2, end));
        out.push_back(word(QStringLiteral("AS")));
        out.push_back(std::move(alias));
        copied = end;
    }
    if (copied == 0)
        return;
    append(out, take(nodes, copied, int(nodes.size())));
    nodes = std::move(out);
}

bool hasAlias(const Nodes &nodes, int begin, int end)
{
    if (end - begin < 2 || !nodes[end - 1].isName())
        return false;
    const Node &before = nodes[end - 2];
    return before.isWord("AS")
           || !(before.isToken(TokenKind::Dot) || before.isToken(TokenKind::Operator));
}

bool isColumnReference(const Nodes &nodes, int begin, int end)
{
    for (int i = begin; i < end; ++i) {
        const bool expectName = (i - begin) % 2 == 0;
        if (expectName ? !(nodes[i].isName() || nodes[i].isOperator("*"))
                       : !nodes[i].isToken(TokenKind::Dot))
            return false;
    }
    return (end - begin) % 2 == 1;
}

// SQL Server leaves a computed column without a name; SQLite would name it after the (translated)
// expression text, which would show as a grid heading.
void nameComputedColumns(Nodes &nodes)
{
    if (nodes.empty() || !nodes[0].isWord("SELECT"))
        return;
    Nodes out;
    int copied = 0;
    for (const auto &[begin, end] : selectItems(nodes)) {
        if (hasAlias(nodes, begin, end) || isColumnReference(nodes, begin, end))
            continue;
        append(out, take(nodes, copied, end));
        out.push_back(word(QStringLiteral("AS")));
        out.push_back(tokenNode(TokenKind::QuotedIdentifier, QString()));
        copied = end;
    }
    if (copied == 0)
        return;
    append(out, take(nodes, copied, int(nodes.size())));
    nodes = std::move(out);
}

// ---- driver ----------------------------------------------------------------------------------

// Rules that apply at every level, innermost first.
void rewriteExpressions(Nodes &nodes)
{
    for (Node &n : nodes) {
        if (n.kind != Node::Kind::Token) {
            rewriteExpressions(n.items);
            seal(n); // the rules may have nested the items further
        }
    }
    rejectEmptyIn(nodes);
    rewriteEqualsAliases(nodes);
    rewriteFunctions(nodes);
    rewriteTop(nodes);
    rewritePlus(nodes);
}

Translation translateOne(Nodes nodes)
{
    if (nodes.empty())
        return {};
    if (nodes[0].isWord("EXEC") || nodes[0].isWord("EXECUTE")) {
        if (nodes.size() < 2 || !nodes[1].isName())
            unsupported(QStringLiteral("EXEC sin procedimiento"), nodes[0].token.position);
        Nodes args = slice(nodes, 2, int(nodes.size()));
        rewriteExpressions(args);
        Nodes select{word(QStringLiteral("SELECT"))};
        if (args.empty())
            select.push_back(tokenNode(TokenKind::Number, QStringLiteral("0")));
        select.insert(select.end(), args.begin(), args.end());
        return {render(select), nodes[1].token.text};
    }
    if (nodes[0].isWord("SET") && nodes.size() == 3 && nodes[1].isWord("NOCOUNT"))
        return {};
    const QString following = rewriteCreateTable(nodes);
    rewriteCreateIndex(nodes);
    rewriteAlterTableAdd(nodes);
    rewriteDropIndex(nodes);
    rewriteDelete(nodes);
    rewriteUpdate(nodes);
    rewriteEqualsAliases(nodes); // before naming, so that "Total = …" counts as named
    nameComputedColumns(nodes);
    rewriteExpressions(nodes);
    return {render(nodes) + following, {}};
}

// A trigger's pseudo-tables become the row values of a SQLite row trigger: "inserted.X" reads
// NEW.X and "deleted.X" OLD.X, and "FROM inserted" or "FROM deleted" goes, since SQLite accepts a
// SELECT without FROM. The T-SQL bodies are written so that this gives the same effect row by
// row: they reach the pseudo-tables only through such qualified columns and such FROM clauses.
void rewritePseudoTables(Nodes &nodes)
{
    const auto pseudo = [](const Node &n) -> const char * {
        if (n.isWord("inserted"))
            return "NEW";
        if (n.isWord("deleted"))
            return "OLD";
        return nullptr;
    };
    for (int i = 0; i < int(nodes.size()); ++i) {
        if (nodes[i].kind != Node::Kind::Token) {
            rewritePseudoTables(nodes[i].items);
            continue;
        }
        if (nodes[i].isWord("FROM") && i + 1 < int(nodes.size()) && pseudo(nodes[i + 1])
            && !(i + 2 < int(nodes.size()) && nodes[i + 2].isToken(TokenKind::Dot))) {
            nodes.erase(nodes.begin() + i, nodes.begin() + i + 2);
            --i;
            continue;
        }
        if (const char *row = pseudo(nodes[i]);
            row && i + 1 < int(nodes.size()) && nodes[i + 1].isToken(TokenKind::Dot))
            nodes[i] = word(QString::fromLatin1(row));
    }
}

// "CREATE TRIGGER t ON v INSTEAD OF INSERT|UPDATE|DELETE AS <statements>", the form the schema
// gives the views over shared tables (SQL Server writes through a one-table view by itself,
// SQLite only through such triggers).
std::optional<Translation> translateTrigger(const std::vector<Token> &tokens);

} // namespace

Translation translateStatement(const QString &sql)
{
    std::size_t i = 0;
    const std::vector<Token> tokens = tokenize(sql);
    // A stored procedure's T-SQL is for SQL Server; SQLite runs its C++ twin
    // (db/sqlite/procedures.h), so the batch that defines or drops one has nothing to do here.
    if (tokens.size() >= 2
        && (tokens[0].isWord("CREATE") || tokens[0].isWord("ALTER") || tokens[0].isWord("DROP"))
        && (tokens[1].isWord("PROC") || tokens[1].isWord("PROCEDURE")))
        return {};
    if (std::optional<Translation> trigger = translateTrigger(tokens))
        return *trigger;
    Nodes all = buildLevel(tokens, i, 0, false);
    // Statements of a batch, one after the other.
    std::vector<Nodes> statements(1);
    for (Node &n : all) {
        if (n.isToken(TokenKind::Semicolon))
            statements.emplace_back();
        else
            statements.back().push_back(std::move(n));
    }
    Translation result;
    for (Nodes &statement : statements) {
        if (statement.empty())
            continue;
        Translation one = translateOne(std::move(statement));
        if (!one.procedure.isEmpty()) {
            if (statements.size() > 1)
                unsupported(QStringLiteral("EXEC debe ir solo en la instrucción"), 0);
            return one;
        }
        if (one.sql.isEmpty())
            continue;
        if (!result.sql.isEmpty())
            result.sql += QLatin1String("; ");
        result.sql += one.sql;
    }
    return result;
}

namespace {

std::optional<Translation> translateTrigger(const std::vector<Token> &tokens)
{
    // SQLite's own form ("CREATE TRIGGER t BEFORE INSERT ON x BEGIN … END") passes as it is.
    if (tokens.size() < 4 || !tokens[0].isWord("CREATE") || !tokens[1].isWord("TRIGGER")
        || !tokens[3].isWord("ON"))
        return std::nullopt;
    // CREATE TRIGGER name ON view INSTEAD OF operation AS body
    if (tokens.size() < 9 || !tokens[3].isWord("ON") || !tokens[5].isWord("INSTEAD")
        || !tokens[6].isWord("OF") || !tokens[8].isWord("AS")
        || !(tokens[7].isWord("INSERT") || tokens[7].isWord("UPDATE") || tokens[7].isWord("DELETE")))
        unsupported(QStringLiteral("Sólo se traducen disparadores INSTEAD OF de una vista"),
                    tokens[0].position);
    const std::vector<Token> bodyTokens(tokens.begin() + 9, tokens.end());
    std::size_t i = 0;
    Nodes body = buildLevel(bodyTokens, i, 0, false);
    std::vector<Nodes> statements(1);
    for (Node &n : body) {
        if (n.isToken(TokenKind::Semicolon))
            statements.emplace_back();
        else
            statements.back().push_back(std::move(n));
    }
    QString sql = QStringLiteral("CREATE TRIGGER %1 INSTEAD OF %2 ON %3 FOR EACH ROW BEGIN")
                      .arg(renderToken(tokens[2]), tokens[7].text.toUpper(), renderToken(tokens[4]));
    for (Nodes &statement : statements) {
        if (statement.empty())
            continue;
        rewritePseudoTables(statement);
        const Translation one = translateOne(std::move(statement));
        if (!one.procedure.isEmpty())
            unsupported(QStringLiteral("EXEC dentro de un disparador"), tokens[0].position);
        sql += u' ' + one.sql + u';';
    }
    return Translation{sql + QStringLiteral(" END"), {}};
}

} // namespace

Translator &Translator::instance()
{
    static Translator translator;
    return translator;
}

Translation Translator::translate(const QString &sql)
{
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_cache.constFind(sql);
        if (it != m_cache.constEnd())
            return *it;
    }
    Translation translation = translateStatement(sql);
    QMutexLocker lock(&m_mutex);
    // Statements with literal values can make the texts endless; a full cache starts over.
    if (m_cache.size() >= kCacheLimit)
        m_cache.clear();
    m_cache.insert(sql, translation);
    return translation;
}

} // namespace db::tsql
