#pragma once

#include <QString>

#include <vector>

namespace db::tsql {

enum class TokenKind {
    Identifier,       // names and keywords
    QuotedIdentifier, // [name] or "name"; text holds the name without quotes
    String,           // 'text' or N'text'; text holds the value without quotes
    Number,
    Parameter, // ?
    Variable,  // @name
    Operator,  // + - * / % = < > <= >= <> != & | ^ ~ ||
    LeftParen,
    RightParen,
    Comma,
    Dot,
    Semicolon,
};

struct Token {
    TokenKind kind;
    QString text;
    int position = 0; // offset in the statement, for error messages

    bool is(TokenKind k) const { return kind == k; }
    // A keyword or name compared without regard to case.
    bool isWord(const char *word) const
    {
        return kind == TokenKind::Identifier
               && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isOperator(const char *op) const
    {
        return kind == TokenKind::Operator && text == QLatin1String(op);
    }
};

// Splits T-SQL into tokens, dropping blanks and comments. Raises err::Untranslatable for an
// unterminated string, bracket or comment.
std::vector<Token> tokenize(const QString &sql);

} // namespace db::tsql
