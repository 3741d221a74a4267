/*
 * Splits a T-SQL statement into tokens in one left-to-right pass. tokenize looks at the character
 * under a shared index, takes the first branch that fits, moves the index past the token and
 * records the offset where it began. Quoted runs go through readQuoted, which moves that same
 * index past the closing quote. Any input it cannot lex ends the pass through fail, which raises
 * err::Untranslatable.
 */
#include "db/tsql/lexer.h"

#include "db/errors.h"

namespace db::tsql {
namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'#';
}
bool isNamePart(QChar c)
{
    // '@' and '$' may only continue a name; an '@' at the start goes to the Variable branch
    // instead.
    return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'@' || c == u'$';
}

[[noreturn]] void fail(const QString &what, int position)
{
    // Offsets are zero-based, so one is added for the message: a fault at offset 0 is reported as
    // position 1.
    raise(err::Untranslatable, QStringLiteral("%1 (posición %2)").arg(what).arg(position + 1),
          QStringLiteral("T-SQL"));
}

// Reads a quoted run that ends at `close`, where a doubled `close` stands for itself.
QString readQuoted(const QString &sql, int &i, QChar close, const QString &what)
{
    const int start = i;
    QString value;
    // i starts on the opening quote, which is skipped here.
    ++i;
    for (;;) {
        // Running out of input reports the offset of the opening quote, not the end.
        if (i >= sql.size())
            fail(what, start);
        if (sql[i] == close) {
            // A doubled closer is kept once and both characters are consumed: 'it''s' yields it's.
            if (i + 1 < sql.size() && sql[i + 1] == close) {
                value += close;
                i += 2;
                continue;
            }
            ++i;
            return value;
        }
        value += sql[i++];
    }
}

} // namespace

std::vector<Token> tokenize(const QString &sql)
{
    std::vector<Token> tokens;
    const int n = int(sql.size());
    int i = 0;
    auto push = [&](TokenKind kind, QString text, int at) {
        tokens.push_back(Token{kind, std::move(text), at});
    };
    while (i < n) {
        const QChar c = sql[i];
        const int start = i;
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // The newline itself is left for the blank branch; a comment on the last line simply
            // runs to the end.
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            if (end < 0)
                fail(QStringLiteral("Comentario sin cerrar"), start);
            i = end + 2;
        } else if (c == u'\'') {
            push(TokenKind::String, readQuoted(sql, i, u'\'', QStringLiteral("Texto sin cerrar")),
                 start);
        } else if ((c == u'N' || c == u'n') && i + 1 < n && sql[i + 1] == u'\'') {
            // Only the N prefix is skipped; the token keeps the N's offset as its position.
            ++i;
            push(TokenKind::String, readQuoted(sql, i, u'\'', QStringLiteral("Texto sin cerrar")),
                 start);
        } else if (c == u'[') {
            push(TokenKind::QuotedIdentifier,
                 readQuoted(sql, i, u']', QStringLiteral("Corchete sin cerrar")), start);
        } else if (c == u'"') {
            push(TokenKind::QuotedIdentifier,
                 readQuoted(sql, i, u'"', QStringLiteral("Nombre sin cerrar")), start);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            while (i < n && (sql[i].isDigit() || sql[i] == u'.'))
                ++i;
            // The exponent is taken only when a digit follows the optional sign: "2e-3" is one
            // Number, while in "2e" the 'e' is left behind and lexes as an Identifier.
            if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
                int j = i + 1;
                if (j < n && (sql[j] == u'+' || sql[j] == u'-'))
                    ++j;
                if (j < n && sql[j].isDigit()) {
                    i = j;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            push(TokenKind::Number, sql.mid(start, i - start), start);
        } else if (isNameStart(c)) {
            while (i < n && isNamePart(sql[i]))
                ++i;
            push(TokenKind::Identifier, sql.mid(start, i - start), start);
        } else if (c == u'@') {
            ++i;
            // '@' is also a name part, so "@@ROWCOUNT" comes out as a single Variable token.
            while (i < n && isNamePart(sql[i]))
                ++i;
            push(TokenKind::Variable, sql.mid(start, i - start), start);
        } else if (c == u'?') {
            ++i;
            push(TokenKind::Parameter, QStringLiteral("?"), start);
        } else if (c == u'(') {
            ++i;
            push(TokenKind::LeftParen, QStringLiteral("("), start);
        } else if (c == u')') {
            ++i;
            push(TokenKind::RightParen, QStringLiteral(")"), start);
        } else if (c == u',') {
            ++i;
            push(TokenKind::Comma, QStringLiteral(","), start);
        } else if (c == u'.') {
            ++i;
            push(TokenKind::Dot, QStringLiteral("."), start);
        } else if (c == u';') {
            ++i;
            push(TokenKind::Semicolon, QStringLiteral(";"), start);
        } else {
            static const QLatin1String twoChar[] = {
                QLatin1String("<="), QLatin1String(">="), QLatin1String("<>"), QLatin1String("!="),
                QLatin1String("!<"), QLatin1String("!>"), QLatin1String("||")};
            QString op;
            // At the end of input mid returns fewer than two characters, so no pair can match
            // there.
            for (const auto &candidate : twoChar)
                if (QStringView(sql).mid(i, 2) == candidate)
                    op = candidate;
            if (op.isEmpty()) {
                // A character that is neither a pair nor one of these single operators stops the
                // whole tokenize call.
                if (!QStringLiteral("+-*/%=<>&|^~").contains(c))
                    fail(QStringLiteral("Carácter inesperado '%1'").arg(c), start);
                op = c;
            }
            // Advances by 1 or 2, the length of the operator that was found.
            i += int(op.size());
            push(TokenKind::Operator, op, start);
        }
    }
    return tokens;
}

} // namespace db::tsql
