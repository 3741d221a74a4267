#pragma once

#include "vb/variant.h"

#include <QString>

#include <vector>

namespace vbscript {

// Reserved words; every other word is an identifier (including the words that are keywords only in
// one place, such as Error, Explicit, Preserve, Step, Get, Let, Default and Property's Set).
#define VBS_KEYWORDS(X)                                                                            \
    X(And, "and")                                                                                  \
    X(ByRef, "byref")                                                                              \
    X(ByVal, "byval") X(Call, "call") X(Case, "case") X(Class, "class") X(Const, "const")          \
        X(Dim, "dim") X(Do, "do") X(Each, "each") X(Else, "else") X(ElseIf, "elseif")              \
            X(Empty, "empty") X(End, "end") X(Eqv, "eqv") X(Erase, "erase") X(Exit, "exit")        \
                X(False, "false") X(For, "for") X(Function, "function") X(If, "if") X(Imp, "imp")  \
                    X(In, "in") X(Is, "is") X(Loop, "loop") X(Me, "me") X(Mod, "mod")              \
                        X(New, "new") X(Next, "next") X(Not, "not") X(Nothing, "nothing")          \
                            X(Null, "null") X(On, "on") X(Option, "option") X(Or, "or")            \
                                X(Private, "private") X(Public, "public") X(ReDim, "redim")        \
                                    X(Select, "select") X(Set, "set") X(Sub, "sub")                \
                                        X(Then, "then") X(To, "to") X(True, "true")                \
                                            X(Until, "until") X(Wend, "wend") X(While, "while")    \
                                                X(With, "with") X(Xor, "xor")

enum class Tok : uint8_t {
    EndOfInput,
    Newline,
    Colon,
    Identifier,
    Number, // value holds Integer, Long or Double
    String,
    DateLiteral,
    LParen,
    RParen,
    Comma,
    Dot,
    Plus,
    Minus,
    Star,
    Slash,
    Backslash,
    Caret,
    Ampersand,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
#define VBS_KEYWORD_TOKEN(name, text) Kw##name,
    VBS_KEYWORDS(VBS_KEYWORD_TOKEN)
#undef VBS_KEYWORD_TOKEN
};

struct Token {
    Tok kind = Tok::EndOfInput;
    int line = 1;   // 1-based; CR, LF and CR LF each end one line
    int column = 1; // 1-based
    QString text;   // the source text of identifiers and keywords, the value of strings
    vb::Variant value;
    // True when whitespace precedes the token: "f (a)" passes (a) as a parenthesised argument.
    bool spaceBefore = false;
};

// Splits VBScript source into tokens. Errors (an unterminated string, a bad character) throw
// ScriptError of kind Syntax with the position.
std::vector<Token> tokenize(const QString &source);

// Reserved words may still be member names after a dot (obj.End, Err.Raise).
bool isKeyword(Tok kind);

} // namespace vbscript
